#include "model/animal_replacement.h"

#include "model/breed_file.h"
#include "model/dog_ancestors.h"

#include <unordered_set>

AnimalReplacement::AnimalReplacement(Breed_File& file) : file_(file), animal_(file), replacement_(file) {}

bool AnimalReplacement::FindAnimal(std::string_view name)
{
    animalFound_ = animal_.RecallData(name);
    return animalFound_;
}

bool AnimalReplacement::LoadAnimal(int32_t identifier)
{
    animalFound_ = animal_.RecallData(identifier);
    return animalFound_;
}

void AnimalReplacement::ClearAnimal()
{
    animal_.ClearData();
    animalFound_ = false;
}

ReplacementCheck AnimalReplacement::CheckReplacement(std::string_view name)
{
    replacementAccepted_ = false;
    return CheckRecalledReplacement(replacement_.RecallData(name));
}

ReplacementCheck AnimalReplacement::CheckReplacement(int32_t identifier)
{
    replacementAccepted_ = false;
    return CheckRecalledReplacement(replacement_.RecallData(identifier));
}

ReplacementCheck AnimalReplacement::CheckRecalledReplacement(bool found)
{
    mask_ = 0;
    checkedAgainst_ = animalFound_ ? animal_.GetPermID() : 0;
    if (!found)
        return ReplacementCheck::NotInDataSet;
    if (checkedAgainst_ != 0) {
        const int32_t replacement = replacement_.GetPermID();
        if (replacement == checkedAgainst_)
            return ReplacementCheck::Itself;
        // Either would make an animal its own ancestor once the offspring are
        // linked to the replacement, or once the merge gives it the deleted
        // animal's parents.
        if (IsAncestorOf(file_, checkedAgainst_, replacement))
            return ReplacementCheck::Descendant;
        if (IsAncestorOf(file_, replacement, checkedAgainst_))
            return ReplacementCheck::Ancestor;
        // A copy: a later check against another replacement starts from the
        // whole record again.
        TDog deleted = animal_;
        mask_ = UpdateRec(replacement_, deleted);
    }
    if (mask_ != 0 && mask_ != kConflictName)
        return ReplacementCheck::Conflicts;
    replacementAccepted_ = true;
    return ReplacementCheck::Accepted;
}

bool AnimalReplacement::AcceptReplacement()
{
    replacementAccepted_ = (mask_ & kSeriousConflicts) == 0;
    return replacementAccepted_;
}

void AnimalReplacement::ClearReplacement()
{
    replacement_.ClearData();
    replacementAccepted_ = false;
    checkedAgainst_ = 0;
    mask_ = 0;
}

bool AnimalReplacement::HasReplacement() const
{
    return replacementAccepted_ && animalFound_ && checkedAgainst_ == animal_.GetPermID();
}

std::vector<ConflictRow> AnimalReplacement::Conflicts() const
{
    return ConflictRows(animal_, replacement_, mask_);
}

bool AnimalReplacement::DeleteAnimal(bool addNameAsAlias)
{
    if (!animalFound_)
        return false;
    const bool replacing = HasReplacement();
    const std::string name = animal_.GetName();
    RelinkOffspring(replacing ? replacement_.GetPermID() : 0);
    if (replacing) {
        for (int32_t alias = 0; alias < animal_.GetAliasCount(); ++alias)
            replacement_.AddAlias(animal_.GetAliasName(alias));
        if (addNameAsAlias)
            replacement_.AddAlias(name);
    }
    // The deletion and the replacement's store are one unit: a store that
    // fails takes the deletion back, so the aliases that moved are not lost.
    bool done = false;
    {
        ChangeUnit unit(file_);
        if (unit.Begun()) {
            done = animal_.DeleteData() && (!replacing || replacement_.StoreData() == SaveDataResult::Stored);
            if (done)
                done = unit.End();
            else
                unit.Abandon();
        }
    }
    ClearAnimal();
    ClearReplacement();
    return done;
}

// Each child's link that names the deleted animal, and only that one, goes to
// the replacement, whatever the deleted animal's sex letter says. A child
// whose store fails keeps its link and is not tried again, so the walk ends;
// children another workstation links meanwhile are found by the next round.
void AnimalReplacement::RelinkOffspring(int32_t replacementID)
{
    const int32_t deleted = animal_.GetPermID();
    std::unordered_set<int32_t> done{deleted};
    TDog child(file_);
    for (;;) {
        bool relinked = false;
        for (const auto& [identifier, record] : OffspringOf(file_, deleted)) {
            if (!done.insert(identifier).second)
                continue;
            relinked = true;
            if (!child.RecallIdentified(identifier, record))
                continue;
            if (child.GetSire() == deleted)
                child.SetSire(replacementID);
            if (child.GetDam() == deleted)
                child.SetDam(replacementID);
            child.StoreData();
        }
        if (!relinked)
            return;
    }
}
