// Today's date as printed in the header of report pages.
#pragma once

#include <QString>

QString ReportDateText();
