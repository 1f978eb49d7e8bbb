/*
 * Refuses a parent only when its sex letter is that of the opposite side, and tells the user why.
 */
#include "app/record_editor/parent_sex_check.h"

#include "app/common/message_boxes.h"
#include "model/common_routines.h"
#include "model/dog.h"

namespace {

constexpr int kNotOfThisSexHelp = 1108;

} // namespace

bool AcceptParentSex(QWidget* window, const TDog& parent, bool sire)
{
    // For a sire the letter looked up is the female one. Testing for the wrong letter, not the
    // right one, lets an unknown sex pass.
    if (parent.GetSex() != SexLetters[sire ? FemaleLetter : MaleLetter])
        return true;
    ShowMessage(window, {.kind = MessageKind::Error,
                         .text = QStringLiteral("Animal is not of this sex"),
                         .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                         .helpContext = kNotOfThisSexHelp});
    return false;
}
