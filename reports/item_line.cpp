/*
 * Gathers items in one buffer and writes it out when the next item would pass the width.
 * BeginAnimal discards what is pending, so the caller flushes before it to keep the last line.
 */
#include "reports/item_line.h"

#include "model/text_basics.h"

#include <algorithm>

namespace {

constexpr int32_t kMostIndent = 255;
// " Sire: " and "  Dam: ".
constexpr int32_t kParentPrefixWidth = 7;

} // namespace

ItemLine::ItemLine(ReportTarget& target, uint32_t animalMask, uint32_t parentMask, int32_t indent)
    : target_(target), animalMask_(animalMask), parentMask_(parentMask), indent_(std::clamp(indent, 0, kMostIndent))
{
    BeginAnimal(false);
}

void ItemLine::BeginAnimal(bool parent)
{
    parent_ = parent;
    line_.assign(static_cast<size_t>(indent_), ' ');
}

bool ItemLine::IsItemSelected(uint32_t bit) const
{
    return ((parent_ ? parentMask_ : animalMask_) & bit) != 0;
}

void ItemLine::Append(std::string_view text)
{
    line_.append(text);
}

void ItemLine::AddItem(std::string_view item)
{
    item = TrimText(item);
    if (item.empty())
        return;
    // The blanks after the new item are not counted: at width 80, a line of 70 takes an item of
    // 10, and the flush trims the excess.
    if (static_cast<int64_t>(line_.size() + item.size()) > target_.lineWidth)
        FlushItemLine();
    line_.append(item);
    line_.append("  ");
}

void ItemLine::FlushItemLine()
{
    size_t kept = line_.size();
    // Without the cast, bytes above 127 could be negative and be trimmed as blanks.
    while (kept > 0 && static_cast<unsigned char>(line_[kept - 1]) <= ' ')
        --kept;
    if (kept > 0)
        target_.lines.WriteLine(std::string_view(line_).substr(0, kept));
    line_.assign(static_cast<size_t>(indent_ + (parent_ ? kParentPrefixWidth : 0)), ' ');
}

void ItemLine::WriteWholeLine(std::string_view text)
{
    target_.lines.WriteLine(text);
}
