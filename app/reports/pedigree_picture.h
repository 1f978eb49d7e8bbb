// Saves a pedigree page as a picture file of 300 dots per inch (fewer when
// memory is short), under a chosen name or, for year-book publishing, under
// the animal's own name in the "Reports" folder.
#pragma once

#include "app/reports/pedigree_run.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// Makes the blank picture of a run; a null image means out of resources.
using PictureAllocator = std::function<QImage(QSize size)>;
QImage AllocatePicture(QSize size);

// The page settings of a picture run at `dots` per inch: the stored font
// sizes times dots div 96, as a canvas of 96 dots per inch takes them.
PedigreePageSettings PicturePageSettings(const PedigreeRun& run, int dots);

// Renders the page at the options' picture size and writes it. The written
// name has the extension of its kind (see WritePedigreePicture); when that
// differs from `fileName` and names a file that exists, the user is asked
// first, and nothing is written when the user declines (nothing returned).
// Out of resources, the picture is tried again at 10 dots per inch less
// each time, down to 10; then the run fails. Sizes are reported in points of
// the printed page.
std::optional<PedigreeFontSizes> SavePedigreeImage(const PedigreeRun& run, const QString& fileName,
                                                   const PictureAllocator& allocate = AllocatePicture);

// The year-book picture: the subject's cleaned name with ".jpg" in the
// "Reports" folder.
QString YearbookPictureName(const PedigreeRun& run);
// Saves the year-book picture as SavePedigreeImage does. Names that clean
// alike ("Rex?" and "Rex") share the file: one that exists is replaced only
// when the user agrees.
std::optional<PedigreeFontSizes> SaveYearbookPicture(const PedigreeRun& run);

// The extension of `fileName` chooses the kind: ".jpg" JPEG, ".bmp" bitmap,
// ".png" PNG, anything else JPEG; the file is written with the kind's
// extension in place of the name's, JPEG at quality 90. The picture's
// dots per inch go into the file.
void WritePedigreePicture(const QString& fileName, const QImage& picture);
// The name WritePedigreePicture writes for `fileName`.
QString PedigreePictureName(const QString& fileName);
