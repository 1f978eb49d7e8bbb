/*
 * Opens the name browser when the focus leaves a name field for its browse button. F5 and a click
 * take the same path through the exit set up by WatchNameField, which calls SelectNameFromList and
 * runs the field's own logic only after a name was chosen.
 */
#include "app/record_editor/name_field_browse.h"

#include "app/common/enter_key_navigation.h"
#include "app/record_editor/browse_animal_names_dlg.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// F5 in a name field stands for leaving it towards its browse button, which
// may be disabled.
class BrowseKey : public QObject {
public:
    // The field is the parent, so Qt deletes this filter with it and WatchNameField need not keep
    // the pointer.
    BrowseKey(FieldExits& exits, QLineEdit* field, QAbstractButton* browseButton)
        : QObject(field), exits_(exits), field_(field), browseButton_(browseButton)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != field_ || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_F5) {
            return false;
        }
        exits_.LeaveFocusedField(browseButton_);
        // Returning true keeps F5 from reaching the field itself.
        return true;
    }

private:
    FieldExits& exits_;
    QLineEdit* field_;
    QAbstractButton* browseButton_;
};

} // namespace

bool SelectNameFromList(ProgramSettings& options, QLineEdit* field)
{
    QWidget* window = field->window();
    bool chosen = false;
    {
        TBrowseAnimalNamesDlg browser(options, window);
        chosen = browser.SelectName(field);
    }
    // The focus goes back to the field first, so that the step to the next control starts from
    // there.
    field->setFocus(Qt::OtherFocusReason);
    if (chosen)
        FocusNextControl(window);
    return chosen;
}

void WatchNameField(FieldExits& exits, ProgramSettings& options, QLineEdit* field, QAbstractButton* browseButton,
                    FieldExitLogic logic)
{
    // Reached by a click, never by Tab: tabbing out of the field must not browse.
    browseButton->setFocusPolicy(Qt::ClickFocus);
    new BrowseKey(exits, field, browseButton);
    // options is captured by reference and must outlive the watch.
    exits.Watch(field, [&options, field, browseButton, logic = std::move(logic)](QWidget* next) {
        if (next != browseButton)
            return logic(next);
        if (!SelectNameFromList(options, field))
            return ExitVerdict::Refused;
        return logic(field->window()->focusWidget());
    });
}
