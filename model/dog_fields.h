// The fields of an animal record in memory (AnimalRecord, breed_record.h),
// in their order, from one table that also says how TDog's accessors for
// each field are made. A string[n] is a length byte and n character places;
// numbers are little-endian.
//
//   offset  bytes  field
//      0      51   Name          string[50]
//     51       4   Sire          identifier, 0 unknown
//     55       4   Dam           identifier, 0 unknown
//     59       4   RevisedDate   calendar date of the last store
//     63      21   AKC           string[20]
//     84       1   Sex           a letter of SexLetters
//     85       4   BirthDate     calendar date, -1 none
//     89       4   DeathDate     calendar date, -1 none
//     93     128   TitleDate     [0..63] publication dates; [0] stud book
//    221       6   OtherBody     string[5]
//    227      21   OtherReg      string[20]
//    248     175   Country       [1..25] string[6]
//    423       7   ICountry      string[6]
//    430      21   RegNumber     string[20]
//    451      31   Description   string[30]
//    482      51   CauseDeath    string[50]
//    533     204   Breeder       [1..4] string[50]
//    737     204   Owner         [1..4] string[50]
//    941      96   Clearance     [1..6] string[15]
//   1037     204   CommentLine   [1..4] string[50]
//   1241       1   Reliability   byte, 255 not set
//   1242    1980   Notation      [1..30] string[65]
//   3222      51   MicroChip     string[50]
//   3273      51   DNAIdent      string[50]
//   3324     256   PhotoName     string[255]
//   3580           end
#pragma once

#include "model/breed_record.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum class DogFieldKind : uint8_t { Text, Int32, Int16, Char, Byte };

// X(field, kind, places, count, first index, accessor style). `places` is a
// string's character places or a number's bytes. Accessor styles:
//   Text      trimmed and cut to the field's length      Set/Get(text)
//   TextList  the same with an index first                Set/Get(which, text)
//   TextListTold  as TextList; a failing setter names the index and text
//   Number    as given                                    Set/Get(value)
//   Date      a calendar date, or text read by a mask     Set/Get(date | text, mask)
//   Own       written out in full where the field's rule is its own
#define TDOG_FIELDS(X)                                                                                                 \
    X(Name, Text, 50, 1, 0, Own)                                                                                       \
    X(Sire, Int32, 4, 1, 0, Number)                                                                                    \
    X(Dam, Int32, 4, 1, 0, Number)                                                                                     \
    X(RevisedDate, Int32, 4, 1, 0, Own)                                                                                \
    X(AKC, Text, 20, 1, 0, Own)                                                                                        \
    X(Sex, Char, 1, 1, 0, Own)                                                                                         \
    X(BirthDate, Int32, 4, 1, 0, Date)                                                                                 \
    X(DeathDate, Int32, 4, 1, 0, Date)                                                                                 \
    X(TitleDate, Int16, 2, 64, 0, Own)                                                                                 \
    X(OtherBody, Text, 5, 1, 0, Text)                                                                                  \
    X(OtherReg, Text, 20, 1, 0, Text)                                                                                  \
    X(Country, Text, 6, 25, 1, TextList)                                                                               \
    X(ICountry, Text, 6, 1, 0, Text)                                                                                   \
    X(RegNumber, Text, 20, 1, 0, Text)                                                                                 \
    X(Description, Text, 30, 1, 0, Text)                                                                               \
    X(CauseDeath, Text, 50, 1, 0, Text)                                                                                \
    X(Breeder, Text, 50, 4, 1, TextList)                                                                               \
    X(Owner, Text, 50, 4, 1, TextList)                                                                                 \
    X(Clearance, Text, 15, 6, 1, TextListTold)                                                                         \
    X(CommentLine, Text, 50, 4, 1, TextList)                                                                           \
    X(Reliability, Byte, 1, 1, 0, Number)                                                                              \
    X(Notation, Text, 65, 30, 1, TextList)                                                                             \
    X(MicroChip, Text, 50, 1, 0, Text)                                                                                 \
    X(DNAIdent, Text, 50, 1, 0, Text)                                                                                  \
    X(PhotoName, Text, 255, 1, 0, Text)

enum class DogField : uint8_t {
#define TDOG_FIELD_ENUM(field, kind, places, count, first, style) field,
    TDOG_FIELDS(TDOG_FIELD_ENUM)
#undef TDOG_FIELD_ENUM
};

struct DogFieldLayout {
    DogFieldKind kind;
    uint16_t places;
    uint8_t count;
    uint8_t first; // the index of the first element
};

inline constexpr DogFieldLayout kDogFields[] = {
#define TDOG_FIELD_LAYOUT(field, kind, places, count, first, style) {DogFieldKind::kind, places, count, first},
    TDOG_FIELDS(TDOG_FIELD_LAYOUT)
#undef TDOG_FIELD_LAYOUT
};

constexpr const DogFieldLayout& Layout(DogField field)
{
    return kDogFields[static_cast<size_t>(field)];
}

// Bytes of one element.
constexpr size_t ElementBytes(const DogFieldLayout& layout)
{
    return layout.kind == DogFieldKind::Text ? layout.places + 1u : layout.places;
}

constexpr size_t kDogFieldCount = sizeof(kDogFields) / sizeof(kDogFields[0]);

// Where each field starts in the record, summed once: the merge asks for
// offsets of fields it only knows at run time, many times per record.
inline constexpr auto kDogFieldOffsets = [] {
    std::array<size_t, kDogFieldCount + 1> offsets{};
    for (size_t i = 0; i < kDogFieldCount; ++i)
        offsets[i + 1] = offsets[i] + ElementBytes(kDogFields[i]) * kDogFields[i].count;
    return offsets;
}();

constexpr size_t FieldOffset(DogField field)
{
    return kDogFieldOffsets[static_cast<size_t>(field)];
}

// The lines of notes an animal carries.
inline constexpr int32_t kNotationLines = Layout(DogField::Notation).count;

static_assert(FieldOffset(DogField::Sire) == kAnimalSireOffset);
static_assert(FieldOffset(DogField::Dam) == kAnimalDamOffset);
static_assert(FieldOffset(DogField::RevisedDate) == kAnimalBodyOffset);
static_assert(FieldOffset(DogField::PhotoName) + ElementBytes(Layout(DogField::PhotoName)) == kAnimalRecordSize);
