/*
 * Keeps a log of record changes beside the store file, one JSON line per change, and reads it back
 * in order. Both append calls number their change from one shared counter and pass the line to a
 * common writer, which opens the current file on first use. Rotation and removal close that file,
 * so the next append starts it again by name. After a new store path is set the counter stands at
 * 0, so the caller must restore the last sequence before appending, or a later read will take new
 * lines for old ones.
 */
#include "Core/LocalStorageJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtDebug>

#include <algorithm>

namespace {

QString currentPath(const QString &storePath)
{
    return storePath + QStringLiteral(".journal");
}

} // namespace

LocalStorageJournal::LocalStorageJournal(const QString &storePath)
    : m_storePath(storePath)
{
}

void LocalStorageJournal::setStorePath(const QString &storePath)
{
    m_file.close();
    m_storePath = storePath;
    m_sequence = 0;
    // Lets removeAll skip the directory listing when there is nothing to remove.
    m_mayHaveFiles = !files().isEmpty();
}

QStringList LocalStorageJournal::files() const
{
    if (m_storePath.isEmpty())
        return {};
    const QFileInfo store(m_storePath);
    const QString prefix = store.fileName() + QStringLiteral(".journal");
    QStringList found;
    // Matched here, not by a name filter: a filter is a regular expression,
    // and this also runs from the store's destructor at the program's exit,
    // when the expression engine's per-thread data may be gone.
    for (const QString &name : store.dir().entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix))
            continue;
        // "<store>.journal" or "<store>.journal.<digits>", nothing else.
        const QString rest = name.mid(prefix.size());
        // With a store "local.db", "local.db.journal.42" leaves ".42" and is taken;
        // "local.db.journal.bak" leaves ".bak", which is no number, and is passed over.
        bool numbered = false;
        if (rest.startsWith(QLatin1Char('.')))
            rest.midRef(1).toLongLong(&numbered);
        if (rest.isEmpty() || numbered)
            found << store.dir().filePath(name);
    }
    return found;
}

QList<LocalStorageJournal::Change> LocalStorageJournal::read(qint64 after) const
{
    QList<Change> changes;
    for (const QString &path : files()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "Cannot read" << path << ":" << file.errorString();
            continue;
        }
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.isEmpty())
                continue;
            // A line that does not parse gives an empty object, so its list below falls back to -1
            // and the line is dropped.
            const QJsonObject object = QJsonDocument::fromJson(line).object();
            Change change;
            change.sequence = qint64(object.value(QStringLiteral("s")).toDouble());
            change.list = object.value(QStringLiteral("l")).toInt(-1);
            if (change.sequence <= after || change.list < 0)
                continue; // covered by the whole file, or a line cut short
            change.id = object.value(QStringLiteral("id")).toInt();
            if (object.value(QStringLiteral("del")).toBool()) {
                change.removal = true;
            } else if (object.value(QStringLiteral("put")).isObject()) {
                change.entry = object.value(QStringLiteral("put")).toObject();
            } else {
                continue;
            }
            changes.append(change);
        }
    }
    // Files come in name order, which is not the order of writing: the current file precedes the
    // older numbered ones, and ".10" precedes ".9". Replaying unsorted could let an old put
    // overwrite a newer one.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change &a, const Change &b) { return a.sequence < b.sequence; });
    return changes;
}

bool LocalStorageJournal::append(const QByteArray &line)
{
    if (m_storePath.isEmpty())
        return false;
    if (!m_file.isOpen()) {
        m_mayHaveFiles = true;
        m_file.setFileName(currentPath(m_storePath));
        // Unbuffered: each line is one write(2), in the kernel when it returns.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            qWarning().noquote() << "Cannot write" << m_file.fileName() << ":" << m_file.errorString();
            return false;
        }
    }
    if (m_file.write(line) != line.size()) {
        qWarning().noquote() << "Cannot write" << m_file.fileName() << ":" << m_file.errorString();
        return false;
    }
    return true;
}

bool LocalStorageJournal::appendPut(int list, int id, const QJsonObject &entry)
{
    // The number is spent even when the write fails. The gap does no harm, since read only
    // compares and sorts sequences.
    const QJsonObject line{{QStringLiteral("s"), double(++m_sequence)}, {QStringLiteral("l"), list},
                           {QStringLiteral("id"), id}, {QStringLiteral("put"), entry}};
    return append(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

bool LocalStorageJournal::appendRemoval(int list, int id)
{
    const QJsonObject line{{QStringLiteral("s"), double(++m_sequence)}, {QStringLiteral("l"), list},
                           {QStringLiteral("id"), id}, {QStringLiteral("del"), true}};
    return append(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QString LocalStorageJournal::rotate()
{
    if (!m_file.isOpen())
        return QString();
    // An open handle would follow the renamed file, and later changes would land in the one set
    // aside.
    m_file.close();
    const QString aside = currentPath(m_storePath) + QLatin1Char('.') + QString::number(m_sequence);
    // QFile::rename does not overwrite, so a file already bearing this name would make it fail.
    QFile::remove(aside);
    if (!QFile::rename(currentPath(m_storePath), aside)) {
        // Kept in place: the next lines follow it, and the next whole write
        // that succeeds on the GUI thread removes it.
        qWarning().noquote() << "Cannot rename" << currentPath(m_storePath);
        return QString();
    }
    return aside;
}

void LocalStorageJournal::removeAll()
{
    m_file.close();
    if (!m_mayHaveFiles)
        return;
    for (const QString &path : files())
        QFile::remove(path);
    // The sequence is kept, so later lines still number above those the whole file covers.
    m_mayHaveFiles = false;
}
