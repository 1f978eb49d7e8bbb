// The exchange core on a generated breed, each phase beside the reference
// named in its issue (SQLite 3 doing the same work, or a reference of our
// own), on the same animals in the same run. Each phase lives in a file of
// its own (exchange_bench_*.cpp); STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_report.h"
#include "bench/exchange_bench_data.h"

int main(int argc, char** argv) {
  ExchangeBenchDataSet();
  return RunBenchmarksSideBySide(argc, argv);
}
