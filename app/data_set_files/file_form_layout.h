// The layout the rename and delete forms share when they show: the form
// widens to the data set's name, and the frame with everything in it is
// centred.
#pragma once

class QDialog;
class QFrame;
class QLabel;

// The form becomes at least the name label's width + 50 wide; the frame is
// the form's width - 26 and centred; each label, sized to its text, and each
// field in the frame is centred in it.
void LayOutFileForm(QDialog& form, QFrame& frame, QLabel& nameLabel);
