/*
 * Loads a settings file into sections of lines, answers and edits keys in memory, and writes the
 * whole text back. The constructor reads and parses; lookups find a section first and then a key
 * in it, and the first match wins. Writing and deleting change the lines in memory, and UpdateFile
 * puts them on disk. Each line keeps its raw text beside the parsed key and value, so comments,
 * blank lines and lines that are not understood survive a rewrite.
 */
#include "model/ini_file.h"

#include "engine/file_names.h"
#include "model/text_basics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <sys/stat.h>

namespace {

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string SystemErrorText()
{
    return std::strerror(errno);
}

} // namespace

IniFile::IniFile(std::string fileName) : fileName_(ResolveFileName(fileName))
{
    std::FILE* file = std::fopen(fileName_.c_str(), "rb");
    if (!file) {
        // A missing file counts as empty settings: Parse is not run, sections_ stays empty, and
        // the first write adds a section.
        if (errno == ENOENT)
            return;
        throw IniFileError("Cannot read the settings file \"" + fileName_ + "\": " + SystemErrorText());
    }
    std::string content;
    char buffer[8192];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    const std::string reason = SystemErrorText();
    std::fclose(file);
    if (failed)
        throw IniFileError("Cannot read the settings file \"" + fileName_ + "\": " + reason);
    Parse(content);
}

void IniFile::Parse(std::string_view text)
{
    // Lines above the first header go into a section without one. FindSection passes over it, so
    // these lines are written back but no lookup reaches them.
    sections_.push_back(Section{});
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        const std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // CR LF is one break, and a lone CR or LF is one too. In "a\r\nb" the break is found at 1
        // and reading goes on at 3, so no empty line arises in between.
        if (end == std::string_view::npos)
            pos = text.size();
        else
            pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);

        const std::string_view trimmed = TrimText(raw);
        if (!trimmed.empty() && trimmed.front() == '[') {
            // Without a "]" the name runs to the end of the line. Text behind the bracket is no
            // part of the name and lives on in the raw line only.
            const size_t close = trimmed.find(']');
            Section section;
            section.name = std::string(
                TrimText(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
            section.hasHeader = true;
            section.lines.push_back(Line{std::string(raw), false, {}, {}});
            sections_.push_back(std::move(section));
            continue;
        }
        Line line{std::string(raw), false, {}, {}};
        const size_t equals = raw.find('=');
        // The first "=" divides the line, so a value may hold more of them: "a = b=c" gives the
        // key "a" and the value "b=c". Comment lines beginning with ";" are kept as plain text
        // even when they contain "=".
        if (equals != std::string_view::npos && !trimmed.empty() && trimmed.front() != ';') {
            line.isKey = true;
            line.key = std::string(TrimText(raw.substr(0, equals)));
            line.value = std::string(TrimText(raw.substr(equals + 1)));
        }
        sections_.back().lines.push_back(std::move(line));
    }
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const
{
    for (const Section& s : sections_) {
        if (s.hasHeader && SameText(s.name, section))
            return &s;
    }
    return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view section)
{
    // Casting const away is sound here, because this overload runs on an object that is not const.
    return const_cast<Section*>(std::as_const(*this).FindSection(section));
}

size_t IniFile::FindKey(const Section& section, std::string_view key)
{
    for (size_t i = 0; i < section.lines.size(); ++i) {
        if (section.lines[i].isKey && SameText(section.lines[i].key, key))
            return i;
    }
    return kNoKey;
}

bool IniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    return s && FindKey(*s, key) != kNoKey;
}

std::vector<std::string> IniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        if (s.hasHeader)
            names.push_back(s.name);
    }
    return names;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section)) {
        for (const Line& line : s->lines) {
            if (line.isKey)
                keys.push_back(line.key);
        }
    }
    return keys;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const Section* s = FindSection(section);
    const size_t index = s ? FindKey(*s, key) : kNoKey;
    return std::string(index != kNoKey ? std::string_view(s->lines[index].value) : defaultValue);
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    int32_t value;
    // A value that ReadDecimal does not accept gives the default instead of an error.
    return ReadDecimal(ReadString(section, key, {}), value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any number other than 0 counts as true, so a stored "2" reads as true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // All checks come before the first change, so a refused call leaves the settings as they were.
    // The characters refused here would make Parse divide the text differently at the next load: a
    // "]" would end the section name early, and a line break would start a new line.
    if (section.find(']') != std::string_view::npos || HasLineBreak(section))
        throw std::invalid_argument("A settings section name cannot hold ']' or a line break.");
    if (TrimText(key).empty() || key.find('=') != std::string_view::npos || HasLineBreak(key))
        throw std::invalid_argument("A settings key must not be empty and cannot hold '=' or a line break.");
    if (HasLineBreak(value))
        throw std::invalid_argument("A settings value cannot hold a line break.");

    Line written{std::string(key) + "=" + std::string(value), true, std::string(TrimText(key)),
                 std::string(TrimText(value))};
    Section* s = FindSection(section);
    if (!s) {
        Section added;
        added.name = std::string(section);
        added.hasHeader = true;
        added.lines.push_back(Line{"[" + added.name + "]", false, {}, {}});
        sections_.push_back(std::move(added));
        // Fetched after push_back, which may move the sections.
        s = &sections_.back();
    }
    if (const size_t index = FindKey(*s, key); index != kNoKey) {
        // The key keeps the spelling it has in the file.
        Line& existing = s->lines[index];
        written.key = existing.key;
        // The spacing around "=" is not kept: writing 4 over "Size = 3" gives "Size=4".
        written.text = existing.key + "=" + std::string(value);
        existing = std::move(written);
        return;
    }
    // A new key goes behind the last key of the section, so blank lines and comments that close
    // the section stay below it. With the header, "A=1" and a blank line, the key is inserted at
    // index 2. In a section without keys it comes right after the header.
    size_t insertAt = s->hasHeader ? 1 : 0;
    for (size_t i = 0; i < s->lines.size(); ++i) {
        if (s->lines[i].isKey)
            insertAt = i + 1;
    }
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(written));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    Section* s = FindSection(section);
    // Removes the first matching line alone; a comment above it stays.
    if (const size_t index = s ? FindKey(*s, key) : kNoKey; index != kNoKey)
        s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(index));
}

void IniFile::EraseSection(std::string_view section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it) {
        if (it->hasHeader && SameText(it->name, section)) {
            // Comments and blank lines up to the next header go with the section, since they are
            // among its lines. The return is needed because erase invalidates the iterator.
            sections_.erase(it);
            return;
        }
    }
}

std::string IniFile::Text() const
{
    std::string text;
    for (const Section& s : sections_) {
        for (const Line& line : s.lines) {
            text += line.text;
            // Every line ends in CR LF, the last one included, whatever breaks the file had when
            // it was read.
            text += "\r\n";
        }
    }
    return text;
}

// Writes the text to a temporary file beside the target and then renames it over the target. The
// old file is not touched until the new one is complete, so a failure while writing leaves the
// earlier settings in place.
void IniFile::UpdateFile() const
{
    // The replacement keeps the file's permissions; a file without any write
    // permission is read-only, as with the read-only attribute on Windows.
    struct stat existing;
    const bool exists = ::stat(fileName_.c_str(), &existing) == 0;
    if (exists && (existing.st_mode & 0222) == 0)
        throw IniFileError("Cannot write the settings file \"" + fileName_ + "\": it is read-only.");
    const std::string temporary = fileName_ + ".new~";
    const std::string text = Text();
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        throw IniFileError("Cannot write the settings file \"" + fileName_ + "\": " + SystemErrorText());
    if (exists)
        ::fchmod(::fileno(file), existing.st_mode & 07777);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes what is still buffered, so a full disk may show only here. It has a
    // statement of its own so that the file is closed even after a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), fileName_.c_str()) != 0) {
        // Read before remove, which may overwrite errno.
        const std::string reason = SystemErrorText();
        std::remove(temporary.c_str());
        throw IniFileError("Cannot write the settings file \"" + fileName_ + "\": " + reason);
    }
}
