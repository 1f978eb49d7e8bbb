// Texts and numbers written one after the other with a separator between
// them: the fields of a line, the lists inside a field.
#pragma once

#include <cstdint>
#include <string>

namespace joined_text {

inline void Append(std::string& text, const std::string& item)
{
    text += item;
}
inline void Append(std::string& text, int32_t item)
{
    text += std::to_string(item);
}

} // namespace joined_text

template <typename Range>
std::string Joined(const Range& items, char separator)
{
    std::string text;
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            text += separator;
        first = false;
        joined_text::Append(text, item);
    }
    return text;
}
