// The field accessors of TDog, made from the field table (dog_fields.h), and
// those whose rule is their own: the name, the revision and title dates and
// the sex.
#include "model/dog.h"

#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/model_error.h"
#include "model/text_basics.h"

#include <cstring>
#include <utility>

namespace {

// The generated setters pass the field's DogNumber type, so overload choice alone decides how many
// bytes are written: four for an Int32 field, one for a Byte field. A plain int handed in for a
// Byte field would pick this overload and overwrite the bytes after it.
void PutNumber(uint8_t* at, int32_t value)
{
    WriteInt32(at, 0, value);
}

void PutNumber(uint8_t* at, uint8_t value)
{
    *at = value;
}

// A return type cannot select an overload, so the reader takes the type as a template argument and
// tells the two kinds apart by size. The type must be the one PutNumber stored the field with.
template <typename Number>
Number TakeNumber(const uint8_t* at)
{
    if constexpr (sizeof(Number) == 4)
        return ReadInt32(at, 0);
    else
        return *at;
}

} // namespace

// Out of line, so the inlined Element carries only the range test and a call. It must not return:
// Element goes straight on to compute an address from the index.
void TDog::ElementOutOfRange(std::string_view routine)
{
    throw ModelError(routine);
}

// Gives a copy, which stays valid when the record changes, unlike the view from TextView. An index
// out of range raises inside the guard, under the name of the public getter passed as routine.
std::string TDog::TextAt(std::string_view routine, DogField field, int32_t which) const
{
    return GuardModelCall(routine, [&] { return std::string(TextView(routine, field, which)); });
}

// An element is one length byte followed by a fixed number of places. "Rex" in a field of 20
// places stores 3, the three letters and 17 zero bytes; a text of 25 characters keeps its first
// 20. It neither trims nor guards: callers do both where they need it.
void TDog::SetTextAt(std::string_view routine, DogField field, int32_t which, std::string_view text)
{
    uint8_t* element = Element(routine, field, which);
    const size_t places = Layout(field).places;
    const size_t length = std::min(text.size(), places);
    element[0] = static_cast<uint8_t>(length);
    std::memcpy(element + 1, text.data(), length);
    // Clears what a longer earlier text left behind. Without this, two animals with the same text
    // could differ in their record bytes, and a comparison through CurrentRecord would take them
    // for different.
    std::memset(element + 1 + length, 0, places - length);
}

// The trim comes before the cut, so blanks that are trimmed away do not use up places. A text cut
// just after an inner space therefore keeps that space at its end.
void TDog::SetTrimmed(std::string_view routine, DogField field, int32_t which, std::string_view text)
{
    GuardModelCall(routine, [&] { SetTextAt(routine, field, which, TrimText(text)); });
}

// Both indexes are range-checked, each raising under this routine's name. The view points into the
// source's record and is used up before the call returns, so no text has to be allocated on the
// way.
void TDog::CopyText(DogField field, int32_t which, const TDog& source, int32_t from)
{
    static constexpr std::string_view routine = "procedure TDog.CopyText";
    GuardModelCall(routine, [&] { SetTextAt(routine, field, which, TrimText(source.TextView(routine, field, from))); });
}

STDate TDog::DateAt(DogField field) const
{
    return ReadInt32(record_.data(), FieldOffset(field));
}

// Stores the number as given, without checking that it is a real day; kNoDate goes in the same
// way.
void TDog::SetDateAt(DogField field, STDate date)
{
    WriteInt32(record_.data(), FieldOffset(field), date);
}

// A text that cannot be read replaces the date held before with kNoDate, unlike SetTitleDate,
// where a rejected text leaves the old date in place.
void TDog::SetDateText(std::string_view routine, DogField field, std::string_view text, std::string_view mask)
{
    GuardModelCall(routine, [&] {
        DateParts parts;
        // The year counts as written: two digits give no valid date.
        const bool read = ReadDateByMask(text, mask, SystemDateLocale, parts);
        // Only a text the mask cannot read gets kNoDate here; one that reads but names no valid
        // date depends on EncodeDayNumber for its result.
        SetDateAt(field, read ? EncodeDayNumber(parts.day, parts.month, parts.year, 0) : kNoDate);
    });
}

std::string TDog::DateText(std::string_view routine, DogField field, std::string_view mask) const
{
    return GuardModelCall(routine, [&] {
        const STDate date = DateAt(field);
        // Must come before the decoding, as kNoDate is a marker and not a day number. The revision
        // date of a cleared animal is 0, so it does not leave here but goes on to be decoded.
        if (date == kNoDate)
            return std::string();
        DateParts parts;
        DecodeDayNumber(date, parts.day, parts.month, parts.year);
        // Year 0 after decoding means there is no date to print, so the caller gets the mask
        // blanked out instead of an empty text.
        if (parts.year == 0)
            return BlankedDateMask(mask, SystemDateLocale);
        return FormatDateByMask(parts, mask, SystemDateLocale, false);
    });
}

// Expands to nothing, so a field of this style needs its accessors written by hand. One that is
// declared but forgotten shows up only when the program is linked.
#define TDOG_DEFINE_Own(field, kind)
// The field's own first index is passed on, so the range check in Element holds whether its
// numbering starts at 0 or at 1. The field name is pasted into the routine name that errors carry.
#define TDOG_DEFINE_Text(field, kind)                                                                                  \
    void TDog::Set##field(std::string_view text)                                                                       \
    {                                                                                                                  \
        SetTrimmed("procedure TDog.Set" #field, DogField::field, Layout(DogField::field).first, text);                 \
    }                                                                                                                  \
    std::string TDog::Get##field() const                                                                               \
    {                                                                                                                  \
        return TextAt("function TDog.Get" #field, DogField::field, Layout(DogField::field).first);                     \
    }
// The caller's index goes unchanged to Element, which checks it against the field's layout: with
// first 1 and count 4, indexes 1 to 4 pass while 0 and 5 raise.
#define TDOG_DEFINE_TextList(field, kind)                                                                              \
    void TDog::Set##field(int32_t which, std::string_view text)                                                        \
    {                                                                                                                  \
        SetTrimmed("procedure TDog.Set" #field, DogField::field, which, text);                                         \
    }                                                                                                                  \
    std::string TDog::Get##field(int32_t which) const                                                                  \
    {                                                                                                                  \
        return TextAt("function TDog.Get" #field, DogField::field, which);                                             \
    }
// A failing setter names the index and the text it was given.
#define TDOG_DEFINE_TextListTold(field, kind)                                                                          \
    void TDog::Set##field(int32_t which, std::string_view text)                                                        \
    {                                                                                                                  \
        static constexpr std::string_view routine = "procedure TDog.Set" #field;                                       \
        GuardModelCall(                                                                                                \
            routine, [&] { return "\nWhich: " + std::to_string(which) + " String : " + std::string(text); },           \
            [&] { SetTextAt(routine, DogField::field, which, TrimText(text)); });                                      \
    }                                                                                                                  \
    std::string TDog::Get##field(int32_t which) const                                                                  \
    {                                                                                                                  \
        return TextAt("function TDog.Get" #field, DogField::field, which);                                             \
    }
// Works at the field's fixed offset with no index and no guard, so it suits only fields of a
// single element.
#define TDOG_DEFINE_Number(field, kind)                                                                                \
    void TDog::Set##field(DogNumber<DogFieldKind::kind>::type value)                                                   \
    {                                                                                                                  \
        PutNumber(record_.data() + FieldOffset(DogField::field), value);                                               \
    }                                                                                                                  \
    DogNumber<DogFieldKind::kind>::type TDog::Get##field() const                                                       \
    {                                                                                                                  \
        return TakeNumber<DogNumber<DogFieldKind::kind>::type>(record_.data() + FieldOffset(DogField::field));         \
    }
// The number of arguments picks the form: a day number is stored or returned directly, while text
// with a mask goes through SetDateText and DateText.
#define TDOG_DEFINE_Date(field, kind)                                                                                  \
    void TDog::Set##field(STDate date)                                                                                 \
    {                                                                                                                  \
        SetDateAt(DogField::field, date);                                                                              \
    }                                                                                                                  \
    void TDog::Set##field(std::string_view text, std::string_view mask)                                                \
    {                                                                                                                  \
        SetDateText("procedure TDog.Set" #field, DogField::field, text, mask);                                         \
    }                                                                                                                  \
    STDate TDog::Get##field() const                                                                                    \
    {                                                                                                                  \
        return DateAt(DogField::field);                                                                                \
    }                                                                                                                  \
    std::string TDog::Get##field(std::string_view mask) const                                                          \
    {                                                                                                                  \
        return DateText("function TDog.Get" #field, DogField::field, mask);                                            \
    }
// The style column picks the macro by name. A new style needs a macro with that ending both here
// and among the TDOG_DECLARE macros of the header, with matching signatures. Places, count and
// first are dropped because the accessors read them from Layout.
#define TDOG_DEFINE(field, kind, places, count, first, style) TDOG_DEFINE_##style(field, kind)
TDOG_FIELDS(TDOG_DEFINE)

void TDog::SetName(std::string_view name)
{
    // A blank name is accepted and leaves the field empty, which makes the next StoreData delete
    // the animal.
    GuardModelCall(
        "procedure TDog.SetName", [&] { return ": " + std::string(name); },
        [&] { SetTextAt("procedure TDog.SetName", DogField::Name, 0, TrimText(name)); });
}

std::string TDog::GetName() const
{
    // The error detail reads the name straight from the record rather than through TextAt, so
    // describing a failure does not repeat the call that failed.
    return GuardModelCall(
        "function TDog.GetName", [&] { return ": " + ReadShortString(record_.data(), kAnimalNameOffset); },
        [&] { return TextAt("function TDog.GetName", DogField::Name, 0); });
}

STDate TDog::GetRevisedDate() const
{
    return DateAt(DogField::RevisedDate);
}

std::string TDog::GetRevisedDate(std::string_view mask) const
{
    return DateText("function TDog.GetRevisedDate", DogField::RevisedDate, mask);
}

void TDog::SetTitleDate(int32_t which, PubDate date)
{
    static constexpr std::string_view kRoutine = "procedure TDog.SetTitleDate";
    GuardModelCall(kRoutine, [&] {
        // The date is kept as 16 bits, low byte first, whatever the machine's own byte order:
        // 0x1234 is stored as 0x34, 0x12. The inline GetTitleDate puts the bytes together the same
        // way, so the two must change together.
        uint8_t* element = Element(kRoutine, DogField::TitleDate, which);
        element[0] = static_cast<uint8_t>(date);
        element[1] = static_cast<uint8_t>(static_cast<uint16_t>(date) >> 8);
    });
}

void TDog::SetTitleDate(int32_t which, std::string_view text)
{
    GuardModelCall("procedure TDog.SetTitleDate", [&] {
        // Reading the current date first also checks the index, so a bad one raises even when the
        // text would have been rejected.
        PubDate date = GetTitleDate(which);
        if (ShortDateStr_To_PubDate(date, text))
            SetTitleDate(which, date);
    });
}

std::string TDog::GetTitleDate(int32_t which, std::string_view mask, bool showYes) const
{
    return GuardModelCall("function TDog.GetTitleDate",
                          [&] { return PubDate_To_String(GetTitleDate(which), mask, showYes); });
}

void TDog::SetSex(char sex)
{
    GuardModelCall("procedure TDog.SetSex", [&] {
        // The input letters are translated before the test below, so 'b' becomes 'B' and then the
        // female letter from SexLetters. A letter outside these four survives only if it already
        // equals the stored male or female letter.
        char letter = UpperAscii(sex);
        if (letter == 'B' || letter == 'F')
            letter = SexLetters[FemaleLetter];
        else if (letter == 'D' || letter == 'M')
            letter = SexLetters[MaleLetter];
        if (letter != SexLetters[MaleLetter] && letter != SexLetters[FemaleLetter])
            letter = SexLetters[UnknownLetter];
        record_[FieldOffset(DogField::Sex)] = static_cast<uint8_t>(letter);
    });
}

char TDog::GetSex() const
{
    return static_cast<char>(record_[FieldOffset(DogField::Sex)]);
}

// Narrower than SetSex: B and D are not translated here and count as valid only when SexLetters
// itself holds them. Apart from m and f, letter case matters.
bool TDog::IsValidSex(char sex)
{
    char letter = sex;
    if (sex == 'M' || sex == 'm')
        letter = SexLetters[MaleLetter];
    else if (sex == 'F' || sex == 'f')
        letter = SexLetters[FemaleLetter];
    else if (sex == '\0')
        letter = SexLetters[UnknownLetter];
    return letter == SexLetters[MaleLetter] || letter == SexLetters[FemaleLetter] ||
           letter == SexLetters[UnknownLetter];
}
