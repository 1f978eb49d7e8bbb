// The fileblock lock that an import reader holds for its whole run, so that
// no other workstation changes the data set under it.
#pragma once

#include "model/breed_file.h"

#include <stdexcept>

// Released however the run ends.
class DataSetLock {
public:
    explicit DataSetLock(Breed_File& file) : file_(file)
    {
        if (!file_.Lock())
            throw std::runtime_error("The data set cannot be locked for the import.");
    }
    ~DataSetLock() { file_.Unlock(); }
    DataSetLock(const DataSetLock&) = delete;
    DataSetLock& operator=(const DataSetLock&) = delete;

private:
    Breed_File& file_;
};
