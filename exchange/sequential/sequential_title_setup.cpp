/*
 * Parses a title set-up file in one forward pass. ReadTitleSetupLines loads the lines, and
 * ReadTitleSetup walks them with a LineCursor through title definitions, headings, rules and
 * phantom titles, in that order. Titles and headings carry no count, so either section can end on
 * a line that belongs to the next; that line is held in "kept" and handed on. A file cut short
 * gives what was read up to there.
 */
#include "exchange/sequential/sequential_title_setup.h"

#include "exchange/sequential/sequential_format.h"
#include "model/breed_settings.h"
#include "model/line_input_file.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

// The lines one after another; nothing once they are used up.
class LineCursor {
public:
    // Keeps a reference, so the vector has to outlive the cursor.
    explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}
    std::optional<std::string> Next()
    {
        if (next_ >= lines_.size())
            return std::nullopt;
        return lines_[next_++];
    }
    bool AtEnd() const { return next_ >= lines_.size(); }

private:
    const std::vector<std::string>& lines_;
    size_t next_ = 0;
};

TitleDefinitionLine SplitDefinition(std::string_view line)
{
    TitleDefinitionLine definition;
    const size_t first = line.find(',');
    definition.abbr = line.substr(0, first);
    if (first == std::string_view::npos)
        return definition;
    const size_t last = line.rfind(',');
    if (last == first) {
        definition.name = line.substr(first + 1);
        return definition;
    }
    // "CH,Champion, Senior,Before" gives the abbreviation "CH", the name "Champion, Senior" and
    // the place "Before".
    definition.name = line.substr(first + 1, last - first - 1);
    definition.place = line.substr(last + 1);
    return definition;
}

// The count after `prefix` (when the line starts with it); 0 for anything
// that is not a number, and for a negative one.
size_t CountAfter(std::string_view line, std::string_view prefix)
{
    if (line.starts_with(prefix))
        line.remove_prefix(prefix.size());
    int64_t count = 0;
    // from_chars skips no spaces and reports overflow as an error, so "12" gives 12, while " 12",
    // "12x" and a number beyond 64 bits give 0.
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
    return error == std::errc() && end == line.data() + line.size() && count > 0 ? static_cast<size_t>(count) : 0;
}

} // namespace

SequentialTitleSetup ReadTitleSetup(const std::vector<std::string>& lines)
{
    SequentialTitleSetup setup;
    LineCursor cursor(lines);
    cursor.Next(); // "Titles Are Customized" or "Titles Are AKC Standard"
    std::optional<std::string> kept;
    while (setup.titles.size() < kBreedTitles) {
        std::optional<std::string> line = cursor.Next();
        if (!line)
            break;
        if (line->find(',') == std::string::npos) {
            kept = std::move(line);
            break;
        }
        setup.titles.push_back(SplitDefinition(*line));
    }
    const auto take = [&]() -> std::optional<std::string> {
        std::optional<std::string> line = kept ? std::move(kept) : cursor.Next();
        // Moving out of an optional leaves it engaged, so without the reset the next call would
        // hand out the moved-from line instead of reading on.
        kept.reset();
        return line;
    };
    while (setup.headings.size() < kMedicalHeadings) {
        std::optional<std::string> line = take();
        if (!line)
            break;
        if (line->find("Title Rule Count") != std::string::npos) {
            kept = std::move(line);
            break;
        }
        setup.headings.push_back(std::move(*line));
    }
    if (const std::optional<std::string> count = take()) {
        for (size_t rule = CountAfter(*count, kTitleRuleCount); rule > 0 && !cursor.AtEnd(); --rule) {
            // An empty line is not stored but still uses up one of the count, which keeps the
            // phantom count at the line where it is looked for.
            std::string text = *cursor.Next();
            if (!text.empty())
                setup.rules.push_back(std::move(text));
        }
    }
    if (const std::optional<std::string> count = cursor.Next()) {
        for (size_t phantom = CountAfter(*count, kPhantomTitleCount); phantom > 0 && !cursor.AtEnd(); --phantom) {
            const std::string line = *cursor.Next();
            if (line.find(',') != std::string::npos)
                setup.phantoms.push_back(SplitDefinition(line));
        }
    }
    return setup;
}

std::vector<std::string> ReadTitleSetupLines(const std::string& path)
{
    std::vector<std::string> lines;
    LineInputFile file(path);
    for (std::string line; file.ReadLine(line);)
        lines.push_back(std::move(line));
    return lines;
}
