// Entry fields whose picture mask upper-cases what is typed into them.
#pragma once

class QLineEdit;

void MakeUpperCaseField(QLineEdit* field);
