/*
 * Drives the delimited export dialog with simulated mouse clicks and checks button states, stored
 * settings and the exact bytes written. A test builds the dialog on the fixture's settings,
 * registers a script with WhenShown and then calls a write method, inside which the script runs.
 * File questions are answered and recorded by a scoped object, so a test can tell whether the user
 * was asked. Both the script and the answers have to be in place before the write call. The dialog
 * shares the settings object with the fixture, which is how file names go in and come back out.
 */
#include "app/common/common_dialogs.h"
#include "app/exchange/export_delimited_dlg.h"
#include "app/settings/program_settings.h"
#include "reports/qt_text.h"
#include "tests/app/support/dialog_script.h"
#include "tests/exchange/delimited_fixture.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>

using namespace delimited_test;

namespace {

// The click goes to the viewport because visualItemRect gives viewport coordinates. Scrolling
// comes first, since a row out of view has its rectangle outside the visible part and the click
// would miss it. The row must exist: item() returns null for a number out of range.
void ClickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void DoubleClickRow(QListWidget* list, int row)
{
    // The plain click selects the row and scrolls it into view, so the rectangle for the double
    // click is worked out from the final scroll position.
    ClickRow(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Matches the whole caption, so "Breeder" does not find a longer caption that contains it. The
// first match counts, and -1 means there is none.
int RowOf(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.front());
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// At the button's left edge: a radio button takes clicks only on its mark and caption.
void ClickNamed(const QWidget& dialog, const char* name)
{
    auto* button = Find<QAbstractButton>(dialog, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Adds the named fields by double clicks, in order.
void UseFields(const QWidget& dialog, std::initializer_list<const char*> fields)
{
    auto* available = Find<QListWidget>(dialog, "AvailableFields");
    // The row is looked up by caption at each turn, so callers need not track how earlier double
    // clicks changed the list.
    for (const char* field : fields)
        DoubleClickRow(available, RowOf(available, field));
}

} // namespace

class ExportDelimitedDialog : public DelimitedTest {
protected:
    void SetUp() override
    {
        DelimitedTest::SetUp();
        // Runs after the base set-up because CurrentBreedFile is dereferenced here. The name comes
        // back in the window titles that the tests compare.
        CurrentBreedFile->SetBreedFullName("Beagle");
    }

    QString Setting(const char* setting) const { return options.Text(kCustomizationSection, setting); }
    void SetSetting(const char* setting, const std::string& value)
    {
        options.SetText(kCustomizationSection, setting, PathText(value));
    }

    // Answers the file dialogs with `name` in the scratch folder, or cancels.
    ScopedCommonDialogAnswers AnswerFiles(const char* answer)
    {
        // The request is recorded before the answer is chosen, so a cancelled question is counted
        // too; a null `answer` is the cancel. The lambda keeps the bare pointer, so the text must
        // outlive the returned object, as string literals do. The caller has to hold that object
        // in a variable across the write call.
        return ScopedCommonDialogAnswers(
            {.fileName = [this, answer](const FileRequest& request) -> std::optional<QString> {
                fileRequests.push_back(request);
                if (answer == nullptr)
                    return std::nullopt;
                return PathText(out.File(answer));
            }});
    }

    ProgramSettings options{{QStringLiteral("/start/Backup/"), QStringLiteral("/start/Reports/")}};
    std::vector<FileRequest> fileRequests;
};

TEST_F(ExportDelimitedDialog, ButtonsFollowTheListsAndTheirSelection)
{
    TExportDelimitedDlg dialog(options, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        auto* available = Find<QListWidget>(dialog, "AvailableFields");
        auto* used = Find<QListWidget>(dialog, "UsedFields");
        // One digit per button in the order OK, Add, Remove, Move Up, Move Down, with 1 for
        // enabled. "01000" therefore means that Add alone can be pressed, and "10000" that there
        // are fields to write but no selection to act on.
        const auto states = [&] {
            QString text;
            for (const char* button : {"OKBtn", "AddBtn", "RemoveBtn", "MoveUpBtn", "MoveDownBtn"})
                text += Find<QPushButton>(dialog, button)->isEnabled() ? '1' : '0';
            return text.toStdString();
        };
        EXPECT_EQ(states(), "00000");
        ClickRow(available, RowOf(available, "Animal Name"));
        EXPECT_EQ(states(), "01000");
        ClickNamed(dialog, "AddBtn");
        EXPECT_EQ(states(), "10000");                                    // both selections cleared
        UseFields(dialog, {"Registration #", "Breeder", "Animal Name"}); // a field is used once
        EXPECT_EQ(Texts(used), QStringList({"Animal Name", "Registration #", "Breeder"}));

        // First of three used fields: Remove and Move Down are on, Move Up is off because nothing
        // lies above, which gives "10101". The middle row further down turns both moves on,
        // "10111".
        ClickRow(used, 0);
        EXPECT_EQ(states(), "10101");
        ClickRow(available, 0); // clicking one list clears the other's selection
        EXPECT_TRUE(used->selectedItems().isEmpty());
        EXPECT_EQ(states(), "11000");
        ClickRow(used, 1);
        EXPECT_TRUE(available->selectedItems().isEmpty());
        EXPECT_EQ(states(), "10111");
        ClickNamed(dialog, "MoveUpBtn");
        EXPECT_EQ(Texts(used), QStringList({"Registration #", "Animal Name", "Breeder"}));
        EXPECT_EQ(states(), "10101"); // the moved field stays selected, now first
        // Two presses need no click between them because the selection travels with the field:
        // "Registration #" goes from row 0 to 1 to 2. At the last row Move Down goes off and Move
        // Up stays on, hence "10110".
        ClickNamed(dialog, "MoveDownBtn");
        ClickNamed(dialog, "MoveDownBtn");
        EXPECT_EQ(Texts(used), QStringList({"Animal Name", "Breeder", "Registration #"}));
        EXPECT_EQ(states(), "10110");
        // A double click in the used list takes the field out, here "Breeder" from the middle.
        DoubleClickRow(used, 1);
        EXPECT_EQ(Texts(used), QStringList({"Animal Name", "Registration #"}));
        ClickRow(used, 1);
        ClickNamed(dialog, "RemoveBtn");
        ClickRow(used, 0);
        ClickNamed(dialog, "RemoveBtn");
        // With the last used field gone OK is off again, so an export without fields cannot be
        // started.
        EXPECT_EQ(states(), "00000");
    });
    dialog.WriteDelimitedDataSet();
    EXPECT_TRUE(*ran);
    EXPECT_TRUE(fileRequests.empty()); // Cancel asks for no file
}

TEST_F(ExportDelimitedDialog, TheWholeDataSetWithTheChosenDelimiter)
{
    const auto files = AnswerFiles("Beagle.txt");
    TExportDelimitedDlg dialog(options, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Write Delimited File from Beagle data set");
        // The choice of target belongs to the export of one animal; the test for that export
        // expects the same group to be visible.
        EXPECT_FALSE(Find<QGroupBox>(dialog, "SaveType")->isVisible());
        EXPECT_TRUE(Find<QRadioButton>(dialog, "Delimiter4")->isChecked()); // Comma
        EXPECT_EQ(Find<QLineEdit>(dialog, "QuoteChar")->text(), "\"");
        UseFields(dialog, {"Animal Name", "Sex (D/B)", "Empty Field"});
        ClickNamed(dialog, "Delimiter3"); // Other, "|"
        Retype(Find<QLineEdit>(dialog, "QuoteChar"), "'");
        ClickNamed(dialog, "OKBtn");
    });
    dialog.WriteDelimitedDataSet();
    EXPECT_TRUE(*ran);
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].mode, FileRequest::Mode::Save);
    EXPECT_EQ(fileRequests[0].folder, PathText(UserDataFolder));
    // Values with a blank in them get the quote character and others stay bare: 'Sire One' is
    // wrapped, D and Orphan are not. The empty last field adds nothing after its delimiter, so the
    // records end in "|". Orphan's sex is a single blank, which is why it appears as ' '.
    EXPECT_EQ(out.Read("Beagle.txt"), "'Animal Name'|'Sex (D/B)'|'Empty Field'\r\n"
                                      "'Sire One'|D|\r\n"
                                      "'Dam Two'|B|\r\n"
                                      "'Main Street Lady'|B|\r\n"
                                      "Orphan|' '|\r\n");
}

TEST_F(ExportDelimitedDialog, OneAnimalWithoutHeaderLinesAsksForTargetAndFields)
{
    // The header file is named but the test does not create it, so there is no header line to
    // reuse and the dialog has to ask for the fields. The export is then expected to create it
    // with the chosen header line and no record.
    SetSetting("Header File Name", out.File("Template.csv"));
    const auto files = AnswerFiles("Animal.csv");
    TExportDelimitedDlg dialog(options, nullptr);
    const auto ran = WhenShown(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Write Coma Delimited File from Beagle data set");
        EXPECT_TRUE(Find<QGroupBox>(dialog, "SaveType")->isVisible());
        EXPECT_TRUE(Find<QRadioButton>(dialog, "SaveType0")->isChecked());
        UseFields(dialog, {"Animal Name", "Breeder"});
        ClickNamed(dialog, "Delimiter0"); // Tab
        ClickNamed(dialog, "OKBtn");
    });
    dialog.WriteDelimitedAnimal(daughter);
    EXPECT_TRUE(*ran);
    ASSERT_EQ(fileRequests.size(), 1u);
    // Unlike the Save mode of the whole data set, this mode also fits a file that already exists,
    // to which one more record can be added.
    EXPECT_EQ(fileRequests[0].mode, FileRequest::Mode::OpenOrNew);
    EXPECT_EQ(Setting("Delimited File Name"), PathText(out.File("Animal.csv")));
    EXPECT_EQ(out.Read("Animal.csv"), "\"Animal Name\"\tBreeder\r\n\"Main Street Lady\"\t\"Ann Smith/Bob Jones\"\r\n");
    EXPECT_EQ(out.Read("Template.csv"), "\"Animal Name\"\tBreeder\r\n");
}

TEST_F(ExportDelimitedDialog, OneAnimalUnderAHeaderLineInHandShowsNoDialog)
{
    // Where the header line comes from decides each case. An existing target wins over the
    // template: its "Animal Name;Owner" sets fields and semicolon, stays as it is, and one record
    // is appended. Without a target the template's line is used and written anew with quotes, so
    // "Registration #,Owner" becomes "\"Registration #\",Owner" followed by HN1,Carol.
    const struct {
        const char* name;
        const char* target; // "Delimited File Name"; nullptr: "(none)"
        std::string targetBefore;
        std::string templateBytes;
        std::string targetAfter;
    } cases[] = {
        {"existing target", "Animal.csv", "Animal Name;Owner\r\n", "Registration #\r\n",
         "Animal Name;Owner\r\n\"Main Street Lady\";Carol\r\n"},
        {"template, target named", "Animal.csv", "", "Animal Name\tOwner\r\n",
         "\"Animal Name\"\tOwner\r\n\"Main Street Lady\"\tCarol\r\n"},
        {"template, target asked for", nullptr, "", "Registration #,Owner\r\n",
         "\"Registration #\",Owner\r\nHN1,Carol\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case leaves its target behind, which would turn the template cases into
        // existing-target cases. Removing a file that is not there is no error, so the first case
        // passes through as well.
        std::filesystem::remove(out.File("Animal.csv"));
        if (!c.targetBefore.empty())
            out.Write("Animal.csv", c.targetBefore);
        out.Write("Template.csv", c.templateBytes);
        options.SetText(kCustomizationSection, "Delimited File Name",
                        c.target ? PathText(out.File(c.target)) : QStringLiteral("(none)"));
        SetSetting("Header File Name", out.File("Template.csv"));
        fileRequests.clear();
        const auto files = AnswerFiles("Animal.csv");
        TExportDelimitedDlg dialog(options, nullptr);
        // The empty script serves just to learn whether the dialog came up.
        const auto shown = WhenShown(dialog, [] {});
        dialog.WriteDelimitedAnimal(daughter);
        EXPECT_FALSE(*shown);
        // A named target is used without a question; "(none)" leads to exactly one, and the answer
        // is then stored as the new target name.
        EXPECT_EQ(fileRequests.size(), c.target ? 0u : 1u);
        EXPECT_EQ(Setting("Delimited File Name"), PathText(out.File("Animal.csv")));
        EXPECT_EQ(out.Read("Animal.csv"), c.targetAfter);
    }
}

TEST_F(ExportDelimitedDialog, AnUnreadableHeaderLineWritesNothing)
{
    SetSetting("Header File Name", folder.Path().string()); // a folder
    SetSetting("Delimited File Name", out.File("Animal.csv"));
    TExportDelimitedDlg dialog(options, nullptr);
    const auto shown = WhenShown(dialog, [] {});
    // ADD_FAILURE records the failure without throwing, so it can stand inside the try block. The
    // message has to contain the path, so that the user learns which header file was refused.
    try {
        dialog.WriteDelimitedAnimal(daughter);
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& refused) {
        EXPECT_NE(std::string(refused.what()).find(folder.Path().string()), std::string::npos) << refused.what();
    }
    EXPECT_FALSE(*shown);
    // The refusal must come before the target is opened for writing, or an empty file would be
    // left here.
    EXPECT_FALSE(std::filesystem::exists(out.File("Animal.csv")));
}
