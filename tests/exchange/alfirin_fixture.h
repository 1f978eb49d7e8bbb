// A small breed for the Alfirin export's tests: kennel club "KC" with dual
// registration, CH shown after the name and MACH before it, the clearance
// headings "Hips" and "Eyes", and a pedigree that holds parents known and
// unknown, litters, a name with "'s", a name that begins with "#", a "|" in
// a description and a clearance, and identifiers 12 and 112 sharing a word.
#pragma once

#include "exchange/alfirin/alfirin_export.h"
#include "model/dog.h"
#include "model/title_place.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <functional>
#include <map>

namespace alfirin_test {

constexpr STDate k1983 = 140000; // 23 April 1983
constexpr STDate k1986 = 141000; // 17 January 1986
constexpr STDate k2010 = 150000; // 8 September 2010
constexpr STDate k2024 = 155000; // 17 May 2024

// Every choice that changes a line: all three numbers in the "country
// before number" format, words of 3 letters and more with the "'s" variant,
// the Eyes clearance as extra field 1 and the Hips clearance as extra field 3.
inline AlfirinSettings FullSettings(AlfirinSort sort, AlfirinHost host)
{
    AlfirinSettings settings;
    settings.sortType = sort;
    settings.exportType = host;
    settings.regNoFormat = AlfirinRegNoFormat::BodyBeforeNumber;
    settings.useAKC = settings.useOriginal = settings.useDual = true;
    settings.noApostrophe = true;
    settings.wordSize = 3;
    settings.customData = {2, 0, 1, 0};
    return settings;
}

class AlfirinTest : public breed_test::DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        file->SetThisKennelClub("KC");
        file->SetDualReg(true);
        SetTitles({{"CH"}, {"MACH", PlaceBefore}});
        SetHeadings({"Hips", "Eyes"});
    }

    int32_t Add(const std::string& animal, char sex, int32_t sire, int32_t dam, STDate birth,
                const std::function<void(TDog&)>& more = {})
    {
        return StoreWith(animal, [&](TDog& dog) {
            dog.SetSex(sex);
            dog.SetSire(sire);
            dog.SetDam(dam);
            dog.SetBirthDate(birth);
            if (more)
                more(dog);
        });
    }

    // Identifiers 1 to 12 and 112; 13 to 111 were deleted again.
    void AddPedigree()
    {
        Add("Kingsway Anchor", 'D', 0, 0, k1983, [](TDog& d) {
            d.SetTitleDate(1, PubDate{11003});
            d.SetAKC("KC-100");
            d.SetPhotoName("anchor.jpg");
        });
        Add("Bluebell of Kingsway", 'B', 0, 0, k1986, [](TDog& d) {
            d.SetTitleDate(2, PubDate{11204});
            d.SetDescription("Blue merle");
        });
        Add("O'Brien's Pride", 'D', 1, 2, k2010, [](TDog& d) {
            d.SetAKC("KC-300");
            d.SetICountry("IRL");
            d.SetRegNumber("IR-77");
            d.SetOtherBody("CKC");
            d.SetOtherReg("CK-55");
            d.SetClearance(1, "OFA Good");
            d.SetClearance(2, "CERF|2020");
            d.SetDescription("Red|White");
            d.SetTitleDate(1, PubDate{13101});
            d.SetTitleDate(2, PubDate{13102});
        });
        Add("Kingsway Pride", 'B', 1, 2, k2010, [](TDog& d) { d.SetClearance(2, "Clear"); });
        Add("Kingsway Comet", 'D', 1, 2, kNoDate);
        Add("Lone Star", 'B', 1, 0, k2010);
        Add("Star Gazer", 'D', 3, 4, k2024);
        Add("Nightingale", 'B', 0, 4, k2024);
        Add("Kingsway Echo", 'B', 3, 2, k2024);
        Add("Dusk", 'B', 0, 0, kNoDate);
        Add("Dawn", 'D', 0, 0, kNoDate);
        Add("#1 Fan", 'D', 3, 4, k2024);
        for (int32_t filler = 13; filler <= 111; ++filler) {
            TDog dog(*file);
            dog.SetName("Filler " + std::to_string(filler));
            dog.StoreData();
            dog.DeleteData();
        }
        EXPECT_EQ(Add("Fan Club", 'B', 0, 0, kNoDate), 112);
    }

    // The five files, by extension; one that is missing or no file is absent.
    static std::map<std::string, std::string> Contents(const AlfirinFiles& files)
    {
        std::map<std::string, std::string> contents;
        for (const std::string& path :
             {files.mainData, files.lineIndex, files.nameIndex, files.breeding, files.breedingIndex}) {
            if (std::filesystem::is_regular_file(path))
                contents[std::filesystem::path(path).extension().string()] = FileBytes(path);
        }
        return contents;
    }

    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
    ScratchFolder out;
};

} // namespace alfirin_test
