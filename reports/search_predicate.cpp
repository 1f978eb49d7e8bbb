/*
 * Decides whether one animal meets a search criterion. CheckAnimalForInclusion turns away unnamed
 * animals, wraps the criterion and the caller's switches in a FieldTest and passes them to Meets,
 * which picks the fields to look at by kind. Text kinds come down to MatchSearchText, whose
 * 1-based position tells a match at the start from one further in; the others compare dates or
 * look for filled or empty fields. A standard exception on the way counts as no match.
 */
#include "reports/search_predicate.h"

#include "model/common_routines.h"
#include "model/text_basics.h"

#include <exception>

namespace {

constexpr int32_t kSearchCommentLines = Layout(DogField::CommentLine).count;
constexpr int32_t kPersonLines = Layout(DogField::Breeder).count; // breeder and owner lines
// Two joined notation lines are cut to this length before the text is looked for, so what lies
// beyond it is not found in that pair.
constexpr size_t kNotationPairLength = 130;
constexpr int32_t kSearchForeignCountries = Layout(DogField::Country).count;

// The text tests of one criterion with the caller's switches.
class FieldTest {
public:
    FieldTest(const SearchCriterion& criterion, bool anyInformation, bool wholeWord)
        : criterion_(criterion), anyInformation_(anyInformation), wholeWord_(wholeWord)
    {
    }

    // With anyInformation a filled-in field matches at position 1, so it passes both tests.
    bool Contains(std::string_view field) const { return Match(field) > 0; }
    bool StartsWith(std::string_view field) const { return Match(field) == 1; }

    // Lines `first` to `last` of a multi-line field, until one passes.
    template <typename Getter, typename Passes>
    bool AnyLine(int32_t first, int32_t last, Getter lineAt, Passes passes) const
    {
        for (int32_t which = first; which <= last; ++which) {
            if ((this->*passes)(lineAt(which)))
                return true;
        }
        return false;
    }

private:
    int32_t Match(std::string_view field) const
    {
        return MatchSearchText(criterion_, field, anyInformation_, wholeWord_);
    }

    // Held by reference: the criterion must outlive the test object, which lives only for one call
    // of Meets.
    const SearchCriterion& criterion_;
    bool anyInformation_;
    bool wholeWord_;
};

bool AllLinesEmpty(const TDog& animal, std::string (TDog::*lineAt)(int32_t) const)
{
    // The breeder's line count serves for the owner too, so both fields must have the same number
    // of lines.
    for (int32_t which = 1; which <= kPersonLines; ++which) {
        if (!(animal.*lineAt)(which).empty())
            return false;
    }
    return true;
}

bool IsMissing(int32_t item, const TDog& animal)
{
    switch (item) {
    case MissingParent:
        return animal.GetSire() == 0 || animal.GetDam() == 0;
    case MissingSex:
        return animal.GetSex() == SexLetters[UnknownLetter];
    case MissingRegistration:
        return animal.GetAKC().empty();
    case MissingBirthDate:
        return animal.GetBirthDate() == kNoDate;
    case MissingDeathDate:
        return animal.GetDeathDate() == kNoDate;
    case MissingDeathCause:
        return animal.GetCauseDeath().empty();
    case MissingOriginCountry:
        return animal.GetICountry().empty();
    case MissingOriginReg:
        return animal.GetRegNumber().empty();
    case MissingBreeder:
        return AllLinesEmpty(animal, &TDog::GetBreeder);
    case MissingOwner:
        return AllLinesEmpty(animal, &TDog::GetOwner);
    case MissingDualBody:
        return animal.GetOtherBody().empty();
    case MissingDualReg:
        return animal.GetOtherReg().empty();
    default:
        return false;
    }
}

// Both ends count: 5 to 5 accepts 5, and a lower bound above the upper one accepts nothing.
bool Within(int32_t value, int32_t from, int32_t to)
{
    return from <= value && value <= to;
}

bool Meets(const SearchCriterion& criterion, const TDog& animal, const FieldTest& test)
{
    // Binds a numbered getter to this animal, so AnyLine can ask for a line by its number alone.
    const auto line = [&](std::string (TDog::*getter)(int32_t) const) {
        return [&animal, getter](int32_t which) { return (animal.*getter)(which); };
    };
    switch (criterion.SearchType) {
    case SearchEveryAnimal:
        return true;
    case SearchName:
        return test.Contains(animal.GetName());
    case SearchComments:
        return test.AnyLine(1, kSearchCommentLines, line(&TDog::GetCommentLine), &FieldTest::Contains);
    case SearchDescription:
        return test.Contains(animal.GetDescription());
    case SearchNotes:
        // A text running from one line into the next is found as the
        // joined lines read.
        return test.AnyLine(
            1, kNotationLines - 1,
            [&](int32_t which) {
                // The following line is read here too, so the range ends one before the last line,
                // which is tested as the second half of the last pair. No blank is put between:
                // "cham" and "pion" give "champion".
                return (animal.GetNotation(which) + animal.GetNotation(which + 1)).substr(0, kNotationPairLength);
            },
            &FieldTest::Contains);
    case SearchBreeder:
        return test.AnyLine(1, kPersonLines, line(&TDog::GetBreeder), &FieldTest::Contains);
    case SearchOwner:
        return test.AnyLine(1, kPersonLines, line(&TDog::GetOwner), &FieldTest::Contains);
    case SearchRegistration:
        return test.StartsWith(animal.GetAKC());
    case SearchOriginCountry:
        return test.StartsWith(animal.GetICountry());
    case SearchOriginReg:
        return test.StartsWith(animal.GetRegNumber());
    case SearchPhotoName:
        return test.StartsWith(animal.GetPhotoName());
    case SearchMicroChip:
        return test.StartsWith(animal.GetMicroChip());
    case SearchDNAIdent:
        return test.StartsWith(animal.GetDNAIdent());
    case SearchClearance:
        // One ticked clearance that is filled in is enough; with none ticked no animal is found.
        for (int32_t clearance = 1; clearance <= kMedicalHeadings; ++clearance) {
            if (criterion.SearchClearances[static_cast<size_t>(clearance)] && !animal.GetClearance(clearance).empty())
                return true;
        }
        return false;
    case SearchBirthDate:
        // An unknown birth date lies within no bounds.
        return animal.GetBirthDate() != kNoDate &&
               Within(animal.GetBirthDate(), criterion.SearchBornFrom, criterion.SearchBornTo);
    case SearchPublication:
        return Within(animal.GetTitleDate(0), criterion.SearchPubFrom, criterion.SearchPubTo);
    case SearchTitleDate:
        // A title counts only when it is chosen and its own date lies within the bounds; one such
        // title is enough.
        for (int32_t title = 1; title <= kBreedTitles; ++title) {
            if (criterion.SearchTitles[static_cast<size_t>(title)] &&
                Within(animal.GetTitleDate(title), criterion.SearchPubFrom, criterion.SearchPubTo))
                return true;
        }
        return false;
    case SearchForeignCountry:
        return test.AnyLine(1, kSearchForeignCountries, line(&TDog::GetCountry), &FieldTest::StartsWith);
    case SearchMissing:
        return IsMissing(criterion.SearchMissingType, animal);
    case SearchDualBody:
        return test.StartsWith(animal.GetOtherBody());
    case SearchDualReg:
        return test.StartsWith(animal.GetOtherReg());
    default:
        return false;
    }
}

} // namespace

int32_t MatchSearchText(const SearchCriterion& criterion, std::string_view field, bool anyInformation, bool wholeWord)
{
    // This must come before the test for an empty text: a search for any information may have no
    // text and would otherwise find nothing.
    if (anyInformation)
        return field.empty() ? 0 : 1;
    if (criterion.SearchText.empty())
        return 0;
    try {
        std::string text(field);
        std::string wanted = criterion.SearchText;
        // Blanks go round both strings so that the first and last words match as well: "Star" in
        // "Red Star" is found at index 4 of the padded field and gives 5, "Red" gives 1, and
        // "Starlight" does not match "Star".
        if (wholeWord) {
            text = " " + text + " ";
            wanted = " " + wanted + " ";
        }
        const size_t found = criterion.SearchCaseSensitive ? text.find(wanted) : FindIgnoringCase(text, wanted);
        // Adding 1 keeps 0 free for a text that is not found.
        return found == std::string::npos ? 0 : static_cast<int32_t>(found + 1);
    } catch (const std::exception&) {
        return 0;
    }
}

bool CheckAnimalForInclusion(const SearchCriterion& criterion, const TDog& animal, bool anyInformation, bool wholeWord)
{
    try {
        if (animal.GetName().empty())
            return false;
        return Meets(criterion, animal, FieldTest(criterion, anyInformation, wholeWord));
    } catch (const std::exception&) {
        return false;
    }
}
