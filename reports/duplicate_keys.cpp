#include "reports/duplicate_keys.h"

#include "model/dog.h"
#include "model/text_basics.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

constexpr size_t kSoundexLength = 6;
// Words of this many characters or fewer take no part in a similar-name key.
constexpr size_t kShortWord = 3;

// The digit of an upper-case letter; '0' for A, E, I, O, U, Y, H and W.
char SoundexDigit(char upper)
{
    static constexpr std::string_view kDigits = "01230120022455012623010202";
    return kDigits[static_cast<size_t>(upper - 'A')];
}

// Each byte's upper-case letter when it is an ASCII letter, else 0: a
// table, since every walk asks it of every character of every name.
constexpr std::array<char, 256> kUpperLetters = [] {
    std::array<char, 256> letters{};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        letters[static_cast<uint8_t>(letter)] = letter;
        letters[static_cast<uint8_t>(letter - 'A' + 'a')] = letter;
    }
    return letters;
}();

// A registration number takes part when it is there and lacks the ignore text.
bool Registered(std::string_view number, std::string_view ignore)
{
    return !number.empty() && (ignore.empty() || number.find(ignore) == std::string_view::npos);
}

// Two fields as one key, when the number takes part. Any byte may stand in
// a field that came from an import, so the first field's length leads and
// says where it ends: "US" and "A123" never give the key of "USA" and "123".
bool JoinedFields(std::string& key, std::string_view first, std::string_view number, std::string_view ignore)
{
    if (!Registered(number, ignore))
        return false;
    key.append(1, static_cast<char>(first.size())).append(first).append(number);
    return true;
}

using Code = std::array<char, kSoundexLength>;

// SoundexCode in `code`; false when the word has none.
bool MakeSoundexCode(std::string_view word, Code& code)
{
    size_t length = 0;
    char previous = '0';
    for (const char ch : word) {
        const char upper = kUpperLetters[static_cast<uint8_t>(ch)];
        if (upper == 0)
            continue;
        const char digit = SoundexDigit(upper);
        if (length == 0) {
            code[length++] = upper;
        } else if (digit != '0' && digit != previous) {
            code[length++] = digit;
            if (length == kSoundexLength)
                break;
        }
        // H and W join letters of one code; a vowel or Y separates them.
        if (digit != '0' || (upper != 'H' && upper != 'W'))
            previous = digit;
    }
    std::fill(code.begin() + static_cast<std::ptrdiff_t>(length), code.end(), '0');
    return length > 0;
}

// SimilarNameKey, appended to `key`.
void AppendSimilarNameKey(std::string& key, std::string_view name)
{
    // Every walk makes one for each animal: the codes stay on the stack. A
    // word that takes part has more than kShortWord characters and a blank
    // after it, so the cut name holds no more than this many.
    std::array<Code, kRecordNameLength / (kShortWord + 2) + 1> codes;
    size_t count = 0;
    std::string_view rest = TrimText(name.substr(0, kRecordNameLength));
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (word.size() > kShortWord && MakeSoundexCode(word, codes[count]))
            ++count;
    }
    std::sort(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count));
    const auto end = std::unique(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count));
    for (auto code = codes.begin(); code != end; ++code) {
        if (code != codes.begin())
            key += ' ';
        key.append(code->data(), code->size());
    }
}

} // namespace

const char* DuplicateMeterCaption(DuplicateSearch search)
{
    switch (search) {
    case DuplicateSearch::NameAndParents:
    case DuplicateSearch::Name:
        return "Check for Similar Names";
    default:
        return "Check for Duplicate Registration";
    }
}

std::string SoundexCode(std::string_view word)
{
    Code code;
    return MakeSoundexCode(word, code) ? std::string(code.data(), code.size()) : std::string();
}

std::string SimilarNameKey(std::string_view name)
{
    std::string key;
    AppendSimilarNameKey(key, name);
    return key;
}

bool DuplicateKey(DuplicateSearch search, const TDog& animal, std::string_view ignore, std::string& key)
{
    key.clear();
    switch (search) {
    case DuplicateSearch::NameAndParents: {
        const std::string_view name = animal.TextView(DogField::Name, 0);
        if (name.empty() || animal.GetSire() <= 0 || animal.GetDam() <= 0)
            return false;
        AppendSimilarNameKey(key, name);
        key.append(1, '\t').append(std::to_string(animal.GetSire()));
        key.append(1, '\t').append(std::to_string(animal.GetDam()));
        return true;
    }
    case DuplicateSearch::Name: {
        const std::string_view name = animal.TextView(DogField::Name, 0);
        if (name.empty())
            return false;
        AppendSimilarNameKey(key, name);
        return true;
    }
    case DuplicateSearch::Registration: {
        const std::string_view number = animal.TextView(DogField::AKC, 0);
        if (!Registered(number, ignore))
            return false;
        key.assign(number);
        return true;
    }
    case DuplicateSearch::OriginCountry:
        return JoinedFields(key, animal.TextView(DogField::ICountry, 0), animal.TextView(DogField::RegNumber, 0),
                            ignore);
    case DuplicateSearch::DualRegistration:
        return JoinedFields(key, animal.TextView(DogField::OtherBody, 0), animal.TextView(DogField::OtherReg, 0),
                            ignore);
    }
    return false;
}
