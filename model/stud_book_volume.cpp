/*
 * Turns a typed volume and issue into a publication-date text. The upper-cased text is cut at its
 * first blank, or failing that at its first '#'; the left part is read as the volume and the rest
 * as the issue. Either reader reports failure as a number outside its valid range, and one test
 * then picks the blanked mask.
 */
#include "model/stud_book_volume.h"

#include "model/common_routines.h"
#include "model/pub_date.h"
#include "model/roman_numerals.h"
#include "model/text_basics.h"

namespace {

constexpr int32_t kNoIssue = 0;
// One past the last month, so it cannot collide with a real issue or with kNoIssue.
constexpr int32_t kBadIssue = 13;

int32_t ReadIssue(std::string_view rest)
{
    rest = TrimText(rest);
    if (rest.empty())
        return kNoIssue;
    // "45 #3": the issue may carry its '#' after the blank.
    if (rest.front() == '#')
        rest = TrimText(rest.substr(1));
    int32_t issue;
    if (!ReadDecimal(rest, issue) || issue < 0 || issue > 12)
        return kBadIssue;
    return issue;
}

int32_t ReadVolume(std::string_view text)
{
    int32_t volume = 0;
    if (!ReadDecimal(text, volume) && !RomanToInt(text, volume))
        return 0;
    return volume;
}

} // namespace

void StudBookVolumeToPubDate(std::string& text)
{
    const std::string s = UpperAscii(TrimText(text));
    size_t cut = s.find(' ');
    if (cut == std::string::npos)
        cut = s.find('#');
    const std::string_view volumeText = std::string_view(s).substr(0, cut);
    const int32_t issue = cut == std::string::npos ? kNoIssue : ReadIssue(std::string_view(s).substr(cut + 1));
    const int32_t volume = ReadVolume(volumeText);
    if (volume <= 0 || volume > kLastPubYear - 1883 || issue == kBadIssue) {
        text = BlankedDateMask(ShortDateMaskNoDay, SystemDateLocale);
        return;
    }
    // Volume 1 stands outside the formula: 2 gives 1885 and 45 gives 1928. Issue 0 leaves the
    // month part of the date at 0.
    const int32_t year = volume == 1 ? 1881 : volume + 1883;
    text = PubDate_To_String(static_cast<PubDate>((year - kFirstPubYear) * 100 + issue), ShortDateMaskNoDay, false);
}
