#include "exchange/copy/animal_copy.h"

#include "exchange/copy/stretch_locks.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_merge.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// The merge of a source animal into its copy raises these bits whenever the
// copy links other identifiers than the source, which it always does.
constexpr uint32_t kParentLinkBits = kConflictSire | kConflictDam;

enum class AnimalEnd { Copied, Failed };

// A parent's link in the copy: its identifier there, 0 for none.
struct ParentLink {
    int32_t copy = 0;
    bool stored = true; // false: the copy failed to store it (the user was told)
};

// The four animals of the copy loop: one animal and one parent on each side.
class AnimalCopier {
public:
    AnimalCopier(Breed_File& source, Breed_File& copy, const AnimalCopyHooks& hooks, std::vector<std::string>& report)
        : source_(source), sourceParent_(source), target_(copy), targetParent_(copy), hooks_(hooks), report_(report),
          locks_(source, copy)
    {
    }

    AnimalCopyEnd CopyAll()
    {
        bool cancelled = false;
        const bool walked = WalkIdentifiers(
            source_.DataSet(), {.ownLocks = &locks_},
            [&](int32_t identifier) { return CopyAnimal(identifier) != AnimalEnd::Failed; },
            [&](int32_t identifier) {
                cancelled = hooks_.progress && !hooks_.progress(identifier);
                return !cancelled;
            });
        if (!walked)
            return cancelled ? AnimalCopyEnd::Cancelled : AnimalCopyEnd::Failed;
        if (!incomplete_.empty())
            report_.push_back("The data set was copied with " + std::to_string(incomplete_.size()) +
                              " animals incomplete.");
        return AnimalCopyEnd::Done;
    }

private:
    // An identifier without an animal has nothing to store.
    AnimalEnd CopyAnimal(int32_t identifier)
    {
        if (!source_.RecallData(identifier))
            return AnimalEnd::Copied;
        // An animal stored earlier as a parent is completed; otherwise a new one.
        target_.RecallData(source_.GetName());
        const ParentLink sire = ParentInCopy(source_.GetSire(), MaleLetter);
        const ParentLink dam = ParentInCopy(source_.GetDam(), FemaleLetter);
        if (!sire.stored || !dam.stored)
            return AnimalEnd::Failed;
        // A link the copy does not make is taken from neither side: the
        // source's number would name another animal there.
        if (sire.copy != 0)
            target_.SetSire(sire.copy);
        else
            source_.SetSire(0);
        if (dam.copy != 0)
            target_.SetDam(dam.copy);
        else
            source_.SetDam(0);
        for (int32_t alias = 0; alias < source_.GetAliasCount(); ++alias)
            target_.AddAlias(source_.GetAliasName(alias));
        if ((UpdateRec(target_, source_) & ~kParentLinkBits) != 0) {
            LeftOut("Record error: " + source_.GetName() + " was not copied; it conflicts with " + target_.GetName() +
                    " in the copy.");
            return AnimalEnd::Copied;
        }
        // The next animal is recalled afresh: this one need not be read back.
        const SaveDataResult stored = target_.StoreDataLast();
        if (stored == SaveDataResult::Failed)
            return AnimalEnd::Failed;
        // Its offspring, mostly copied after it, find it without reading it
        // again on either side.
        if (stored == SaveDataResult::Stored && target_.GetPermID() > 0)
            parents_.try_emplace(source_.GetPermID(),
                                 CopiedParent{target_.GetPermID(), source_.GetName(), source_.GetSex()});
        return AnimalEnd::Copied;
    }

    // The copy's identifier of the source's parent `identifier` in the role
    // of `role`'s letter; 0 when the source has no such animal, or when the
    // parent is of the other sex or the animal itself. A parent not yet in
    // the copy is stored there by its name with its own sex.
    ParentLink ParentInCopy(int32_t identifier, SexLetter role)
    {
        const char* const roleName = role == MaleLetter ? "sire" : "dam";
        if (identifier != 0 && identifier == source_.GetPermID()) {
            LeftOut(source_.GetName() + ": it is its own " + roleName + ", so the link was not copied.");
            return {};
        }
        auto known = parents_.find(identifier);
        if (known == parents_.end()) {
            if (!sourceParent_.RecallData(identifier))
                return {};
            known =
                parents_.emplace(identifier, CopiedParent{0, sourceParent_.GetName(), sourceParent_.GetSex()}).first;
        }
        CopiedParent& parent = known->second;
        const SexLetter other = role == MaleLetter ? FemaleLetter : MaleLetter;
        if (parent.sex == SexLetters[other]) {
            LeftOut(source_.GetName() + ": its " + roleName + " " + parent.name + " is " +
                    (other == MaleLetter ? "male" : "female") + ", so the link was not copied.");
            return {};
        }
        if (parent.copy == 0) {
            targetParent_.RecallData(parent.name);
            if (targetParent_.GetPermID() == 0) {
                targetParent_.SetSex(parent.sex);
                if (targetParent_.StoreDataLast() == SaveDataResult::Failed)
                    return {0, false};
            }
            parent.copy = targetParent_.GetPermID();
        }
        return {parent.copy};
    }

    void LeftOut(std::string line)
    {
        report_.push_back(std::move(line));
        incomplete_.insert(source_.GetPermID());
    }

    struct CopiedParent {
        int32_t copy; // 0 until it is in the copy
        std::string name;
        char sex; // its own, in the source
    };

    TDog source_;
    TDog sourceParent_;
    TDog target_;
    TDog targetParent_;
    const AnimalCopyHooks& hooks_;
    std::vector<std::string>& report_;
    StretchLocks locks_;
    // By the identifier in the source: the parents met, and the animals copied.
    std::unordered_map<int32_t, CopiedParent> parents_;
    // Source animals left out or copied without a link.
    std::unordered_set<int32_t> incomplete_;
};

} // namespace

AnimalCopyEnd CopyAnimalsByName(Breed_File& source, Breed_File& copy, const AnimalCopyHooks& hooks,
                                std::vector<std::string>& report)
{
    return AnimalCopier(source, copy, hooks, report).CopyAll();
}
