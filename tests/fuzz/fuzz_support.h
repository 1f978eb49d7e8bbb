// Helpers shared by the fuzz targets.
#pragma once

#include "model/common_routines.h"
#include "model/temp_files.h"

#include <filesystem>
#include <string>

// A private folder for the files of one fuzzing run, made at the first call
// (in the system's temporary folder when no TempFolder is set) and removed
// when the run ends. Ends with a separator.
inline const std::string& FuzzWorkFolder()
{
    if (TempFolder.empty())
        TempFolder = std::filesystem::temp_directory_path().string() + '/';
    static const PrivateTempFolder folder("fuzz");
    return folder.Path();
}
