/*
 * Helpers around the codecs: status texts, the header check that yields the declared size, and the
 * cleanup that removes an output whose writing failed.
 */
#include "exchange/compression/lzrw1_container.h"

#include "engine/coding.h"
#include "exchange/compression/lzrw1_errors.h"
#include "model/posix_file.h"

#include <unistd.h>

namespace lzrw1 {

std::string KhStatus(uint64_t read, uint64_t written)
{
    return "(LZRW1/KH) READ : " + std::to_string(read) + "  WRITTEN : " + std::to_string(written);
}

std::string LzhStatus(uint64_t read, uint64_t written)
{
    return "(LZH) READ : " + std::to_string(read) + " WRITTEN : " + std::to_string(written);
}

uint64_t Percent(uint64_t part, uint64_t whole)
{
    // Multiplies first, since part / whole would drop the fraction: 2 of 3 gives 66, rounded down.
    return whole == 0 ? 0 : part * 100 / whole;
}

std::optional<uint32_t> DeclaredSize(const std::string& file)
{
    PosixFile input(file, PosixFile::Mode::Read);
    std::array<uint8_t, kHeaderSize> header{};
    if (!input.IsOpen() || input.Read(header) != static_cast<int64_t>(header.size()))
        return std::nullopt;
    const std::array<uint8_t, 4> magic = {header[0], header[1], header[2], header[3]};
    if (magic != kFastMagic && magic != kGoodMagic)
        return std::nullopt;
    // This is the header's claim; the payload is not looked at.
    return DecodeFixed32(header.data() + magic.size());
}

void WriteOrRemove(PosixFile& output, const std::string& outputName, const std::function<void()>& body)
{
    try {
        body();
        // Closing inside the try lets a failure that shows up at the close take the same path as a
        // failed write and delete the file.
        if (!output.Close())
            throw ELzrw1Exception(lzrw1_text::WriteError(outputName));
    } catch (...) {
        output.Close();
        ::unlink(outputName.c_str());
        throw;
    }
}

} // namespace lzrw1
