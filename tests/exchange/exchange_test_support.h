// Shared by the exchange tests: a private folder that is also TempFolder,
// sample data, and the outside tools the interoperability tests call.
#pragma once

#include "tests/model/scoped_temp_folder.h"
#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace exchange_test {

class FolderTest : public ::testing::Test {
protected:
    std::string File(const std::string& name) const { return folder_.File(name); }
    void Write(const std::string& name, const std::string& bytes) const { folder_.Write(name, bytes); }
    std::string Read(const std::string& name) const { return folder_.Read(name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder_.Path() / name); }
    // Names in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so tests can compare the list
        // with a constant only after this sort.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder folder_;

private:
    // Must stay declared after folder_: members are built in declaration order and this one reads
    // that folder's path. It is also destroyed first, while the folder object still exists.
    ScopedTempFolder tempFolder_{folder_.Path().string() + '/'};
};

// A file of tests/exchange/golden: the bytes a writer must give.
inline std::string Golden(const std::string& name)
{
    return FileBytes(std::filesystem::path(STIRPEX_EXCHANGE_TEST_DATA) / "golden" / name);
}

// The same size and seed give the same bytes on every run, since the standard fixes the output of
// mt19937.
inline std::string RandomBytes(size_t size, uint32_t seed = 1)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// Lines of words, as a report or a sequential file holds them.
inline std::string TextBytes(size_t size, uint32_t seed = 2)
{
    static const char* const words[] = {"Champion", "Rough", "Collie", "of", "Glenmoor", "bitch",  "dog", "sire", "dam",
                                        "1998",     "AKC",   "Best",   "in", "Show",     "Kennel", "the", "\r\n"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size) {
        text += words[random() % std::size(words)];
        text += ' ';
    }
    // The loop stops at or past the size wanted, so the cut may fall inside a word or between a
    // carriage return and its line feed.
    text.resize(size);
    return text;
}

// Long stretches of a few byte values, as an engine data file holds.
inline std::string RepetitiveBytes(size_t size, uint32_t seed = 3)
{
    std::mt19937 random(seed);
    std::string bytes;
    // Each run is 1 to 300 copies of one of four bytes: zero, space, FF or "Z". The literal is
    // indexed, so its leading zero byte is a choice like the others and not an end of text.
    while (bytes.size() < size)
        bytes.append(1 + random() % 300, static_cast<char>("\0\x20\xFFZ"[random() % 4]));
    bytes.resize(size);
    return bytes;
}

inline std::string Hex(const std::string& bytes)
{
    std::string text;
    // Room for a space, two digits and the closing zero. Bytes 0A FF give "0A FF", with no space
    // before the first.
    char cell[4];
    for (unsigned char byte : bytes) {
        std::snprintf(cell, sizeof cell, "%s%02X", text.empty() ? "" : " ", byte);
        text += cell;
    }
    return text;
}

inline bool HaveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's exit status; its output goes to `output` when given.
inline int RunCommand(const std::string& command, std::string* output = nullptr)
{
    // Standard error is joined to the pipe, so a tool's complaints appear in the output too.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    // A command ended by a signal gives -1, as does a pipe that could not be opened; neither can
    // be confused with an exit status, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

} // namespace exchange_test

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave the test running.
#define SKIP_WITHOUT_TOOL(name)                                                                                        \
    do {                                                                                                               \
        if (!exchange_test::HaveTool(name))                                                                            \
            GTEST_SKIP() << name << " is not installed; this interoperability check is left out.";                     \
    } while (false)
