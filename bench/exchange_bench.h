// What the phases of the exchange benchmark share: the generated breed they
// all work on, made on first use (100,000 animals unless
// STIRPEX_BENCH_ANIMALS says otherwise) and removed at exit.
#pragma once

#include "bench/generated_breed.h"

#include <benchmark/benchmark.h>

GeneratedBreed& ExchangeBenchBreed();

// One sequential pass of TDog::RecallData by identifier over the breed: the
// work no export can do without, the reference of the exports.
void RecallEveryAnimal(benchmark::State& state);
