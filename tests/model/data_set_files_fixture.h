// The open data set "Beagle" of the model's fixture and the files of any data
// set in its folder; or "Beagle" closed, as the main window leaves it for a
// rename or a deletion, with its dialog file.
#pragma once

#include "engine/file_io.h"
#include "model/data_set_files.h"
#include "tests/engine/other_workstation.h"
#include "tests/model/dog_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DataSetFilesTest : public breed_test::DogTest {
protected:
    std::string PathOf(const std::string& dataSet) const { return folder.File(dataSet); }

    // A data set beside the open one, closed again, with animals of these names.
    void MakeDataSet(const std::string& dataSet, const std::vector<std::string>& animals)
    {
        std::unique_ptr<Breed_File> other = Breed_File::Init(PathOf(dataSet), false, true);
        ASSERT_TRUE(other);
        for (const std::string& animal : animals) {
            TDog dog(*other);
            dog.SetName(animal);
            dog.StoreData();
        }
    }

    // Every file of the data set, by name, with its bytes.
    std::map<std::string, std::string> FilesOf(const std::string& dataSet) const
    {
        std::map<std::string, std::string> files;
        for (const std::string& path : DataSetFiles(PathOf(dataSet))) {
            const std::string fileName = std::filesystem::path(path).filename();
            if (std::filesystem::is_regular_file(path))
                files[fileName] = folder.Read(fileName);
        }
        return files;
    }
};

class ClosedDataSetFiles : public DataSetFilesTest {
protected:
    void SetUp() override
    {
        DataSetFilesTest::SetUp();
        TDog dog(*file);
        dog.SetName("Rex");
        dog.StoreData();
        CloseBreedFile(CurrentBreedFile);
        file = nullptr;
        if (!IsPresentFile(DataSetFiles(PathOf("Beagle"))[kDialogFile]))
            folder.Write("Beagle.DIA", "");
        before = FilesOf("Beagle");
    }

    std::map<std::string, std::string> before;
};
