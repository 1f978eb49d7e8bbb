/*
 * Turns a format string into a flat list of record fields in two passes. Parse checks the text and
 * yields items in which each bracket knows its partner; Expand then walks the items recursively,
 * repeats the groups, and fills fields_ and unpackedSize_. Last, the constructor derives runs_
 * from the fields. The outcome is in error_, and with anything but kPackOk the lists and the size
 * end up empty.
 */
#include "model/field_format.h"

#include "model/text_basics.h"

namespace {

constexpr size_t kMaxFormatLength = 255;
constexpr size_t kMaxItems = 100;
constexpr size_t kMaxDepth = 100;
constexpr uint32_t kMaxNumber = 255;
constexpr uint32_t kDefaultNumber = 255;
// Bounds the expansion of nested groups.
constexpr size_t kMaxFields = 1u << 16;
constexpr size_t kMaxRecordSize = 1u << 20;

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

FieldFormat::FieldFormat(std::string_view format)
{
    const std::vector<Item> items = Parse(format);
    // Position 0, because the limits that Expand checks concern the expanded record and not one
    // character of the format.
    if (error_ == kPackOk && !Expand(items, 0, items.size()))
        Refuse(0);
    if (error_ != kPackOk) {
        fields_.clear();
        unpackedSize_ = 0;
    }
    for (const Field& field : fields_) {
        // The format "BW3S5L" has the fields 1, 2, 3, string 5 and 4, which become the runs 6,
        // string 5 and 4. A string always gets a run of its own, since its packed length varies.
        if (!field.isString && !runs_.empty() && !runs_.back().isString)
            runs_.back().size += field.size;
        else
            runs_.push_back({field.isString, field.size});
    }
}

void FieldFormat::Refuse(int32_t position)
{
    error_ = kPackFormatRefused;
    errorPosition_ = position;
}

std::vector<FieldFormat::Item> FieldFormat::Parse(std::string_view format)
{
    std::vector<Item> items;
    if (format.empty() || format.size() > kMaxFormatLength) {
        Refuse(0);
        return items;
    }
    std::vector<uint16_t> openGroups;
    size_t p = 0;
    while (p < format.size()) {
        const size_t at = p;
        const int32_t position = static_cast<int32_t>(at + 1);
        const char letter = UpperAscii(format[p]);
        // The number after S or "[", or the run of a raw item.
        const bool numbered = letter == 'S' || letter == '[' || IsDigit(letter);
        const size_t digitsFrom = IsDigit(letter) ? p : p + 1;
        size_t digitsEnd = digitsFrom;
        uint32_t number = 0;
        // Reading stops once the number passes 255, so a long row of digits cannot overflow:
        // "S9999" stops at 999 and is refused, and the value never gets beyond 2559.
        while (numbered && digitsEnd < format.size() && IsDigit(format[digitsEnd]) && number <= kMaxNumber)
            number = number * 10 + static_cast<uint32_t>(format[digitsEnd++] - '0');
        const bool hasNumber = digitsEnd > digitsFrom;
        if (number > kMaxNumber) {
            Refuse(position);
            return items;
        }

        Item item{letter, 0, 0};
        p = at + 1;
        switch (letter) {
        case 'S':
        case '[':
            item.size = static_cast<uint16_t>(hasNumber ? number : kDefaultNumber);
            p = digitsEnd;
            if (letter == '[') {
                if (openGroups.size() == kMaxDepth) {
                    Refuse(position);
                    return items;
                }
                openGroups.push_back(static_cast<uint16_t>(items.size()));
            }
            break;
        case ']':
            if (openGroups.empty()) {
                Refuse(position);
                return items;
            }
            // The closing bracket is not in the list yet, so items.size() is the index it will
            // get. For "[2B]" the bracket items 0 and 2 end up pointing at each other.
            item.match = openGroups.back();
            items[openGroups.back()].match = static_cast<uint16_t>(items.size());
            openGroups.pop_back();
            break;
        case 'I':
        case 'W':
            item.size = 2;
            break;
        case 'L':
        case 'P':
            item.size = 4;
            break;
        case 'B':
        case 'C':
            item.size = 1;
            break;
        case 'R':
            item.size = 8;
            break;
        case ',':
            continue;
        default:
            if (IsDigit(letter)) {
                item.letter = ' ';
                item.size = static_cast<uint16_t>(number);
                p = digitsEnd;
                break;
            }
            // Parsing goes on after a bad character, so the position of the last one stands, and a
            // later Refuse replaces both code and position.
            error_ = kPackBadCharacter;
            errorPosition_ = position;
            continue;
        }
        // Brackets count towards the limit, commas do not, since they never reach this line.
        if (items.size() == kMaxItems) {
            Refuse(position);
            return items;
        }
        items.push_back(item);
    }
    if (!openGroups.empty())
        error_ = kPackOpenGroup;
    return items;
}

// Appends the fields of the items from begin up to, but not including, end. A group recurses into
// the items between its brackets, and i then jumps to the closing bracket, so "]" is never taken
// for a field. "[2BW]" gives 1, 2, 1, 2 and an unpacked size of 6. False means a limit was passed;
// the caller then drops the partial result.
bool FieldFormat::Expand(const std::vector<Item>& items, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        if (item.letter == '[') {
            const int repeats = item.size == 0 ? 1 : item.size;
            for (int r = 0; r < repeats; ++r) {
                const size_t before = fields_.size();
                if (!Expand(items, i + 1, item.match))
                    return false;
                // Without this exit, nested empty groups such as "[255[255]]" would multiply their
                // rounds without ever reaching the field limit.
                if (fields_.size() == before)
                    break; // a group without fields
            }
            i = item.match;
            continue;
        }
        const bool isString = item.letter == 'S';
        fields_.push_back({isString, item.size});
        unpackedSize_ += isString ? item.size + 1u : item.size;
        // Checked after each field, which adds at most 256 bytes, so the sum stays close to the
        // limit and cannot overflow.
        if (fields_.size() > kMaxFields || unpackedSize_ > kMaxRecordSize)
            return false;
    }
    return true;
}
