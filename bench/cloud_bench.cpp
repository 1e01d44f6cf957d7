// The cloud task's work on the GUI thread that grows with a part's lines:
// building a push of 2,000 lines and the render copy of a whole version.
#include "Cloud/CloudTaskFormat.h"
#include "Network/OnlineProjectData.h"

#include <benchmark/benchmark.h>

namespace {

SubCtx::SubtitleData lines(int count, int startMs)
{
    SubCtx::SubtitleData document;
    document.type = SubCtx::Srt;
    for (int i = 0; i < count; ++i) {
        SubCtx::SubtitleDialog line;
        line.start = startMs + i * 2000;
        line.end = line.start + 1500;
        line.text.original = QStringLiteral("{\\i1}Line %1{\\i0} of the part, with a few words").arg(i);
        line.text.translation = QStringLiteral("第 %1 行的译文，带几个字").arg(i);
        document.dialogs << line;
    }
    return document;
}

void BM_PushLines2000(benchmark::State &state)
{
    const SubCtx::SubtitleData document = lines(2000, 0);
    SubCtx::SubtitleTranslation pair;
    for (auto _ : state)
        benchmark::DoNotOptimize(CloudTaskFormat::pushLines(document, pair));
}
BENCHMARK(BM_PushLines2000)->Unit(benchmark::kMillisecond);

// 20 parts of 500 lines in one version, combined as each content reply does.
void BM_CombineVersion(benchmark::State &state)
{
    OnlineProjectData project;
    QList<OnlinePart> parts;
    for (int p = 0; p < 20; ++p) {
        OnlinePart part;
        part.partId = p;
        parts << part;
    }
    project.createParts(parts);
    OnlineSnapshot snapshot;
    snapshot.snapId = 3;
    project.addSnapshot(snapshot);
    for (int p = 0; p < 20; ++p) {
        OnlineSubUnit unit;
        project.findSubUnit(p, 3, unit);
        unit.subtitleData = lines(500, p * 1000000);
        project.modifySubUnit(p, 3, unit);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(project.combineSubUnits(3));
}
BENCHMARK(BM_CombineVersion)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
