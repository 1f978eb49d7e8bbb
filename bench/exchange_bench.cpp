// The exchange core on a generated breed against SQLite 3 doing the same
// work on the same animals. Each phase lives in a file of its own
// (exchange_bench_*.cpp); STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_report.h"
#include "bench/exchange_bench_data.h"

int main(int argc, char** argv) {
  ExchangeBenchDataSet();
  return RunBenchmarksSideBySide(argc, argv);
}
