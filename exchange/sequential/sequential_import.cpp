/*
 * Imports a sequential file set into the open data set. The record files are taken in number
 * order, and each non-empty line passes through ReadSequentialRecord into one reused
 * SequentialIncoming, then on to the alias import or the animal merge. Between reading and
 * storing, MappingNotes looks at the same incoming records and reports titles and headings whose
 * data found no defined place. One lock, one log and one running byte count serve the whole run.
 */
#include "exchange/sequential/sequential_import.h"

#include "engine/file_names.h"
#include "exchange/exchange_progress.h"
#include "exchange/import/import_alias.h"
#include "exchange/import/import_animals.h"
#include "exchange/import/import_lock.h"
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

// What the set's titles and headings brought that found no place, or only
// an undefined one; each said once per import.
class MappingNotes {
public:
    MappingNotes(const SequentialImportChoices& choices, const BreedSettings& settings, LineSink& report)
        : choices_(choices), settings_(settings), report_(report)
    {
    }

    // Has to run after a record is read and before the next one, since ReadSequentialRecord resets
    // the dated and dropped sets that are examined here.
    void Note(const SequentialIncoming& incoming)
    {
        for (size_t title = 1; title < incoming.datedTitles.size(); ++title) {
            if (!incoming.datedTitles[title] || saidTitles_[title])
                continue;
            // The target can be kUnmapped. File title 5 mapped to -1 gets the first message;
            // mapped to 40, which has no abbreviation in the data set, it gets the second,
            // provided the file itself names title 5.
            const int32_t target = choices_.maps.titles[title];
            if (incoming.droppedTitles[title]) {
                Say("Title " + std::to_string(title) + " (" + choices_.fileTitleAbbrs[title] +
                        ") of the sequential files has no place in this data set:",
                    "its dates were not imported.");
            } else if (!choices_.fileTitleAbbrs[title].empty() && target >= 1 &&
                       settings_.GetTitleAbbr(target).empty()) {
                Say(choices_.fileTitleAbbrs[title] + ": dates stored on undefined title " + std::to_string(target),
                    "Define the title, or clear its dates.");
            } else {
                // A title with nothing to report stays unmarked and is looked at again with the
                // next record that dates it.
                continue;
            }
            saidTitles_.set(title);
        }
        for (size_t heading = 1; heading < incoming.droppedHeadings.size(); ++heading) {
            if (!incoming.droppedHeadings[heading] || saidHeadings_[heading])
                continue;
            Say("Heading " + std::to_string(heading) + " (" + choices_.fileHeadings[heading] +
                    ") of the sequential files has no place in this data set:",
                "its clearances were not imported.");
            saidHeadings_.set(heading);
        }
    }

private:
    void Say(const std::string& first, const std::string& second)
    {
        report_.WriteLine(first);
        report_.WriteLine(second);
        WriteImportSeparator(report_);
    }

    const SequentialImportChoices& choices_;
    const BreedSettings& settings_;
    LineSink& report_;
    std::bitset<64> saidTitles_;
    std::bitset<7> saidHeadings_;
};

} // namespace

bool ImportSequentialRecords(Breed_File& file, const std::string& reportName, const SequentialImportChoices& choices,
                             ExchangeProgress& progress, const WrongVersionHandler& wrongVersion)
{
    // Summed in 64 bits and narrowed only after the division: 3,000,000,000 bytes give 2929687
    // kilobytes. The added 1 keeps the range above zero for a set smaller than one kilobyte.
    uint64_t total = 0;
    for (int number = AnimalFile; number < kSequentialFiles; ++number)
        total += FileSizeOrZero(SetFile(choices.base, number));
    // The meter counts kilobytes: a set of several gigabytes still fits it.
    progress.ShowMeter1(kSequentialImportProgress, static_cast<int32_t>(total / 1024 + 1));
    // Taken before the settings change and held until the function returns, also after a stop.
    ImportLock lock(file);
    // Replaces only the BreedSettings part of the data set. It comes before the records because
    // MappingNotes looks up title abbreviations in these settings.
    if (choices.settings) {
        static_cast<BreedSettings&>(file) = *choices.settings;
        Write_Setup(file);
    }
    ImportLogFiles logFiles(reportName, choices.customization);
    ImportLog& log = logFiles.Log();
    // One instance serves every file: its cut counts add up for the final report, and parentsNamed
    // carries over from line to line.
    SequentialIncoming incoming(file);
    TDog owner(file);
    MappingNotes notes(choices, file, log.report);
    MergedParents merged;
    uint64_t done = 0;
    bool cancelled = false;
    for (int number = AnimalFile; number < kSequentialFiles && !cancelled; ++number) {
        const std::string path = SetFile(choices.base, number);
        SequentialInputFile input(path);
        // Such an input yields no lines, so the loop below ends at once and the import goes on
        // with the next file.
        if (input.GetState() == SequentialInputFile::State::WrongVersion && wrongVersion)
            wrongVersion(path);
        // Records follow the heading and the version line.
        ImportOrigin origin{.source = path, .line = 2};
        for (std::string line; !cancelled && input.ReadNextLine(line);) {
            ++origin.line;
            // Empty lines are counted but not imported, so origin.line keeps matching the file;
            // its first record line is 3.
            if (!line.empty()) {
                ReadSequentialRecord(number, line, choices.maps, choices.nameCase, incoming);
                notes.Note(incoming);
                // Alias lines bypass the merge and use `owner` as their work record. What `merged`
                // remembers is dropped afterwards, so the next animal is merged without it.
                if (number == AliasFile) {
                    ImportAliasLine(owner, incoming.animal.GetName(), incoming.alias, log.report, origin);
                    merged.Forget();
                } else {
                    ImportAnimalWithParents(incoming.animal, incoming.sire, incoming.dam, log,
                                            choices.ignoreMinorDifferences, origin, merged);
                }
            }
            // Asked after the record is stored, so a stop takes effect between records. `done`
            // holds the bytes of finished files, BytesRead those of the current one.
            cancelled = !progress.SetPosition1(static_cast<int32_t>((done + input.BytesRead()) / 1024));
        }
        done += input.BytesRead();
    }
    // Reached after a stop as well, so the report covers the texts cut up to that point.
    incoming.cuts.WriteReport(log.report);
    if (choices.simulate) {
        WriteImportSeparator(log.report);
        log.report.WriteLine("End of Simulation ErrorFile");
        WriteImportSeparator(log.report);
    }
    logFiles.Close();
    return !cancelled;
}
