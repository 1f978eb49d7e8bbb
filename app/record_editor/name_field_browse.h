// The "<F5>" convention of animal-name fields: leaving a name field towards
// its browse button, or pressing F5 in it, opens the name browser on the
// field. A chosen name goes into the field and the focus moves to the control
// after the field; otherwise the focus returns to the field.
#pragma once

#include "app/common/field_exits.h"

class ProgramSettings;
class QAbstractButton;
class QLineEdit;

// Opens the name browser on `field`, owned by the field's window; true when a
// name was chosen.
bool SelectNameFromList(ProgramSettings& options, QLineEdit* field);

// Watches `field` with `logic` as its exit. Leaving it towards
// `browseButton` opens the browser first: when a name was chosen, `logic`
// runs for the control after the field, which then has the focus; otherwise
// the field takes the focus back and `logic` does not run. F5 in the field
// opens the browser as well. The button needs no click action of its own: it
// is made to take the focus when clicked, and only then.
void WatchNameField(FieldExits& exits, ProgramSettings& options, QLineEdit* field, QAbstractButton* browseButton,
                    FieldExitLogic logic);
