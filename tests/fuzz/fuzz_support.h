// Helpers shared by the fuzz targets.
#pragma once

#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/temp_files.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A private folder in TempFolder (in the system's temporary folder when no
// TempFolder is set), removed with the object.
inline PrivateTempFolder FuzzPrivateFolder(std::string_view prefix)
{
    if (TempFolder.empty())
        TempFolder = std::filesystem::temp_directory_path().string() + '/';
    return PrivateTempFolder(prefix);
}

// A private folder for the files of one fuzzing run, made at the first call
// and removed when the run ends. Ends with a separator.
inline const std::string& FuzzWorkFolder()
{
    static const PrivateTempFolder folder = FuzzPrivateFolder("fuzz");
    return folder.Path();
}

// A data set in a private folder, filled once per process by `fill`, which
// gives the animal the target works on. Each input opens it afresh and
// closes it after, so that no engine state outlives one input.
class FuzzDataSet {
public:
    FuzzDataSet(std::string_view prefix, const std::function<int32_t(Breed_File&)>& fill)
        : folder_(FuzzPrivateFolder(prefix)), name_(folder_.Path() + "Fuzz")
    {
        std::unique_ptr<Breed_File> file = Open();
        animal_ = fill(*file);
        CloseBreedFile(file);
    }
    std::unique_ptr<Breed_File> Open() const
    {
        std::unique_ptr<Breed_File> file = Breed_File::Init(name_, false, false);
        if (!file)
            std::abort();
        return file;
    }
    int32_t Animal() const { return animal_; }

private:
    PrivateTempFolder folder_;
    std::string name_;
    int32_t animal_ = 0;
};
