// The frame table at the size of a two-hour 25 fps clip: inserting packets in
// presentation order is linear, a nearest-frame search logarithmic.
#include "Media/VideoFrameInfo.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrameSeconds = 0.04;

// Clearing first lets InsertInOrder fill the same table in each iteration, so its time includes
// the clearing.
void fillInOrder(VideoFrameInfo *table, int count)
{
    table->clear();
    table->setFormat(0, count * kFrameSeconds);
    for (int i = 0; i < count; ++i) {
        StuFrameInfo record;
        // Multiplied rather than summed up, so rounding errors don't grow over 180,000 frames.
        record.orderTime = i * kFrameSeconds;
        record.ptsTime = record.orderTime;
        record.dtsTime = record.orderTime;
        // A key frame every 250 frames, which is 10 s.
        record.key = i % 250 == 0;
        table->insertFrameInfo(record);
    }
    table->setTotalFrameNum(count);
}

void InsertInOrder(benchmark::State &state)
{
    const int count = int(state.range(0));
    VideoFrameInfo table;
    for (auto _ : state) {
        fillInOrder(&table, count);
        benchmark::DoNotOptimize(table.frameCount());
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(InsertInOrder)->RangeMultiplier(10)->Range(1800, 180000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void NearestSearch(benchmark::State &state)
{
    const int count = int(state.range(0));
    VideoFrameInfo table;
    // Filled outside the loop, so only the search is timed.
    fillInOrder(&table, count);
    const double length = count * kFrameSeconds;
    double t = 0;
    for (auto _ : state) {
        // A walk over the whole clip in steps that hit no frame exactly.
        t += 7.37;
        // Subtracting the length instead of restarting at 0 shifts each lap: with 1,800 frames (72
        // s) the tenth step reaches 73.7 and goes on from 1.7.
        if (t > length)
            t -= length;
        benchmark::DoNotOptimize(table.binarySearch(t));
    }
    state.SetComplexityN(count);
}
BENCHMARK(NearestSearch)->RangeMultiplier(10)->Range(1800, 1800000)->Complexity(benchmark::oLogN);

void KeyFrameStep(benchmark::State &state)
{
    VideoFrameInfo table;
    fillInOrder(&table, 180000);
    double t = 0;
    for (auto _ : state) {
        t += 13.1;
        // The last key frame is at 179,750 x 0.04 = 7,190 s, so a time up to 7,000 has key frames
        // on its far side too. Steps of 13.1 s exceed the 10 s spacing, so successive calls fall
        // between different key frames.
        if (t > 7000)
            t = 0;
        benchmark::DoNotOptimize(table.getForwardOneKeyFrameTime(t));
    }
}
BENCHMARK(KeyFrameStep);

} // namespace

BENCHMARK_MAIN();
