/*
 * Answers parent lookups from memory and asks the wrapped source only for animals not yet held,
 * starting its walk when first needed. The caller's links are written only for a loaded animal.
 */
#include "reports/remembered_parents.h"

void RememberedParents::EndWalk()
{
    if (sourceWalking_)
        source_.EndWalk();
    sourceWalking_ = false;
}

// A failure is not remembered: the next calculation tries again.
ParentRead RememberedParents::Parents(int32_t identifier, ParentLinks& links)
{
    const uint32_t place = index_.Find(identifier);
    if (place != IdentifierIndex::kAbsent) {
        const Remembered& remembered = remembered_[place];
        if (remembered.read == ParentRead::Loaded)
            links = remembered.links;
        return remembered.read;
    }
    if (!sourceWalking_) {
        sourceWalking_ = source_.BeginWalk();
        if (!sourceWalking_)
            return ParentRead::Failed;
    }
    Remembered read{ParentRead::Failed, {}};
    read.read = source_.Parents(identifier, read.links);
    // Identifiers of 0 or less are never stored, and their links are not passed on.
    if (read.read == ParentRead::Failed || identifier <= 0)
        return read.read;
    bool added = false;
    // The place given to the index must be the position of the record appended next.
    index_.FindOrAdd(identifier, static_cast<uint32_t>(remembered_.size()), added);
    remembered_.push_back(read);
    if (read.read == ParentRead::Loaded)
        links = read.links;
    return read.read;
}
