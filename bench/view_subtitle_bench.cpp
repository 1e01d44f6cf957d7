// The subtitle viewer over a 100,000-line bilingual SRT file: reading and
// listing the file until the shown window is idle again, and copying every
// line to the clipboard in the page's line form.
#include "StartUp.h"
#include "SubtitleEditPage/Files/ViewSubtitleDialog.h"
#include "SubtitleEditPage/Files/PageFileQuestions.h"
#include "Subtitle/SubtitleFileIO.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// The last line starts at 99,999 * 2000 = 199,998,000 ms, which still fits a 32-bit int; a much
// larger count would not.
constexpr int LineCount = 100000;

// The preview answered with OK and the detected encoding, unseen.
class PreviewAccepted : public PageFileQuestions
{
public:
    bool preview(const QString &, bool, Preview &out) override
    {
        // These languages match the pair writeDocument hands to the writer, so the file is read
        // back as what it was written as.
        out.translation.originalLanguage = Common::English;
        out.translation.translationLanguage = Common::Chinese;
        out.translation.translationFirst = true;
        return true;
    }
};

QString writeDocument(const QTemporaryDir &dir)
{
    SubCtx::SubtitleData data;
    data.dialogs.reserve(LineCount);
    for (int i = 0; i < LineCount; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = dialog.start + 1500;
        dialog.text.translation = QStringLiteral("这是第%1行的译文，长度适中").arg(i);
        dialog.text.original = QStringLiteral("This is the original text of line %1, of usual length").arg(i);
        SubCtx::fillDefaultDialogAttributes(dialog);
        data.dialogs.append(dialog);
    }
    SubCtx::SubtitleTranslation pair;
    pair.originalLanguage = Common::English;
    pair.translationLanguage = Common::Chinese;
    const QString path = dir.filePath(QStringLiteral("large.srt"));
    // qFatal ends the process, so no benchmark goes on to time a file that was not written.
    if (!SubtitleFileIO::writeSubtitle(path, data, pair, nullptr))
        qFatal("cannot write the document");
    return path;
}

void BM_LoadToIdle(benchmark::State &state)
{
    // The folder and its file are deleted when this object goes out of scope, so it has to outlive
    // every load.
    QTemporaryDir dir;
    const QString path = writeDocument(dir);
    // Declared before the viewer and so destroyed after it, because the viewer is given only its
    // address.
    PreviewAccepted questions;
    ViewSubtitleDialog viewer;
    viewer.setQuestions(&questions);
    viewer.show();
    // Handles the events pending from show() before timing starts, so they are not charged to the
    // first iteration.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (!viewer.loadSubtitleFile(path))
            state.SkipWithError("not loaded");
        // Part of the timed body: work that loading leaves in the event queue, such as repaints,
        // counts too.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LoadToIdle)->Unit(benchmark::kMillisecond);

void BM_CopyAllLines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir);
    PreviewAccepted questions;
    ViewSubtitleDialog viewer;
    viewer.setQuestions(&questions);
    viewer.show();
    // An error set before the loop keeps the loop from running, so a failed load reports no copy
    // time.
    if (!viewer.loadSubtitleFile(path))
        state.SkipWithError("not loaded");
    // The selection is made once outside the loop, so only the copy is timed.
    viewer.findChild<QTableView *>(QStringLiteral("subtitleTable"))->selectAll();
    for (auto _ : state)
        viewer.doCopy();
}
BENCHMARK(BM_CopyAllLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plug-in while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept; an unset or empty one becomes
    // offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    StartUp::installLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
