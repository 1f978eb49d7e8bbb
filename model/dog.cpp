// The animal object's life: clearing, recall by identifier or name, store
// and delete with the alias name records, and the alias list.
#include "model/dog.h"

#include "engine/status.h"
#include "model/breed_keys.h"
#include "model/common_routines.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/sorted_text_list.h"
#include "model/text_basics.h"

#include <algorithm>
#include <new>

namespace {

// A name record as read: its record number and its bytes.
struct StoredName {
    int32_t reference;
    RawRecord record;
};

// The name records that carry `identifier`, in key order.
std::vector<StoredName> StoredNamesOf(Breed_File& file, int32_t identifier)
{
    // The records are gathered before the caller acts on them, so StoreAliases can delete name
    // records without disturbing this walk through the index.
    std::vector<StoredName> names;
    const std::string identifierKey = Number_To_KeyStr(identifier);
    std::string key = identifierKey;
    int32_t reference = 0;
    file.SearchKey(NameRecordAnimalIndex, reference, key);
    // `key` is compared after every step, because the index goes on into the keys of other
    // animals.
    while (IsamOkFlag && key == identifierKey) {
        StoredName name{reference, {}};
        int32_t length = kNameRecordLength;
        file.GetRecord(reference, name.record.data(), length);
        // A failed read ends the walk with the names found so far. Its status stays set for the
        // caller unless its class is NotFound, which is cleared below.
        if (!IsamOkFlag)
            break;
        // An index entry alone is not enough: length, kind and identifier must all fit, or the
        // record is passed over.
        if (length == kNameRecordLength && RecordKind(name.record.data()) == NameRecordKind &&
            ReadInt32(name.record.data(), kRecordIdentifierOffset) == identifier)
            names.push_back(name);
        file.NextKey(NameRecordAnimalIndex, reference, key);
    }
    // Running past the last one is no failure.
    if (!IsamOkFlag && IsamErrorClass() == isamclass::NotFound)
        ClearIsamStatus();
    return names;
}

} // namespace

TDog::TDog(Breed_File& file) : file_(file)
{
    // Starts as an empty animal with identifier 0. The file is held by reference and must outlive
    // the object.
    GuardModelCall("constructor TDog.Init", [&] { ClearData(); });
}

void TDog::ClearData()
{
    GuardModelCall("procedure TDog.ClearData", [&] {
        permID_ = 0;
        recalledRecord_ = 0;
        // raw_ is the copy of the stored record and record_ the one being edited; SaveData
        // receives both.
        ClearDataRecord(raw_, AnimalRecordKind);
        ClearCurrentData();
    });
}

void TDog::ClearCurrentData()
{
    GuardModelCall("procedure TDog.ClearCurrentData", [&] {
        // Zeros first, then the fields whose empty value is set explicitly. permID_,
        // recalledRecord_ and raw_ are left alone, which DeleteData depends on.
        record_.fill(0);
        record_[FieldOffset(DogField::Sex)] = static_cast<uint8_t>(SexLetters[UnknownLetter]);
        record_[FieldOffset(DogField::Reliability)] = 255;
        SetDateAt(DogField::BirthDate, kNoDate);
        SetDateAt(DogField::DeathDate, kNoDate);
        for (auto& list : titleLists_)
            list.clear();
        aliases_.clear();
        ancestors_.clear();
    });
}

bool TDog::RecallData(int32_t identifier)
{
    return GuardModelCall(
        "function TDog.RecallData", [&] { return "\nPermID = " + std::to_string(identifier); },
        [&] {
            ClearForRead();
            if (identifier <= 0) {
                // No read follows on this path, so the stored copy left by an earlier animal has
                // to be cleared here.
                ClearDataRecord(raw_, AnimalRecordKind);
                return false;
            }
            recalledRecord_ = file_.ReadData(record_, raw_, identifier);
            // Whatever else was read is no stored copy of this animal.
            if (RecordKind(raw_.data()) != AnimalRecordKind ||
                ReadInt32(raw_.data(), kRecordIdentifierOffset) != identifier) {
                // The stored copy becomes a blank record that carries only its kind and the
                // requested identifier, and no record number is remembered.
                recalledRecord_ = 0;
                ClearDataRecord(raw_, AnimalRecordKind);
                WriteInt32(raw_.data(), kRecordIdentifierOffset, identifier);
            }
            // The identifier is taken even when the animal was not found, so after false permID_
            // can still be the one asked for.
            return TakeRecalled(identifier);
        });
}

std::optional<bool> TDog::RecallDataAt(int32_t reference)
{
    return GuardModelCall(
        "function TDog.RecallData", [&] { return "\nRecord = " + std::to_string(reference); },
        [&]() -> std::optional<bool> {
            ClearForRead();
            file_.ReadDataAt(record_, raw_, reference);
            // Nothing means the read itself failed; false means the record was read but is no
            // animal or has no name.
            if (!IsamOkFlag)
                return std::nullopt;
            const int32_t identifier = ReadInt32(raw_.data(), kRecordIdentifierOffset);
            if (RecordKind(raw_.data()) != AnimalRecordKind || identifier <= 0) {
                // The bytes read belong to something else, so the working record and the stored
                // copy are both emptied.
                ClearData();
                return false;
            }
            recalledRecord_ = reference;
            return TakeRecalled(identifier);
        });
}

// ClearData without the stored copy, which the read clears itself.
void TDog::ClearForRead()
{
    permID_ = 0;
    recalledRecord_ = 0;
    ClearCurrentData();
}

// The animal just read is `identifier`; true when it has a name.
bool TDog::TakeRecalled(int32_t identifier)
{
    // Must come before ReadAllAliases, which looks up the name records by permID_.
    permID_ = identifier;
    ReadAllAliases();
    // The name is a short string whose first byte is its length, so 0 means no name.
    return record_[FieldOffset(DogField::Name)] != 0;
}

bool TDog::RecallData(std::string_view name)
{
    // Declared outside the guarded call so that the error text can show the identifier found by
    // then.
    int32_t identifier = 0;
    return GuardModelCall(
        "function TDog.RecallData",
        [&] { return "\nPermID = " + std::to_string(identifier) + " - Name = " + std::string(name); },
        [&] {
            if (name.empty())
                return false;
            // "#123" asks for identifier 123. If the digits cannot be read the identifier is 0,
            // which RecallData refuses.
            const bool written = name.front() == '#';
            int32_t record = 0;
            if (written) {
                if (!ReadDecimal(name.substr(1), identifier))
                    identifier = 0;
            } else {
                identifier = file_.Get_Animal_PermID(name, record);
            }
            const bool found = RecallIdentified(identifier, record);
            // A name that was not found stays in the emptied object, cut to the record's length; a
            // "#" entry is no name and is not kept.
            if (!found && !written)
                WriteShortString(record_.data(), FieldOffset(DogField::Name), name.substr(0, kRecordNameLength));
            return found;
        });
}

bool TDog::RecallIdentified(int32_t identifier, int32_t record)
{
    // A known record number allows a direct read, but its result counts only if the record holds
    // the expected identifier. Otherwise, and after a failed read, the animal is looked up by
    // identifier.
    if (record != 0) {
        const std::optional<bool> found = RecallDataAt(record);
        if (found && permID_ == identifier)
            return *found;
    }
    return RecallData(identifier);
}

void TDog::PrepareStore()
{
    // Set before anything is written, so it stays set even if the store fails.
    DataSetChanged = true;
    if (!IsValidSex(GetSex()))
        record_[FieldOffset(DogField::Sex)] = static_cast<uint8_t>(SexLetters[UnknownLetter]);
    const DogFieldLayout& notation = Layout(DogField::Notation);
    for (int32_t which = 0; which < notation.count; ++which) {
        // A reference into record_, so the cut is made in place: with 10 places, a length byte of
        // 200 becomes 10 and readers stay inside the element.
        uint8_t& length = record_[FieldOffset(DogField::Notation) + which * ElementBytes(notation)];
        length = std::min<uint8_t>(length, static_cast<uint8_t>(notation.places));
    }
}

SaveDataResult TDog::StoreData()
{
    // The animal is read again after a successful store, which also refills the alias list that
    // StoreAliases empties.
    return Store(true);
}

SaveDataResult TDog::StoreDataLast()
{
    // Without the read afterwards the alias list is empty once the animal is stored or deleted, so
    // the object should not be stored again before a new recall.
    return Store(false);
}

SaveDataResult TDog::Store(bool recall)
{
    const std::string routine = "PermID = " + std::to_string(permID_) + "\nprocedure TDog.StoreData";
    try {
        PrepareStore();

        // The record and its alias records are one unit of change: after a
        // crash the data set holds the animal wholly as before or as after.
        ChangeUnit unit(file_);
        if (!unit.Begun())
            return SaveDataResult::Failed;
        // Kept for the case where the unit cannot be ended: by then the identifier may have been
        // set by SaveData and the alias list emptied by StoreAliases.
        const int32_t identifierBefore = permID_;
        const std::vector<std::string> aliasesBefore = aliases_;
        const SaveDataResult result = file_.SaveData(record_, raw_, permID_);
        if (result == SaveDataResult::Failed)
            return result;
        if ((result == SaveDataResult::Stored || result == SaveDataResult::Deleted) && permID_ > 0) {
            // The names of a deleted animal go with it.
            if (result == SaveDataResult::Deleted)
                aliases_.clear();
            // For a deleted animal the list is empty here, so all its name records are deleted.
            StoreAliases();
        }
        if (!unit.End()) {
            // Undone whole: the object keeps the animal to be stored again.
            permID_ = identifierBefore;
            aliases_ = aliasesBefore;
            return SaveDataResult::Failed;
        }
        if (recall)
            RecallData(permID_);
        return result;
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception and must be caught first, or running out of memory
        // would leave as a ModelError.
        file_.MemoryError();
        return SaveDataResult::Failed;
    } catch (const std::exception&) {
        throw ModelError(routine);
    }
}

// The alias list becomes the animal's name records: records of names still
// listed stay, the others are deleted, and each name not yet stored is added.
void TDog::StoreAliases()
{
    // The animal's own name is no alias. Once it is off the list, a name record that still carries
    // it is deleted below.
    RemoveAlias(GetName());
    for (StoredName& stored : StoredNamesOf(file_, permID_)) {
        // RemoveAlias both tests and ticks off, so what remains afterwards is exactly what must be
        // added. With A and B listed and B and C stored, B stays, C is deleted and A is added.
        if (!RemoveAlias(ReadShortString(stored.record.data(), kRecordNameOffset)))
            file_.DeleteRecord(stored.reference, stored.record.data());
    }
    for (const std::string& alias : aliases_) {
        RawRecord record;
        ClearDataRecord(record, NameRecordKind);
        WriteInt32(record.data(), kRecordIdentifierOffset, permID_);
        WriteShortString(record.data(), kRecordNameOffset, alias);
        int32_t number = 0;
        file_.AddRecord(number, record.data());
    }
    aliases_.clear();
}

bool TDog::DeleteData()
{
    return GuardModelCall("procedure TDog.DeleteData", [&] {
        // Deleting is storing an emptied animal: the identifier and the stored copy survive this
        // call, so SaveData still knows which record is meant.
        ClearCurrentData();
        return StoreData() == SaveDataResult::Deleted;
    });
}

int32_t TDog::GetAliasCount() const
{
    return static_cast<int32_t>(aliases_.size());
}

bool TDog::AddAlias(std::string_view name)
{
    return GuardModelCall("function TDog.AddAlias", [&] {
        // The cut comes before the trim, so leading blanks count toward the length limit.
        const std::string_view alias = TrimText(name.substr(0, kRecordNameLength));
        if (alias.empty())
            return false;
        AddSortedText(aliases_, alias);
        return true;
    });
}

bool TDog::RemoveAlias(std::string_view name)
{
    return GuardModelCall("function TDog.RemoveAlias", [&] { return RemoveSortedText(aliases_, name); });
}

std::string TDog::GetAliasName(int32_t index) const
{
    static constexpr std::string_view kRoutine = "procedure TDog.GetAliasName";
    return GuardModelCall(kRoutine, [&] {
        // Indexes run from 0 to GetAliasCount() - 1; any other raises ModelError instead of
        // reading outside the list.
        if (index < 0 || index >= GetAliasCount())
            throw ModelError(kRoutine);
        return aliases_[static_cast<size_t>(index)];
    });
}

bool TDog::IsAlias(std::string_view name) const
{
    return GuardModelCall("function TDog.IsAlias", [&] { return FindSortedText(aliases_, name) != aliases_.end(); });
}

void TDog::ReadAllAliases()
{
    try {
        // permID_ must be set already. The names go in through AddAlias, so they are trimmed and
        // blank ones are left out.
        aliases_.clear();
        for (const StoredName& name : StoredNamesOf(file_, permID_))
            AddAlias(ReadShortString(name.record.data(), kRecordNameOffset));
    } catch (const std::bad_alloc&) {
        file_.MemoryError();
    } catch (const std::exception&) {
        throw ModelError("procedure TDog.ReadAllAliases");
    }
}
