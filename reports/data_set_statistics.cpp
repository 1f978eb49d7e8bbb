/*
 * Walks the animals once, adding to one Counters record, and writes the totals as sentences when
 * the walk is done. Count decides for each animal which facts are on record and adds at most one
 * to a counter, so a counter holds a number of animals, not of values. Write then fixes the order
 * of the lines; TextFirst and CountFirst leave out a line whose count is 0. A cancelled walk
 * returns before Write, so no partial figures come out.
 */
#include "reports/data_set_statistics.h"

#include "model/animal_walk.h"
#include "model/breed_settings.h"
#include "model/common_routines.h"
#include "model/data_set_lock.h"
#include "model/dog.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

// The opening sentence is cut to this many characters; the count is added after the cut, so a long
// breed name cannot push it out.
constexpr size_t kMostContainsLength = 119;
constexpr int32_t kTitles = 64; // 0 is the stud-book publication
constexpr int32_t kClearances = 6;
constexpr int32_t kForeignCountries = 25;
constexpr int32_t kCommentLines = 4;
constexpr int32_t kPartyLines = 4; // breeder and owner lines

// The sums of one walk. titles is used from index 0, while clearances has a spare slot 0 so that
// clearances 1 to 6 index it directly.
struct Counters {
    int64_t registration = 0;
    int64_t males = 0;
    int64_t females = 0;
    int64_t unknownSex = 0;
    int64_t sire = 0;
    int64_t dam = 0;
    int64_t birthDate = 0;
    int64_t deathDate = 0;
    std::array<int64_t, kTitles> titles{};
    int64_t dualBody = 0;
    int64_t dualNumber = 0;
    int64_t foreign = 0;
    int64_t comment = 0;
    int64_t notation = 0;
    int64_t originCountry = 0;
    int64_t originNumber = 0;
    int64_t anyRegistration = 0;
    int64_t description = 0;
    int64_t microchip = 0;
    int64_t dna = 0;
    int64_t photo = 0;
    int64_t breeder = 0;
    int64_t owner = 0;
    std::array<int64_t, kClearances + 1> clearances{};
};

// Stops at the first filled line, numbered from 1, so an animal with three owner lines adds one to
// its counter, not three.
template <typename Line>
bool AnyLine(int32_t count, Line line)
{
    for (int32_t which = 1; which <= count; ++which) {
        if (!line(which).empty())
            return true;
    }
    return false;
}

void Count(const TDog& dog, Counters& counts)
{
    // A bool adds 0 or 1 to a sum. This one is kept in a variable because anyRegistration needs it
    // again below.
    const bool registered = !dog.GetAKC().empty();
    counts.registration += registered;
    const char sex = dog.GetSex();
    // A letter other than these two counts as unknown, so the three sex counters add up to the
    // number of animals counted.
    if (sex == SexLetters[MaleLetter])
        ++counts.males;
    else if (sex == SexLetters[FemaleLetter])
        ++counts.females;
    else
        ++counts.unknownSex;
    counts.sire += dog.GetSire() > 0;
    counts.dam += dog.GetDam() > 0;
    // A missing birth or death date is -1, while a title date has to be above 0 to count.
    counts.birthDate += dog.GetBirthDate() != -1;
    counts.deathDate += dog.GetDeathDate() != -1;
    for (int32_t title = 0; title < kTitles; ++title)
        counts.titles[title] += dog.GetTitleDate(title) > 0;
    const bool dualNumber = !dog.GetOtherReg().empty();
    const bool originNumber = !dog.GetRegNumber().empty();
    counts.dualBody += !dog.GetOtherBody().empty();
    counts.dualNumber += dualNumber;
    counts.foreign += AnyLine(kForeignCountries, [&](int32_t which) { return dog.GetCountry(which); });
    counts.comment += AnyLine(kCommentLines, [&](int32_t which) { return dog.GetCommentLine(which); });
    counts.notation += AnyLine(kNotationLines, [&](int32_t which) { return dog.GetNotation(which); });
    counts.originCountry += !dog.GetICountry().empty();
    counts.originNumber += originNumber;
    // An animal with two kinds of registration counts once here, so this total can be smaller than
    // the sum of the three single counters.
    counts.anyRegistration += registered || dualNumber || originNumber;
    counts.description += !dog.GetDescription().empty();
    counts.microchip += !dog.GetMicroChip().empty();
    counts.dna += !dog.GetDNAIdent().empty();
    counts.photo += !dog.GetPhotoName().empty();
    counts.breeder += AnyLine(kPartyLines, [&](int32_t which) { return dog.GetBreeder(which); });
    counts.owner += AnyLine(kPartyLines, [&](int32_t which) { return dog.GetOwner(which); });
    for (int32_t clearance = 1; clearance <= kClearances; ++clearance)
        counts.clearances[clearance] += !dog.GetClearance(clearance).empty();
}

// Counts are written as 32-bit numbers.
int32_t Written(int64_t count)
{
    return static_cast<int32_t>(count);
}

void TextFirst(LineSink& lines, const std::string& text, int64_t count)
{
    const int32_t shown = Written(count);
    // A count of 0 writes no line, and 1 takes the singular, as in "Sire data exists on 1 animal."
    if (shown > 0)
        lines.WriteLine(text + std::to_string(shown) + (shown == 1 ? " animal." : " animals."));
}

void CountFirst(LineSink& lines, int64_t count, const std::string& text)
{
    const int32_t shown = Written(count);
    // The verb follows the count, so the text passed in has to read well after both "has" and
    // "have".
    if (shown > 0)
        lines.WriteLine(std::to_string(shown) + (shown == 1 ? " animal has" : " animals have") + text);
}

// " an " before a name that begins with a vowel letter, " a " otherwise.
std::string Article(const std::string& name)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // characters above 127 have where char is signed. An empty name ends up with " a ".
    const char first = name.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return first == 'A' || first == 'E' || first == 'I' || first == 'O' ? " an " : " a ";
}

void Write(Breed_File& file, const Counters& counts, bool studBookLine, LineSink& lines)
{
    const int32_t names = file.GetNumberOfNames();
    if (names > 0) {
        TextFirst(lines, (file.GetBreedFullName() + " data set contains ").substr(0, kMostContainsLength), names);
        lines.WriteLine("");
    }
    TextFirst(lines, "Registration number is known on ", counts.registration);
    TextFirst(lines, "Sire data exists on ", counts.sire);
    TextFirst(lines, "Dam data exists on ", counts.dam);
    // Written without a test for 0, unlike the lines around it, so both sexes appear even when one
    // has no animals.
    lines.WriteLine(std::to_string(counts.males) + " are " + SexWords[MalePlural] + " - " +
                    std::to_string(counts.females) + " are " + SexWords[FemalePlural] + ".");
    TextFirst(lines, "Sex of animal is unknown on ", counts.unknownSex);
    TextFirst(lines, "Birth date is known on ", counts.birthDate);
    TextFirst(lines, "Date of death is known on ", counts.deathDate);
    if (studBookLine)
        CountFirst(lines, counts.titles[0], " been published in the Stud Book.");
    CountFirst(lines, counts.dualBody, " been registered with another body.");
    CountFirst(lines, counts.dualNumber, " another registration.");
    // Title 0 is left to the stud-book line above, which appears only when studBookLine is set.
    for (int32_t title = 1; title < kTitles; ++title) {
        const std::string name = file.GetTitleName(title);
        CountFirst(lines, counts.titles[title], Article(name) + name + " (" + file.GetTitleAbbr(title) + ") title.");
    }
    CountFirst(lines, counts.foreign, " Foreign Championship data.");
    CountFirst(lines, counts.originCountry, " a country of origin.");
    CountFirst(lines, counts.originNumber, " a Registration number in country of origin.");
    CountFirst(lines, counts.anyRegistration, " any Registration information known.");
    CountFirst(lines, counts.description, " a description listed.");
    CountFirst(lines, counts.dna, " a DNA number listed.");
    CountFirst(lines, counts.microchip, " microchip data listed.");
    CountFirst(lines, counts.photo, " a photo available.");
    CountFirst(lines, counts.breeder, " a breeder listed.");
    CountFirst(lines, counts.owner, " an owner listed.");
    for (int32_t clearance = 1; clearance <= kClearances; ++clearance) {
        const std::string heading = file.GetMedHeading(clearance);
        CountFirst(lines, counts.clearances[clearance], Article(heading) + heading + ".");
    }
    CountFirst(lines, counts.comment, " comment information.");
    CountFirst(lines, counts.notation, " notation information.");
}

} // namespace

bool WriteDataSetStatistics(Breed_File& file, bool studBookLine, LineSink& lines, PercentProgress* progress)
{
    Counters counts;
    const int32_t total = file.GetNumberOfIDs();
    TDog dog(file);
    const bool walked = WalkAnimals(
        dog, {.lock = WalkLock::Stretches, .last = total},
        [&](TDog& found) {
            Count(found, counts);
            return true;
        },
        [&](int32_t identifier) {
            // The product is taken in 64 bits, since an identifier above 21,474,836 times 100 no
            // longer fits in 32. Identifier 50 of 200 gives 25. Without a progress object the walk
            // goes on to its end.
            return !progress || progress->At(static_cast<int32_t>(int64_t{identifier} * 100 / total));
        });
    if (!walked)
        return false;
    Write(file, counts, studBookLine, lines);
    return true;
}
