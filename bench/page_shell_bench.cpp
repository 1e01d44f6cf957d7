// The editing page as the user has it: the whole page shown at 1920 x 1080
// with a 100,000-line document, the video state on (so the player keys are
// live) and the program's look. Measures a key press through the page's
// shortcut table to the edited row repainted (undo and redo of an edit of
// the current row), one arrow-key step of the current row with its repaint,
// and the processor time the page costs while idle (its timers, the player
// and the table), as a share of one core. Under xvfb-run with
// QT_QPA_PLATFORM=xcb the window is drawn as the user sees it, the video
// widget composed through OpenGL.
#include "ModifySubtitleCommand.h"
#include "StartUp.h"
#include "RoruRidero/RoruRidero.h"
#include "SubtitleEditPage/Files/PageOpenRequests.h"
#include "SubtitleEditPage/Shell/SubtitleEditPage.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <ctime>
#include <memory>

namespace {

constexpr int RowCount = 100000;

SubCtx::SubtitleData document(int count)
{
    SubCtx::SubtitleData data;
    data.dialogs.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = dialog.start + 1500 + i % 400;
        dialog.text.translation = QStringLiteral("这是第%1行的译文，长度适中").arg(i);
        dialog.text.original = QStringLiteral("This is the original text of line %1, of usual length").arg(i);
        SubCtx::fillDefaultDialogAttributes(dialog);
        data.dialogs.append(dialog);
    }
    return data;
}

struct ShownPage
{
    ShownPage()
    {
        page.resize(1920, 1080);
        page.show();
        QApplication::setActiveWindow(&page);
        page.table()->loadSubtitle(document(RowCount));
        page.setCurrentSubtitleFile(QStringLiteral("/tmp/bench.srt"));
        // KESTRANE_BENCH_VIDEO names a real clip to load into the player
        // (paused on its first frame); without it only the page's video
        // state is on.
        const QString video = QString::fromLocal8Bit(qgetenv("KESTRANE_BENCH_VIDEO"));
        if (video.isEmpty()) {
            page.setCurrentVideoFile(QStringLiteral("/tmp/bench.mp4"));
        } else {
            page.openRequests()->openFile(video);
            QElapsedTimer loading;
            loading.start();
            while (page.currentVideoFile().isEmpty() && loading.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QTest::qWait(2000);
            page.player()->onPause();
            // The frame index dialog was the active window for a while.
            QApplication::setActiveWindow(&page);
        }
        QCoreApplication::processEvents();
        page.table()->selectRow(RowCount / 2);
        page.table()->setFocus();
        QCoreApplication::processEvents();
    }
    SubtitleEditPage page;
};

// Made on first use and destroyed before the application object, which a
// function-local static would outlive.
std::unique_ptr<ShownPage> g_shown;

ShownPage &shown()
{
    if (!g_shown)
        g_shown = std::make_unique<ShownPage>();
    return *g_shown;
}

// What the key changed is painted: the pending updates of the page are
// delivered and painted before the step counts as done.
void repaintTable(SubtitleEditPage &page)
{
    Q_UNUSED(page);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
}

// Ctrl+Z and Ctrl+Y alternately, each undoing or redoing the edit of the
// current row, then the row repainted.
void BM_KeyPressToEditedRowRepainted(benchmark::State &state)
{
    SubtitleEditPage &page = shown().page;
    SubtitleTableView *table = page.table();
    const int row = table->currentRow();
    SubCtx::SubtitleDialog edited = table->subtitleModel()->dialogData(row);
    edited.text.translation += QStringLiteral("（改）");
    page.undoStack()->push(new ModifySubtitleCommand(table, {row}, {edited}));
    repaintTable(page);
    bool undo = true;
    for (auto _ : state) {
        QTest::keyClick(&page, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        repaintTable(page);
        undo = !undo;
    }
    page.undoStack()->clear();
}
BENCHMARK(BM_KeyPressToEditedRowRepainted)->Unit(benchmark::kMillisecond);

// Down and Up alternately on the focused table, each with its repaint.
void BM_ArrowKeyRowStep(benchmark::State &state)
{
    SubtitleEditPage &page = shown().page;
    SubtitleTableView *table = page.table();
    table->setFocus();
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(table, down ? Qt::Key_Down : Qt::Key_Up);
        repaintTable(page);
        down = !down;
    }
}
BENCHMARK(BM_ArrowKeyRowStep)->Unit(benchmark::kMillisecond);

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Ten seconds of the idle page per iteration: the processor time it took
// over the wall time, in percent of one core.
void BM_IdlePageCpu(benchmark::State &state)
{
    SubtitleEditPage &page = shown().page;
    for (auto _ : state) {
        const double cpu0 = processSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const double cpu = processSeconds() - cpu0;
        state.counters["cpu_percent"] = 100.0 * cpu / (double(wall.elapsed()) / 1000.0);
        state.counters["timers"] = double(page.findChildren<QTimer *>().size());
    }
}
BENCHMARK(BM_IdlePageCpu)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    StartUp::installLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_shown.reset();
    return 0;
}
