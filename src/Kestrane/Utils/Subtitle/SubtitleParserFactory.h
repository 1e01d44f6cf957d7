#pragma once

#include "Base/SubCtx.h"

class SubtitleParserBase;

// Makes the reader and writer of a subtitle format, from the rows of
// SubCtx::subtitleFormats(). The returned object is never null and belongs to
// the caller, who deletes it.
class SubtitleParserFactory
{
public:
    // Any number that names no format, negative ones included, gives SRT;
    // plain text starts in its every-line mode.
    static SubtitleParserBase *create(SubCtx::SubtitleType type);
    static SubtitleParserBase *create(int type);
    // By the file's suffix (SubCtx::guessSubtitleType): names it does not
    // know, ".txt" and ".csv" included, give SRT.
    static SubtitleParserBase *createFromFile(const QString &fileName);
};
