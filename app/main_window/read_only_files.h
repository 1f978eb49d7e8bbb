// The read-only mark of a data set's files. Here a file is read-only when
// this process may not write it: another user's file, a read-only mount, or
// a file without its owner-write bit (the only mark root, which may write
// any file, is stopped by). Clearing the mark adds that bit, which fails
// when the user is not the file's owner or the mount is read-only: the
// files are looked at again afterwards.
#pragma once

#include "model/scoped_override.h"

#include <functional>
#include <string>
#include <vector>

// The file exists and this process may not write it; for root, the file
// lacks its owner-write bit.
bool IsReadOnlyFile(const std::string& path);

// The first of the data set's files that is read-only; empty when none is.
std::string FirstReadOnlyFile(const std::string& dataSetPath);

// Clears the mark of each of the data set's files; returns those that are
// still read-only afterwards.
std::vector<std::string> ClearReadOnlyFiles(const std::string& dataSetPath);

// How the mark of one file is cleared; tests put a failing one in its place.
using ReadOnlyClearer = std::function<void(const std::string& path)>;

class ScopedReadOnlyClearer : public ScopedOverride<ReadOnlyClearer> {
public:
    explicit ScopedReadOnlyClearer(ReadOnlyClearer clearer);
};
