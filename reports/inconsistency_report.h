// The report of implausible data in a whole data set: parents listed as
// both sire and dam, litters of one dam born too close together or on one
// day by different sires, parents born after their offspring, deaths before
// births, and title dates before the birth or after the death. Parents
// whose sex letter is unknown are given the letter of their role and stored,
// without a line.
//
// Each animal is recalled once by the walk; for a dam's litters only the
// front of each offspring's record is read, and a parent's birth date
// is read once for all its offspring (an animal walked before gives its own).
#pragma once

#include "model/animal_walk.h"
#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_ancestors.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class LineSink;

// Two litters of one dam born fewer days apart than this are reported.
inline constexpr int32_t kLitterDaysApart = 150;

// The check of one animal after another, with the objects it reuses.
class InconsistencyCheck {
public:
    // A line `report` cannot take throws its ReportWriteError.
    InconsistencyCheck(Breed_File& file, LineSink& report);
    ~InconsistencyCheck();

    // The lines of one animal, and the repair of its sex letter.
    void Check(TDog& animal);

private:
    struct DatedChild;

    const std::string& Name();
    void Line(const std::string& text = {});
    void RepairSex(SexLetter letter);
    void CheckLitters(bool alsoSire);
    std::vector<DatedChild> DatedChildren(bool alsoSire);
    std::vector<Offspring> OffspringInOrder(bool alsoSire);
    // The child's name with its titles and its birth date as a line shows
    // them, recalled only for a child a line names.
    struct ChildText {
        std::string name;
        std::string born;
    };
    const ChildText& TextOf(const DatedChild& child);
    const std::string& SireName(int32_t sire);
    void CheckBirth(STDate born);
    void CheckDeath();
    // The parent's birth date, read once for all its offspring.
    STDate ParentBirthDate(int32_t parent);
    void KeepBirthDate(int32_t animal, STDate born);

    Breed_File& file_;
    LineSink& report_;
    TDog relative_;
    TDog* animal_ = nullptr;
    std::string name_;
    AnimalFront front_;
    TDog child_;
    std::unordered_map<int32_t, ChildText> childTexts_;
    std::unordered_map<int32_t, std::string> sireNames_;
    // By identifier: the birth dates read so far.
    std::vector<STDate> birthDates_;
};

// The check of every animal in the order of their identifiers. What was
// written before a failure stays.
void CheckDataInconsistencies(Breed_File& file, LineSink& report, const WalkProgress& progress);
