/*
 * Checks how a name field, its browse button and the browser of animal names work together. A
 * small dialog holds such a field and records every control its exit handler is told of, while an
 * answerer, created before the action under test, reacts to each browser that opens. From these
 * records and the final focus the tests tell whether the browser opened, how often, and where the
 * user ended up. The dialog has to be the active window before keys are sent and again before the
 * focus is read.
 */
#include "app/common/form_dialog.h"
#include "app/record_editor/browse_animal_names_dlg.h"
#include "app/record_editor/name_field_browse.h"
#include "app/settings/program_settings.h"
#include "tests/app/support/browser_test_support.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/dog_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace breed_test;

// A name field with its browse button, a further field and Cancel.
class NameFieldDialog : public FormDialog {
public:
    explicit NameFieldDialog(ProgramSettings& options) : FormDialog(nullptr)
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* control : std::initializer_list<QWidget*>{name, browse, other, cancel})
            layout->addWidget(control);
        // The handler accepts every exit and only notes the target, so the tests see the exits
        // WatchNameField lets through and nothing is held back by the dialog itself.
        WatchNameField(Exits(), options, name, browse, [this](QWidget* next) {
            exitsTowards.push_back(next);
            return ExitVerdict::Accepted;
        });
    }

    // These initializers run before the constructor's body, so the layout and WatchNameField get
    // finished controls. The dialog is their parent and deletes them. Their order of creation is
    // also Qt's default tab order, in which the button would come right after the field.
    QLineEdit* name = new QLineEdit(this);
    QPushButton* browse = new QPushButton("<F5>", this);
    QLineEdit* other = new QLineEdit(this);
    QPushButton* cancel = new QPushButton("&Cancel", this);
    std::vector<QWidget*> exitsTowards; // the controls the field's own exit was told of
};

// While it lives, answers every name browser that opens: moves one line
// down and presses OK, or presses Cancel.
class BrowserAnswerer {
public:
    // The step down is made before Cancel too, to show that a line merely highlighted doesn't
    // reach the field.
    explicit BrowserAnswerer(bool choose)
        : watch_([this, choose](TBrowseAnimalNamesDlg& browser) {
              ++opened_;
              QTest::keyClick(NameListOf(browser), Qt::Key_Down);
              QTest::mouseClick(ButtonOf(browser, choose ? "OKBtn" : "CancelBtn"), Qt::LeftButton);
          })
    {
    }
    int Opened() const { return opened_; }

private:
    // Declared before watch_, so that it is set before the watch can call back and is still there
    // when the watch ends.
    int opened_ = 0;
    ModalWatch<TBrowseAnimalNamesDlg> watch_;
};

class NameFieldBrowse : public BreedFileTest {
protected:
    void SetUp() override
    {
        BreedFileTest::SetUp();
        // WatchNameField is handed no breed file, so the names to browse go into CurrentBreedFile.
        CurrentBreedFile = Open();
        ASSERT_TRUE(CurrentBreedFile);
        for (const char* animal : {"Alpha", "Bravo", "Charlie"})
            Add(*CurrentBreedFile, Animal(animal));
    }

    ProgramSettings options{SettingsFixture::Folders()};
};

// Returns void because the ASSERT macros of GoogleTest can only be used in such functions. A
// failure leaves this helper, not the test that called it.
void WaitUntilActive(QWidget& window)
{
    Settle();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Settle();
}

TEST_F(NameFieldBrowse, TheButtonOrF5OpensTheBrowserOnceAndTheChoiceDecidesWhereTheFocusGoes)
{
    const std::vector<std::pair<const char*, std::function<void(NameFieldDialog&)>>> ways = {
        {"leaving towards the button", [](NameFieldDialog& d) { QTest::mouseClick(d.browse, Qt::LeftButton); }},
        {"F5", [](NameFieldDialog& d) { QTest::keyClick(d.name, Qt::Key_F5); }},
        {"F5 with the button disabled",
         [](NameFieldDialog& d) {
             d.browse->setEnabled(false);
             QTest::keyClick(d.name, Qt::Key_F5);
         }},
    };
    for (const auto& [way, browse] : ways) {
        for (const bool choose : {true, false}) {
            SCOPED_TRACE(std::string(way) + (choose ? ", a name chosen" : ", cancelled"));
            NameFieldDialog dialog(options);
            dialog.show();
            WaitUntilActive(dialog);
            dialog.name->setFocus();
            // With "A" typed the browser starts at Alpha, and one line down gives Bravo, a name
            // that can't be mistaken for the typed text.
            QTest::keyClicks(dialog.name, "A");
            BrowserAnswerer answerer(choose);
            browse(dialog);
            WaitUntilActive(dialog);

            // A click on the button both takes the focus from the field and presses the button,
            // yet only one browser may open.
            EXPECT_EQ(answerer.Opened(), 1);
            if (choose) {
                EXPECT_EQ(dialog.name->text(), "Bravo");
                EXPECT_EQ(QApplication::focusWidget(), dialog.other);
                // The field's own exit runs once, for the control after the field.
                EXPECT_EQ(dialog.exitsTowards, std::vector<QWidget*>{dialog.other});
            } else {
                EXPECT_EQ(dialog.name->text(), "A");
                // Cancelling counts as never having left: the typed text and the focus stay, and
                // the exit handler isn't told of anything.
                EXPECT_EQ(QApplication::focusWidget(), dialog.name);
                EXPECT_TRUE(dialog.exitsTowards.empty());
            }
        }
    }
}

TEST_F(NameFieldBrowse, F5BrowsesEvenAfterASaveAcceptedTheFieldsText)
{
    NameFieldDialog dialog(options);
    dialog.show();
    WaitUntilActive(dialog);
    dialog.name->setFocus();
    QTest::keyClicks(dialog.name, "A");
    // Completes the field without a next control, which is the nullptr recorded first below. The
    // text "A" is now accepted, and F5 must open the browser all the same.
    ASSERT_TRUE(dialog.Exits().CompleteFocusedField(nullptr));
    BrowserAnswerer answerer(true);
    QTest::keyClick(dialog.name, Qt::Key_F5);
    WaitUntilActive(dialog);
    EXPECT_EQ(answerer.Opened(), 1);
    EXPECT_EQ(dialog.name->text(), "Bravo");
    EXPECT_EQ(dialog.exitsTowards, (std::vector<QWidget*>{nullptr, dialog.other}));
}

TEST_F(NameFieldBrowse, TabbingOutOfTheFieldSkipsTheButtonAndDoesNotBrowse)
{
    NameFieldDialog dialog(options);
    dialog.show();
    WaitUntilActive(dialog);
    dialog.name->setFocus();
    // No browser is expected here. The answerer is there to count one that opens by mistake and to
    // close it.
    BrowserAnswerer answerer(true);
    QTest::keyClick(dialog.name, Qt::Key_Tab);
    WaitUntilActive(dialog);
    EXPECT_EQ(answerer.Opened(), 0);
    EXPECT_EQ(QApplication::focusWidget(), dialog.other);
    EXPECT_EQ(dialog.exitsTowards, std::vector<QWidget*>{dialog.other});
}

} // namespace
