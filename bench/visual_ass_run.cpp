// The visual line editor on a 100,000-line document over a 1080p frame, as
// compare.d/visual-ass.sh measures it. One measurement per run, printed as
// one number of milliseconds:
//   visual_ass_run repaint  a mouse move of a position drag until the overlay
//                           has painted again (median of 50 moves)
//   visual_ass_run frame    a warm frame request as the editor sends it (the
//                           script cut to the lines on screen, rendered at
//                           the overlay's 960 x 540 over the 1080p shot)
//                           until its image is back
//   visual_ass_run stall    the longest gap of the event loop during a 2 s
//                           drag, one move every 16 ms: commits, undo pushes
//                           and frames
#include "AssShow/AssShowDialog.h"
#include "AssShow/AssShowTableHost.h"
#include "AssShow/GLWidget.h"
#include "Core/GlobalSettings.h"
#include "FrameScript.h"
#include "Renderer/PreviewRenderer.h"
#include "StallMeter.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 100000;
const QSize kFrame(1920, 1080);

// PlayRes equals the frame size, so script coordinates are pixels of the 1080p shot. Each line is
// shown for 1900 of its 2000 ms, so at most one line is on screen at any time.
SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.type = SubCtx::Ass;
    data.scriptInfo.insert(QStringLiteral("PlayResX"), QStringLiteral("1920"));
    data.scriptInfo.insert(QStringLiteral("PlayResY"), QStringLiteral("1080"));
    SubCtx::SubtitleStyle style;
    style.attributes = {{QStringLiteral("Name"), QStringLiteral("Default")},
                        {QStringLiteral("Fontname"), QStringLiteral("DejaVu Sans")},
                        {QStringLiteral("Fontsize"), QStringLiteral("64")},
                        {QStringLiteral("PrimaryColour"), QStringLiteral("&H00FFFFFF")},
                        {QStringLiteral("Outline"), QStringLiteral("2")},
                        {QStringLiteral("Alignment"), QStringLiteral("2")}};
    data.styles << style;
    for (int i = 0; i < kLines; ++i) {
        SubCtx::SubtitleDialog line;
        SubCtx::fillDefaultDialogAttributes(line);
        line.start = i * 2000;
        line.end = i * 2000 + 1900;
        line.text.original = QStringLiteral("{\\pos(960,900)}Line number %1 of the document").arg(i);
        data.dialogs << line;
    }
    return data;
}

QImage videoFrame()
{
    QImage frame(kFrame, QImage::Format_RGB32);
    frame.fill(QColor(60, 90, 120));
    return frame;
}

// Everything the measurements share. Members are destroyed in reverse order, which the
// declarations rely on: the dialog goes before the host it points to, and the host before the
// table, undo stack and renderer whose addresses it was given.
struct Bench
{
    SubtitleTableView table;
    QUndoStack stack;
    PreviewRenderer renderer;
    QImage shot = videoFrame();
    std::unique_ptr<AssShowTableHost> host;
    std::unique_ptr<AssShowDialog> dialog;
    GLWidget *overlay = nullptr;

    Bench()
    {
        table.loadSubtitle(document());
        AssShowTableHost::Parts parts;
        parts.table = &table;
        parts.undoStack = &stack;
        parts.renderer = &renderer;
        parts.screenshot = [this] { return shot; };
        host = std::make_unique<AssShowTableHost>(parts);
        dialog = std::make_unique<AssShowDialog>(host.get());
        // Found by object name, so the name here and the one set in the dialog have to change
        // together.
        overlay = dialog->findChild<GLWidget *>(QStringLiteral("openGLWidget"));
        overlay->setFixedSize(kFrame / 2);
        dialog->setSubtitleModel();
        dialog->show();
        // Row 50,000, the line that starts at 100,000,000 ms. It is the same line whose time
        // frame() asks for, and the middle of the document keeps lookups from profiting from a
        // position at either end.
        dialog->setCurrentRow(kLines / 2);
        overlay->setMode(GLWidget::Drag);
    }

    void mouse(QEvent::Type type, const QPoint &p)
    {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, p, overlay->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        // sendEvent delivers directly instead of queueing, so the overlay has handled the event
        // when this returns. That lets callers time a move around this call, and lets the event
        // live on the stack.
        QApplication::sendEvent(overlay, &event);
    }

    // The position handle of the line at (960, 900) of 1920 x 1080.
    QPoint handle() const { return overlay->coordinateToScreen(overlay->positionValue()); }
};

void repaintMoves(Bench &bench);

// Takes a copy because sorting reorders it. With an even count it returns the upper of the two
// middle values, for 50 times the one at index 25; an empty list gives -1.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// Only installs the handler and returns; the measurement starts once main enters the event loop
// and the first frame is shown.
void repaint(Bench &bench, QApplication &app)
{
    // Measured over the first frame, as the user drags over it.
    QObject::connect(bench.dialog.get(), &AssShowDialog::frameShown, &app, [&bench, &app] {
        // The signal can come again, for instance for frames requested during the drag, and only
        // the first may start a measurement.
        static bool done = false;
        if (done)
            return;
        done = true;
        // Leaves the signal's emission first, so that the drag runs from the event loop and not
        // nested inside the dialog's own frame handling.
        QTimer::singleShot(0, &app, [&bench, &app] {
            repaintMoves(bench);
            app.quit();
        });
    });
}

void repaintMoves(Bench &bench)
{
    QPoint at = bench.handle();
    bench.mouse(QEvent::MouseMove, at);
    bench.mouse(QEvent::MouseButtonPress, at);
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        // Alternates (+3, -2) and (-2, +3), so every move changes the position while two moves
        // together advance by only (1, 1). After 50 moves the pointer is (25, 25) from the handle.
        at += QPoint(i % 2 == 0 ? 3 : -2, i % 2 == 0 ? -2 : 3);
        QElapsedTimer clock;
        clock.start();
        bench.mouse(QEvent::MouseMove, at);
        // repaint() paints before it returns, whereas update() would only schedule a paint and
        // leave it outside the measured time.
        bench.overlay->repaint();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench.mouse(QEvent::MouseButtonRelease, at);
    // Checks that the measured work was real: the whole drag must be a single undo step, and a
    // background must be present. A mismatch is reported on stderr only, so stdout still carries
    // just the number.
    if (bench.stack.count() != 1 || bench.overlay->backgroundImage().isNull())
        std::fprintf(stderr, "the drag made %d undo steps over a %s frame\n", bench.stack.count(),
                     bench.overlay->backgroundImage().isNull() ? "missing" : "rendered");
    std::printf("%.3f\n", median(times));
}

void frame(Bench &bench, QApplication &app)
{
    const SubCtx::SubtitleTranslation translation = GlobalSettings::instance()->translation;
    // 50,000 * 2000 + 950 = 100,000,950 ms, halfway through the 1900 ms of the middle line, so the
    // frame has text to render.
    const int ms = (kLines / 2) * 2000 + 950;
    auto send = [&bench, translation, ms] {
        PreviewRenderer::Job job;
        job.script = FrameScript::at(*bench.table.subtitleModel(), ms, {}, translation).text;
        // As the editor asks: at the overlay's size, over the whole screenshot.
        job.frameSize = bench.overlay->size();
        job.seconds = ms / 1000.0;
        job.background = bench.shot;
        return bench.renderer.request(job);
    };
    auto *clock = new QElapsedTimer;
    int answers = 0;
    QObject::connect(&bench.renderer, &PreviewRenderer::frameReady, &app, [&, clock](const QImage &, quint64) {
        if (++answers == 1) {
            // Warm now: the renderer and its fonts are loaded.
            clock->start();
            send();
            return;
        }
        std::printf("%.3f\n", clock->nsecsElapsed() / 1e6);
        delete clock;
        app.quit();
    });
    send();
}

// Sets up the drag and returns before it runs. The meter, clock and pointer position are on the
// heap because the timer's handler uses them after this function has ended.
void stall(Bench &bench, QApplication &app)
{
    auto *meter = new StallMeter;
    auto *mover = new QTimer(&app);
    auto *clock = new QElapsedTimer;
    QPoint *at = new QPoint(bench.handle());
    bench.mouse(QEvent::MouseMove, *at);
    bench.mouse(QEvent::MouseButtonPress, *at);
    mover->setInterval(16);
    QObject::connect(mover, &QTimer::timeout, &app, [&, meter, mover, clock, at] {
        // The release is sent while the meter is still running, so the work it triggers falls
        // inside the measured span.
        if (clock->elapsed() >= 2000) {
            mover->stop();
            bench.mouse(QEvent::MouseButtonRelease, *at);
            meter->stop();
            std::printf("%lld\n", static_cast<long long>(meter->longestMs()));
            app.quit();
            return;
        }
        // The step comes from elapsed time, not from a count of ticks, so a late tick skips steps
        // instead of stretching the pattern. x turns around every 20 steps and y every 15, which
        // keeps the pointer near its start. At 400 ms the step is 25, giving a move of (-3, +2).
        const int step = int(clock->elapsed() / 16);
        *at += QPoint(step % 40 < 20 ? 3 : -3, step % 30 < 15 ? -2 : 2);
        bench.mouse(QEvent::MouseMove, *at);
    });
    // Started before the timer, since the first tick already reads the elapsed time.
    clock->start();
    meter->start();
    mover->start();
}

} // namespace

// The chosen function only connects handlers or sends a first request; the event loop at the end
// does the rest and ends when the measurement calls quit. The bench is made after the application,
// as widgets need one, and is destroyed before it.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    Bench bench;
    if (what == QLatin1String("repaint"))
        repaint(bench, app);
    else if (what == QLatin1String("frame"))
        frame(bench, app);
    else if (what == QLatin1String("stall"))
        stall(bench, app);
    else {
        // Also reached without an argument, since the empty string matches no measurement.
        std::fprintf(stderr, "usage: visual_ass_run repaint|frame|stall\n");
        return 2;
    }
    return app.exec();
}
