// The viewer copy: the open data set written as a new data set "ViewerData"
// in the user data folder for the separate viewer program, its animal bodies
// scrambled with the data-set key stream (key_stream.h) against casual
// reading (names, parents and aliases stay readable: the viewer needs them
// in the indexes). Beside it: the settings file under ".ecf", an optional
// contact text ".txt" and a copy of the breed picture under its own
// extension. Animals are copied by name, parents first, so the copy has
// identifiers of its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Breed_File;
class ExchangeProgress;

inline constexpr char kViewerDataName[] = "ViewerData";

// UserDataFolder + "ViewerData": the copy's files are this with their extensions.
std::string ViewerCopyBase();

enum class ViewerCopyResult {
    Written,
    Cancelled,         // no viewer file is left
    OpenDataSetIsCopy, // the open data set is the viewer copy itself: nothing touched
    SettingsNotCopied, // "Config file copy failed.  Check disk free space and try again."
    PictureNotCopied,  // "Picture file copy failed.  Check disk free space and try again."
    Failed,            // the engine told the user why; no viewer file is left
};

// Writes the copy of `source`. Every file a copy may consist of is deleted
// first (letter case ignored), so nothing of an earlier copy goes out with
// this one; other files in the folder stay. `contactText` (Windows-1252,
// lines separated by line feeds) is written with CR LF line ends when not
// empty. `report` receives what a copy written left out (CopyAnimalsByName).
ViewerCopyResult WriteViewerCopy(Breed_File& source, std::string_view contactText, ExchangeProgress& progress,
                                 std::vector<std::string>& report);
