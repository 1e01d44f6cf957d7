#pragma once

#include "Base/SubCtx.h"
#include "Network/OnlineProjectData.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// How a cloud task's JSON becomes the page's model and back: parts,
// versions, a part's lines, the lines a push sends, and the part file. Pure
// functions; any thread.
namespace CloudTaskFormat {

// Missing numbers read as 0, missing texts as empty.
OnlinePart partFromJson(const QJsonObject &object);
OnlineSnapshot snapshotFromJson(const QJsonObject &object);
bool isCurrentSnapshot(const QJsonObject &object);

// A part's lines as the content reply lists them, in array order: an SRT
// document without styles or header fields.
struct PartLines
{
    SubCtx::SubtitleData document;
    int firstSubIndex = 1;      // the smallest "subIndex", 1 without lines
    bool hasSpan = false;       // some line lasts 1..29999 ms
    int spanStart = -1;
    int spanEnd = -1;
    bool untranslated = true;   // no line has a translation (also for no lines)
};
PartLines partLinesFromJson(const QJsonArray &lines);

// The "subs" of a push: one object per line in order, the texts as they are,
// the counts over the texts without ASS codes and markup in the pair's
// languages.
QJsonArray pushLines(const SubCtx::SubtitleData &document, const SubCtx::SubtitleTranslation &translation);

// userDataPath + "/tasks/task<taskId>/part_<partId>_snapshot_<snapId>.srt",
// native separators.
QString partFilePath(const QString &userDataPath, int taskId, int partId, int snapId);
// The part file's bytes: UTF-8 SRT after a byte-order mark.
QByteArray partFileBytes(const SubCtx::SubtitleData &document, const SubCtx::SubtitleTranslation &translation);

} // namespace CloudTaskFormat
