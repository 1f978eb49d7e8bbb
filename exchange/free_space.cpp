/*
 * Weighs the sizes of new files against the free space of a folder. A figure set by
 * ReportFreeSpace takes precedence over the file system's until it is cleared.
 */
#include "exchange/free_space.h"

#include <limits>

#include <sys/statvfs.h>

namespace {

std::optional<uint64_t>& ReportedFreeSpace()
{
    static std::optional<uint64_t> bytes;
    return bytes;
}

} // namespace

uint64_t FreeSpaceIn(const std::string& folder)
{
    if (ReportedFreeSpace())
        return *ReportedFreeSpace();
    struct statvfs status {};
    if (::statvfs(folder.c_str(), &status) != 0)
        return std::numeric_limits<uint64_t>::max();
    // Widened before multiplying, so that the product is not cut to a narrower type.
    return static_cast<uint64_t>(status.f_bavail) * status.f_frsize;
}

std::string NoRoomFor(std::string_view what, std::span<const uint64_t> sizes, const std::string& folder)
{
    const uint64_t room = FreeSpaceIn(folder);
    uint64_t needed = 0;
    for (const uint64_t size : sizes) {
        // Compares with what is left instead of adding first, as a sum could overflow. `needed`
        // never exceeds `room`, so the subtraction cannot wrap: with 100 free, sizes 60 and 50
        // fail at 50 > 40.
        if (size > room - needed)
            return std::string(what) + " do not fit into the " + std::to_string(room) + " bytes free in " + folder +
                   ".";
        needed += size;
    }
    return {};
}

void ReportFreeSpace(std::optional<uint64_t> bytes)
{
    ReportedFreeSpace() = bytes;
}
