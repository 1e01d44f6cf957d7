// Reading speed of the TTML, plain-text and timecoded-text readers on
// 100,000 lines of the same events, beside the SRT reader on those events
// (the yardstick for TTML: under twice the SRT time). Every reader uses its
// default language pair, English and Chinese, as the event texts are. Run
// from a Release or RelWithDebInfo build.
#include "Subtitle/SrtParser.h"
#include "Subtitle/TextParser.h"
#include "Subtitle/TimecodeTxtParser.h"
#include "Subtitle/TtmlParser.h"

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

constexpr int EventCount = 100000;

QString eventText(int i)
{
    return QStringLiteral("Line number %1 of the test\n\u8fd9\u662f\u7b2c%1\u884c").arg(i);
}

QString clock(int msecs, char separator)
{
    return QString::asprintf("%02d:%02d:%02d%c%03d", msecs / 3600000, msecs / 60000 % 60,
                             msecs / 1000 % 60, separator, msecs % 1000);
}

const QString &ttmlText()
{
    static const QString text = [] {
        QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tt xmlns=\"http://www.w3.org/ns/ttml\" "
            "xml:lang=\"en\">\n  <head/>\n  <body>\n    <div>\n");
        for (int i = 0; i < EventCount; ++i) {
            QString lines = eventText(i).toHtmlEscaped();
            lines.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
            xml += QStringLiteral("      <p begin=\"%1\" end=\"%2\" xml:id=\"p%3\">%4</p>\n")
                       .arg(clock(i * 2000, '.'), clock(i * 2000 + 1500, '.'))
                       .arg(i + 1)
                       .arg(lines);
        }
        xml += QStringLiteral("    </div>\n  </body>\n</tt>\n");
        return xml;
    }();
    return text;
}

const QString &srtText()
{
    static const QString text = [] {
        QString out;
        for (int i = 0; i < EventCount; ++i) {
            out += QStringLiteral("%1\r\n%2 --> %3\r\n%4\r\n\r\n")
                       .arg(i + 1)
                       .arg(clock(i * 2000, ','), clock(i * 2000 + 1500, ','),
                            QString(eventText(i)).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        }
        return out;
    }();
    return text;
}

const QString &plainText()
{
    static const QString text = [] {
        QString out;
        for (int i = 0; i < EventCount; ++i)
            out += QString(eventText(i)).replace(QLatin1Char('\n'), QLatin1String("\r\n"))
                + QLatin1String("\r\n\r\n");
        return out;
    }();
    return text;
}

const QString &timecodedText()
{
    static const QString text = [] {
        QString out;
        for (int i = 0; i < EventCount; ++i) {
            const int start = i * 2000;
            out += QStringLiteral("%1 %2\r\n%3\r\n")
                       .arg(QString::asprintf("%02d:%02d:%02d:%02d", start / 3600000, start / 60000 % 60,
                                              start / 1000 % 60, i % 24),
                            QString::asprintf("%02d:%02d:%02d:%02d", (start + 1500) / 3600000,
                                              (start + 1500) / 60000 % 60, (start + 1500) / 1000 % 60,
                                              (i + 12) % 24),
                            QString(eventText(i)).replace(QLatin1Char('\n'), QLatin1String("\r\n")));
        }
        return out;
    }();
    return text;
}

// One reader over a whole text of EventCount lines, every one of which
// must come back; `arguments` go to the reader's constructor.
template <typename Parser, typename... Arguments>
void readAllLines(benchmark::State &state, const QString &text, Arguments... arguments)
{
    for (auto _ : state) {
        Parser parser(arguments...);
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        if (document.dialogs.size() != EventCount)
            state.SkipWithError("wrong line count");
        benchmark::DoNotOptimize(document);
    }
    state.counters["lines"] = EventCount;
}

void readTtml(benchmark::State &state)
{
    readAllLines<TtmlParser>(state, ttmlText());
}

// Qt's XML reader alone walking the TTML text token by token, keeping
// nothing: the floor under the TTML reader, which reads through it.
void walkTtmlTokens(benchmark::State &state)
{
    const QString &text = ttmlText();
    for (auto _ : state) {
        QXmlStreamReader reader(text);
        reader.setNamespaceProcessing(false);
        qint64 tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        if (reader.hasError())
            state.SkipWithError("XML error");
        benchmark::DoNotOptimize(tokens);
    }
}

void readSrt(benchmark::State &state)
{
    readAllLines<SrtParser>(state, srtText());
}

void readPlainText(benchmark::State &state)
{
    const QString &text = plainText();
    for (auto _ : state) {
        TextParser parser;
        parser.setParseMode(TextParser::ParseMode(state.range(0)));
        SubCtx::SubtitleData document;
        parser.parse(text, document);
        benchmark::DoNotOptimize(document);
    }
}

void readTimecodedText(benchmark::State &state)
{
    readAllLines<TimecodeTxtParser>(state, timecodedText(), 0);
}

} // namespace

BENCHMARK(readSrt)->Unit(benchmark::kMillisecond);
BENCHMARK(readTtml)->Unit(benchmark::kMillisecond);
BENCHMARK(walkTtmlTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(readPlainText)->Arg(TextParser::EveryLine)->Arg(TextParser::EmptyLine)->Unit(benchmark::kMillisecond);
BENCHMARK(readTimecodedText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
