// The line builder of the report formatter: it gathers the items of one
// animal, and then of its sire and dam, into lines no wider than the
// report's. Every line starts with the indent in blanks; a parent's
// continuation lines 7 more, so that they stand under its name after
// " Sire: " or "  Dam: ".
#pragma once

#include "reports/report_target.h"

#include <cstdint>
#include <string>
#include <string_view>

class ItemLine {
public:
    // `indent` counts 0 to 255 blanks; a value outside is taken as the
    // nearest of the two.
    ItemLine(ReportTarget& target, uint32_t animalMask, uint32_t parentMask, int32_t indent);

    // The items that follow are the listed animal's, or a parent's; the line
    // starts afresh as the indent.
    void BeginAnimal(bool parent);
    bool IsParent() const { return parent_; }
    // By the animal mask for the listed animal, by the parent mask for a parent.
    bool IsItemSelected(uint32_t bit) const;

    // Appended as it is, with no width test: the name is never moved.
    void Append(std::string_view text);
    // The item trimmed, then two blanks; an empty item adds nothing. An item
    // that does not fit flushes the line first, so one wider than the
    // report stands on a line of its own.
    void AddItem(std::string_view item);
    // Writes the line without its trailing blanks, unless nothing is left,
    // and starts the next one.
    void FlushItemLine();
    // Writes `text` as a line of its own, past the builder.
    void WriteWholeLine(std::string_view text);

private:
    ReportTarget& target_;
    uint32_t animalMask_;
    uint32_t parentMask_;
    int32_t indent_;
    bool parent_ = false;
    std::string line_;
};
