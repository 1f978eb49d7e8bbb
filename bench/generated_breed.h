// The breed a benchmark runs on: BenchAnimalCount() animals generated with a
// fixed seed (2026 unless given) through TDog into a private folder, then
// opened as the current data set under the default regional date settings,
// as the program has it. The data set is closed and the folder goes when
// the object does.
#pragma once

#include "model/breed_file.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

struct GeneratedBreed {
    // `program` names the folder.
    explicit GeneratedBreed(std::string_view program, uint32_t seed = 2026);
    ~GeneratedBreed();
    GeneratedBreed(const GeneratedBreed&) = delete;
    GeneratedBreed& operator=(const GeneratedBreed&) = delete;

    std::filesystem::path folder;
    Breed_File* file = nullptr;       // CurrentBreedFile
    std::vector<int32_t> identifiers; // every animal, in the order added
};
