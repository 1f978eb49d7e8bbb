/*
 * Builds an inverted index of the names in memory and writes it out. The first pass splits every
 * name and collects the distinct words in sorted order; the second looks each word up in that list
 * and adds the animal's identifier to the list at the same position. The words of each record are
 * kept between the passes, so names are split only once.
 */
#include "exchange/alfirin/alfirin_name_index.h"

#include "exchange/alfirin/joined_text.h"
#include "exchange/exchange_progress.h"
#include "model/line_output_file.h"
#include "model/text_basics.h"

#include <algorithm>

namespace {

// Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
// blanks.
bool IsBlank(char ch)
{
    return static_cast<unsigned char>(ch) <= ' ';
}

// The parts are views into `name`, which must outlive them. The name Ch "Big Red" Dog gives the
// three parts Ch, Big Red and Dog.
std::vector<std::string_view> NameParts(std::string_view name)
{
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (at < name.size()) {
        if (IsBlank(name[at])) {
            ++at;
            continue;
        }
        size_t end;
        if (name[at] == '"') {
            ++at;
            // A quote that is never closed runs to the end of the name; `at` then lands past the
            // end and the loop stops. A quote inside an unquoted part has no special meaning.
            end = std::min(name.find('"', at), name.size());
            parts.push_back(name.substr(at, end - at));
            at = end + 1;
            continue;
        }
        end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(at), name.end(), IsBlank) - name.begin();
        parts.push_back(name.substr(at, end - at));
        at = end;
    }
    return parts;
}

} // namespace

// Capitals are dropped too, so callers must lower-case the text first. Dropped characters do not
// split a word: "o'brien" gives "obrien".
std::string KeepWordCharacters(std::string_view text)
{
    std::string kept;
    for (const char ch : text) {
        if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z'))
            kept += ch;
    }
    return kept;
}

std::vector<std::string> AlfirinNameWords(std::string_view name, bool noApostrophe, int32_t wordSize)
{
    // The minimum of 1 also keeps out parts that have no word characters left, such as "-".
    const size_t shortest = static_cast<size_t>(std::max(wordSize, 1));
    std::vector<std::string> words;
    const auto add = [&](std::string_view part) {
        std::string word = KeepWordCharacters(part);
        if (word.size() >= shortest)
            words.push_back(std::move(word));
    };
    for (const std::string_view part : NameParts(name)) {
        const std::string lower = LowerAscii(TrimText(part));
        // The test looks at the part before punctuation is dropped. "rover's" gives "rover" and
        // "rovers", and "boss" also gives "bos", but "rovers," ends in a comma and gives only
        // "rovers".
        if (noApostrophe && !lower.empty() && lower.back() == 's')
            add(std::string_view(lower).substr(0, lower.size() - 1));
        add(lower);
    }
    return words;
}

bool WriteAlfirinNameIndex(const std::vector<AlfirinData>& records, const AlfirinSettings& settings,
                           const std::string& nameIndexPath, ExchangeProgress& progress)
{
    const auto count = static_cast<int32_t>(records.size());
    // One meter covers both passes: for 100 records the first moves it from 1 to 100, the second
    // from 101 to 200.
    progress.ShowMeter1("Build Alfirin Name Index", 2 * count);

    // Pass 1: the sorted list of every word, each once. Words hold only
    // digits and a to z, so byte order is the order of their text.
    std::vector<std::vector<std::string>> wordsOf;
    wordsOf.reserve(records.size());
    std::vector<std::string> words;
    for (int32_t index = 0; index < count; ++index) {
        wordsOf.push_back(
            AlfirinNameWords(records[static_cast<size_t>(index)].name, settings.noApostrophe, settings.wordSize));
        words.insert(words.end(), wordsOf.back().begin(), wordsOf.back().end());
        if (!progress.SetPosition1(index + 1))
            return false;
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());

    // Pass 2: each record's identifier onto the lists of its words. A record's
    // words are handled together, so a list holds the identifier already only
    // when it is its last entry.
    std::vector<std::vector<int32_t>> identifiers(words.size());
    for (int32_t index = 0; index < count; ++index) {
        const int32_t identifier = records[static_cast<size_t>(index)].identifier;
        for (const std::string& word : wordsOf[static_cast<size_t>(index)]) {
            // The search always finds the word itself, since the first pass put every word of
            // every record into the sorted list.
            std::vector<int32_t>& list =
                identifiers[static_cast<size_t>(std::lower_bound(words.begin(), words.end(), word) - words.begin())];
            if (list.empty() || list.back() != identifier)
                list.push_back(identifier);
        }
        if (!progress.SetPosition1(count + index + 1))
            return false;
    }

    progress.ShowMeter1("Write Alfirin Name Index", static_cast<int32_t>(words.size()));
    LineOutputFile file(nameIndexPath, LineOutputFile::Mode::Create, AlfirinLineEnd(settings));
    for (size_t index = 0; index < words.size(); ++index) {
        file.WriteLine(words[index] + "|" + Joined(identifiers[index], ','));
        if (!progress.SetPosition1(static_cast<int32_t>(index + 1)))
            return false;
    }
    file.Close();
    return true;
}
