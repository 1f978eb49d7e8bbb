/*
 * Moves an animal's data between the model's objects and the texts of an entry form, and answers
 * two questions about those texts: whether they differ from the stored records, and which notebook
 * pages hold data. Loading and applying go field by field through the animal's getters and
 * setters, and the comparison reads the same getters, so a field added to one of the three usually
 * needs its place in the others. The parents have their own load, apply and compare steps. Nothing
 * is kept between calls: the form record and the animal objects are passed in each time.
 */
#include "app/record_editor/animal_form_data.h"

#include "app/record_editor/notation_paragraphs.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/folder_path.h"
#include "model/text_basics.h"

#include <algorithm>

namespace {

// Number 0 is the publication date, the other numbers are title dates. Loading and comparing both
// come through here, so they see the same mask and an untouched field compares equal.
std::string PublicationText(const TDog& dog, int which)
{
    return dog.GetTitleDate(which, ShortDateMaskNoDay, true);
}

bool Blank(std::string_view text)
{
    return TrimText(text).empty();
}

template <std::size_t N>
bool AnyText(const std::array<std::string, N>& texts)
{
    return std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return !Blank(text); });
}

bool AnyText(const std::vector<TaggedText>& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const TaggedText& field) { return !Blank(field.text); });
}

// The lines 1..N of a person field (breeder, owner or comment) through its getter.
template <typename Getter>
bool SameLines(const std::array<std::string, kPersonLines>& lines, Getter stored)
{
    for (int line = 1; line <= kPersonLines; ++line) {
        if (lines[static_cast<std::size_t>(line - 1)] != stored(line))
            return false;
    }
    return true;
}

// `link` is the parent identifier stored in the animal. A parent with a name but identifier 0 is
// new and differs at once; one with neither stands for no parent and matches only a link of 0. The
// form's parent name is not compared: another parent is noticed by its identifier.
bool SameParent(const ParentFormData& form, const TDog& parent, int32_t link)
{
    const bool isNew = parent.GetPermID() == 0 && !parent.GetName().empty();
    return !isNew && link == parent.GetPermID() && form.registration == parent.GetAKC() &&
           TrimText(form.publication) == TrimText(PublicationText(parent, 0));
}

bool SameNotations(const std::vector<std::string>& lines, const TDog& animal)
{
    // Goes through the notation numbers, not the form's lines, so that notations deleted from the
    // end are noticed: with 2 lines in the form, a notation 3 must be stored empty to count as the
    // same.
    for (int which = 1; which <= kNotationCount; ++which) {
        const std::string stored = animal.GetNotation(which);
        if (static_cast<std::size_t>(which) > lines.size() ? !stored.empty()
                                                           : NotationFromLines(lines, which) != stored) {
            return false;
        }
    }
    return true;
}

} // namespace

STDate DateOfText(std::string_view text)
{
    DateParts parts;
    if (!ReadDateByMask(text, ShortDateMask, SystemDateLocale, parts))
        return kNoDate;
    return EncodeDayNumber(parts.day, parts.month, parts.year, 0);
}

std::string DateText(STDate date)
{
    // The "no date" value stands for no calendar day, so it is answered before decoding.
    if (date == kNoDate)
        return {};
    DateParts parts;
    DecodeDayNumber(date, parts.day, parts.month, parts.year);
    return FormatDateByMask(parts, ShortDateMask, SystemDateLocale, false);
}

// The name is filled in here as well; `sire` and `dam` are left as they were and take their values
// from LoadParentFields.
void LoadAnimalFields(AnimalFormData& form, const TDog& animal, std::string_view photoFolder)
{
    form.name = animal.GetName();
    form.sex = animal.GetSex();
    form.publication = PublicationText(animal, 0);
    form.registration = animal.GetAKC();
    form.born = animal.GetBirthDate(ShortDateMask);
    form.originCountry = animal.GetICountry();
    // The tags must be in place before the call: a form whose `titles` is empty loads no title
    // dates.
    for (TaggedText& title : form.titles)
        title.text = PublicationText(animal, title.tag);
    for (int line = 1; line <= kPersonLines; ++line) {
        form.breeder[static_cast<std::size_t>(line - 1)] = animal.GetBreeder(line);
        form.owner[static_cast<std::size_t>(line - 1)] = animal.GetOwner(line);
        form.comments[static_cast<std::size_t>(line - 1)] = animal.GetCommentLine(line);
    }
    form.died = animal.GetDeathDate(ShortDateMask);
    form.deathCause = animal.GetCauseDeath();
    form.dualRegBody = animal.GetOtherBody();
    form.dualRegNumber = animal.GetOtherReg();
    form.originRegNumber = animal.GetRegNumber();
    form.description = animal.GetDescription();
    form.microchip = animal.GetMicroChip();
    form.dnaIdent = animal.GetDNAIdent();
    // Without a stored name the field stays empty: the bare folder would read
    // as a photo named after it.
    const std::string photo = animal.GetPhotoName();
    form.photo = photo.empty() ? std::string() : JoinFolderAndName(photoFolder, photo);
    form.reliability = animal.GetReliability();
    for (TaggedText& clearance : form.clearances)
        clearance.text = animal.GetClearance(clearance.tag);
    for (int country = 1; country <= kForeignCountryFields; ++country) {
        form.countries[static_cast<std::size_t>(country - 1)] = animal.GetCountry(country);
    }
    form.notes = NotationParagraphs(animal);
}

ParentFormData LoadParentFields(const TDog& parent)
{
    // The values follow the member order of ParentFormData. All three are strings, so a swapped
    // pair would still compile.
    return {parent.GetName(), parent.GetAKC(), PublicationText(parent, 0)};
}

// Writes the fields without asking whether they changed, and makes no call that stores the record.
// Title and clearance numbers that have no field in the form are not touched.
void ApplyAnimalFields(const AnimalFormData& form, TDog& animal)
{
    animal.SetName(form.name);
    animal.SetSex(form.sex);
    animal.SetAKC(form.registration);
    animal.SetBirthDate(form.born, ShortDateMask);
    animal.SetTitleDate(0, form.publication);
    animal.SetDeathDate(form.died, ShortDateMask);
    animal.SetCauseDeath(form.deathCause);
    animal.SetOtherBody(form.dualRegBody);
    animal.SetOtherReg(form.dualRegNumber);
    animal.SetICountry(form.originCountry);
    animal.SetRegNumber(form.originRegNumber);
    animal.SetDescription(form.description);
    animal.SetMicroChip(form.microchip);
    animal.SetDNAIdent(form.dnaIdent);
    // Takes off the folder that loading put in front of the stored name.
    animal.SetPhotoName(FileNamePart(form.photo));
    // The setter is given a byte. Without the clamp a 256 would wrap to 0 and a -1 to 255; with it
    // they become 255 and 0.
    animal.SetReliability(static_cast<uint8_t>(std::clamp(form.reliability, 0, 255)));
    for (const TaggedText& title : form.titles)
        animal.SetTitleDate(title.tag, title.text);
    for (int line = 1; line <= kPersonLines; ++line) {
        animal.SetBreeder(line, form.breeder[static_cast<std::size_t>(line - 1)]);
        animal.SetOwner(line, form.owner[static_cast<std::size_t>(line - 1)]);
        animal.SetCommentLine(line, form.comments[static_cast<std::size_t>(line - 1)]);
    }
    for (const TaggedText& clearance : form.clearances)
        animal.SetClearance(clearance.tag, clearance.text);
    for (int country = 1; country <= kForeignCountryFields; ++country) {
        animal.SetCountry(country, form.countries[static_cast<std::size_t>(country - 1)]);
    }
    // Runs over the whole notation range, so earlier notations are overwritten even when the form
    // now has fewer lines.
    for (int which = 1; which <= kNotationCount; ++which) {
        animal.SetNotation(which, NotationFromLines(form.notes, which));
    }
}

// The parent's name is not written, so `parent` must already be the right animal.
void ApplyParentFields(const ParentFormData& form, TDog& parent, char sexLetter)
{
    parent.SetAKC(form.registration);
    parent.SetTitleDate(0, form.publication);
    parent.SetSex(sexLetter);
}

bool IsFormChanged(const AnimalFormData& form, const TDog& animal, const TDog& sire, const TDog& dam, bool isNew,
                   bool aliasesChanged)
{
    // Aliases are not part of the form record, so a change to them can only arrive as a flag.
    if (isNew || aliasesChanged)
        return true;
    // Birth and death are compared as day numbers, so two spellings of one day are equal, and a
    // text that gives no date equals a missing date. The photo is compared by file name: the same
    // name in another folder is no change.
    const bool sameOwnFields =
        form.name == animal.GetName() && form.registration == animal.GetAKC() &&
        DateOfText(form.born) == animal.GetBirthDate() &&
        TrimText(form.publication) == TrimText(PublicationText(animal, 0)) &&
        DateOfText(form.died) == animal.GetDeathDate() && form.deathCause == animal.GetCauseDeath() &&
        form.microchip == animal.GetMicroChip() && form.dnaIdent == animal.GetDNAIdent() &&
        FileNamePart(form.photo) == animal.GetPhotoName() && form.dualRegBody == animal.GetOtherBody() &&
        form.dualRegNumber == animal.GetOtherReg() && form.originCountry == animal.GetICountry() &&
        form.originRegNumber == animal.GetRegNumber() && form.description == animal.GetDescription() &&
        form.reliability == animal.GetReliability();
    // The links come from the animal and the identifiers from the parent objects, which is how a
    // replaced or removed parent shows up.
    if (!sameOwnFields || !SameParent(form.sire, sire, animal.GetSire()) ||
        !SameParent(form.dam, dam, animal.GetDam())) {
        return true;
    }
    for (const TaggedText& title : form.titles) {
        if (TrimText(title.text) != PublicationText(animal, title.tag))
            return true;
    }
    for (const TaggedText& clearance : form.clearances) {
        if (clearance.text != animal.GetClearance(clearance.tag))
            return true;
    }
    for (int country = 1; country <= kForeignCountryFields; ++country) {
        if (form.countries[static_cast<std::size_t>(country - 1)] != animal.GetCountry(country))
            return true;
    }
    return !SameNotations(form.notes, animal) ||
           !SameLines(form.breeder, [&](int line) { return animal.GetBreeder(line); }) ||
           !SameLines(form.owner, [&](int line) { return animal.GetOwner(line); }) ||
           !SameLines(form.comments, [&](int line) { return animal.GetCommentLine(line); });
}

std::array<bool, kEntryPages> PagesWithData(const AnimalFormData& form, int aliasCount)
{
    // Neither the unknown letter nor a null character counts as a sex; another letter marks the
    // primary page even when its texts are blank.
    const bool sexKnown = form.sex != SexLetters[UnknownLetter] && form.sex != '\0';
    // Views into the form's own strings, used only during this call. The array size must follow
    // the list: an extra entry does not compile without it. Name, microchip, DNA, photo and
    // reliability count for no page.
    const std::array<std::string_view, 12> primary{
        form.registration, form.publication, form.description,   form.born,          form.deathCause,
        form.died,         form.dualRegBody, form.dualRegNumber, form.originCountry, form.originRegNumber,
        form.sire.name,    form.dam.name};
    std::array<bool, kEntryPages> pages{};
    pages[PrimaryPage] =
        sexKnown || std::any_of(primary.begin(), primary.end(), [](std::string_view text) { return !Blank(text); });
    pages[TitlesPage] = AnyText(form.titles);
    pages[MedicalPage] = AnyText(form.clearances);
    pages[ForeignAliasPage] = AnyText(form.countries) || aliasCount > 0;
    // Tested with empty() and not Blank, so a notes line of spaces marks its page, unlike such a
    // text on the other pages.
    pages[NotesPage] =
        std::any_of(form.notes.begin(), form.notes.end(), [](const std::string& line) { return !line.empty(); });
    pages[BreederOwnerPage] = AnyText(form.breeder) || AnyText(form.owner) || AnyText(form.comments);
    return pages;
}
