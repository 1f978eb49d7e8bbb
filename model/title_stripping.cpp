#include "model/title_stripping.h"

#include "model/breed_file.h"
#include "model/comma_text.h"
#include "model/ignore_title_list.h"
#include "model/text_basics.h"
#include "model/title_place.h"

#include <algorithm>
#include <list>
#include <vector>

namespace {

constexpr size_t kTitledNameLength = 200;
constexpr size_t kWordLength = 50;
constexpr TitlePlace kStrippedPlaces[] = {PlaceBefore, PlaceAfter};

// Hands each word at blanks to `visit`, as a view into `text`, until it
// returns false; a run in double quotes is one word without its quotes (a
// doubled quote inside is one quote), kept in `quoted`. False when `visit`
// stopped the walk.
template <typename Visit>
bool EachWord(std::string_view text, std::list<std::string>& quoted, Visit visit)
{
    size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) <= ' ') {
            ++pos;
            continue;
        }
        if (text[pos] == '"') {
            if (!visit(std::string_view(quoted.emplace_back(ExtractQuoted(text, pos)))))
                return false;
            continue;
        }
        const size_t start = pos;
        while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ')
            ++pos;
        if (!visit(text.substr(start, pos - start)))
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitWords(std::string_view text, std::list<std::string>& quoted)
{
    std::vector<std::string_view> words;
    EachWord(text, quoted, [&](std::string_view word) {
        words.push_back(word);
        return true;
    });
    return words;
}

std::string JoinWords(const std::vector<std::string_view>& words)
{
    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

// A word dropped from a name without becoming a title: a phantom title of
// `place` or, with the ignore list, one of its words.
bool IsDroppedWord(const Breed_File& file, std::string_view word, TitlePlace place, bool useIgnoreList)
{
    if (file.IsPhantomAbbr(word, TitlePlaceWords[place]))
        return true;
    return useIgnoreList && IgnoreTitleList &&
           std::any_of(IgnoreTitleList->begin(), IgnoreTitleList->end(),
                       [&](const std::string& ignored) { return SameText(ignored, word); });
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Whether the stripping would drop `word`, also without its trailing
// digits. Words are compared without regard to letter case, and only
// their first kWordLength characters count.
template <typename Match>
bool MatchesWithDigits(std::string_view word, Match match)
{
    word = word.substr(0, kWordLength);
    if (match(word))
        return true;
    if (word.empty() || !IsDigit(word.back()))
        return false;
    while (!word.empty() && IsDigit(word.back()))
        word.remove_suffix(1);
    return match(word);
}

class TitleStripper {
public:
    TitleStripper(const Breed_File& file, bool useIgnoreList, std::string& foreignWord)
        : file_(file), useIgnoreList_(useIgnoreList), foreignWord_(foreignWord)
    {
    }

    // Walks from the last word down to the second and deletes title words
    // of `place` until one is no title.
    void StripWords(std::vector<std::string_view>& words, TitlePlace place)
    {
        for (size_t i = words.size() - 1; i >= 1; --i) {
            if (!MatchesWithDigits(words[i], [&](std::string_view w) { return Matches(w, words, i, place); }))
                return;
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    std::vector<std::string> stripped;
    std::string lastStripped;

private:
    bool Matches(std::string_view word, const std::vector<std::string_view>& words, size_t i, TitlePlace place)
    {
        if (word.empty())
            return false;
        if (const int title = file_.TitleWithAbbr(word, place); title != 0) {
            if (title == file_.GetForeignTitle())
                foreignWord_ = words[i - 1];
            stripped.push_back(file_.GetTitleAbbr(title));
            lastStripped = stripped.back();
            return true;
        }
        return IsDroppedWord(file_, word, place, useIgnoreList_);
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
        std::list<std::string> quoted;
        std::vector<std::string_view> words = SplitWords(TrimText(titledName.substr(0, kTitledNameLength)), quoted);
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
            words.emplace_back(stripper.lastStripped);
            stripper.stripped.pop_back();
        }
        plainName = std::string(TrimText(JoinWords(words)).substr(0, kRecordNameLength));
        titles = UpperAscii(CommaText(stripper.stripped));
    } catch (const std::exception&) {
        // The outputs stay as far as they got.
    }
}

void StripTitlesKeepList(std::string_view titledName, bool useIgnoreList, std::string& titles, std::string& plainName)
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

bool IsTitlesOnly(std::string_view titledName, bool useIgnoreList)
{
    if (!CurrentBreedFile)
        return false;
    const Breed_File& file = *CurrentBreedFile;
    const auto dropped = [&](std::string_view word) {
        return !word.empty() &&
               std::any_of(std::begin(kStrippedPlaces), std::end(kStrippedPlaces), [&](TitlePlace place) {
                   return file.TitleWithAbbr(word, place) != 0 || IsDroppedWord(file, word, place, useIgnoreList);
               });
    };
    std::list<std::string> quoted;
    bool anyWord = false;
    const bool allDropped =
        EachWord(TrimText(titledName.substr(0, kTitledNameLength)), quoted, [&](std::string_view word) {
            anyWord = true;
            return MatchesWithDigits(word, dropped);
        });
    return anyWord && allDropped;
}
