// The fileblock lock an import holds on the data set for its whole run,
// released however the run ends.
#pragma once

#include "model/breed_file.h"

#include <stdexcept>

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
