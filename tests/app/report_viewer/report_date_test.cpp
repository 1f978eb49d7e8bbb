/*
 * Checks that the report's date is today's in the locale's short date format, with day and month
 * widened to two digits.
 */
#include "app/report_viewer/report_date.h"
#include "model/common_routines.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

TEST(ReportDate, UsesTheShortDateMask)
{
    SetSystemDateLocale(DateLocale{.shortDateFormat = "d.M.yyyy", .dateSeparator = '.'});
    EXPECT_EQ(ReportDateText(), QDate::currentDate().toString("dd.MM.yyyy"));
    SetSystemDateLocale(DateLocale{});
    EXPECT_EQ(ReportDateText(), QDate::currentDate().toString("MM/dd/yyyy"));
}

} // namespace
