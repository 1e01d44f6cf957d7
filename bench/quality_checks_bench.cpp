// The 39 quality checks at their defaults over a 100,000-line bilingual
// document, all at once and the language detection alone.
#include "Check/QualityCheckTable.h"
#include "Linguist/LanguageHelper.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Line i starts at i * 2000 ms and lasts 1500 to 2700 ms, repeating every seven lines. With i % 7
// == 2 it lasts 1900 ms and leaves a 100 ms gap before the next; with i % 7 == 3 it lasts 2100 ms
// and overlaps the next by 100 ms, so the timing varies between gaps and overlaps.
QualityCheckTable::Input document(int lines)
{
    QualityCheckTable::Input input;
    input.dialogs.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500 + (i % 7) * 200;
        dialog.text.original = QStringLiteral("{\\an8}Line %1, where were you last night?").arg(i);
        dialog.text.translation = QStringLiteral("第%1行，你昨晚去哪儿了？").arg(i);
        input.dialogs.append(dialog);
    }
    return input;
}

void runChecks(benchmark::State &state, bool all)
{
    // Called once ahead of the loop, so whatever the first call sets up is not counted in the
    // timing.
    LanguageHelper::instance();
    const QualityCheckTable::Input input = document(int(state.range(0)));
    QualityCheckTable::Settings settings = QualityCheckTable::defaults();
    if (all)
        settings.enabled.fill(true);
    else
        settings.enabled[QualityCheckTable::indexOfKey(QStringLiteral("TextMisplaced"))] = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(QualityCheckTable::run(input, settings));
}

void checksAll(benchmark::State &state) { runChecks(state, true); }
void checksMisplaced(benchmark::State &state) { runChecks(state, false); }

} // namespace

BENCHMARK(checksAll)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(checksMisplaced)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
