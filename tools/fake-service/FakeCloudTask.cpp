#include "FakeCloudTask.h"

void FakeCloudTask::build(int taskId, int parts, const QList<int> &versionIds, int linesPerPart, int firstSubIndex)
{
    m_taskId = taskId;
    m_fields = QJsonObject{{QStringLiteral("taskName"), QStringLiteral("Task %1").arg(taskId)},
                           {QStringLiteral("isAdmin"), 0},
                           {QStringLiteral("isTransTask"), 1},
                           {QStringLiteral("canEdit"), 1},
                           {QStringLiteral("aiStatus"), -1},
                           {QStringLiteral("lang"), 0}};
    m_parts = QJsonArray();
    m_versions = QJsonArray();
    m_lines.clear();
    const int partLengthMs = linesPerPart * 2000;
    for (int p = 0; p < parts; ++p) {
        const int partId = 10 + p;
        m_parts.append(QJsonObject{{QStringLiteral("partId"), partId},
                                   {QStringLiteral("partName"), QStringLiteral("第%1部分").arg(p + 1)},
                                   {QStringLiteral("transMid"), 100 + p},
                                   {QStringLiteral("transName"), QStringLiteral("译者%1").arg(p + 1)},
                                   {QStringLiteral("lastModifyTimeNum"), double(m_stamp)},
                                   {QStringLiteral("currentProcess"), QStringLiteral("0/%1").arg(linesPerPart)}});
        for (int v : versionIds) {
            QJsonArray lines;
            for (int i = 0; i < linesPerPart; ++i) {
                const int start = p * partLengthMs + i * 2000;
                lines.append(line(firstSubIndex + i, start, start + 1500, QStringLiteral("P%1 V%2 line %3").arg(partId).arg(v).arg(i + 1),
                                  v == -1 ? QString() : QStringLiteral("T%1 V%2 line %3").arg(partId).arg(v).arg(i + 1)));
            }
            m_lines.insert(key(partId, v), lines);
        }
    }
    // Named as the service names them for its users: version -1 holds the
    // original lines, the others count from the first draft.
    int draft = 0;
    for (int i = 0; i < versionIds.size(); ++i) {
        const int id = versionIds.at(i);
        const QString name = id == -1 ? QStringLiteral("原文版本") : QStringLiteral("第%1版").arg(++draft);
        m_versions.append(QJsonObject{{QStringLiteral("snapId"), id},
                                      {QStringLiteral("versionName"), name},
                                      {QStringLiteral("isCurrentSnap"), i == versionIds.size() - 1 ? 1 : 0}});
    }
}

int FakeCloudTask::currentSnapId() const
{
    int current = -2;
    for (const QJsonValue &version : m_versions)
        if (version.toObject().value(QStringLiteral("isCurrentSnap")).toInt() == 1)
            current = version.toObject().value(QStringLiteral("snapId")).toInt();
    return current;
}

qint64 FakeCloudTask::bumpStamp(int partId)
{
    for (int i = 0; i < m_parts.size(); ++i) {
        QJsonObject part = m_parts.at(i).toObject();
        if (part.value(QStringLiteral("partId")).toInt() != partId)
            continue;
        ++m_stamp;
        part.insert(QStringLiteral("lastModifyTimeNum"), double(m_stamp));
        m_parts.replace(i, part);
        return m_stamp;
    }
    return -1;
}

void FakeCloudTask::editOnService(int partId, const QJsonArray &lines)
{
    setLines(partId, currentSnapId(), lines);
    bumpStamp(partId);
}

QJsonObject FakeCloudTask::detail() const
{
    QJsonObject data = m_fields;
    data.insert(QStringLiteral("parts"), m_parts);
    data.insert(QStringLiteral("versions"), m_versions);
    return data;
}

bool FakeCloudTask::push(int partId, const QJsonArray &subs, qint64 *stamp)
{
    const qint64 next = bumpStamp(partId);
    if (next < 0)
        return false;
    ++m_pushCount;
    // The service numbers the lines itself and keeps only what it lists.
    QJsonArray stored;
    int index = 1;
    for (const QJsonValue &value : subs) {
        const QJsonObject sub = value.toObject();
        stored.append(line(index++, sub.value(QStringLiteral("startTime")).toInt(),
                           sub.value(QStringLiteral("endTime")).toInt(), sub.value(QStringLiteral("origText")).toString(),
                           sub.value(QStringLiteral("transText")).toString()));
    }
    setLines(partId, currentSnapId(), stored);
    *stamp = next;
    return true;
}

QJsonObject FakeCloudTask::line(int subIndex, int startMs, int endMs, const QString &original, const QString &translation)
{
    return QJsonObject{{QStringLiteral("subIndex"), subIndex},
                       {QStringLiteral("transId"), subIndex},
                       {QStringLiteral("startTime"), startMs},
                       {QStringLiteral("endTime"), endMs},
                       {QStringLiteral("origText"), original},
                       {QStringLiteral("transText"), translation}};
}
