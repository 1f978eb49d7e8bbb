// Helpers shared by the fuzz targets.
#pragma once

#include "model/common_routines.h"
#include "model/temp_files.h"

#include <filesystem>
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
