// A breed data set "Beagle" in a private folder, with the engine started
// afresh by the first Init of each test, the model's messages collected and
// the end of the program recorded instead of done.
#pragma once

#include "engine/index_keys.h"
#include "engine/isam.h"
#include "engine/wait_source.h"
#include "model/breed_file.h"
#include "model/breed_keys.h"
#include "model/breed_messages.h"
#include "model/common_routines.h"
#include "model/model_error.h"
#include "model/name_keys.h"
#include "model/setup_file.h"
#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace breed_test {

inline void NoSleep(int32_t) {}

// The registration number (AKC), the string[20] after the revision date.
constexpr size_t kAkcOffset = kAnimalBodyOffset + 4;

inline void SetAkc(AnimalRecord& animal, const std::string& akc)
{
    animal[kAkcOffset] = static_cast<uint8_t>(akc.size());
    std::memcpy(animal.data() + kAkcOffset + 1, akc.data(), akc.size());
}

inline AnimalRecord Animal(const std::string& name, int32_t sire = 0, int32_t dam = 0, const std::string& akc = "")
{
    AnimalRecord animal{};
    WriteShortString(animal.data(), kAnimalNameOffset, name);
    WriteInt32(animal.data(), kAnimalSireOffset, sire);
    WriteInt32(animal.data(), kAnimalDamOffset, dam);
    SetAkc(animal, akc);
    return animal;
}

// Takes the animal's name out of the name index, as a damaged index lacks it.
inline void DropNameKey(Breed_File& file, const std::string& name)
{
    int32_t record = 0;
    ASSERT_NE(file.Get_Animal_PermID(name, record), 0) << name;
    ASSERT_TRUE(file.Lock());
    DeleteKey(file.Handle(), AnimalNameIndex, record, String_To_KeyStr(name, file.GetIndexVersion()));
    EXPECT_TRUE(IsamOkFlag) << name << ": " << IsamErrorCode;
    file.Unlock();
}

inline std::string NameOf(const AnimalRecord& animal)
{
    return ReadShortString(animal.data(), kAnimalNameOffset);
}

inline std::string AkcOf(const AnimalRecord& animal)
{
    return std::string(reinterpret_cast<const char*>(animal.data() + kAkcOffset + 1), animal[kAkcOffset]);
}

// The revision date of stored animal `identifier` (the packed body's
// first, unpacked field), and a way to give it another.
inline int32_t RevisionOf(Breed_File& file, int32_t identifier)
{
    AnimalRecord animal{};
    RawRecord raw;
    file.ReadData(animal, raw, identifier);
    return ReadInt32(animal.data(), kAnimalBodyOffset);
}

inline void SetRevision(Breed_File& file, int32_t identifier, int32_t day)
{
    AnimalRecord animal{};
    RawRecord raw;
    file.ReadData(animal, raw, identifier);
    WriteInt32(raw.data(), kPackedBodyOffset, day);
    int32_t reference = 0;
    file.FindKey(AnimalIdentifierIndex, reference, Number_To_KeyStr(identifier));
    file.PutRec(reference, raw.data());
}

// Every file of a folder with its bytes and modification time.
inline std::map<std::string, std::pair<std::string, int64_t>> Snapshot(const ScratchFolder& folder)
{
    std::map<std::string, std::pair<std::string, int64_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        struct stat st {};
        ::stat(entry.path().c_str(), &st);
        const std::string name = entry.path().filename().string();
        files[name] = {folder.Read(name), static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return files;
}

class BreedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UnloadIsamEngine();
        SetIsamSleepFunction(NoSleep);
        savedProgramFolder_ = ProgramFolder;
        savedShippedFilesFolder_ = ShippedFilesFolder;
        ProgramFolder = defaults.Path().string() + "/";
        ShippedFilesFolder = ProgramFolder;
        savedSink_ = SetModelMessageSink([this](const ModelMessage& m) { messages.push_back(m); });
        savedHandler_ = SetFatalErrorHandler([this] { ++programEnds; });
        SaveAlways = false;
    }
    void TearDown() override
    {
        CloseBreedFile(CurrentBreedFile);
        UnloadIsamEngine();
        SetIsamSleepFunction(nullptr);
        ProgramFolder = savedProgramFolder_;
        ShippedFilesFolder = savedShippedFilesFolder_;
        SetModelMessageSink(savedSink_);
        SetFatalErrorHandler(savedHandler_);
        SaveAlways = false;
    }

    std::unique_ptr<Breed_File> Open(bool readOnly = false, const std::string& dataSet = "")
    {
        return Breed_File::Init(dataSet.empty() ? name : dataSet, readOnly, true);
    }

    // Stores a new animal; its identifier, or 0.
    static int32_t Add(Breed_File& file, const AnimalRecord& animal)
    {
        AnimalRecord copy = animal;
        RawRecord raw;
        ClearDataRecord(raw, AnimalRecordKind);
        int32_t identifier = 0;
        EXPECT_EQ(file.SaveData(copy, raw, identifier), SaveDataResult::Stored) << NameOf(animal);
        return identifier;
    }

    static AnimalRecord Read(Breed_File& file, int32_t identifier, RawRecord* rawOut = nullptr)
    {
        AnimalRecord animal{};
        RawRecord raw;
        file.ReadData(animal, raw, identifier);
        if (rawOut)
            *rawOut = raw;
        return animal;
    }

    std::string MessageTexts() const
    {
        std::string texts;
        for (const ModelMessage& m : messages)
            texts += m.text + "|";
        return texts;
    }

    ScratchFolder folder;
    ScratchFolder defaults; // the program folder, without a defaults file
    std::string name = folder.File("Beagle");
    std::vector<ModelMessage> messages;
    int programEnds = 0;

private:
    std::string savedProgramFolder_;
    std::string savedShippedFilesFolder_;
    ModelMessageSink savedSink_;
    FatalErrorHandler savedHandler_;
};

} // namespace breed_test
