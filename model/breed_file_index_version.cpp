// The two rebuilds the user asks for. Changing how name keys are built: every
// name key is built anew by a rebuild, which would drop a record whose new key
// another name already has; such a change is refused before anything is
// touched. The re-index: the data file and every index built anew. Both need
// the data set to themselves.
#include "model/breed_file.h"

#include "engine/status.h"
#include "model/breed_keys.h"
#include "model/breed_messages.h"
#include "model/model_error.h"
#include "model/name_keys.h"

#include <unordered_map>

namespace {

// The record kind and the index that lists every record of that kind.
struct NameWalk {
    int index;
    uint8_t kind;
};
constexpr NameWalk kNameWalks[] = {{AnimalIdentifierIndex, AnimalRecordKind}, {NameRecordAnimalIndex, NameRecordKind}};

} // namespace

bool Breed_File::FindNameCollision(int32_t version, std::string& first, std::string& second)
{
    for (const NameWalk& walk : kNameWalks) {
        std::unordered_map<std::string, std::string> names;
        std::string key;
        int32_t reference = 0;
        SearchKey(walk.index, reference, key);
        for (; IsamOkFlag; NextKey(walk.index, reference, key)) {
            RawRecord record{};
            int32_t length = kNameRecordLength;
            GetRecord(reference, record.data(), length);
            if (!IsamOkFlag)
                return false;
            if (RecordKind(record.data()) != walk.kind)
                continue;
            const std::string name = ReadShortString(record.data(), kRecordNameOffset);
            const std::string nameKey = String_To_KeyStr(name, version);
            if (nameKey.empty())
                continue;
            const auto [at, added] = names.emplace(nameKey, name);
            if (!added) {
                first = at->second;
                second = name;
                return true;
            }
        }
        if (IsamErrorClass() != isamclass::NotFound)
            return false;
        ClearIsamStatus();
    }
    return false;
}

bool Breed_File::SetIndexVersion(int32_t version)
{
    return GuardModelCall("procedure Breed_File.SetIndexVersion", [&] {
        if (version == indexVersion_)
            return true;
        if (!Lock())
            return false;
        std::string first;
        std::string second;
        if (FindNameCollision(version, first, second)) {
            Unlock();
            ShowModelMessage({ModelMessageKind::Error,
                              "The sort order of the names was not changed: \"" + first + "\" and \"" + second +
                                  "\" would sort as one name.\nChange one of them first.",
                              0});
            return false;
        }
        // The rebuild needs the data set to itself; failing halfway it would
        // leave the header and the indexes disagreeing.
        if (HeldByOtherWorkstations()) {
            Unlock();
            ShowModelMessage({ModelMessageKind::Error,
                              "The sort order of the names can only be changed while no other workstation has the "
                              "data set open.",
                              0});
            return false;
        }
        RawRecord header{};
        bool changed = IsamOkFlag && ReadHeader(header);
        if (changed) {
            WriteInt32(header.data(), kRecordSireOffset, version);
            PutRec(1, header.data());
            changed = IsamOkFlag;
        }
        if (changed) {
            const int32_t previous = indexVersion_;
            indexVersion_ = version;
            const RebuildOutcome outcome = RebuildInPlace();
            changed = outcome == RebuildOutcome::Rebuilt;
            if (outcome == RebuildOutcome::Refused || outcome == RebuildOutcome::Failed) {
                // The indexes still follow the old version: so must the header.
                indexVersion_ = previous;
                ReportFailedRebuild(outcome);
                WriteInt32(header.data(), kRecordSireOffset, previous);
                PutRec(1, header.data());
            } else if (outcome == RebuildOutcome::Closed) {
                // The next open rebuilds by the version the header holds.
                ReportFailedRebuild(outcome);
            }
        }
        Unlock();
        if (changed)
            ReportDroppedRecords();
        return changed;
    });
}

bool Breed_File::ReIndexDataSet()
{
    return GuardModelCall("procedure Breed_File.ReIndexDataSet", [&] {
        const RebuildOutcome outcome = RebuildInPlace();
        if (outcome == RebuildOutcome::Rebuilt)
            ReportDroppedRecords();
        else if (outcome == RebuildOutcome::Refused && IsamErrorCode == isamerr::HeldElsewhere)
            ShowModelMessage({ModelMessageKind::Error,
                              "The data set can only be reindexed while no other workstation has it open.", 0});
        else
            ReportFailedRebuild(outcome);
        return outcome == RebuildOutcome::Rebuilt;
    });
}
