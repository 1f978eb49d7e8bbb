#include "reports/inconsistency_report.h"

#include "engine/status.h"
#include "model/common_routines.h"
#include "model/data_set_lock.h"
#include "model/dog.h"
#include "model/dog_ancestors.h"
#include "model/pub_date.h"
#include "reports/line_sink.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int32_t kLastCheckedTitle = 63; // title 0 is the stud-book publication

bool IsUnknownSex(char letter)
{
    return letter == SexLetters[UnknownLetter] || letter == '\0';
}

bool Known(STDate date)
{
    return date != kNoDate;
}

// A birth date not read yet; no calendar date is negative but kNoDate.
constexpr STDate kUnread = -2;

} // namespace

// A dated offspring of the dam in hand, read once.
struct InconsistencyCheck::DatedChild {
    size_t met; // the order in which the offspring walk met the dated ones
    int32_t identifier;
    STDate born;
    int32_t sire;
};

InconsistencyCheck::InconsistencyCheck(Breed_File& file, LineSink& report)
    : file_(file), report_(report), relative_(file), child_(file),
      birthDates_(static_cast<size_t>(std::max(file.GetNumberOfIDs(), 0)) + 1, kUnread)
{
}

InconsistencyCheck::~InconsistencyCheck() = default;

void InconsistencyCheck::Line(const std::string& text)
{
    report_.WriteLine(text);
}

void InconsistencyCheck::Check(TDog& animal)
{
    animal_ = &animal;
    name_.clear();
    KeepBirthDate(animal.GetPermID(), animal.GetBirthDate());
    if (animal.IsDam()) {
        const bool alsoSire = animal.IsSire();
        if (alsoSire)
            Line(Name() + "\" is listed as both a sire and dam.");
        RepairSex(FemaleLetter);
        CheckLitters(alsoSire);
    } else if (IsUnknownSex(animal.GetSex()) && animal.IsSire()) {
        RepairSex(MaleLetter);
    }
    const STDate born = animal.GetBirthDate();
    if (Known(born))
        CheckBirth(born);
    if (Known(animal.GetDeathDate()))
        CheckDeath();
}

// Name(A): the animal's name with its titles, made once per animal.
const std::string& InconsistencyCheck::Name()
{
    if (name_.empty())
        name_ = animal_->GetNameAndTitle();
    return name_;
}

void InconsistencyCheck::RepairSex(SexLetter letter)
{
    if (!IsUnknownSex(animal_->GetSex()))
        return;
    animal_->SetSex(SexLetters[letter]);
    animal_->StoreData();
}

void InconsistencyCheck::CheckLitters(bool alsoSire)
{
    // The many reads of one dam's offspring share one read lock; when it
    // cannot be had, each read takes its own.
    DataSetLock lock(file_);
    lock.Take();
    const std::vector<DatedChild> children = DatedChildren(alsoSire);
    const bool twoDates = std::any_of(children.begin(), children.end(),
                                      [&](const DatedChild& child) { return child.born != children.front().born; });
    if (!twoDates)
        return;
    for (size_t a = 0; a < children.size(); ++a) {
        for (size_t b = a + 1; b < children.size(); ++b) {
            const DatedChild& first = children[a];
            const DatedChild& second = children[b];
            const int32_t days = std::abs(second.born - first.born);
            if (days > 0 && days < kLitterDaysApart) {
                Line(Name() + " has offspring born " + std::to_string(days) + " days apart.");
                for (const DatedChild* child : {&first, &second}) {
                    const ChildText& text = TextOf(*child);
                    Line("  " + text.name + " " + text.born);
                }
                Line();
            } else if (days == 0 && first.sire > 0 && second.sire > 0 && first.sire != second.sire) {
                Line(Name() + " has offspring born on " + TextOf(first).born + " with different sires");
                for (const DatedChild* child : {&first, &second}) {
                    Line("  " + TextOf(*child).name + " - Sire " + SireName(child->sire));
                }
                Line();
            }
        }
    }
}

// The offspring with a birth date, by birth date; one born on the day of one
// listed before it goes before that one.
std::vector<InconsistencyCheck::DatedChild> InconsistencyCheck::DatedChildren(bool alsoSire)
{
    std::vector<DatedChild> children;
    childTexts_.clear();
    sireNames_.clear();
    for (const auto& [child, record] : OffspringInOrder(alsoSire)) {
        // Without the lock the record may have changed since: the child is
        // then looked up, unless the engine failed.
        if (!file_.ReadAnimalFrontAt(record, child, front_) && (!IsamOkFlag || !file_.ReadAnimalFront(child, front_)))
            continue;
        KeepBirthDate(child, front_.born);
        if (Known(front_.born))
            children.push_back({children.size(), child, front_.born, front_.sire});
    }
    std::sort(children.begin(), children.end(), [](const DatedChild& a, const DatedChild& b) {
        return a.born != b.born ? a.born < b.born : a.met > b.met;
    });
    return children;
}

// TDog.NextOffspring's order: an animal that is a sire has its offspring in
// the sire index, others in the dam index, each in the order stored. The
// dam index is read in one pass.
std::vector<Offspring> InconsistencyCheck::OffspringInOrder(bool alsoSire)
{
    if (!alsoSire)
        return OffspringOf(file_, animal_->GetPermID());
    std::vector<Offspring> offspring;
    for (int32_t child = animal_->NextOffspring(OffspringFirst, 0); child != 0;
         child = animal_->NextOffspring(OffspringNext, child)) {
        offspring.push_back({child, animal_->LastOffspringRecord()});
    }
    return offspring;
}

const InconsistencyCheck::ChildText& InconsistencyCheck::TextOf(const DatedChild& child)
{
    auto [entry, added] = childTexts_.try_emplace(child.identifier);
    if (added && child_.RecallData(child.identifier))
        entry->second = {child_.GetNameAndTitle(), child_.GetBirthDate(ShortDateMask)};
    return entry->second;
}

const std::string& InconsistencyCheck::SireName(int32_t sire)
{
    auto [entry, added] = sireNames_.try_emplace(sire);
    if (added && relative_.RecallData(sire))
        entry->second = relative_.GetNameAndTitle();
    return entry->second;
}

void InconsistencyCheck::CheckBirth(STDate born)
{
    const std::string bornText = animal_->GetBirthDate(ShortDateMask);
    const STDate died = animal_->GetDeathDate();
    if (Known(died) && died < born) {
        Line(Name() + " born on " + bornText + " which is after the date of death on " +
             animal_->GetDeathDate(ShortDateMask));
    }
    const std::pair<int32_t, const char*> parents[] = {{animal_->GetSire(), "  Sire "}, {animal_->GetDam(), "  Dam "}};
    for (const auto& [parent, role] : parents) {
        const STDate parentBorn = ParentBirthDate(parent);
        if (!Known(parentBorn) || parentBorn < born)
            continue;
        if (relative_.GetPermID() != parent && !relative_.RecallData(parent))
            continue;
        Line(Name() + " born on " + bornText + " which is before");
        Line(role + relative_.GetNameAndTitle() + " born on " + relative_.GetBirthDate(ShortDateMask));
        Line();
    }
    // A title held with a year alone counts from December of that year.
    const PubDate birthMonth = STDate_To_PubDate(born);
    for (int32_t title = 0; title <= kLastCheckedTitle; ++title) {
        const PubDate date = animal_->GetTitleDate(title);
        if (date <= kPubDateHeld)
            continue;
        const int32_t month = date % 100 == 0 ? date + 12 : date;
        if (month < birthMonth) {
            Line(Name() + " born on " + bornText + " which is after some published titles.");
            Line();
            return;
        }
    }
}

void InconsistencyCheck::KeepBirthDate(int32_t animal, STDate born)
{
    const auto identifier = static_cast<size_t>(animal);
    if (identifier < birthDates_.size())
        birthDates_[identifier] = born;
}

STDate InconsistencyCheck::ParentBirthDate(int32_t parent)
{
    if (parent <= 0)
        return kNoDate;
    const auto identifier = static_cast<size_t>(parent);
    if (identifier < birthDates_.size() && birthDates_[identifier] != kUnread)
        return birthDates_[identifier];
    // A parent that is not in the data set has no date, and is not looked for again.
    const STDate born = relative_.RecallData(parent) ? relative_.GetBirthDate() : kNoDate;
    if (identifier < birthDates_.size())
        birthDates_[identifier] = born;
    return born;
}

void InconsistencyCheck::CheckDeath()
{
    const PubDate deathMonth = STDate_To_PubDate(animal_->GetDeathDate());
    for (int32_t title = 0; title <= kLastCheckedTitle; ++title) {
        const PubDate date = animal_->GetTitleDate(title);
        if (date > kPubDateHeld && date > deathMonth) {
            Line(Name() + " died on " + animal_->GetDeathDate(ShortDateMask) +
                 " which is before some published titles.");
            Line();
            return;
        }
    }
}

void CheckDataInconsistencies(Breed_File& file, LineSink& report, const WalkProgress& progress)
{
    InconsistencyCheck check(file, report);
    TDog animal(file);
    WalkAnimals(
        animal, {.lock = WalkLock::Stretches},
        [&](TDog& found) {
            check.Check(found);
            return true;
        },
        progress);
}
