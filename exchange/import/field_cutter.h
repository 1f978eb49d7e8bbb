// The fields of one line of an imported text file, cut off its front one at
// a time by NextField: trimmed, quotes removed, name fields brought into the
// chosen letter case. A line with fewer fields gives empty ones.
#pragma once

#include "model/field_parsing.h"

#include <string>
#include <string_view>

class FieldCutter {
public:
    FieldCutter(std::string line, char delimiter, char quote, TextCase nameCase)
        : line_(std::move(line)), rest_(line_), delimiter_(delimiter), quote_(quote), nameCase_(nameCase)
    {
    }
    FieldCutter(const FieldCutter&) = delete;
    FieldCutter& operator=(const FieldCutter&) = delete;

    // The field stays valid until the next one is cut.
    std::string& Text() { return Cut(TextCase::AsIs); }
    std::string& Name() { return Cut(nameCase_); }
    void Skip(int fields)
    {
        for (int field = 0; field < fields; ++field)
            Text();
    }

private:
    std::string& Cut(TextCase textCase)
    {
        NextField(rest_, delimiter_, quote_, field_, textCase);
        return field_;
    }

    std::string line_;
    std::string_view rest_; // of line_, not yet cut
    std::string field_;
    char delimiter_;
    char quote_;
    TextCase nameCase_;
};
