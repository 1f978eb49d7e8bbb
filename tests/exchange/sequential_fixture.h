// A small breed data set for the sequential file set: every title 1 to 63
// defined but the last two, a phantom title and its rule, four animals that
// between them fill every field of every file (aliases, every title date,
// 25 countries, clearances, comments, notations, microchips, reliability
// 255 and 7, a name with a comma, one with a double quote and a comment
// holding `",`), an animal with nothing beyond its .da1 line and aliases,
// and a gap where an animal was deleted. The folder "out" takes the export,
// and TempFolder is a private folder of its own.
#pragma once

#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"
#include "tests/model/scoped_temp_folder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace sequential_test {

class SequentialTest : public breed_test::DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        file->SetBreedFullName("Shetland Sheepdog");
        file->SetThisKennelClub("CKC");
        file->SetPhotoPath("/home/kennel/photos");
        for (int title = 1; title <= 61; ++title) {
            file->SetUserTitleAbbr(title, "T" + std::to_string(title));
            file->SetUserTitleName(title, "Title " + std::to_string(title));
            file->SetUserTitlePlace(title, title % 4);
        }
        file->SetUserTitleAbbr(1, "CH");
        file->SetUserTitleName(1, "Champion");
        file->SetUserTitleAbbr(2, "GCH");
        file->SetUserTitleName(2, "Grand Champion");
        SetHeadings({"Hips", "Elbows", "Eyes", "", "Heart", "Thyroid"});
        file->AddTitleDisplayRule("CH,GCH -->> DCH");
        file->AddPhantomTitle("Dual Champion");
        file->AddPhantomAbbr("DCH");
        file->AddPhantomPlace("Before");

        sire = StoreWith("Sire, the First", [](TDog& dog) {
            dog.SetSex('D');
            dog.SetAKC("SR100");
            dog.SetBirthDate(EncodeDayNumber(4, 3, 1990, 0));
            dog.SetReliability(7);
            dog.AddAlias("Old Sire");
            dog.AddAlias("Firstie");
            for (int32_t title = 0; title <= 14; ++title)
                dog.SetTitleDate(title, static_cast<PubDate>(title == 3 ? 1 : 11000 + title));
            dog.SetOtherBody("UKC");
            dog.SetOtherReg("U-1");
            dog.SetMicroChip("985000111");
            dog.SetDNAIdent("V123");
            dog.SetPhotoName("sire.jpg");
        });
        dam = StoreWith("Dam \"Lady\" Grey", [](TDog& dog) {
            dog.SetSex('B');
            dog.SetAKC("DM200");
            for (int32_t country = 1; country <= 25; ++country)
                dog.SetCountry(country, "C" + std::to_string(country));
            for (int32_t title = 15; title <= 63; ++title)
                dog.SetTitleDate(title, static_cast<PubDate>(title % 10 == 0 ? 1 : 12000 + title));
            for (int32_t clearance = 1; clearance <= 6; ++clearance)
                dog.SetClearance(clearance, "OK-" + std::to_string(clearance));
        });
        gone = Store("Gone Away");
        daughter = StoreWith("Daughter", [&](TDog& dog) {
            dog.SetSire(sire);
            dog.SetDam(dam);
            dog.SetSex('B');
            dog.SetBirthDate(EncodeDayNumber(31, 12, 1999, 0));
            dog.SetDeathDate(EncodeDayNumber(1, 2, 2010, 0));
            dog.SetCauseDeath("Old age");
            dog.SetICountry("GB");
            dog.SetRegNumber("KC9");
            dog.SetDescription("Sable, white collar");
            for (int32_t line = 1; line <= 4; ++line) {
                dog.SetBreeder(line, "Breeder " + std::to_string(line));
                dog.SetOwner(line, "Owner " + std::to_string(line));
            }
            dog.SetCommentLine(1, "Quiet");
            dog.SetCommentLine(2, "Said \", then left");
            dog.SetCommentLine(4, "Last");
            dog.SetNotation(1, "Shown 2001");
            dog.SetNotation(5, "Bred, twice");
            dog.SetMicroChip("985000333");
            dog.SetTitleDate(20, 12345);
        });
        plain = StoreWith("Plain Pup", [&](TDog& dog) {
            dog.SetDam(dam);
            dog.AddAlias("Pupper");
        });
        TDog deleted(*file);
        deleted.RecallData(gone);
        deleted.DeleteData();
        std::filesystem::create_directory(Out());
    }

    // The export's folder, with a separator at the end.
    std::string Out() const { return folder.Path().string() + "/out/"; }
    std::vector<std::string> Names(const std::string& path) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
    std::filesystem::path temp = folder.Path() / "temp";
    bool tempMade = std::filesystem::create_directory(temp);
    ScopedTempFolder tempFolder{temp.string() + '/'};
    int32_t sire = 0;
    int32_t dam = 0;
    int32_t gone = 0; // deleted
    int32_t daughter = 0;
    int32_t plain = 0;
};

} // namespace sequential_test
