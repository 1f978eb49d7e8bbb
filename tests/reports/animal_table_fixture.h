// A breed data set written from a table of animals, one row each: name, sex
// letter, the names of sire and dam from earlier rows ("" unknown), and any
// of the fields the reports print. Dates are written in ShortDateMask, which
// the fixture fixes as "MM/DD/YYYY" (publication dates "MM/YYYY").
#pragma once

#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace reports_test {

struct AnimalRow {
    std::string name{};
    char sex = 0; // D, B or anything else for unknown
    std::string sire{};
    std::string dam{};
    std::string akc{};
    std::string born{}; // "" unknown
    std::string died{};
    std::string causeOfDeath{};
    // Title number and date; title 0 is the stud-book publication and
    // kPubDateHeld a title held without a date.
    std::vector<std::pair<int32_t, PubDate>> titles{};
    std::vector<std::string> clearances{}; // from clearance 1 on
    std::vector<std::string> notes{};      // from notation 1 on
    std::vector<std::string> breeders{};
    std::vector<std::string> owners{};
    std::vector<std::string> comments{};
    std::string description{};
    std::string originCountry{};
    std::string originReg{};
    std::string dualBody{};
    std::string dualReg{};
    std::vector<std::string> foreignCountries{};
    std::string microchip{};
    std::string dnaIdent{};
    std::string photo{};
    std::vector<std::string> aliases{};
};

class AnimalTableTest : public breed_test::DogTest {
protected:
    // Stores the rows in order and remembers each identifier by name.
    void StoreTable(const std::vector<AnimalRow>& rows)
    {
        for (const AnimalRow& row : rows) {
            TDog dog(*file);
            Fill(dog, row);
            ASSERT_EQ(dog.StoreData(), SaveDataResult::Stored) << row.name;
            ids[row.name] = dog.GetPermID();
        }
    }

    // A TDog holding the stored animal of that name.
    TDog Recalled(const std::string& animal)
    {
        TDog dog(*file);
        EXPECT_TRUE(dog.RecallData(ids.at(animal))) << animal;
        return dog;
    }

    std::map<std::string, int32_t> ids;

private:
    template <typename Setter>
    static void SetLines(const std::vector<std::string>& lines, Setter set)
    {
        int32_t which = 1;
        for (const std::string& line : lines)
            set(which++, line);
    }

    void Fill(TDog& dog, const AnimalRow& row)
    {
        dog.SetName(row.name);
        dog.SetSex(row.sex);
        dog.SetSire(ParentId(row.sire));
        dog.SetDam(ParentId(row.dam));
        dog.SetAKC(row.akc);
        dog.SetBirthDate(row.born, ShortDateMask);
        dog.SetDeathDate(row.died, ShortDateMask);
        dog.SetCauseDeath(row.causeOfDeath);
        for (const auto& [title, date] : row.titles)
            dog.SetTitleDate(title, date);
        SetLines(row.clearances, [&](int32_t which, const std::string& text) { dog.SetClearance(which, text); });
        SetLines(row.notes, [&](int32_t which, const std::string& text) { dog.SetNotation(which, text); });
        SetLines(row.breeders, [&](int32_t which, const std::string& text) { dog.SetBreeder(which, text); });
        SetLines(row.owners, [&](int32_t which, const std::string& text) { dog.SetOwner(which, text); });
        SetLines(row.comments, [&](int32_t which, const std::string& text) { dog.SetCommentLine(which, text); });
        SetLines(row.foreignCountries, [&](int32_t which, const std::string& text) { dog.SetCountry(which, text); });
        dog.SetDescription(row.description);
        dog.SetICountry(row.originCountry);
        dog.SetRegNumber(row.originReg);
        dog.SetOtherBody(row.dualBody);
        dog.SetOtherReg(row.dualReg);
        dog.SetMicroChip(row.microchip);
        dog.SetDNAIdent(row.dnaIdent);
        dog.SetPhotoName(row.photo);
        for (const std::string& alias : row.aliases)
            EXPECT_TRUE(dog.AddAlias(alias)) << alias;
    }

    int32_t ParentId(const std::string& parent)
    {
        if (parent.empty())
            return 0;
        EXPECT_TRUE(ids.count(parent)) << parent << " is not an earlier row";
        return ids.count(parent) ? ids[parent] : 0;
    }

    ScopedDateSettings dates_{LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/')};
};

} // namespace reports_test
