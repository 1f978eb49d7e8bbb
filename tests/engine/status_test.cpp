/*
 * Looks up the class and text of error codes by their numbers, then checks how the engine's shared
 * status records and forgets a failure. The lookups take the code as an argument, but the text
 * also depends on the global IsamLanguage. The status test works on globals too, so it has to
 * clear them before it records anything.
 */
#include "engine/status.h"

#include "engine/os_error.h"

#include <gtest/gtest.h>

namespace {

struct CodeCase {
    int32_t code;
    int errorClass;
    const char* text;
};

// The numbers themselves, not their names: files and messages carry them.
TEST(EngineStatus, ClassesAndTexts)
{
    // From 9500 to 9899 the text carries the distance from 9500: 9502 gives <2>, 9899 gives <399>,
    // and 9900 already has a text of its own. An empty text means that the code has a class but no
    // wording.
    const CodeCase cases[] = {
        {0, 0, ""},
        {9500, 4, "DOS error code <0>"},
        {9502, 4, "DOS error code <2>"},
        {9899, 4, "DOS error code <399>"},
        {9900, 2, "Invalid path name"},
        {9903, 1, "File not found"},
        {10001, 3, "Serious I/O error occurred while in save mode"},
        {10009, 3, "Serious I/O error occurred while in save mode"},
        {10010, 4, "File defect, that can be corrected by reindexing"},
        {10200, 1, "No matching key found"},
        {10299, 1, ""},
        {10300, 4, ""},
        {10360, 2, "No repair during open, because theFileblock is not exclusively used"},
        {10410, 1, "Data file not found"},
        {10446, 4, "Recursive call of Vantrel Isam"},
        {10451, 4, ""},
        {10475, 4, "Error while restructing the data record"},
        // Lock timeouts and another workstation's change are survivable.
        {8100, 2, ""},
        {8101, 2, ""},
        {8102, 2, ""},
        {8103, 4, ""},
        {8104, 4, ""},
        {8105, 4, ""},
        {8106, 4, ""},
        {8107, 4, ""},
        {8108, 4, ""},
        {12345, 4, ""},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IsamErrorClassOf(c.code), c.errorClass);
        EXPECT_EQ(ErrorCodeText(c.code), c.text);
    }
}

TEST(EngineStatus, OtherLanguagesGiveNoTextButKeepTheClasses)
{
    // The setting is global and outlives the test, so it goes back to 2 at the end.
    IsamLanguage = 1;
    EXPECT_EQ(ErrorCodeText(isamerr::InvalidPath), "");
    EXPECT_EQ(ErrorCodeText(isamerr::OsErrorFirst + oserr::FileNotFound), "");
    EXPECT_EQ(IsamErrorClassOf(isamerr::InvalidPath), isamclass::Busy);
    IsamLanguage = 2;
}

TEST(EngineStatus, FirstOperatingSystemFailureWins)
{
    // The first recorded failure is kept, so one left by earlier work would hide the 0x3F00
    // recorded here.
    ClearIsamStatus();
    RecordIsamOsFailure(0x3F00, 6);
    RecordIsamOsFailure(0x4000, 5);
    EXPECT_EQ(IsamOsFunction, 0x3F00);
    EXPECT_EQ(IsamOsError, 6);
    SetIsamError(isamerr::ReadError);
    EXPECT_FALSE(IsamOkFlag);
    EXPECT_EQ(IsamErrorClass(), isamclass::Fatal);
    ClearIsamStatus();
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(IsamOsError, 0);
}

} // namespace
