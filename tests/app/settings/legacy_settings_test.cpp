/*
 * Checks where settings come from at start when a file of the older program may still be present.
 * Each test begins with that file on disk, lets LoadProgramSettings fill a ProgramSettings, and
 * then looks at the values, the returned result or the file itself. With a writable store the
 * values move there and the file goes. If sections cannot be written the file stays, and with no
 * file the store is read instead.
 */
#include "app/settings/load_settings.h"
#include "tests/app/support/qt_printers.h"
#include "tests/app/support/settings_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>

namespace {

// A legacy file as the older program left it: CP1252 text, CR LF lines,
// values it no longer reads, and the customization section in the middle.
constexpr char kLegacyFile[] = "[Help]\r\n"
                               "Button Titles=0\r\n"
                               "Help Delay=750\r\n"
                               "[Customization]\r\n"
                               "p-1=1\r\n"
                               "Custom 1=000000000011\r\n"
                               "Header File Name=C:\\Data\\head.txt\r\n"
                               "[Options]\r\n"
                               "Save Settings=1\r\n"
                               "COI Generations=20\r\n"
                               "[Country Abbreviations]\r\n"
                               "Count=2\r\n"
                               "Name 1=C\xf4te d'Ivoire, CI\r\n"
                               "Name 2=Germany, D\r\n"
                               "[Descendant]\r\n"
                               "First Time=1\r\n"
                               "First Only=0\r\n"
                               "[Pedigree]\r\n"
                               "Certification=1\r\n"
                               "Certify_1=\r\n"
                               "Exclude Main=1\r\n"
                               "Margin=30\r\n"
                               "[Sequential]\r\n"
                               "Sort=2\r\n";

// legacyName_ keeps the mixed-case path for checks on the disk, while the loader is given
// AskedName().
class LegacySettings : public testing::Test {
protected:
    void SetUp() override
    {
        legacyName_ = (fixture_.Folder() + "/Stirpex.INT").toStdString();
        QFile file(QString::fromStdString(legacyName_));
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // file. Without QIODevice::Text the bytes are written unchanged, and the local QFile
        // closes when SetUp returns, before the loader runs.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kLegacyFile);
    }

    // Asked by the lower-case name: letter case is ignored.
    std::string AskedName() const { return (fixture_.Folder() + "/stirpex.int").toStdString(); }

    SettingsFixture fixture_;
    std::string legacyName_;
};

TEST_F(LegacySettings, MigratesIntoTheStoreAndDeletesTheFile)
{
    ProgramSettings settings(SettingsFixture::Folders());
    const SettingsLoadResult result = LoadProgramSettings(settings, fixture_.Opener(), AskedName());
    EXPECT_TRUE(result.migrated);
    EXPECT_TRUE(result.failedSections.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(legacyName_));

    EXPECT_FALSE(settings.Bool("Help", "Button Titles"));
    EXPECT_EQ(settings.Int("Help", "Help Delay"), 750);
    EXPECT_EQ(settings.Int("Options", "COI Generations"), 20);
    // Byte 0xF4 must arrive as U+00F4, and the comma is part of the entry's text.
    EXPECT_EQ(settings.List("Country Abbreviations", "Name "),
              QStringList({QString::fromUtf8("C\u00f4te d'Ivoire, CI"), "Germany, D"}));
    EXPECT_TRUE(settings.Bool("Descendant", "First Only"));
    EXPECT_EQ(settings.Int("Pedigree", "Margin"), 30);
    // The digits are hexadecimal: 000000000011 gives 0x11, which is 17.
    EXPECT_EQ(settings.CustomizationCode(), 0x11u);
    EXPECT_EQ(settings.Text("Customization", "Header File Name"), "C:\\Data\\head.txt");
    EXPECT_EQ(settings.Int("Sequential", "Sort"), 2);
    // [Sequential] is in the file but has no Date; that gives 0 here, not the -1 of a fresh user.
    EXPECT_EQ(settings.Int("Sequential", "Date"), 0);

    // Not held in the legacy file: the defaults, not empty texts.
    EXPECT_FALSE(settings.Bool("Pedigree", "Certification"));
    EXPECT_FALSE(settings.Bool("Pedigree", "Exclude Main"));
    EXPECT_EQ(settings.Text("Pedigree", "Certify_1"), "This pedigree is accurate to the best of my knowledge.");

    // A second object filled from the store alone must match in every table entry, so the migrated
    // values were written and not just held in memory.
    ProgramSettings fromStore(SettingsFixture::Folders());
    ReadRegistrySettings(fromStore, fixture_.Opener());
    for (std::size_t i = 0; i < ProgramSettingsTable().size(); ++i) {
        EXPECT_EQ(fromStore.ValueAt(i), settings.ValueAt(i)) << ProgramSettingsTable()[i].name;
    }
}

TEST_F(LegacySettings, FileStaysWhenASectionCouldNotBeWritten)
{
    ProgramSettings settings(SettingsFixture::Folders());
    const SettingsLoadResult result = LoadProgramSettings(settings, SettingsFixture::UnwritableOpener(), AskedName());
    // The values still reach the settings when writing fails, so migrated is true; the file must
    // stay because the store did not take them all.
    EXPECT_TRUE(result.migrated);
    EXPECT_FALSE(result.failedSections.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(legacyName_));
}

TEST_F(LegacySettings, WithoutTheFileTheStoreIsRead)
{
    // SetUp wrote the file for this test too, so it is removed before loading.
    std::filesystem::remove(legacyName_);
    fixture_.Store()->setValue("Dates/Epoch", 25);
    ProgramSettings settings(SettingsFixture::Folders());
    const SettingsLoadResult result = LoadProgramSettings(settings, fixture_.Opener(), AskedName());
    EXPECT_FALSE(result.migrated);
    EXPECT_EQ(settings.Int("Dates", "Epoch"), 25);
}

} // namespace
