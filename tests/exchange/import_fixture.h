// A breed data set open as during an import (save mode off), with titles,
// medical headings and month-first dates, and a helper that merges one
// incoming record as a reader would: the three incoming records filled, the
// parents given their sex letters, the report and the error list in memory.
#pragma once

#include "exchange/import/import_animals.h"
#include "model/customization_flags.h"
#include "tests/model/date_settings.h"
#include "tests/model/dog_fixture.h"

#include <functional>
#include <string>
#include <utility>

namespace import_test {

using Fill = std::function<void(TDog& animal, TDog& sire, TDog& dam)>;

// Public, so that tables of cases can reach the data set through it.
class ImportTest : public breed_test::DogTest {
public:
    using DogTest::file;
    using DogTest::Store;
    using DogTest::StoreWith;

protected:
    void SetUp() override
    {
        DogTest::SetUp();
        CloseBreedFile(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(name, false, false);
        ASSERT_TRUE(CurrentBreedFile);
        file = CurrentBreedFile.get();
        file->SetThisKennelClub("AKC");
        SetTitles({{"CH"}, {"FC"}, {"CD"}});
        file->SetUserTitleAbbr(63, "GCH");
        file->SetUserTitleName(63, "Grand Champion");
        SetHeadings({"Hips", "Eyes"});
        savedReportsFolder_ = std::exchange(ReportsFolder, reports.Path().string());
    }
    void TearDown() override
    {
        ReportsFolder = savedReportsFolder_;
        DogTest::TearDown();
    }

public:
    // Merges one record; the report and the error list gather in memory.
    void Import(const Fill& fill, bool ignoreMinorDifferences = true)
    {
        MergedParents alone;
        ImportInRun(alone, fill, ignoreMinorDifferences);
    }
    // Import as one of the records of a reader's run.
    void ImportInRun(MergedParents& merged, const Fill& fill, bool ignoreMinorDifferences = true)
    {
        TDog animal(*file);
        TDog sire(*file);
        TDog dam(*file);
        fill(animal, sire, dam);
        if (!sire.GetName().empty())
            sire.SetSex('D');
        if (!dam.GetName().empty())
            dam.SetSex('B');
        ImportAnimalWithParents(animal, sire, dam, log, ignoreMinorDifferences, origin, merged);
    }

    // The animal stored under `name`, empty when there is none.
    TDog Stored(const std::string& animal)
    {
        TDog dog(*file);
        dog.RecallData(file->Get_Animal_PermID(animal));
        return dog;
    }

    const std::string& Report() const { return report.Text(); }
    const std::string& ErrorLines() const { return errorLines.Text(); }

    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/')};
    MemoryLineSink report;
    MemoryLineSink errorLines;
    ImportErrorList errors{errorLines, 0};
    ImportLog log{report, errors};
    ImportOrigin origin;   // of every record Import merges
    ScratchFolder reports; // ReportsFolder

private:
    std::string savedReportsFolder_;
};

} // namespace import_test
