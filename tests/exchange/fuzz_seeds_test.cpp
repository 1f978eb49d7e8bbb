// The seed corpora of this subsystem's fuzz targets, each file through its
// target's entry function, so that they are checked in every build, with
// clang or without.
#include "tests/exchange/exchange_test_support.h"
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" int FuzzEntry_delimited_header(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_lzrw1_container(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_lzrw1kh_block(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_lzh_stream(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_zip_archive(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_sequential_title_setup(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_sequential_record(const uint8_t* data, size_t size);

namespace {

class FuzzSeeds : public exchange_test::FolderTest {
protected:
    // Every seed of tests/fuzz/corpus/<target>, at least `minimumSeeds` of
    // them; the entry aborts on a finding.
    static void RunCorpus(const std::string& target, int (*entry)(const uint8_t*, size_t), int minimumSeeds = 1)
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
};

TEST_F(FuzzSeeds, DelimitedHeader) { RunCorpus("delimited_header", FuzzEntry_delimited_header, 6); }
TEST_F(FuzzSeeds, Lzrw1Container) { RunCorpus("lzrw1_container", FuzzEntry_lzrw1_container); }
TEST_F(FuzzSeeds, Lzrw1KhBlock) { RunCorpus("lzrw1kh_block", FuzzEntry_lzrw1kh_block); }
TEST_F(FuzzSeeds, LzhStream) { RunCorpus("lzh_stream", FuzzEntry_lzh_stream); }
TEST_F(FuzzSeeds, ZipArchive) { RunCorpus("zip_archive", FuzzEntry_zip_archive); }
TEST_F(FuzzSeeds, SequentialTitleSetup) { RunCorpus("sequential_title_setup", FuzzEntry_sequential_title_setup, 4); }
TEST_F(FuzzSeeds, SequentialRecord) { RunCorpus("sequential_record", FuzzEntry_sequential_record, 7); }

} // namespace
