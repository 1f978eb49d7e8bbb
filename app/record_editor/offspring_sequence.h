// The offspring of one animal in the order in which they were first stored.
// An entry is a child's registered name with its identifier, by which the
// sequence finds the child's neighbours.
#pragma once

#include "app/record_editor/browse_sequence.h"
#include "model/dog.h"

class OffspringSequence : public BrowseSequence {
public:
    // `parent` must stay loaded while the sequence is in use.
    explicit OffspringSequence(TDog& parent) : parent_(parent), child_(parent.DataSet()) {}

    // Walks every child once.
    int Count() override;
    // The child the start names, or the first child for identifier 0.
    std::optional<BrowseEntry> FirstAtOrAfter(const BrowseEntry& start) override;
    std::optional<BrowseEntry> Before(const BrowseEntry& entry) override;
    std::optional<BrowseEntry> After(const BrowseEntry& entry) override;

private:
    std::optional<BrowseEntry> Child(int32_t identifier);

    TDog& parent_;
    TDog child_; // for reading a child's name
};
