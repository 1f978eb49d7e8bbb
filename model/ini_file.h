// A settings file in the Windows INI format (.cfg, .sup, .int), held in
// memory. Sections and keys are matched without regard to letter case, the
// first of duplicates wins, values are read trimmed. Lines the program does
// not know (other keys, comments, blank lines) keep their place and their
// bytes; a changed key is rewritten in place as "key=value" and a new one goes
// after the last key of its section. Lines are written with CR LF. Text is
// Windows-1252 bytes, passed through unchanged.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An existing file that cannot be read, or a file that cannot be written.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    // Reads the file, its name resolved without regard to letter case. A
    // missing file reads as empty; any other read failure throws IniFileError.
    explicit IniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;
    // The key names of the section in file order.
    std::vector<std::string> ReadSection(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // A value that is not a decimal 32-bit integer gives the default.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // Read as an integer: any value other than 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // A section name holding ']' or a line break, a key that is empty or holds
    // '=' or a line break, and a value holding a line break would corrupt the
    // file: they throw std::invalid_argument.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    // Written as 1 or 0.
    void WriteBool(std::string_view section, std::string_view key, bool value);

    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    // Writes the whole file through a temporary file renamed over it.
    void UpdateFile() const;
    // The file's text as UpdateFile writes it.
    std::string Text() const;

private:
    struct Line {
        std::string text; // as read or as last written, without the line break
        bool isKey = false;
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        bool hasHeader = false; // false only for the lines before the first header
        std::vector<Line> lines;
    };

    void Parse(std::string_view text);
    const Section* FindSection(std::string_view section) const;
    Section* FindSection(std::string_view section);
    static constexpr size_t kNoKey = static_cast<size_t>(-1);
    // Index of the key's line in the section, or kNoKey.
    static size_t FindKey(const Section& section, std::string_view key);

    std::string fileName_;
    std::vector<Section> sections_;
};
