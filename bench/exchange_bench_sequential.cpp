// The sequential export of every animal: loose files in alphabetical and in
// database order beside one sequential pass of recalls by identifier, the
// alphabetical one also beside the same export in database order, and a
// password archive beside the loose export followed by Info-ZIP's
// "zip -q -P" of its files.
#include "bench/bench_phase.h"
#include "bench/exchange_bench.h"
#include "bench/timed_progress.h"
#include "exchange/sequential/sequential_export.h"
#include "model/common_routines.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

// The space makes quoting necessary in the shell command of LooseThenInfoZip; a single quote in
// here would end that quoting early.
const std::string kPassword = "bench pw";

std::string Target(const char* name)
{
    return (ExchangeBenchBreed().folder / name).string();
}

// The password is set only for an archive; a loose set gets an empty one.
SequentialExportChoices Choices(WalkOrder order, bool archive)
{
    SequentialExportChoices choices;
    choices.order = order;
    choices.records = {true, true};
    choices.archive = archive;
    choices.password = archive ? kPassword : std::string();
    return choices;
}

// An outcome other than Written ends in an exception, so a failed export is not reported as a fast
// one.
void Export(const std::string& target, const SequentialExportChoices& choices)
{
    TimedProgress progress;
    if (WriteSequentialSet(*ExchangeBenchBreed().file, target, choices, progress, {}) !=
        SequentialExportOutcome::Written)
        throw std::runtime_error("sequential export");
}

// The order is a template argument so that each instantiation is a plain function of the state,
// which PHASE can take by name. Both orders write to the same target, Loose.da1.
template <WalkOrder order>
void LooseOurs(benchmark::State& state)
{
    const std::string target = Target("Loose.da1");
    Once(state, [&] { Export(target, Choices(order, false)); });
    // Counts the .da1 file alone, not the other files of the set.
    state.counters["MB .da1"] = static_cast<double>(std::filesystem::file_size(Target("Loose.da1"))) / 1e6;
}

void ArchiveOurs(benchmark::State& state)
{
    // The set is staged in a private folder under TempFolder.
    if (TempFolder.empty())
        TempFolder = ExchangeBenchBreed().folder.string() + '/';
    const std::string target = Target("Archive.zip");
    Once(state, [&] { Export(target, Choices(WalkOrder::Alphabetical, true)); });
    state.counters["MB zip"] = static_cast<double>(std::filesystem::file_size(target)) / 1e6;
}

void LooseThenInfoZip(benchmark::State& state)
{
    const std::string loose = Target("InfoZip.da1");
    const std::string archive = Target("InfoZip.zip");
    // The cd lets zip store bare file names. The old archive is removed first because zip would
    // otherwise update it, and && makes a failed step skip the rest and reach the caller as a
    // nonzero status.
    const std::string command = "cd '" + ExchangeBenchBreed().folder.string() +
                                "' && rm -f InfoZip.zip && zip -q -P '" + kPassword +
                                "' InfoZip.zip InfoZip.da0 InfoZip.da1 InfoZip.da2 InfoZip.da3 "
                                "InfoZip.da4 InfoZip.da5 InfoZip.da6 InfoZip.da7";
    Once(state, [&] {
        Export(loose, Choices(WalkOrder::Alphabetical, false));
        // Created after the export, so the lap covers zip alone while Once covers both.
        Laps laps;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("zip -q -P");
        laps.Lap("zip -q -P");
    });
    state.counters["MB zip"] = static_cast<double>(std::filesystem::file_size(archive)) / 1e6;
}

PHASE("2 sequential export, alphabetical, loose/recall pass", RecallEveryAnimal);
// The database-order export is a reference here and the measured side in phase 3.
PHASE("2 sequential export, alphabetical, loose/database order", LooseOurs<WalkOrder::DatabaseOrder>);
PHASE("2 sequential export, alphabetical, loose/ours", LooseOurs<WalkOrder::Alphabetical>);
PHASE("3 sequential export, database order, loose/recall pass", RecallEveryAnimal);
PHASE("3 sequential export, database order, loose/ours", LooseOurs<WalkOrder::DatabaseOrder>);
PHASE("4 sequential export, alphabetical, password archive/loose export and zip -P", LooseThenInfoZip);
PHASE("4 sequential export, alphabetical, password archive/ours", ArchiveOurs);

} // namespace
