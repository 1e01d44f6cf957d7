// Reading and writing large SRT, WebVTT and ASS files through the parser
// interface and its factory. The files are generated deterministically (mixed Latin and CJK
// text, override tags and HTML-like tags, two-line bilingual events) into a
// folder, so bench/compare.d/formats.sh can hand the very same files to
// ffmpeg and to subtitle_convert. Besides the uniform ASS script there is a
// varied one, whose events carry a few hundred combinations of style, actor,
// margins and effect, as a real script does.
//
//   subtitle_formats_bench [--data-dir DIR] [--generate-only] [benchmark flags]
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>


#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const int kEventCounts[] = {1000, 10000, 100000};

enum class Markup { Html, Ass };

struct Format
{
    const char *name;
    const char *suffix;
    std::function<SubtitleParserBase *()> make;
    std::function<QString(int)> generate;
};

// A small linear congruential generator: the same files on every machine.
class Random
{
public:
    explicit Random(quint32 seed) : m_state(seed) {}
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state;
};

const char *const kWords[] = {
    "the", "quiet", "river", "runs", "past", "our", "old", "house", "and", "nobody", "knows", "where",
    "it", "goes", "after", "dark", "we", "should", "leave", "before", "morning", "comes", "again",
    "café", "naïve", "über", "señor", "Zoë", "don't", "I'm", "really", "sure", "about", "that",
};
const char *const kIdeographs[] = {
    "我", "们", "今", "天", "晚", "上", "去", "看", "电", "影", "你", "要", "不", "一", "起", "来",
    "河", "水", "流", "过", "老", "房", "子", "没", "有", "人", "知", "道", "哪", "里", "好", "的",
};

QString latinLine(Random &random)
{
    const int count = 4 + random.below(7);
    QString line;
    for (int i = 0; i < count; ++i) {
        if (i)
            line += QLatin1Char(' ');
        line += QString::fromUtf8(kWords[random.below(int(sizeof(kWords) / sizeof(kWords[0])))]);
    }
    line[0] = line[0].toUpper();
    line += random.below(3) == 0 ? QStringLiteral("?") : QStringLiteral(".");
    return line;
}

QString cjkLine(Random &random)
{
    const int count = 6 + random.below(10);
    QString line;
    for (int i = 0; i < count; ++i) {
        line += QString::fromUtf8(kIdeographs[random.below(int(sizeof(kIdeographs) / sizeof(kIdeographs[0])))]);
        if (i == count / 2 && random.below(2))
            line += QString::fromUtf8("，");
    }
    line += QString::fromUtf8("。");
    return line;
}

// The text lines of event i: two-line bilingual events, tagged lines,
// two-line single-language events and plain lines in a fixed rotation.
QStringList eventLines(Random &random, int i, Markup markup)
{
    switch (i % 5) {
    case 0:
    case 1:
        return {cjkLine(random), latinLine(random)};
    case 2: {
        const QString cjk = cjkLine(random);
        const QString latin = latinLine(random);
        if (markup == Markup::Ass)
            return {QStringLiteral("{\\i1}") + cjk + QStringLiteral("{\\i0}"), QStringLiteral("{\\an8}") + latin};
        return {QStringLiteral("<i>") + cjk + QStringLiteral("</i>"), QStringLiteral("<b>") + latin + QStringLiteral("</b>")};
    }
    case 3:
        return {latinLine(random), latinLine(random)};
    default:
        return {latinLine(random)};
    }
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString clock(int msecs, QChar separator)
{
    return twoDigits(msecs / 3600000) + QLatin1Char(':') + twoDigits(msecs / 60000 % 60) + QLatin1Char(':')
         + twoDigits(msecs / 1000 % 60) + separator + QString::number(msecs % 1000).rightJustified(3, QLatin1Char('0'));
}

QString assClock(int msecs)
{
    return QString::number(msecs / 3600000) + QLatin1Char(':') + twoDigits(msecs / 60000 % 60) + QLatin1Char(':')
         + twoDigits(msecs / 1000 % 60) + QLatin1Char('.') + twoDigits(msecs / 10 % 100);
}

// Event times: starts 600 to 3000 ms apart, durations of 800 to 4000 ms.
struct Timing
{
    int start;
    int end;
};

Timing nextTiming(Random &random, int &cursor)
{
    cursor += 600 + random.below(2400);
    return {cursor, cursor + 800 + random.below(3200)};
}

QString generateSrt(int events)
{
    Random random(20261221u);
    QString text;
    int cursor = 0;
    for (int i = 0; i < events; ++i) {
        const Timing timing = nextTiming(random, cursor);
        text += QString::number(i + 1) + QStringLiteral("\r\n") + clock(timing.start, QLatin1Char(','))
              + QStringLiteral(" --> ") + clock(timing.end, QLatin1Char(',')) + QStringLiteral("\r\n")
              + eventLines(random, i, Markup::Html).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    }
    return text;
}

QString generateVtt(int events)
{
    Random random(20261222u);
    QString text = QStringLiteral("WEBVTT\r\n\r\n");
    int cursor = 0;
    for (int i = 0; i < events; ++i) {
        const Timing timing = nextTiming(random, cursor);
        text += clock(timing.start, QLatin1Char('.')) + QStringLiteral(" --> ") + clock(timing.end, QLatin1Char('.'))
              + QStringLiteral("\r\n") + eventLines(random, i, Markup::Html).join(QStringLiteral("\r\n"))
              + QStringLiteral("\r\n\r\n");
    }
    return text;
}

QString assHeader(const QStringList &styleNames)
{
    QString text = QStringLiteral(
        "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 1920\r\nPlayResY: 1080\r\n"
        "ScaledBorderAndShadow: yes\r\n\r\n[V4+ Styles]\r\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, "
        "Alignment, MarginL, MarginR, MarginV, Encoding\r\n");
    for (int i = 0; i < styleNames.size(); ++i) {
        text += QStringLiteral("Style: %1,Arial,%2,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,"
                               "1,2,1,%3,10,10,40,1\r\n")
                    .arg(styleNames.at(i)).arg(48 + 4 * i).arg(i % 3 == 2 ? 8 : 2);
    }
    return text + QStringLiteral("\r\n[Events]\r\n"
                                 "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n");
}

// fields(i) gives the Layer to Effect fields after the times, ",Style,Name,L,R,V,Effect,".
QString generateAssEvents(int events, quint32 seed, const QStringList &styleNames,
                          const std::function<QString(Random &)> &fields)
{
    Random random(seed);
    QString text = assHeader(styleNames);
    int cursor = 0;
    for (int i = 0; i < events; ++i) {
        const Timing timing = nextTiming(random, cursor);
        text += QStringLiteral("Dialogue: 0,") + assClock(timing.start) + QLatin1Char(',') + assClock(timing.end)
              + fields(random) + eventLines(random, i, Markup::Ass).join(QStringLiteral("\\N"))
              + QStringLiteral("\r\n");
    }
    return text;
}

QString generateAss(int events)
{
    return generateAssEvents(events, 20261223u, {QStringLiteral("Default")},
                             [](Random &) { return QStringLiteral(",Default,,0,0,0,,"); });
}

// 300 combinations of 12 styles, 40 actors, 6 margin sets and 5 effects,
// each event taking one at random.
QString generateVariedAss(int events)
{
    QStringList styles;
    for (const char *name : {"Default", "Top", "Italic", "Sign", "Song", "Note", "Title", "Flashback", "Phone",
                             "Narrator", "Caption", "Credits"})
        styles << QLatin1String(name);
    const QStringList effects = {QString(), QStringLiteral("Banner;12;0;40"), QStringLiteral("Scroll up;100;900;8"),
                                 QStringLiteral("karaoke"), QStringLiteral("fx")};
    const int margins[][3] = {{0, 0, 0}, {10, 10, 20}, {20, 20, 40}, {0, 0, 60}, {40, 40, 0}, {15, 25, 35}};
    Random pick(20261224u);
    QStringList combinations;
    while (combinations.size() < 300) {
        const int *m = margins[pick.below(6)];
        const QString combination = QStringLiteral(",%1,%2,%3,%4,%5,%6,")
                                        .arg(styles.at(pick.below(styles.size())))
                                        .arg(QStringLiteral("Actor %1").arg(pick.below(40) + 1))
                                        .arg(m[0]).arg(m[1]).arg(m[2])
                                        .arg(effects.at(pick.below(effects.size())));
        if (!combinations.contains(combination))
            combinations << combination;
    }
    return generateAssEvents(events, 20261225u, styles, [combinations](Random &random) {
        return combinations.at(random.below(combinations.size()));
    });
}

std::vector<Format> formats()
{
    const auto maker = [](SubCtx::SubtitleType type) {
        return [type] { return SubtitleParserFactory::create(type); };
    };
    return {
        {"srt", "srt", maker(SubCtx::Srt), generateSrt},
        {"vtt", "vtt", maker(SubCtx::Vtt), generateVtt},
        {"ass", "ass", maker(SubCtx::Ass), generateAss},
        {"ass-varied", "ass", maker(SubCtx::Ass), generateVariedAss},
    };
}

QString g_dataDir;

// "srt_1000.srt", "ass-varied_100000.ass"; prefix names a file written from it.
QString dataFile(const Format &format, int events, const QString &prefix = QString())
{
    return g_dataDir + QStringLiteral("/%1%2_%3.%4").arg(prefix, QLatin1String(format.name)).arg(events)
                           .arg(QLatin1String(format.suffix));
}

bool generateFiles()
{
    if (!QDir().mkpath(g_dataDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(g_dataDir));
        return false;
    }
    for (const Format &format : formats()) {
        for (int events : kEventCounts) {
            QSaveFile file(dataFile(format, events));
            const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + format.generate(events).toUtf8();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return false;
            }
        }
    }
    return true;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Reading as the editing page does: the file's bytes, UTF-8 with its
// byte-order mark dropped, through the parser.
bool readDocument(SubtitleParserBase &parser, const QString &path, SubCtx::SubtitleData &document)
{
    QString text = QString::fromUtf8(readBytes(path));
    return parser.parse(text, document);
}

// Writing as a save does: UTF-8 with a byte-order mark. A plain file rather
// than the program's QSaveFile, whose commit waits for the disk: ffmpeg does
// not sync its output either, and the comparison is about formats, not disks.
bool writeDocument(SubtitleParserBase &parser, const SubCtx::SubtitleData &document, const QString &path)
{
    QString text;
    parser.output(document, text);
    QByteArray bytes = text.toUtf8();
    text = QString();
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("\xEF\xBB\xBF", 3) == 3
        && file.write(bytes) == bytes.size();
}

// Resident memory in bytes from /proc/self/status ("VmRSS" or "VmHWM").
qint64 statusBytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Writing 5 to clear_refs resets the peak resident size, so each measured
// run gets a peak of its own.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString g_program;

// One conversion of a file (read, parse, write, free) in this process, with
// the growth of the resident size it caused; -1 when it fails.
qint64 measurePeak(const Format &format, const QString &path, const QString &out)
{
    std::unique_ptr<SubtitleParserBase> parser(format.make());
    // Process-wide things built once for the whole program (the language
    // table, the line splitter's resources) are built before measuring by
    // reading a small sample of the same format.
    {
        SubCtx::SubtitleData sample;
        parser->parse(format.generate(3), sample);
        QString text;
        parser->output(sample, text);
    }
    resetPeak();
    const qint64 before = statusBytes("VmRSS");
    SubCtx::SubtitleData document;
    const bool ok = readDocument(*parser, path, document) && writeDocument(*parser, document, out);
    return ok ? statusBytes("VmHWM") - before : -1;
}

// The peak of one conversion, taken in a fresh process of this program so
// that the heap a long benchmark run builds up neither hides nor inflates it.
qint64 peakInFreshProcess(const Format &format, const QString &path, const QString &out)
{
    QProcess child;
    child.start(g_program, {QStringLiteral("--peak"), QLatin1String(format.name), path, out});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const qint64 peak = child.readAllStandardOutput().trimmed().toLongLong(&ok);
    return ok ? peak : -1;
}

void reportFile(benchmark::State &state, const QString &path, int events)
{
    const QString text = QString::fromUtf8(readBytes(path));
    state.counters["events"] = events;
    state.counters["utf16_MB"] = double(text.size()) * 2 / 1e6;
    state.SetBytesProcessed(qint64(state.iterations()) * readBytes(path).size());
    state.SetItemsProcessed(qint64(state.iterations()) * events);
}

void benchRead(benchmark::State &state, const Format &format)
{
    const int events = int(state.range(0));
    const QString path = dataFile(format, events);
    std::unique_ptr<SubtitleParserBase> parser(format.make());
    for (auto _ : state) {
        SubCtx::SubtitleData document;
        if (!readDocument(*parser, path, document) || document.dialogs.size() != events) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(document);
    }
    reportFile(state, path, events);
}

void benchWrite(benchmark::State &state, const Format &format)
{
    const int events = int(state.range(0));
    const QString path = dataFile(format, events);
    const QString out = dataFile(format, events, QStringLiteral("written_"));
    std::unique_ptr<SubtitleParserBase> parser(format.make());
    SubCtx::SubtitleData document;
    readDocument(*parser, path, document);
    for (auto _ : state) {
        if (!writeDocument(*parser, document, out)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    reportFile(state, path, events);
}

// Read plus write: what a conversion costs, and the number compared with
// ffmpeg. Peak memory is taken over one extra run before the timed ones.
void benchReadWrite(benchmark::State &state, const Format &format)
{
    const int events = int(state.range(0));
    const QString path = dataFile(format, events);
    const QString out = dataFile(format, events, QStringLiteral("converted_"));
    std::unique_ptr<SubtitleParserBase> parser(format.make());
    const auto convert = [&]() {
        SubCtx::SubtitleData document;
        return readDocument(*parser, path, document) && writeDocument(*parser, document, out);
    };

    const qint64 utf16Bytes = qint64(QString::fromUtf8(readBytes(path)).size()) * 2;
    const qint64 peak = peakInFreshProcess(format, path, out);
    if (peak < 0) {
        state.SkipWithError("conversion failed");
        return;
    }
    for (auto _ : state)
        convert();
    reportFile(state, path, events);
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_utf16"] = double(peak) / double(utf16Bytes);
}

void registerBenchmarks()
{
    static const std::vector<Format> all = formats();
    for (const Format &format : all) {
        const std::string name = format.name;
        const auto sizes = [](benchmark::internal::Benchmark *b) {
            for (int events : kEventCounts)
                b->Arg(events);
            b->Unit(benchmark::kMillisecond);
        };
        sizes(benchmark::RegisterBenchmark(("Read/" + name).c_str(), benchRead, format));
        sizes(benchmark::RegisterBenchmark(("Write/" + name).c_str(), benchWrite, format));
        sizes(benchmark::RegisterBenchmark(("ReadWrite/" + name).c_str(), benchReadWrite, format));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    g_program = QCoreApplication::applicationFilePath();
    // --peak FORMAT IN OUT: one measured conversion, the peak on stdout.
    if (argc == 5 && std::strcmp(argv[1], "--peak") == 0) {
        for (const Format &format : formats()) {
            if (std::strcmp(format.name, argv[2]) == 0) {
                const qint64 peak = measurePeak(format, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
                std::printf("%lld\n", static_cast<long long>(peak));
                return peak < 0 ? 1 : 0;
            }
        }
        return 1;
    }

    bool generateOnly = false;
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc)
            g_dataDir = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--generate-only") == 0)
            generateOnly = true;
        else
            rest.push_back(argv[i]);
    }
    std::unique_ptr<QTemporaryDir> ownDir;
    if (g_dataDir.isEmpty()) {
        ownDir.reset(new QTemporaryDir);
        g_dataDir = ownDir->path();
    }
    if (!generateFiles())
        return 1;
    if (generateOnly)
        return 0;

    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
