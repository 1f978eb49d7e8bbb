// A line of the kennel club's lists from outside: the first byte chooses the
// list (stud book or new titles) and the name case, the rest is the line,
// read into the incoming records of the import merge on a data set with
// titles before and after names and an ignore list.
#include "exchange/kennel_list/new_title_line.h"
#include "exchange/kennel_list/stud_book_line.h"
#include "model/common_routines.h"
#include "model/ignore_title_list.h"
#include "model/setup_file.h"
#include "model/title_place.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr PubDate kDialogDate = 14405; // May 2024

int32_t FillDataSet(Breed_File& file)
{
    file.SetThisKennelClub("AKC");
    file.SetUserTitleAbbr(1, "CH");
    file.SetUserTitleName(1, "Champion");
    file.SetUserTitlePlace(1, PlaceBefore);
    file.SetUserTitleAbbr(3, "CD");
    file.SetUserTitleName(3, "Companion Dog");
    file.SetUserTitlePlace(3, PlaceAfter);
    file.SetTitleRepititions(true);
    Write_Setup(file);
    return 0;
}

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// A named parent carries its sex letter; no name is longer than a record's.
void CheckParent(const TDog& parent, char letter)
{
    Check(parent.GetName().size() <= 50);
    Check(parent.GetName().empty() || parent.GetSex() == letter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const FuzzDataSet dataSet(FillDataSet);
    if (!IgnoreTitleList)
        IgnoreTitleList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"JH"});
    FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const std::span<const uint8_t> rest = input.Rest();
    const std::string line(rest.begin(), rest.end());
    CurrentBreedFile = dataSet.Open();
    {
        KennelListChoices choices;
        choices.publication = kDialogDate;
        choices.nameCase = static_cast<TextCase>(choice / 2 % 4);
        choices.currentYear = 2026;
        IncomingRecords records(*CurrentBreedFile);
        const bool studBook = choice % 2 == 0;
        if (studBook)
            ReadStudBookLine(line, choices, records);
        else
            ReadNewTitleLine(line, choices, records);
        Check(records.animal.GetName().size() <= 50);
        CheckParent(records.sire, SexLetters[MaleLetter]);
        CheckParent(records.dam, SexLetters[FemaleLetter]);
        if (studBook && !line.empty())
            Check(records.animal.GetTitleDate(0) == kDialogDate && records.animal.GetReliability() == 0);
    }
    CloseBreedFile(CurrentBreedFile);
    return 0;
}
