// TDog: one animal held in memory. Forms, reports, imports and exports never
// touch stored records: they make a TDog on the open data set, recall an
// animal by identifier or name, read and change its fields through one getter
// and one setter per field, and store it back. It carries the animal's
// aliases, its title lists (dog_titles.cpp) and its ancestor list
// (dog_ancestors.cpp).
//
// Beside the animal record the object keeps the stored record as last read,
// so that a store can tell an update from an addition and notice a change
// another workstation made meanwhile.
//
// Every operation raises, on any failure, the ModelError naming it
// ("procedure TDog.SetAKC"), an index outside a field's range included.
// Engine failures raise nothing: the data set shows them (HardError).
#pragma once

#include "model/breed_file.h"
#include "model/breed_record.h"
#include "model/calendar_date.h"
#include "model/dog_fields.h"
#include "model/pub_date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <DogFieldKind>
struct DogNumber;
template <>
struct DogNumber<DogFieldKind::Int32> {
    using type = int32_t;
};
template <>
struct DogNumber<DogFieldKind::Byte> {
    using type = uint8_t;
};

enum OffspringMode : int32_t { OffspringFirst = 0, OffspringPrevious = 1, OffspringNext = 2 };

class TDog {
public:
    // Bound to `file` for its whole life; it must not outlive it. Starts cleared.
    explicit TDog(Breed_File& file);

    Breed_File& DataSet() const { return file_; }

    // PermID 0 and the stored copy cleared, then ClearCurrentData.
    void ClearData();
    // Every field empty: no parents, unknown sex, no dates (birth and death
    // -1, the revision date 0), reliability 255; the title, alias and
    // ancestor lists emptied. PermID and the stored copy stay.
    void ClearCurrentData();

    // Loads animal `identifier`; true when it has a name. An identifier that
    // no animal has stays in PermID, so a store adds a new animal.
    bool RecallData(int32_t identifier);
    // By registered name or alias; "#12" is identifier 12 ("#abc" is 0). An
    // unknown name (not given as "#n") stays in the Name field with
    // identifier 0, so that a new animal starts with it. Empty gives false.
    bool RecallData(std::string_view name);
    // RecallData for a walk along the name index: the animal in record
    // `reference`, without the look-up by identifier (its identifier is the
    // record's own). A record that holds no animal loads nothing, with
    // PermID 0. None when the record cannot be read.
    std::optional<bool> RecallDataAt(int32_t reference);
    // RecallData(identifier) once a look-up by name gave the animal's own
    // record (not 0): read there, without the look-up by identifier, when
    // that record still holds the animal.
    bool RecallIdentified(int32_t identifier, int32_t record);
    // Stores the animal and its aliases, then recalls it: a new animal gets
    // its identifier, an animal without a name is deleted with its aliases.
    // When the store itself fails (the user was told) the object keeps what
    // it holds, so that it can be stored again. The result says how the
    // data set took the record.
    SaveDataResult StoreData();
    // StoreData for a caller done with the object: the animal is not
    // recalled, so that of what the object holds only its identifier is
    // to be used afterwards.
    SaveDataResult StoreDataLast();
    // The fields as held in memory, for telling whether two animals hold the
    // same data.
    const AnimalRecord& CurrentRecord() const { return record_; }
    // Empties the animal and stores it: the record and its aliases go. True
    // when they went.
    bool DeleteData();
    int32_t GetPermID() const { return permID_; }

    // Aliases: kept sorted; letter case is ignored in every comparison.
    int32_t GetAliasCount() const;
    // Adds the trimmed name (cut to 50); false for a name that is empty once
    // trimmed. A name already there is ignored.
    bool AddAlias(std::string_view name);
    bool RemoveAlias(std::string_view name);
    std::string GetAliasName(int32_t index) const;
    const std::vector<std::string>& Aliases() const { return aliases_; }
    bool IsAlias(std::string_view name) const;
    // Reloads the list from the stored alias records of PermID.
    void ReadAllAliases();

    // Field accessors. Text setters trim and cut to the field's length;
    // indexed fields take the index first (the ranges of dog_fields.h).
#define TDOG_DECLARE_Own(field, kind)
#define TDOG_DECLARE_Text(field, kind)                                                                                 \
    void Set##field(std::string_view text);                                                                            \
    std::string Get##field() const;
#define TDOG_DECLARE_TextList(field, kind)                                                                             \
    void Set##field(int32_t which, std::string_view text);                                                             \
    std::string Get##field(int32_t which) const;
#define TDOG_DECLARE_TextListTold(field, kind) TDOG_DECLARE_TextList(field, kind)
#define TDOG_DECLARE_Number(field, kind)                                                                               \
    void Set##field(DogNumber<DogFieldKind::kind>::type value);                                                        \
    DogNumber<DogFieldKind::kind>::type Get##field() const;
    // A text date is read by the mask positionally, its year as written; any
    // text that gives no valid date (an empty one too) stores -1. The text
    // getter gives an empty text for -1.
#define TDOG_DECLARE_Date(field, kind)                                                                                 \
    void Set##field(STDate date);                                                                                      \
    void Set##field(std::string_view text, std::string_view mask);                                                     \
    STDate Get##field() const;                                                                                         \
    std::string Get##field(std::string_view mask) const;
#define TDOG_DECLARE(field, kind, places, count, first, style) TDOG_DECLARE_##style(field, kind)
    TDOG_FIELDS(TDOG_DECLARE)
#undef TDOG_DECLARE
#undef TDOG_DECLARE_Date
#undef TDOG_DECLARE_Number
#undef TDOG_DECLARE_TextListTold
#undef TDOG_DECLARE_TextList
#undef TDOG_DECLARE_Text
#undef TDOG_DECLARE_Own
    // Element `which` of a field whose setter is Text, TextList or
    // TextListTold (not the name or the AKC number, whose setters have rules
    // of their own), set from element `from` of `source`'s as that setter
    // sets it, without a copy of the text.
    void CopyText(DogField field, int32_t which, const TDog& source, int32_t from);
    // Element `which` of a text field as its getter gives it, without a
    // copy: valid until the record changes.
    std::string_view TextView(DogField field, int32_t which) const
    {
        return TextView("function TDog.TextView", field, which);
    }

    void SetName(std::string_view name);
    std::string GetName() const;
    // Set only by storing.
    STDate GetRevisedDate() const;
    std::string GetRevisedDate(std::string_view mask) const;
    // Cut to 20, upper-cased when the data set's kennel club is "AKC", trimmed.
    void SetAKC(std::string_view text);
    std::string GetAKC() const;
    // Stores a home registration number in its normal form (see dog_akc.cpp).
    void FixAKC(std::string_view text);
    // B and F (either case) store the female letter, D and M the male
    // letter; anything else the unknown letter.
    void SetSex(char sex);
    char GetSex() const;
    // M or m counts as the male letter, F or f as the female letter, NUL as
    // the unknown letter; true for a letter of SexLetters.
    static bool IsValidSex(char sex);
    // Title dates 0..63: 0 the stud-book publication, 1..63 the breed's titles.
    void SetTitleDate(int32_t which, PubDate date);
    // Stores what ShortDateStr_To_PubDate accepts; a rejected text changes nothing.
    void SetTitleDate(int32_t which, std::string_view text);
    // Inline: reports and exports read every title of every animal.
    PubDate GetTitleDate(int32_t which) const
    {
        const uint8_t* element = Element("function TDog.GetTitleDate", DogField::TitleDate, which);
        return static_cast<PubDate>(element[0] | element[1] << 8);
    }
    std::string GetTitleDate(int32_t which, std::string_view mask, bool showYes) const;

    // Titles (dog_titles.cpp). Places: 0 after the name, 1 before, 2 under, 3 never.
    void TitleRules();
    // The list of one place as text; TitleRules is not run.
    std::string GetTitleString(int32_t place) const;
    std::string GetBeforeTitles();
    std::string GetAfterTitles();
    std::string GetSubTitles();
    std::string GetNameAndTitle();

    // Ancestors and offspring (dog_ancestors.cpp).
    // The ancestor list in heap order: 0 the animal, 2p+1 and 2p+2 the sire
    // and dam of entry p, 0 unknown; 2^(g+1) - 1 entries, three for g < 2.
    // More than 30 generations would not fit 32-bit positions and are refused.
    void FindAncestors(uint8_t generations);
    int32_t GetAncestorCount() const;
    // 0 at or past the end.
    int32_t AncestorAtPos(int32_t position) const;
    // Some stored animal has this one as sire (dam). An animal without an
    // identifier of its own is nobody's parent.
    bool IsSire();
    bool IsDam();
    // The first offspring (OffspringFirst, child 0), or the one before or
    // after `child`, in the order the offspring were first stored; 0 for none.
    // A step from the child the last call gave starts where that call left
    // off: one look-up in the parent index and one read of the record.
    int32_t NextOffspring(int32_t mode, int32_t child);
    // The record of the child the last NextOffspring gave, 0 when it gave
    // none: to read that child without looking up its identifier.
    int32_t LastOffspringRecord() const
    {
        return offspringPlace_.child != 0 ? offspringPlace_.reference : 0;
    }
    // The data file record the animal was last recalled from; 0 when the
    // last recall found none.
    int32_t RecalledRecord() const
    {
        return recalledRecord_;
    }

private:
    friend uint32_t UpdateRec(TDog& stored, TDog& incoming, bool* changed);

    // The element `which` of a field; an index outside its range raises the
    // ModelError of `routine`.
    // Inline: every field access goes through it.
    const uint8_t* Element(std::string_view routine, DogField field, int32_t which) const
    {
        const DogFieldLayout& layout = Layout(field);
        if (which < layout.first || which >= layout.first + layout.count)
            ElementOutOfRange(routine);
        return record_.data() + FieldOffset(field) + static_cast<size_t>(which - layout.first) * ElementBytes(layout);
    }
    uint8_t* Element(std::string_view routine, DogField field, int32_t which)
    {
        return const_cast<uint8_t*>(std::as_const(*this).Element(routine, field, which));
    }
    [[noreturn]] static void ElementOutOfRange(std::string_view routine);
    // The text held in the element, valid until the record changes. Inline:
    // walks over every text of every animal read it.
    std::string_view TextView(std::string_view routine, DogField field, int32_t which) const
    {
        const uint8_t* element = Element(routine, field, which);
        const size_t places = Layout(field).places;
        return {reinterpret_cast<const char*>(element + 1), element[0] < places ? element[0] : places};
    }
    std::string TextAt(std::string_view routine, DogField field, int32_t which) const;
    void SetTextAt(std::string_view routine, DogField field, int32_t which, std::string_view text);
    void SetTrimmed(std::string_view routine, DogField field, int32_t which, std::string_view text);
    STDate DateAt(DogField field) const;
    void SetDateAt(DogField field, STDate date);
    void SetDateText(std::string_view routine, DogField field, std::string_view text, std::string_view mask);
    std::string DateText(std::string_view routine, DogField field, std::string_view mask) const;

    // The two ends of every recall.
    void ClearForRead();
    bool TakeRecalled(int32_t identifier);
    // What StoreData does to the record before storing it.
    void PrepareStore();
    SaveDataResult Store(bool recall);
    void StoreAliases();
    // Some stored animal has this one's identifier in the parent index.
    bool IsParentIn(int index);
    // TitleRules, then the title text of the place.
    std::string TitlesAt(std::string_view routine, int32_t place);
    // Applies the breed's display rules to the title lists until they settle.
    void ApplyTitleRules();
    void AddForeignTitles();

    // Where the last NextOffspring left off: the parent, its index, and the
    // child it gave with that child's entry (record number) in the index.
    struct OffspringPlace {
        int32_t parent = 0;
        int index = 0;
        int32_t child = 0;
        int32_t reference = 0;
    };
    // The child of the entry `reference` with `key` in `index`, where the
    // last search or step left off; 0 when it is no entry of this parent.
    int32_t OffspringAt(int index, int32_t reference, const std::string& key);
    // The child of the parent's entry at or after (direction 1) or at or
    // before (-1) `reference` in `index`.
    int32_t OffspringFrom(int index, int32_t reference, int direction);
    // The child of the parent's entry after `reference` in `index`.
    int32_t OffspringAfter(int index, int32_t reference);

    Breed_File& file_;
    OffspringPlace offspringPlace_;
    // By place: 0 after, 1 before, 2 under, 3 never.
    std::array<std::vector<std::string>, 4> titleLists_;
    std::vector<std::string> aliases_;
    std::vector<int32_t> ancestors_;
    int32_t permID_ = 0;
    int32_t recalledRecord_ = 0;
    // Both filled by the constructor's ClearData: clearing them twice showed
    // in every merge.
    AnimalRecord record_;
    RawRecord raw_;
};
