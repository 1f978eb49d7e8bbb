// A breed data set written from a table of animals, one row each: name, sex
// letter, and the names of sire and dam from earlier rows ("" unknown).
#pragma once

#include "tests/model/dog_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace reports_test {

struct AnimalRow {
    std::string name;
    char sex = 0; // D, B or anything else for unknown
    std::string sire;
    std::string dam;
};

class AnimalTableTest : public breed_test::DogTest {
protected:
    // Stores the rows in order and remembers each identifier by name.
    void StoreTable(const std::vector<AnimalRow>& rows)
    {
        for (const AnimalRow& row : rows) {
            TDog dog(*file);
            dog.SetName(row.name);
            dog.SetSex(row.sex);
            dog.SetSire(ParentId(row.sire));
            dog.SetDam(ParentId(row.dam));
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
    int32_t ParentId(const std::string& parent)
    {
        if (parent.empty())
            return 0;
        EXPECT_TRUE(ids.count(parent)) << parent << " is not an earlier row";
        return ids.count(parent) ? ids[parent] : 0;
    }
};

} // namespace reports_test
