// Opening a breed data set: open, or create when the data file does not
// exist, or rebuild when the files are damaged; then check the header and
// read the settings.
#include "model/breed_file.h"

#include "engine/engine_state.h"
#include "engine/error_codes.h"
#include "engine/file_io.h"
#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "engine/isam.h"
#include "model/breed_header.h"
#include "model/breed_keys.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "model/model_error.h"
#include "model/record_packing.h"
#include "model/setup_file.h"
#include "model/stored_data_file.h"

#include <algorithm>
#include <new>

std::unique_ptr<Breed_File> CurrentBreedFile;
int32_t FileFormatVersion = kBreedFormatVersion;
bool SaveAlways = false;
bool AutomaticRebuild = true;

namespace {

constexpr uint8_t kRegionLocking = 2;
// 4,096 buffers for the pages of the name indexes and three times as many
// for the smaller ones of the number indexes, at most 25 MB, taken as they
// are used: at 100,000 animals every index stays in memory, so that a look-up
// by name reads no page of the file.
constexpr int32_t kPageBuffers = 4096;

// Data sets opened by this process; see OpenGeneration.
uint64_t DataSetsOpened = 0;

// Open failures that mean damaged files, which a rebuild repairs. Busy or
// locked data sets, missing files and the rest are reported instead: a
// rebuild must never run under other workstations or over what an
// interrupted rebuild left.
bool IsFileDamage(int32_t code)
{
    using namespace isamerr;
    static constexpr int32_t kDamage[] = {NeedsReindex,    TooManyKeys,         ReadError, BadPageSize,
                                          BadMaxKeyLength, TooManyItemsPerPage, Damaged,   RepairFailed};
    return std::find(std::begin(kDamage), std::end(kDamage), code) != std::end(kDamage);
}

IsamIndDescr BreedIndexDescription()
{
    IsamIndDescr description;
    InitIsamIndDescr(description);
    return description;
}

} // namespace

Breed_File::Breed_File(bool readOnly, bool readLocks) : readOnly_(readOnly), readLocks_(readLocks) {}

Breed_File::~Breed_File()
{
    try {
        Done();
    } catch (const ModelError&) {
        // Closing goes on in the base; a destructor raises nothing.
    }
}

std::unique_ptr<Breed_File> Breed_File::Init(const std::string& name, bool readOnly, bool saveMode)
{
    return Opened(name, readOnly, !readOnly, saveMode);
}

std::unique_ptr<Breed_File> Breed_File::InitLockedReader(const std::string& name)
{
    return Opened(name, true, true, false);
}

std::unique_ptr<Breed_File> Breed_File::Opened(const std::string& name, bool readOnly, bool readLocks, bool saveMode)
{
    return GuardModelCall("constructor Breed_File.Init", [&]() -> std::unique_ptr<Breed_File> {
        std::unique_ptr<Breed_File> file;
        try {
            file.reset(new Breed_File(readOnly, readLocks));
            if (!file->Open(name, saveMode))
                return nullptr;
            file->openGeneration_ = ++DataSetsOpened;
        } catch (const std::bad_alloc&) {
            if (!file) {
                ShowModelMessage({ModelMessageKind::Error, IsamErrorMessage(isamerr::NoMemoryForCopy), kHelpIsamError});
                return nullptr;
            }
            file->MemoryError();
            return nullptr;
        }
        return file;
    });
}

bool Breed_File::Open(const std::string& name, bool saveMode)
{
    indexVersion_ = 1;
    if (!IsamInitialized() && InitIsamEngine(kRegionLocking, kPageBuffers) == 0) {
        ShowModelMessage({ModelMessageKind::Error, IsamErrorMessage(IsamErrorCode), kHelpIsamError});
        return false;
    }
    const bool network = IsamNetType() != 0;
    AutomaticRebuild = true;
    opening_ = true;
    openFailureReported_ = false;
    rebuildRefusalShown_ = false;
    const bool open = (InitOpen(name, readOnly_, !readLocks_, saveMode, network) && HasBreedIndexes()) ||
                      OpenAfterFailure(name, saveMode, network);
    if (open)
        CheckHeader();
    opening_ = false;
    if (!open)
        return false;

    SetAddEmptyKeys(false);
    fileName_ = name;
    static_cast<BreedSettings&>(*this) = BreedSettings();
    Read_Setup(*this);
    DataSetChanged = false;
    return true;
}

// A data file that does not have the six indexes (a rebuild cut off between
// its data pass and its re-index leaves none) is damage: it is closed and
// rebuilt, never used without its indexes.
bool Breed_File::HasBreedIndexes()
{
    if (IndexCount() == kBreedIndexes)
        return true;
    FileblockObject::Done();
    SetIsamError(isamerr::TooManyKeys);
    return false;
}

bool Breed_File::OpenAfterFailure(const std::string& name, bool saveMode, bool network)
{
    const int32_t code = IsamErrorCode;
    if (code == isamerr::FileNotFound && !readOnly_)
        return CreateDataSet(name, saveMode, network);
    if (IsFileDamage(code) && !readOnly_) {
        // A dialog file that cannot be read is set up anew, but not while
        // another workstation holds the data set.
        const std::string base = SplitFileblockName(name).dataBase;
        if (code == isamerr::ReadError && IsamFileNotInUse(ResolveFileName(WithExtension(base, kDataExtension))))
            IsamDeleteFile(WithExtension(base, kDialogExtension));
        return RebuildDataSet(name, saveMode, network);
    }
    ReportOpenFailure();
    return false;
}

bool Breed_File::CreateDataSet(const std::string& name, bool saveMode, bool network)
{
    if (!InitCreate(name, kBreedSectionLength, kBreedIndexes, BreedIndexDescription(), false, false, saveMode,
                    network)) {
        ReportOpenFailure();
        return false;
    }
    // The header has no keys: a new data set holds no names.
    SetAddEmptyKeys(false);
    RawRecord header;
    BuildHeaderRecord(header, 0, indexVersion_);
    int32_t number = 0;
    if (!AddRecord(number, header.data())) {
        ReportOpenFailure();
        return false;
    }
    return true;
}

bool Breed_File::RebuildDataSet(const std::string& name, bool saveMode, bool network)
{
    // The keys are built with the version of the data set's own header.
    indexVersion_ = StoredIndexVersion(name, indexVersion_);
    if (!InitRebuild(name, kBreedSectionLength, kBreedIndexes, BreedIndexDescription(), false, readOnly_, readOnly_,
                     saveMode, network)) {
        ReportOpenFailure();
        return false;
    }
    ReportDroppedRecords();
    return true;
}

void Breed_File::ReportOpenFailure()
{
    if (!openFailureReported_)
        ShowModelMessage({ModelMessageKind::Error, IsamErrorMessage(IsamErrorCode), kHelpIsamError});
    openFailureReported_ = true;
}

void Breed_File::CheckHeader()
{
    RawRecord header{};
    if (!ReadHeader(header)) {
        opening_ = false;
        FileblockObject::Done();
        throw ModelError("constructor Breed_File.Init");
    }
    indexVersion_ = ReadInt32(header.data(), kRecordSireOffset);
    FileFormatVersion = std::max(ReadInt32(header.data(), kRecordDamOffset), kBreedFormatVersion);
    BuildRecordFormat();
    recordFormat_.emplace(RecordFormat);
}

bool Breed_File::ReadHeader(RawRecord& header)
{
    int32_t length = static_cast<int32_t>(header.size());
    GetRecord(1, header.data(), length);
    return IsamOkFlag && IsBreedHeader(header.data(), length);
}

void Breed_File::Done()
{
    if (fileName_.empty())
        return;
    GuardModelCall("destructor Breed_File.Done", [&] {
        // Emptied first: a failing close reaches HardError, which may call Done again.
        fileName_.clear();
        static_cast<BreedSettings&>(*this) = BreedSettings();
        FileblockObject::Done();
    });
}

void CloseBreedFile(std::unique_ptr<Breed_File>& file)
{
    GuardModelCall("procedure CloseBreedFile", [&] {
        if (!file)
            return;
        file->Done();
        file.reset();
    });
}
