#include "reports/duplicate_keys.h"

#include "model/dog.h"
#include "model/text_basics.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kSoundexLength = 6;
// Words of this many characters or fewer take no part in a similar-name key.
constexpr size_t kShortWord = 3;

bool IsAsciiLetter(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// The digit of an upper-case letter; '0' for A, E, I, O, U, Y, H and W.
char SoundexDigit(char upper)
{
    switch (upper) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
        return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
        return '2';
    case 'D':
    case 'T':
        return '3';
    case 'L':
        return '4';
    case 'M':
    case 'N':
        return '5';
    case 'R':
        return '6';
    default:
        return '0';
    }
}

// A registration number takes part when it is there and lacks the ignore text.
bool Registered(const std::string& number, std::string_view ignore)
{
    return !number.empty() && (ignore.empty() || number.find(ignore) == std::string::npos);
}

// Two fields as one key. Any byte may stand in a field that came from an
// import, so the first field's length leads and says where it ends: "US" and
// "A123" never give the key of "USA" and "123".
std::string JoinedFields(const std::string& first, const std::string& second)
{
    return static_cast<char>(first.size()) + first + second;
}

// SimilarNameKey, appended to `key`.
void AppendSimilarNameKey(std::string& key, std::string_view name)
{
    // A name has a few words: sorted and made unique in a vector, without a
    // node of a set for each.
    constexpr size_t kUsualWords = 6;
    std::vector<std::string> codes;
    codes.reserve(kUsualWords);
    std::string_view rest = TrimText(name.substr(0, kRecordNameLength));
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        if (word.size() <= kShortWord)
            continue;
        std::string code = SoundexCode(word);
        if (!code.empty())
            codes.push_back(std::move(code));
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i > 0)
            key += ' ';
        key += codes[i];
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
    std::string code;
    char previous = '0';
    for (const char ch : word) {
        if (!IsAsciiLetter(ch))
            continue;
        const char upper = UpperAscii(ch);
        const char digit = SoundexDigit(upper);
        if (code.empty()) {
            code += upper;
        } else if (digit != '0' && digit != previous) {
            code += digit;
            if (code.size() == kSoundexLength)
                break;
        }
        // H and W join letters of one code; a vowel or Y separates them.
        if (digit != '0' || (upper != 'H' && upper != 'W'))
            previous = digit;
    }
    if (!code.empty())
        code.resize(kSoundexLength, '0');
    return code;
}

std::string SimilarNameKey(std::string_view name)
{
    std::string key;
    AppendSimilarNameKey(key, name);
    return key;
}

std::optional<std::string> DuplicateKey(DuplicateSearch search, const TDog& animal, std::string_view ignore)
{
    switch (search) {
    case DuplicateSearch::NameAndParents: {
        const std::string name = animal.GetName();
        if (name.empty() || animal.GetSire() <= 0 || animal.GetDam() <= 0)
            return std::nullopt;
        std::string key;
        // The name's codes and the parents' identifiers in one piece of memory.
        key.reserve(name.size() + 24);
        AppendSimilarNameKey(key, name);
        key.append(1, '\t').append(std::to_string(animal.GetSire()));
        key.append(1, '\t').append(std::to_string(animal.GetDam()));
        return key;
    }
    case DuplicateSearch::Name: {
        const std::string name = animal.GetName();
        if (name.empty())
            return std::nullopt;
        return SimilarNameKey(name);
    }
    case DuplicateSearch::Registration: {
        std::string number = animal.GetAKC();
        if (!Registered(number, ignore))
            return std::nullopt;
        return number;
    }
    case DuplicateSearch::OriginCountry: {
        const std::string number = animal.GetRegNumber();
        if (!Registered(number, ignore))
            return std::nullopt;
        return JoinedFields(animal.GetICountry(), number);
    }
    case DuplicateSearch::DualRegistration: {
        const std::string number = animal.GetOtherReg();
        if (!Registered(number, ignore))
            return std::nullopt;
        return JoinedFields(animal.GetOtherBody(), number);
    }
    }
    return std::nullopt;
}
