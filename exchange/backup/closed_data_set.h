// The open data set closed for a backup or a restore, and opened again as it
// was: by its path, with the engine's save mode on and read-only as
// ReadOnlyDataSet says. CurrentBreedFile then holds a new object.
#pragma once

#include <string>

class ClosedDataSet {
public:
    // Closes CurrentBreedFile when a data set is open.
    ClosedDataSet();
    // Opens it again unless Reopen ran; a failure is shown, never raised.
    ~ClosedDataSet();
    ClosedDataSet(const ClosedDataSet&) = delete;
    ClosedDataSet& operator=(const ClosedDataSet&) = delete;

    bool WasOpen() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    // Opens the data set again as CurrentBreedFile: true when it is open.
    // Breed_File::Init shows its own failures.
    bool Reopen();

private:
    std::string path_;
    bool reopened_ = false;
};
