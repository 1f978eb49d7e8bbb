/*
 * Compares what the user types for an animal with the dates, offspring and names on record, and
 * builds the message to show. Birth and death are compared by day as STDate; a publication has no
 * day, so it is compared as a PubDate with the month of birth. A date that is unknown ends its
 * comparison without a message. Where other animals must be read, they are recalled into a local
 * TDog on the same data set, so the caller's animal stays loaded.
 */
#include "app/record_editor/animal_entry_checks.h"

#include "app/record_editor/animal_form_data.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/text_basics.h"
#include "reports/qt_text.h"

namespace {

EntryMessage Warning(const QString& text, int helpContext)
{
    return {EntryBox(MessageKind::Warning, text, helpContext), false};
}

// A publication date as the birth checks compare it: a year alone counts as
// its December.
PubDate ComparedPublication(PubDate value)
{
    // The last two digits are the month, so a value ending in 00 has none and becomes one ending
    // in 12. As December, a year alone is not before any birth in that same year.
    return value % 100 == 0 ? static_cast<PubDate>(value + 12) : value;
}

bool IsRealPublication(PubDate value)
{
    // Callers test this before ComparedPublication, which would turn a 0 into 12 and have it
    // compared as a month.
    return value > kPubDateHeld;
}

// The publication date of the month of a birth; none before 1880.
PubDate BirthMonth(STDate born)
{
    return STDate_To_PubDate(born);
}

QString BornOn(const TDog& animal)
{
    return QStringLiteral("\nwho was born on: ") + FromCp1252(animal.GetBirthDate(ShortDateMask)) + u'.';
}

// The letter of SexLetters a typed letter stands for, as TDog::IsValidSex
// reads it; none for a letter that means no sex.
std::optional<char> SexLetterOf(char typed)
{
    if (!TDog::IsValidSex(typed))
        return std::nullopt;
    if (typed == 'M' || typed == 'm')
        return SexLetters[MaleLetter];
    if (typed == 'F' || typed == 'f')
        return SexLetters[FemaleLetter];
    if (typed == '\0')
        return SexLetters[UnknownLetter];
    // Other letters that IsValidSex accepts pass through as typed, with no change of case.
    return typed;
}

} // namespace

DateEntry ReadDateField(std::string_view text)
{
    DateEntry entry;
    // Blank text is a cleared field, not a mistake; past this point kNoDate can only mean text
    // that could not be read.
    if (TrimText(text).empty())
        return entry;
    entry.date = DateOfText(text);
    if (entry.date == kNoDate)
        entry.error = NotValidDate();
    return entry;
}

MessageRequest FutureDateQuestion()
{
    return {.kind = MessageKind::Warning,
            .text = QStringLiteral("Date entered is in the future.\nYes to accept, no to edit"),
            .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
            .helpContext = 1134};
}

bool IsAfterThisMonth(PubDate value, STDate today)
{
    // Whole months are compared: on 10 May a publication in May passes and one in June does not.
    return value > STDate_To_PubDate(today);
}

EntryCheck CheckDeathAfterBirth(STDate born, STDate died)
{
    if (born == kNoDate || died == kNoDate || died >= born)
        return std::nullopt;
    return Warning(QStringLiteral(" Date of birth should be before date of death"), 1135);
}

EntryCheck CheckParentAge(std::string_view animalName, STDate born, const TDog& parent)
{
    const STDate parentBorn = parent.GetBirthDate();
    if (born == kNoDate || parentBorn == kNoDate || parentBorn < born)
        return std::nullopt;
    return Warning(FromCp1252(animalName) + QStringLiteral(" can't be older than parent\n") +
                       FromCp1252(parent.GetName()) + BornOn(parent),
                   1132);
}

EntryCheck CheckOffspringAge(TDog& animal, STDate born)
{
    if (born == kNoDate)
        return std::nullopt;
    TDog child(animal.DataSet());
    STDate earliest = kNoDate;
    QString earliestChild;
    // The walk starts from 0, hands back the last offspring to get the next, and ends when 0 is
    // returned.
    for (int32_t offspring = animal.NextOffspring(OffspringFirst, 0); offspring != 0;
         offspring = animal.NextOffspring(OffspringNext, offspring)) {
        child.RecallData(offspring);
        const STDate childBorn = child.GetBirthDate();
        if (childBorn == kNoDate || (earliest != kNoDate && childBorn >= earliest))
            continue;
        earliest = childBorn;
        // The text is built now because the next RecallData overwrites `child`.
        earliestChild = FromCp1252(child.GetName()) + BornOn(child);
    }
    // With offspring born in 2001, 1999 and 2003, only the one of 1999 is compared and named.
    if (earliest == kNoDate || born < earliest)
        return std::nullopt;
    return Warning(QStringLiteral("Main Animal can't be younger than offspring\n") + earliestChild, 1133);
}

EntryCheck CheckParentPublication(PubDate value, const TDog& parent)
{
    const STDate parentBorn = parent.GetBirthDate();
    if (parentBorn == kNoDate || !IsRealPublication(value))
        return std::nullopt;
    const PubDate compared = ComparedPublication(value);
    // For a parent born in May 1990, April 1990 warns and May 1990 passes; 1990 alone passes as
    // December 1990, and 1989 alone warns.
    if (compared >= BirthMonth(parentBorn))
        return std::nullopt;
    // The message shows the compared value, so a year typed alone appears with December.
    return Warning(QStringLiteral("Published date of ") +
                       FromCp1252(PubDate_To_String(compared, ShortDateMaskNoDay, true)) + QStringLiteral(" for\n") +
                       FromCp1252(parent.GetName()) + QStringLiteral("\nshould be after birthdate of: ") +
                       FromCp1252(parent.GetBirthDate(ShortDateMask)) + u'.',
                   1143);
}

EntryCheck CheckPublishedAfterBirth(const std::vector<PublishedField>& fields, std::string_view bornText)
{
    const STDate born = DateOfText(bornText);
    if (born == kNoDate)
        return std::nullopt;
    const PubDate birthMonth = BirthMonth(born);
    for (const PublishedField& field : fields) {
        PubDate value = kPubDateNone;
        // Blank, unreadable or marker values are passed over, so one such field does not stop the
        // rest from being checked.
        if (!ShortDateStr_To_PubDate(value, field.text) || !IsRealPublication(value))
            continue;
        if (ComparedPublication(value) >= birthMonth)
            continue;
        return Warning(QStringLiteral("Date of birth should be before all published dates.\n\nBirth Date: ") +
                           FromCp1252(bornText) + u'\n' + FromCp1252(field.hint) + QStringLiteral(": ") +
                           FromCp1252(field.text),
                       1140);
    }
    return std::nullopt;
}

SexEntry CheckSexLetter(std::string_view typed, TDog& animal)
{
    const char stored = animal.GetSex();
    // An emptied field is read as '\0', which SexLetterOf turns into the letter for unknown sex.
    const std::optional<char> letter = SexLetterOf(typed.empty() ? '\0' : typed.front());
    if (!letter)
        return {stored, std::nullopt};
    if (*letter == stored)
        return {};
    // Unknown is refused as well as male: a dam has to stay female while entries name her.
    if (*letter != SexLetters[FemaleLetter] && animal.IsDam()) {
        return {SexLetters[FemaleLetter],
                EntryMessage{EntryBox(MessageKind::Error,
                                      QStringLiteral("Animal is listed as the dam of some entries."), 1104)}};
    }
    if (*letter != SexLetters[MaleLetter] && animal.IsSire()) {
        return {SexLetters[MaleLetter],
                EntryMessage{EntryBox(MessageKind::Error,
                                      QStringLiteral("Animal is listed as the sire of some entries."), 1104)}};
    }
    return {};
}

AliasEntry CheckNewAlias(std::string_view typed, const TDog& animal)
{
    const std::string_view name = TrimText(typed);
    if (name.empty() || animal.IsAlias(name) || CompareTextIgnoringCase(name, animal.GetName()) == 0)
        return {};
    TDog other(animal.DataSet());
    // A name that recalls no record is free to become an alias.
    if (!other.RecallData(name))
        return {.add = true, .message = std::nullopt};
    // The name may lead back to this same animal, which is no conflict and needs no message.
    if (other.GetPermID() == animal.GetPermID())
        return {};
    if (other.IsAlias(name)) {
        return {.message = Warning(QStringLiteral("Name is an alias for\n") + FromCp1252(other.GetName()), 1110)};
    }
    return {.message = Warning(QStringLiteral("Name is in data set - must be deleted first"), 1103)};
}
