// The breed set-up of a data set to be imported, from outside: the input is
// its ".cfg", read as the import's source opens it (read-only), then merged
// into a fixed open data set's settings, answering the loss questions with
// OK or Cancel. Cancel must leave the target as it was; otherwise every map
// entry must name a target title or heading with the source's abbreviation
// or heading text, and the merged settings must survive their settings file.
#include "tests/fuzz/fuzz_support.h"

#include "exchange/data_set_import/breed_setup_merge.h"
#include "model/ini_file.h"
#include "model/model_error.h"
#include "model/setup_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const bool goOn = (input.Byte() & 1) != 0;
    FuzzFolder folder;
    folder.Write("Source.cfg", input.Rest());
    folder.Write("Target.cfg", kFuzzBreedSettings);
    QuietModel model(folder);

    BreedSettings source;
    BreedSettings target;
    try {
        ReadSetupFile(source, folder.File("Source"), true);
        ReadSetupFile(target, folder.File("Target"), true);
    } catch (const ModelError&) {
        return 0; // a file the program refuses with a message
    }
    const BreedSettings before = target;
    DataSetImportMaps maps;
    int questions = 0;
    const bool merged = MergeBreedSettings(target, source, maps, [&](SetupLoss) {
        ++questions;
        return goOn;
    });
    if (questions > 2)
        Fail("A loss question was asked twice");
    if (!merged) {
        if (!(target == before))
            Fail("Cancel changed the target");
        return 0;
    }
    for (int title = 1; title <= kBreedTitles; ++title) {
        const int slot = maps.titles[static_cast<size_t>(title)];
        if (slot < 0 || slot > kBreedTitles || (slot != 0 && target.GetTitleAbbr(slot) != source.GetTitleAbbr(title)))
            Fail("A title maps to a slot of another abbreviation");
    }
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        const int slot = maps.headings[static_cast<size_t>(heading)];
        if (slot < 0 || slot > kMedicalHeadings ||
            (slot != 0 && target.GetMedHeading(slot) != source.GetMedHeading(heading)))
            Fail("A heading maps to a slot of another text");
    }
    if (target.GetForeignTitle() < 0 || target.GetForeignTitle() > kBreedTitles)
        Fail("The foreign-title link names no title");
    try {
        WriteSetupFile(target, folder.File("Target"), false);
        BreedSettings again;
        ReadSetupFile(again, folder.File("Target"), true);
    } catch (const ModelError&) {
        Fail("The merged settings cannot be written and read again");
    }
    return 0;
}
