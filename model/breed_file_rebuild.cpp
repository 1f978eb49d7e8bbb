// Rebuilding an open data set's files in place, for the automatic rebuild
// after a file read error and for a change of the sort order. The set is
// never left half open: the rebuild is refused while other workstations
// have the set, a rebuild that fails opens the files again as they stand,
// and a set whose files no longer open is closed and the program told.
#include "model/breed_file.h"

#include "engine/file_io.h"
#include "engine/status.h"
#include "model/breed_messages.h"

bool Breed_File::CanAccess()
{
    if (Handle())
        return true;
    SetIsamError(isamerr::FileblockNotOpen);
    return false;
}

bool Breed_File::HeldByOtherWorkstations()
{
    return Handle() && IsamFileHeldElsewhere(Handle()->data);
}

Breed_File::RebuildOutcome Breed_File::RebuildInPlace()
{
    // Refused before the lock, which would write the dialog file.
    if (HeldByOtherWorkstations()) {
        SetIsamError(isamerr::HeldElsewhere);
        return RebuildOutcome::Refused;
    }
    rebuilding_ = true;
    const bool locked = Lock();
    const bool rebuilt = locked && RebuildAndReopen();
    if (locked)
        Unlock();
    rebuilding_ = false;
    if (rebuilt)
        return RebuildOutcome::Rebuilt;
    if (!Handle()) {
        const SavedIsamStatus failure;
        Done();
        failure.Restore();
        return RebuildOutcome::Closed;
    }
    return !locked || IsamErrorCode == isamerr::HeldElsewhere ? RebuildOutcome::Refused : RebuildOutcome::Failed;
}

void Breed_File::ReportFailedRebuild(RebuildOutcome outcome)
{
    const bool closed = outcome == RebuildOutcome::Closed;
    ShowModelMessage({ModelMessageKind::Error,
                      IsamErrorMessage(IsamErrorCode) + "\n" +
                          (closed ? "The data set could not be rebuilt and has been closed. Open it again to "
                                    "rebuild it."
                                  : "The data set could not be rebuilt. It stays open as it was."),
                      kHelpIsamError});
    if (closed)
        ReportDataSetClosed(*this);
}
