// The two rebuilds the user asks for. Changing how name keys are built: every
// name key is built anew by a rebuild, which would drop a record whose new key
// another name already has; such a change is refused before anything is
// touched. The re-index: the data file and every index built anew. Both need
// the data set to themselves.
#include "model/breed_file.h"

#include "engine/file_io.h"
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
        if (IsamErrorClass() != 1)
            return false;
        ClearIsamStatus();
    }
    return false;
}

bool Breed_File::RefuseWhileOpenElsewhere(const std::string& refusal)
{
    if (!Handle() || !IsamFileHeldElsewhere(Handle()->data))
        return false;
    Unlock();
    ShowModelMessage({ModelMessageKind::Error, refusal, 0});
    return true;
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
        // Failing halfway the rebuild would leave the header and the indexes disagreeing.
        if (RefuseWhileOpenElsewhere(
                "The sort order of the names can only be changed while no other workstation has the data set open."))
            return false;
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
            RebuildAndReopen();
            changed = IsamOkFlag && Handle();
            if (!changed && Handle())
                indexVersion_ = previous;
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
        if (!Lock())
            return false;
        if (RefuseWhileOpenElsewhere("The data set can only be reindexed while no other workstation has it open."))
            return false;
        RebuildAndReopen();
        const bool rebuilt = IsamOkFlag && Handle();
        Unlock();
        if (rebuilt)
            ReportDroppedRecords();
        return rebuilt;
    });
}
