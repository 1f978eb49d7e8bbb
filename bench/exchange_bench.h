// What the phases of the exchange benchmark share: the generated breed they
// all work on, made on first use (100,000 animals unless
// STIRPEX_BENCH_ANIMALS says otherwise) and removed at exit.
#pragma once

#include "bench/generated_breed.h"

GeneratedBreed& ExchangeBenchBreed();
