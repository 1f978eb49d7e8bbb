// The write lock that an import holds for its whole run, so that no other
// workstation changes the data set under it.
#pragma once

#include "model/data_set_lock.h"

#include <stdexcept>

// Released however the run ends.
class ImportLock {
public:
    explicit ImportLock(Breed_File& file) : lock_(file, LockKind::Write)
    {
        if (!lock_.Take())
            throw std::runtime_error("The data set cannot be locked for the import.");
    }

private:
    DataSetLock lock_;
};
