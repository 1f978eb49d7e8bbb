/*
 * Checks how a QLocale becomes the program's date settings: separator, month names and the order
 * of day, month and year in the mask.
 */
#include "app/main_window/startup_environment.h"
#include "model/date_masks.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

TEST(StartupEnvironment, DateSettingsComeFromTheLocale)
{
    const DateLocale german = QtDateLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.dateSeparator, '.');
    // Month names count from 0, so index 2 is March; \xe4 is the single Windows-1252 byte for "ä",
    // not UTF-8.
    EXPECT_EQ(german.monthNames[2], "M\xe4rz");
    EXPECT_EQ(BuildShortDateMask(german), "DD/MM/YYYY");

    const DateLocale english = QtDateLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.dateSeparator, '/');
    EXPECT_EQ(BuildShortDateMask(english), "MM/DD/YYYY");

    // Month names Windows-1252 cannot hold: the US English settings.
    const DateLocale russian = QtDateLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // The date format falls back together with the names.
    EXPECT_EQ(russian.monthNames[0], "January");
    EXPECT_EQ(russian.shortDateFormat, DateLocale{}.shortDateFormat);

    const StartupEnvironment environment = QtStartupEnvironment();
    EXPECT_FALSE(environment.programFolder.empty());
    EXPECT_FALSE(environment.tempFolder.empty());
}

} // namespace
