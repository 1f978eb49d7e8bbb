#include "app/report_date.h"

#include <QDate>
#include <QLocale>

QString ReportDateText() {
  // The system's short date with the century written out.
  QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
  if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  return QDate::currentDate().toString(format);
}
