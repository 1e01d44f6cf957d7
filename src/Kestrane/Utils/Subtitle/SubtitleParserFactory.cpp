#include "SubtitleParserFactory.h"

#include "AssParser.h"
#include "CsvParser.h"
#include "SrtParser.h"
#include "TextParser.h"
#include "TtmlParser.h"
#include "VttParser.h"

SubtitleParserBase *SubtitleParserFactory::create(SubCtx::SubtitleType type)
{
    return create(int(type));
}

SubtitleParserBase *SubtitleParserFactory::create(int type)
{
    switch (type) {
    case SubCtx::Ass:
        return new AssParser;
    case SubCtx::Vtt:
        return new VttParser;
    case SubCtx::Ttml:
        return new TtmlParser;
    case SubCtx::Txt:
        return new TextParser;
    case SubCtx::Csv:
        return new CsvParser;
    default:
        return new SrtParser;
    }
}

SubtitleParserBase *SubtitleParserFactory::createFromFile(const QString &fileName)
{
    return create(SubCtx::guessSubtitleType(fileName));
}
