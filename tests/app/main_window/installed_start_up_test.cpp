// The program's start-up state in an installed layout: the program in bin/,
// the files it ships in share/stirpex/, as cmake --install lays them out.
// tests/app/installed_start_up.cmake installs the build into a scratch
// prefix and runs this program from the prefix's bin/, beside the installed
// program; run from the build tree it fails.
#include "app/breed_setup/initial_title_setup.h"
#include "app/main_window/startup_environment.h"
#include "app/options/country_list.h"
#include "model/common_routines.h"
#include "model/folder_path.h"
#include "reports/qt_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(InstalledStartUp, TheProgramFindsTheFilesItShipsInShare)
{
    const QString prefix = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).canonicalPath();
    const QString share = prefix + QStringLiteral("/share/stirpex/");
    ASSERT_TRUE(QFile::exists(prefix + QStringLiteral("/bin/stirpex"))) << "not run from an installed bin/";

    QTemporaryDir documents;
    StartupEnvironment environment = QtStartupEnvironment();
    environment.documentsFolder = PathBytes(documents.path());
    InitCommonRoutines(environment);
    EXPECT_EQ(ProgramFolder, PathBytes(prefix + QStringLiteral("/bin/")));
    EXPECT_EQ(ShippedFilesFolder, PathBytes(share));

    // The initial title configuration offers the title groups, the options
    // the country list, Help | What's New its text.
    EXPECT_GT(InitialTitleSetup(ReadProgramTitleDefaults()).Groups().size(), 1u);
    EXPECT_GT(ReadCountryList(CountryListFileName()).size(), 50);
    EXPECT_FALSE(Contents(PathText(JoinFolderAndName(DocsFolder, "WhatsNew.txt"))).isEmpty());

    // The first "&HTML" finds the template in the user's new Templates folder.
    const QByteArray shipped = Contents(share + QStringLiteral("Templates/Pedigree.htm"));
    ASSERT_FALSE(shipped.isEmpty());
    EXPECT_EQ(Contents(PathText(TemplatesFolder) + QStringLiteral("/Pedigree.htm")), shipped);
}

} // namespace
