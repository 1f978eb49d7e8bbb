/*
 * Checks the helpers that prepare and drive dialog forms, and the guards that put painter and
 * cursor state back. The form tests build a small dialog on the stack with its controls as
 * children, so the dialog frees them at the end. Where a test needs a label and its field to act
 * together, it ties them with setBuddy before the helper runs. Tests that look at keyboard focus
 * first show the form and wait until its window is active, because Qt gives a widget focus only
 * there.
 */
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/form_fields.h"
#include "app/common/restore_objects.h"
#include "app/help/help_topics.h"
#include "app/help/help_window.h"
#include "tests/app/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

TEST(FormDefaults, ScreenFontReachesTheFormItsPagesAndOwnLabelFonts)
{
    QDialog form;
    auto* notebook = new QTabWidget(&form);
    auto* page = new QWidget;
    notebook->addTab(page, "Settings");
    auto* heading = new QLabel("Heading", page);
    QFont big("Arial", 20);
    big.setBold(true);
    heading->setFont(big);
    auto* field = new QLineEdit(&form);
    field->setToolTip("Adds 2000 to years before:");
    auto* label = new QLabel("Epoch Year for Century", &form);
    label->setBuddy(field);

    // The screen font is program-wide state and has to be set before the form is given its
    // defaults, which take it from there.
    SetProgramScreenFont(QFont("Courier New", 9));
    ApplyFormDefaults(&form);
    EXPECT_EQ(form.font().family(), "Courier New");
    // The page has no font of its own, so the 9 points come down to it through the notebook.
    EXPECT_EQ(page->font().pointSize(), 9);
    // A label with its own font takes over only the family: Arial 20 bold becomes Courier New 20
    // bold.
    EXPECT_EQ(heading->font().family(), "Courier New");
    EXPECT_EQ(heading->font().pointSize(), 20);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(label->toolTip(), "Adds 2000 to years before:");

    QWidget child(&form);
    const QFont before = child.font();
    ApplyFormDefaults(&child); // not a window: nothing happens
    EXPECT_EQ(child.font(), before);
}

TEST(FormFields, ClearEmptiesTextsAndSetsNumbersToTheirLowestValue)
{
    QDialog form;
    auto* text = new QLineEdit("Rex", &form);
    auto* number = new QSpinBox(&form);
    // Both numbers start above their minimum, so that the clear has something to change: 6 goes to
    // 3 and, below, 2 goes to 0.5.
    number->setRange(3, 7);
    number->setValue(6);
    auto* fraction = new QDoubleSpinBox(&form);
    fraction->setRange(0.5, 3);
    fraction->setValue(2);
    auto* fileName = new QComboBox(&form);
    // The combo box has no items, so its text exists only in the edit line.
    fileName->setEditable(true);
    fileName->setEditText("/data/head.txt");
    ClearFormFields(&form);
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(number->value(), 3);
    EXPECT_DOUBLE_EQ(fraction->value(), 0.5);
    EXPECT_TRUE(fileName->currentText().isEmpty());
}

TEST(FormFields, RangeGoesAfterTheHintAndTheLabel)
{
    QDialog form;
    auto* generations = new QSpinBox(&form);
    generations->setRange(10, 25);
    generations->setToolTip("Generations for COI in reports");
    auto* label = new QLabel("Normal COI Generations", &form);
    label->setBuddy(generations);
    AddRangeToHint(generations);
    AddRangeToLabel(generations);
    EXPECT_EQ(generations->toolTip(), "Generations for COI in reports (10-25)");
    // The label had no hint before. It ends up with the field's hint, range included, while its
    // own text gets the same (10-25).
    EXPECT_EQ(label->toolTip(), generations->toolTip());
    EXPECT_EQ(label->text(), "Normal COI Generations (10-25)");

    auto* reliability = new QLineEdit(&form);
    // A line edit has no range itself; the 0 and 999 come from its validator.
    reliability->setValidator(new QIntValidator(0, 999, reliability));
    reliability->setToolTip("Code for Reliability of Data");
    AddRangeToHint(reliability);
    EXPECT_EQ(reliability->toolTip(), "Code for Reliability of Data (0-999)");

    // Without a validator there is no range to add, and the hint must stay as it was.
    auto* plain = new QLineEdit(&form);
    plain->setToolTip("Name");
    AddRangeToHint(plain);
    EXPECT_EQ(plain->toolTip(), "Name");
}

// The button takes the nearest help context up its parents, as F1 does.
TEST(FormClicks, HelpButtonShowsThePageOfItsDialogsContext)
{
    QDialog form;
    // The context is set on the dialog and not on the button, so the page is found only by going
    // up from the button.
    SetHelpContext(&form, 2900);
    auto* help = new QPushButton("Help", &form);
    ConnectHelpButton(help);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_NE(CurrentHelpWindow(), nullptr);
    EXPECT_EQ(CurrentHelpWindow()->Browser()->source(), HelpPageUrl(2900));
    CurrentHelpWindow()->close();
}

TEST(FormFields, LabelClickFocusesOnlyAnEnabledField)
{
    QDialog form;
    auto* field = new QLineEdit(&form);
    auto* other = new QLineEdit(&form);
    auto* label = new QLabel("Name", &form);
    label->setBuddy(field);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Focus starts on another field, so that the first check tells whether the label moved it and
    // does not depend on where Qt put it at first.
    other->setFocus();
    field->setEnabled(false);
    FocusLabelControl(label);
    EXPECT_FALSE(field->hasFocus());
    field->setEnabled(true);
    FocusLabelControl(label);
    EXPECT_TRUE(field->hasFocus());

    field->setText("Ch. Rex");
    field->selectAll();
    // Called directly, the refresh drops the selection at once, with no wait for events.
    RefreshEntryField(field);
    EXPECT_FALSE(field->hasSelectedText());
}

TEST(FormFields, ConnectedLabelsAndFieldsAnswerClicksAndEntry)
{
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* label = new QLabel("Name", &form);
    auto* field = new QLineEdit("Ch. Rex", &form);
    auto* other = new QLineEdit(&form);
    for (QWidget* control : std::initializer_list<QWidget*>{label, field, other})
        layout->addWidget(control);
    label->setBuddy(field);
    ConnectLabelsAndFields(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    other->setFocus();

    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_TRUE(field->hasFocus());
    other->setFocus();
    // Tab order follows the order of creation, so Backtab from the second line edit goes to the
    // first; the label takes no focus by key.
    QTest::keyClick(other, Qt::Key_Backtab); // Qt selects the text of a field entered by key
    ASSERT_TRUE(field->hasFocus());
    QTest::qWait(10); // the queued refresh takes the selection away
    EXPECT_FALSE(field->hasSelectedText());
}

TEST(RestoreObjects, FontPenAndCursorComeBack)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(QFont("Arial", 12));
    painter.setPen(QPen(Qt::blue, 3));
    {
        // The guards note font and pen here and put them back when the block ends, so they must be
        // made before the changes.
        TmtFontRestore font(painter);
        TmtPenRestore pen(painter);
        painter.setFont(QFont("Courier New", 30));
        // Setting a plain colour replaces the whole pen, its width too. The width of 3 found
        // afterwards shows that more than the colour is restored.
        painter.setPen(Qt::red);
    }
    EXPECT_EQ(painter.font().family(), "Arial");
    EXPECT_EQ(painter.font().pointSize(), 12);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    EXPECT_EQ(painter.pen().width(), 3);

    // The last check expects no override cursor, which means something only if there was none at
    // the start.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TmtCursorRestore outer;
        // changeOverrideCursor swaps the top of Qt's cursor stack and does nothing while the stack
        // is empty, so it works here only because the guard has put an entry there.
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        {
            // The inner guard starts with the shape in force. The cross replaces only its own
            // entry, and the wait cursor shows again when it ends.
            TmtCursorRestore inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QGuiApplication::changeOverrideCursor(Qt::CrossCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
