// A title set-up file (.da0) from outside, as the sequential import reads
// it before it lines the set's titles up with the data set's.
#include "exchange/sequential/sequential_title_setup.h"
#include "model/breed_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t at = 0; at < size; ++at) {
        if (data[at] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[at]);
    }
    const SequentialTitleSetup setup = ReadTitleSetup(lines);
    if (setup.titles.size() > kBreedTitles || setup.headings.size() > kMedicalHeadings ||
        setup.rules.size() + setup.phantoms.size() > lines.size())
        std::abort();
    return 0;
}
