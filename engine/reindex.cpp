/*
 * Builds the indexes of a fileblock anew from its data file. After the data file has been checked
 * against its header, a fresh index file is created, the fileblock is opened, and the whole data
 * file is read once per index. Each pass collects the keys of the live records and then builds
 * that index's tree. A key refused as a duplicate goes to a log, and its record can be deleted
 * along with the keys that earlier passes gave it. The first failure decides the final status, and
 * a failure after the old files were replaced leaves the data file marked as open.
 */
#include "engine/reindex.h"

#include "engine/call_guard.h"
#include "engine/coding.h"
#include "engine/error_codes.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/index_keys.h"
#include "engine/isam.h"
#include "engine/os_error.h"
#include "engine/record_buffers.h"
#include "engine/tree_builder.h"
#include "engine/variable_records.h"

#include <cerrno>
#include <cstdio>
#include <unordered_set>

// While false, a record whose key comes out empty is left out of that index and is not logged.
bool ReIndexAddEmptyKeys = false;

namespace {

constexpr int32_t kFixedLimit = 65535;
constexpr int32_t kVariableLimit = 65520;

bool Fail(int32_t code)
{
    SetIsamError(code);
    return false;
}

// The data file must be what its header says, since the new indexes will
// point into it.
bool CheckDataFile(const std::string& dataName, int32_t& recordLength)
{
    IsamFile data;
    data.name = dataName;
    if (!IsamOpenFile(data, false, false))
        return false;
    int64_t size = 0;
    uint8_t header[kDataHeaderSize];
    bool ok = IsamFileSize(data, size) && IsamReadAt(data, 0, kDataHeaderSize, header);
    if (ok) {
        KeyDescriptor d;
        uint8_t keys = 0;
        DecodeDataHeader(header, d, keys);
        recordLength = d.size;
        if (!DataFileFitsHeader(data, size, d))
            ok = Fail(isamerr::ReindexDataInconsistent);
    }
    // Closed on every path, and a failed close fails the check as well.
    const bool closed = IsamCloseFile(data);
    return ok && closed;
}

// The file is created by the first Write, so a run with nothing to report leaves no log.
class Log {
public:
    explicit Log(std::string name) : name_(std::move(name)) {}
    ~Log() { Close(); }

    bool Write(const std::string& bytes)
    {
        if (!file_) {
            file_ = std::fopen(name_.c_str(), "wb");
            if (!file_)
                return IoFailure();
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            return IoFailure();
        return true;
    }
    bool Opened() const { return file_ != nullptr; }
    bool Close()
    {
        if (!file_)
            return true;
        // Buffered output may reach the disk only here, so a write error can first show at the
        // close. BuildIndexes therefore calls Close itself, as the destructor drops the result.
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        return ok || IoFailure();
    }

private:
    // A stream call may fail without setting errno; EIO then stands in, so that the code still
    // names an error.
    static bool IoFailure() { return Fail(isamerr::OsErrorFirst + WindowsErrorFromErrno(errno != 0 ? errno : EIO)); }

    std::string name_;
    std::FILE* file_ = nullptr;
};

// What the passes of one run share. `result` and `log` are references and must outlive it.
struct Run {
    Fileblock* fb = nullptr;
    int numberOfKeys = 0;
    IsamBuildKey buildKey = nullptr;
    bool variable = false;
    bool deleteRecords = false;
    int32_t recordLength = 0;
    // Holds the current record. It starts at one section and grows when a longer variable record
    // turns up.
    std::vector<uint8_t> record;
    ReIndexResult& result;
    Log& log;

    bool BuildKey(int32_t length, int index, std::string& key)
    {
        (void)length;
        key.clear();
        buildKey(record.data(), index, key);
        // The callback has no return value: it reports failure by clearing IsamOkFlag.
        if (!IsamOkFlag)
            return Fail(isamerr::KeyBuildFailed);
        // Cut before the comparison with the index's own key length, so a key of 45 bytes fits an
        // index of length 40 but is too long for one of 30.
        if (key.size() > 40)
            key.resize(40);
        return true;
    }

    // Logs a key that could not be added and, when asked, deletes its record.
    bool NotAdded(int index, int32_t number, int32_t length, const std::string& key)
    {
        ++result.keysNotAdded;
        std::string line =
            "Key:<" + key + "> KeyNr: " + std::to_string(index) + " Ref: " + std::to_string(number) + " not added\r\n";
        if (deleteRecords) {
            line += "Data record deleted - Dump follows\r\n";
            line.append(reinterpret_cast<const char*>(record.data()), static_cast<size_t>(length));
            line += "\r\n\r\n";
        }
        // The log comes before the deletion: if the dump cannot be written, the record stays.
        if (!log.Write(line))
            return false;
        result.logWritten = true;
        if (!deleteRecords)
            return true;
        // The trees of the earlier indexes are already built and point to this record: at index 3,
        // its keys leave indexes 1 and 2. Later passes will not meet the record.
        for (int earlier = 1; earlier < index; ++earlier) {
            std::string earlierKey;
            if (BuildKey(length, earlier, earlierKey))
                DeleteKey(fb, earlier, number, earlierKey);
            // A key may be missing there, for instance an empty one that was skipped, and that
            // must not end the run.
            ClearIsamStatus();
        }
        if (variable)
            DeleteVariableRecord(fb, number);
        else
            DeleteRecord(fb, number);
        if (!IsamOkFlag)
            return false;
        MarkRecordNotLive(number);
        ++result.recordsDeleted;
        return true;
    }

    // The next record of the pass; length 0 at the end.
    bool NextRecord(int32_t& number, int32_t& length)
    {
        if (!variable) {
            int64_t size = 0;
            if (!PassFileSize(fb->data, size))
                return false;
            for (;;) {
                ++number;
                // The quotient counts record 0 and drops a partial record at the end: 1050 bytes
                // at length 100 give 10, so the last number read is 9.
                if (int64_t{number} >= size / recordLength) {
                    length = 0;
                    return true;
                }
                if (!BufferedRead(fb->data, fb->RecordPosition(number), recordLength, record.data()))
                    return false;
                // A first 32-bit value of 0 marks a live record; others are passed over.
                if (DecodeFixed32(record.data()) == 0) {
                    length = recordLength;
                    return true;
                }
            }
        }
        for (;;) {
            bool complete = true;
            if (!ReadNextVariableRecord(fb->data, recordLength, number, length, complete,
                                        static_cast<int32_t>(record.size()), record.data())) {
                if (IsamErrorCode != isamerr::RecordTooLong)
                    return false;
                ClearIsamStatus(); // a broken chain is skipped
                continue;
            }
            if (complete)
                return true;
            // After growing, the loop reads the same record again, since `number` was left one
            // below its head.
            if (!AllocateRecordBuffer(record, static_cast<size_t>(length)))
                return false;
        }
    }

    // The pass gathers the index's keys and builds its tree once they are
    // all known: from those gathered so far when the pass stops early. A key
    // equal to one gathered before it, in an index without duplicates, is
    // not added, as a key added one at a time would be refused.
    bool IndexPass(int index)
    {
        TreeBuilder tree(*fb, index);
        const bool passed = GatherKeys(index, tree);
        // Saved before Build, which may change the status, so that the reason the gathering
        // stopped is the one reported.
        const SavedIsamStatus pass;
        const bool built = tree.Build();
        if (!passed)
            pass.Restore();
        return passed && built;
    }

    bool GatherKeys(int index, TreeBuilder& tree)
    {
        const KeyDescriptor& d = fb->keys[static_cast<size_t>(index)];
        // Filled only for an index without duplicates. It holds the keys seen so far, so its
        // memory grows with the file.
        std::unordered_set<std::string> gathered;
        // Each index reads the file from the start, and its size is asked again.
        RewindReadBuffer();
        int32_t number = 0;
        int32_t read = 0;
        int32_t added = 0;
        for (;;) {
            int32_t length = 0;
            if (!NextRecord(number, length))
                return false;
            if (length == 0)
                return true;
            ++read;
            std::string key;
            if (!BuildKey(length, index, key))
                return false;
            if (!key.empty() || ReIndexAddEmptyKeys) {
                if (key.size() > d.keyLength)
                    return Fail(isamerr::KeyTooLong);
                // Of two records with the same key the lower number wins: records 1 and 2 with key
                // "A" leave 1 in the index and send 2 to NotAdded.
                if (d.allowDuplicates || gathered.insert(key).second) {
                    tree.Add(key, number);
                    ++added;
                } else if (!NotAdded(index, number, length, key)) {
                    return false;
                }
            }
            if (IsamReorganizeProgress) {
                IsamReorganizeProgress(index, read, added, length, record.data());
                if (!IsamOkFlag)
                    return Fail(isamerr::ReorganizeAborted);
            }
        }
    }
};

// Builds every index into the fresh index file; false on a failure, whose
// code the status keeps.
bool BuildIndexes(const std::string& name, const std::string& dataName, const std::string& logName, int numberOfKeys,
                  ReIndexResult& result, bool deleteRecords, IsamBuildKey buildKey, bool variableRecords,
                  int32_t recordLength)
{
    // The throw-away data file was created under the log's name, so it has to go before the log
    // can use that name.
    if (!IsamDeleteFile(logName))
        return false;
    {
        IsamFile data;
        data.name = dataName;
        uint8_t patch[5];
        EncodeFixed32(patch, static_cast<uint32_t>(numberOfKeys));
        patch[4] = 0;
        // The data file keeps its old header, so the new number of keys is written straight into
        // it while the fileblock is still closed.
        const bool patched = IsamOpenFile(data, false, false) && IsamWriteAt(data, 16, 5, patch);
        // The close stands first in the condition so that it also runs when the patch failed.
        if (!IsamCloseFile(data) || !patched)
            return false;
    }
    Log log(logName);
    Run run{nullptr, numberOfKeys, buildKey, variableRecords, deleteRecords, recordLength, {}, result, log};
    OpenFileblock(run.fb, name, false, false, false, false);
    if (!run.fb)
        return false;
    // No target, because these passes read records and add none.
    StartBuffering(recordLength, nullptr);
    bool ok = AllocateRecordBuffer(run.record, static_cast<size_t>(recordLength));
    // Index 0 is the data file itself, so the passes start at 1.
    for (int index = 1; ok && index <= numberOfKeys; ++index)
        ok = run.IndexPass(index);
    // Taken at once, because the clean-up below runs after a failure too and can overwrite the
    // status.
    const int32_t code = ok ? 0 : IsamErrorCode;
    run.record = {};
    EndBuffering();
    ok = log.Close() && ok;
    const int32_t logCode = IsamOkFlag ? 0 : IsamErrorCode;
    CloseFileblock(run.fb);
    const int32_t closeCode = IsamOkFlag ? 0 : IsamErrorCode;
    DiscardFileblock(run.fb);
    // The earliest failure wins: a pass before the log, the log before the close.
    const int32_t failure = code != 0 ? code : logCode != 0 ? logCode : closeCode;
    if (failure != 0)
        SetIsamError(failure);
    return failure == 0;
}

// After a failed run the old indexes are gone and the index file holds only
// what was built so far, if anything: the data file's open marker is set,
// so that the next open reports 10010 and the data set is rebuilt instead
// of used with incomplete indexes.
void MarkDataFileOpen(const std::string& dataName)
{
    // The steps below can change the status, and the caller must still see why the run failed.
    const SavedIsamStatus failure;
    IsamFile data;
    data.name = dataName;
    const uint8_t marker = 1;
    if (IsamOpenFile(data, false, false))
        IsamWriteAt(data, kOpenMarkerOffset, 1, &marker);
    IsamCloseFile(data);
    failure.Restore();
}

} // namespace

void ReIndexFileblock(const std::string& name, int numberOfKeys, const IsamIndDescr& description, ReIndexResult& result,
                      bool deleteRecords, IsamBuildKey buildKey, bool variableRecords)
{
    result = ReIndexResult{};
    if (!EnterEngineCall())
        return;
    const FileblockNames names = SplitFileblockName(name);
    const std::string dataName = WithExtension(names.dataBase, kDataExtension);
    int32_t recordLength = 0;
    // This return and the ones below come before any file is replaced, so the old indexes stay
    // usable and no marker is set.
    if (!CheckDataFile(dataName, recordLength))
        return;
    if (recordLength > (variableRecords ? kVariableLimit : kFixedLimit)) {
        SetIsamError(isamerr::RecordSectionTooLong);
        return;
    }
    if (variableRecords) {
        EnsureVariableRecordBuffer(static_cast<uint16_t>(recordLength));
        if (!IsamOkFlag) {
            SetIsamError(isamerr::NoMemoryForBuffers);
            return;
        }
    }
    // A fresh index file beside a throw-away data file; this also removes the
    // old index and dialog files, and any older log.
    const std::string logName = WithExtension(names.dataBase, kLogExtension);
    // BuildIndexes runs only if the files could be created; a failure of either marks the data
    // file.
    if (!CreateFileblockFiles(logName, WithExtension(names.indexBase, kIndexExtension),
                              WithExtension(names.dataBase, kDialogExtension), recordLength, numberOfKeys,
                              description) ||
        !BuildIndexes(name, dataName, logName, numberOfKeys, result, deleteRecords, buildKey, variableRecords,
                      recordLength))
        MarkDataFileOpen(dataName);
}
