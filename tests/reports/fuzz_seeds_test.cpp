// The seed corpora of this subsystem's fuzz targets, each file through its
// target's entry function, so that they are checked in every build, with
// clang or without.
#include "tests/fuzz/fuzz_corpus.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/model/scratch_folder.h"

#include <cstdint>

extern "C" int FuzzEntry_html_template(const uint8_t* data, size_t size);

namespace {

// A temporary folder of its own for each target's files.
class ReportFuzzSeeds : public ::testing::Test {
protected:
    ScratchFolder folder_;
    ScopedTempFolder tempFolder_{folder_.Path().string() + '/'};
};

TEST_F(ReportFuzzSeeds, HtmlTemplate) { RunFuzzCorpus("html_template", FuzzEntry_html_template, 10); }

} // namespace
