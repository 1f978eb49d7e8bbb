// The report viewer's jumps from an animal's name in a report to that
// animal's record and to its pedigree. The record editor and the pedigree
// window lie above the viewer, so the main window installs the jumps, as it
// installs the exception handler. Without them the viewer offers neither.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Opens a window owned by `owner` on the animal a titled name stands for,
// and frees it when it is closed.
using AnimalJump = std::function<void(QWidget* owner, const QString& name)>;

struct ReportJumps {
    AnimalJump editAnimal;
    AnimalJump showPedigree;
};

// Empty jumps take them away.
void SetReportJumps(ReportJumps jumps);
const ReportJumps& InstalledReportJumps();
