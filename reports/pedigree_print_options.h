// The choices behind one printed or saved pedigree: the stored "Pedigree"
// settings as the print dialog holds them for this run. The page renderer
// reads nothing else of the dialog.
#pragma once

#include "reports/pedigree_chart.h"

#include <cstdint>
#include <string>

// What a file setting holds while no file is chosen.
inline constexpr char kNoFileChosen[] = "(none)";

struct PedigreePrintOptions {
    int32_t generations = 5; // 3 to 10
    bool landscape = true;
    bool annotated = false;
    bool pagePause = false;
    bool titlesInColor = false;
    bool boldTitles = false;
    bool printBorder = true;
    int32_t borderColor = 0; // colour reference
    bool printHeading = true;
    bool excludeMain = false;
    LevelMasks levelMasks{};
    int32_t margin = 20;         // hundredths of an inch, 0 to 100
    int32_t horizontalShift = 0; // points, 0 to 999
    int32_t verticalShift = 0;
    bool useLogo = false;
    std::string logoName = kNoFileChosen; // a path
    bool watermark = false;
    bool yearbook = false;
    bool filePrint = false;
    int32_t pictureHeight = 850; // hundredths of an inch, 100 to 2,400
    int32_t pictureWidth = 1100;
    bool adjustFontSize = true;
    bool certification = false;
    std::string certify1{};
    std::string certify2{};
    int32_t copies = 1; // 1 to 99; never stored
};
