#pragma once

#include "Base/SubCtx.h"

#include <QList>
#include <QString>
#include <QStringList>

// The steps every export path shares: adapting a copy of a document to the
// format it is written in, cutting it into parts, turning it into text and
// writing it in one of the offered encodings. Nothing here touches the open
// document, asks the user or keeps state; any thread.
namespace SubtitleExport {

struct WriteFailure
{
    QString path;
    QString reason; // a sentence for the user
};

// The encodings the export paths offer, in the order they are shown.
QStringList encodings();

// The suffix written for a format (".srt", ".ass", ".ttml", ".txt", ".csv", ".vtt").
QString suffixOf(int type);

// The copy of the document as it is written in the format: every format but
// ASS loses the override codes (SRT keeps them when keepAssCode is set); ASS
// gets the template applied when one is given (a document without styles,
// such as an empty SubtitleData, means none).
SubCtx::SubtitleData adaptForFormat(const SubCtx::SubtitleData &document, int type, bool keepAssCode,
                                    const SubCtx::SubtitleData *assTemplate,
                                    const SubCtx::SubtitleTranslation &translation);

// The document cut into n parts of lines divided by n (rounded down) lines,
// the last part taking the rest; n below 2 gives the document itself.
QList<SubCtx::SubtitleData> splitParts(const SubCtx::SubtitleData &document, int n);

// The names of n part files beside the chosen file: "base_part1.suffix" …
// (the chosen name's last suffix as typed; none gives names ending in ".").
QStringList partPaths(const QString &chosenPath, int n);

// The document as the format's writer writes it, lines ordered by the pair.
QString documentText(const SubCtx::SubtitleData &document, int type,
                     const SubCtx::SubtitleTranslation &translation);

// Writes the text through FileHelper::writeToFileWithCodec; on failure
// fills the failure with the path and the reason.
bool writeText(const QString &path, const QString &text, const QString &codec, WriteFailure *failure);

// Why a write to the path cannot have worked, as far as the file system
// tells: a missing folder, a folder that takes no files, or a file that
// cannot be replaced.
QString writeFailureReason(const QString &path);

// One sentence listing the failures, one line each ("path: reason").
QString describeFailures(const QList<WriteFailure> &failures);

} // namespace SubtitleExport
