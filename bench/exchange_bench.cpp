// The imports and exports on a generated breed of 100,000 animals (seed
// 2026), each phase beside the reference named in its issue, run on the
// same data set in the same run. STIRPEX_BENCH_ANIMALS sets another count.
#include "bench/bench_phase.h"
#include "bench/bench_report.h"
#include "bench/generated_breed.h"
#include "exchange/delimited_export.h"
#include "exchange/delimited_headers.h"
#include "exchange/delimited_record_writer.h"
#include "exchange/line_output_file.h"
#include "model/breed_file.h"
#include "model/dog.h"

#include <filesystem>
#include <string>

namespace {

GeneratedBreed& State()
{
    static GeneratedBreed breed("exchange");
    return breed;
}

void RecallEveryAnimal(benchmark::State& state)
{
    Breed_File& file = *State().file;
    Once(state, [&] {
        TDog dog(file);
        const int32_t total = file.GetNumberOfIDs();
        for (int32_t identifier = 1; identifier <= total; ++identifier)
            benchmark::DoNotOptimize(dog.RecallData(identifier));
    });
}

void DelimitedEveryColumn(benchmark::State& state)
{
    Breed_File& file = *State().file;
    const HeaderMasks masks = CurrentHeaderMasks();
    DelimitedLayout layout;
    for (const DelimitedColumn& column : OfferedColumns(file, masks))
        layout.fields.push_back(HeaderText(column, file, masks));
    const std::string target = (State().folder / "Hound.csv").string();
    Once(state, [&] {
        LineOutputFile output(target, LineOutputFile::Mode::Create);
        output.WriteLine(HeaderLine(layout));
        DelimitedRecordWriter writer(file, layout, masks);
        WriteDelimitedRecords(writer, output, file.GetNumberOfIDs(), [](int32_t) { return true; });
        output.Close();
    });
    state.counters["columns"] = static_cast<double>(layout.fields.size());
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
}

PHASE("1 delimited export, every offered column/reference", RecallEveryAnimal);
PHASE("1 delimited export, every offered column/ours", DelimitedEveryColumn);

} // namespace

int main(int argc, char** argv)
{
    State();
    return RunBenchmarksSideBySide(argc, argv);
}
