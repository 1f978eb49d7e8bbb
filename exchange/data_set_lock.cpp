/*
 * Holds the data set's lock for the life of one object; a constructor that throws runs no
 * destructor, so a failed lock is never unlocked.
 */
#include "exchange/data_set_lock.h"

#include "model/breed_file.h"

#include <stdexcept>

DataSetLock::DataSetLock(Breed_File& file) : file_(file)
{
    if (!file_.Lock())
        throw std::runtime_error("The data set cannot be locked for the import.");
}

DataSetLock::~DataSetLock()
{
    file_.Unlock();
}
