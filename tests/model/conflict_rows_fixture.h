// Two animals whose records differ, for the rows of differences the delete
// shows when a replacement cannot take over everything: three titles, one
// clearance heading and the kennel club AKC.
#pragma once

#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/conflict_rows.h"
#include "model/dog.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const ConflictRow& row, std::ostream* out)
{
    *out << '{' << row.item << " | " << row.deleted << " | " << row.replacement << (row.serious ? " | serious" : "")
         << '}';
}

namespace conflict_test {

using namespace breed_test;

constexpr uint32_t kMinorMask = kConflictName | kConflictSex | kConflictTitles | kConflictClearance |
                                kConflictCountries | kConflictNotations | kConflictBreeder | kConflictComments;

class ConflictTableTest : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        SetTitles({{"CH"}, {"GRCHAMPN"}, {"FCH"}});
        SetHeadings({"Hips"});
        file->SetThisKennelClub("AKC");
        deleted = std::make_unique<TDog>(*file);
        replacement = std::make_unique<TDog>(*file);
    }
    void TearDown() override
    {
        SelectSexWords(false);
        deleted.reset();
        replacement.reset();
        DogTest::TearDown();
    }

    // Two records that differ in the entries the minor mask names.
    void FillMinorDifferences(char deletedSex)
    {
        for (TDog* dog : {deleted.get(), replacement.get()}) {
            dog->SetBreeder(1, dog == deleted.get() ? "Ann" : "ANN"); // equal to the merge
            dog->SetTitleDate(3, 11000);
        }
        deleted->SetName("Rex");
        replacement->SetName("Rex of Arden");
        deleted->SetSex(deletedSex);
        replacement->SetSex(deletedSex == 'D' ? 'B' : 'D');
        deleted->SetTitleDate(1, 11003);
        replacement->SetTitleDate(1, 11005);
        deleted->SetTitleDate(2, 12001);
        replacement->SetTitleDate(2, 12002);
        replacement->SetTitleDate(3, 1); // held without a date: no row
        deleted->SetClearance(1, "OFA Good");
        replacement->SetClearance(1, "OFA Fair");
        replacement->SetClearance(2, "CERF"); // held by one only: no row
        deleted->SetBreeder(2, "Ann Smith");
        replacement->SetBreeder(2, "A. Jones");
    }

    ScopedDateSettings dates{LocaleWith("M/d/yyyy", "MMMM d, yyyy", '/')};
    std::unique_ptr<TDog> deleted;
    std::unique_ptr<TDog> replacement;
};

} // namespace conflict_test
