// Date entry fields with a picture mask such as ShortDateMask ("MM/DD/YYYY"):
// the digits typed fill the places of the day, the month and the year, and
// the separators stand in place.
#pragma once

#include <QString>

#include <string_view>

class QLineEdit;

// The field's hint (tool tip) then names the order of the mask as well.
void SetDatePictureMask(QLineEdit* field, std::string_view pictureMask);

// The mask as the user reads it: letters in capitals, the regional date
// separator for "/" ("DD/MM/YYYY", "MM.DD.YYYY").
QString DateOrderText(std::string_view pictureMask);

// The text in the mask's length, a blank in each place not filled; empty
// when no place is filled.
QString DateFieldText(const QLineEdit* field);
