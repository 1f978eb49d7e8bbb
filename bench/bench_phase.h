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

inline void OncePhase(benchmark::internal::Benchmark* phase)
{
    phase->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

#define PHASE(name, function) BENCHMARK(function)->Name(name)->Apply(OncePhase)

// The same for a phase whose name is made at run time; phases run in the
// order they were registered.
inline void RegisterPhase(const std::string& name, void (*function)(benchmark::State&))
{
    OncePhase(benchmark::RegisterBenchmark(name.c_str(), function));
}
