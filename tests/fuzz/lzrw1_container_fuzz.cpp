// A whole old-backup container through Tlzrw1.Decompress (both magics):
// every input ends with an output of the size the header declares (which a
// restore weighs against the free space first) or an error that leaves no
// output file.
#include "exchange/compression/lzrw1.h"
#include "exchange/compression/lzrw1_container.h"
#include "exchange/compression/lzrw1_errors.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder folder;
    folder.Write("backup.BC0", std::span(data, size));
    const std::string output = folder.File("backup.$$$");
    Tlzrw1 decompressor;
    decompressor.InputFile = folder.File("backup.BC0");
    decompressor.OutputFile = output;
    const std::optional<uint32_t> declared = lzrw1::DeclaredSize(decompressor.InputFile);
    try {
        const uint32_t written = decompressor.Decompress();
        if (declared != written || std::filesystem::file_size(output) != written)
            std::abort();
    } catch (const ELzrw1Exception&) {
        if (std::filesystem::exists(output))
            std::abort();
    }
    return 0;
}
