// Character-set detection plus decoding of a 10 MB GB18030 subtitle, side by
// side with the floor the libraries set: uchardet's own detection of the same
// bytes plus one iconv pass to UTF-16. Two files: one that holds the Chinese
// word for "subtitle" (our GB hint decides without uchardet) and one that
// does not (uchardet decides, as in the floor).
#include "Core/TextCodecDetector.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <uchardet/uchardet.h>

#include <vector>

namespace {

constexpr int TargetBytes = 10 * 1024 * 1024;

// Deterministic subtitle text: numbered events with times and Chinese lines
// mixed with some Latin words, encoded as GB18030.
QByteArray makeGb18030(bool withSubtitleWord)
{
    static const char16_t *const lines[] = {
        u"今天天气很好，我们去公园散步吧。", u"你确定要这样做吗？我觉得不太合适。",
        u"这部电影的翻译质量非常高，值得一看。", u"他说：“明天早上八点在车站见面。”",
        u"OK，我们开始吧 — Let's go!", u"请把这段对话的时间轴再调整一下。",
    };
    QTextCodec *codec = QTextCodec::codecForName("GB18030");
    QByteArray out;
    out.reserve(TargetBytes + 4096);
    for (int i = 0; out.size() < TargetBytes; ++i) {
        const int ms = i * 2500;
        QString event = QString::number(i + 1) + QLatin1Char('\n')
                        + QString::asprintf("%02d:%02d:%02d,%03d --> %02d:%02d:%02d,%03d\n", ms / 3600000,
                                            ms / 60000 % 60, ms / 1000 % 60, ms % 1000, (ms + 2000) / 3600000,
                                            (ms + 2000) / 60000 % 60, (ms + 2000) / 1000 % 60, (ms + 2000) % 1000)
                        + QString::fromUtf16(lines[i % 6]) + QLatin1Char('\n')
                        + QString::fromUtf16(lines[(i + 3) % 6]) + QStringLiteral("\n\n");
        if (withSubtitleWord && i == 0)
            event.prepend(QStringLiteral("字幕组\n"));
        out += codec->fromUnicode(event);
    }
    return out;
}

const QByteArray &sample(bool withSubtitleWord)
{
    static const QByteArray plain = makeGb18030(false);
    static const QByteArray hinted = makeGb18030(true);
    return withSubtitleWord ? hinted : plain;
}

void ours(benchmark::State &state, bool withSubtitleWord)
{
    const QByteArray &bytes = sample(withSubtitleWord);
    for (auto _ : state) {
        QString text;
        const QString name = TextCodecDetector::bytesToString(bytes, text);
        if (name != QLatin1String("GB18030") || text.isEmpty())
            state.SkipWithError("wrong detection");
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void floorUchardetIconv(benchmark::State &state, bool withSubtitleWord)
{
    const QByteArray &bytes = sample(withSubtitleWord);
    std::vector<char> out(size_t(bytes.size()) * 2 + 16);
    for (auto _ : state) {
        uchardet_t detector = uchardet_new();
        uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size()));
        uchardet_data_end(detector);
        const QByteArray name = uchardet_get_charset(detector);
        uchardet_delete(detector);

        iconv_t conversion = iconv_open("UTF-16LE", name.constData());
        char *in = const_cast<char *>(bytes.constData());
        size_t inLeft = size_t(bytes.size());
        char *outAt = out.data();
        size_t outLeft = out.size();
        if (conversion == iconv_t(-1) || iconv(conversion, &in, &inLeft, &outAt, &outLeft) == size_t(-1))
            state.SkipWithError("iconv failed");
        if (conversion != iconv_t(-1))
            iconv_close(conversion);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(ours, gb18030_10MB_uchardet_decides, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(floorUchardetIconv, gb18030_10MB_uchardet_decides, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, gb18030_10MB_subtitle_word, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(floorUchardetIconv, gb18030_10MB_subtitle_word, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
