#include "model/title_stripping.h"

#include "model/breed_file.h"
#include "model/comma_text.h"
#include "model/ignore_title_list.h"
#include "model/text_basics.h"
#include "model/title_place.h"

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kTitledNameLength = 200;
constexpr size_t kWordLength = 50;

// Words at blanks; a run in double quotes is one word without its quotes
// (a doubled quote inside is one quote).
std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) <= ' ') {
            ++pos;
            continue;
        }
        if (text[pos] == '"') {
            words.push_back(ExtractQuoted(text, pos));
            continue;
        }
        const size_t start = pos;
        while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ')
            ++pos;
        words.emplace_back(text.substr(start, pos - start));
    }
    return words;
}

std::string JoinWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

class TitleStripper {
public:
    TitleStripper(const Breed_File& file, bool useIgnoreList, std::string& foreignWord)
        : file_(file), useIgnoreList_(useIgnoreList), foreignWord_(foreignWord)
    {
    }

    // Walks from the last word down to the second and deletes title words
    // of `place` until one is no title.
    void StripWords(std::vector<std::string>& words, TitlePlace place)
    {
        for (size_t i = words.size() - 1; i >= 1; --i) {
            std::string word = UpperAscii(words[i]).substr(0, kWordLength);
            bool matched = Matches(word, words, i, place);
            if (!matched && !word.empty() && word.back() >= '0' && word.back() <= '9') {
                while (!word.empty() && word.back() >= '0' && word.back() <= '9')
                    word.pop_back();
                matched = Matches(word, words, i, place);
            }
            if (!matched)
                return;
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::vector<std::string> stripped;
    std::string lastStripped;

private:
    bool Matches(const std::string& word, const std::vector<std::string>& words, size_t i, TitlePlace place)
    {
        if (word.empty())
            return false;
        for (int title = 1; title <= kBreedTitles; ++title) {
            if (file_.GetTitlePlace(title) != place || UpperAscii(file_.GetTitleAbbr(title)) != word)
                continue;
            if (title == file_.GetForeignTitle())
                foreignWord_ = words[i - 1];
            stripped.push_back(file_.GetTitleAbbr(title));
            lastStripped = stripped.back();
            return true;
        }
        for (int32_t phantom = 0; phantom < file_.GetPhantomTitleCount(); ++phantom) {
            if (file_.GetPhantomPlace(phantom) == TitlePlaceWords[place] &&
                UpperAscii(file_.GetPhantomAbbr(phantom)) == word)
                return true;
        }
        return useIgnoreList_ && IgnoreTitleList &&
               std::any_of(IgnoreTitleList->begin(), IgnoreTitleList->end(),
                           [&](const std::string& ignored) { return UpperAscii(ignored) == word; });
    }

    const Breed_File& file_;
    bool useIgnoreList_;
    std::string& foreignWord_;
};

} // namespace

void StripTitles(std::string_view titledName, bool useIgnoreList, std::string& titles, std::string& plainName,
                 std::string& foreignWord)
{
    try {
        titles.clear();
        foreignWord.clear();
        if (!CurrentBreedFile)
            return;
        Breed_File& file = *CurrentBreedFile;
        std::vector<std::string> words = SplitWords(TrimText(titledName.substr(0, kTitledNameLength)));
        TitleStripper stripper(file, useIgnoreList, foreignWord);
        if (words.size() >= 2) {
            std::reverse(words.begin(), words.end());
            stripper.StripWords(words, PlaceBefore);
            std::reverse(words.begin(), words.end());
        }
        if (words.size() >= 2)
            stripper.StripWords(words, PlaceAfter);
        // "Rex CD" stays whole when an animal of that name exists.
        if (!stripper.lastStripped.empty() && file.IsAnimalInData(JoinWords(words) + " " + stripper.lastStripped)) {
            words.push_back(stripper.lastStripped);
            stripper.stripped.pop_back();
        }
        plainName = std::string(TrimText(JoinWords(words)).substr(0, kRecordNameLength));
        titles = UpperAscii(CommaText(stripper.stripped));
    } catch (const std::exception&) {
        // The outputs stay as far as they got.
    }
}

void StripTitlesKeepList(std::string_view titledName, bool useIgnoreList, std::string& titles,
                         std::string& plainName)
{
    std::string foreignWord;
    StripTitles(titledName, useIgnoreList, titles, plainName, foreignWord);
}

void StripTitlesPlain(std::string_view titledName, std::string& plainName)
{
    std::string titles;
    std::string foreignWord;
    StripTitles(titledName, false, titles, plainName, foreignWord);
}
