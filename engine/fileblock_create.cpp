/*
 * Creates and deletes the files of a fileblock. CreateFileblock splits the name and hands three
 * file names to CreateFileblockFiles, which checks the parameters, removes old files, then writes
 * the data file and, if there are keys, the index file. A failed create removes what it made and
 * leaves that failure's code in the status. No dialog file is made here.
 */
#include "engine/call_guard.h"
#include "engine/dialog_file.h"
#include "engine/error_codes.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/isam.h"

#include <vector>

namespace {

// Clears the status, so a missing old file does not count as a failure of the create or delete.
void DeleteQuietly(const std::string& name)
{
    IsamDeleteFile(name);
    ClearIsamStatus();
}

void DeleteDialogQuietly(const std::string& name)
{
    DeleteDialogFile(name);
    ClearIsamStatus();
}

bool CreateFail(int32_t code)
{
    SetIsamError(code);
    return false;
}

bool CreateDataFile(const std::string& name, int32_t recordLength, int numberOfKeys)
{
    IsamFile file;
    file.name = name;
    if (!IsamCreateFile(file))
        return false;
    KeyDescriptor header;
    header.firstFree = -1;
    header.size = recordLength;
    uint8_t bytes[kDataHeaderSize];
    EncodeDataHeader(header, static_cast<uint8_t>(numberOfKeys), 0, bytes);
    // Record 0 is zeroed to its full length first, then the 21 header bytes go over it; with
    // length 100, bytes 21 to 99 stay zero.
    const bool ok = IsamWriteZeros(file, 0, recordLength) && IsamWriteAt(file, 0, kDataHeaderSize, bytes);
    // The close comes first in the test so that it runs even after a failed write.
    return IsamCloseFile(file) && ok;
}

bool CreateIndexFile(const std::string& name, int numberOfKeys, const IsamIndDescr& description)
{
    std::vector<KeyDescriptor> indexes(static_cast<size_t>(numberOfKeys));
    int32_t rowSize = 0;
    for (int k = 0; k < numberOfKeys; ++k) {
        KeyDescriptor& d = indexes[static_cast<size_t>(k)];
        d.keyLength = description[static_cast<size_t>(k)].keyLength;
        // A key length of 10 gives 6 + 62 * 19 = 1184 bytes.
        d.size = 6 + kMaxItemsPerPage * (d.keyLength + 9);
        // Slots follow each other: key lengths 10 and 4 give sizes 1184 and 812, so the second
        // slot starts at 1184 and the row takes 1996 bytes.
        d.slotOffset = rowSize;
        d.itemsPerPage = kMaxItemsPerPage;
        d.allowDuplicates = description[static_cast<size_t>(k)].allowDuplicates;
        rowSize += d.size;
    }
    IsamFile file;
    file.name = name;
    if (!IsamCreateFile(file))
        return false;
    bool ok = IsamWriteZeros(file, 0, rowSize);
    for (const KeyDescriptor& d : indexes) {
        uint8_t bytes[kIndexHeaderSize];
        EncodeIndexHeader(d, bytes);
        ok = ok && IsamWriteAt(file, d.slotOffset, kIndexHeaderSize, bytes);
    }
    return IsamCloseFile(file) && ok;
}

} // namespace

bool CreateFileblockFiles(const std::string& dataName, const std::string& indexName, const std::string& dialogName,
                          int32_t recordLength, int numberOfKeys, const IsamIndDescr& description)
{
    if (recordLength < kMinRecordLength)
        return CreateFail(isamerr::BadRecordLength);
    if (numberOfKeys < 0 || numberOfKeys > kMaxKeys)
        return CreateFail(isamerr::BadKeyCount);
    // Checked before anything is deleted, so a bad description costs no data.
    for (int k = 0; k < numberOfKeys; ++k) {
        const uint8_t length = description[static_cast<size_t>(k)].keyLength;
        if (length < 1 || length > kMaxKeyLength)
            return CreateFail(isamerr::BadKeyLength);
    }
    DeleteQuietly(indexName);
    DeleteDialogQuietly(dialogName);
    DeleteQuietly(dataName);

    if (!CreateDataFile(dataName, recordLength, numberOfKeys)) {
        // Kept before the cleanup, which clears the status.
        const int32_t code = IsamErrorCode;
        DeleteQuietly(dataName);
        return CreateFail(code);
    }
    if (numberOfKeys > 0 && !CreateIndexFile(indexName, numberOfKeys, description)) {
        const int32_t code = IsamErrorCode;
        // Both files go, so no data file is left without its index.
        DeleteQuietly(indexName);
        DeleteQuietly(dataName);
        return CreateFail(code);
    }
    return true;
}

void CreateFileblock(const std::string& name, int32_t recordLength, int numberOfKeys, const IsamIndDescr& description)
{
    if (!EnterEngineCall())
        return;
    const FileblockNames names = SplitFileblockName(name);
    CreateFileblockFiles(WithExtension(names.dataBase, kDataExtension), WithExtension(names.indexBase, kIndexExtension),
                         WithExtension(names.dataBase, kDialogExtension), recordLength, numberOfKeys, description);
}

void DeleteFileblock(const std::string& name)
{
    if (!EnterEngineCall())
        return;
    const FileblockNames names = SplitFileblockName(name);
    DeleteQuietly(WithExtension(names.indexBase, kIndexExtension));
    DeleteDialogQuietly(WithExtension(names.dataBase, kDialogExtension));
    // Deleted last and not quietly: its result is the status the caller sees.
    IsamDeleteFile(WithExtension(names.dataBase, kDataExtension));
}
