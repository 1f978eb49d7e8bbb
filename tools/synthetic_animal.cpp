/*
 * Draws the details of an animal from chance, its birth date and its kennel. ReadTitleNumbers maps
 * title abbreviations to the data set's own numbers, and FillSyntheticDetails needs that map to
 * date the titles. The birth date must be set beforehand, since titles, notations and death are
 * counted from it. All helpers share one GeneratorRandom, so adding, dropping or moving a draw
 * changes what is drawn after it for the same seed.
 */
#include "tools/synthetic_animal.h"

#include "model/calendar_date.h"
#include "model/dog.h"
#include "tools/synthetic_names.h"

#include <algorithm>

namespace {

// Careers: each title is won by `percent` of those holding the one before
// it in the career (of all animals for the first).
struct Step {
    const char* abbr;
    uint32_t percent;
};
// The row that begins with UD at 0 percent must stay below the row that awards UD, because it
// looks for the date set there. Percentages multiply along a row: 45 percent of the 12 percent
// with CD win CDX, which is 5.4 percent of all animals.
const std::vector<std::vector<Step>> kCareers = {
    {{"CH", 25}, {"GCH", 35}},
    {{"CD", 12}, {"CDX", 45}, {"UD", 40}, {"UDX", 30}},
    {{"UD", 0}, {"OTCH", 15}},
    {{"TD", 6}, {"TDX", 30}},
    {{"JH", 8}, {"SH", 50}, {"MH", 40}},
    {{"FC", 3}, {"AFC", 40}},
    {{"NA", 10}, {"OA", 60}, {"AX", 50}, {"MX", 40}, {"MACH", 30}},
    {{"RN", 10}, {"RA", 50}, {"RE", 40}},
    {{"CGC", 20}},
    {{"TT", 10}},
    {{"ROM", 3}},
};

// Deaths and titles are dated no later than this day, whatever today is.
const STDate kLastDay = EncodeDayNumber(31, 12, 2023, 0);

// The prefix followed by `count` random digits.
std::string Numbered(std::string prefix, GeneratorRandom& random, int count)
{
    std::string digits = std::move(prefix);
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random.Below(10));
    return digits;
}

// Mostly the month of the day; sometimes only its year or held without a date.
PubDate TitleDateOf(STDate day, GeneratorRandom& random)
{
    const PubDate month = STDate_To_PubDate(day);
    switch (random.Weighted({92, 4, 4})) {
    case 1:
        // The month sits in the last two decimal digits, so 200507 would become 200500.
        return static_cast<PubDate>(month - month % 100);
    case 2:
        return kPubDateHeld;
    default:
        return month;
    }
}

void AddTitles(TDog& dog, const TitleNumbers& titles, GeneratorRandom& random)
{
    for (const std::vector<Step>& career : kCareers) {
        STDate day = dog.GetBirthDate() + random.Between(365, 1100);
        for (const Step& step : career) {
            const auto title = titles.find(step.abbr);
            // A step of 0 percent continues a career only where the title is held already.
            const bool held = title != titles.end() && dog.GetTitleDate(title->second) != 0;
            // The day only grows along a career, so once it is past kLastDay no later step could
            // be dated either.
            if (!(step.percent == 0 ? held : random.Percent(step.percent)) || day > kLastDay)
                break;
            // A title the data set lacks is won but not recorded, and the career goes on. One
            // already held keeps its date.
            if (title != titles.end() && !held)
                dog.SetTitleDate(title->second, TitleDateOf(day, random));
            day += random.Between(180, 730);
        }
    }
}

void AddCountries(TDog& dog, GeneratorRandom& random)
{
    const size_t count = random.Percent(8) ? random.Between(1, 3) : random.Percent(1) ? random.Between(5, 6) : 0;
    // Shuffling a copy leaves the shared list alone and makes the first `count` entries distinct.
    // The list must hold at least 6 countries, the largest count.
    std::vector<std::string> countries = Texts().countries;
    random.Shuffle(countries);
    for (size_t i = 0; i < count; ++i)
        dog.SetCountry(static_cast<int32_t>(i) + 1, countries[i]);
}

} // namespace

TitleNumbers ReadTitleNumbers(const Breed_File& file)
{
    TitleNumbers numbers;
    for (int32_t title = 1; title <= kBreedTitles; ++title) {
        const std::string abbr = file.GetTitleAbbr(title);
        // emplace keeps the entry that came first, so of two titles with the same abbreviation the
        // lower number wins.
        if (!abbr.empty())
            numbers.emplace(abbr, title);
    }
    return numbers;
}

void FillSyntheticDetails(TDog& dog, const Kennel& kennel, const TitleNumbers& titles, GeneratorRandom& random)
{
    const SyntheticTexts& texts = Texts();
    const STDate birth = dog.GetBirthDate();
    int32_t day, month, year;
    DecodeDayNumber(birth, day, month, year);

    // The temporary list lives until the end of the statement, so the reference from Pick is still
    // valid when Numbered copies it.
    if (random.Percent(85))
        dog.FixAKC(Numbered(random.Pick(std::vector<std::string>{"SR", "SN", "SM", "SE", "SD"}), random, 8));
    if (random.Percent(30) && birth + 400 <= kLastDay)
        dog.SetTitleDate(0, STDate_To_PubDate(birth + random.Between(200, 500)));
    AddTitles(dog, titles, random);
    AddCountries(dog, random);
    if (random.Percent(10)) {
        dog.SetOtherBody("UKC");
        dog.SetOtherReg(Numbered("P", random, 6));
    }
    if (random.Percent(4)) {
        dog.SetICountry(random.Pick(texts.countries));
        dog.SetRegNumber(Numbered("KC", random, 7));
    }
    if (random.Percent(60))
        dog.SetDescription(random.Pick(texts.colours));

    dog.SetBreeder(1, kennel.breeder);
    if (random.Percent(50))
        dog.SetBreeder(2, kennel.town);
    dog.SetOwner(1, random.Percent(60) ? kennel.breeder : PersonName(random));
    if (random.Percent(30))
        dog.SetOwner(2, random.Pick(texts.towns));
    // Headings count from 1 and the rows of clearances from 0; the number of rows decides how many
    // headings are tried.
    for (int32_t heading = 1; heading <= static_cast<int32_t>(texts.clearances.size()); ++heading) {
        if (random.Percent(25))
            dog.SetClearance(heading, random.Pick(texts.clearances[static_cast<size_t>(heading - 1)]));
    }
    // The second line is drawn only after the first was filled, so 10 percent of the animals have
    // a comment and 2 percent have two.
    for (int32_t line = 1; line <= 2 && random.Percent(line == 1 ? 10 : 20); ++line)
        dog.SetCommentLine(line, random.Pick(texts.comments));
    if (random.Percent(8)) {
        const int32_t notes = random.Between(1, 3);
        // For an animal born in 2001, three notes carry the years 2004, 2005 and 2006.
        for (int32_t note = 1; note <= notes; ++note)
            dog.SetNotation(note, random.Pick(texts.notations) + " " + std::to_string(year + 2 + note));
    }
    if (year >= 1995 && random.Percent(50))
        dog.SetMicroChip(Numbered("985", random, 12));
    if (random.Percent(15))
        dog.SetDNAIdent(Numbered("V", random, 6));
    if (random.Percent(10)) {
        std::string photo = "photos/";
        // Apostrophes are dropped and spaces become underscores: "Tavoren's Blue Star" gives
        // photos/Tavorens_Blue_Star.jpg.
        for (const char ch : dog.GetName()) {
            if (ch != '\'')
                photo += ch == ' ' ? '_' : ch;
        }
        dog.SetPhotoName(photo.append(".jpg"));
    }
    if (random.Percent(15))
        dog.SetReliability(static_cast<uint8_t>(random.Between(1, 5)));
    if (year < 2008 && random.Percent(50)) {
        // The latest case, born on 31 December 2007 and living 5500 days, dies on 21 January 2023,
        // still within kLastDay. Raising either limit can make the check below leave an animal
        // without a death date.
        const STDate death = birth + random.Between(2900, 5500);
        if (death <= kLastDay) {
            dog.SetDeathDate(death);
            if (random.Percent(60))
                dog.SetCauseDeath(random.Pick(texts.causesOfDeath));
        }
    }
}
