// A whole old-backup container through Tlzrw1.Decompress (both magics):
// every input ends with an output of the header's size or an error that
// leaves no output file.
#include "exchange/compression/lzrw1.h"
#include "exchange/compression/lzrw1_errors.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder folder;
    folder.Write("backup.BC0", std::span(data, size));
    const std::string output = folder.File("backup.$$$");
    Tlzrw1 decompressor;
    decompressor.InputFile = folder.File("backup.BC0");
    decompressor.OutputFile = output;
    try {
        const uint32_t written = decompressor.Decompress();
        const uint32_t recorded = data[4] | (data[5] << 8) | (data[6] << 16) | (uint32_t{data[7]} << 24);
        if (written != recorded || std::filesystem::file_size(output) != written)
            std::abort();
    } catch (const ELzrw1Exception&) {
        if (std::filesystem::exists(output))
            std::abort();
    }
    return 0;
}
