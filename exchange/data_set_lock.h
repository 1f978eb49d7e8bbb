// The fileblock lock an import reader holds for its whole run, so that no
// other workstation changes the data set under it.
#pragma once

class Breed_File;

class DataSetLock {
public:
    // Throws std::runtime_error when the data set cannot be locked.
    explicit DataSetLock(Breed_File& file);
    ~DataSetLock();
    DataSetLock(const DataSetLock&) = delete;
    DataSetLock& operator=(const DataSetLock&) = delete;

private:
    Breed_File& file_;
};
