// Every seed of the delimited header fuzz target through its entry, so that
// the ordinary test build checks the seeds too.
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

TEST(DelimitedHeaderFuzzSeeds, RunClean)
{
    const std::filesystem::path corpus = std::filesystem::path(STIRPEX_FUZZ_CORPUS) / "delimited_header";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        const std::string bytes = FileBytes(entry.path());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0)
            << entry.path();
        ++seeds;
    }
    EXPECT_GE(seeds, 6);
}
