// The record editor on a small data set of the "AKC" kennel club, with the
// helpers its tests drive it by: typing, leaving fields and clicking as a
// user does, and every message box answered and recorded.
#pragma once

#include "app/common/message_boxes.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "model/common_routines.h"
#include "tests/app/support/dialog_script.h"
#include "tests/app/support/qt_printers.h"
#include "tests/app/support/settings_fixture.h"
#include "tests/model/breed_setup_fixture.h"
#include "tests/model/dog_fixture.h"

#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace record_editor_test {

using namespace breed_test;

// Replaces the field's text as a user does: into the field, select all, type.
inline void Type(QLineEdit* field, const QString& text)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        QTest::keyClicks(field, text);
    }
}

inline QWidget* NextTabStop(QWidget* control)
{
    do {
        control = control->nextInFocusChain();
    } while ((control->focusPolicy() & Qt::TabFocus) == 0);
    return control;
}

// Leaves the field with Tab and lets its exit run.
inline void Leave(QWidget* field)
{
    QTest::keyClick(field, Qt::Key_Tab);
    Settle();
}

inline void TypeAndLeave(QLineEdit* field, const QString& text)
{
    Type(field, text);
    Leave(field);
}

// Types the digits of a date into a date field from its first place.
inline void TypeDate(QLineEdit* field, const QString& digits)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->setCursorPosition(0);
    QTest::keyClicks(field, digits);
}

inline void Click(QWidget& editor, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(editor, button), Qt::LeftButton);
    Settle();
}

inline void ClickSave(QWidget& editor)
{
    Click(editor, "SaveBtn");
}

class RecordEditor : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        SetSystemDateLocale(DateLocale{});
        options_ = std::make_unique<TProgramOptionsDlg>(nullptr, settings_.Opener(),
                                                        settings_.Folder().toStdString() + "/stirpex.int");
        static_cast<BreedSettings&>(*file) = SmallBreedSetup();
        file->SetThisKennelClub("AKC");
    }

    void TearDown() override
    {
        options_.reset();
        TitleEntryOrderFlag = false;
        DogTest::TearDown();
    }

    std::unique_ptr<TEnterAnimalDataDlg> NewEditor()
    {
        return std::make_unique<TEnterAnimalDataDlg>(*options_, nullptr);
    }

    // Runs `script` in the editor's modal run in entering mode.
    void Enter(TEnterAnimalDataDlg& editor, std::function<void()> script)
    {
        const auto ran = WhenShown(editor, std::move(script));
        editor.EnterAnimals();
        EXPECT_TRUE(*ran);
    }

    int32_t StoreAnimal(const std::string& animalName, char sex = ' ', int32_t sire = 0, int32_t dam = 0,
                        const std::string& registration = "")
    {
        TDog dog(*file);
        dog.SetName(animalName);
        dog.SetSex(sex);
        dog.SetSire(sire);
        dog.SetDam(dam);
        dog.SetAKC(registration);
        dog.StoreData();
        return dog.GetPermID();
    }

    TDog Recall(const std::string& animalName)
    {
        TDog dog(*file);
        EXPECT_TRUE(dog.RecallData(std::string_view(animalName))) << animalName;
        return dog;
    }

    std::vector<int> HelpContextsShown() const
    {
        std::vector<int> contexts;
        for (const MessageRequest& message : messages_)
            contexts.push_back(message.helpContext);
        return contexts;
    }

    ProgramSettings& Settings() { return options_->Settings(); }

    std::vector<MessageRequest> messages_;
    MessageAnswer confirmation_ = QDialogButtonBox::No; // "Save current changes?"
    MessageAnswer question_ = QDialogButtonBox::No;     // the other boxes that offer Yes

private:
    SettingsFixture settings_;
    std::unique_ptr<TProgramOptionsDlg> options_;
    ScopedMessageAnswerer answerer_{[this](const MessageRequest& message) {
        messages_.push_back(message);
        if (message.kind == MessageKind::Confirmation)
            return confirmation_;
        return message.buttons.testFlag(QDialogButtonBox::Yes) ? question_ : QDialogButtonBox::Ok;
    }};
};

} // namespace record_editor_test
