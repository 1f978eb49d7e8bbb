// The hint of the "&Save Settings" button of a dialog that keeps its own
// choices: whether they last beyond this run depends on "Keep Current
// Settings on Exit".
#pragma once

class ProgramSettings;
class QWidget;

void SetSaveHint(QWidget& button, const ProgramSettings& settings);
