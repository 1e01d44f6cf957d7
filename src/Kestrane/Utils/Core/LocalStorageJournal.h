#pragma once

#include <QFile>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The changes of a record store since its last whole-file write, one compact
// JSON line each ({"s":sequence,"l":list,"id":id,"put":entry}
// or {"s":sequence,"l":list,"id":id,"del":true}) in "<store>.journal". A line is handed to
// the kernel before the change returns, so a kill keeps it; a whole-file write
// that covers a sequence makes the lines up to it redundant. Before a
// background write the file is renamed aside ("<store>.journal.<last
// sequence>"), so changes made during that write go to a fresh file.
// Used by LocalStorage on the GUI thread only.
class LocalStorageJournal
{
public:
    struct Change
    {
        qint64 sequence = 0;
        int list = 0;
        bool removal = false;
        int id = 0;         // the entry's id in its list
        QJsonObject entry;  // the entry put, whole
    };

    explicit LocalStorageJournal(const QString &storePath = QString());
    void setStorePath(const QString &storePath);

    // Every change of the store's journal files with a sequence after
    // `after`, in sequence order. A line cut short by a kill is skipped.
    QList<Change> read(qint64 after) const;
    // The journal files of the store, the current one included when it exists.
    QStringList files() const;

    // The sequence of the last change appended (or read at open).
    qint64 lastSequence() const { return m_sequence; }
    void setLastSequence(qint64 sequence) { m_sequence = sequence; }

    // False when the line could not be written (the change then lives until
    // the next whole-file write only).
    bool appendPut(int list, int id, const QJsonObject &entry);
    bool appendRemoval(int list, int id);

    // Closes the current file and renames it aside; the renamed path, or
    // empty when nothing was appended since the last rotation.
    QString rotate();
    // Removes every journal file of the store (after a whole write that
    // covers them all).
    void removeAll();

private:
    bool append(const QByteArray &line);

    QString m_storePath;
    QFile m_file;
    qint64 m_sequence = 0;
    bool m_mayHaveFiles = false; // a journal file may exist: written, or found at open

};
