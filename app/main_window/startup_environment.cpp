/*
 * Collects folder paths and regional date settings from Qt into plain structures that hold byte
 * strings. QtStartupEnvironment fills in the folders and takes the dates of the system locale from
 * QtDateLocale. That conversion is all or nothing, so a locale does not end up with some of its
 * names converted and others missing.
 */
#include "app/main_window/startup_environment.h"

#include "model/text_encoding.h"
#include "reports/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

namespace {

char DateSeparator(const QString& format)
{
    // Text between apostrophes is literal wording and is passed over, letters and punctuation
    // alike. "dd.MM.yyyy" gives '.', and "yyyy-MM-dd" gives '-'.
    bool quoted = false;
    for (const QChar ch : format) {
        if (ch == '\'')
            quoted = !quoted;
        if (quoted || ch == '\'' || ch == 'd' || ch == 'M' || ch == 'y')
            continue;
        // The result is a single char, so a character outside ASCII is skipped, and so is a blank.
        // A format with nothing else left falls through to '/'.
        if (ch.unicode() < 0x80 && ch != ' ')
            return static_cast<char>(ch.unicode());
    }
    return '/';
}

} // namespace

DateLocale QtDateLocale(const QLocale& locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    try {
        DateLocale dates;
        dates.shortDateFormat = ToCp1252(shortFormat);
        dates.longDateFormat = ToCp1252(locale.dateFormat(QLocale::LongFormat));
        dates.dateSeparator = DateSeparator(shortFormat);
        for (int month = 1; month <= 12; ++month) {
            // QLocale counts months from 1, the array from 0.
            dates.monthNames[static_cast<std::size_t>(month - 1)] = ToCp1252(locale.monthName(month));
        }
        return dates;
    } catch (const TextEncodingError&) {
        return DateLocale{};
    }
}

StartupEnvironment QtStartupEnvironment()
{
    StartupEnvironment environment;
    environment.programFolder = PathBytes(QCoreApplication::applicationDirPath());
    environment.documentsFolder = PathBytes(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    environment.homeFolder = PathBytes(QDir::homePath());
    environment.tempFolder = PathBytes(QDir::tempPath());
    environment.dateLocale = QtDateLocale(QLocale::system());
    return environment;
}
