// The registered names of a data set in the order of its name index.
// Aliases are not in that index, so they are not in the sequence.
#pragma once

#include "app/record_editor/browse_sequence.h"

class Breed_File;

class NameSequence : public BrowseSequence {
public:
    explicit NameSequence(Breed_File& file) : file_(file) {}

    int Count() override;
    // The first name whose key is at or after the start's name.
    std::optional<BrowseEntry> FirstAtOrAfter(const BrowseEntry& start) override;
    std::optional<BrowseEntry> Before(const BrowseEntry& entry) override;
    std::optional<BrowseEntry> After(const BrowseEntry& entry) override;

private:
    std::optional<BrowseEntry> Complete(int mode, const BrowseEntry& entry);

    Breed_File& file_;
};
