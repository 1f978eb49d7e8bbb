// The delimited export of every animal with every offered column, beside a
// recall of every animal: the work no export can do without.
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/timed_progress.h"
#include "exchange/delimited/delimited_export.h"
#include "model/breed_file.h"
#include "model/dog.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// Columns and headers are worked out before Once, so the timed run holds only the writing of the
// file.
void DelimitedEveryColumn(benchmark::State& state)
{
    GeneratedBreed& breed = ExchangeBenchBreed();
    Breed_File& file = *breed.file;
    const HeaderMasks masks = CurrentHeaderMasks();
    // The layout names its fields by header text, in the order OfferedColumns gives them; the same
    // masks go to the header lookup and to the export.
    DelimitedLayout layout;
    for (const DelimitedColumn& column : OfferedColumns(file, masks))
        layout.fields.push_back(HeaderText(column, file, masks));
    const std::string target = (breed.folder / "Hound.csv").string();
    Once(state, [&] {
        TimedProgress progress;
        if (!WriteDelimitedDataSetFile(file, target, layout, masks, progress))
            throw std::runtime_error("export");
    });
    state.counters["columns"] = static_cast<double>(layout.fields.size());
    // Decimal megabytes, read from the finished file: 25,000,000 bytes show as 25.
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
}

PHASE("1 delimited export, every offered column/reference", RecallEveryAnimal);
PHASE("1 delimited export, every offered column/ours", DelimitedEveryColumn);

} // namespace
