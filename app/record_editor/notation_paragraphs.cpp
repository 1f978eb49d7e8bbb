/*
 * Converts between an animal's numbered notations and a list of paragraphs.
 */
#include "app/record_editor/notation_paragraphs.h"

#include "model/dog.h"

std::vector<std::string> NotationParagraphs(const TDog& animal)
{
    std::vector<std::string> paragraphs;
    for (int which = 1; which <= kNotationCount; ++which)
        paragraphs.push_back(animal.GetNotation(which));
    // Notations 1 and 3 alone give three paragraphs, the middle one empty; an animal without
    // notations gives none.
    while (!paragraphs.empty() && paragraphs.back().empty())
        paragraphs.pop_back();
    return paragraphs;
}

std::string NotationFromLines(const std::vector<std::string>& lines, int which)
{
    const auto index = static_cast<std::size_t>(which - 1);
    return index < lines.size() ? lines[index] : std::string();
}
