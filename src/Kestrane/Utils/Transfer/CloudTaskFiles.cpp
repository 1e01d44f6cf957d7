/*
 * Builds the bytes of an SRT file from a task's JSON lines, and the path for its video in a chosen
 * folder; writing the files is left to the caller.
 */
#include "CloudTaskFiles.h"

#include "Base/SubCtx.h"
#include "Network/AttachmentName.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <QDir>
#include <QJsonObject>

#include <memory>

namespace CloudTaskFiles {

QByteArray subtitleFileBytes(const QJsonArray &lines)
{
    SubCtx::SubtitleData document;
    for (const QJsonValue &value : lines) {
        // An entry that is no object, or lacks a key, still gives a dialog, with times of 0 and
        // empty texts, so there are as many dialogs as lines.
        const QJsonObject line = value.toObject();
        SubCtx::SubtitleDialog dialog;
        dialog.start = line.value(QStringLiteral("startTime")).toInt();
        dialog.end = line.value(QStringLiteral("endTime")).toInt();
        dialog.text.translation = line.value(QStringLiteral("transText")).toString();
        dialog.text.original = line.value(QStringLiteral("origText")).toString();
        document.dialogs << dialog;
    }
    QString text;
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserFactory::create(SubCtx::Srt));
    writer->output(document, text);
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QString localVideoPath(const QString &folder, const QString &videoName)
{
    const QString name = AttachmentName::safeFileName(videoName);
    if (name.isEmpty())
        return QString();
    return QDir(folder).filePath(name);
}

} // namespace CloudTaskFiles
