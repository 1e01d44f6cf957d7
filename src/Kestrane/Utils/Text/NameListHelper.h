#pragma once

#include "Base/Language.h"
#include "Base/SubCtx.h"

#include <QList>
#include <QStringList>

// Person names in subtitles with one Chinese side: runs of another script
// inside Chinese text, or Chinese runs left in the other language. GUI
// thread (the script patterns are compiled once and kept).
namespace NameListHelper {

// Language -1: maximal runs outside U+4E00..U+9FA5 that are not punctuation
// alone, stripped, at least two characters, each once (any case). Another
// language: the matches of its script's pattern (":/regex/name_list.re"),
// trimmed, repeats kept; none for a language without a pattern.
QStringList extractForeignNameList(const QString &text, Common::Language language);
// Maximal runs of U+4E00..U+9FA5, stripped, each once (any case).
QStringList extractChineseNameList(const QString &text);
// One run of punctuation removed at each end, then blanks.
QString removePunct(const QString &text);
// The names of every line by the document's language pair, duplicates (any
// case) removed, first kept; empty when neither side is Chinese.
QStringList nameList(const QList<SubCtx::SubtitleDialog> &dialogs, const SubCtx::SubtitleTranslation &pair);

} // namespace NameListHelper
