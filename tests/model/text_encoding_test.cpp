/*
 * Converts text between UTF-8 and Windows-1252 in both directions, then checks the import step
 * that tells the two apart. The converters are run against each other, so each table row is proved
 * both ways. Refusals are caught as TextEncodingError and recognised by a fragment of the message.
 * The import tests pass whole texts, line ends included, and expect either Windows-1252 or an
 * ImportTextLineError that carries the line number.
 */
#include "model/text_encoding.h"

#include <gtest/gtest.h>

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip)
{
    // The string starts with a zero byte, so it has to travel as a std::string; a C string would
    // end there.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(TextEncoding, ConvertsTheWindowsCharacters)
{
    struct Case {
        const char* cp1252;
        const char* utf8;
    };
    // A hex escape swallows every hex digit after it, so "\x93" and "Ch" stay separate literals;
    // joined, the C would become part of the escape.
    const Case cases[] = {
        {"Rex", "Rex"},
        {"\x80", "\xE2\x82\xAC"},       // euro sign
        {"M\xFCller", "M\xC3\xBCller"}, // u with diaeresis
        {"\x93"
         "Ch\x94",
         "\xE2\x80\x9C"
         "Ch\xE2\x80\x9D"},   // curly quotes
        {"\x9F", "\xC5\xB8"}, // Y with diaeresis
        {"\x81", "\xC2\x81"}, // unassigned byte kept as a control character
        {"\xA0", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.cp1252;
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(TextEncoding, RefusesWhatWindows1252CannotHold)
{
    struct Case {
        const char* name;
        const char* utf8;
        const char* messagePart;
    };
    // Positions in the messages count from 1: in "ab\xC3" the unfinished sequence starts at byte
    // 3.
    const Case cases[] = {
        {"ideograph", "Rex \xE4\xB8\xAD", "U+4E2D"},
        {"control 80, whose byte is the euro sign", "\xC2\x80", "U+0080"},
        {"emoji", "\xF0\x9F\x90\xB6", "U+1F436"},
        {"truncated sequence", "ab\xC3", "byte 3"},
        {"lone continuation byte", "\x80", "byte 1"},
        {"overlong slash", "\xC0\xAF", "not valid UTF-8"},
        {"surrogate", "\xED\xA0\x80", "not valid UTF-8"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        try {
            Utf8ToCp1252(c.utf8);
            // Reached only when nothing was thrown; the failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const TextEncodingError& e) {
            EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ImportedText, ReadsUtf8AndLeavesWindows1252Alone)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string cp1252;
    };
    const Case cases[] = {
        {"ASCII", "Rex|Bella\r\n", "Rex|Bella\r\n"},
        {"UTF-8 with the byte-order mark", "\xEF\xBB\xBFM\xC3\xBCller\n", "M\xFCller\n"},
        {"UTF-8 without the mark", "Rex\nM\xC3\xBCller\n", "Rex\nM\xFCller\n"},
        {"Windows-1252", "M\xFCller\n\x93Rex\x94\n", "M\xFCller\n\x93Rex\x94\n"},
        {"only the mark", "\xEF\xBB\xBF", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportedTextToCp1252(c.bytes), c.cp1252) << c.name;
    EXPECT_TRUE(IsValidUtf8("M\xC3\xBCller"));
    EXPECT_FALSE(IsValidUtf8("M\xFCller"));
}

TEST(ImportedText, NamesTheLineOfACharacterWindows1252Lacks)
{
    try {
        ImportedTextToCp1252("Name\nRex\nBella \xE4\xB8\xAD\n");
        ADD_FAILURE() << "accepted";
    } catch (const ImportTextLineError& e) {
        EXPECT_EQ(e.line, 3);
        EXPECT_NE(std::string(e.what()).find("Line 3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("U+4E2D"), std::string::npos) << e.what();
    }
}
