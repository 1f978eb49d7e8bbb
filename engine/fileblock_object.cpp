/*
 * Changes a record and its index keys as one step. AddRecord, DeleteRecord and UpdateRecord open a
 * change unit, which takes the lock and in save mode starts a journal unit, then change record and
 * indexes and end the unit; after a failure they undo their work by hand unless the journal
 * already did. Results travel through the engine status, so cleanup code saves and restores it.
 * HardError is held back until the outermost transaction ends. VarFileblockObject supplies access
 * to variable-length records, and the trampolines lead engine callbacks to the object's hooks.
 */
#include "engine/fileblock_object.h"

#include "engine/coding.h"
#include "engine/file_io.h"
#include "engine/index_keys.h"
#include "engine/isam.h"
#include "engine/network_locks.h"
#include "engine/random_source.h"
#include "engine/rebuild.h"
#include "engine/record_buffers.h"
#include "engine/status.h"
#include "engine/variable_records.h"
#include "engine/wait_source.h"

#include <algorithm>
#include <bitset>
#include <new>

// The object whose hooks the trampolines call. It must be set while the engine may call one of
// them; RunRebuildHooks and Reorganize set it and put the previous value back.
FileblockObject* CurrentFileblockObject = nullptr;

namespace {

constexpr size_t kMaxKey = 40;

// A failure in save mode (class 3) has rolled the whole unit back through
// its journal: there is nothing left to undo by hand.
bool RolledBack(int32_t code)
{
    return IsamErrorClassOf(code) == isamclass::SaveModeIo;
}

// The engine takes a plain function, which cannot carry an object, so the call goes through
// CurrentFileblockObject. The key is cut to the same 40 bytes as in BuildKeyCut, so a rebuilt
// index holds the keys that later deletes look for.
void BuildKeyTrampoline(const uint8_t* record, int index, std::string& key)
{
    CurrentFileblockObject->BuildKey(record, index, key);
    if (key.size() > kMaxKey)
        key.resize(kMaxKey);
}

void ProgressTrampoline(int index, int32_t read, int32_t written, int32_t length, const uint8_t* record)
{
    CurrentFileblockObject->Progress(index, read, written, record, length);
}

bool ConvertTrampoline(const uint8_t* oldRecord, uint8_t* newRecord, int32_t& length)
{
    return CurrentFileblockObject->ConvertRec(oldRecord, newRecord, length);
}

} // namespace

FileblockObject::FileblockObject() = default;

FileblockObject::~FileblockObject()
{
    // The derived object is gone, and with it HardError and the other hooks a
    // retried close would call: only the files are closed here.
    if (fileblock_)
        CloseFileblock(fileblock_);
}

void FileblockObject::Done()
{
    Close();
}

void FileblockObject::Close()
{
    if (!fileblock_)
        return;
    WithRetries([&] { CloseFileblock(fileblock_); });
    // Only a successful close drops the pointer and runs AfterClose; RebuildAndReopen takes a
    // pointer that is still set as a failed close.
    if (IsamOkFlag) {
        fileblock_ = nullptr;
        AfterClose();
    }
}

bool FileblockObject::InitOpen(const std::string& name, bool readOnly, bool readOnlyNoLocks, bool saveMode,
                               bool network)
{
    name_ = name;
    lockNesting_ = readLockNesting_ = 0;
    addEmptyKeys_ = true;
    retryTime_ = 0;
    for (;;) {
        OpenFileblock(fileblock_, name, readOnly, readOnlyNoLocks, saveMode, network);
        // Errors of this class and above go back to the caller at once, without a retry and
        // without HardError.
        if (!IsamOkFlag && IsamErrorClass() >= isamclass::SaveModeIo)
            return false;
        if (!LockErrorRetry())
            break;
    }
    // The loop also ends when LockErrorRetry gives up, so the pointer tells whether the open
    // worked.
    if (!fileblock_)
        return false;
    AfterOpen();
    return true;
}

bool FileblockObject::InitCreate(const std::string& name, int32_t recordLength, int numberOfKeys,
                                 const IsamIndDescr& description, bool readOnly, bool readOnlyNoLocks, bool saveMode,
                                 bool network)
{
    CreateFileblock(name, recordLength, numberOfKeys, description);
    return IsamOkFlag && InitOpen(name, readOnly, readOnlyNoLocks, saveMode, network);
}

// Points the engine's three rebuild globals at this object for the length of one call. The
// previous values are put back afterwards, so a rebuild started from within another object's hook
// does not disturb the outer one.
void FileblockObject::RunRebuildHooks(bool addEmptyKeys, const std::function<void()>& rebuild)
{
    FileblockObject* const previousObject = CurrentFileblockObject;
    const bool previousEmptyKeys = ReIndexAddEmptyKeys;
    const IsamProgressHook previousHook = IsamReorganizeProgress;
    CurrentFileblockObject = this;
    ReIndexAddEmptyKeys = addEmptyKeys;
    IsamReorganizeProgress = ProgressTrampoline;
    rebuild();
    CurrentFileblockObject = previousObject;
    ReIndexAddEmptyKeys = previousEmptyKeys;
    IsamReorganizeProgress = previousHook;
}

bool FileblockObject::InitRebuild(const std::string& name, int32_t recordLength, int numberOfKeys,
                                  const IsamIndDescr& description, bool addEmptyKeys, bool readOnly,
                                  bool readOnlyNoLocks, bool saveMode, bool network)
{
    // Set before the rebuild, because Rebuild takes the file name from name_.
    name_ = name;
    RunRebuildHooks(addEmptyKeys, [&] { Rebuild(recordLength, numberOfKeys, description); });
    if (!IsamOkFlag)
        return false;
    if (!InitOpen(name, readOnly, readOnlyNoLocks, saveMode, network))
        return false;
    // InitOpen sets addEmptyKeys_ to true, so the caller's choice has to be stored after it.
    addEmptyKeys_ = addEmptyKeys;
    return true;
}

// Without an override a conversion is refused with an error, so a derived class that reorganizes
// through ConvertRec must supply its own.
bool FileblockObject::ConvertRec(const uint8_t*, uint8_t*, int32_t&)
{
    SetIsamError(isamerr::ConvertFailed);
    return false;
}

// Judges the status of the engine call just made: true means a pause was taken and the call should
// be repeated. False means success, a plain not-found, or a failure already passed to
// ReportHardError, so callers need not report it again.
bool FileblockObject::LockErrorRetry()
{
    if (IsamOkFlag)
        return false;
    switch (IsamErrorClass()) {
    case isamclass::NotFound:
        return false;
    case isamclass::Busy:
        // Another workstation's change or a lock held too long is reported, not retried.
        if (IsamErrorCode >= isamerr::RetriesExhausted && IsamErrorCode <= isamerr::RecordDeletedElsewhere)
            break;
        if (retryTime_ < kRetryBudgetMs) {
            // The pause is random, so that two waiting stations do not keep colliding, and is
            // capped by what the budget leaves: with 20 ms left, a draw of 50 sleeps 20.
            const int32_t pause = std::min(IsamRandom(1, 64), kRetryBudgetMs - retryTime_);
            retryTime_ += pause;
            IsamSleep(pause);
            return true;
        }
        // The spent budget replaces the busy code, and the new code is what HardError finds in the
        // status.
        SetIsamError(isamerr::RetriesExhausted);
        break;
    default:
        break;
    }
    ReportHardError();
    return false;
}

void FileblockObject::Progress(int, int32_t, int32_t, const uint8_t*, int32_t) {}
void FileblockObject::AfterOpen() {}
void FileblockObject::AfterClose() {}

bool FileblockObject::CanAccess()
{
    return true;
}

bool FileblockObject::IsRecDeleted(const uint8_t* record)
{
    // Reads four bytes, so the buffer must hold at least that many; LockAndReread sees to it even
    // for shorter records.
    return DecodeFixed32(record) != 0;
}

// Within a transaction the report is only noted, so HardError does not run while the lock is held
// and the undo is unfinished. Several failures in one transaction lead to a single call: a failed
// PutRec and the UpdateRecord around it both report, and HardError runs once.
void FileblockObject::ReportHardError()
{
    if (transactionDepth_ > 0) {
        hardErrorPending_ = true;
        return;
    }
    HardError();
}

void FileblockObject::FinishTransaction()
{
    // Only the outermost transaction delivers the report; an inner one leaves it pending.
    if (--transactionDepth_ > 0 || !hardErrorPending_)
        return;
    // Cleared before the call, so a hook that starts another transaction does not find the old
    // report still pending.
    hardErrorPending_ = false;
    HardError();
}

// Counts nested locks of one kind and asks the engine only for the first. Without a network part
// there is nothing to ask and only the count moves. Two calls of Lock therefore make one engine
// lock and need two calls of Unlock.
bool FileblockObject::LockNested(int32_t& nesting, int32_t& otherNesting, void (*engineLock)(Fileblock*))
{
    bool ok = true;
    if (nesting == 0 && fileblock_ && fileblock_->net) {
        engineLock(fileblock_);
        // The engine waited already: a failure is reported, not retried.
        retryTime_ = 65535;
        // Called for its error report; the outcome is taken from the status.
        LockErrorRetry();
        ok = IsamOkFlag;
    }
    // Either way the engine has let go of the other kind of lock.
    otherNesting = 0;
    // A failed lock leaves the count at 0, so the next attempt asks the engine again.
    nesting = ok ? nesting + 1 : 0;
    return ok;
}

bool FileblockObject::Lock()
{
    return LockNested(lockNesting_, readLockNesting_, LockFileblock);
}

bool FileblockObject::ReadLock()
{
    return LockNested(readLockNesting_, lockNesting_, ReadLockFileblock);
}

bool FileblockObject::Unlock()
{
    // A count of 1 means this call gives up the outermost lock. At 2 or more the engine keeps its
    // lock and only the count goes down.
    if ((lockNesting_ == 1 || readLockNesting_ == 1) && fileblock_ && fileblock_->net) {
        // Unlock often runs as cleanup after a failure, so a successful unlock puts the earlier
        // status back. A failed one leaves its own error and returns before the counts go down.
        const SavedIsamStatus before;
        UnlockFileblock(fileblock_);
        if (!IsamOkFlag) {
            ReportHardError();
            return false;
        }
        before.Restore();
    }
    if (lockNesting_ > 0)
        --lockNesting_;
    if (readLockNesting_ > 0)
        --readLockNesting_;
    return true;
}

// Takes the lock first and then, at the outermost level in save mode, starts the journal unit.
// Each success must be matched by one EndChangeUnit; a false return leaves nothing to end.
bool FileblockObject::BeginChangeUnit()
{
    if (!Lock())
        return false;
    if (unitDepth_++ == 0 && fileblock_ && fileblock_->saveMode) {
        BeginJournalUnit(fileblock_);
        if (!IsamOkFlag) {
            unitDepth_ = 0;
            // Unlock may change the status, so the journal's failure is carried across it.
            const SavedIsamStatus failure;
            Unlock();
            failure.Restore();
            ReportHardError();
            return false;
        }
    }
    return true;
}

bool FileblockObject::EndChangeUnit()
{
    bool ended = true;
    // The journal unit ends while the lock is still held, and only when the outermost level
    // closes: of two nested units, the first end merely lowers the depth from 2 to 1.
    if (unitDepth_ > 0 && --unitDepth_ == 0 && fileblock_ && fileblock_->saveMode) {
        // As with Unlock, an error status that existed before is kept.
        const SavedIsamStatus before;
        EndJournalUnit(fileblock_);
        ended = IsamOkFlag;
        if (ended)
            before.Restore();
        else
            ReportHardError();
    }
    // Unlock stands first so that the lock is given up even when the journal unit failed to end.
    return Unlock() && ended;
}

// Works only inside a unit in save mode. Depth and lock stay as they are, so the matching
// EndChangeUnit must still follow.
bool FileblockObject::AbandonChangeUnit()
{
    if (unitDepth_ == 0 || !fileblock_ || !fileblock_->saveMode)
        return false;
    AbandonJournalUnit(fileblock_);
    if (IsamOkFlag)
        return true;
    ReportHardError();
    return false;
}

bool FileblockObject::IsLocked()
{
    return fileblock_ && IsFileblockLocked(fileblock_);
}

bool FileblockObject::IsReadLocked()
{
    return fileblock_ && IsFileblockReadLocked(fileblock_);
}

void FileblockObject::BuildKeyCut(const uint8_t* record, int index, std::string& key)
{
    // The caller's string may hold an older key, which a hook that sets nothing would otherwise
    // leave in place.
    key.clear();
    BuildKey(record, index, key);
    if (key.size() > kMaxKey)
        key.resize(kMaxKey);
}

// Takes back a half-made add: if index 3 refused its key, the keys of indexes 1 and 2 are deleted,
// then the record. It also ends the change unit and returns false, which AddRecord stores as its
// result.
bool FileblockObject::UndoAdd(int failedIndex, int32_t number, const uint8_t* record)
{
    // Remembered here because the undo steps clear the status as they go.
    const int32_t code = IsamErrorCode;
    bool undone = true;
    for (int j = 1; undone && !RolledBack(code) && j < failedIndex; ++j) {
        std::string key;
        ClearIsamStatus();
        BuildKeyCut(record, j, key);
        if (IsamOkFlag)
            DeleteKey(fileblock_, j, number, key);
        // A missing key is fine: an empty key is not added at all when addEmptyKeys_ is off.
        undone = IsamOkFlag || IsamErrorCode == isamerr::KeyToDeleteNotFound;
    }
    if (undone && !RolledBack(code)) {
        ClearIsamStatus();
        DeleteRec(number); // the whole chain of sections
        undone = IsamOkFlag;
    }
    EndChangeUnit();
    // The caller sees the original error if the undo worked, otherwise UndoFailed, which says that
    // record and indexes may no longer agree.
    SetIsamError(undone ? code : isamerr::UndoFailed);
    ReportHardError();
    return false;
}

bool FileblockObject::AddRecord(int32_t& number, const uint8_t* record)
{
    if (!CanAccess())
        return false;
    ++transactionDepth_;
    bool ok = BeginChangeUnit();
    if (ok) {
        // The record comes first, because the keys need the number it is given.
        AddRec(number, record);
        ok = IsamOkFlag;
        if (!ok) {
            // EndChangeUnit may set an error of its own; the reason the add failed must outlive
            // it.
            const SavedIsamStatus failure;
            EndChangeUnit();
            failure.Restore();
        }
    }
    for (int i = 1; ok && i <= fileblock_->numberOfKeys; ++i) {
        std::string key;
        BuildKeyCut(record, i, key);
        // BuildKey can fail through the status, so it is tested before the key is used; an empty
        // key is skipped unless empty keys are wanted.
        if (IsamOkFlag && (addEmptyKeys_ || !key.empty()))
            AddKey(fileblock_, i, number, key);
        if (!IsamOkFlag)
            ok = UndoAdd(i, number, record);
    }
    if (ok)
        ok = EndChangeUnit();
    FinishTransaction();
    return ok;
}

// Opens a change unit and reads the record as it now stands, so the caller can compare it under
// the lock. On true the unit stays open and the caller must end it; on false it has been ended
// already.
bool FileblockObject::LockAndReread(int32_t number, std::vector<uint8_t>& stored)
{
    if (!BeginChangeUnit())
        return false;
    // Code 0 means the status already describes the failure, and the callers that pass it restore
    // that status themselves.
    const auto fail = [&](int32_t code) {
        EndChangeUnit();
        if (code != 0)
            SetIsamError(code);
        return false;
    };
    // A number the data file does not hold reads as a deleted record.
    if (number < 1 || number > fileblock_->keys[0].highest) {
        // Four bytes of 0xFF are not 0, so the default IsRecDeleted takes them for a deleted
        // record.
        stored.assign(4, 0xFF);
        return true;
    }
    const int32_t length = GetRecLen(number);
    if (!IsamOkFlag) {
        const SavedIsamStatus failure;
        fail(0);
        failure.Restore();
        return false;
    }
    try {
        // At least four bytes, zero-filled, so that IsRecDeleted can read its flag.
        stored.assign(static_cast<size_t>(std::max(length, 4)), 0);
    } catch (const std::bad_alloc&) {
        return fail(isamerr::NoMemoryForCopy);
    }
    // Goes in as the room in the buffer.
    int32_t delivered = static_cast<int32_t>(stored.size());
    GetRecord(number, stored.data(), delivered);
    if (!IsamOkFlag) {
        const SavedIsamStatus failure;
        fail(0);
        failure.Restore();
        return false;
    }
    return true;
}

// Removes the record only if it still equals `record`, the caller's copy, which also supplies the
// keys to delete. The keys go first and the record last.
bool FileblockObject::DeleteRecord(int32_t number, const uint8_t* record)
{
    if (!CanAccess())
        return false;
    ++transactionDepth_;
    std::vector<uint8_t> stored;
    bool ok = LockAndReread(number, stored);
    // Already gone is what the caller wanted, so this counts as success.
    if (ok && IsRecDeleted(stored.data())) {
        ok = EndChangeUnit();
    } else if (ok && !EqualRec(record, stored.data())) {
        EndChangeUnit();
        SetIsamError(isamerr::RecordChangedElsewhere);
        ReportHardError();
        ok = false;
    } else if (ok) {
        stored = {};
        const int n = fileblock_->numberOfKeys;
        // Notes which indexes really lost a key, so the undo puts back those and no others.
        std::bitset<kMaxKeys + 1> removed;
        for (int i = 1; ok && i <= n; ++i) {
            std::string key;
            BuildKeyCut(record, i, key);
            if (IsamOkFlag)
                DeleteKey(fileblock_, i, number, key);
            // A key that was not there is no error: an empty key may have been left out when the
            // record was added.
            if (IsamOkFlag)
                removed.set(static_cast<size_t>(i));
            else if (IsamErrorCode == isamerr::KeyToDeleteNotFound)
                ClearIsamStatus();
            else
                ok = false;
        }
        if (ok) {
            DeleteRec(number);
            ok = IsamOkFlag;
        }
        if (ok) {
            ok = EndChangeUnit();
        } else {
            // Put back the keys that were removed.
            const int32_t code = IsamErrorCode;
            bool undone = true;
            // A unit rolled back by its journal skips the loop and keeps `undone` true, so the
            // original code is reported.
            for (int j = 1; undone && !RolledBack(code) && j <= n; ++j) {
                if (!removed.test(static_cast<size_t>(j)))
                    continue;
                std::string key;
                ClearIsamStatus();
                BuildKeyCut(record, j, key);
                if (IsamOkFlag)
                    AddKey(fileblock_, j, number, key);
                undone = IsamOkFlag;
            }
            EndChangeUnit();
            SetIsamError(undone ? code : isamerr::UndoFailed);
            ReportHardError();
        }
    }
    FinishTransaction();
    return ok;
}

// Replaces a record only if the stored one still equals `oldRecord`. Indexes whose key changes are
// updated first, in order, and the record is written last; `done` and `partlyDone` tell the undo
// how far this got.
bool FileblockObject::UpdateRecord(int32_t number, const uint8_t* oldRecord, const uint8_t* newRecord)
{
    // The early returns below touch no engine call, so an old error would otherwise look like the
    // result of this one.
    ClearIsamStatus();
    if (!CanAccess())
        return false;
    if (EqualRec(oldRecord, newRecord))
        return true;
    ++transactionDepth_;
    std::vector<uint8_t> stored;
    bool ok = LockAndReread(number, stored);
    if (ok && (IsRecDeleted(stored.data()) || !EqualRec(oldRecord, stored.data()))) {
        // Unlike a delete, an update of a record that is gone is a conflict, with its own code.
        const int32_t code =
            IsRecDeleted(stored.data()) ? isamerr::RecordDeletedElsewhere : isamerr::RecordChangedElsewhere;
        EndChangeUnit();
        SetIsamError(code);
        ReportHardError();
        ok = false;
    } else if (ok) {
        stored = {};
        const int n = fileblock_->numberOfKeys;
        // Both key lists are numbered like the indexes, so entry 0 stays unused. They are kept for
        // the undo, which then needs no further call of BuildKey.
        std::vector<std::string> oldKeys(static_cast<size_t>(n) + 1);
        std::vector<std::string> newKeys(static_cast<size_t>(n) + 1);
        int done = 0;            // indexes 1..done are changed completely
        bool partlyDone = false; // index done + 1 had its old key removed
        for (int i = 1; ok && i <= n; ++i) {
            // Both keys are built before the index is touched, so a failing hook leaves index i as
            // it was.
            BuildKeyCut(newRecord, i, newKeys[static_cast<size_t>(i)]);
            if (IsamOkFlag)
                BuildKeyCut(oldRecord, i, oldKeys[static_cast<size_t>(i)]);
            if (!IsamOkFlag) {
                ok = false;
                break;
            }
            const std::string& oldKey = oldKeys[static_cast<size_t>(i)];
            const std::string& newKey = newKeys[static_cast<size_t>(i)];
            if (oldKey != newKey) {
                DeleteKey(fileblock_, i, number, oldKey);
                if (!IsamOkFlag && IsamErrorCode != isamerr::KeyToDeleteNotFound) {
                    ok = false;
                    break;
                }
                ClearIsamStatus();
                if (addEmptyKeys_ || !newKey.empty()) {
                    AddKey(fileblock_, i, number, newKey);
                    if (!IsamOkFlag) {
                        // The old key is out and the new one is not in; the undo must still
                        // restore the old key here.
                        partlyDone = true;
                        ok = false;
                        break;
                    }
                }
            }
            done = i;
        }
        if (ok) {
            // If this write fails, `done` equals n and the undo covers each index whose key
            // changed.
            PutRec(number, newRecord);
            ok = IsamOkFlag;
        }
        if (ok) {
            ok = EndChangeUnit();
        } else {
            const int32_t code = IsamErrorCode;
            bool undone = true;
            // If the add fails in index 3, `done` is 2 and `last` is 3: indexes 1 and 2 lose the
            // new key and regain the old one, index 3 only regains the old one.
            const int last = partlyDone ? done + 1 : done;
            for (int j = 1; undone && !RolledBack(code) && j <= last; ++j) {
                const std::string& oldKey = oldKeys[static_cast<size_t>(j)];
                const std::string& newKey = newKeys[static_cast<size_t>(j)];
                if (oldKey == newKey)
                    continue;
                ClearIsamStatus();
                if (j <= done) {
                    DeleteKey(fileblock_, j, number, newKey);
                    // The new key may be missing because it was empty and left out.
                    if (!IsamOkFlag && IsamErrorCode != isamerr::KeyToDeleteNotFound) {
                        undone = false;
                        break;
                    }
                    ClearIsamStatus();
                }
                if (addEmptyKeys_ || !oldKey.empty()) {
                    AddKey(fileblock_, j, number, oldKey);
                    undone = IsamOkFlag;
                }
            }
            EndChangeUnit();
            SetIsamError(undone ? code : isamerr::UndoFailed);
            ReportHardError();
        }
    }
    FinishTransaction();
    return ok;
}

void FileblockObject::GetRecord(int32_t number, uint8_t* buffer, int32_t& length)
{
    if (CanAccess())
        GetRec(number, buffer, length);
}

// Returns 0 when access is refused. In this and the following methods the leading :: selects the
// engine's function; the bare name would mean the method itself.
int32_t FileblockObject::KeysInIndex(int index)
{
    int32_t count = 0;
    if (CanAccess())
        WithRetries([&] { count = ::KeysInIndex(fileblock_, index); });
    return count;
}

void FileblockObject::NextKey(int index, int32_t& reference, std::string& key)
{
    if (CanAccess())
        WithRetries([&] { ::NextKey(fileblock_, index, reference, key); });
}

void FileblockObject::NextKeyAfter(int index, int32_t& reference, std::string& key)
{
    if (CanAccess())
        WithRetries([&] { ::NextKeyAfter(fileblock_, index, reference, key); });
}

void FileblockObject::PrevKey(int index, int32_t& reference, std::string& key)
{
    if (CanAccess())
        WithRetries([&] { ::PrevKey(fileblock_, index, reference, key); });
}

void FileblockObject::FindKey(int index, int32_t& reference, const std::string& key)
{
    if (!CanAccess())
        return;
    // Stored keys were cut to 40 bytes, so a longer search key could not match one exactly.
    const std::string cut = key.substr(0, kMaxKey);
    WithRetries([&] { ::FindKey(fileblock_, index, reference, cut); });
}

void FileblockObject::SearchKey(int index, int32_t& reference, std::string& key)
{
    if (CanAccess())
        WithRetries([&] { ::SearchKey(fileblock_, index, reference, key); });
}

void FileblockObject::FindKeyAndRef(int index, int32_t& reference, std::string& key, int direction)
{
    if (CanAccess())
        WithRetries([&] { ::FindKeyAndRef(fileblock_, index, reference, key, direction); });
}

bool FileblockObject::IsNet()
{
    return CanAccess() && fileblock_ && IsFileblockNet(fileblock_);
}

bool FileblockObject::IsSaveMode()
{
    return CanAccess() && fileblock_ && fileblock_->saveMode;
}

int FileblockObject::IndexCount()
{
    // Without access or an open fileblock the answer is 0, which also keeps the null pointer from
    // the engine.
    return CanAccess() && fileblock_ ? ::IndexCount(fileblock_) : 0;
}

int32_t FileblockObject::RecordLength()
{
    return CanAccess() && fileblock_ ? ::RecordLength(fileblock_) : 0;
}

// Rebuilds the open files with their present layout and opens them again in the same modes. True
// means that both steps worked; after a false return the fileblock may be open or closed.
bool FileblockObject::RebuildAndReopen()
{
    if (!fileblock_)
        return false;
    const Fileblock& fb = *fileblock_;
    IsamIndDescr description{};
    // The layout and modes are copied out before Close, after which the fileblock can no longer be
    // read. Index k goes to entry k - 1.
    for (int k = 1; k <= fb.numberOfKeys; ++k)
        description[static_cast<size_t>(k - 1)] = {fb.keys[static_cast<size_t>(k)].keyLength,
                                                   fb.keys[static_cast<size_t>(k)].allowDuplicates};
    const int numberOfKeys = fb.numberOfKeys;
    const int32_t recordLength = fb.RecordLength();
    const bool readOnly = fb.readOnly;
    const bool saveMode = fb.saveMode;
    const bool network = fb.net != nullptr;
    // A rebuild renames and rewrites the files: never under another
    // workstation, never for a read-only open. The set stays open as it is.
    if (readOnly || IsamFileHeldElsewhere(fileblock_->data)) {
        SetIsamError(readOnly ? isamerr::ReadOnlyFileblock : isamerr::HeldElsewhere);
        ReportHardError();
        return false;
    }
    Close();
    if (fileblock_)
        return false;
    RunRebuildHooks(addEmptyKeys_, [&] { Rebuild(recordLength, numberOfKeys, description); });
    const bool rebuilt = IsamOkFlag;
    // Opening overwrites the status, so the rebuild's result is saved first.
    const SavedIsamStatus rebuild;
    // After a failed rebuild the files are opened as they now stand, where
    // they still open; the caller learns the rebuild's failure.
    WithRetries([&] { OpenFileblock(fileblock_, name_, readOnly, false, saveMode, network); });
    // The open above does not go through InitOpen, which would set addEmptyKeys_ back to true, so
    // AfterOpen is called here.
    if (fileblock_)
        AfterOpen();
    if (!rebuilt)
        rebuild.Restore();
    return rebuilt && fileblock_;
}

int32_t VarFileblockObject::GetRecLen(int32_t number)
{
    int32_t length = 0;
    WithRetries([&] { length = GetVariableRecordLength(fileblock_, number); });
    return length;
}

void VarFileblockObject::GetRec(int32_t number, uint8_t* buffer, int32_t& length)
{
    // `length` is the room on the way in and the size on the way out, so each try has to start
    // from the caller's value again.
    const int32_t capacity = length;
    WithRetries([&] {
        length = capacity;
        GetVariableRecord(fileblock_, number, buffer, length);
    });
}

// Takes its own lock so it also works outside a change unit; inside one, the lock merely nests.
// The engine call is made once, and its status is carried across Unlock, so the caller sees the
// result of the write.
void VarFileblockObject::PutRec(int32_t number, const uint8_t* record)
{
    if (!Lock())
        return;
    PutVariableRecord(fileblock_, number, record, RecLen(record));
    if (!IsamOkFlag)
        ReportHardError();
    const SavedIsamStatus result;
    Unlock();
    result.Restore();
}

void VarFileblockObject::AddRec(int32_t& number, const uint8_t* record)
{
    if (!Lock())
        return;
    // RecLen measures the record's content, and the engine returns the new record's number in
    // `number`.
    AddVariableRecord(fileblock_, number, record, RecLen(record));
    if (!IsamOkFlag)
        ReportHardError();
    const SavedIsamStatus result;
    Unlock();
    result.Restore();
}

void VarFileblockObject::DeleteRec(int32_t number)
{
    if (!Lock())
        return;
    // The caller's keys are not touched here; DeleteRecord and UndoAdd deal with those.
    DeleteVariableRecord(fileblock_, number);
    if (!IsamOkFlag)
        ReportHardError();
    const SavedIsamStatus result;
    Unlock();
    result.Restore();
}

// BuildKeyTrampoline needs CurrentFileblockObject, so this must run inside RunRebuildHooks, as
// InitRebuild and RebuildAndReopen do.
void VarFileblockObject::Rebuild(int32_t recordLength, int numberOfKeys, const IsamIndDescr& description)
{
    RebuildVarFileblock(name_, recordLength, numberOfKeys, BuildKeyTrampoline, description, lastReIndex_);
    if (!IsamOkFlag)
        ReportHardError();
}

void VarFileblockObject::Reorganize(int32_t newRecordLength, int numberOfKeys, const IsamIndDescr& description,
                                    int32_t oldRecordLength, int32_t sizeChange)
{
    // Sets only the current object, for the two trampolines; the progress hook and
    // ReIndexAddEmptyKeys keep the values they have.
    FileblockObject* const previous = CurrentFileblockObject;
    CurrentFileblockObject = this;
    ReorganizeVarFileblock(name_, newRecordLength, numberOfKeys, description, oldRecordLength, sizeChange,
                           BuildKeyTrampoline, ConvertTrampoline, lastReIndex_);
    CurrentFileblockObject = previous;
    if (!IsamOkFlag)
        ReportHardError();
}
