#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The one cloud task the stand-in serves: its detail fields, parts and
// versions, and the lines of every part in every version. A push replaces
// the part's lines of the current version and gives the part a new stamp,
// as the service does. A test builds it, changes it between replies and
// reads what the program pushed.
class FakeCloudTask
{
public:
    // A task of `parts` parts and the given version ids (the last one is
    // current), each part with `linesPerPart` lines of 2 s, numbered from
    // `firstSubIndex` in every part. Names in Chinese, as the service
    // gives them: "第N部分", translator "译者N", versions "原文版本" (id -1)
    // and "第N版".
    void build(int taskId, int parts, const QList<int> &versionIds, int linesPerPart, int firstSubIndex = 1);
    bool isEmpty() const { return m_taskId == -1; }

    int taskId() const { return m_taskId; }
    // Detail fields besides the parts and versions ("taskName", "lang",
    // "canEdit", "aiStatus", ...); setField changes one.
    void setField(const QString &key, const QJsonValue &value) { m_fields.insert(key, value); }
    QJsonObject fields() const { return m_fields; }
    void setParts(const QJsonArray &parts) { m_parts = parts; }
    QJsonArray parts() const { return m_parts; }
    void setVersions(const QJsonArray &versions) { m_versions = versions; }
    QJsonArray versions() const { return m_versions; }
    int currentSnapId() const;

    void setLines(int partId, int snapId, const QJsonArray &lines) { m_lines.insert(key(partId, snapId), lines); }
    QJsonArray lines(int partId, int snapId) const { return m_lines.value(key(partId, snapId)); }
    // As another translator's edit: new lines for the current version and a
    // later stamp for the part.
    void editOnService(int partId, const QJsonArray &lines);

    // The detail "data", the parts reply "data", a part's content "data".
    QJsonObject detail() const;
    QJsonArray partsProgress() const { return m_parts; }
    // The push: false for a part that does not exist. The new stamp in *stamp.
    bool push(int partId, const QJsonArray &subs, qint64 *stamp);
    int pushCount() const { return m_pushCount; }
    int submitCount() const { return m_submitCount; }
    void countSubmit() { ++m_submitCount; }

    // Replies of the push route wait this long (a slow service).
    void setPushDelayMs(int ms) { m_pushDelayMs = ms; }
    int pushDelayMs() const { return m_pushDelayMs; }

    // A line object as the service lists it.
    static QJsonObject line(int subIndex, int startMs, int endMs, const QString &original, const QString &translation);

private:
    static QString key(int partId, int snapId) { return QStringLiteral("%1/%2").arg(partId).arg(snapId); }
    qint64 bumpStamp(int partId);

    int m_taskId = -1;
    QJsonObject m_fields;
    QJsonArray m_parts;
    QJsonArray m_versions;
    QHash<QString, QJsonArray> m_lines;
    qint64 m_stamp = 1700000000000;
    int m_pushCount = 0;
    int m_submitCount = 0;
    int m_pushDelayMs = 0;
};
