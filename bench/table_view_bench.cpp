// The subtitle table as the user sees it: a shown view over 100,000 two-line
// rows, one screen (1920 x 1080) of them. Measures what a user waits for on
// the GUI thread: repainting one screen, paging down, one edit with its undo,
// a sort with its undo, and loading a document into the shown view. The
// program's style sheets are on, as the user has them.
#include "Core/FileHelper.h"
#include "StartUp.h"
#include "SubtitleTable/SubtitleTableView.h"
#include "SubtitleTableModel.h"
#include "ModifySubtitleCommand.h"
#include "SortCommand.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QUndoStack>

#include <memory>

namespace {

constexpr int RowCount = 100000;

SubCtx::SubtitleData twoLineDocument(int count)
{
    SubCtx::SubtitleData data;
    data.dialogs.reserve(count);
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog dialog;
        // Times out of order, so a sort by start moves most rows.
        dialog.start = int((i * 7919LL) % count) * 2000;
        dialog.end = dialog.start + 1500 + i % 700;
        dialog.text.translation = QStringLiteral("这是第%1行的译文，长度适中").arg(i);
        dialog.text.original = QStringLiteral("This is the original text of line %1, of usual length").arg(i);
        SubCtx::fillDefaultDialogAttributes(dialog);
        data.dialogs.append(dialog);
    }
    return data;
}

// One shown table, built once for all benchmarks that only read it.
struct ShownTable
{
    ShownTable()
    {
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setAlternatingRowColors(true);
        view.setShowGrid(false);
        view.verticalHeader()->hide();
        // The editing page's sheet, which the table inherits in the program.
        view.setStyleSheet(FileHelper::readFromFile(QStringLiteral(":/qss/subtitle_edit.qss")));
        view.resize(1920, 1080);
        view.show();
        view.loadSubtitle(twoLineDocument(RowCount));
        QCoreApplication::processEvents();
        view.scrollToRow(RowCount / 2, QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
    }
    SubtitleTableView view;
};

// Made on first use, destroyed in main while the application still exists.
std::unique_ptr<ShownTable> g_table;

ShownTable &shownTable()
{
    if (!g_table)
        g_table = std::make_unique<ShownTable>();
    return *g_table;
}

void BM_RepaintOneScreen(benchmark::State &state)
{
    SubtitleTableView &view = shownTable().view;
    for (auto _ : state)
        view.viewport()->repaint();
    state.counters["rows_on_screen"] = double(view.viewport()->height()) / view.rowHeight(0);
}
BENCHMARK(BM_RepaintOneScreen)->Unit(benchmark::kMillisecond);

void BM_PageDownAndRepaint(benchmark::State &state)
{
    SubtitleTableView &view = shownTable().view;
    QScrollBar *bar = view.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() < bar->maximum() ? bar->value() + bar->pageStep() : 0);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_PageDownAndRepaint)->Unit(benchmark::kMillisecond);

void BM_EditAndUndoShown(benchmark::State &state)
{
    SubtitleTableView &view = shownTable().view;
    QUndoStack stack;
    const int row = RowCount / 2 + 3;
    SubCtx::SubtitleDialog edited = view.subtitleModel()->dialogData(row);
    edited.text.translation += QStringLiteral("，再加一句");
    for (auto _ : state) {
        stack.push(new ModifySubtitleCommand(&view, {row}, {edited}));
        stack.undo();
    }
}
BENCHMARK(BM_EditAndUndoShown)->Unit(benchmark::kMillisecond);

void BM_SortByStartShown(benchmark::State &state)
{
    SubtitleTableView &view = shownTable().view;
    QUndoStack stack;
    for (auto _ : state) {
        stack.push(new SortCommand(&view, SubtitleTableModel::FromColumn, Qt::AscendingOrder));
        view.viewport()->repaint();
        state.PauseTiming();
        stack.undo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortByStartShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadIntoShownView(benchmark::State &state)
{
    const SubCtx::SubtitleData data = twoLineDocument(RowCount);
    SubtitleTableView view;
    view.resize(1920, 1080);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        view.loadSubtitle(data);
        QCoreApplication::processEvents();
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_LoadIntoShownView)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    StartUp::installLook(app); // style sheets cost paint time: measure with them
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_table.reset();
    return 0;
}
