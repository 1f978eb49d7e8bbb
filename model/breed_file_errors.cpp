// Engine failures of a breed data set: the message, the quiet rebuild after
// a file read error, and the end of the program after an error it cannot
// survive.
#include "model/breed_file.h"

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "engine/status.h"
#include "model/breed_messages.h"
#include "model/model_error.h"

namespace {

std::string ErrorText(int32_t code)
{
    switch (code) {
    case isamerr::RetriesExhausted:
        return "Record locking error - too many retries.";
    case isamerr::RecordChangedElsewhere:
        return "Another workstation has modified record.";
    case isamerr::RecordDeletedElsewhere:
        return "Another workstation has deleted record.";
    case isamerr::UndoFailed:
        return "Error in undoing changes after previous error.";
    case isamerr::NoMemoryForCopy:
        return "No memory for temporary record.";
    default:
        return ErrorCodeText(code);
    }
}

} // namespace

std::string IsamErrorMessage(int32_t code)
{
    return "Isam Error: " + std::to_string(code) + " Class: " + std::to_string(IsamErrorClassOf(code)) + "\n" +
           ErrorText(code);
}

void Breed_File::HardError()
{
    // A rebuild in place reports its outcome once it is over.
    if (rebuilding_)
        return;
    const int32_t code = IsamErrorCode;
    if (code == isamerr::ReadError && AutomaticRebuild && !opening_ && !readOnly_ && Handle()) {
        RebuildQuietly();
        return;
    }
    const int errorClass = IsamErrorClassOf(code);
    if (callerReportsRecordErrors_ && (errorClass == isamclass::NotFound || errorClass == isamclass::Busy)) {
        if (keptRecordError_ == 0)
            keptRecordError_ = code;
        return;
    }
    ShowModelMessage({ModelMessageKind::Error, IsamErrorMessage(code), kHelpIsamError});
    if (opening_) {
        // Init reports its own failure and gives no data set.
        openFailureReported_ = true;
        return;
    }
    if (errorClass == isamclass::SaveModeIo || errorClass == isamclass::Fatal) {
        const SavedIsamStatus failure;
        try {
            Done();
        } catch (const ModelError&) {
            // Nothing may leave this handler: the engine is below it.
        }
        failure.Restore();
        EndProgramAfterFatalError();
    }
}

void Breed_File::MemoryError()
{
    SetIsamError(isamerr::NoMemoryForCopy);
    HardError();
}

// The failing call's status is kept, so that its caller does not take the
// failure for success.
void Breed_File::RebuildQuietly()
{
    const SavedIsamStatus failure;
    AutomaticRebuild = false;
    const RebuildOutcome outcome = RebuildInPlace();
    AutomaticRebuild = true;
    if (outcome == RebuildOutcome::Rebuilt) {
        ReportDroppedRecords();
    } else if (outcome == RebuildOutcome::Refused) {
        if (!rebuildRefusalShown_)
            ShowModelMessage({ModelMessageKind::Error,
                              "The data set is damaged and must be rebuilt, but other workstations have it open.\n"
                              "When they have closed it, rebuild it with \"Reindex the Data Set\" in Data "
                              "Maintenance.",
                              kHelpIsamError});
        rebuildRefusalShown_ = true;
    } else {
        ReportFailedRebuild(outcome);
    }
    failure.Restore();
}

void Breed_File::ReportDroppedRecords()
{
    const int32_t dropped = LastReIndex().recordsDeleted;
    if (dropped == 0)
        return;
    const std::string log = ResolveFileName(WithExtension(SplitFileblockName(Name()).dataBase, kLogExtension));
    const std::string removed =
        dropped == 1 ? "1 record was removed because its key was already taken"
                     : std::to_string(dropped) + " records were removed because their keys were already taken";
    ShowModelMessage(
        {ModelMessageKind::Warning,
         "The data set was rebuilt. " + removed + ".\nThe removed records are kept in the file " + log + ".",
         kHelpIsamError});
}
