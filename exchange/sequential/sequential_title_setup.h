// The title set-up file (.da0) of a sequential set as read: the set's title
// definitions in their order, its medical headings, title display rules and
// phantom titles. The import lines them up with the data set's own.
//
// The file is trusted in nothing: a title line with more commas than two
// keeps its name whole (abbreviation to the first comma, place word after
// the last), and the counts of rules and phantom titles stop at the end of
// the file.
#pragma once

#include <string>
#include <vector>

struct TitleDefinitionLine {
    std::string abbr;
    std::string name;
    std::string place; // a place word, "After" to "Never", as the file has it
};

struct SequentialTitleSetup {
    std::vector<TitleDefinitionLine> titles; // file title 1 first; at most 63
    std::vector<std::string> headings;       // heading 1 first; at most 6
    std::vector<std::string> rules;          // the non-empty ones
    std::vector<TitleDefinitionLine> phantoms;
};

// From every line of the file, its first ("Titles Are ...") included.
SequentialTitleSetup ReadTitleSetup(const std::vector<std::string>& lines);

// The lines of the file; none when it cannot be read.
std::vector<std::string> ReadTitleSetupLines(const std::string& path);
