// The visual editor's hot paths on one drag step: the overlay taking a
// pointer move and repainting over a 1080p frame, and the tag model
// rewriting a line with the new position. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/visual_overlay_bench
#include "AssShow/GLWidget.h"
#include "Subtitle/AssTagModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

const QString kLine = QStringLiteral("{TL check this\\an2\\pos(960,900)\\org(900,800)\\frz12\\bord3\\fs56\\xyz1}"
                                     "The first line{\\i1}\\Nand the second{\\i0}{note}");

void sendMouse(QWidget &widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// One step of a position drag to the repainted widget.
void BM_DragRepaint(benchmark::State &state)
{
    GLWidget overlay;
    overlay.resize(1280, 720);
    overlay.setPlayResXY(1920, 1080);
    QImage frame(1920, 1080, QImage::Format_RGB32);
    frame.fill(QColor(30, 40, 60));
    overlay.setBackground(frame);
    overlay.setMode(GLWidget::Mode(state.range(0)));
    overlay.loadLine(kLine);
    // The paint goes into an image of the widget's size, as the backing
    // store's would.
    QImage target(overlay.size(), QImage::Format_ARGB32_Premultiplied);
    const QPoint start = overlay.coordinateToScreen(overlay.positionValue());
    sendMouse(overlay, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const QPoint at = start + QPoint(step % 200, (step / 2) % 100);
        ++step;
        sendMouse(overlay, QEvent::MouseMove, at, Qt::LeftButton);
        overlay.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    sendMouse(overlay, QEvent::MouseButtonRelease, start, Qt::NoButton);
}
BENCHMARK(BM_DragRepaint)->Arg(GLWidget::Drag)->Arg(GLWidget::RotateZ)->Arg(GLWidget::RotateXY)
    ->Arg(GLWidget::Scale)->Unit(benchmark::kMillisecond);

// The line rewritten with a new position, as every drag step does.
void BM_PositionRewrite(benchmark::State &state)
{
    QString line = kLine;
    int step = 0;
    for (auto _ : state) {
        const QString value = AssTagModel::pointValue(float(step % 100) / 100.f, 0.2f, 1920, 1080);
        line = AssTagModel::apply(line, 0, QStringLiteral("pos"), value).text;
        ++step;
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_PositionRewrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
