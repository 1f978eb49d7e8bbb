/*
 * Splits today's day number into day, month and year, formats them by ShortDateMask and returns a
 * QString.
 */
#include "app/report_viewer/report_date.h"

#include "model/calendar_date.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"

QString ReportDateText()
{
    DateParts today;
    DecodeDayNumber(TodayDayNumber(), today.day, today.month, today.year);
    return FromCp1252(FormatDateByMask(today, ShortDateMask, SystemDateLocale, false));
}
