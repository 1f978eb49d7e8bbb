// A data set for the data maintenance: the small breed set-up (CH, GCH and CD
// after the name), the default date settings, and animals stored with what
// each test sets.
#pragma once

#include "model/calendar_date.h"
#include "model/common_routines.h"
#include "model/pub_date.h"
#include "tests/model/breed_setup_fixture.h"
#include "tests/model/dog_fixture.h"

#include <functional>
#include <string>

namespace maintenance_test {

inline STDate Day(int32_t year, int32_t month, int32_t day)
{
    return EncodeDayNumber(day, month, year, 10);
}

// The publication date of a month; month 0 for the year alone.
inline PubDate Published(int32_t year, int32_t month)
{
    return static_cast<PubDate>((year - kFirstPubYear) * 100 + month);
}

class MaintenanceData : public breed_test::DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        SetSystemDateLocale(DateLocale{});
        static_cast<BreedSettings&>(*file) = SmallBreedSetup();
        file->SetBreedFullName("Briard");
        file->SetThisKennelClub("AKC");
    }

    int32_t Animal(const std::string& animal, const std::function<void(TDog&)>& fill = {})
    {
        return StoreWith(animal, [&](TDog& dog) {
            if (fill)
                fill(dog);
        });
    }

    // An animal of the sex letter with its parents and birth date.
    int32_t Born(const std::string& animal, char sex, STDate birth, int32_t sire = 0, int32_t dam = 0)
    {
        return Animal(animal, [&](TDog& dog) {
            dog.SetSex(sex);
            dog.SetBirthDate(birth);
            dog.SetSire(sire);
            dog.SetDam(dam);
        });
    }

    // Born on 06/01/2015, died on 01/01/2014: one line of the report.
    int32_t DiedBeforeBirth(const std::string& animal)
    {
        return Animal(animal, [](TDog& dog) {
            dog.SetBirthDate(Day(2015, 6, 1));
            dog.SetDeathDate(Day(2014, 1, 1));
        });
    }
    static std::string DiedBeforeBirthLine(const std::string& animal)
    {
        return animal + " born on 06/01/2015 which is after the date of death on 01/01/2014";
    }

    bool Exists(int32_t identifier)
    {
        TDog dog(*file);
        return dog.RecallData(identifier);
    }

    TDog Recalled(int32_t identifier)
    {
        TDog dog(*file);
        dog.RecallData(identifier);
        return dog;
    }
};

} // namespace maintenance_test
