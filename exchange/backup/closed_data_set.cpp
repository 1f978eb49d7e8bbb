/*
 * Closes the open data set, remembers its path and reopens it once, in the destructor at the
 * latest.
 */
#include "exchange/backup/closed_data_set.h"

#include "model/breed_file.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"

ClosedDataSet::ClosedDataSet()
{
    if (!CurrentBreedFile)
        return;
    path_ = CurrentBreedFile->GetBreedFileName();
    CloseBreedFile(CurrentBreedFile);
}

ClosedDataSet::~ClosedDataSet()
{
    // An exception that left a destructor would end the program.
    try {
        Reopen();
    } catch (const std::exception& failure) {
        ShowModelMessage({ModelMessageKind::Error, failure.what(), 0});
    }
}

bool ClosedDataSet::Reopen()
{
    if (reopened_ || !WasOpen())
        return CurrentBreedFile != nullptr;
    // Set before Init, so that the destructor does not try again after a failure.
    reopened_ = true;
    CurrentBreedFile = Breed_File::Init(path_, ReadOnlyDataSet, true);
    return CurrentBreedFile != nullptr;
}
