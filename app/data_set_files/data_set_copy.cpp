#include "app/data_set_files/data_set_copy.h"

#include "app/data_set_files/data_set_files.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_merge.h"
#include "model/setup_file.h"

#include <QScopeGuard>

#include <filesystem>
#include <memory>
#include <unordered_map>

namespace {

// The merge of a source animal into its copy raises these bits whenever the
// copy links other identifiers than the source, which it always does.
constexpr uint32_t kParentLinkBits = kConflictSire | kConflictDam;

enum class LoopEnd { Done, Cancelled, Failed };
enum class AnimalEnd { Copied, Conflict, Failed };

// The source's read lock and the copy's write lock, held over a stretch of
// animals, so that the engine takes no lock of its own at every call. A
// stretch is short, and ends before the user is asked anything: other
// workstations never wait long for the source.
class StretchLocks {
 public:
  static constexpr int kStretch = 256;

  StretchLocks(Breed_File& source, Breed_File& copy) : source_(source), copy_(copy) {}
  ~StretchLocks() { Release(); }
  StretchLocks(const StretchLocks&) = delete;
  StretchLocks& operator=(const StretchLocks&) = delete;

  // Before each animal; false when a lock could not be had (the user was told).
  bool Hold() {
    if (held_ > 0) return true;
    if (!source_.ReadLock()) return false;
    if (!copy_.Lock()) {
      source_.Unlock();
      return false;
    }
    held_ = kStretch;
    return true;
  }
  // After each animal.
  void Next() {
    if (held_ > 0 && --held_ == 0) Unlock();
  }
  void Release() {
    if (held_ > 0) Unlock();
    held_ = 0;
  }

 private:
  void Unlock() {
    copy_.Unlock();
    source_.Unlock();
  }

  Breed_File& source_;
  Breed_File& copy_;
  int held_ = 0;
};

// The four animals of the copy loop: one animal and one parent on each side.
class AnimalCopier {
 public:
  AnimalCopier(Breed_File& source, Breed_File& copy, const DataSetCopyHooks& hooks)
      : source_(source), sourceParent_(source), target_(copy), targetParent_(copy), hooks_(hooks), locks_(source, copy) {}

  LoopEnd CopyAll(int32_t total) {
    for (int32_t identifier = 1; identifier <= total; ++identifier) {
      if (!locks_.Hold()) return LoopEnd::Failed;
      switch (CopyAnimal(identifier)) {
        case AnimalEnd::Copied:
          locks_.Next();
          break;
        case AnimalEnd::Conflict:
          locks_.Release();
          if (hooks_.recordError) hooks_.recordError();
          break;
        case AnimalEnd::Failed:
          return LoopEnd::Failed;
      }
      if (hooks_.progress && !hooks_.progress(identifier)) return LoopEnd::Cancelled;
    }
    return LoopEnd::Done;
  }

 private:
  // An identifier without an animal has nothing to store.
  AnimalEnd CopyAnimal(int32_t identifier) {
    if (!source_.RecallData(identifier)) return AnimalEnd::Copied;
    // An animal stored earlier as a parent is completed; otherwise a new one.
    target_.RecallData(source_.GetName());
    bool stored = true;
    const int32_t sire = ParentInCopy(source_.GetSire(), MaleLetter, stored);
    const int32_t dam = ParentInCopy(source_.GetDam(), FemaleLetter, stored);
    if (!stored) return AnimalEnd::Failed;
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
    for (int32_t alias = 0; alias < source_.GetAliasCount(); ++alias) target_.AddAlias(source_.GetAliasName(alias));
    if ((UpdateRec(target_, source_) & ~kParentLinkBits) != 0) return AnimalEnd::Conflict;
    return target_.StoreData() != SaveDataResult::Failed ? AnimalEnd::Copied : AnimalEnd::Failed;
  }

  // The copy's identifier of the source's parent `identifier`, stored by
  // its name with the sex `sex`; 0 when the source has no such animal.
  int32_t ParentInCopy(int32_t identifier, SexLetter sex, bool& stored) {
    // A parent already stored with this sex would be stored unchanged: no
    // later store of its own record changes its sex (that conflicts).
    const auto known = parents_.find(identifier);
    if (known != parents_.end() && known->second.sex == sex) return known->second.copy;
    if (!sourceParent_.RecallData(identifier)) return 0;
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
  const DataSetCopyHooks& hooks_;
  StretchLocks locks_;
  // By the parent's identifier in the source.
  std::unordered_map<int32_t, CopiedParent> parents_;
};

// Copies the settings file over the target's; false when it failed.
bool CopySettingsFile(const std::string& sourcePath, const std::string& targetPath) {
  std::error_code error;
  std::filesystem::copy_file(DataSetFiles(sourcePath)[kSettingsFile], SetupFileName(targetPath),
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

// The copy loop on the open copy; the copy is closed afterwards.
LoopEnd CopyAnimals(Breed_File& source, std::unique_ptr<Breed_File> copy, const DataSetCopyHooks& hooks) {
  copy->SetEncryption(false);
  // The copy sorts its names as the source does.
  if (copy->GetIndexVersion() != source.GetIndexVersion()) copy->SetIndexVersion(source.GetIndexVersion());
  const LoopEnd end = AnimalCopier(source, *copy, hooks).CopyAll(source.GetNumberOfIDs());
  CloseBreedFile(copy);
  return end;
}

}  // namespace

bool IsSameDataSet(const std::string& sourcePath, const std::string& targetPath) {
  const std::vector<std::string> targets = DataSetFiles(targetPath);
  for (const std::string& source : DataSetFiles(sourcePath)) {
    for (const std::string& target : targets) {
      std::error_code unreachable;
      if (std::filesystem::equivalent(source, target, unreachable)) return true;
    }
  }
  return false;
}

DataSetCopyOutcome MakeDataSetCopy(Breed_File& source, const std::string& targetPath, const DataSetCopyHooks& hooks) {
  if (const std::string held = FileHeldElsewhere(targetPath); !held.empty()) {
    return {DataSetCopyResult::TargetInUse, {held}};
  }
  // An earlier data set under the target's name goes first, its dialog file
  // too, whose journal belongs to that data set; what cannot go stops the
  // copy, which would otherwise merge into it.
  if (DataSetDeletion earlier = DeleteDataSetFiles(targetPath); !earlier.remaining.empty()) {
    return {DataSetCopyResult::TargetNotDeleted, std::move(earlier.remaining)};
  }
  if (!CopySettingsFile(source.GetBreedFileName(), targetPath)) {
    DeleteDataSetFiles(targetPath);
    return {DataSetCopyResult::SettingsNotCopied, {}};
  }

  // Opening and filling the copy sets and clears the flag of the open data
  // set; the automatic backup follows that data set's own changes.
  const auto keepChanged = qScopeGuard([changed = DataSetChanged] { DataSetChanged = changed; });
  LoopEnd end = LoopEnd::Failed;
  try {
    std::unique_ptr<Breed_File> copy = Breed_File::Init(targetPath, false, false);
    if (!copy) {
      DeleteDataSetFiles(targetPath);
      return {DataSetCopyResult::NotOpened, {}};
    }
    end = CopyAnimals(source, std::move(copy), hooks);
  } catch (...) {
    DeleteDataSetFiles(targetPath);
    throw;
  }
  if (end != LoopEnd::Done) {
    DeleteDataSetFiles(targetPath);
    return {end == LoopEnd::Cancelled ? DataSetCopyResult::Cancelled : DataSetCopyResult::Failed, {}};
  }
  DeleteDataSetFile(DataSetFiles(targetPath)[kDialogFile]);
  return {};
}
