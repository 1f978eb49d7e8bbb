// Date entry fields with a picture mask such as ShortDateMask ("MM/DD/YYYY"):
// the digits typed fill the places of the day, the month and the year, and
// the separators stand in place.
#pragma once

#include <QString>

#include <string_view>

class QLineEdit;

void SetDatePictureMask(QLineEdit* field, std::string_view pictureMask);

// The text in the mask's length, a blank in each place not filled; empty
// when no place is filled.
QString DateFieldText(const QLineEdit* field);
