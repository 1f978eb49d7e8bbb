/*
 * Turns one column of a delimited line into its text for one animal. Sire and dam values are
 * prepared first: ParentColumnValues fills an array for each parent with the columns in use, and
 * AppendFieldValue later picks from those arrays by ParentColumn. The animal's own columns are
 * read from its record at the moment they are asked for. A caller therefore has to recall the
 * parent, call ParentColumnValues with the right bits, and only then append the columns of the
 * line in their order.
 */
#include "exchange/delimited/delimited_values.h"

#include "model/dog.h"
#include "model/pub_date.h"
#include "model/title_place.h"

namespace {

// Fixed masks: the digit columns look the same whatever the HeaderMasks say, while the short and
// long dates follow them.
constexpr std::string_view kDayDigits = "YYYYMMDD";
constexpr std::string_view kMonthDigits = "YYYYMM";

// "- Yes -" is never written: held without a date is empty, like no date.
std::string PubDateText(const TDog& dog, int32_t which, std::string_view mask)
{
    // Number 0 is the publication date and the other numbers are title dates, so both kinds of
    // column share this one path.
    return PubDate_To_String(dog.GetTitleDate(which), mask, false);
}

// The filled lines joined by "/".
template <typename Line>
std::string FilledLines(Line line)
{
    std::string text;
    // The lines are numbered from 1, not from 0, in the getters that are passed in.
    for (int32_t which = 1; which <= 4; ++which) {
        const std::string part = line(which);
        if (part.empty())
            continue;
        if (!text.empty())
            text += '/';
        text += part;
    }
    return text;
}

// Translates the data set's own sex letters, which the masks carry, into F and M. A letter that is
// neither gives an empty value.
std::string SexMFValue(const TDog& dog, const HeaderMasks& masks)
{
    const char sex = dog.GetSex();
    if (sex == masks.femaleLetter)
        return "F";
    if (sex == masks.maleLetter)
        return "M";
    return {};
}

constexpr int Offset(DelimitedField field, DelimitedField first)
{
    return static_cast<int>(field) - static_cast<int>(first);
}

// The place arithmetic needs each parent's eight columns to stand together in the enumeration, so
// the last lies 7 after the first. An enumerator added between them stops the build here; two that
// swap places inside the run do not.
static_assert(Offset(DelimitedField::SirePubDateDigits, DelimitedField::SireId) == kParentColumns - 1);
static_assert(Offset(DelimitedField::DamPubDateDigits, DelimitedField::DamId) == kParentColumns - 1);

// A parent's column named as the sire's.
std::string ParentValue(int place, TDog& parent, bool known, const HeaderMasks& masks)
{
    using enum DelimitedField;
    // The place is counted from SireId for the dam as well, so one switch serves both parents:
    // place 0 is SireId and place 7 is SirePubDateDigits.
    const auto field = static_cast<DelimitedField>(static_cast<int>(SireId) + place);
    // Comes before the test of `known` because the kennel club belongs to the data set and not to
    // the parent's record; the other way round an unknown parent would lose it.
    if (field == SireRegisteringBody)
        return parent.DataSet().GetThisKennelClub();
    // Everything below reads the parent's record, which holds nothing to write for a parent that
    // is not known.
    if (!known)
        return {};
    switch (field) {
    case SireId:
        return std::to_string(parent.GetPermID());
    case SireName:
        return parent.GetName();
    case SireTitledName:
        return parent.GetNameAndTitle();
    case SireRegistration:
        return parent.GetAKC();
    case SirePubDateShort:
        return PubDateText(parent, 0, masks.shortDateMaskNoDay);
    case SirePubDateLong:
        return PubDateText(parent, 0, masks.longDateMaskNoDay);
    case SirePubDateDigits:
        return PubDateText(parent, 0, kMonthDigits);
    // The places 0 to 7 are all handled above, so this only answers a place outside them.
    default:
        return {};
    }
}

// Picks the value by the column's field. The switch has no default, so that a compiler can warn
// when a new field is added without a case here.
std::string FieldValue(DelimitedColumn column, DelimitedAnimals& animals, const HeaderMasks& masks)
{
    using enum DelimitedField;
    TDog& dog = animals.animal;
    switch (column.field) {
    case BreedName:
        return dog.DataSet().GetBreedFullName();
    case AnimalId:
        return std::to_string(dog.GetPermID());
    case AnimalName:
        return dog.GetName();
    case AnimalTitledName:
        return dog.GetNameAndTitle();
    case BeforeTitles:
        return dog.GetTitleString(PlaceBefore);
    case AfterTitles:
        return dog.GetTitleString(PlaceAfter);
    case UnderTitles:
        return dog.GetTitleString(PlaceUnder);
    case SexMF:
        return SexMFValue(dog, masks);
    case DataSetSexLetters:
        // The stored letter as it is, where SexMF translates it.
        return std::string(1, dog.GetSex());
    case BirthShortDate:
        return dog.GetBirthDate(masks.shortDateMask);
    case BirthLongDate:
        return dog.GetBirthDate(masks.longDateMask);
    case BirthDigits:
        return dog.GetBirthDate(kDayDigits);
    case DeathShortDate:
        return dog.GetDeathDate(masks.shortDateMask);
    case DeathLongDate:
        return dog.GetDeathDate(masks.longDateMask);
    case DeathDigits:
        return dog.GetDeathDate(kDayDigits);
    case CauseOfDeath:
        return dog.GetCauseDeath();
    case RegisteringBody:
        return dog.DataSet().GetThisKennelClub();
    case Registration:
        return dog.GetAKC();
    case AltRegisteringBody:
        return dog.GetOtherBody();
    case AltRegistration:
        return dog.GetOtherReg();
    case OriginalCountry:
        return dog.GetICountry();
    case OriginalRegistration:
        return dog.GetRegNumber();
    case PubDateShort:
        return PubDateText(dog, 0, masks.shortDateMaskNoDay);
    case PubDateLong:
        return PubDateText(dog, 0, masks.longDateMaskNoDay);
    case PubDateDigits:
        return PubDateText(dog, 0, kMonthDigits);
    case Description:
        return dog.GetDescription();
    case Microchip:
        return dog.GetMicroChip();
    case DnaIdent:
        return dog.GetDNAIdent();
    case SireId:
    case SireName:
    case SireTitledName:
    case SireRegisteringBody:
    case SireRegistration:
    case SirePubDateShort:
    case SirePubDateLong:
    case SirePubDateDigits:
        // ParentColumn gives -1 for other fields, which would become a huge index after the cast.
        // The case labels let through just the eight sire fields, so the index stays within 0 to
        // 7.
        return animals.sire[static_cast<size_t>(ParentColumn(column.field))];
    case DamId:
    case DamName:
    case DamTitledName:
    case DamRegisteringBody:
    case DamRegistration:
    case DamPubDateShort:
    case DamPubDateLong:
    case DamPubDateDigits:
        // The dam's array has the same order as the sire's, so the same place numbers apply.
        return animals.dam[static_cast<size_t>(ParentColumn(column.field))];
    case Breeder:
        return FilledLines([&](int32_t which) { return dog.GetBreeder(which); });
    case Owner:
        return FilledLines([&](int32_t which) { return dog.GetOwner(which); });
    case MedicalHeading:
        // The number that came with the matched column name says which clearance is meant; the
        // title dates below use it in the same way.
        return dog.GetClearance(column.number);
    case TitleDateShort:
        return PubDateText(dog, column.number, masks.shortDateMaskNoDay);
    case TitleDateLong:
        return PubDateText(dog, column.number, masks.longDateMaskNoDay);
    case TitleDateDigits:
        return PubDateText(dog, column.number, kMonthDigits);
    case EmptyField:
    case Unmatched:
        return {};
    }
    // Reached only by a value that is no listed enumerator.
    return {};
}

} // namespace

// Maps both parents onto the same places: SireId and DamId give 0, SirePubDateDigits and
// DamPubDateDigits give 7. The range tests rest on the order of the enumeration.
int ParentColumn(DelimitedField field)
{
    if (field >= DelimitedField::SireId && field <= DelimitedField::SirePubDateDigits)
        return Offset(field, DelimitedField::SireId);
    if (field >= DelimitedField::DamId && field <= DelimitedField::DamPubDateDigits)
        return Offset(field, DelimitedField::DamId);
    return -1;
}

// Works out only the places asked for, so no getter runs for a column that the layout lacks. With
// `used` 129, which is 1 + 128, places 0 and 7 are filled and the rest stay empty. A column whose
// bit was left out later reads as an empty value, not as an error.
ParentValues ParentColumnValues(TDog& parent, bool known, unsigned used, const HeaderMasks& masks)
{
    ParentValues values;
    for (int place = 0; place < kParentColumns; ++place) {
        if (used & (1u << place))
            values[static_cast<size_t>(place)] = ParentValue(place, parent, known, masks);
    }
    return values;
}

void AppendFieldValue(DelimitedColumn column, DelimitedAnimals& animals, const HeaderMasks& masks,
                      std::vector<std::string>& values)
{
    values.push_back(FieldValue(column, animals, masks));
}
