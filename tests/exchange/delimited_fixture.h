// A small breed data set for the delimited export: a sire and a dam with
// titles and publication dates, their daughter with every field filled, an
// animal whose sire's record is gone, and a gap where an animal was
// deleted. Dates are written month first ("MM/dd/yyyy", "MMMM d, yyyy").
#pragma once

#include "exchange/delimited/delimited_headers.h"
#include "exchange/delimited/delimited_layout.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <string>
#include <vector>

namespace delimited_test {

class DelimitedTest : public breed_test::DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        file->SetBreedFullName("Beagle Hound");
        file->SetThisKennelClub("AKC");
        file->SetDualReg(true);
        file->SetMedHeading(1, "Hips");
        file->SetMedHeading(3, "Eyes");
        SetTitles({{"CH"}, {"FC", PlaceBefore}, {"TD", PlaceUnder}, {""}, {"CD"}});
        sire = StoreWith("Sire One", [](TDog& dog) {
            dog.SetSex('D');
            dog.SetAKC("hm123456");
            dog.SetTitleDate(0, MonthOf(5, 1990));
            dog.SetTitleDate(1, MonthOf(3, 1992));
        });
        dam = StoreWith("Dam Two", [](TDog& dog) {
            dog.SetSex('B');
            dog.SetAKC("HM222");
        });
        gone = Store("Gone Away");
        daughter = StoreWith("Main Street Lady", [&](TDog& dog) {
            dog.SetSire(sire);
            dog.SetDam(dam);
            dog.SetSex('B');
            dog.SetBirthDate(EncodeDayNumber(5, 5, 1995, 0));
            dog.SetDeathDate(EncodeDayNumber(1, 2, 2005, 0));
            dog.SetCauseDeath("Old age");
            dog.SetAKC("HN1");
            dog.SetOtherBody("CKC");
            dog.SetOtherReg("C-77");
            dog.SetICountry("GB");
            dog.SetRegNumber("KC9");
            dog.SetTitleDate(0, MonthOf(0, 1996));
            dog.SetTitleDate(1, kPubDateHeld);
            dog.SetTitleDate(2, MonthOf(4, 2001));
            dog.SetDescription("Tri, \"lemon\" ears");
            dog.SetMicroChip("985");
            dog.SetDNAIdent("V1");
            dog.SetBreeder(1, "Ann Smith");
            dog.SetBreeder(3, "Bob Jones");
            dog.SetOwner(2, "Carol");
            dog.SetClearance(1, "OFA-G");
            dog.SetClearance(3, "CERF");
        });
        orphan = StoreWith("Orphan", [&](TDog& dog) { dog.SetSire(gone); });
        TDog deleted(*file);
        deleted.RecallData(gone);
        deleted.DeleteData();
    }

    // Every column the export offers, comma-separated.
    DelimitedLayout Offered() const
    {
        DelimitedLayout layout;
        const HeaderMasks masks = CurrentHeaderMasks();
        for (const DelimitedColumn& column : OfferedColumns(*file, masks))
            layout.fields.push_back(HeaderText(column, *file, masks));
        return layout;
    }

    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
    ScratchFolder out;
    int32_t sire = 0;
    int32_t dam = 0;
    int32_t daughter = 0;
    int32_t orphan = 0;
    int32_t gone = 0; // deleted
};

} // namespace delimited_test
