// A whole kennel-club list from outside, as the import reads it: the first
// byte chooses the list (stud book or new titles), "Ignore Minor
// Differences" and the error list's rows; the rest is the file, converted as
// an imported list and merged line by line into a new data set with its
// report and error list. The reader must complete, and nothing but the data
// set, the report and the error list may land in the folder.
#include "exchange/exchange_progress.h"
#include "exchange/import/import_error_list.h"
#include "exchange/kennel_list/kennel_list_import.h"
#include "model/common_routines.h"
#include "model/text_encoding.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace {

class GoOnProgress : public ExchangeProgress {
public:
    void ShowMeter1(std::string_view, int32_t) override {}
    void ShowMeter2(std::string_view, int32_t) override {}
    bool SetPosition1(int32_t) override { return true; }
    bool SetPosition2(int32_t) override { return true; }
};

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder work;
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const std::span<const uint8_t> rest = input.Rest();
    std::string text;
    try {
        text = ImportedTextToCp1252(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
    } catch (const ImportTextLineError&) {
        return 0; // refused before the import starts
    }
    work.Write("Set.cfg", kFuzzBreedSettings);
    const QuietModel model(work);
    const std::string savedReports = std::exchange(ReportsFolder, work.Path() + "/");
    CurrentBreedFile = Breed_File::Init(work.File("Set"), false, false);
    Check(CurrentBreedFile != nullptr);

    KennelListChoices choices;
    choices.publication = 14405;
    choices.ignoreMinorDifferences = (choice & 2) != 0;
    choices.customization = (choice & 4) != 0 ? kCustomImportErrorRows : 0;
    choices.currentYear = 2026;
    GoOnProgress progress;
    const KennelList list = (choice & 1) != 0 ? KennelList::NewTitles : KennelList::StudBook;
    Check(ImportKennelList(*CurrentBreedFile, list, work.File("report.txt"), text, choices, progress));
    CloseBreedFile(CurrentBreedFile);
    ReportsFolder = savedReports;

    std::set<std::string> landed;
    for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
        landed.insert(entry.path().filename().string());
    for (const char* name : {"report.txt", "ImportErrors.csv", "Set.cfg", "Set.DAT", "Set.IX"})
        landed.erase(name);
    landed.erase("Set.DIA");
    Check(landed.empty());
    return 0;
}
