/*
 * Words the tooltip from SaveCurrent() at the moment of the call, so a later change needs another
 * call.
 */
#include "app/common/save_settings_hint.h"

#include "app/settings/program_settings.h"

#include <QWidget>

void SetSaveHint(QWidget& button, const ProgramSettings& settings)
{
    button.setToolTip(settings.SaveCurrent() ? QStringLiteral("Save Settings as Default")
                                             : QStringLiteral("Save Settings for this Session"));
}
