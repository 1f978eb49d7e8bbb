// The room left for new files in a folder, which an unpacking weighs before
// it writes anything: an archive must not fill the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Bytes free to the user in `folder`; the largest number when the file
// system cannot tell.
uint64_t FreeSpaceIn(const std::string& folder);

// Why files of `sizes` cannot be unpacked together into `folder`: "<what>
// do not fit into the N bytes free in <folder>."; empty when they fit.
std::string NoRoomFor(std::string_view what, std::span<const uint64_t> sizes, const std::string& folder);

// Test seam: every folder has `bytes` free from now on; none gives the file
// system's own figures again.
void ReportFreeSpace(std::optional<uint64_t> bytes);
