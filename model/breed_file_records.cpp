// Reading and storing animals, finding them by name, and the keys and
// comparisons the engine asks of a breed data set's records.
#include "model/breed_file.h"

#include "engine/status.h"
#include "model/breed_keys.h"
#include "model/breed_messages.h"
#include "model/calendar_date.h"
#include "model/dog_fields.h"
#include "model/key_stream.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/record_packing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <span>

namespace {

// PackForSave stamps the revision date as the first field of the body, and EqualRec and FrontAt
// both count on it filling the first four packed bytes.
constexpr size_t kRevisionDateSize = 4;
// Enough of a record to tell its kind and identifier.
constexpr int32_t kRecordPrefix = kRecordKindOffset + 1;

// The packed length of an animal record; -1 when it does not fit the record.
int32_t PackedLength(const uint8_t* record, int32_t recordLength)
{
    // The length comes from the file, so it is tested before anything is sized by it. A record
    // shorter than the body's offset makes the last bound negative, and then even a packed length
    // of 0 gives -1.
    const int32_t packed = ReadInt32(record, kPackedLengthOffset);
    if (packed < 0 || packed > static_cast<int32_t>(kAnimalBodySize) ||
        packed > recordLength - static_cast<int32_t>(kPackedBodyOffset))
        return -1;
    return packed;
}

// The same for every data set: built once.
const KeyStream& DataSetKeyStream()
{
    static const KeyStream stream = BuildKeyStream();
    return stream;
}

// Tells a search that simply had no match from a real engine failure. It looks at the status of
// the latest engine call, so it must be asked before another call changes that.
bool NotFound()
{
    return !IsamOkFlag && IsamErrorClass() == isamclass::NotFound;
}

} // namespace

void Breed_File::BuildKey(const uint8_t* record, int index, std::string& key)
{
    // The engine calls this in the middle of its work: a failure is reported
    // through the status, never raised through it.
    try {
        // The version in force at this moment shapes the key, which is why SetIndexVersion changes
        // indexVersion_ before it starts the rebuild.
        key = BuildBreedKey(record, index, indexVersion_);
    } catch (const std::bad_alloc&) {
        key.clear();
        SetIsamError(isamerr::NoMemoryForCopy);
    }
}

// The identifier takes no part in the comparison. Bodies are compared packed and, in an encrypted
// set, scrambled, exactly as they lie in the record, so nothing is unpacked here.
bool Breed_File::EqualRec(const uint8_t* a, const uint8_t* b)
{
    if (RecordKind(a) != RecordKind(b))
        return false;
    if (RecordKind(a) == NameRecordKind)
        return ReadShortString(a, kRecordNameOffset) == ReadShortString(b, kRecordNameOffset);
    // Two headers count as equal whatever they hold, as do two records of any other kind without a
    // case of its own.
    if (RecordKind(a) != AnimalRecordKind)
        return true;
    // The length is read once and must be the same in both records and within the body's size
    // before it may bound the byte comparison below.
    const int32_t packed = ReadInt32(a, kPackedLengthOffset);
    if (ReadShortString(a, kRecordNameOffset) != ReadShortString(b, kRecordNameOffset) ||
        ReadInt32(a, kRecordSireOffset) != ReadInt32(b, kRecordSireOffset) ||
        ReadInt32(a, kRecordDamOffset) != ReadInt32(b, kRecordDamOffset) ||
        packed != ReadInt32(b, kPackedLengthOffset) || packed < 0 || packed > static_cast<int32_t>(kAnimalBodySize))
        return false;
    // The revision date counts only when every store must be written.
    const size_t from = SaveAlways ? 0 : std::min<size_t>(kRevisionDateSize, static_cast<size_t>(packed));
    // With SaveAlways off and a packed length of 120, bytes 4 to 119 are compared, 116 in all. A
    // body of 3 bytes has nothing beyond the date, and the minimum above keeps the count at 0
    // instead of letting it wrap round.
    return std::memcmp(a + kPackedBodyOffset + from, b + kPackedBodyOffset + from,
                       static_cast<size_t>(packed) - from) == 0;
}

int32_t Breed_File::RecLen(const uint8_t* record)
{
    // The leading colons pick the free function; without them this method would call itself.
    return ::RecLen(record);
}

int32_t Breed_File::GetRecLen(int32_t number)
{
    const int32_t length = VarFileblockObject::GetRecLen(number);
    return IsamOkFlag ? std::max(length, static_cast<int32_t>(kRawRecordSize)) : length;
}

bool Breed_File::ValidRec(const uint8_t* record) const
{
    switch (RecordKind(record)) {
    case HeaderRecordKind:
        return true;
    case NameRecordKind:
    case AnimalRecordKind:
        // This byte is the length of the stored name, so zero means an empty name. SaveData relies
        // on the test to choose between changing and deleting, and between adding and storing
        // nothing.
        return record[kRecordNameOffset] != 0;
    default:
        return false;
    }
}

int32_t Breed_File::Get_Animal_PermID(std::string_view name)
{
    int32_t animalRecord = 0;
    return Get_Animal_PermID(name, animalRecord);
}

// Registered names are searched before aliases, so an alias never hides an animal registered under
// the same key. When neither index has the key, the result is 0 and the status stays at not found,
// which callers must tell from a failure.
int32_t Breed_File::Get_Animal_PermID(std::string_view name, int32_t& animalRecord)
{
    animalRecord = 0;
    return GuardMemory<int32_t>("function Breed_File.Get_Animal_PermID", 0, [&]() -> int32_t {
        // An empty key returns before any engine call; without this reset the caller would see the
        // status of some earlier operation. PackForSave depends on it for a new animal, whose name
        // as read is empty.
        ClearIsamStatus();
        // The name is cut to the length a record can hold, so that an overlong name gives the key
        // its stored form would have.
        const std::string key = String_To_KeyStr(name.substr(0, kRecordNameLength), indexVersion_);
        if (key.empty())
            return 0;
        const std::pair<int, uint8_t> lookups[] = {{AnimalNameIndex, AnimalRecordKind},
                                                   {NameRecordNameIndex, NameRecordKind}};
        for (const auto& [index, kind] : lookups) {
            int32_t reference = 0;
            FindKey(index, reference, key);
            if (NotFound())
                continue;
            if (!IsamOkFlag)
                return 0;
            // Only the start of the record is read, as the kind and the identifier are all the
            // answer needs.
            uint8_t prefix[kRecordPrefix] = {};
            int32_t length = kRecordPrefix;
            GetRecord(reference, prefix, length);
            // A record that is too short or of another kind does not answer the search, which then
            // goes on to the next index.
            if (IsamOkFlag && length == kRecordPrefix && RecordKind(prefix) == kind) {
                if (kind == AnimalRecordKind)
                    animalRecord = reference;
                return ReadInt32(prefix, kRecordIdentifierOffset);
            }
        }
        return 0;
    });
}

bool Breed_File::IsAnimalInData(std::string_view name)
{
    // An alias counts too: the answer is true when the name leads to an animal by either index.
    return GuardModelCall("function Breed_File.IsAnimalInData", [&] { return Get_Animal_PermID(name) != 0; });
}

int32_t Breed_File::ReadData(AnimalRecord& animal, RawRecord& raw, int32_t identifier)
{
    return GuardModelCall("procedure Breed_File.ReadData", [&] {
        ClearDataRecord(raw, AnimalRecordKind);
        // A successful read overwrites this with the identifier stored in the record, so a caller
        // can see from `raw` whether it got the animal asked for.
        WriteInt32(raw.data(), kRecordIdentifierOffset, identifier);
        int32_t reference = 0;
        FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(identifier));
        if (!IsamOkFlag)
            return 0;
        ReadAnimalAt(animal, raw, reference, identifier);
        // The reference says only that the index had the identifier. It is returned even when
        // ReadAnimalAt failed to read the record or found another animal's there.
        return reference;
    });
}

void Breed_File::ReadDataAt(AnimalRecord& animal, RawRecord& raw, int32_t reference)
{
    GuardModelCall("procedure Breed_File.ReadData", [&] {
        ClearDataRecord(raw, AnimalRecordKind);
        // Without an expected identifier any animal record is accepted; the caller learns from
        // `raw` which one it is.
        ReadAnimalAt(animal, raw, reference, std::nullopt);
    });
}

bool Breed_File::ReadAnimalFront(int32_t identifier, AnimalFront& front)
{
    return GuardModelCall("procedure Breed_File.ReadData", [&] {
        if (identifier <= 0)
            return false;
        int32_t reference = 0;
        FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(identifier));
        return IsamOkFlag && FrontAt(reference, identifier, front);
    });
}

bool Breed_File::ReadAnimalFrontAt(int32_t reference, int32_t identifier, AnimalFront& front)
{
    // The reference may be out of date by now, so FrontAt checks the kind and identifier of what
    // it reads.
    return GuardModelCall("procedure Breed_File.ReadData",
                          [&] { return identifier > 0 && reference > 0 && FrontAt(reference, identifier, front); });
}

bool Breed_File::FrontAt(int32_t reference, int32_t identifier, AnimalFront& front)
{
    // The packed body begins with the revision date, the registration (its
    // length byte and the characters in use), the sex and the birth date.
    constexpr size_t kRegistration = FieldOffset(DogField::AKC) - kAnimalBodyOffset;
    // The sex follows the registration directly in the unpacked layout, so the distance between
    // them, less the length byte, is the most characters a registration can have.
    constexpr size_t kMostRegistration = FieldOffset(DogField::Sex) - FieldOffset(DogField::AKC) - 1;
    // The offsets worked out below hold only while these fields stay next to each other; a change
    // of layout stops the build here.
    static_assert(FieldOffset(DogField::AKC) == kAnimalBodyOffset + kRevisionDateSize &&
                  FieldOffset(DogField::BirthDate) == FieldOffset(DogField::Sex) + 1);
    // Measured in the unpacked layout, where the registration takes its full width. The packed
    // front is never longer, so this many bytes are enough for any registration.
    constexpr size_t kMostFront = FieldOffset(DogField::BirthDate) + sizeof(STDate) - kAnimalBodyOffset;
    std::array<uint8_t, kPackedBodyOffset + kMostFront> record{};
    int32_t length = static_cast<int32_t>(record.size());
    GetRecord(reference, record.data(), length);
    if (!IsamOkFlag || length < static_cast<int32_t>(kPackedBodyOffset) ||
        RecordKind(record.data()) != AnimalRecordKind ||
        ReadInt32(record.data(), kRecordIdentifierOffset) != identifier)
        return false;
    // The body's bytes at hand: those read, and no more than it holds.
    const size_t held = static_cast<size_t>(std::clamp<int32_t>(
        std::min(ReadInt32(record.data(), kPackedLengthOffset), length - static_cast<int32_t>(kPackedBodyOffset)), 0,
        static_cast<int32_t>(kMostFront)));
    // A negative packed length has become 0 in `held`, so a damaged length never makes the code
    // below look at bytes that were not read.
    uint8_t* const body = record.data() + kPackedBodyOffset;
    // The front can be deciphered alone because the key stream starts at the first byte of the
    // body, as it does in PackForSave.
    if (encryption_)
        ApplyKeyStream(DataSetKeyStream(), body, held);
    // If even the length byte is out of reach, a length one above the maximum stands in, so that
    // the test below refuses the record.
    const size_t registration = held > kRegistration ? body[kRegistration] : kMostRegistration + 1;
    // A registration of 8 characters has its length at byte 4 and its text at 5 to 12, which puts
    // the sex at 13 and the birth date at 14 to 17; `held` must then be at least 18.
    const size_t sex = kRegistration + 1 + registration;
    if (registration > kMostRegistration || sex + 1 + sizeof(STDate) > held)
        return false;
    // `front` is filled only after every check has passed, so a false result leaves it as the
    // caller had it.
    front.name = ReadShortString(record.data(), kRecordNameOffset);
    front.sire = ReadInt32(record.data(), kRecordSireOffset);
    front.dam = ReadInt32(record.data(), kRecordDamOffset);
    front.sex = static_cast<char>(body[sex]);
    front.born = ReadInt32(body, sex + 1);
    return true;
}

void Breed_File::ReadAnimalAt(AnimalRecord& animal, RawRecord& raw, int32_t reference,
                              std::optional<int32_t> identifier)
{
    int32_t length = static_cast<int32_t>(raw.size());
    GetRecord(reference, raw.data(), length);
    // Leaves `animal` untouched and shows no message of its own; the status and the identifier in
    // `raw` tell the caller what happened.
    if (!IsamOkFlag || RecordKind(raw.data()) != AnimalRecordKind ||
        (identifier && ReadInt32(raw.data(), kRecordIdentifierOffset) != *identifier))
        return;

    // Name and parents lie outside the packed body, so they reach `animal` even when the body then
    // fails to unpack.
    WriteShortString(animal.data(), kAnimalNameOffset, ReadShortString(raw.data(), kRecordNameOffset));
    WriteInt32(animal.data(), kAnimalSireOffset, ReadInt32(raw.data(), kRecordSireOffset));
    WriteInt32(animal.data(), kAnimalDamOffset, ReadInt32(raw.data(), kRecordDamOffset));
    const int32_t packed = PackedLength(raw.data(), length);
    const uint8_t* body = raw.data() + kPackedBodyOffset;
    // The body is deciphered in a copy. `raw` must stay as it was stored, because SaveData later
    // hands it to the engine as the record last read.
    std::array<uint8_t, kAnimalBodySize> deciphered;
    if (encryption_) {
        std::memcpy(deciphered.data(), body, deciphered.size());
        ApplyKeyStream(DataSetKeyStream(), deciphered.data(), deciphered.size());
        body = deciphered.data();
    }
    const std::span<uint8_t> target(animal.data() + kAnimalBodyOffset, kAnimalBodySize);
    // The sign is tested first: a length of -1 turned into a size would describe an enormous span.
    const bool unpacked =
        packed >= 0 && DecompressRecord(*recordFormat_, std::span(body, static_cast<size_t>(packed)), target);
    // For a bad length the unpacking never ran, so position 0 is shown instead of what an earlier
    // call left in PackErrorPosition.
    if (!unpacked)
        ShowModelMessage({ModelMessageKind::Error,
                          "Decompression Error: " + std::to_string(packed < 0 ? 0 : PackErrorPosition),
                          kHelpDecompressionError});
}

Breed_File::PackOutcome Breed_File::PackForSave(AnimalRecord& animal, const RawRecord& raw, int32_t identifier,
                                                RawRecord& record)
{
    // The date goes into the caller's `animal` itself and stays there even when nothing is stored
    // in the end.
    WriteInt32(animal.data(), kAnimalBodyOffset, TodayDayNumber());
    // The search uses the name the animal was read under, not the one it has now, so a renamed
    // animal still finds its own record. For a new animal that name is empty and the owner is 0.
    const int32_t owner = Get_Animal_PermID(ReadShortString(raw.data(), kRecordNameOffset));
    if (!IsamOkFlag && !NotFound())
        return PackOutcome::Failed;
    // If animal 12 was read under a name that now leads to animal 57, saving would overwrite 57,
    // so it stops here.
    if (owner > 0 && owner != identifier)
        return PackOutcome::NameTaken;

    ClearDataRecord(record, AnimalRecordKind);
    // This is how SaveData learns the owner; 0 marks an animal to be added, and AddAnimal replaces
    // it with the new identifier.
    WriteInt32(record.data(), kRecordIdentifierOffset, owner);
    WriteShortString(record.data(), kRecordNameOffset, ReadShortString(animal.data(), kAnimalNameOffset));
    WriteInt32(record.data(), kRecordSireOffset, ReadInt32(animal.data(), kAnimalSireOffset));
    WriteInt32(record.data(), kRecordDamOffset, ReadInt32(animal.data(), kAnimalDamOffset));
    const int32_t packed = CompressRecord(*recordFormat_, std::span(animal.data() + kAnimalBodyOffset, kAnimalBodySize),
                                          std::span(record.data() + kPackedBodyOffset, kAnimalBodySize));
    if (PackError != kPackOk)
        return PackOutcome::Unpackable;
    WriteInt32(record.data(), kPackedLengthOffset, packed);
    // Scrambling comes after packing and covers the whole body area, as ReadAnimalAt deciphers it.
    // The head, with the packed length, stays readable so that keys can be built and lengths
    // checked without the key stream.
    if (encryption_)
        ApplyKeyStream(DataSetKeyStream(), record.data() + kPackedBodyOffset, kAnimalBodySize);
    return PackOutcome::Packed;
}

SaveDataResult Breed_File::SaveData(AnimalRecord& animal, RawRecord& raw, int32_t& identifier)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.SaveData";
    return GuardMemory<SaveDataResult>(kRoutine, SaveDataResult::Failed, [&]() -> SaveDataResult {
        RawRecord record;
        switch (PackForSave(animal, raw, identifier, record)) {
        case PackOutcome::Packed:
            break;
        case PackOutcome::Failed:
            return SaveDataResult::Failed;
        case PackOutcome::NameTaken:
            return SaveDataResult::NameTaken;
        case PackOutcome::Unpackable:
            // A body that cannot be packed is not stored: it would be lost.
            ShowModelMessage({ModelMessageKind::Error, "Compression Error: " + std::to_string(PackErrorPosition),
                              kHelpCompressionError});
            return SaveDataResult::Failed;
        }
        const int32_t owner = ReadInt32(record.data(), kRecordIdentifierOffset);

        int32_t reference = 0;
        // For a new animal this looks for identifier 0; finding nothing is the expected answer and
        // leads on to the adding below.
        FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(owner));
        if (IsamOkFlag) {
            // An existing record is changed while the animal has a name and deleted once the name
            // is empty. Either way `raw` goes along as the copy last read.
            if (ValidRec(record.data()))
                return UpdateRecord(reference, raw.data(), record.data()) ? SaveDataResult::Stored
                                                                          : SaveDataResult::Failed;
            return DeleteRecord(reference, raw.data()) ? SaveDataResult::Deleted : SaveDataResult::Failed;
        }
        if (!NotFound())
            return SaveDataResult::Failed;
        if (!ValidRec(record.data())) {
            // Finding nothing was no failure here, so the status is cleared before the caller can
            // take it for one.
            ClearIsamStatus();
            return SaveDataResult::NotStored;
        }
        return AddAnimal(record, identifier);
    });
}

// The identifier is handed out under the fileblock's write lock, held from
// reading the header's counter to adding the record, so that two
// workstations never hand out the same one; the counter and the record with
// its keys are one unit of change.
SaveDataResult Breed_File::AddAnimal(RawRecord& record, int32_t& identifier)
{
    ChangeUnit unit(*this);
    if (!unit.Begun())
        return SaveDataResult::Failed;
    RawRecord header{};
    int32_t next = 0;
    bool added = ReadHeader(header);
    if (added) {
        // With a counter of 41, both the header and the new record get 42. The counter goes up and
        // is not lowered when an animal is deleted, so a deleted animal's number is not given out
        // again.
        next = ReadInt32(header.data(), kRecordIdentifierOffset) + 1;
        WriteInt32(header.data(), kRecordIdentifierOffset, next);
        PutRec(1, header.data());
        WriteInt32(record.data(), kRecordIdentifierOffset, next);
        int32_t number = 0;
        // The flag still shows how writing the header went; the record is added only if that
        // succeeded.
        added = IsamOkFlag && AddRecord(number, record.data());
    } else if (IsamOkFlag) {
        // Record 1 is no header any more: nothing is handed out from it.
        SetIsamError(isamerr::Damaged);
        ShowModelMessage({ModelMessageKind::Error, IsamErrorMessage(IsamErrorCode), kHelpIsamError});
    }
    // The identifier is handed out once the unit is in the files.
    if (!unit.End() || !added)
        return SaveDataResult::Failed;
    // On every failing path the caller's `identifier` keeps its old value. The test above calls
    // End first, so the unit is ended even when nothing was added.
    identifier = next;
    return SaveDataResult::Stored;
}

// Starts from the entry the last search or step reached and tests that one first, so an entry that
// is already an animal is kept. False means the index ran out or a call failed; the status tells
// which.
bool Breed_File::MoveToAnimal(int32_t& reference, std::string& key, bool backwards)
{
    while (IsamOkFlag) {
        uint8_t prefix[kRecordPrefix] = {};
        int32_t length = kRecordPrefix;
        GetRecord(reference, prefix, length);
        if (!IsamOkFlag)
            return false;
        if (length == kRecordPrefix && RecordKind(prefix) == AnimalRecordKind)
            return true;
        if (backwards)
            PrevKey(AnimalNameIndex, reference, key);
        else
            NextKey(AnimalNameIndex, reference, key);
    }
    return false;
}

std::string Breed_File::GetCompleteName(int mode, std::string_view partialName)
{
    int32_t identifier = 0;
    return GetCompleteName(mode, partialName, identifier);
}

// With the names ADA, BELLA and CODY, the text "B" gives BELLA in mode 0, ADA in mode 1 and CODY
// in mode 2. The text "D" has nothing at or after it: modes 0 and 2 give an empty name, mode 1
// gives CODY.
std::string Breed_File::GetCompleteName(int mode, std::string_view partialName, int32_t& identifier)
{
    identifier = 0;
    return GuardMemory<std::string>("procedure Breed_File.GetCompleteName", std::string(), [&]() -> std::string {
        std::string key = String_To_KeyStr(partialName.substr(0, kRecordNameLength), indexVersion_);
        int32_t reference = 0;
        SearchKey(AnimalNameIndex, reference, key);
        if (mode == 1 && NotFound()) {
            // No name at or after the text: the one before it is the last.
            // Stepping past the end leaves no position, from which the step
            // back gives the last key.
            NextKey(AnimalNameIndex, reference, key);
            PrevKey(AnimalNameIndex, reference, key);
            if (IsamOkFlag && !MoveToAnimal(reference, key, true))
                return {};
        } else if (IsamOkFlag && !MoveToAnimal(reference, key, false)) {
            return {};
        } else if (IsamOkFlag && mode == 1) {
            // Stepping back from the first animal may land on a header's empty key; MoveToAnimal
            // then runs off the start and the result is empty.
            PrevKey(AnimalNameIndex, reference, key);
            if (IsamOkFlag && !MoveToAnimal(reference, key, true))
                return {};
        } else if (IsamOkFlag && mode == 2) {
            // No MoveToAnimal is needed after this step: an empty key sorts before all others, so
            // it cannot follow an animal.
            NextKey(AnimalNameIndex, reference, key);
        }
        if (!IsamOkFlag)
            return {};
        return NameAt(reference, identifier);
    });
}

bool Breed_File::NextNamePlace(NamePlace& place)
{
    return GuardMemory<bool>("procedure Breed_File.GetCompleteName", false, [&] {
        if (place.reference == 0) {
            // A search from the empty key lands on the first entry of the index, which may be a
            // header's and is then stepped over.
            place.key.clear();
            SearchKey(AnimalNameIndex, place.reference, place.key);
            return IsamOkFlag && MoveToAnimal(place.reference, place.key, false);
        }
        // The step starts from the key and reference kept in `place`, not from the index's current
        // position, so both must come back unchanged from the last call.
        NextKeyAfter(AnimalNameIndex, place.reference, place.key);
        return IsamOkFlag;
    });
}

// The record's kind is not checked, so the reference should be one the name index led to.
// `identifier` stays 0 when the read fails.
std::string Breed_File::NameAt(int32_t reference, int32_t& identifier)
{
    identifier = 0;
    return GuardMemory<std::string>("procedure Breed_File.GetCompleteName", std::string(), [&]() -> std::string {
        uint8_t record[kNameRecordLength] = {};
        int32_t length = kNameRecordLength;
        GetRecord(reference, record, length);
        if (!IsamOkFlag)
            return {};
        identifier = ReadInt32(record, kRecordIdentifierOffset);
        return ReadShortString(record, kRecordNameOffset);
    });
}

int32_t Breed_File::GetNumberOfIDs()
{
    return GuardMemory<int32_t>("function Breed_File.GetNumberOfIDs", 0, [&]() -> int32_t {
        RawRecord header{};
        // This is the counter AddAnimal raises, so it can be larger than the number of animals
        // stored. An unreadable header gives 0, and the status may tell why.
        return ReadHeader(header) ? ReadInt32(header.data(), kRecordIdentifierOffset) : 0;
    });
}

int32_t Breed_File::GetNumberOfNames()
{
    return GuardModelCall("function Breed_File.GetNumberOfNames", [&] {
        int32_t count = KeysInIndex(AnimalNameIndex);
        if (!IsamOkFlag)
            return count;
        // Older data sets may give their header an empty key.
        int32_t reference = 0;
        // Record 1 is the header. If it holds the empty key, an index of 501 keys stands for 500
        // names.
        FindKey(AnimalNameIndex, reference, std::string());
        if (IsamOkFlag && reference == 1)
            --count;
        // In a set whose header has no such key the search ends in not found, which must not look
        // like a failure of the count.
        ClearIsamStatus();
        return count;
    });
}
