// The phases of a benchmark program: each runs once, on the data set the
// earlier phases left, and is named "<phase>/ours" or "<phase>/<reference>"
// ("sqlite", "reference", "parent reads") so that the side-by-side report
// pairs them. STIRPEX_BENCH_ANIMALS sets the number of animals (100,000
// unless given, 1,000 at least).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

inline int32_t BenchAnimalCount()
{
    const char* text = std::getenv("STIRPEX_BENCH_ANIMALS");
    return text ? std::max(1000, std::atoi(text)) : 100000;
}

template <typename Body>
void Once(benchmark::State& state, Body body)
{
    for (auto _ : state)
        body();
}

#define PHASE(name, function)                                                                                          \
    BENCHMARK(function)->Name(name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()

// A phase that times its items itself: `body` runs them all and gives the
// mean seconds of one item, which the phase reports.
inline benchmark::internal::Benchmark* ItemPhase(const std::string& name, std::function<double()> body)
{
    return benchmark::RegisterBenchmark(name.c_str(),
                                        [body](benchmark::State& state) {
                                            for (auto _ : state)
                                                state.SetIterationTime(body());
                                        })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}
