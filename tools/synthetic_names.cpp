/*
 * Builds names from small word tables and numbers. KennelPrefix is pure arithmetic, so the same
 * seed and kennel give the same word again, while RegisteredName and PersonName draw from the
 * caller's GeneratorRandom and can repeat themselves. RepeatSuffix supplies the numeral that tells
 * such repeats apart. Texts holds the remaining word lists in one shared, constant object. No list
 * given to Pick may be empty, since Pick would still read its first item.
 */
#include "tools/synthetic_names.h"

#include <array>

namespace {

constexpr std::string_view kConsonants = "bdfgklmnprstvz";
constexpr std::string_view kVowels = "aeiou";

const std::vector<std::string> kFirstWords = {
    "Midnight", "Blue",     "Golden",   "Silver",  "Wild",    "Royal",   "Sunny",   "Misty",   "Lucky",   "Brave",
    "Quiet",    "Happy",    "Rising",   "Dancing", "Stormy",  "Crimson", "Amber",   "Velvet",  "Copper",  "Autumn",
    "Winter",   "Summer",   "Spring",   "Morning", "Evening", "Shadow",  "Bright",  "Gentle",  "Noble",   "Secret",
    "Magic",    "Rocky",    "Highland", "Country", "Desert",  "Ocean",   "River",   "Forest",  "Meadow",  "Mountain",
    "Northern", "Southern", "Eastern",  "Western", "Little",  "Grand",   "Lady",    "Sir",     "Captain", "Major",
    "Double",   "Triple",   "Smoky",    "Sandy",   "Ruby",    "Jade",    "Ivory",   "Ebony",   "Scarlet", "Lunar",
    "Solar",    "Starry",   "Frosty",   "Thunder", "Spirit",  "Dream",   "Perfect", "Classic", "Rebel",   "Sweet"};

const std::vector<std::string> kSecondWords = {
    "Rider",   "Thunder", "Dream",   "Star",     "Legend",  "Spirit", "Dancer",   "Hunter",  "Ranger",   "Whisper",
    "Echo",    "Blaze",   "Storm",   "Flame",    "Arrow",   "Knight", "Prince",   "Duchess", "Belle",    "Rose",
    "Willow",  "Maple",   "Cedar",   "Aspen",    "Breeze",  "Comet",  "Rocket",   "Jester",  "Bandit",   "Outlaw",
    "Voyager", "Pilot",   "Sailor",  "Tracker",  "Scout",   "Warden", "Guardian", "Melody",  "Harmony",  "Rhapsody",
    "Sonata",  "Ballad",  "Promise", "Treasure", "Gem",     "Jewel",  "Charm",    "Fortune", "Victory",  "Glory",
    "Honor",   "Valor",   "Courage", "Wonder",   "Mystery", "Riddle", "Puzzle",   "Trouble", "Mischief", "Delight",
    "Sunrise", "Sunset",  "Horizon", "Summit",   "Canyon",  "Harbor", "Island",   "Valley",  "Tempest",  "Cyclone"};

const std::vector<std::string> kGivenNames = {"Anne",  "Barbara",  "Carol", "David", "Edith",  "Frank",  "Grace",
                                              "Henry", "Irene",    "James", "Karen", "Linda",  "Martin", "Nancy",
                                              "Oscar", "Patricia", "Ruth",  "Susan", "Thomas", "Walter"};
const std::vector<std::string> kFamilyNames = {"Abbott", "Baker",  "Carter", "Dixon",  "Ellis",  "Fisher", "Graham",
                                               "Harper", "Ingram", "Jensen", "Keller", "Lawson", "Morgan", "Norris",
                                               "Olsen",  "Porter", "Reyes",  "Sutton", "Thorpe", "Walsh"};

} // namespace

std::string KennelPrefix(uint32_t seed, uint32_t kennel)
{
    // 14 consonants times 5 vowels make 70 syllables. The order of letters in both strings decides
    // every prefix, so changing them gives existing seeds other names.
    const uint32_t syllables = static_cast<uint32_t>(kConsonants.size() * kVowels.size());
    // Bijective numeration: every number its own string of syllables; from
    // 71 on at least two of them.
    uint64_t n = static_cast<uint64_t>(seed) * kKennelsPerSeed + kennel % kKennelsPerSeed + syllables + 1;
    std::string word;
    while (n > 0) {
        // Taking 1 off before each division is what makes the numeration bijective. Seed 0 with
        // kennel 0 starts at 71: 70 gives syllable 0, "ba", and leaves 1, which gives "ba" again,
        // so the word is "Baba". Kennel 1 gives "Babe".
        --n;
        const uint32_t syllable = static_cast<uint32_t>(n % syllables);
        word.insert(word.begin(), {kConsonants[syllable / kVowels.size()], kVowels[syllable % kVowels.size()]});
        n /= syllables;
    }
    // The word is never empty here, as n starts at 71 or more, and its first letter is a
    // lower-case consonant.
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

std::string RegisteredName(const std::string& prefix, bool possessive, GeneratorRandom& random)
{
    // The longest prefix has 8 syllables, so a name has at most 16 + 3 + 8 + 1 + 8 = 36
    // characters; longer words in the tables use up what is left of the promised 40. With 70 words
    // in each table, a prefix has 4900 word pairs.
    return prefix + (possessive ? "'s " : " ") + random.Pick(kFirstWords) + " " + random.Pick(kSecondWords);
}

std::string RepeatSuffix(int32_t n)
{
    // Values must fall from row to row, because the loop takes the largest that fits. The
    // subtractive pairs have rows of their own: 49 takes XL, then IX, and becomes " XLIX". From
    // 400 on, C simply repeats more than three times.
    static constexpr std::array<std::pair<int32_t, const char*>, 9> kRoman = {
        {{100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}}};
    std::string suffix = " ";
    for (const auto& [value, letters] : kRoman) {
        for (; n >= value; n -= value)
            suffix += letters;
    }
    return suffix;
}

std::string PersonName(GeneratorRandom& random)
{
    return random.Pick(kGivenNames) + " " + random.Pick(kFamilyNames);
}

const SyntheticTexts& Texts()
{
    // Built on the first call and kept for the whole run, so references to it stay valid. The
    // lists follow the member order of SyntheticTexts, and as most have the same type, the
    // compiler would not notice two that were swapped.
    static const SyntheticTexts texts = {
        {"Springfield, OH", "Riverton, WY", "Lakewood, CO", "Fairview, TN", "Greenville, SC", "Salem, OR",
         "Madison, WI", "Clinton, IA", "Auburn, AL", "Dover, DE"},
        {"CAN", "MEX", "BER", "COL", "GBR", "FRA", "GER", "ITA", "SWE", "AUS"},
        {"Black and Tan", "Red", "Liver", "Tricolour", "Lemon and White", "Blue Merle", "Sable", "Brindle"},
        {"Old age", "Cancer", "Bloat", "Heart failure", "Kidney failure", "Accident"},
        {"Excellent temperament", "Sire of champions", "Exported", "Co-owned", "Frozen semen available"},
        {"Best in Show", "Group placement", "National Specialty winner", "Imported", "Therapy dog",
         "Best of Breed Westminster", "Award of Merit"},
        {{"OFA Excellent", "OFA Good", "OFA Fair", "PennHIP .38"},
         {"OFA Normal"},
         {"CERF Clear", "CAER Normal"},
         {"Cardiac Normal"},
         {"Thyroid Normal"},
         {"DNA Clear", "DNA Carrier"}},
    };
    return texts;
}
