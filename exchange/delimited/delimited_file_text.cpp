/*
 * Splits off the first line and the first later line with content; a text without lines leaves
 * both empty.
 */
#include "exchange/delimited/delimited_file_text.h"

#include "exchange/import/imported_text_file.h"
#include "model/text_basics.h"

DelimitedFileStart HeaderAndSample(std::string_view text)
{
    DelimitedFileStart start;
    size_t position = 0;
    std::string_view line;
    if (!NextTextLine(text, position, line))
        return start;
    start.header = line;
    while (NextTextLine(text, position, line)) {
        // Trimming serves the test only; the sample keeps its spaces.
        if (!TrimText(line).empty()) {
            start.sample = line;
            break;
        }
    }
    return start;
}
