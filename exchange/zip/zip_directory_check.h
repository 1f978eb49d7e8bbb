// Checks the central directory of an archive before QuaZip reads it.
// QuaZip's reader (minizip) walks the extra fields of each entry by lengths
// it does not hold against the file, so a damaged archive of a few hundred
// bytes can keep it busy for seconds, a larger one for hours. The directory
// is found as that reader finds it: the last end record within the last
// 65535 bytes, or the zip64 end record that the last zip64 locator there
// names.
#pragma once

#include <string>

// True when every entry the end record counts lies within the directory,
// with its name, extra fields and comment, each extra field within its
// entry, and every local header offset before the directory.
bool ZipDirectoryIsSound(const std::string& path);
