// One open breed data set: the engine's fileblock of variable-length records
// with the breed's settings (breed_settings.h) and the layout of its three
// kinds of record (breed_record.h). It opens, creates or rebuilds the files,
// checks the header record, builds the six keys of every record
// (breed_keys.h), packs, scrambles and stores animal records and reads them
// back, hands out animal identifiers and finds animals by name.
//
// Files: the data set's name with ".dat", ".ix" and ".dia" (the engine's) and
// ".cfg" (the settings). The data file has sections of 256 bytes.
//
// Engine failures raise nothing: they reach HardError, which shows them, and
// callers read IsamOkFlag. Other failures raise the ModelError of the
// operation ("procedure Breed_File.ReadData").
#pragma once

#include "engine/fileblock_object.h"
#include "model/breed_record.h"
#include "model/breed_settings.h"
#include "model/calendar_date.h"
#include "model/field_format.h"
#include "model/model_error.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

constexpr int32_t kBreedSectionLength = 256;

enum class SaveDataResult {
    Stored,    // added, changed or already so; the identifier names it
    Deleted,   // the name was empty: the record is gone
    NotStored, // a new animal without a name: nothing to store
    NameTaken, // the name the animal was read under now belongs to another one
    Failed,    // the engine or the packing failed; the user has been told
};

// The front of an animal's stored record: its name and parents from the
// record's head, its sex and birth date from the start of its packed body.
struct AnimalFront {
    std::string name;
    int32_t sire = 0;
    int32_t dam = 0;
    char sex = 0;
    STDate born = kNoDate;
};

class Breed_File : public VarFileblockObject, public BreedSettings {
public:
    // Opens the data set `name` (its path without extension), creates it when
    // its data file does not exist, or rebuilds it when its files are
    // damaged. A failure that was reported to the user, such as a busy data
    // set or a failed creation or rebuild, gives none; a header of another
    // version or any other failure raises the ModelError of
    // "constructor Breed_File.Init". A read-only data set is never written.
    static std::unique_ptr<Breed_File> Init(const std::string& name, bool readOnly, bool saveMode);
    // Opens another data set to read from while other workstations may be
    // changing it: read-only, but taking the engine's locks, so that a read
    // lock keeps its records steady. It is never created, rebuilt or written.
    static std::unique_ptr<Breed_File> InitLockedReader(const std::string& name);
    ~Breed_File() override;

    // Closes the fileblock and forgets the settings; the settings file is not written.
    void Done() override;

    void BuildKey(const uint8_t* record, int index, std::string& key) override;
    bool EqualRec(const uint8_t* a, const uint8_t* b) override;
    int32_t RecLen(const uint8_t* record) override;
    // The record's length, but never less than a raw record: a stored copy
    // read for comparison is then always as large as EqualRec reads.
    int32_t GetRecLen(int32_t number) override;
    void HardError() override;
    void MemoryError();
    // False once the data set is closed (by Done, or by a rebuild that
    // failed): every operation then fails with 10080 and shows nothing.
    bool CanAccess() override;

    // The animal whose registered name has the name's key, else the animal
    // of the alias with that key; 0 when neither exists.
    int32_t Get_Animal_PermID(std::string_view name);
    // The same, also giving the record the registered name led to (0 when
    // an alias matched or nothing did): a reader can take the animal there.
    int32_t Get_Animal_PermID(std::string_view name, int32_t& animalRecord);
    bool IsAnimalInData(std::string_view name);
    // Reads animal `identifier` into `raw` and, when it is there, into
    // `animal` (name, parents and the unpacked body). `animal` is left as it
    // was otherwise: the caller clears it first and tests IsamOkFlag and the
    // identifier in `raw`. The record read, 0 when the look-up found none.
    int32_t ReadData(AnimalRecord& animal, RawRecord& raw, int32_t identifier);
    // ReadData of the animal in record `reference` (one the name index led
    // to), without the look-up by identifier: `raw` keeps the record's own.
    void ReadDataAt(AnimalRecord& animal, RawRecord& raw, int32_t reference);
    // What the front of animal `identifier`'s stored record says, read
    // alone: nothing after the birth date is read, and nothing is unpacked.
    // False when no such animal is stored or that front is damaged (an
    // engine failure was shown).
    bool ReadAnimalFront(int32_t identifier, AnimalFront& front);
    // The same of record `reference` (one a parent index led to), without
    // the look-up by identifier; false also when the record is not that
    // animal's (any more).
    bool ReadAnimalFrontAt(int32_t reference, int32_t identifier, AnimalFront& front);
    // Stores `animal`, `raw` being the record as last read (cleared for a new
    // animal). A new animal receives the next identifier in `identifier`.
    SaveDataResult SaveData(AnimalRecord& animal, RawRecord& raw, int32_t& identifier);
    // A header is valid; a name or animal record when its name is not empty.
    bool ValidRec(const uint8_t* record) const;

    // The registered name of the first animal whose name key is at or after
    // the partial name's (mode 0), of the animal before it (1) or after it
    // (2); empty when there is none.
    std::string GetCompleteName(int mode, std::string_view partialName);
    // The same, with the identifier of the animal named (0 with no name): a
    // walk along the name index needs no second look-up by name.
    std::string GetCompleteName(int mode, std::string_view partialName, int32_t& identifier);
    // A walk along the name index: the key and reference of the animal
    // reached last (reference 0: none yet).
    struct NamePlace {
        std::string key;
        int32_t reference = 0;
    };
    // Moves `place` to the first animal along the name index, or to the one
    // after it: GetCompleteName's mode 0 from the empty name and then mode 2,
    // without a search by name for each step. Searches of the name index
    // between two steps do not lead it astray. False at the end and on a
    // failure.
    bool NextNamePlace(NamePlace& place);
    // The registered name in record `reference` and the identifier stored
    // with it; empty when the record cannot be read.
    std::string NameAt(int32_t reference, int32_t& identifier);
    // The last identifier handed out, deleted animals included.
    int32_t GetNumberOfIDs();
    // Animals with a name.
    int32_t GetNumberOfNames();

    // The data set's name; empty once it is closed.
    const std::string& GetBreedFileName() const { return fileName_; }
    bool IsOpen() const { return !fileName_.empty() && Handle(); }
    bool IsReadOnly() const { return readOnly_; }
    // Each Init that opens a data set numbers it one above the last, so a set
    // opened again is told from the object before it even where the new one
    // lies at the same address.
    uint64_t OpenGeneration() const { return openGeneration_; }
    void SetEncryption(bool encryption) { encryption_ = encryption; }
    // 0: name keys keep only letters, digits and blanks; 1: whole names.
    int32_t GetIndexVersion() const { return indexVersion_; }
    // Rebuilds the indexes so that every name key follows the new version.
    // Refused, with a message naming them, when two names would share a key
    // under it; the result tells whether the version is in force.
    bool SetIndexVersion(int32_t version);
    // What became of the data set when its files were to be rebuilt in place.
    enum class RebuildOutcome {
        Rebuilt, // rebuilt and open again
        Refused, // another workstation has it open or locked: nothing was touched
        Failed,  // the rebuild failed; the set is open again as its files stand
        Closed,  // the rebuild failed and the files do not open: the set is closed
    };
    // Rebuilds the files under the fileblock lock: the automatic rebuild, the
    // change of sort order and the re-index of data maintenance. Engine
    // failures on the way are not shown one by one; the status keeps the
    // failure's code.
    RebuildOutcome RebuildInPlace();
    // Shows a failed rebuild and, when the set was closed, tells the program.
    void ReportFailedRebuild(RebuildOutcome outcome);
    // The re-index: the data file and every index (missing or damaged ones
    // too) rebuilt in place, then how many records the rebuild dropped and
    // where they are kept. Refused, with a message, while another workstation
    // has the data set open; any other failure is shown as a failed rebuild.
    // True when the data set was rebuilt and is open again.
    bool ReIndexDataSet();
    // Another workstation has the data set open (or locked).
    bool HeldByOtherWorkstations();
    // While on, HardError shows no engine error of class 1 or 2 (a record
    // not found, a duplicate key, a lock held too long): the caller reports
    // it itself, from the status or, when a later call has cleared that,
    // from the first such error kept (0 none). Other errors are shown as
    // always, and those of class 3 and 4 still end the program.
    void SetCallerReportsRecordErrors(bool on) { callerReportsRecordErrors_ = on; }
    bool CallerReportsRecordErrors() const { return callerReportsRecordErrors_; }
    int32_t KeptRecordError() const { return keptRecordError_; }
    void SetKeptRecordError(int32_t code) { keptRecordError_ = code; }

private:
    Breed_File(bool readOnly, bool readLocks);
    static std::unique_ptr<Breed_File> Opened(const std::string& name, bool readOnly, bool readLocks, bool saveMode);

    // Runs `body` under the guard of `routine`, except that running out of
    // memory is shown by MemoryError and gives `fallback`.
    template <typename Result, typename Body>
    Result GuardMemory(std::string_view routine, Result fallback, Body&& body)
    {
        return GuardModelCall(routine, [&]() -> Result {
            try {
                return body();
            } catch (const std::bad_alloc&) {
                MemoryError();
                return fallback;
            }
        });
    }

    bool Open(const std::string& name, bool saveMode);
    bool HasBreedIndexes();
    bool OpenAfterFailure(const std::string& name, bool saveMode, bool network);
    bool CreateDataSet(const std::string& name, bool saveMode, bool network);
    bool RebuildDataSet(const std::string& name, bool saveMode, bool network);
    void CheckHeader();
    // Reports the engine's failure unless HardError already has.
    void ReportOpenFailure();
    void RebuildQuietly();
    void ReportDroppedRecords();

    bool ReadHeader(RawRecord& header);
    // Steps over records of another kind than an animal (the empty key a
    // header may hold in older data sets).
    bool MoveToAnimal(int32_t& reference, std::string& key, bool backwards);
    // Reads record `reference` into `raw` and, when it holds an animal (animal
    // `identifier` when one is given), unpacks it into `animal`.
    void ReadAnimalAt(AnimalRecord& animal, RawRecord& raw, int32_t reference, std::optional<int32_t> identifier);
    // ReadAnimalFrontAt without its guard.
    bool FrontAt(int32_t reference, int32_t identifier, AnimalFront& front);
    bool FindNameCollision(int32_t version, std::string& first, std::string& second);
    SaveDataResult AddAnimal(RawRecord& record, int32_t& identifier);
    enum class PackOutcome { Packed, Failed, NameTaken, Unpackable };
    // The record SaveData writes for `animal` (its identifier the one its
    // stored name leads to, 0 for none), the revision date set to today.
    PackOutcome PackForSave(AnimalRecord& animal, const RawRecord& raw, int32_t identifier, RawRecord& record);

    std::string fileName_;
    bool readOnly_;
    uint64_t openGeneration_ = 0;
    bool readLocks_; // a read-only data set that still takes the engine's locks
    bool encryption_ = false;
    int32_t indexVersion_ = 1;
    bool opening_ = false;
    bool openFailureReported_ = false;
    bool rebuilding_ = false;
    // The user was told that the damaged set cannot be rebuilt while others have it open.
    bool rebuildRefusalShown_ = false;
    bool callerReportsRecordErrors_ = false;
    int32_t keptRecordError_ = 0;
    std::optional<FieldFormat> recordFormat_;
};

// The data set the user works on, or none.
extern std::unique_ptr<Breed_File> CurrentBreedFile;
// The format version of the last data set opened, at least 4.
extern int32_t FileFormatVersion;
// The "Save Always" option: an animal is rewritten even when only its
// revision date changed.
extern bool SaveAlways;
// A file read error rebuilds the data set quietly while this is on; every
// Init switches it on.
extern bool AutomaticRebuild;

void CloseBreedFile(std::unique_ptr<Breed_File>& file);

// Breed_File::SetCallerReportsRecordErrors for as long as it lives, with
// the errors kept from its start.
class RecordErrorsToCaller {
public:
    explicit RecordErrorsToCaller(Breed_File& file)
        : file_(file), before_(file.CallerReportsRecordErrors()), keptBefore_(file.KeptRecordError())
    {
        file_.SetCallerReportsRecordErrors(true);
        file_.SetKeptRecordError(0);
    }
    ~RecordErrorsToCaller()
    {
        file_.SetCallerReportsRecordErrors(before_);
        file_.SetKeptRecordError(keptBefore_);
    }
    RecordErrorsToCaller(const RecordErrorsToCaller&) = delete;
    RecordErrorsToCaller& operator=(const RecordErrorsToCaller&) = delete;

    // The first error kept from the user while it lived; 0 none.
    int32_t Kept() const { return file_.KeptRecordError(); }

private:
    Breed_File& file_;
    bool before_;
    int32_t keptBefore_;
};

// "Isam Error: <code> Class: <class>", a line feed and the code's text.
std::string IsamErrorMessage(int32_t code);
