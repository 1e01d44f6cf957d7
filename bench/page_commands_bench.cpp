// The editing page's commands on a shown table of 100,000 two-line rows, as
// the user waits for them on the GUI thread: the line shown at a play time,
// replacing a word in every row (one undo step), applying and clearing a row
// filter, and shifting all lines.
#include "SubtitleEditPage/AssTools/RowSpacingAdjustDialog.h"
#include "SubtitleEditPage/Editing/FindReplaceContext.h"
#include "SubtitleEditPage/Editing/PageFindReplace.h"
#include "SubtitleEditPage/Editing/PageRowFilter.h"
#include "SubtitleEditPage/Editing/PageTimeEdits.h"
#include "SubtitleEditPage/Player/PlayerSync.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QTableView>
#include <QUndoStack>

#include <memory>

namespace {

constexpr int RowCount = 100000;

SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.dialogs.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = dialog.start + 1500 + i % 700;
        dialog.tag = i % 2;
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
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.resize(1920, 1080);
        view.show();
        view.loadSubtitle(document());
        view.subtitleModel()->sortDialogsImmediately();
        QCoreApplication::processEvents();
    }
    SubtitleTableView view;
    QUndoStack stack;
};

std::unique_ptr<ShownPage> g_page;

ShownPage &page()
{
    if (!g_page)
        g_page.reset(new ShownPage);
    return *g_page;
}

void BM_LineAtTime(benchmark::State &state)
{
    const SubtitleTableModel *model = page().view.subtitleModel();
    int time = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerSync::trackedRow(model, time, PlayerSync::TrackShortest, false));
        time = (time + 7919 * 37) % (RowCount * 2000);
    }
}
BENCHMARK(BM_LineAtTime)->Unit(benchmark::kMicrosecond);

void BM_ReplaceAllOneStep(benchmark::State &state)
{
    ShownPage &shown = page();
    PageFindReplace find(&shown.view, &shown.stack);
    FindReplaceContext context;
    context.wholeWord = true;
    context.replacePairs = {{QStringLiteral("original"), QStringLiteral("source")}};
    for (auto _ : state) {
        const int before = shown.stack.index();
        benchmark::DoNotOptimize(find.replaceInAll(context));
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (shown.stack.index() != before + 1) {
            state.SkipWithError("not one undo step");
            break;
        }
        shown.stack.undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAllOneStep)->Unit(benchmark::kMillisecond)->Iterations(5);

// The search part of replace-all alone: a word that no row holds.
void BM_ReplaceAllNoMatch(benchmark::State &state)
{
    ShownPage &shown = page();
    PageFindReplace find(&shown.view, &shown.stack);
    FindReplaceContext context;
    context.wholeWord = true;
    context.replacePairs = {{QStringLiteral("zebra"), QStringLiteral("source")}};
    for (auto _ : state)
        benchmark::DoNotOptimize(find.replaceInAll(context));
}
BENCHMARK(BM_ReplaceAllNoMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FilterApplyAndClear(benchmark::State &state)
{
    ShownPage &shown = page();
    PageRowFilter filter(&shown.view, shown.view.subtitleModel());
    const bool clear = state.range(0) != 0;
    for (auto _ : state) {
        if (clear) {
            state.PauseTiming();
            filter.applyFilter(1);
            QCoreApplication::processEvents();
            state.ResumeTiming();
            filter.applyFilter(0);
        } else {
            filter.applyFilter(1);
        }
        QCoreApplication::processEvents();
        shown.view.viewport()->repaint();
        state.PauseTiming();
        if (!clear)
            filter.applyFilter(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FilterApplyAndClear)->Arg(0)->ArgName("clear")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OffsetAll(benchmark::State &state)
{
    ShownPage &shown = page();
    PageTimeEdits edits(&shown.view, &shown.stack);
    for (auto _ : state) {
        const QList<int> rows = edits.offsetRows(PageTimeEdits::AllLines, 0);
        QList<SubCtx::SubtitleDialog> lines = edits.shiftedLines(rows, 1500);
        PageTimeEdits::clampNegativeTimes(lines);
        edits.applyOffset(rows, lines);
        QCoreApplication::processEvents();
        state.PauseTiming();
        shown.stack.undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OffsetAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// A spin change in the row-spacing dialog: the preview of all rows is
// recomputed and the shown part repainted; with "only modified" on, the rows
// whose state changes are shown or hidden as well.
void BM_RowSpacingPreview(benchmark::State &state)
{
    RowSpacingAdjustDialog dialog(page().view.subtitleModel());
    dialog.resize(1113, 708);
    dialog.show();
    dialog.findChild<QCheckBox *>(QStringLiteral("onlyModifiedCheck"))->setChecked(state.range(0) != 0);
    QCoreApplication::processEvents();
    QSpinBox *spin = dialog.findChild<QSpinBox *>(QStringLiteral("spacingSpin"));
    QTableView *table = dialog.findChild<QTableView *>(QStringLiteral("subtitleTable"));
    int value = 100;
    for (auto _ : state) {
        // Every other line is 500 ms long, the rest fill 1,500 to 2,199 ms of
        // the 2 s slot: each step moves some hundreds of rows in or out.
        value = value == 100 ? 400 : 100;
        spin->setValue(value);
        table->viewport()->repaint();
    }
}
BENCHMARK(BM_RowSpacingPreview)->ArgName("onlyModified")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_page.reset();
    return 0;
}
