/*
 * Keeps one table that ties each format to its name, its suffixes and a function that makes its
 * parser, and looks parsers up in it. A file name is first turned into a type, the type into a
 * number, and the overload that takes the number does the search.
 */
#include "SubtitleParserFactory.h"

#include "AssParser.h"
#include "Base/SubtitleFormat.h"
#include "CsvParser.h"
#include "SrtParser.h"
#include "TextParser.h"
#include "TtmlParser.h"
#include "VttParser.h"

namespace {

// One plain function for each parser class, so that the table can store its address; a constructor
// has no address to take.
template<typename Parser>
SubtitleParserBase *makeParser()
{
    return new Parser;
}

} // namespace

namespace SubCtx {

const QVector<SubtitleFormat> &subtitleFormats()
{
    // Built on the first call and shared afterwards. SRT has to stay the first row, since create
    // falls back to that row.
    static const QVector<SubtitleFormat> formats = {
        {Srt, QStringLiteral("SRT"), {QStringLiteral(".srt")}, true, &makeParser<SrtParser>},
        {Ass, QStringLiteral("ASS"), {QStringLiteral(".ssa"), QStringLiteral(".ass")}, true,
         &makeParser<AssParser>},
        {Ttml, QStringLiteral("TTML"), {QStringLiteral(".ttml"), QStringLiteral(".dfxp")}, true,
         &makeParser<TtmlParser>},
        {Vtt, QStringLiteral("WebVTT"), {QStringLiteral(".vtt")}, true, &makeParser<VttParser>},
        {Txt, QStringLiteral("Text"), {QStringLiteral(".txt")}, false, &makeParser<TextParser>},
        {Csv, QStringLiteral("CSV"), {QStringLiteral(".csv")}, false, &makeParser<CsvParser>},
    };
    return formats;
}

} // namespace SubCtx

SubtitleParserBase *SubtitleParserFactory::create(SubCtx::SubtitleType type)
{
    return create(int(type));
}

SubtitleParserBase *SubtitleParserFactory::create(int type)
{
    const QVector<SubCtx::SubtitleFormat> &formats = SubCtx::subtitleFormats();
    for (const SubCtx::SubtitleFormat &format : formats) {
        if (format.type == type)
            return format.makeParser();
    }
    return formats.first().makeParser(); // SRT
}

SubtitleParserBase *SubtitleParserFactory::createFromFile(const QString &fileName)
{
    return create(SubCtx::guessSubtitleType(fileName));
}
