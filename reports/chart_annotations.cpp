/*
 * Turns numbered chart entries into one item per animal, builds its heading from the numbers, and
 * collects its filled notations; NotationCount counts that same list, so it agrees with what
 * AnimalNotes returns.
 */
#include "reports/chart_annotations.h"

#include <algorithm>

std::vector<AnnotatedAnimal> GroupAnnotations(const std::vector<AnnotationEntry>& entries)
{
    std::vector<AnnotatedAnimal> animals;
    for (const AnnotationEntry& entry : entries) {
        if (entry.permID == 0)
            continue;
        // The linear search keeps the animals in order of first entry: identifiers 7, 0, 9, 7 at
        // positions 1 to 4 give animal 7 with 1 and 4, then animal 9 with 3.
        const auto found = std::find_if(animals.begin(), animals.end(),
                                        [&](const AnnotatedAnimal& animal) { return animal.permID == entry.permID; });
        if (found == animals.end())
            animals.push_back({entry.permID, {entry.position}});
        else
            found->positions.push_back(entry.position);
    }
    return animals;
}

std::string AnnotationHeading(const AnnotatedAnimal& animal, const std::string& titledName)
{
    std::string heading;
    for (const int32_t position : animal.positions)
        heading += "(" + std::to_string(position) + ") ";
    return heading + titledName;
}

std::vector<std::string> AnimalNotes(const TDog& animal)
{
    std::vector<std::string> notes;
    for (int32_t which = 1; which <= kNotationLines; ++which) {
        std::string note = animal.GetNotation(which);
        if (!note.empty())
            notes.push_back(std::move(note));
    }
    return notes;
}

int32_t NotationCount(const TDog& animal)
{
    return static_cast<int32_t>(AnimalNotes(animal).size());
}
