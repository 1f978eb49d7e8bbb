// A fileblock wrapped in an object whose virtual operations the application
// overrides (how to build each key, compare and measure records, handle a
// hard error). On top of the engine calls it retries busy or locked calls
// after random pauses, nests fileblock locks, and runs keyed transactions
// that change a record together with all its keys and undo the key changes
// when a step fails.
//
// The object is made in two steps, so that the derived class's operations
// are in force while it opens: construct it, then call one of the Init
// operations; on failure the engine status tells why and the caller frees it.
#pragma once

#include "engine/fileblock.h"
#include "engine/reindex.h"
#include "engine/reorganize.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr int32_t kRetryBudgetMs = 768;

class FileblockObject {
public:
    FileblockObject();
    virtual ~FileblockObject();
    FileblockObject(const FileblockObject&) = delete;
    FileblockObject& operator=(const FileblockObject&) = delete;

    bool InitOpen(const std::string& name, bool readOnly, bool readOnlyNoLocks, bool saveMode, bool network);
    bool InitCreate(const std::string& name, int32_t recordLength, int numberOfKeys, const IsamIndDescr& description,
                    bool readOnly, bool readOnlyNoLocks, bool saveMode, bool network);
    bool InitRebuild(const std::string& name, int32_t recordLength, int numberOfKeys, const IsamIndDescr& description,
                     bool addEmptyKeys, bool readOnly, bool readOnlyNoLocks, bool saveMode, bool network);
    // Closes the fileblock (with retries). A derived class calls it from its
    // destructor; the base destructor only closes what is still open.
    virtual void Done();

    virtual void BuildKey(const uint8_t* record, int index, std::string& key) = 0;
    virtual bool EqualRec(const uint8_t* a, const uint8_t* b) = 0;
    virtual int32_t RecLen(const uint8_t* record) = 0;
    // The base refuses (10475): a reorganisation needs the application's conversion.
    virtual bool ConvertRec(const uint8_t* oldRecord, uint8_t* newRecord, int32_t& length);
    virtual bool LockErrorRetry();
    virtual void Progress(int index, int32_t read, int32_t written, const uint8_t* record, int32_t length);
    virtual void HardError() = 0;
    virtual void AfterOpen();
    virtual void AfterClose();
    virtual bool CanAccess();
    virtual bool IsRecDeleted(const uint8_t* record);
    virtual int32_t GetRecLen(int32_t number) = 0;
    // `length` in: the buffer's capacity; out: the bytes delivered.
    virtual void GetRec(int32_t number, uint8_t* buffer, int32_t& length) = 0;
    virtual bool Lock();
    virtual bool ReadLock();
    virtual bool Unlock();
    virtual bool IsLocked();
    virtual bool IsReadLocked();
    virtual void PutRec(int32_t number, const uint8_t* record) = 0;
    virtual void AddRec(int32_t& number, const uint8_t* record) = 0;
    virtual void DeleteRec(int32_t number) = 0;
    virtual void Rebuild(int32_t recordLength, int numberOfKeys, const IsamIndDescr& description) = 0;
    virtual void Reorganize(int32_t newRecordLength, int numberOfKeys, const IsamIndDescr& description,
                            int32_t oldRecordLength, int32_t sizeChange) = 0;

    void SetAddEmptyKeys(bool addEmptyKeys) { addEmptyKeys_ = addEmptyKeys; }
    bool AddEmptyKeys() const { return addEmptyKeys_; }

    // A unit of change: the fileblock's write lock and, in save mode, one
    // journaled unit (isam.h), so that what several transactions change
    // reaches the files together or not at all. Units nest; every
    // transaction is one.
    bool BeginChangeUnit();
    bool EndChangeUnit();
    // Puts back what the open unit (all of it, however deeply nested) has
    // changed, for a caller that finds it cannot complete; false when nothing
    // could be put back (outside save mode, or the repair failed).
    bool AbandonChangeUnit();

    // Keyed transactions: the record and every key, or nothing.
    bool AddRecord(int32_t& number, const uint8_t* record);
    // `record` is the record as the caller read it.
    bool DeleteRecord(int32_t number, const uint8_t* record);
    bool UpdateRecord(int32_t number, const uint8_t* oldRecord, const uint8_t* newRecord);
    void GetRecord(int32_t number, uint8_t* buffer, int32_t& length);

    int32_t KeysInIndex(int index);
    void NextKey(int index, int32_t& reference, std::string& key);
    void PrevKey(int index, int32_t& reference, std::string& key);
    // NextKey from the item given, whatever searched the index since (index_keys.h).
    void NextKeyAfter(int index, int32_t& reference, std::string& key);
    void FindKey(int index, int32_t& reference, const std::string& key);
    void SearchKey(int index, int32_t& reference, std::string& key);
    void FindKeyAndRef(int index, int32_t& reference, std::string& key, int direction);

    bool IsNet();
    bool IsSaveMode();
    int IndexCount();
    int32_t RecordLength();

    // Closes, rebuilds and reopens the fileblock; true when it is rebuilt and
    // open. Refused (10399), with the fileblock left open as it is, while
    // another workstation holds it; refused (10065) when it is read-only.
    // After a failed rebuild the files are opened again as they stand where
    // they still open, and the status keeps the rebuild's failure.
    bool RebuildAndReopen();

    Fileblock* Handle() const { return fileblock_; }
    const std::string& Name() const { return name_; }
    // What the last rebuild's re-index logged and dropped.
    const ReIndexResult& LastReIndex() const { return lastReIndex_; }

protected:
    // Repeats `call` while LockErrorRetry says so.
    template <typename Call>
    void WithRetries(Call call)
    {
        retryTime_ = 0;
        do {
            call();
        } while (LockErrorRetry());
    }
    // Reports a failure the layer cannot fix: at once, or after the running
    // transaction has unwound.
    void ReportHardError();
    // Runs a rebuild with this object reached by the engine's callbacks.
    void RunRebuildHooks(bool addEmptyKeys, const std::function<void()>& rebuild);

    Fileblock* fileblock_ = nullptr;
    std::string name_;
    int32_t lockNesting_ = 0;
    int32_t readLockNesting_ = 0;
    bool addEmptyKeys_ = true;
    int32_t retryTime_ = 0;
    ReIndexResult lastReIndex_;

private:
    bool LockNested(int32_t& nesting, int32_t& otherNesting, void (*engineLock)(Fileblock*));
    void BuildKeyCut(const uint8_t* record, int index, std::string& key);
    bool UndoAdd(int failedIndex, int32_t number, const uint8_t* record);
    bool LockAndReread(int32_t number, std::vector<uint8_t>& stored);
    void FinishTransaction();
    void Close();

    int transactionDepth_ = 0;
    int unitDepth_ = 0;
    bool hardErrorPending_ = false;
};

// Variable-length records (chains of sections).
class VarFileblockObject : public FileblockObject {
public:
    int32_t GetRecLen(int32_t number) override;
    void GetRec(int32_t number, uint8_t* buffer, int32_t& length) override;
    void PutRec(int32_t number, const uint8_t* record) override;
    void AddRec(int32_t& number, const uint8_t* record) override;
    void DeleteRec(int32_t number) override;
    void Rebuild(int32_t recordLength, int numberOfKeys, const IsamIndDescr& description) override;
    void Reorganize(int32_t newRecordLength, int numberOfKeys, const IsamIndDescr& description, int32_t oldRecordLength,
                    int32_t sizeChange) override;
};

// A unit of change of an object, held from its creation to End (or its end).
class ChangeUnit {
public:
    explicit ChangeUnit(FileblockObject& object) : object_(object), open_(object.BeginChangeUnit()) {}
    ~ChangeUnit()
    {
        if (open_)
            object_.EndChangeUnit();
    }
    ChangeUnit(const ChangeUnit&) = delete;
    ChangeUnit& operator=(const ChangeUnit&) = delete;

    bool Begun() const { return open_; }
    // False when the unit could not be committed: its changes were undone.
    bool End()
    {
        open_ = false;
        return object_.EndChangeUnit();
    }
    // Ends the unit with its changes put back; false when they could not be.
    bool Abandon()
    {
        if (!open_)
            return false;
        const bool putBack = object_.AbandonChangeUnit();
        End();
        return putBack;
    }

private:
    FileblockObject& object_;
    bool open_;
};

// The object whose BuildKey, Progress and ConvertRec a running rebuild reaches.
extern FileblockObject* CurrentFileblockObject;
