// The style side's costs: the template store's start-up load and its save
// point, a warm style preview on the render thread, and the line attribute
// edit over 100,000 lines.
#include "Renderer/PreviewRenderer.h"
#include "Styles/AssLineAttributes.h"
#include "Styles/AssStyleEdits.h"
#include "Styles/AssStyleManager.h"
#include "Styles/AssStylePreview.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_StyleStoreLoadBuiltIns(benchmark::State &state)
{
    // A store that exists already, as at every start but the first.
    QTemporaryDir dir;
    // Both stores must get this same path: the one built and destroyed before the loop leaves the
    // folder that each timed pass then opens. A pass times the store's destruction as well as its
    // construction, since the store lives inside the loop body.
    const QString folder = dir.filePath("ass_style");
    { AssStyleManager first(folder); }
    for (auto _ : state) {
        AssStyleManager store(folder);
        benchmark::DoNotOptimize(store.styleTemplateNames());
    }
}
BENCHMARK(BM_StyleStoreLoadBuiltIns)->Unit(benchmark::kMillisecond);

void BM_StyleSavePoint(benchmark::State &state)
{
    // Declared before the store, so it is destroyed after it: the folder is removed only once the
    // store is gone.
    QTemporaryDir dir;
    AssStyleManager store(dir.filePath("ass_style"));
    SubCtx::SubtitleData black;
    store.getStyleTemplate(QStringLiteral("Black"), black);
    int n = 0;
    for (auto _ : state) {
        // The value alternates between 385 and 384 (n = 1 gives 385, n = 2 gives 384), so no save
        // passes the same data as the save before it.
        black.scriptInfo.insert(QStringLiteral("PlayResX"), 384 + (++n % 2));
        if (store.modifyStyleTemplate(QStringLiteral("Black"), black) != AssStyleManager::Ok)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_StyleSavePoint)->Unit(benchmark::kMillisecond);

void BM_StylePreviewWarm(benchmark::State &state)
{
    SubCtx::SubtitleStyle style = AssStyleEdits::defaultNewStyle();
    style.attributes.insert(QStringLiteral("Fontname"), QStringLiteral("DejaVu Sans"));
    PreviewRenderer::Job job;
    job.seconds = AssStylePreview::FrameSeconds;
    job.script = AssStylePreview::styleSampleScript(style, 288, QStringLiteral("中文示例"), QStringLiteral("English sample"));
    PreviewRenderer::renderBlocking(job); // the font set-up
    int size = 20;
    for (auto _ : state) {
        // Sizes run 21, 22 up to 29, then 20, and repeat after ten passes, so each script differs
        // from the one just rendered.
        style.attributes.insert(QStringLiteral("Fontsize"), 20 + (++size % 10));
        // The job holds finished script text, so a change to the style reaches the renderer only
        // through this rebuild, whose cost is part of the timing.
        job.script = AssStylePreview::styleSampleScript(style, 288, QStringLiteral("中文示例"), QStringLiteral("English sample"));
        benchmark::DoNotOptimize(PreviewRenderer::renderBlocking(job));
    }
}
BENCHMARK(BM_StylePreviewWarm)->Unit(benchmark::kMillisecond);

void BM_AssProperty100000(benchmark::State &state)
{
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < 100000; ++i) {
        SubCtx::SubtitleDialog line;
        SubCtx::fillDefaultDialogAttributes(line);
        line.attributes.insert(QStringLiteral("Name"), QStringLiteral("Ann"));
        // The number gives each line strings of its own; one constant text would be shared by all
        // lines through Qt's implicit sharing.
        line.text = {QStringLiteral("你好 %1").arg(i), QStringLiteral("Hello %1").arg(i)};
        lines.append(line);
    }
    const QMap<QString, QVariant> edited{{QStringLiteral("Layer"), 1},
                                         {QStringLiteral("Style"), QStringLiteral("Sign")},
                                         {QStringLiteral("MarginL"), 0},
                                         {QStringLiteral("MarginR"), 0},
                                         {QStringLiteral("MarginV"), 0},
                                         {QStringLiteral("TranslationTextStyle"), QStringLiteral("{\\rT}")},
                                         {QStringLiteral("OriginalTextStyle"), QStringLiteral("{\\rO}")},
                                         {QStringLiteral("FontStyle"), QStringLiteral("{\\fnArial}")}};
    for (auto _ : state) {
        // The copy is cheap because QList shares its data until the first write. That write
        // detaches it, so the duplication of the list falls inside the timed edit, while the
        // source lines stay unedited for the next pass.
        QList<SubCtx::SubtitleDialog> copy = lines;
        AssLineAttributes::applyAttributes(copy, edited, true);
        benchmark::DoNotOptimize(copy);
    }
}
// Real time makes the wall clock decide the iteration count, so work done off the calling thread
// would count too.
BENCHMARK(BM_AssProperty100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The render thread finds the plug-in through the program's folder.
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argc and argv, so it has to come before the
    // run they configure.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
