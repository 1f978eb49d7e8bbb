#include "exchange/compression/lzrw1_container.h"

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
    return whole == 0 ? 0 : part * 100 / whole;
}

void WriteOrRemove(PosixFile& output, const std::string& outputName, const std::function<void()>& body)
{
    try {
        body();
        if (!output.Close())
            throw ELzrw1Exception(lzrw1_text::WriteError(outputName));
    } catch (...) {
        output.Close();
        ::unlink(outputName.c_str());
        throw;
    }
}

} // namespace lzrw1
