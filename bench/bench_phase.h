// The phases of a benchmark program: each runs once, on the data set the
// earlier phases left, and is named "<phase>/ours" or "<phase>/sqlite" (or
// "<phase>/reference") so that the side-by-side report pairs them.
// STIRPEX_BENCH_ANIMALS sets the number of animals (100,000 unless given,
// 1,000 at least).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

#define PHASE(name, function) \
    BENCHMARK(function)->Name(name)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime()
