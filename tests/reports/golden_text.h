// Report text compared with the expected text checked in under
// tests/reports/golden. Run the tests with STIRPEX_UPDATE_GOLDEN=1 in the
// environment to write the files from the output instead; read every
// changed file before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace reports_test {

// The text's lines, without their line ends.
inline std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

inline ::testing::AssertionResult MatchesGolden(const std::string& text, const std::string& name)
{
    const std::string path = std::string(STIRPEX_GOLDEN_DIR) + "/" + name;
    const char* update = std::getenv("STIRPEX_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return ::testing::AssertionFailure() << "no file " << path << "; the output was:\n" << text;
    std::ostringstream expected;
    expected << file.rdbuf();
    if (expected.str() == text)
        return ::testing::AssertionSuccess();
    std::istringstream want(expected.str()), got(text);
    std::string wantLine, gotLine;
    for (int line = 1;; ++line) {
        const bool moreWanted = static_cast<bool>(std::getline(want, wantLine));
        const bool moreGot = static_cast<bool>(std::getline(got, gotLine));
        if (!moreWanted && !moreGot)
            break;
        if (moreWanted != moreGot || wantLine != gotLine)
            return ::testing::AssertionFailure() << name << " differs at line " << line << ":\n  expected [" << wantLine
                                                 << "]\n  written  [" << gotLine << "]\nthe output was:\n"
                                                 << text;
    }
    return ::testing::AssertionFailure() << name << " differs in its line ends; the output was:\n" << text;
}

} // namespace reports_test
