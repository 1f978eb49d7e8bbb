// A data set "Collies" open as CurrentBreedFile in a folder "Data" of its
// own, with the folders "Backup" (BackupFolder) and "Temp" (TempFolder)
// beside it, the short date format MM/dd/yyyy, and a backup window that
// records what it is shown.
#pragma once

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/backup_names.h"
#include "exchange/backup/restore_data_set.h"
#include "model/dog.h"
#include "model/folder_path.h"
#include "tests/exchange/scripted_backup_window.h"
#include "tests/model/breed_file_fixture.h"
#include "tests/model/date_settings.h"
#include "tests/model/scoped_temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace backup_test {

class BackupTest : public breed_test::BreedFileTest {
protected:
    void SetUp() override
    {
        BreedFileTest::SetUp();
        for (const char* sub : {"Data", "Backup", "Temp"})
            std::filesystem::create_directory(folder.Path() / sub);
        name = Path("Data/Collies");
        CurrentBreedFile = Open();
        ASSERT_TRUE(CurrentBreedFile);
    }
    void TearDown() override
    {
        BreedFileTest::TearDown();
        BackupFolder = savedBackupFolder_;
        ReadOnlyDataSet = savedReadOnly_;
    }

    std::string Path(const std::string& relative) const { return folder.File(relative); }

    // Stores a new animal in the open data set, with its aliases; its identifier.
    static int32_t Store(const std::string& animal, const std::vector<std::string>& aliases = {})
    {
        TDog dog(*CurrentBreedFile);
        dog.SetName(animal);
        for (const std::string& alias : aliases)
            dog.AddAlias(alias);
        dog.StoreData();
        EXPECT_GT(dog.GetPermID(), 0) << animal;
        return dog.GetPermID();
    }

    static bool Holds(const std::string& animal)
    {
        return CurrentBreedFile && CurrentBreedFile->Get_Animal_PermID(animal) > 0;
    }

    // The data set's settings, data and index files as they lie, by name.
    std::map<std::string, std::string> SetFiles(const std::string& dataSet = {}) const
    {
        std::map<std::string, std::string> files;
        for (const char* extension : {"cfg", "DAT", "IX"}) {
            const std::string file = ResolveFileName(WithExtension(dataSet.empty() ? name : dataSet, extension));
            files[std::string(FileNamePart(file))] = FileBytes(file);
        }
        return files;
    }

    // The names in a folder of the test, sorted.
    std::vector<std::string> Names(const std::string& relative) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / relative))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A backup of the open data set under its dated name in BackupFolder.
    bool Backup(std::string_view tag = BackupTag(), const BackupMoment& at = kMoment)
    {
        return BackupDataSet(DefaultBackupName(BackupFolder, name, at), tag, at, window);
    }
    std::string BackupName(const BackupMoment& at = kMoment) const { return DefaultBackupName(BackupFolder, name, at); }

    static constexpr BackupMoment kMoment{2026, 12, 9, 14, 5, 9};
    ScriptedBackupWindow window;

private:
    std::string savedBackupFolder_ = std::exchange(BackupFolder, folder.File("Backup"));
    bool savedReadOnly_ = std::exchange(ReadOnlyDataSet, false);
    ScopedTempFolder tempFolder_{folder.File("Temp") + "/"};
    ScopedDateSettings dates_{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
};

} // namespace backup_test
