#include "exchange/sequential/sequential_import.h"

#include "engine/file_names.h"
#include "exchange/exchange_progress.h"
#include "exchange/import/data_set_lock.h"
#include "exchange/import/import_alias.h"
#include "exchange/import/import_animals.h"
#include "exchange/import/import_log.h"
#include "exchange/sequential/sequential_format.h"
#include "exchange/sequential/sequential_input_file.h"
#include "model/breed_file.h"
#include "model/line_input_file.h"
#include "model/setup_file.h"

#include <array>
#include <bitset>

namespace {

constexpr char kSequentialImportProgress[] = "Sequential File Progress";

std::string SetFile(const std::string& base, int number)
{
    return ResolveFileName(base + '.' + kSequentialExtensions[number]);
}

void ReportDroppedTitles(const std::bitset<64>& titles, const SequentialImportChoices& choices, LineSink& report)
{
    for (size_t title = 0; title < titles.size(); ++title) {
        if (!titles[title])
            continue;
        report.WriteLine("Title " + std::to_string(title) + " (" + choices.fileTitleAbbrs[title] +
                         ") of the sequential files has no place in this data set:");
        report.WriteLine("its dates were not imported.");
        WriteImportSeparator(report);
    }
}

} // namespace

bool ImportSequentialRecords(Breed_File& file, const std::string& reportName, const SequentialImportChoices& choices,
                             ExchangeProgress& progress, const WrongVersionHandler& wrongVersion)
{
    uint64_t total = 0;
    for (int number = AnimalFile; number < kSequentialFiles; ++number)
        total += FileSizeOrZero(SetFile(choices.base, number));
    // The meter counts kilobytes: a set of several gigabytes still fits it.
    progress.ShowMeter1(kSequentialImportProgress, static_cast<int32_t>(total / 1024 + 1));
    DataSetLock lock(file);
    if (choices.settings) {
        static_cast<BreedSettings&>(file) = *choices.settings;
        Write_Setup(file);
    }
    ImportLogFiles logFiles(reportName, choices.customization);
    ImportLog& log = logFiles.Log();
    SequentialIncoming incoming(file);
    TDog owner(file);
    MergedParents merged;
    std::bitset<64> reportedTitles;
    uint64_t done = 0;
    bool cancelled = false;
    for (int number = AnimalFile; number < kSequentialFiles && !cancelled; ++number) {
        const std::string path = SetFile(choices.base, number);
        SequentialInputFile input(path);
        if (input.GetState() == SequentialInputFile::State::WrongVersion && wrongVersion)
            wrongVersion(path);
        // Records follow the heading and the version line.
        ImportOrigin origin{.source = path, .line = 2};
        for (std::string line; !cancelled && input.ReadNextLine(line);) {
            ++origin.line;
            if (!line.empty()) {
                ReadSequentialRecord(number, line, choices.maps, choices.nameCase, incoming);
                ReportDroppedTitles(incoming.droppedTitles & ~reportedTitles, choices, log.report);
                reportedTitles |= incoming.droppedTitles;
                if (number == AliasFile) {
                    ImportAliasLine(owner, incoming.animal.GetName(), incoming.alias, log.report, origin);
                    merged.Forget();
                } else {
                    ImportAnimalWithParents(incoming.animal, incoming.sire, incoming.dam, log,
                                            choices.ignoreMinorDifferences, origin, merged);
                }
            }
            cancelled = !progress.SetPosition1(static_cast<int32_t>((done + input.BytesRead()) / 1024));
        }
        done += input.BytesRead();
    }
    incoming.cuts.WriteReport(log.report);
    if (choices.simulate) {
        WriteImportSeparator(log.report);
        log.report.WriteLine("End of Simulation ErrorFile");
        WriteImportSeparator(log.report);
    }
    logFiles.Close();
    return !cancelled;
}
