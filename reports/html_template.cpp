/*
 * Fills a text template with the data of one animal and its ancestors and writes the result as a
 * page. WritePedigreeHtml reads the template whole, ExpandTemplateText splits it into lines, and
 * ExpandTemplateLine hands each placeholder to TemplateFieldValue. That method splits off the
 * position and the number, picks the subject or an ancestor, and escapes what KeyValue returns.
 * The HtmlPedigree object carries the scratch record and the error count from one placeholder to
 * the next, so one object serves a whole page and can be asked for the errors afterwards.
 */
#include "reports/html_template.h"

#include "model/common_routines.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"

#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <limits>

namespace {

constexpr uint8_t kTemplateGenerations = 10;
constexpr int64_t kLastPosition = 2046; // ten generations: 2^11 - 2
constexpr size_t kLongestPlaceholder = 255;
constexpr int32_t kLastTitle = 63;
constexpr int32_t kPeople = 4; // breeders, owners

enum class Field {
    Name,
    Title,
    Sex,
    RegNumber,
    Published,
    TitleDate,
    TitleName,
    TitleAbbreviation,
    Birth,
    Death,
    CauseOfDeath,
    AltRegNumber,
    AltRegBody,
    ImportCountry,
    ImportRegNumber,
    Description,
    ClearanceName,
    Clearance,
    Breeder,
    Owner,
    BreedName,
    Country,
    KennelClub,
};

struct KeyField {
    std::string_view key;
    Field field;
};

// Keys must be in lower case, since a placeholder's key is lowered before the lookup. The array
// size must equal the number of entries: a spare entry would have an empty key and the first
// field, so an empty placeholder would give the name.
constexpr std::array<KeyField, 23> kKeys = {{
    {"name", Field::Name},
    {"title", Field::Title},
    {"sex", Field::Sex},
    {"regnumber", Field::RegNumber},
    {"published", Field::Published},
    {"titledate", Field::TitleDate},
    {"titlename", Field::TitleName},
    {"titleabrv", Field::TitleAbbreviation},
    {"birth", Field::Birth},
    {"death", Field::Death},
    {"causedeath", Field::CauseOfDeath},
    {"altregnumber", Field::AltRegNumber},
    {"altregbody", Field::AltRegBody},
    {"importcountry", Field::ImportCountry},
    {"importregnumber", Field::ImportRegNumber},
    {"description", Field::Description},
    {"clearancename", Field::ClearanceName},
    {"clearance", Field::Clearance},
    {"breeder", Field::Breeder},
    {"owner", Field::Owner},
    {"breedname", Field::BreedName},
    {"country", Field::Country},
    {"kennelclub", Field::KennelClub},
}};

std::string LowerCase(std::string_view text)
{
    // Only A to Z change, whatever the locale; bytes above 127 stay as they are.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

bool InRange(int64_t n, int64_t first, int64_t last)
{
    return n >= first && n <= last;
}

// The Unicode code point of a Windows-1252 byte.
uint32_t CodePoint(char byte)
{
    const std::string utf8 = Cp1252ToUtf8(std::string_view(&byte, 1));
    const auto unit = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(utf8[i])); };
    // Two UTF-8 bytes carry 5 and 6 bits: 0xE9 becomes C3 A9, which gives 233.
    if (utf8.size() == 2)
        return ((unit(0) & 0x1F) << 6) | (unit(1) & 0x3F);
    // Three bytes carry 4, 6 and 6 bits: the euro sign, byte 0x80, becomes E2 82 AC, which gives
    // 8364.
    if (utf8.size() == 3)
        return ((unit(0) & 0x0F) << 12) | ((unit(1) & 0x3F) << 6) | (unit(2) & 0x3F);
    return unit(0);
}

} // namespace

// Keeps a reference to the subject, which must therefore outlive this object. Ancestors are read
// into a record of their own, so the subject's record is not overwritten between placeholders.
HtmlPedigree::HtmlPedigree(TDog& subject) : subject_(subject), scratch_(subject.DataSet())
{
    subject_.FindAncestors(kTemplateGenerations);
}

std::string HtmlPedigree::ExpandTemplateLine(std::string_view line)
{
    std::string result;
    size_t rest = 0;
    while (rest < line.size()) {
        // The first "{{" pairs with the next "}}", without nesting: "{{{name}}}" asks for the key
        // "{name", which is unknown, and leaves one "}" as text.
        const size_t open = line.find("{{", rest);
        if (open == std::string_view::npos)
            break;
        const size_t close = line.find("}}", open + 2);
        if (close == std::string_view::npos)
            break;
        result.append(line.substr(rest, open - rest));
        // A longer placeholder is cut to the limit for its value, yet the whole span up to the
        // "}}" is replaced.
        result += TemplateFieldValue(line.substr(open + 2, std::min(close - open - 2, kLongestPlaceholder)));
        // The search goes on behind the placeholder in the template, so braces inside an inserted
        // value are never expanded.
        rest = close + 2;
    }
    result.append(line.substr(std::min(rest, line.size())));
    return result;
}

bool HtmlPedigree::ReadNumber(std::string_view text, int64_t& number)
{
    // As the conversion routine reads an integer: leading blanks, a sign,
    // and decimal digits that make a 32-bit number.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        digits = true;
        // Stopping here keeps a long run of digits from overflowing. The index then stays short of
        // the end, so the check below refuses the number.
        if (value > std::numeric_limits<int32_t>::max() + int64_t{1})
            break;
    }
    // The whole text must be used up, so a trailing blank makes the number invalid. The negative
    // range reaches one further: -2147483648 passes, 2147483648 does not.
    const bool valid = digits && i == text.size() &&
                       (negative ? value <= std::numeric_limits<int32_t>::max() + int64_t{1}
                                 : value <= std::numeric_limits<int32_t>::max());
    if (!valid) {
        // Every bad number is counted, but only the first one's message is kept.
        if (errors_++ == 0)
            firstError_ = "'" + std::string(text) + "' is not a valid integer value";
        return false;
    }
    number = negative ? -value : value;
    return true;
}

std::string HtmlPedigree::TemplateFieldValue(std::string_view placeholder)
{
    placeholder = placeholder.substr(0, kLongestPlaceholder);
    int64_t position = 0;
    // The position is split off before the number: "titledate*3.5" means title date 3 of the
    // animal at position 5. In the reverse order, "titledate.5*3", the text "5*3" is read as the
    // position and reported as an error.
    if (const size_t dot = placeholder.find('.'); dot != std::string_view::npos) {
        if (!ReadNumber(placeholder.substr(dot + 1), position))
            return {};
        placeholder = placeholder.substr(0, dot);
    }
    // Without a "*" the first item is meant.
    int64_t n = 1;
    if (const size_t star = placeholder.find('*'); star != std::string_view::npos) {
        if (!ReadNumber(placeholder.substr(star + 1), n))
            return {};
        placeholder = placeholder.substr(0, star);
    }
    // Position 0 is the subject itself. The check also comes before the position is narrowed to 32
    // bits.
    if (!InRange(position, 0, kLastPosition))
        return {};
    TDog* animal = &subject_;
    if (position > 0) {
        // Placeholders of one animal come in runs: it is read once per run.
        const int32_t identifier = subject_.AncestorAtPos(static_cast<int32_t>(position));
        if (identifier <= 0)
            return {};
        if (identifier != scratchPermID_) {
            // After a failed read the remembered identifier is 0, which no ancestor reaching this
            // point has, so the next placeholder reads again and never uses the record of a failed
            // read.
            scratchPermID_ = scratch_.RecallData(identifier) ? identifier : 0;
            if (scratchPermID_ == 0)
                return {};
        }
        animal = &scratch_;
    }
    // An animal without a name gives nothing for any key, not even for those answered from the
    // data set, such as "breedname".
    if (animal->GetName().empty())
        return {};
    // Escaping happens here, once for all fields; KeyValue returns plain text. Blanks around a key
    // are not removed, so " name " is unknown.
    return HtmlEscaped(KeyValue(*animal, LowerCase(placeholder), n));
}

std::string HtmlPedigree::KeyValue(TDog& animal, std::string_view key, int64_t n) const
{
    const auto found =
        std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyField& entry) { return entry.key == key; });
    if (found == kKeys.end())
        return {};
    const Breed_File& file = animal.DataSet();
    // This cannot lose digits: n is 1 or came from ReadNumber, which accepts 32-bit numbers only.
    // Each numbered field still checks its own range before the number is used as an index.
    const auto which = static_cast<int32_t>(n);
    switch (found->field) {
    case Field::Name:
        return animal.GetName();
    case Field::Title:
        return animal.GetNameAndTitle();
    case Field::Sex:
        if (animal.GetSex() == SexLetters[MaleLetter])
            return "male";
        if (animal.GetSex() == SexLetters[FemaleLetter])
            return "female";
        return {};
    case Field::RegNumber:
        return animal.GetAKC();
    case Field::Published:
        // Title date 0 holds this date, so "titledate*0" gives the same text as "published".
        return animal.GetTitleDate(0, ShortDateMaskNoDay, true);
    case Field::TitleDate:
        return InRange(n, 0, kLastTitle) ? animal.GetTitleDate(which, ShortDateMaskNoDay, true) : std::string();
    case Field::TitleName:
        return InRange(n, 1, kLastTitle) ? file.GetTitleName(which) : std::string();
    case Field::TitleAbbreviation:
        return InRange(n, 1, kLastTitle) ? file.GetTitleAbbr(which) : std::string();
    case Field::Birth:
        return animal.GetBirthDate(ShortDateMask);
    case Field::Death:
        return animal.GetDeathDate(ShortDateMask);
    case Field::CauseOfDeath:
        return animal.GetCauseDeath();
    case Field::AltRegNumber:
        return animal.GetOtherReg();
    case Field::AltRegBody:
        return animal.GetOtherBody();
    case Field::ImportCountry:
        return animal.GetICountry();
    case Field::ImportRegNumber:
        return animal.GetRegNumber();
    case Field::Description:
        return animal.GetDescription();
    case Field::ClearanceName:
        return InRange(n, 1, kMedicalHeadings) ? file.GetMedHeading(which) : std::string();
    case Field::Clearance:
        return InRange(n, 1, kMedicalHeadings) ? animal.GetClearance(which) : std::string();
    case Field::Breeder:
        return InRange(n, 1, kPeople) ? animal.GetBreeder(which) : std::string();
    case Field::Owner:
        return InRange(n, 1, kPeople) ? animal.GetOwner(which) : std::string();
    case Field::BreedName:
        return file.GetBreedFullName();
    case Field::Country:
        return file.GetThisCountry();
    case Field::KennelClub:
        return file.GetThisKennelClub();
    }
    return {};
}

std::string ExpandTemplateText(std::string_view text, HtmlPedigree& pedigree)
{
    std::string page;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos)
            end = text.size();
        // A CR is dropped only in front of an LF; at the end of a text without a final LF it stays
        // part of the line.
        if (end > start && text[end - 1] == '\r' && end < text.size())
            --end;
        page += pedigree.ExpandTemplateLine(text.substr(start, end - start));
        page += "\r\n";
        start = next;
    }
    return page;
}

std::string HtmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            // Bytes from 0x80 up become numeric references, so the page is pure ASCII wherever the
            // template is, and the values read the same under any ASCII-based encoding.
            if (static_cast<unsigned char>(c) < 0x80)
                escaped += c;
            else
                escaped += "&#" + std::to_string(CodePoint(c)) + ";";
        }
    }
    return escaped;
}

void WritePedigreeHtml(const std::string& templatePath, const std::string& outputPath, HtmlPedigree& pedigree)
{
    std::ifstream input(templatePath, std::ios::binary);
    if (!input)
        throw std::runtime_error("The template " + templatePath + " cannot be read.");
    input.seekg(0, std::ios::end);
    const std::streamoff size = input.tellg();
    // A stream that cannot tell its position gives -1, which must not reach the allocation below.
    if (size < 0)
        throw std::runtime_error("The template " + templatePath + " cannot be read.");
    // Checked before the text is allocated, so an oversized file costs no memory.
    if (size > kLargestTemplate)
        throw std::runtime_error("The template " + templatePath + " is larger than " +
                                 std::to_string(kLargestTemplate >> 20) + " MB.");
    std::string text(static_cast<size_t>(size), '\0');
    input.seekg(0);
    // A read that comes up short, as when the file shrank since it was measured, counts as a
    // failure.
    if (!input.read(text.data(), size))
        throw std::runtime_error("The template " + templatePath + " cannot be read.");

    // The page is complete in memory before the output is opened.
    const std::string page = ExpandTemplateText(text, pedigree);
    QSaveFile output(PathText(outputPath));
    // The order matters: commit replaces the output and is reached only after every byte was
    // accepted. On a failure the exception leaves the file uncommitted, and QSaveFile discards its
    // temporary file.
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size()) ||
        !output.commit())
        throw std::runtime_error("The page " + outputPath +
                                 " cannot be written: " + output.errorString().toStdString());
}
