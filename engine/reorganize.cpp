/*
 * Rebuilds a data file by moving it to the save name, creating an empty fileblock without keys
 * under the old name and feeding the saved records through a conversion routine into it.
 * ReorganizeDataPass checks lengths and leftovers, then a Pass object carries names, buffers and
 * open files through the move, the copy and the clean-up. The save file is deleted only when
 * copying, ending the buffering and closing have all succeeded. After a failure the new files are
 * removed and the old data file is put back, unless the save file came from an earlier pass.
 */
#include "engine/reorganize.h"

#include "engine/call_guard.h"
#include "engine/coding.h"
#include "engine/error_codes.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/isam.h"
#include "engine/record_buffers.h"

#include <cstdlib>
#include <cstring>
#include <vector>

bool KeepRecordsInUse(const uint8_t* oldRecord, uint8_t* newRecord, int32_t& length)
{
    if (DecodeFixed32(oldRecord) != 0)
        return false;
    // The length goes out as it came in, so the new buffer must have room for the whole old
    // record.
    std::memcpy(newRecord, oldRecord, static_cast<size_t>(length));
    return true;
}

namespace {

constexpr int32_t kFixedRecordLimit = 65535;
constexpr int32_t kVariableRecordLimit = 65520;

bool FailWith(int32_t code)
{
    SetIsamError(code);
    return false;
}

// Keeps the first failure while later clean-up steps run.
class FirstFailure {
public:
    // A code already held stays: when copying fails and closing then fails too, the copying error
    // is the one reported.
    void Note()
    {
        if (!IsamOkFlag && code_ == 0)
            code_ = IsamErrorCode;
    }
    void Report() const
    {
        // A later step may have left its own error in the status, so it is cleared before the
        // first one is set.
        ClearIsamStatus();
        if (code_ != 0)
            SetIsamError(code_);
    }
    bool Failed() const { return code_ != 0; }

private:
    int32_t code_ = 0;
};

// The data file a pass left behind beside its save file: created by the pass
// itself, so it has no keys. Anything else beside a save file is refused.
bool IsPartialCopy(const std::string& dataName)
{
    IsamFile data;
    data.name = dataName;
    if (!IsamOpenFile(data, false, true))
        return false;
    uint8_t header[kDataHeaderSize];
    // A failed read counts as "not a partial copy", so a file that cannot be judged is refused,
    // not deleted.
    const bool read = IsamReadAt(data, 0, kDataHeaderSize, header);
    IsamCloseFile(data);
    ClearIsamStatus();
    return read && header[16] == 0;
}

struct Pass {
    Pass(const std::string& fileblockName, int32_t newRecordLength, int32_t oldRecordLength,
         IsamConvertRecord convertRecord, int32_t change, bool variableRecords)
        : name(fileblockName), names(SplitFileblockName(fileblockName)),
          dataName(WithExtension(names.dataBase, kDataExtension)),
          saveName(WithExtension(names.saveBase, kSaveExtension)), newLength(newRecordLength),
          oldLength(oldRecordLength), convert(convertRecord), sizeChange(change), variable(variableRecords)
    {
    }

    // Only a reference: the caller's string must outlive the pass. The members' order matters too,
    // as dataName and saveName are built from names.
    const std::string& name;
    FileblockNames names;
    std::string dataName;
    std::string saveName;
    int32_t newLength;
    int32_t oldLength;
    IsamConvertRecord convert;
    int32_t sizeChange;
    bool variable;
    // Set when the save file was left by an earlier pass; after a failure it then stays in place
    // for the next one.
    bool saveExisted = false;
    Fileblock* target = nullptr;
    IsamFile save;
    std::vector<uint8_t> oldRecord;
    std::vector<uint8_t> newRecord;

    int32_t NewBufferSize(int32_t length) const
    {
        if (!variable)
            return newLength;
        // A negative sizeChange gives the buffer size itself, any other the growth: -500 makes 500
        // bytes for every record, while 20 makes 320 for a record of 300.
        return sizeChange < 0 ? std::abs(sizeChange) : length + sizeChange;
    }

    bool MoveDataToSave()
    {
        if (IsamRenameFile(dataName, saveName))
            return true;
        if (IsamErrorCode == isamerr::UndefinedOsFailure)
            return FailWith(isamerr::HeldElsewhere); // another workstation has the file open
        ClearIsamStatus();
        // The rename also fails when the data file is missing; a save file found then holds the
        // records, and copying starts from it.
        if (IsamFileExists(saveName)) {
            saveExisted = true;
            return true;
        }
        ClearIsamStatus();
        // A save base of its own may lie where a rename cannot reach, such as another drive, so
        // the data is copied instead. A failure to delete the index is ignored.
        if (names.saveBase != names.dataBase) {
            IsamDeleteFile(WithExtension(names.indexBase, kIndexExtension));
            ClearIsamStatus();
            return IsamCopyFile(dataName, saveName, true);
        }
        return FailWith(isamerr::DataFileNotFound);
    }

    bool Record(int32_t& read, int32_t& written, int32_t length)
    {
        ++read;
        int32_t newLengthOut = length;
        const bool keep = convert(oldRecord.data(), newRecord.data(), newLengthOut);
        // The flag is looked at before keep, because a false result alone only drops the record.
        if (!IsamOkFlag)
            return FailWith(isamerr::ConvertFailed);
        if (!variable)
            newLengthOut = newLength;
        if (keep) {
            const bool added = variable ? BufferedAddVariable(*target, newRecord.data(), newLengthOut)
                                        : BufferedAddFixed(*target, newRecord.data());
            if (!added)
                return false;
            ++written;
        }
        // Dropped records are reported too: after three records with one dropped, read is 3 and
        // written is 2.
        if (IsamReorganizeProgress) {
            IsamReorganizeProgress(0, read, written, newLengthOut, newRecord.data());
            if (!IsamOkFlag)
                return FailWith(isamerr::ReorganizeAborted);
        }
        return true;
    }

    bool CopyRecords()
    {
        int32_t read = 0;
        int32_t written = 0;
        if (!variable) {
            int64_t size = 0;
            if (!IsamFileSize(save, size))
                return false;
            // Slot 0 is the header, so numbers run from 1 to records - 1. With a length of 100 and
            // a size of 1050, records is 10: numbers 1 to 9 are copied and the last 50 bytes are
            // ignored.
            const int64_t records = size / oldLength;
            for (int32_t number = 1; number < records; ++number) {
                if (!BufferedRead(save, int64_t{number} * oldLength, oldLength, oldRecord.data()) ||
                    !Record(read, written, oldLength))
                    return false;
            }
            return true;
        }
        int32_t number = 0;
        for (;;) {
            int32_t length = 0;
            bool complete = true;
            const int32_t capacity = static_cast<int32_t>(oldRecord.size());
            if (!ReadNextVariableRecord(save, oldLength, number, length, complete, capacity, oldRecord.data())) {
                if (IsamErrorCode != isamerr::RecordTooLong)
                    return false;
                ClearIsamStatus(); // a broken chain: the record is dropped
                continue;
            }
            if (length == 0)
                return true;
            if (!complete) {
                // The record did not fit. Both buffers grow to suit its length, and the next round
                // passes the new capacity.
                if (!AllocateRecordBuffer(oldRecord, static_cast<size_t>(length)) ||
                    !AllocateRecordBuffer(newRecord, static_cast<size_t>(NewBufferSize(length))))
                    return false;
                continue;
            }
            // The conversion writes without knowing the buffer's size, so the room is made sure of
            // before it is called.
            if (newRecord.size() < static_cast<size_t>(NewBufferSize(length)) &&
                !AllocateRecordBuffer(newRecord, static_cast<size_t>(NewBufferSize(length))))
                return false;
            if (!Record(read, written, length))
                return false;
        }
    }

    void Run()
    {
        if (!MoveDataToSave())
            return;
        FirstFailure failure;
        // Gathering the steps in one result lets every failure, early or late, pass through the
        // same clean-up below.
        const bool copied = [&] {
            // No keys: this also removes the old index and dialog files.
            CreateFileblock(name, newLength, 0, IsamIndDescr{});
            if (!IsamOkFlag)
                return false;
            OpenFileblock(target, name, false, false, false, false);
            if (!target)
                return false;
            StartBuffering(oldLength, target);
            if (!AllocateRecordBuffer(oldRecord, static_cast<size_t>(oldLength)) ||
                !AllocateRecordBuffer(newRecord, static_cast<size_t>(NewBufferSize(oldLength))))
                return false;
            save.name = saveName;
            return IsamOpenFile(save, false, false) && CopyRecords();
        }();
        failure.Note();
        oldRecord = {};
        newRecord = {};
        IsamCloseFile(save);
        failure.Note();
        // Buffering was started with target, so it ends before target is closed. An error here or
        // in the close keeps the save file from being deleted.
        EndBuffering();
        failure.Note();
        if (target)
            CloseFileblock(target);
        failure.Note();
        DiscardFileblock(target);
        if (copied && !failure.Failed()) {
            // The new data file is finished by now, so a failed delete is reported but nothing is
            // undone.
            IsamDeleteFile(saveName);
            failure.Note();
            failure.Report();
            return;
        }
        // Put the old data file back, unless it came from an earlier pass.
        ClearIsamStatus();
        // The unfinished new files must go first, to free the data file's name for the rename.
        DeleteFileblock(name);
        if (!saveExisted && !IsamRenameFile(saveName, dataName)) {
            ClearIsamStatus();
            IsamCopyFile(saveName, dataName, true);
        }
        failure.Report();
    }
};

} // namespace

void ReorganizeDataPass(const std::string& name, int32_t newRecordLength, int32_t oldRecordLength,
                        IsamConvertRecord convert, int32_t sizeChange, bool variableRecords)
{
    if (!EnterEngineCall())
        return;
    Pass pass(name, newRecordLength, oldRecordLength, convert, sizeChange, variableRecords);
    const int32_t limit = variableRecords ? kVariableRecordLimit : kFixedRecordLimit;
    // Lengths are checked before any file is touched; CopyRecords also divides by the old length,
    // which must not be 0.
    if (newRecordLength > limit || oldRecordLength > limit || newRecordLength < 1 || oldRecordLength < 1) {
        SetIsamError(isamerr::RecordSectionTooLong);
        return;
    }
    if (IsamFileExists(pass.saveName) && IsamFileExists(pass.dataName)) {
        // A copy that an interrupted pass left is discarded; the save file
        // still holds every record.
        if (!IsPartialCopy(pass.dataName)) {
            SetIsamError(isamerr::DataAndSaveFile);
            return;
        }
        DeleteFileblock(pass.names.dataBase + ";" + pass.names.indexBase);
        if (!IsamOkFlag)
            return;
    }
    // The existence checks may leave an error behind, which FirstFailure would later take for one
    // of the pass.
    ClearIsamStatus();
    pass.Run();
}
