// A temporary folder of its own for a report test, so that the report's
// files can be seen while they are shown and seen gone afterwards; and the
// program settings the report dialogs read.
#pragma once

#include "app/settings/program_settings.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/scoped_temp_folder.h"
#include "tests/model/scratch_folder.h"

#include <QStringList>

#include <filesystem>

struct ReportTempFolder {
    QStringList FilesInTempFolder() const
    {
        QStringList files;
        for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
            files << QString::fromStdString(entry.path().filename().string());
        return files;
    }

    ScratchFolder temp;
    ScopedTempFolder tempFolder{temp.Path().string() + "/"};
    ProgramSettings options{SettingsFixture::Folders()};
};
