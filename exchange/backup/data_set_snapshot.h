// The open data set's settings, data and index files copied byte for byte
// while its read lock keeps every other workstation's changes out: each
// change is made and published under the write lock, which the read lock
// excludes, and taking it repairs a journal a stopped workstation left. The
// settings file is replaced by rename, so its copy is whole too. Other
// workstations go on reading; a store waits until the copies are made. A
// data set open read-only has no locks and is copied as it is.
#pragma once

#include <string>
#include <vector>

class Breed_File;

struct DataSetSnapshot {
    bool done = false;
    // Why it failed; empty when the engine has shown its own message.
    std::string message;
    // The copies in `folder`, under the names of their archive members, in
    // the order of kBackupExtensions.
    std::vector<std::string> files;
};

DataSetSnapshot CopyDataSetFiles(Breed_File& file, const std::string& folder);
