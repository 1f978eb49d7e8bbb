/*
 * Builds a breed on disk, opens it through the global CurrentBreedFile, and on destruction closes
 * whatever that global then holds before deleting the folder.
 */
#include "bench/generated_breed.h"

#include "bench/bench_phase.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "tools/breed_generator.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include <unistd.h>

GeneratedBreed::GeneratedBreed(std::string_view program, uint32_t seed)
{
    // The process id keeps runs at the same time apart: "maintenance" in process 4711 gives
    // stirpex-maintenance-bench-4711.
    folder = std::filesystem::temp_directory_path() /
             ("stirpex-" + std::string(program) + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ProgramFolder = folder.string() + "/";
    ShippedFilesFolder = ProgramFolder;
    SetSystemDateLocale(DateLocale{});
    SetModelMessageSink([](const ModelMessage& m) { std::fprintf(stderr, "%s\n", m.text.c_str()); });
    const std::string base = (folder / "Hound").string();
    const auto start = std::chrono::steady_clock::now();
    const GeneratorResult generated = GenerateBreedDataSet(base, {BenchAnimalCount(), seed, 15});
    if (!generated.error.empty())
        throw std::runtime_error(generated.error);
    // The time covers generation alone, since the data set is opened only afterwards.
    std::fprintf(stderr, "generated %zu animals through TDog in %.1f s\n", generated.identifiers.size(),
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    CurrentBreedFile = Breed_File::Init(base, false, true);
    if (!CurrentBreedFile)
        throw std::runtime_error("open " + base);
    // A plain pointer that owns nothing: code that closes and reopens the data set must set it
    // again.
    file = CurrentBreedFile.get();
    identifiers = generated.identifiers;
}

GeneratedBreed::~GeneratedBreed()
{
    // Code that swapped CurrentBreedFile must have put this breed back by now.
    CloseBreedFile(CurrentBreedFile);
    std::filesystem::remove_all(folder);
}
