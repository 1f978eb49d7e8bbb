/*
 * Checks where loaded settings end up: in the model's global variables, the screen font, the hint
 * delay and the printer line width. It also covers the hint of the save button, text conversion to
 * and from Windows-1252 and the fonts drawn for stored names. Globals and application-wide state
 * outlive a test, so the tests set what they need before they look at it.
 */
#include "app/common/application_hints.h"
#include "app/common/form_defaults.h"
#include "app/common/printer_line_width.h"
#include "app/common/save_settings_hint.h"
#include "app/common/settings_globals.h"
#include "app/settings/font_substitutions.h"
#include "model/common_routines.h"
#include "model/date_masks.h"
#include "model/text_encoding.h"
#include "reports/qt_text.h"
#include "tests/app/support/qt_printers.h"
#include "tests/app/support/settings_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>

namespace {

TEST(SettingsGlobals, LoadedValuesReachTheProgramState)
{
    // No reports folder is set below, so the start folder given here must come through; the backup
    // folder is set and replaces its start folder.
    ProgramSettings settings({"/start/Backup", "/start/Reports"});
    settings.SetInt("Dates", "Epoch", 30);
    settings.SetBool("Options", "Auto Backup Files", true);
    settings.SetInt("Options", "Backup File Count", 7);
    settings.SetText("Options", "Backup Directory", QString::fromUtf8("/home/me/B\u00e4ckup"));
    settings.SetBool("Options", "Title Entry Order", true);
    settings.SetText("Screen Font", "Name", "Arial");
    settings.SetInt("Help", "Help Delay", 250);
    ApplySettingsToGlobals(settings);
    EXPECT_EQ(Epoch, 30);
    EXPECT_TRUE(AutoBackupFiles);
    EXPECT_EQ(BackupFileCount, 7);
    // The global holds UTF-8 bytes. The literal is split because the c that follows is a hex digit
    // and would be read as part of the escape.
    EXPECT_EQ(BackupFolder, "/home/me/B\xc3\xa4"
                            "ckup");
    EXPECT_EQ(ReportsFolder, "/start/Reports");
    EXPECT_TRUE(TitleEntryOrderFlag);
    EXPECT_EQ(ProgramScreenFont().family(), "Arial");
    // Qt asks the style for the delay before a hint, so it is read back from there.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);
    EXPECT_EQ(StartFoldersFromGlobals().backup, QString::fromUtf8("/home/me/B\u00e4ckup"));
}

TEST(ApplicationHints, NoHintIsShownWhileHintsAreOff)
{
    QPushButton button("Save");
    button.setToolTip("Save Settings as Default");
    button.show();
    const auto askForHint = [&] {
        // The event is sent directly, so the test needs neither a resting mouse nor the delay of
        // 1500 ms.
        QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), button.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&button, &request);
    };
    SetApplicationHints(false, 1500);
    askForHint();
    EXPECT_FALSE(QToolTip::isVisible());
    SetApplicationHints(true, 1500);
    askForHint();
    EXPECT_TRUE(QToolTip::isVisible());
    // A hint is a window shared by the application and would otherwise stay up into later tests.
    QToolTip::hideText();
}

TEST(SaveSettingsHint, SaysWhetherTheChoicesOutliveTheRun)
{
    ProgramSettings settings(SettingsFixture::Folders());
    QPushButton button("&Save Settings");
    SetSaveHint(button, settings);
    EXPECT_EQ(button.toolTip(), "Save Settings for this Session");
    settings.SetBool("Options", "Save Settings", true);
    SetSaveHint(button, settings);
    EXPECT_EQ(button.toolTip(), "Save Settings as Default");
}

TEST(PrinterLineWidth, MeasuredOnThePrinterAndNeverBelow91)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A5));
    // An A5 page is too narrow for 91 characters, so the lower limit applies; A2 on its side has
    // room for more.
    SetPrinterLineWidth(printer);
    EXPECT_EQ(PrinterCharsPerLine, 91);
    printer.setPageSize(QPageSize(QPageSize::A2));
    printer.setPageOrientation(QPageLayout::Landscape);
    SetPrinterLineWidth(printer);
    EXPECT_GT(PrinterCharsPerLine, 91);
    // Without an argument the result depends on the machine, so only the lower limit can be
    // checked.
    SetPrinterLineWidth();
    EXPECT_GE(PrinterCharsPerLine, 91);
}

TEST(QtText, Windows1252AtTheBoundary)
{
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two apart.
    EXPECT_EQ(FromCp1252("Andr\xe9 \x80"), QString::fromUtf8("Andr\u00e9 \u20ac"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Andr\u00e9 \u20ac")), "Andr\xe9 \x80");
    // A character outside the code page throws; it is not replaced by a question mark.
    EXPECT_THROW(ToCp1252(QString::fromUtf8("\u4e00")), TextEncodingError);
}

TEST(FontSubstitutions, StoredNamesAreDrawnWithDejaVuFonts)
{
    InstallFontSubstitutions();
    EXPECT_EQ(QFont::substitute("FixedSys").compare("DejaVu Sans Mono", Qt::CaseInsensitive), 0);
    EXPECT_EQ(QFont::substitute("MS Sans Serif").compare("DejaVu Sans", Qt::CaseInsensitive), 0);
    // QFontInfo describes the font really used, where QFont would only repeat the name asked for.
    EXPECT_TRUE(QFontInfo(QFont("Courier New", 10)).fixedPitch());
}

} // namespace
