// The merge of imported animals into the open data set. Every import reader
// fills three incoming records for each input record (the animal, its sire
// and its dam: records on the data set that are never stored themselves) and
// hands them to ImportAnimalWithParents, which stores what agrees with the
// data set and reports what conflicts. A conflicting record is left as it is
// in the data set; a record that cannot be merged is skipped with a line in
// the report. Either way the reader goes on with its next record.
#pragma once

#include "exchange/import/import_conflicts.h"
#include "exchange/import/import_log.h"
#include "exchange/import/taken_incoming.h"
#include "model/breed_record.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Breed_File;
class TDog;

// Country of origin, description, breeder and owner: differences that
// "Ignore Minor Differences" lets pass.
inline constexpr uint32_t kMinorDifferences = 0x31400;

// Loads the stored animal whose registered name or alias is `name` (by the
// name index, then the aliases; a name "#" + number is a name like any
// other); true when there is one. An unknown name leaves `dog` empty with
// that name, an empty one leaves it empty. Throws when the data set failed
// (it has told the user).
bool RecallStoredByName(TDog& dog, std::string_view name);

// Marks as held without a date every title whose abbreviation (letter case
// ignored) is an item of the comma text `list`, unless the title already has
// a date. Items that name no title are ignored.
void ApplyTitleList(TDog& animal, std::string_view list);

// What a run of merges keeps from one row to the next. Above all, the
// stored parents it stored or found unchanged, each with the incoming
// records it took without conflict since its data last changed. Merging
// one of them again into the stored animal changes nothing, so while the
// reader holds the data set locked and writes to it only through
// ImportAnimalWithParents, that parent's recall, packing and compare are
// left out. A reader that writes to the data set otherwise (alias lines)
// calls Forget after it.
class MergedParents {
public:
    MergedParents();
    ~MergedParents();

    // True when `identifier` took the data `incoming` holds (as the merge
    // sees it) since its own data last changed.
    bool Holds(int32_t identifier, const FingerprintedText& incoming) const;
    void Keep(int32_t identifier, const FingerprintedText& incoming);
    // The animal's data changed.
    void Drop(int32_t identifier);
    void Forget();

    // What the merge sees of the incoming parent `incoming` of `role`, as
    // Holds and Keep take it. A reader names the same parents for a whole
    // litter: while they come in unchanged it is not worked out again.
    const FingerprintedText& IncomingData(ParentRole role, const TDog& incoming, bool ignoreMinorDifferences);

    // The objects a merge reads the stored animal and a stored parent into,
    // kept from one row to the next: each is recalled before it is used.
    TDog& StoredAnimal(Breed_File& file) { return Scratch(storedAnimal_, file); }
    TDog& StoredParent(Breed_File& file) { return Scratch(storedParent_, file); }

private:
    static TDog& Scratch(std::unique_ptr<TDog>& dog, Breed_File& file);

    struct LastIncoming {
        bool ignoreMinorDifferences = false;
        AnimalRecord record{};
        std::vector<std::string> aliases;
        FingerprintedText data; // empty until the first one
    };

    TakenIncoming merged_;
    std::array<LastIncoming, 2> last_;
    std::unique_ptr<TDog> storedAnimal_;
    std::unique_ptr<TDog> storedParent_;
};

// Merges the incoming sire and dam into their stored records and stores them,
// then the animal, which takes the stored parents' identifiers. The animal is
// found by its name or an alias, and is stored under its stored name. A
// stored parent of the animal is merged with the incoming one whatever its
// name. Each record whose conflict mask is not empty (minor differences
// aside when `ignoreMinorDifferences`) is not stored and goes to the report
// and the error list; parents stored before a conflict of the animal stay.
//
// A new parent link that would make the animal its own parent or ancestor
// is refused alone, with its lines in the report and the error list; the
// rest of the record is merged.
//
// Records that are not imported, each with the line "Error: <name> - not
// imported: <reason>" and `origin` in the report: a record without an
// animal name (no parent of it is stored either), one whose animal, sire or
// dam name begins with "#" (such a name would select an animal by its
// identifier), and one whose merge fails, an engine error of class 1 or 2
// included, which shows no message. Only a failure to write the report or
// the error list leaves, as ReportWriteError.
//
// `merged` belongs to the reader's run: one for all the records of a file.
void ImportAnimalWithParents(TDog& animal, TDog& sire, TDog& dam, ImportLog& log, bool ignoreMinorDifferences,
                             const ImportOrigin& origin, MergedParents& merged);

// Why a store under RecordErrorsToCaller failed: the engine's error, or the
// first one kept.
std::string StoreFailureReason(const Breed_File& file);

// "Error: <name> - not imported: <reason>", `origin` and the separator.
void WriteNotImported(LineSink& report, std::string_view name, std::string_view reason, const ImportOrigin& origin);

// An empty line, 75 '-' and an empty line: the end of every block of the report.
void WriteImportSeparator(LineSink& report);
