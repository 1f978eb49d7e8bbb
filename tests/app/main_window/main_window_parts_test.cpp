/*
 * Checks the rules for data set names, the list of recent files and the text of the update notice
 * by calling them directly, with no window. Where files are needed they are made in a temporary
 * folder, so the tests depend neither on each other nor on the user's settings.
 */
#include "app/data_set_files/data_set_name.h"
#include "app/main_window/recent_files.h"
#include "app/main_window/update_notice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <fstream>

// A name without an extension gets ".cfg", and "cfg" is accepted in either case and kept as typed.
// Another full stop in the file name is refused, while one in a folder, as in "/sets.old", does no
// harm. A semicolon is refused in both places.
TEST(DataSetName, OnlyNamesThatReachTheirOwnFilesAreTaken)
{
    const struct {
        const char* name;
        bool refused;
        const char* settingsFile;
        const char* dataSet;
    } cases[] = {
        {"/sets/Kennel.cfg", false, "/sets/Kennel.cfg", "/sets/Kennel"},
        {"/sets/Kennel.CFG", false, "/sets/Kennel.CFG", "/sets/Kennel"},
        {"/sets/Kennel", false, "/sets/Kennel.cfg", "/sets/Kennel"},
        {"/sets.old/Kennel.cfg", false, "/sets.old/Kennel.cfg", "/sets.old/Kennel"},
        {"/sets/Kennel.v3", true, "", ""},
        {"/sets/Kennel.v3.cfg", true, "", ""},
        {"/sets/Kennel.txt", true, "", ""},
        {"/sets/Ken;nel.cfg", true, "", ""},
        {"/se;ts/Kennel.cfg", true, "", ""},
        {"/sets/.cfg", true, "", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString name = QString::fromLatin1(test.name);
        EXPECT_EQ(DataSetNameProblem(name).has_value(), test.refused);
        if (test.refused)
            continue;
        EXPECT_EQ(SettingsFileName(name), test.settingsFile);
        EXPECT_EQ(DataSetPath(name), test.dataSet);
    }
}

TEST(RecentFiles, FourAtMostTheMostRecentFirst)
{
    RecentFiles recent;
    // The fifth name pushes out "/a.cfg", the oldest. Adding "/c.cfg" again below moves it to the
    // front instead of listing it twice, so nothing drops out then.
    for (const char* name : {"/a.cfg", "/b.cfg", "/c.cfg", "/d.cfg", "/e.cfg"})
        recent.Add(QString::fromLatin1(name));
    EXPECT_EQ(recent.Items(), QStringList({"/e.cfg", "/d.cfg", "/c.cfg", "/b.cfg"}));

    recent.Add(QStringLiteral("/c.cfg"));
    EXPECT_EQ(recent.Items(), QStringList({"/c.cfg", "/e.cfg", "/d.cfg", "/b.cfg"}));
}

TEST(RecentFiles, StoredListIsReadWithoutRepeatsOrExcess)
{
    QTemporaryDir folder;
    QSettings store(folder.filePath(QStringLiteral("Stirpex.conf")), QSettings::IniFormat);
    // Seven entries are stored: the second "/a.cfg" and the blank one are skipped, five names
    // remain, and "/e.cfg" is cut as the fifth.
    store.setValue("Main_Window/LastUsed.Items",
                   QStringList({"/a.cfg", "/a.cfg", "", "/b.cfg", "/c.cfg", "/d.cfg", "/e.cfg"}));
    RecentFiles recent;
    recent.Load(store);
    EXPECT_EQ(recent.Items(), QStringList({"/a.cfg", "/b.cfg", "/c.cfg", "/d.cfg"}));
}

TEST(UpdateNotice, NamesTheLastLineOfTheFile)
{
    const struct {
        const char* name;
        const char* contents;
        const char* date;
    } cases[] = {
        {"three lines", "one\r\ntwo\r\nthree\r\n", "three"},
        {"no final line end", "one\ntwo", "two"},
        {"empty", "", ""},
    };
    QTemporaryDir folder;
    const std::string dataSet = QFile::encodeName(folder.filePath(QStringLiteral("Kennel"))).toStdString();
    // No file gives no notice at all, which differs from the empty file below: that one does give
    // a notice, with nothing in place of the date.
    EXPECT_FALSE(UpdateNotice(dataSet));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Opening the stream cuts the file to nothing first, so each case sees its own contents.
        // Binary mode keeps the line ends as written, and the expected "three" shows that the
        // carriage return is not part of the date.
        std::ofstream(dataSet + ".UPD", std::ios::binary) << test.contents;
        const std::optional<QString> notice = UpdateNotice(dataSet);
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->section('\n', 1, 1), QStringLiteral("have been added as of %1.").arg(test.date));
    }
}
