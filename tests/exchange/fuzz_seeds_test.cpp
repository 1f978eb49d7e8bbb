// The seed corpora of this subsystem's fuzz targets, each file through its
// target's entry function, so that they are checked in every build, with
// clang or without.
#include "tests/exchange/exchange_test_support.h"
#include "tests/fuzz/fuzz_corpus.h"

#include <cstdint>

extern "C" int FuzzEntry_delimited_header(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_lzrw1_container(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_lzrw1kh_block(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_lzh_stream(const uint8_t* data, size_t size);
extern "C" int FuzzEntry_zip_archive(const uint8_t* data, size_t size);

namespace {

// A temporary folder of its own for each target's files.
class FuzzSeeds : public exchange_test::FolderTest {};

TEST_F(FuzzSeeds, DelimitedHeader) { RunFuzzCorpus("delimited_header", FuzzEntry_delimited_header, 6); }
TEST_F(FuzzSeeds, Lzrw1Container) { RunFuzzCorpus("lzrw1_container", FuzzEntry_lzrw1_container); }
TEST_F(FuzzSeeds, Lzrw1KhBlock) { RunFuzzCorpus("lzrw1kh_block", FuzzEntry_lzrw1kh_block); }
TEST_F(FuzzSeeds, LzhStream) { RunFuzzCorpus("lzh_stream", FuzzEntry_lzh_stream); }
TEST_F(FuzzSeeds, ZipArchive) { RunFuzzCorpus("zip_archive", FuzzEntry_zip_archive); }

} // namespace
