/*
 * Steps through a breed file's names, each step being one lookup by name in Complete; the sequence
 * itself keeps no position.
 */
#include "app/record_editor/name_sequence.h"

#include "model/breed_file.h"

int NameSequence::Count()
{
    return file_.GetNumberOfNames();
}

std::optional<BrowseEntry> NameSequence::FirstAtOrAfter(const BrowseEntry& start)
{
    return Complete(0, start);
}

std::optional<BrowseEntry> NameSequence::Before(const BrowseEntry& entry)
{
    return Complete(1, entry);
}

std::optional<BrowseEntry> NameSequence::After(const BrowseEntry& entry)
{
    return Complete(2, entry);
}

std::optional<BrowseEntry> NameSequence::Complete(int mode, const BrowseEntry& entry)
{
    // Mode 0 asks for the name at or after the given one, 1 for the one before, 2 for the one
    // after.
    std::string name = file_.GetCompleteName(mode, entry.name);
    if (name.empty())
        return std::nullopt;
    return BrowseEntry{std::move(name)};
}
