// The table model at 100,000 lines, without a view: loading, memory per
// row, one edit with its undo, a sort with its undo. It also writes the
// files that bench/compare.d/table.sh opens in our shown table
// (table_view_open) and in the peers. The shown view has its own
// benchmark (table_view_bench).
//
//   table_bench --generate DIR            writes table_100000.srt and .ass
//   table_bench --screenshot FILE         saves the whole screen (to check a run)
//   table_bench [benchmark flags]
#include "ModifySubtitleCommand.h"
#include "SubtitleTableModel.h"
#include "Subtitle/SubtitleParserBase.h"
#include "Subtitle/SubtitleParserFactory.h"
#include "Subtitle/SubCtxAssStyle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kRows = 100000;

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

// Heap bytes in use, as malloc counts them.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_MemoryPerRow(benchmark::State &state)
{
    QTemporaryDir folder;
    generate(folder.path());
    const QString path = folder.path() + (state.range(0) == SubCtx::Srt ? "/table_100000.srt" : "/table_100000.ass");
    for (auto _ : state) {
        // The heap the model holds once the document it was loaded from is gone.
        const size_t before = heapInUse();
        SubtitleTableModel model;
        {
            SubCtx::SubtitleData data;
            readDocument(path, data);
            model.load(data);
        }
        const size_t after = heapInUse();
        state.counters["bytes_per_row"] = double(after - before) / kRows;
        state.counters["file_bytes_per_row"] = double(QFileInfo(path).size()) / kRows;
    }
}
BENCHMARK(BM_MemoryPerRow)->Arg(SubCtx::Srt)->Arg(SubCtx::Ass)->Iterations(1)->Unit(benchmark::kMillisecond);

// One line's text changed through the undo stack, then undone. The view
// is not shown: the commands only need its selection.
void BM_EditAndUndo(benchmark::State &state)
{
    SubtitleTableModel model;
    model.load(document(SubCtx::Srt));
    QTableView view;
    view.setModel(&model);
    QUndoStack stack;
    int row = 0;
    for (auto _ : state) {
        row = (row + 7919) % kRows;
        SubCtx::SubtitleDialog dialog = model.dialogData(row);
        dialog.text.original += QStringLiteral(" edited");
        stack.push(new ModifySubtitleCommand(&view, {row}, {dialog}));
        stack.undo();
    }
}
BENCHMARK(BM_EditAndUndo)->Unit(benchmark::kMicrosecond);

// The model's part of a sort and its undo, without a view.
// A change of every line at once, as a time shift of the whole file makes.
void BM_ModifyAllAndUndo(benchmark::State &state)
{
    SubtitleTableModel model;
    model.load(document(SubCtx::Srt));
    QTableView view;
    view.setModel(&model);
    QUndoStack stack;
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> dialogs;
    for (int row = 0; row < kRows; ++row) {
        SubCtx::SubtitleDialog dialog = model.dialogData(row);
        dialog.start += 100;
        dialog.end += 100;
        rows << row;
        dialogs << dialog;
    }
    for (auto _ : state) {
        stack.push(new ModifySubtitleCommand(&view, rows, dialogs));
        stack.undo();
    }
}
BENCHMARK(BM_ModifyAllAndUndo)->Unit(benchmark::kMillisecond);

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
