// The first lines of a delimited file, as the import's dialog shows them.
#pragma once

#include <string>
#include <string_view>

// The header line (the first) and the sample line (the first line after it
// that is not blank once trimmed; empty when there is none).
struct DelimitedFileStart {
    std::string header;
    std::string sample;
};
DelimitedFileStart HeaderAndSample(std::string_view text);
