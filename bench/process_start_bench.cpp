// How long the calling thread is held by starting a child process, with the
// program's heap at 0 or 1 GiB: the runner (posix_spawn) against a plain
// QProcess (fork), whose cost grows with the memory it copies.
#include "Media/ProcessRunner.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Touched pages, so the fork has page tables to copy.
void growHeapTo(std::size_t mebibytes)
{
    static std::vector<std::unique_ptr<char[]>> blocks;
    while (blocks.size() < mebibytes) {
        blocks.emplace_back(new char[1 << 20]);
        std::memset(blocks.back().get(), 1, 1 << 20);
    }
}

const QString kProgram = QStringLiteral("/bin/true");

void BM_RunnerStart(benchmark::State &state)
{
    growHeapTo(std::size_t(state.range(0)));
    ProcessRunner runner;
    for (auto _ : state) {
        runner.start(kProgram, {});
        state.PauseTiming();
        runner.stop(30000);
        QCoreApplication::sendPostedEvents(); // the queued start announcement
        state.ResumeTiming();
    }
}

void BM_QProcessStart(benchmark::State &state)
{
    growHeapTo(std::size_t(state.range(0)));
    for (auto _ : state) {
        QProcess process;
        process.start(kProgram, QStringList());
        state.PauseTiming();
        process.waitForFinished(30000);
        state.ResumeTiming();
    }
}
// The heap only grows, so both sides run at each size before the next.
BENCHMARK(BM_RunnerStart)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QProcessStart)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerStart)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QProcessStart)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
