// The timeline with 100,000 blocks: one paint of the visible area (1920 x 250
// px, the size of the page's timeline on a full-HD screen) and one hit test,
// over a sparse axis (a block every 2.5 s, as a long series has) and a dense
// one (100,000 blocks within two hours, a block every 72 ms); and the memory
// the pictures of a two-hour film at 50 px per second hold: the waveform as
// our audiowaveform makes it and ffmpeg's spectrogram, both 360,000 columns.
//
// The spectrogram is ffmpeg's own of ten minutes of tone and noise, repeated
// twelve times side by side (ffmpeg needs gigabytes for two hours at once).
// Runs offscreen.
#include "Timeline/AxisPanel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kBlocks = 100000;
constexpr int kFilmColumns = 2 * 3600 * 50;
const QSize kView(1920, 250);

// Our program's form of a waveform: a two-entry palette, one span per column.
QImage filmWaveform()
{
    QImage image(kFilmColumns, 128, QImage::Format_Indexed8);
    image.setColorTable({ qRgba(0, 0, 0, 0), qRgba(0x4a, 0xf2, 0xa7, 0xff) });
    QRandomGenerator random(7);
    std::vector<int> half(kFilmColumns);
    for (int &h : half)
        h = int(random.bounded(64));
    for (int y = 0; y < 128; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < kFilmColumns; ++x)
            line[x] = std::abs(y - 64) <= half[size_t(x)] ? 1 : 0;
    }
    return image;
}

QImage filmSpectrogram()
{
    QTemporaryDir dir;
    const QString audio = dir.filePath(QStringLiteral("a.flac"));
    const QString png = dir.filePath(QStringLiteral("s.png"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 { "-v", "error", "-f", "lavfi", "-i",
                   "aevalsrc=(0.5*sin(2*PI*300*t)+0.3*(random(0)-0.5))*abs(sin(2*PI*0.3*t)):s=16000:d=600",
                   "-ac", "2", "-y", audio });
    ffmpeg.waitForFinished(-1);
    ffmpeg.start(QStringLiteral("ffmpeg"), { "-v", "error", "-i", audio, "-lavfi",
                                              "showspectrumpic=s=30000x128:scale=lin:color=rainbow:legend=0",
                                              "-vframes", "1", "-y", png });
    ffmpeg.waitForFinished(-1);
    const QImage part(png);
    if (part.isNull())
        return {};
    QImage image(kFilmColumns, part.height(), part.format());
    QPainter painter(&image);
    for (int x = 0; x < kFilmColumns; x += part.width())
        painter.drawImage(x, 0, part);
    return image;
}

struct Timeline
{
    std::unique_ptr<AxisPanel> panel;

    explicit Timeline(int spacingMs)
    {
        panel = std::make_unique<AxisPanel>();
        for (int i = 0; i < kBlocks; ++i) {
            auto *block = new AxisPanel::DialogBlock;
            block->key = i;
            block->start = i * spacingMs;
            block->end = block->start + spacingMs * 4 / 5;
            block->text = QStringLiteral("Line %1 of the film,\nsecond line").arg(i);
            panel->addDialogBlock(block);
        }
        panel->resize(panel->width(), kView.height());
        panel->setPlayTime(60000);
        panel->setSelectionAreaTimeRange(61000, 64000);
    }
};

Timeline &sparse()
{
    static Timeline timeline(2500);
    return timeline;
}

Timeline &dense()
{
    static Timeline timeline(72);
    return timeline;
}

const QImage &waveform()
{
    static const QImage image = filmWaveform();
    return image;
}

void paintVisible(benchmark::State &state, Timeline &timeline, bool scrolling)
{
    AxisPanel &panel = *timeline.panel;
    panel.loadWavesImage(waveform(), 50);
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    const int span = std::min(panel.width(), kFilmColumns) - kView.width();
    int x = 3000;
    for (auto _ : state) {
        // Scrolling: a new screen each time, whose picture tiles must be unpacked.
        if (scrolling)
            x = (x + kView.width()) % span;
        panel.render(&target, QPoint(), QRegion(QRect(QPoint(x, 0), kView)), QWidget::DrawChildren);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["image_MB"] = double(panel.imageBytes()) / (1024 * 1024);
    panel.clearImage();
}

void BM_PaintVisible_Sparse(benchmark::State &state) { paintVisible(state, sparse(), false); }
void BM_PaintVisible_SparseScrolling(benchmark::State &state) { paintVisible(state, sparse(), true); }
void BM_PaintVisible_Dense(benchmark::State &state) { paintVisible(state, dense(), false); }
void BM_PaintVisible_DenseScrolling(benchmark::State &state) { paintVisible(state, dense(), true); }

void hitTest(benchmark::State &state, Timeline &timeline)
{
    AxisPanel &panel = *timeline.panel;
    QRandomGenerator random(3);
    const int width = panel.width();
    for (auto _ : state) {
        const QPoint point(int(random.bounded(width)), 40 + int(random.bounded(50)));
        benchmark::DoNotOptimize(panel.hitTarget(point));
    }
}

void BM_HitTest_Sparse(benchmark::State &state) { hitTest(state, sparse()); }
void BM_HitTest_Dense(benchmark::State &state) { hitTest(state, dense()); }

// A drag's mouse move: hit test for the cursor, snapping, repaint request.
void BM_SnapDuringDrag_Dense(benchmark::State &state)
{
    AxisPanel &panel = *dense().panel;
    panel.setAdsorbEnabled(true);
    QRandomGenerator random(5);
    int out = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(panel.tryAdjustTimeIfAdsorbNeeded(int(random.bounded(7200000)), nullptr, out));
    panel.setAdsorbEnabled(false);
}

const QImage &spectrogram()
{
    static const QImage image = filmSpectrogram();
    return image;
}

// Loading one picture (packing its tiles) and painting one screen of it;
// the counters give what the panel holds afterwards.
void loadPicture(benchmark::State &state, bool waves)
{
    const QImage &image = waves ? waveform() : spectrogram();
    if (image.isNull()) {
        state.SkipWithError("ffmpeg made no spectrogram");
        return;
    }
    AxisPanel panel;
    panel.setTimeLength(2 * 3600 * 1000);
    panel.resize(panel.width(), kView.height());
    if (!waves)
        panel.switchWaves();
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (waves)
            panel.loadWavesImage(image, 50);
        else
            panel.loadSpectrumImage(image, 50);
        panel.render(&target, QPoint(), QRegion(QRect(QPoint(100000, 0), kView)), QWidget::DrawChildren);
    }
    state.counters["held_MB"] = double(panel.imageBytes()) / (1024 * 1024);
    // What the picture and its inverted copy would hold unpacked as ARGB.
    state.counters["unpacked_pair_MB"] = 2.0 * image.width() * image.height() * 4 / (1024 * 1024);
}

void BM_FilmImages_Waveform(benchmark::State &state) { loadPicture(state, true); }
void BM_FilmImages_Spectrogram(benchmark::State &state) { loadPicture(state, false); }

BENCHMARK(BM_PaintVisible_Sparse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVisible_SparseScrolling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVisible_Dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintVisible_DenseScrolling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HitTest_Sparse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitTest_Dense)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapDuringDrag_Dense)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilmImages_Waveform)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FilmImages_Spectrogram)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
