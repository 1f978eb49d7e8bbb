// The small data set the report formatter's tests print: a bitch with every
// field the reports print filled in, her titled sire and her dam, an animal
// with a name only and one with its parents only, in an "AKC" data set that
// keeps dual registrations.
#pragma once

#include "tests/reports/animal_table_fixture.h"

namespace reports_test {

class ReportAnimalsTest : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetThisKennelClub("AKC");
        file->SetThisCountry("USA");
        file->SetDualReg(true);
        SetTitles({{"CH"}, {"GCH"}, {"CD"}, {"OFA", PlaceUnder}, {"MACH", PlaceBefore}, {"TDX"}});
        SetHeadings({"Hips", "Elbows", "", "Eyes CERF"});
        StoreTable({
            {.name = "Kingsmead Royal Flush",
             .sex = 'D',
             .akc = "ws12345601",
             .born = "03/14/1995",
             .titles = {{1, 11706}, {4, 11611}},
             .clearances = {"OFA-GOOD-5521"},
             .breeders = {"Ann Kingsley"},
             .owners = {"Ann Kingsley", "Peter Kingsley"},
             .description = "Red sable"},
            {.name = "Briarwood Summer Rain", .sex = 'B', .akc = "WS22334401", .born = "06/01/1996"},
            {.name = "Tanglewood Midnight Sonata",
             .sex = 'B',
             .sire = "Kingsmead Royal Flush",
             .dam = "Briarwood Summer Rain",
             .akc = "WS98765401",
             .born = "04/22/2001",
             .died = "11/03/2012",
             .causeOfDeath = "Kidney failure after a long illness, diagnosed in 2011",
             .titles = {{0, 12201}, {1, 12305}, {2, kPubDateHeld}, {3, 12209}, {4, 12110}, {5, 12407}, {6, 12400}},
             .clearances = {"OFA-GOOD-123", "Normal", "Unused", "Clear 2004"},
             .notes = {"Best of breed at the national show 2004.", "Produced two champions."},
             .breeders = {"Jane Doe", "John Doe"},
             .owners = {"Mary Smith", "", "Anytown, ST"},
             .comments = {"Quiet and steady"},
             .description = "Black and tan",
             .originCountry = "CAN",
             .originReg = "CKC 445566",
             .dualBody = "UKC",
             .dualReg = "P123-456",
             .foreignCountries = {"GB", "FR"},
             .microchip = "985112004567890",
             .dnaIdent = "V456789",
             .photo = "sonata.jpg",
             .aliases = {"Sonata"}},
            {.name = "Plain Name Only"},
            {.name = "Unknown Puppy", .sire = "Kingsmead Royal Flush", .dam = "Briarwood Summer Rain"},
        });
    }
};

} // namespace reports_test
