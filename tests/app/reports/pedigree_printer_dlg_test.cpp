// The "Print Pedigree" dialog: its controls, the level masks it edits, the
// settings it keeps, and its questions.
#include "app/common/common_dialogs.h"
#include "app/common/printer_line_width.h"
#include "app/common/program_printer.h"
#include "app/reports/pedigree_printer_dlg.h"
#include "app/settings/settings_table.h"
#include "model/common_routines.h"
#include "tests/app/reports/pedigree_run_fixture.h"
#include "tests/app/support/dialog_script.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// The check box is the default type because the tests look for it so often; other controls name
// theirs.
template <typename Widget = QCheckBox>
Widget* PrinterControl(const QWidget& dialog, const char* name)
{
    return Find<Widget>(dialog, QString::fromLatin1(name));
}

// The texts come in the order the buttons were created. They are read afresh on each call, since
// changing the number of generations changes the list.
QStringList ConfigureItems(const QWidget& dialog)
{
    QStringList items;
    for (const QRadioButton* button : PrinterControl<QGroupBox>(dialog, "RadioGroup1")->findChildren<QRadioButton*>())
        items << button->text();
    return items;
}

// Clicks the button as a user would, so the dialog reacts to the choice. A text that matches no
// button clicks nothing, so the item has to be in the list already.
void Choose(const QWidget& dialog, const QString& item)
{
    for (QRadioButton* button : PrinterControl<QGroupBox>(dialog, "RadioGroup1")->findChildren<QRadioButton*>())
        if (button->text() == item)
            button->click();
}

} // namespace

// Tests the dialog by working its controls from a script while it is shown. Each call of Show
// builds a new dialog, so whatever one showing passes to the next has gone through the settings.
// Boxes the dialog opens are answered by the test and recorded for checking.
class PedigreePrinterDialog : public PedigreeRunTest {
protected:
    // Runs `script` in a fresh dialog; whether the dialog was accepted.
    bool Show(const std::function<void(TPedigreePrinterDlg&)>& script)
    {
        TPedigreePrinterDlg dialog(settings_, *file, nullptr);
        const auto ran = WhenShown(dialog, [&] { script(dialog); });
        // Shows the dialog and waits for it to close. A script that leaves it open counts as not
        // accepted, which the missing logo test relies on.
        const bool accepted = dialog.GetPrintOptions();
        EXPECT_TRUE(*ran);
        return accepted;
    }
};

TEST_F(PedigreePrinterDialog, SavingToAFileAndTheYearbookExcludeEachOtherAndThePrintOnlyControls)
{
    // With this value the dialog offers the YearBook box; the value set at the end of the test
    // hides it.
    settings_.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000000000020"));
    Show([](TPedigreePrinterDlg& dialog) {
        QCheckBox* toFile = PrinterControl(dialog, "FilePrint");
        QCheckBox* yearbook = PrinterControl(dialog, "YearBook");
        // These controls make sense for paper alone and must be off for either kind of picture
        // file.
        const std::vector<QWidget*> printOnly = {PrinterControl<QSpinBox>(dialog, "Copies"),
                                                 PrinterControl<QGroupBox>(dialog, "Orientation"),
                                                 PrinterControl<QSpinBox>(dialog, "HorizontalShift"),
                                                 PrinterControl<QSpinBox>(dialog, "VerticalShift"),
                                                 PrinterControl(dialog, "Annotated"),
                                                 PrinterControl(dialog, "PagePause")};
        const std::vector<QWidget*> pictureSize = {PrinterControl<QDoubleSpinBox>(dialog, "FileWidth"),
                                                   PrinterControl<QDoubleSpinBox>(dialog, "FileHeight")};
        // The two groups are always opposite: when the printing controls are on, the picture size
        // is off, and the other way round.
        const auto expectPrinting = [&](bool printing) {
            for (QWidget* control : printOnly)
                EXPECT_EQ(control->isEnabled(), printing) << control->objectName().toStdString();
            for (QWidget* control : pictureSize)
                EXPECT_EQ(control->isEnabled(), !printing) << control->objectName().toStdString();
        };
        EXPECT_TRUE(yearbook->isVisible());
        expectPrinting(true);
        // Ticking one file box disables the other, so both can never be on together. The second
        // click below unticks it and brings everything back.
        toFile->click();
        EXPECT_FALSE(yearbook->isChecked());
        EXPECT_FALSE(yearbook->isEnabled());
        expectPrinting(false);
        toFile->click();
        EXPECT_TRUE(yearbook->isEnabled());
        expectPrinting(true);
        yearbook->click();
        EXPECT_FALSE(toFile->isEnabled());
        expectPrinting(false);
        // The exclusion has to show in the options handed to the caller too, not just in the
        // controls.
        EXPECT_TRUE(dialog.PrintOptions().yearbook);
        EXPECT_FALSE(dialog.PrintOptions().filePrint);
    });
    settings_.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000000000000"));
    Show([](TPedigreePrinterDlg& dialog) { EXPECT_FALSE(PrinterControl(dialog, "YearBook")->isVisible()); });
}

TEST_F(PedigreePrinterDialog, ConfigureDisplayFollowsTheGenerationsAndShowsTheChosenMask)
{
    file->SetDualReg(false);
    Show([](TPedigreePrinterDlg& dialog) {
        // Five generations make six items, because the main animal comes before Generation 1.
        EXPECT_EQ(ConfigureItems(dialog), (QStringList{"The Main Animal", "Generation 1", "Generation 2",
                                                       "Generation 3", "Generation 4", "Generation 5"}));
        EXPECT_EQ(PrinterControl<QLabel>(dialog, "GenerationLabel")->text(), "Print the following for The Main Animal");
        EXPECT_EQ(PrinterControl<QLabel>(dialog, "MaximumGenerationsLabel")->text(),
                  "Number of Generations to Print: (3-10)");
        // Title date, breeder, owner and breed name can be printed for the main animal alone, so
        // these boxes disappear once a generation is chosen.
        for (const char* mainOnly : {"TitleDateChk", "BreederChk", "OwnerChk", "BreedNameChk"})
            EXPECT_TRUE(PrinterControl(dialog, mainOnly)->isVisible()) << mainOnly;
        EXPECT_FALSE(PrinterControl(dialog, "AltRegChk")->isVisible()) << "no second registry";

        // The list is rebuilt as the number changes: 7 generations give 8 items, and 3 give 4.
        PrinterControl<QSpinBox>(dialog, "MaximumGenerations")->setValue(7);
        EXPECT_EQ(ConfigureItems(dialog).size(), 8);
        EXPECT_EQ(ConfigureItems(dialog).back(), "Generation 7");
        Choose(dialog, "Generation 2");
        EXPECT_EQ(PrinterControl<QLabel>(dialog, "GenerationLabel")->text(), "Print the following for Generation 2");
        for (const char* mainOnly : {"TitleDateChk", "BreederChk", "OwnerChk", "BreedNameChk"})
            EXPECT_FALSE(PrinterControl(dialog, mainOnly)->isVisible()) << mainOnly;
        // Generation 2 is still the chosen item and stays within the shorter list.
        PrinterControl<QSpinBox>(dialog, "MaximumGenerations")->setValue(3);
        EXPECT_EQ(ConfigureItems(dialog).size(), 4);
    });
    // The second registry belongs to the data file and not to the settings, so the next dialog
    // reads it from there.
    file->SetDualReg(true);
    Show([](TPedigreePrinterDlg& dialog) { EXPECT_TRUE(PrinterControl(dialog, "AltRegChk")->isVisible()); });
}

TEST_F(PedigreePrinterDialog, AMaskBoxSetsOrClearsTheBitOfTheChosenGenerationOnly)
{
    Show([](TPedigreePrinterDlg& dialog) {
        // Both boxes are clicked while Generation 2 is chosen, so their bits must go to its mask
        // and to no other.
        Choose(dialog, "Generation 2");
        PrinterControl(dialog, "BirthChk")->click();
        PrinterControl(dialog, "ClearChk")->click();
        Choose(dialog, "The Main Animal");
        // Changing the chosen item must reload the boxes from its mask. If BirthChk kept its tick,
        // it would show a choice the main animal does not have.
        EXPECT_FALSE(PrinterControl(dialog, "BirthChk")->isChecked()) << "the main animal's mask shows";
        PrinterControl(dialog, "OwnerChk")->click();
        // Index 0 is the main animal and index n is Generation n. The whole array is compared, so
        // a stray bit in any other generation fails the test.
        LevelMasks expected{};
        expected[0] = kMaskOwner;
        expected[2] = kMaskBirth | kMaskClearances;
        EXPECT_EQ(dialog.PrintOptions().levelMasks, expected);
        Choose(dialog, "Generation 2");
        EXPECT_TRUE(PrinterControl(dialog, "BirthChk")->isChecked());
        // A second click takes out one bit and leaves its neighbour: birth and clearances together
        // become clearances alone.
        PrinterControl(dialog, "BirthChk")->click();
        EXPECT_EQ(dialog.PrintOptions().levelMasks[2], kMaskClearances);
    });
}

TEST_F(PedigreePrinterDialog, SaveSettingsKeepsTheChoicesAndCancelKeepsOnlyTheFonts)
{
    QFont chosenFont(QStringLiteral("Courier New"), 30);
    // The body font button asks for a font and then for a colour, so both need an answer here; the
    // border colour button below uses the colour too.
    ScopedCommonDialogAnswers answers({.font = [&](const FontRequest&) { return std::optional<QFont>(chosenFont); },
                                       .color = [](const ColorRequest&) { return std::optional<QColor>(Qt::red); }});
    // Changes without "Save Settings" serve this run only; the fonts change at once.
    Show([](TPedigreePrinterDlg& dialog) {
        PrinterControl(dialog, "Annotated")->click();
        PrinterControl<QSpinBox>(dialog, "MaximumGenerations")->setValue(8);
        PrinterControl<QPushButton>(dialog, "BodyFontBtn")->click();
    });
    // Without SettingsBtn neither the tick nor the 8 generations may reach the settings, which
    // still hold their earlier values.
    EXPECT_FALSE(settings_.Bool("Pedigree", "Annotated"));
    EXPECT_EQ(settings_.Int("Pedigree", "Generations"), 5);
    EXPECT_EQ(settings_.Font(kPedigreeBodyFont).pointSize(), 30);
    // Colours are stored with red in the lowest byte, so pure red is 0x0000FF and not 0xFF0000.
    EXPECT_EQ(settings_.Int("Pedigree", "Body Font Color"), 0x0000FF);

    Show([](TPedigreePrinterDlg& dialog) {
        // A new dialog starts from the settings, so the unsaved tick of the first showing must be
        // gone. The click after this would otherwise clear it.
        EXPECT_FALSE(PrinterControl(dialog, "Annotated")->isChecked());
        PrinterControl(dialog, "Annotated")->click();
        PrinterControl(dialog, "PagePause")->click();
        // The number has to be raised first, because Generation 8 is not in the list while there
        // are five.
        PrinterControl<QSpinBox>(dialog, "MaximumGenerations")->setValue(8);
        Choose(dialog, "Generation 8");
        PrinterControl(dialog, "RegChk")->click();
        // The field shows inches while the option holds hundredths, so 0.35 is stored as 35.
        PrinterControl<QDoubleSpinBox>(dialog, "Margin")->setValue(0.35);
        PrinterControl<QPushButton>(dialog, "BorderColorBtn")->click();
        PrinterControl<QLineEdit>(dialog, "Certify_1")->setText(QStringLiteral("Certified."));
        // This button alone writes the settings; the script ends without pressing OK.
        PrinterControl<QPushButton>(dialog, "SettingsBtn")->click();
    });
    // Read straight from the settings, without a dialog, to check what was stored. The showing
    // after it checks that a dialog loads the same values.
    const PedigreePrintOptions stored = LoadPedigreePrintOptions(settings_);
    EXPECT_TRUE(stored.annotated);
    EXPECT_TRUE(stored.pagePause);
    EXPECT_EQ(stored.generations, 8);
    EXPECT_EQ(stored.levelMasks[8], kMaskRegNumber);
    EXPECT_EQ(stored.margin, 35);
    EXPECT_EQ(stored.borderColor, 0x0000FF);
    EXPECT_EQ(stored.certify1, "Certified.");

    Show([](TPedigreePrinterDlg& dialog) {
        const PedigreePrintOptions shown = dialog.PrintOptions();
        EXPECT_TRUE(shown.annotated);
        EXPECT_EQ(shown.generations, 8);
        EXPECT_EQ(shown.levelMasks[8], kMaskRegNumber);
        EXPECT_EQ(shown.margin, 35);
        EXPECT_EQ(PrinterControl<QLineEdit>(dialog, "Certify_1")->text(), "Certified.");
    });
}

TEST_F(PedigreePrinterDialog, EveryShowingStartsWithOneCopyAndNeitherFileBox)
{
    settings_.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000000000020"));
    // Both file boxes are stored as ticked, which the dialog must ignore. Otherwise an old picture
    // run would silently turn the next print into a file.
    settings_.SetBool("Pedigree", "FilePrint", true);
    settings_.SetBool("Pedigree", "Yearbook", true);
    // The first round meets the stored flags set above, the second what the first round saved with
    // 4 copies and FilePrint ticked.
    for (int showing = 0; showing < 2; ++showing) {
        Show([](TPedigreePrinterDlg& dialog) {
            EXPECT_EQ(PrinterControl<QSpinBox>(dialog, "Copies")->value(), 1);
            EXPECT_FALSE(PrinterControl(dialog, "FilePrint")->isChecked());
            EXPECT_FALSE(PrinterControl(dialog, "YearBook")->isChecked());
            // The printing controls have to match the cleared boxes and not the stored flags.
            EXPECT_TRUE(PrinterControl<QSpinBox>(dialog, "Copies")->isEnabled());
            EXPECT_EQ(PrinterControl<QSpinBox>(dialog, "Copies")->toolTip(), "Number of copies (1-99)");
            PrinterControl<QSpinBox>(dialog, "Copies")->setValue(4);
            PrinterControl(dialog, "FilePrint")->click();
            PrinterControl<QPushButton>(dialog, "SettingsBtn")->click();
        });
    }
}

// The window keeps one dialog for its subject and shows it for every print.
TEST_F(PedigreePrinterDialog, TheSameDialogShownAgainAfterAYearbookRunOffersBothFileBoxes)
{
    settings_.SetText(kCustomizationSection, "Custom 1", QStringLiteral("000000000020"));
    TPedigreePrinterDlg dialog(settings_, *file, nullptr);
    // Each round checks the state left by the one before: the second follows a year-book run, and
    // the third, which ticks nothing, follows a run to a file.
    for (const char* box : {"YearBook", "FilePrint", ""}) {
        SCOPED_TRACE(box);
        // A script serves one showing, so it is arranged again for each round although the dialog
        // stays the same.
        const auto ran = WhenShown(dialog, [&] {
            // A ticked file box disables the other one and the copies. If the tick or its effects
            // outlived the run, one of these three would still be off.
            EXPECT_TRUE(PrinterControl(dialog, "FilePrint")->isEnabled());
            EXPECT_TRUE(PrinterControl(dialog, "YearBook")->isEnabled());
            EXPECT_TRUE(PrinterControl<QSpinBox>(dialog, "Copies")->isEnabled());
            if (*box != '\0')
                PrinterControl(dialog, box)->click();
            PrinterControl<QPushButton>(dialog, "OKBtn")->click();
        });
        EXPECT_TRUE(dialog.GetPrintOptions());
        EXPECT_TRUE(*ran);
    }
}

TEST_F(PedigreePrinterDialog, TheCertificationLinesShowTheirWholeTexts)
{
    settings_.SetBool("Pedigree", "Certification", true);
    Show([](TPedigreePrinterDlg& dialog) {
        for (const char* field : {"Certify_1", "Certify_2"}) {
            auto* line = PrinterControl<QLineEdit>(dialog, field);
            // An empty line would pass the width check below without testing anything.
            ASSERT_FALSE(line->text().isEmpty());
            // Moves the cursor to the end of the text without selecting it, which makes a field
            // that is too narrow scroll.
            line->end(false);
            // Scrolled to show its end, a text wider than the field has its
            // start cut off and the cursor stands short of the text's width.
            const QRect cursor = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // For example, a text 300 pixels wide in a field of 200 leaves the cursor at 200 at
            // most, and the check fails.
            EXPECT_GE(cursor.center().x(), line->fontMetrics().horizontalAdvance(line->text())) << field;
        }
    });
}

TEST_F(PedigreePrinterDialog, AMissingLogoAsksAndNoKeepsTheDialogOpen)
{
    // The logo is wanted but no file has been chosen for it yet, which is what brings up the
    // question.
    settings_.SetBool("Pedigree", "Use Logo", true);
    messages_.answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    EXPECT_FALSE(Show([](TPedigreePrinterDlg& dialog) {
        PrinterControl<QPushButton>(dialog, "OKBtn")->click();
        // Answering No returns to the dialog instead of closing it, so the user can still choose a
        // logo or switch it off.
        EXPECT_TRUE(dialog.isVisible());
    }));
    ASSERT_EQ(messages_.boxes.size(), 1u);
    EXPECT_EQ(messages_.boxes[0].text, "The logo file does not exist,\ncontinue printing pedigree?");
    EXPECT_EQ(messages_.boxes[0].helpContext, 1153);
    EXPECT_EQ(messages_.boxes[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages_.boxes[0].buttons.testFlag(QDialogButtonBox::Help));

    messages_.answer = [](const MessageRequest&) { return QDialogButtonBox::Yes; };
    // Yes goes on without the logo and accepts the dialog.
    EXPECT_TRUE(Show([](TPedigreePrinterDlg& dialog) { PrinterControl<QPushButton>(dialog, "OKBtn")->click(); }));

    // A logo chosen through "Change Logo" is there: no question.
    messages_.boxes.clear();
    std::vector<FileRequest> asked;
    ScopedCommonDialogAnswers answers({.fileName = [&](const FileRequest& request) {
        asked.push_back(request);
        return std::optional<QString>(logoFile_);
    }});
    EXPECT_TRUE(Show([&](TPedigreePrinterDlg& dialog) {
        PrinterControl<QPushButton>(dialog, "LogoBtn")->click();
        // The label takes the new name at once, before OK is pressed.
        EXPECT_EQ(PrinterControl<QLabel>(dialog, "CurrentLogo")->text(), logoFile_);
        PrinterControl<QPushButton>(dialog, "OKBtn")->click();
    }));
    EXPECT_TRUE(messages_.boxes.empty());
    ASSERT_EQ(asked.size(), 1u);
    // The file dialog opens in the folder of user data because there is no present logo whose
    // folder it could use.
    EXPECT_EQ(asked[0].folder, PathText(UserDataFolder)) << "no logo yet: the user data folder";
    EXPECT_EQ(asked[0].filter, PictureFileFilter());
    EXPECT_EQ(asked[0].defaultSuffix, "bmp");
}

TEST_F(PedigreePrinterDialog, PrinterSetupOnALandscapePageWidensTheReportLines)
{
    QPrinter& printer = ProgramPrinter();
    // The printer is shared by the whole program, so its orientation is remembered and put back at
    // the end.
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Portrait);
    // The characters per line are a stored number worked out from the page, so they have to be
    // computed again after the orientation is set. Without this the comparison could start from an
    // older page.
    SetPrinterLineWidth(printer);
    const int32_t portrait = PrinterCharsPerLine;
    ScopedCommonDialogAnswers answers({.print = [](QPrinter& chosen, const PrintRequest& request) {
        EXPECT_EQ(request.helpContext, 3110);
        // Plays the user who turns the page in the print dialog and accepts it.
        chosen.setPageOrientation(QPageLayout::Landscape);
        return true;
    }});
    Show([](TPedigreePrinterDlg& dialog) { PrinterControl<QPushButton>(dialog, "PrinterBtn")->click(); });
    // The test does not compute the width itself after Printer Setup, so a larger number shows
    // that the dialog did.
    EXPECT_GT(PrinterCharsPerLine, portrait);
    printer.setPageOrientation(before);
    // Putting the orientation back does not renew the number by itself, and later tests would
    // otherwise see the landscape width.
    SetPrinterLineWidth(printer);
}
