#pragma once

#include "Base/SubCtx.h"

#include <QStringList>
#include <QVector>

class SubtitleParserBase;

namespace SubCtx {

// One subtitle format the program reads or writes. Adding a format is one row
// in subtitleFormats(): the file-type guess, the factory and the suffix lists
// all follow from it.
struct SubtitleFormat
{
    SubtitleType type = Srt;
    QString name;         // short display name: "SRT", "ASS", ...
    QStringList suffixes; // file name endings, dot included, lower case
    // Whether a file name ending in one of the suffixes picks this format.
    // Plain text and CSV are never guessed: a ".txt" needs the user's choice
    // of how to read it, and CSV is only written.
    bool guessedFromSuffix = true;
    SubtitleParserBase *(*makeParser)() = nullptr; // the caller owns the result
};

// Every format, in the order of the lists derived from it. The table is
// written out beside the readers it names (SubtitleParserFactory.cpp); it is
// declared here so that the file-type tests of the core can read it.
const QVector<SubtitleFormat> &subtitleFormats();
// The suffixes of the formats guessed from a file name, in table order.
QStringList guessedSubtitleSuffixes();

} // namespace SubCtx
