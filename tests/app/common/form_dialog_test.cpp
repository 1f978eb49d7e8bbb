/*
 * Tests the common behaviour of form dialogs on a small dialog with real windows and focus: checks
 * run when a field is left, the Enter key option, exceptions thrown in slots and the activation
 * hook. A typical test registers an exit handler, shows the dialog with the focus in a field,
 * sends keys or clicks and then reads counters. Exits caused by a focus change are handled after
 * the focus has moved, so the tests call Settle before they count. Keyboard focus exists only in
 * the active window, which is why they also wait for activation.
 */
#include "app/common/form_dialog.h"
#include "app/common/message_boxes.h"
#include "app/settings/program_settings.h"
#include "model/model_error.h"
#include "tests/app/support/dialog_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// A name field, a second field, the name's browse button, and the buttons.
// The tab order is the order of the members.
class GroundworkDialog : public FormDialog {
public:
    GroundworkDialog() : FormDialog(nullptr)
    {
        auto* layout = new QVBoxLayout(this);
        for (QWidget* control : std::initializer_list<QWidget*>{name, other, browse, ok, clear, cancel}) {
            layout->addWidget(control);
        }
        // The Clear and Cancel buttons get no object name. An exit wrongly told of one of them
        // would still show, as an empty string in a list expected to be empty.
        name->setObjectName("name");
        other->setObjectName("other");
        browse->setObjectName("browse");
        ok->setObjectName("ok");
        // Moving to a quiet control runs no exit, so a half-typed field can be abandoned without
        // complaint.
        Exits().AddQuietControl(cancel);
        Exits().AddQuietControl(clear);
        // Counts the press before the field is checked, so a press through Enter counts even if
        // the field refuses its text. The button is passed on as the control the exit handler is
        // told of, and the dialog closes only if the field accepts.
        connect(ok, &QPushButton::clicked, this, [this] {
            ++okPresses;
            if (Exits().CompleteFocusedField(ok))
                accept();
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Created in the order of declaration, once the base dialog exists to be their parent and
    // owner. Moving a member changes the tab order the tests rely on.
    QLineEdit* name = new QLineEdit(this);
    QLineEdit* other = new QLineEdit(this);
    QPushButton* browse = new QPushButton("<F5>", this);
    QPushButton* ok = new QPushButton("&OK", this);
    QPushButton* clear = new QPushButton("&Clear", this);
    QPushButton* cancel = new QPushButton("&Cancel", this);
    int okPresses = 0;
    int activations = 0;
    // May stay empty; calling an empty std::function throws, hence the check in FormActivate.
    std::function<void()> onActivate;

protected:
    void FormActivate() override
    {
        ++activations;
        if (onActivate)
            onActivate();
    }
};

// Activates the window before setting the focus, since QApplication reports no focus widget for an
// inactive one. A failed assertion here ends only this helper, not the test that called it.
void ShowWithFocusIn(QDialog& dialog, QWidget* field)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
}

// While it lives, accepts every modal dialog that opens (a message box, a
// sub-dialog) and counts them.
class ModalAcceptor {
public:
    int Accepted() const { return accepted_; }

private:
    // Declared before the watch whose callback counts in it, so it exists before the first call
    // and outlives the watch.
    int accepted_ = 0;
    ModalWatch<QDialog> watch_{[this](QDialog& modal) {
        ++accepted_;
        modal.accept();
    }};
};

TEST(FieldExits, AnExitThatShowsABoxAndReturnsTheFocusRunsOnce)
{
    const std::vector<std::pair<const char*, std::function<void(GroundworkDialog&)>>> ways = {
        {"Tab", [](GroundworkDialog& dialog) { QTest::keyClick(dialog.name, Qt::Key_Tab); }},
        {"click on OK", [](GroundworkDialog& dialog) { QTest::mouseClick(dialog.ok, Qt::LeftButton); }},
    };
    for (const auto& [way, leave] : ways) {
        // A box in a window of its own takes the activation from the dialog; an
        // answered one does not, so the focus returns inside the active dialog.
        for (const bool boxWindow : {true, false}) {
            SCOPED_TRACE(std::string(way) + (boxWindow ? ", box shown" : ", box answered"));
            // Filled only in the round without a window. In the other round ShowMessage opens a
            // real box, which the acceptor below closes; without it the modal box would block the
            // test.
            std::optional<ScopedMessageAnswerer> answerer;
            if (!boxWindow)
                answerer.emplace([](const MessageRequest&) { return QDialogButtonBox::Ok; });
            ModalAcceptor boxes;
            GroundworkDialog dialog;
            int nameExits = 0;
            int otherExits = 0;
            QWidget* focusWhenBoxShown = nullptr;
            dialog.Exits().Watch(dialog.name, [&](QWidget*) {
                ++nameExits;
                // Asks the dialog and not the application, so the answer is the focus within this
                // dialog whichever window is active.
                focusWhenBoxShown = dialog.focusWidget();
                ShowMessage(&dialog, {.kind = MessageKind::Error, .text = "Not a valid date.", .helpContext = 1105});
                return ExitVerdict::Refused;
            });
            dialog.Exits().Watch(dialog.other, [&](QWidget*) {
                ++otherExits;
                return ExitVerdict::Accepted;
            });
            ShowWithFocusIn(dialog, dialog.name);
            QTest::keyClicks(dialog.name, "13/13/2020");
            leave(dialog);
            Settle();
            // A real box may leave the dialog inactive. Activating it again lets the returned
            // focus be checked, and the second Settle gives a wrongly repeated exit the time to
            // show up in the counts.
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            Settle();

            EXPECT_EQ(nameExits, 1);
            EXPECT_EQ(boxes.Accepted(), boxWindow ? 1 : 0);
            EXPECT_NE(focusWhenBoxShown, dialog.name); // the box came after the focus had moved
            EXPECT_EQ(otherExits, 0);                  // the focus only passed through
            EXPECT_EQ(QApplication::focusWidget(), dialog.name);
            EXPECT_EQ(dialog.okPresses, 0); // the refused exit drops the click
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}

TEST(FieldExits, TheExitKnowsWhereTheFocusWentAndStaysQuietTowardsCancelAndClear)
{
    struct Case {
        const char* towards;
        std::function<void(GroundworkDialog&)> leave;
        QStringList expected; // the controls the exit was told of
    };
    // Tab and the browse button run the exit and name their target. Clear and Cancel are quiet,
    // and Escape closes the dialog without asking the field.
    const std::vector<Case> cases = {
        {"Tab", [](GroundworkDialog& d) { QTest::keyClick(d.name, Qt::Key_Tab); }, {"other"}},
        {"browse button", [](GroundworkDialog& d) { QTest::mouseClick(d.browse, Qt::LeftButton); }, {"browse"}},
        {"Clear", [](GroundworkDialog& d) { QTest::mouseClick(d.clear, Qt::LeftButton); }, {}},
        {"Cancel", [](GroundworkDialog& d) { QTest::mouseClick(d.cancel, Qt::LeftButton); }, {}},
        {"Escape", [](GroundworkDialog& d) { QTest::keyClick(d.name, Qt::Key_Escape); }, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.towards);
        GroundworkDialog dialog;
        QStringList told;
        dialog.Exits().Watch(dialog.name, [&](QWidget* next) {
            told << next->objectName();
            return ExitVerdict::Accepted;
        });
        ShowWithFocusIn(dialog, dialog.name);
        QTest::keyClicks(dialog.name, "Rex");
        test.leave(dialog);
        Settle();
        EXPECT_EQ(told, test.expected);
    }
}

TEST(FieldExits, SaveCompletesTheFocusedFieldAndLearnsWhetherItAcceptedItsText)
{
    for (const bool valid : {false, true}) {
        SCOPED_TRACE(valid ? "accepted" : "refused");
        GroundworkDialog dialog;
        QStringList told;
        dialog.Exits().Watch(dialog.name, [&](QWidget* next) {
            told << next->objectName();
            // Judges the text by value: "Duke" passes and "#x" is refused, whatever control comes
            // next.
            return dialog.name->text() == "Duke" ? ExitVerdict::Accepted : ExitVerdict::Refused;
        });
        // No option is set, so Enter works as the default button and not as a move to the next
        // field.
        ProgramSettings options({});
        dialog.ApplyEnterKeyOption(options, dialog.ok);
        ShowWithFocusIn(dialog, dialog.name);
        QTest::keyClicks(dialog.name, valid ? "Duke" : "#x");
        QTest::keyClick(dialog.name, Qt::Key_Return); // presses OK; the focus stays in the field
        EXPECT_EQ(dialog.okPresses, 1);
        // Exactly one call, naming the OK button although the focus never went there: the save
        // itself ran the exit.
        EXPECT_EQ(told, QStringList{"ok"});
        EXPECT_EQ(dialog.isVisible(), !valid);
        if (!valid) {
            EXPECT_EQ(QApplication::focusWidget(), dialog.name);
        }
    }

    // A field completed by a save runs no exit when left with the same text,
    // and does again once its text changed.
    GroundworkDialog dialog;
    int exits = 0;
    dialog.Exits().Watch(dialog.name, [&](QWidget*) {
        ++exits;
        return ExitVerdict::Accepted;
    });
    ShowWithFocusIn(dialog, dialog.name);
    QTest::keyClicks(dialog.name, "Rex");
    // Runs the exit at once and without a target. The Tab that follows leaves the field with "Rex"
    // unchanged, so the count stays at 1.
    EXPECT_TRUE(dialog.Exits().CompleteFocusedField());
    QTest::keyClick(dialog.name, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(exits, 1);
    dialog.name->setFocus();
    // The added letter makes the text differ from the one completed before, so the exit is due
    // again and the count becomes 2.
    QTest::keyClicks(dialog.name, "y");
    EXPECT_TRUE(dialog.Exits().CompleteFocusedField());
    EXPECT_EQ(exits, 2);
}

TEST(EnterKey, MovesTheFocusWhenTheOptionIsTickedAndPressesTheDefaultButtonOtherwise)
{
    for (const bool exitOnCR : {true, false}) {
        SCOPED_TRACE(exitOnCR ? "ticked" : "not ticked");
        GroundworkDialog dialog;
        ProgramSettings options({});
        options.SetBool("Options", "Exit on CR", exitOnCR);
        dialog.ApplyEnterKeyOption(options, dialog.ok);
        ShowWithFocusIn(dialog, dialog.name);
        QTest::keyClick(dialog.name, Qt::Key_Return);
        if (exitOnCR) {
            EXPECT_EQ(QApplication::focusWidget(), dialog.other);
            // Enter on the keypad counts like Return, and Shift reverses the direction, from the
            // second field back to the name.
            QTest::keyClick(dialog.other, Qt::Key_Enter, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), dialog.name);
            // With the option ticked even a focused button is not pressed by Return; the focus
            // moves on from OK to Clear, next in the tab order.
            dialog.ok->setFocus();
            QTest::keyClick(dialog.ok, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), dialog.clear);
            EXPECT_EQ(dialog.okPresses, 0);
            // QDialog clicks its default button on Enter, so none may be left while Enter moves
            // the focus.
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                EXPECT_FALSE(button->isDefault());
        } else {
            // No exit is watched here, so the field has nothing to refuse and the press closes the
            // dialog.
            EXPECT_EQ(dialog.okPresses, 1);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(dialog.ok->isDefault());
        }
    }
}

TEST(ExceptionGuard, AnExceptionInASlotReachesTheHookAndTheDialogStaysOpen)
{
    struct Case {
        const char* thrown;
        std::function<void()> fail;
        QString message;
    };
    // Three kinds of exception: a standard one gives its own text, a model error adds the module
    // line and has its single byte FC turned into a proper ü, and a value that is no exception
    // object gives a fixed text.
    const std::vector<Case> cases = {
        {"standard", [] { throw std::runtime_error("Cannot write the report"); }, "Cannot write the report"},
        {"model", [] { throw ModelError("procedure TDog.SetName", " M\xFCller"); },
         QString::fromUtf8("Module: Animal_And_Breed_Objects\nprocedure TDog.SetName M\u00FCller")},
        {"other", [] { throw 42; }, "Unknown exception."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.thrown);
        GroundworkDialog dialog;
        // Guarded catches the exception within the slot; Qt does not support exceptions that pass
        // through its event loop.
        QObject::connect(dialog.browse, &QPushButton::clicked, &dialog, Guarded(&dialog, test.fail));
        QStringList reported;
        SetApplicationExceptionHandler([&](QWidget* window, const QString& message) {
            EXPECT_EQ(window, &dialog);
            reported << message;
        });
        ShowWithFocusIn(dialog, dialog.name);
        QTest::mouseClick(dialog.browse, Qt::LeftButton);
        // The handler serves the whole application and refers to locals of this round, so it must
        // be removed before they go. The last part of the test also needs it gone.
        SetApplicationExceptionHandler({});
        EXPECT_EQ(reported, QStringList{test.message});
        EXPECT_TRUE(dialog.isVisible());
    }

    // Before the main window installs its handler, an error box tells.
    std::vector<MessageRequest> boxes;
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
        boxes.push_back(request);
        return QDialogButtonBox::Ok;
    });
    GroundworkDialog dialog;
    // Thrown while the dialog is being shown and not in a clicked slot: the activation hook is
    // guarded as well, and the box has been answered by the time show returns.
    dialog.onActivate = [] { throw std::runtime_error("Isam Error: 10070"); };
    dialog.show();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, MessageKind::Error);
    EXPECT_EQ(boxes[0].text, "Isam Error: 10070");
    EXPECT_TRUE(dialog.isVisible());
}

TEST(FormActivate, RunsWhenTheDialogIsShownNotWhenItRegainsTheFocus)
{
    GroundworkDialog dialog;
    // Opens two modal windows in turn, a message box and a sub-dialog, each of which may take the
    // activation away and give it back.
    QObject::connect(dialog.browse, &QPushButton::clicked, &dialog, [&dialog] {
        ShowMessage(&dialog, {.kind = MessageKind::Information, .text = "Animal has no offspring"});
        QDialog sub(&dialog);
        sub.exec();
    });
    ShowWithFocusIn(dialog, dialog.name);
    EXPECT_EQ(dialog.activations, 1);
    // Has to exist before the click, because exec returns only after the sub-dialog is closed.
    ModalAcceptor boxAndSubDialog;
    QTest::mouseClick(dialog.browse, Qt::LeftButton);
    EXPECT_EQ(boxAndSubDialog.Accepted(), 2);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Settle();
    // Still the one activation from the first showing, although the dialog was made active again.
    EXPECT_EQ(dialog.activations, 1);

    // Hiding and showing again is a new showing, so the hook runs a second time.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(dialog.activations, 2);
}

} // namespace
