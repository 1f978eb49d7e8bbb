/*
 * Feeds hand-made version resources to the version reader and the about box, then checks the
 * parsed fields and the labels and icon of the built form. Forms are built without a parent, and
 * their labels are looked up by object name. The icon test changes the application's window icon,
 * which the whole process shares, and puts it back at the end.
 */
#include "app/help/about_box.h"
#include "app/help/about_form.h"
#include "app/help/file_version.h"
#include "tests/app/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace {

VersionResource Resource(const QString& fileVersion)
{
    VersionResource resource;
    resource.fileVersion = fileVersion;
    resource.companyName = "Quillfen Software";
    resource.productName = "Stirpex";
    resource.internalName = "Tarvex";
    return resource;
}

// A missing label gives an empty string, so a comparison fails without a crash. An absent label
// and an empty one look the same here; tests of absence call findChild themselves.
QString LabelText(const QWidget& form, const char* name)
{
    const auto* label = form.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString();
}

TEST(FileVersion, VersionLeavesOutTheBuild)
{
    TrsFileVersion version;
    ASSERT_TRUE(version.ReadFrom(Resource("2.5.3.1")));
    EXPECT_EQ(version.Version, "2.5.3");
    EXPECT_EQ(version.Major, 2);
    EXPECT_EQ(version.Release, 3);
    EXPECT_EQ(version.Build, 1);
    EXPECT_EQ(version.ProductName, "Stirpex");
    EXPECT_EQ(version.InternalName, "Tarvex");
}

TEST(FileVersion, BadVersionClearsEverything)
{
    // In turn: no text, too few parts, too many, a letter, a part one above the 16-bit maximum of
    // 65535, and a negative part.
    for (const char* text : {"", "7", "1.2.3.4.5", "1.x.0.0", "1.65536.0.0", "1.-1.0.0"}) {
        TrsFileVersion version;
        EXPECT_FALSE(version.ReadFrom(Resource(text))) << text;
        EXPECT_TRUE(version.Version.isEmpty()) << text;
        EXPECT_TRUE(version.ProductName.isEmpty()) << text;
    }
    // Two parts are enough, and the missing third counts as 0.
    TrsFileVersion shortVersion;
    ASSERT_TRUE(shortVersion.ReadFrom(Resource("1.0")));
    EXPECT_EQ(shortVersion.Version, "1.0.0");
}

TEST(FileVersion, TheProgramKnowsItsOwnVersion)
{
    TAboutBox about;
    EXPECT_EQ(about.ProductName, "Stirpex");
    EXPECT_EQ(about.InternalName, "Tarvex");
    EXPECT_EQ(about.Company, "Quillfen Software");
    EXPECT_FALSE(about.Version.isEmpty());
    EXPECT_FALSE(about.Compile.isEmpty());
}

TEST(AboutBox, ShowsVersionAndTheModLineOnlyWhenSet)
{
    TAboutBox about;
    about.ReadVersionInfo(Resource("2.5.3.1"));
    about.Copyright = "";
    const auto plain = about.BuildForm(nullptr);
    EXPECT_EQ(LabelText(*plain, "VersionLabel"), "Version: 2.5.3");
    EXPECT_EQ(plain->findChild<QLabel*>("ModLabel"), nullptr);
    EXPECT_EQ(plain->findChild<QLabel*>("CopyrightLabel"), nullptr);
    EXPECT_EQ(LabelText(*plain, "CompanyLabel"), "Quillfen Software");

    // The two leading spaces are kept: after "Mod: " they make three spaces in the label.
    about.Modifications = "  C:0000-0000-0041";
    about.EMailAddress = "help@example.com";
    const auto customized = about.BuildForm(nullptr);
    EXPECT_EQ(LabelText(*customized, "ModLabel"), "Mod:   C:0000-0000-0041");
    EXPECT_GT(customized->height(), plain->height());
    const auto* version = customized->findChild<QLabel*>("VersionLabel");
    const auto* mod = customized->findChild<QLabel*>("ModLabel");
    EXPECT_EQ(mod->y(), version->height() + 6);
}

TEST(AboutBox, EmptyIconShowsTheApplicationIcon)
{
    QPixmap programIcon(32, 32);
    programIcon.fill(Qt::darkGreen);
    // The checks below use EXPECT, so a wrong colour still lets the test reach the line that
    // restores this icon.
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(programIcon));
    TAboutBox about;
    EXPECT_EQ(about.BuildForm(nullptr)->Icon().toImage().pixelColor(5, 5), QColor(Qt::darkGreen));

    QPixmap own(32, 32);
    own.fill(Qt::red);
    // The application icon is still green here, so red proves that the box's own icon goes first.
    about.ProgIcon = own;
    EXPECT_EQ(about.BuildForm(nullptr)->Icon().toImage().pixelColor(5, 5), QColor(Qt::red));
    QApplication::setWindowIcon(previous);
}

} // namespace
