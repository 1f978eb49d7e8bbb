/*
 * Builds text keys whose plain comparison puts a report's animals in order, and takes the names,
 * counts and sex letters back out of them. Fixed-width parts come first, so the reading functions
 * cut at the same lengths that the building functions fill.
 */
#include "reports/report_sort_keys.h"

#include "model/text_basics.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr size_t kDatePartLength = 8;
constexpr size_t kCountLength = 12;
constexpr int64_t kCountBase = int64_t{1} << 31;

// An unknown birth date fills the part with `unknown`.
std::string BirthDatePart(STDate birth, char unknown = ' ')
{
    // Blanks sort before any digit, so unknown dates come first, unless the caller asks for
    // another filler.
    if (birth == kNoDate)
        return std::string(kDatePartLength, unknown);
    int32_t day = 0, month = 0, year = 0;
    DecodeDayNumber(birth, day, month, year);
    // Every key of a long report has one: the digits are set by hand. The
    // year has four digits at most (kLastDateYear).
    std::string text(kDatePartLength, '0');
    const auto put = [&](size_t end, int32_t value) {
        // Writes digits leftwards from `end`, leaving the zeros in front: 7 March 2004 becomes
        // 20040307.
        for (size_t at = end; value > 0; value /= 10)
            text[--at] = static_cast<char>('0' + value % 10);
    };
    put(4, year);
    put(6, month);
    put(8, day);
    return text;
}

std::string TitleDatePart(PubDate date)
{
    // The letter q sorts after the digits, so animals without a title date come last. A known date
    // has only year and month, and q fills its day.
    if (date < 2)
        return std::string(kDatePartLength, 'q');
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02dqq", kFirstPubYear + date / 100, date % 100);
    return text;
}

std::string_view After(std::string_view key, size_t count)
{
    // A key that is too short gives empty text; substr alone would throw for a start past the end.
    return key.size() > count ? key.substr(count) : std::string_view{};
}

} // namespace

bool ReportKeyOrder::operator()(std::string_view a, std::string_view b) const
{
    return CompareTextIgnoringCase(a, b) < 0;
}

std::string ProducerKey(int32_t count, STDate birth, std::string_view name)
{
    char text[32];
    // Subtracting makes larger counts sort first: 5 gives 2147483643 and 3 gives 2147483645. The
    // padding to 12 keeps shorter numbers in numeric order.
    std::snprintf(text, sizeof text, "%12lld", static_cast<long long>(kCountBase - count));
    return text + BirthDatePart(birth) + std::string(name);
}

int32_t ProducerKeyCount(std::string_view key)
{
    // The padding must go first, because from_chars does not skip leading blanks. A part that is
    // not wholly a number counts as 0.
    const std::string_view digits = TrimText(key.substr(0, kCountLength));
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return static_cast<int32_t>(kCountBase - value);
}

std::string ProducerKeyName(std::string_view key)
{
    return std::string(After(key, kCountLength + kDatePartLength));
}

std::string KeyDatePart(const TDog& animal, std::optional<int32_t> title)
{
    if (title)
        return TitleDatePart(animal.GetTitleDate(*title));
    return BirthDatePart(animal.GetBirthDate());
}

std::string OffspringKey(const TDog& child, std::optional<int32_t> title)
{
    return KeyDatePart(child, title) + child.GetName();
}

std::string OffspringKeyName(std::string_view key)
{
    return std::string(After(key, kDatePartLength));
}

std::string DescendantKey(const TDog& child, std::optional<int32_t> title, char parentSex)
{
    // The parent's sex stands last, where it can be read back whatever the name's length, and it
    // orders keys only when date and name are equal.
    return KeyDatePart(child, title) + child.GetName() + parentSex;
}

std::string DescendantKey(STDate birth, std::string_view name, char parentSex)
{
    return BirthDatePart(birth) + std::string(name) + parentSex;
}

std::string DescendantKeyName(std::string_view key)
{
    const std::string_view rest = After(key, kDatePartLength);
    // Drops the sex letter at the end: 20040307REXM gives REX.
    return std::string(rest.substr(0, rest.empty() ? 0 : rest.size() - 1));
}

char DescendantKeyParentSex(std::string_view key)
{
    return key.size() > kDatePartLength ? key.back() : '\0';
}

std::string SiblingKey(STDate birth, std::string_view name)
{
    // Filling with nines puts siblings of unknown birth date after the dated ones, the reverse of
    // the other birth date keys.
    return BirthDatePart(birth, '9') + std::string(name);
}

std::string SiblingKeyName(std::string_view key)
{
    return std::string(After(key, kDatePartLength));
}
