/*
 * Turns one column of a delimited line into its text, reading the animal, the sire or the dam
 * directly from its recalled record. AppendFieldValue hands the column to FieldValue, which
 * answers the animal's own columns itself and passes a parent's column to ParentValue as an
 * offset, so that one function serves both parents. The caller must have recalled all three
 * records and set the two known flags before the first column is appended, as nothing is recalled
 * here.
 */
#include "exchange/delimited_values.h"

#include "model/dog.h"
#include "model/pub_date.h"

namespace {

// These two do not depend on HeaderMasks, so the digit columns keep one form under any date
// setting.
constexpr std::string_view kDayDigits = "YYYYMMDD";
constexpr std::string_view kMonthDigits = "YYYYMM";

// "- Yes -" is never written: held without a date is empty, like no date.
std::string PubDateText(const TDog& dog, int32_t which, std::string_view mask)
{
    // `which` is 0 for the publication date; title dates pass the number of their column.
    return PubDate_To_String(dog.GetTitleDate(which), mask, false);
}

// The filled lines joined by "/".
template <typename Line>
std::string FilledLines(Line line)
{
    std::string text;
    // Counts from 1 to 4 because the breeder and owner getters number their lines from 1.
    for (int32_t which = 1; which <= 4; ++which) {
        const std::string part = line(which);
        // An empty line leaves no trace, not even a slash: "A", "", "C", "" becomes "A/C".
        if (part.empty())
            continue;
        if (!text.empty())
            text += '/';
        text += part;
    }
    return text;
}

// Compares with the letters in the masks because a data set may use others than F and M. Any other
// letter gives an empty value.
std::string SexMFValue(const TDog& dog, const HeaderMasks& masks)
{
    const char sex = dog.GetSex();
    if (sex == masks.femaleLetter)
        return "F";
    if (sex == masks.maleLetter)
        return "M";
    return {};
}

// The offset counts from 0: identifier 0, name 1, titled name 2, registering body 3. It must be
// changed together with the order of the enumeration.
constexpr int kParentRegisteringBody = 3;

// The parent columns come in the same order for the sire and the dam:
// identifier, name, titled name, registering body, registration number and
// the three publication dates, counted from the first.
std::string ParentValue(int offset, TDog& parent, bool known, const HeaderMasks& masks)
{
    // Tested ahead of `known`, since this value comes from the data set and is written even for a
    // parent without a record.
    if (offset == kParentRegisteringBody)
        return parent.DataSet().GetThisKennelClub();
    if (!known)
        return {};
    // Offset 3 is missing because it has been answered above. The numbers follow the order of the
    // enumeration, so moving a parent field there means moving its case here.
    switch (offset) {
        case 0: return std::to_string(parent.GetPermID());
        case 1: return parent.GetName();
        case 2: return parent.GetNameAndTitle();
        case 4: return parent.GetAKC();
        case 5: return PubDateText(parent, 0, masks.shortDateMaskNoDay);
        case 6: return PubDateText(parent, 0, masks.longDateMaskNoDay);
        case 7: return PubDateText(parent, 0, kMonthDigits);
    }
    return {};
}

// A constant expression, so that the checks below can use it during the build.
constexpr int Offset(DelimitedField field, DelimitedField first)
{
    return static_cast<int>(field) - static_cast<int>(first);
}

// Eight columns for each parent, the last 7 after the first. This catches a field added or removed
// within a run, but not two fields exchanged.
static_assert(Offset(DelimitedField::SirePubDateDigits, DelimitedField::SireId) == 7);
static_assert(Offset(DelimitedField::DamPubDateDigits, DelimitedField::DamId) == 7);
// Makes sure that one constant fits both parents. It compares them with each other and not with
// kParentRegisteringBody.
static_assert(Offset(DelimitedField::SireRegisteringBody, DelimitedField::SireId) ==
              Offset(DelimitedField::DamRegisteringBody, DelimitedField::DamId));

std::string FieldValue(DelimitedColumn column, DelimitedAnimals& animals, const HeaderMasks& masks)
{
    using enum DelimitedField;
    TDog& dog = animals.animal;
    // Without a default, a compiler can point out a new field that has no case.
    switch (column.field) {
        case BreedName: return dog.DataSet().GetBreedFullName();
        case AnimalId: return std::to_string(dog.GetPermID());
        case AnimalName: return dog.GetName();
        case AnimalTitledName: return dog.GetNameAndTitle();
        case BeforeTitles: return dog.GetBeforeTitles();
        case AfterTitles: return dog.GetAfterTitles();
        case UnderTitles: return dog.GetSubTitles();
        case SexMF: return SexMFValue(dog, masks);
        // Writes the data set's own letter, unlike SexMF, which turns it into F or M.
        case SexLetters: return std::string(1, dog.GetSex());
        case BirthShortDate: return dog.GetBirthDate(masks.shortDateMask);
        case BirthLongDate: return dog.GetBirthDate(masks.longDateMask);
        case BirthDigits: return dog.GetBirthDate(kDayDigits);
        case DeathShortDate: return dog.GetDeathDate(masks.shortDateMask);
        case DeathLongDate: return dog.GetDeathDate(masks.longDateMask);
        case DeathDigits: return dog.GetDeathDate(kDayDigits);
        case CauseOfDeath: return dog.GetCauseDeath();
        case RegisteringBody: return dog.DataSet().GetThisKennelClub();
        case Registration: return dog.GetAKC();
        case AltRegisteringBody: return dog.GetOtherBody();
        case AltRegistration: return dog.GetOtherReg();
        case OriginalCountry: return dog.GetICountry();
        case OriginalRegistration: return dog.GetRegNumber();
        case PubDateShort: return PubDateText(dog, 0, masks.shortDateMaskNoDay);
        case PubDateLong: return PubDateText(dog, 0, masks.longDateMaskNoDay);
        case PubDateDigits: return PubDateText(dog, 0, kMonthDigits);
        case Description: return dog.GetDescription();
        case Microchip: return dog.GetMicroChip();
        case DnaIdent: return dog.GetDNAIdent();
        case SireId:
        case SireName:
        case SireTitledName:
        case SireRegisteringBody:
        case SireRegistration:
        case SirePubDateShort:
        case SirePubDateLong:
        case SirePubDateDigits:
            // The labels above admit only the sire's fields, so the offset lies between 0 and 7:
            // SireId gives 0, SirePubDateDigits 7.
            return ParentValue(Offset(column.field, SireId), animals.sire, animals.sireKnown, masks);
        case DamId:
        case DamName:
        case DamTitledName:
        case DamRegisteringBody:
        case DamRegistration:
        case DamPubDateShort:
        case DamPubDateLong:
        case DamPubDateDigits:
            // Counted from DamId, so a dam's field gets the same offset as its counterpart for the
            // sire.
            return ParentValue(Offset(column.field, DamId), animals.dam, animals.damKnown, masks);
        // Capturing by reference is fine because the lambda is used up before FilledLines returns.
        case Breeder: return FilledLines([&](int32_t which) { return dog.GetBreeder(which); });
        case Owner: return FilledLines([&](int32_t which) { return dog.GetOwner(which); });
        // The column's number, found when its name was matched, chooses the clearance here and the
        // title in the three cases below.
        case MedicalHeading: return dog.GetClearance(column.number);
        case TitleDateShort: return PubDateText(dog, column.number, masks.shortDateMaskNoDay);
        case TitleDateLong: return PubDateText(dog, column.number, masks.longDateMaskNoDay);
        case TitleDateDigits: return PubDateText(dog, column.number, kMonthDigits);
        case EmptyField:
        case Unmatched: return {};
    }
    // Only a value outside the enumeration gets this far.
    return {};
}

} // namespace

// Adds exactly one value per call, so after a line's columns the list is as long as the layout.
void AppendFieldValue(DelimitedColumn column, DelimitedAnimals& animals, const HeaderMasks& masks,
                      std::vector<std::string>& values)
{
    values.push_back(FieldValue(column, animals, masks));
}
