// A breed data set held open as CurrentBreedFile, with helpers that store
// animals through TDog.
#pragma once

#include "model/dog.h"
#include "model/title_place.h"
#include "tests/model/breed_file_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace breed_test {

struct TitleRow {
    const char* abbr;
    TitlePlace place = PlaceAfter;
};

class DogTest : public BreedFileTest {
protected:
    void SetUp() override
    {
        BreedFileTest::SetUp();
        CurrentBreedFile = Open();
        ASSERT_TRUE(CurrentBreedFile);
        file = CurrentBreedFile.get();
    }

    // Stores a new animal; its identifier.
    int32_t Store(const std::string& animal, int32_t sire = 0, int32_t dam = 0)
    {
        return StoreWith(animal, [&](TDog& dog) {
            dog.SetSire(sire);
            dog.SetDam(dam);
        });
    }

    // Stores a new animal with what `fill` sets; its identifier.
    int32_t StoreWith(const std::string& animal, const std::function<void(TDog&)>& fill)
    {
        TDog dog(*file);
        dog.SetName(animal);
        fill(dog);
        dog.StoreData();
        EXPECT_GT(dog.GetPermID(), 0) << animal;
        return dog.GetPermID();
    }

    // Titles numbered from 1 in the order given, each named "Title <abbr>".
    void SetTitles(const std::vector<TitleRow>& titles)
    {
        int number = 1;
        for (const TitleRow& title : titles) {
            file->SetUserTitleAbbr(number, title.abbr);
            file->SetUserTitleName(number, std::string("Title ") + title.abbr);
            file->SetUserTitlePlace(number++, title.place);
        }
    }

    // Medical headings from 1 on.
    void SetHeadings(const std::vector<std::string>& headings)
    {
        int number = 1;
        for (const std::string& heading : headings)
            file->SetMedHeading(number++, heading);
    }

    Breed_File* file = nullptr;
};

} // namespace breed_test
