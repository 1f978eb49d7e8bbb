// Runs the seed corpus of a fuzz target through its entry function as an
// ordinary test, so that the seeds are checked in every build, with clang or
// without. The entry aborts on a finding.
#pragma once

#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Every seed of tests/fuzz/corpus/<target>, at least `minimumSeeds` of them.
inline void RunFuzzCorpus(const std::string& target, int (*entry)(const uint8_t*, size_t), int minimumSeeds = 1)
{
    const std::filesystem::path corpus = std::filesystem::path(STIRPEX_FUZZ_CORPUS) / target;
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        const std::string bytes = FileBytes(file.path());
        SCOPED_TRACE(file.path().filename().string());
        EXPECT_EQ(entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++seeds;
    }
    EXPECT_GE(seeds, minimumSeeds) << corpus;
}
