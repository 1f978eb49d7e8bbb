// Rotation of a data set's dated backups: once a new backup is written and
// verified, the oldest earlier ones go, so that with the new one at most the
// "Maximum Number of Backups" remain. Only this data set's backups count:
// "<base name>_" + 14 digits + ".zip" whose comment holds the tag and this
// data set's path ("Collies_UK_..." and the backups of a data set "Collies"
// in another folder stay).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The data set's backups in `folder`, oldest first.
std::vector<std::string> DataSetBackups(const std::string& folder, const std::string& dataSetPath,
                                        std::string_view tag);

// Deletes the oldest of `backups` until, together with `newArchive`, at most
// `count` remain (0 counts as 1). `newArchive` is never deleted, also when it
// is one of them (a backup freshened in the same second).
void RotateBackups(std::vector<std::string> backups, const std::string& newArchive, int count);
