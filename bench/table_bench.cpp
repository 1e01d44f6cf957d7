// The subtitle table at 100,000 lines: opening a file into the model and a
// shown view, one edit and its undo, sorting, repainting one screen, memory
// per row. With --open the program opens one file the way the editor does
// and stays in its event loop (bench/compare.d/table.sh measures it as a
// whole process beside the peers); otherwise it runs the benchmarks.
//
//   table_bench --generate DIR            writes table_100000.srt and .ass
//   table_bench --open FILE [--exit]      opens FILE in a shown table
//   table_bench --screenshot FILE         saves the whole screen (to check a run)
//   table_bench [benchmark flags]
#include "ModifySubtitleCommand.h"
#include "SortCommand.h"
#include "SubtitleTableModel.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Subtitle/SubCtxAssStyle.h"
#ifdef KESTRANE_HAVE_SUBTITLE_TABLE_VIEW
#include "SubtitleTable/SubtitleTableView.h"
#endif

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kRows = 100000;

// Kilobytes of the process's resident set ("VmRSS") or its peak ("VmHWM").
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Deterministic text: two-line bilingual events, a Chinese translation over
// an English original, as translators' files look.
QString englishLine(quint32 &seed)
{
    static const char *const words[] = {"the", "river", "runs", "past", "our", "house", "and", "nobody",
                                        "knows", "where", "it", "goes", "after", "dark", "we", "leave"};
    QString line;
    seed = seed * 1664525u + 1013904223u;
    const int count = 4 + int((seed >> 8) % 7);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        if (i)
            line += QLatin1Char(' ');
        line += QLatin1String(words[(seed >> 8) % 16]);
    }
    line[0] = line.at(0).toUpper();
    return line + QLatin1Char('.');
}

QString chineseLine(quint32 &seed)
{
    static const QString ideographs = QStringLiteral("我们今天晚上去看电影你要不一起来河水流过老房子没有人知道");
    QString line;
    seed = seed * 1664525u + 1013904223u;
    const int count = 5 + int((seed >> 8) % 9);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        line += ideographs.at(int((seed >> 8) % quint32(ideographs.size())));
    }
    return line;
}

SubCtx::SubtitleData generatedDocument(int type)
{
    SubCtx::SubtitleData data;
    data.type = type;
    if (type == SubCtx::Ass)
        SubCtx::fillDefaultSubtitleAttributes(data); // script info and a style, as editors write them
    quint32 seed = 20261222;
    data.dialogs.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2500;
        dialog.end = i * 2500 + 2000;
        dialog.text.translation = chineseLine(seed);
        dialog.text.original = englishLine(seed);
        data.dialogs.append(dialog);
    }
    return data;
}

bool writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

bool generate(const QString &folder)
{
    for (const int type : {int(SubCtx::Srt), int(SubCtx::Ass)}) {
        std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::create(type));
        QString text;
        parser->output(generatedDocument(type), text);
        const QString path = folder + (type == SubCtx::Srt ? "/table_100000.srt" : "/table_100000.ass");
        if (!writeText(path, text)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool readDocument(const QString &path, SubCtx::SubtitleData &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserFactory::createFromFile(path));
    return parser->parse(QString::fromUtf8(file.readAll()), data);
}

// The editor's table: the program's view when it is built, else the model
// in a plain table view.
struct ShownTable
{
    ShownTable()
    {
#ifdef KESTRANE_HAVE_SUBTITLE_TABLE_VIEW
        view = std::make_unique<SubtitleTableView>();
        model = static_cast<SubtitleTableView *>(view.get())->subtitleModel();
#else
        ownModel = std::make_unique<SubtitleTableModel>();
        model = ownModel.get();
        view = std::make_unique<QTableView>();
        view->setModel(model);
#endif
        view->resize(1600, 900);
    }
    void load(const SubCtx::SubtitleData &data)
    {
#ifdef KESTRANE_HAVE_SUBTITLE_TABLE_VIEW
        static_cast<SubtitleTableView *>(view.get())->loadSubtitle(data);
#else
        model->load(data);
#endif
    }
    static const char *kind()
    {
#ifdef KESTRANE_HAVE_SUBTITLE_TABLE_VIEW
        return "SubtitleTableView";
#else
        return "model in a plain QTableView";
#endif
    }

    std::unique_ptr<SubtitleTableModel> ownModel;
    std::unique_ptr<QTableView> view;
    SubtitleTableModel *model = nullptr;
};

int openFile(const QString &path, bool exitWhenIdle)
{
    QElapsedTimer clock;
    clock.start();
    SubCtx::SubtitleData data;
    if (!readDocument(path, data)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const qint64 readMs = clock.elapsed();
    auto table = std::make_unique<ShownTable>();
    table->load(data);
    data = SubCtx::SubtitleData(); // the editor keeps the lines only in its model
    table->view->setWindowTitle(path);
    table->view->show();
    // Reported once the first screen is painted and the loop is idle.
    QTimer::singleShot(0, [&] {
        std::printf("open %s rows=%d read_ms=%lld shown_ms=%lld rss_kb=%ld view=\"%s\"\n", qPrintable(path),
                    table->model->rowCount(), readMs, clock.elapsed(), statusKb("VmRSS"), ShownTable::kind());
        std::fflush(stdout);
        if (exitWhenIdle)
            QCoreApplication::quit();
    });
    return QApplication::exec();
}

const SubCtx::SubtitleData &document(int type)
{
    static const SubCtx::SubtitleData srt = generatedDocument(SubCtx::Srt);
    static const SubCtx::SubtitleData ass = generatedDocument(SubCtx::Ass);
    return type == SubCtx::Srt ? srt : ass;
}

void BM_LoadModel(benchmark::State &state)
{
    const SubCtx::SubtitleData &data = document(int(state.range(0)));
    SubtitleTableModel model;
    for (auto _ : state)
        model.load(data);
}
BENCHMARK(BM_LoadModel)->Arg(SubCtx::Srt)->Arg(SubCtx::Ass)->Unit(benchmark::kMillisecond);

void BM_MemoryPerRow(benchmark::State &state)
{
    for (auto _ : state) {
        SubCtx::SubtitleData data;
        {
            QTemporaryDir folder;
            generate(folder.path());
            readDocument(folder.path() + (state.range(0) == SubCtx::Srt ? "/table_100000.srt" : "/table_100000.ass"),
                         data);
        }
        const long before = statusKb("VmRSS");
        SubtitleTableModel model;
        model.load(data);
        data = SubCtx::SubtitleData();
        const long after = statusKb("VmRSS");
        state.counters["bytes_per_row"] = double(after - before) * 1024.0 / kRows;
    }
}
BENCHMARK(BM_MemoryPerRow)->Arg(SubCtx::Srt)->Arg(SubCtx::Ass)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line's text changed through the undo stack, then undone, with the
// table shown.
void BM_EditAndUndo(benchmark::State &state)
{
    ShownTable table;
    table.load(document(SubCtx::Srt));
    table.view->show();
    QApplication::processEvents();
    QUndoStack stack;
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % kRows;
        SubCtx::SubtitleDialog dialog = table.model->dialogData(row);
        dialog.text.original += QStringLiteral(" edited");
        stack.push(new ModifySubtitleCommand(table.view.get(), {row}, {dialog}));
        stack.undo();
        // The repaint that follows is measured on its own below.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditAndUndo)->Unit(benchmark::kMicrosecond);

// Sorting by a column and undoing it, with the table shown.
void BM_SortAndUndo(benchmark::State &state)
{
    ShownTable table;
    table.load(document(SubCtx::Srt));
    table.view->show();
    QApplication::processEvents();
    QUndoStack stack;
    for (auto _ : state) {
        stack.push(new SortCommand(table.view.get(), int(state.range(0)), Qt::DescendingOrder));
        QApplication::processEvents();
        stack.undo();
        QApplication::processEvents();
    }
    state.SetLabel("sort and its undo");
}
BENCHMARK(BM_SortAndUndo)
    ->Arg(SubtitleTableModel::FromColumn)
    ->Arg(SubtitleTableModel::SubtitleColumn)
    ->Arg(SubtitleTableModel::NextSpacingColumn)
    ->Unit(benchmark::kMillisecond);

// The model's part of a sort and its undo, without a view.
void BM_SortModel(benchmark::State &state)
{
    SubtitleTableModel model;
    model.load(document(SubCtx::Srt));
    const QVector<quint64> ids = model.rowIds();
    for (auto _ : state) {
        model.sort(int(state.range(0)), Qt::DescendingOrder);
        model.restoreRowOrder(ids);
    }
}
BENCHMARK(BM_SortModel)
    ->Arg(SubtitleTableModel::FromColumn)
    ->Arg(SubtitleTableModel::SubtitleColumn)
    ->Unit(benchmark::kMillisecond);

void BM_RepaintScreen(benchmark::State &state)
{
    ShownTable table;
    table.load(document(SubCtx::Srt));
    table.view->show();
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % (kRows - 100);
        table.view->scrollTo(table.model->index(row, 0), QAbstractItemView::PositionAtTop);
        table.view->viewport()->repaint();
    }
}
BENCHMARK(BM_RepaintScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String("--generate"))
        return generate(arguments.at(2)) ? 0 : 1;
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String("--screenshot"))
        return QGuiApplication::primaryScreen()->grabWindow(0).save(arguments.at(2)) ? 0 : 1;
    if (arguments.size() >= 3 && arguments.at(1) == QLatin1String("--open"))
        return openFile(arguments.at(2), arguments.contains(QStringLiteral("--exit")));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
