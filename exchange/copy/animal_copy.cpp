#include "exchange/copy/animal_copy.h"

#include "exchange/copy/stretch_locks.h"
#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_merge.h"

#include <unordered_map>

namespace {

// The merge of a source animal into its copy raises these bits whenever the
// copy links other identifiers than the source, which it always does.
constexpr uint32_t kParentLinkBits = kConflictSire | kConflictDam;

enum class AnimalEnd { Copied, Conflict, Failed };

// The four animals of the copy loop: one animal and one parent on each side.
class AnimalCopier {
public:
    AnimalCopier(Breed_File& source, Breed_File& copy, const AnimalCopyHooks& hooks)
        : source_(source), sourceParent_(source), target_(copy), targetParent_(copy), hooks_(hooks),
          locks_(source, copy)
    {
    }

    AnimalCopyEnd CopyAll()
    {
        bool cancelled = false;
        const bool walked = WalkIdentifiers(
            source_.DataSet(), {.ownLocks = &locks_},
            [&](int32_t identifier) {
                switch (CopyAnimal(identifier)) {
                case AnimalEnd::Copied:
                    return true;
                case AnimalEnd::Conflict:
                    locks_.Release();
                    if (hooks_.recordError)
                        hooks_.recordError();
                    return true;
                case AnimalEnd::Failed:
                    break;
                }
                return false;
            },
            [&](int32_t identifier) {
                cancelled = hooks_.progress && !hooks_.progress(identifier);
                return !cancelled;
            });
        if (walked)
            return AnimalCopyEnd::Done;
        return cancelled ? AnimalCopyEnd::Cancelled : AnimalCopyEnd::Failed;
    }

private:
    // An identifier without an animal has nothing to store.
    AnimalEnd CopyAnimal(int32_t identifier)
    {
        if (!source_.RecallData(identifier))
            return AnimalEnd::Copied;
        // An animal stored earlier as a parent is completed; otherwise a new one.
        target_.RecallData(source_.GetName());
        bool stored = true;
        const int32_t sire = ParentInCopy(source_.GetSire(), MaleLetter, stored);
        const int32_t dam = ParentInCopy(source_.GetDam(), FemaleLetter, stored);
        if (!stored)
            return AnimalEnd::Failed;
        // A link that leads to no animal in the source leads to none in the
        // copy either: its number would name another animal there.
        if (sire != 0) {
            target_.SetSire(sire);
        } else {
            source_.SetSire(0);
        }
        if (dam != 0) {
            target_.SetDam(dam);
        } else {
            source_.SetDam(0);
        }
        for (int32_t alias = 0; alias < source_.GetAliasCount(); ++alias)
            target_.AddAlias(source_.GetAliasName(alias));
        if ((UpdateRec(target_, source_) & ~kParentLinkBits) != 0)
            return AnimalEnd::Conflict;
        return target_.StoreData() != SaveDataResult::Failed ? AnimalEnd::Copied : AnimalEnd::Failed;
    }

    // The copy's identifier of the source's parent `identifier`, stored by
    // its name with the sex `sex`; 0 when the source has no such animal.
    int32_t ParentInCopy(int32_t identifier, SexLetter sex, bool& stored)
    {
        // A parent already stored with this sex would be stored unchanged: no
        // later store of its own record changes its sex (that conflicts).
        const auto known = parents_.find(identifier);
        if (known != parents_.end() && known->second.sex == sex)
            return known->second.copy;
        if (!sourceParent_.RecallData(identifier))
            return 0;
        targetParent_.RecallData(sourceParent_.GetName());
        targetParent_.SetSex(SexLetters[sex]);
        if (targetParent_.StoreData() == SaveDataResult::Failed) {
            stored = false;
            return 0;
        }
        parents_[identifier] = {targetParent_.GetPermID(), sex};
        return targetParent_.GetPermID();
    }

    struct CopiedParent {
        int32_t copy;
        SexLetter sex;
    };

    TDog source_;
    TDog sourceParent_;
    TDog target_;
    TDog targetParent_;
    const AnimalCopyHooks& hooks_;
    StretchLocks locks_;
    // By the parent's identifier in the source.
    std::unordered_map<int32_t, CopiedParent> parents_;
};

} // namespace

AnimalCopyEnd CopyAnimalsByName(Breed_File& source, Breed_File& copy, const AnimalCopyHooks& hooks)
{
    return AnimalCopier(source, copy, hooks).CopyAll();
}
