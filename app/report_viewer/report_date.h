// Today's date as printed in the header of report pages: the short date mask.
#pragma once

#include <QString>

QString ReportDateText();
