// The read-only mark of a data set's files. Here a file is read-only when it
// lacks its owner-write bit; the test looks at the mode bits because root
// passes every access() test. Clearing the mark adds that bit, which fails
// when the user is not the file's owner or the mount is read-only: the
// files are looked at again afterwards.
#pragma once

#include "model/scoped_override.h"

#include <functional>
#include <string>
#include <vector>

// The file exists and lacks its owner-write bit.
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
