/*
 * Builds a generated breed on disk, opens it as the process-wide CurrentBreedFile and lends it out
 * through a function-local static, so the first caller pays for the generation and later callers
 * get the same object. The constructor sets the global program folder, date locale and message
 * sink before it generates and opens the breed.
 */
#include "bench/exchange_bench_data.h"

#include "bench/bench_phase.h"
#include "model/breed_file.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "tools/breed_generator.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {

struct Owner {
  ExchangeBenchData data;

  Owner() {
    data.folder = std::filesystem::temp_directory_path() / ("stirpex-exchange-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data.folder);
    ProgramFolder = data.folder.string() + "/";
    SetSystemDateLocale(DateLocale{});
    SetModelMessageSink([](const ModelMessage& m) { std::fprintf(stderr, "%s\n", m.text.c_str()); });
    const std::string base = (data.folder / "Hound").string();
    const auto start = std::chrono::steady_clock::now();
    const GeneratorResult generated = GenerateBreedDataSet(base, {BenchAnimalCount(), 2026, 15});
    if (!generated.error.empty()) throw std::runtime_error(generated.error);
    std::fprintf(stderr, "generated %zu animals through TDog in %.1f s\n", generated.identifiers.size(),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    CurrentBreedFile = Breed_File::Init(base, false, true);
    if (!CurrentBreedFile) throw std::runtime_error("open " + base);
    // Borrowed from CurrentBreedFile, so it has to be set again whenever the breed is closed and
    // reopened.
    data.file = CurrentBreedFile.get();
  }
  ~Owner() {
    // The data set is closed before its folder is removed.
    CloseBreedFile(CurrentBreedFile);
    std::filesystem::remove_all(data.folder);
  }
};

}  // namespace

ExchangeBenchData& ExchangeBenchDataSet() {
  static Owner owner;
  return owner.data;
}
