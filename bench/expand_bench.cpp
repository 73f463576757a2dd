// Draws per second through Expand's random sources (each draw loads and stores a 16-byte source state),
// against a draw made directly on the process-wide generator.

#include <benchmark/benchmark.h>

#include <array>

#include "services/ExpandRandom.h"

namespace varunel {
namespace {

// Flips the flag on each draw, so both sources get an equal share of the measured time; both are
// seeded first.
void BM_ExpandGetRandomInt(benchmark::State& state) {
    Expand::SetRandomSeed(1);
    Expand::SetRandomSeed2TrueRandom(2);
    bool source = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Expand::GetRandom(0, 100, source));
        source = !source;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandGetRandomInt);

void BM_ExpandGetRandomFloat(benchmark::State& state) {
    Expand::SetRandomSeed(1);
    // The float literals select the floating-point overload; the flag stays fixed here, so just
    // one source is measured.
    for (auto _ : state) benchmark::DoNotOptimize(Expand::GetRandom(0.0f, 0.02f, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandGetRandomFloat);

void BM_ExpandGetRandomByWeight(benchmark::State& state) {
    Expand::SetRandomSeed2TrueRandom(3);
    // The weights add up to 11 and include a zero, so the draw also has to pass over an entry with
    // no share.
    const std::array<int, 5> weights = {5, 1, 3, 0, 2};
    for (auto _ : state) benchmark::DoNotOptimize(Expand::GetRandomByWeight(weights, false));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpandGetRandomByWeight);

// The baseline: it uses the same bounds, 0 and 100, as BM_ExpandGetRandomInt, so the gap between
// the two is the cost of going through Expand.
void BM_SharedGeneratorDirectDraw(benchmark::State& state) {
    RandomGenerator& generator = RandomGenerator::Shared();
    generator.Seed(4);
    for (auto _ : state) benchmark::DoNotOptimize(generator.Range(0, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SharedGeneratorDirectDraw);

}  // namespace
}  // namespace varunel
