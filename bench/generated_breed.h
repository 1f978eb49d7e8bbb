// A generated breed data set "Hound" of BenchAnimalCount() animals in a
// temporary folder of its own, open as the program opens a data set; the
// model's messages go to stderr. The folder goes with the object.
#pragma once

#include "bench/bench_phase.h"
#include "model/breed_file.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "tools/breed_generator.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

struct GeneratedBreed {
    std::filesystem::path folder;
    std::string base;
    GeneratorResult generated;
    std::unique_ptr<Breed_File> file;

    // `prefix` names the folder, `seed` the animals.
    GeneratedBreed(const std::string& prefix, uint32_t seed)
    {
        folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ProgramFolder = folder.string() + "/";
        SetModelMessageSink([](const ModelMessage& m) { std::fprintf(stderr, "%s\n", m.text.c_str()); });
        base = (folder / "Hound").string();
        const auto start = std::chrono::steady_clock::now();
        generated = GenerateBreedDataSet(base, {BenchAnimalCount(), seed, 15});
        if (!generated.error.empty())
            throw std::runtime_error(generated.error);
        std::fprintf(stderr, "generated %zu animals through TDog in %.1f s\n", generated.identifiers.size(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        file = Breed_File::Init(base, false, true);
        if (!file)
            throw std::runtime_error("open " + base);
    }
    ~GeneratedBreed()
    {
        CloseBreedFile(file);
        std::filesystem::remove_all(folder);
    }
    GeneratedBreed(const GeneratedBreed&) = delete;
    GeneratedBreed& operator=(const GeneratedBreed&) = delete;
};
