/*
 * Ranks the animals of one sex by their number of qualifying offspring and writes them, if wanted
 * with those offspring. Walk reads the data set once into a FamilyTable, ChooseProducers takes the
 * counts from it and sorts the producers by key, and Write recalls them in that order. The three
 * steps must run in this sequence, since each uses what the one before has stored. They share
 * total_, which is the end of the progress meter and changes as producers are chosen and offspring
 * written.
 */
#include "reports/top_producers.h"

#include "model/animal_walk.h"
#include "model/common_routines.h"
#include "model/data_set_lock.h"
#include "model/dog.h"
#include "reports/report_data_items.h"
#include "reports/report_sort_keys.h"
#include "reports/report_subject.h"
#include "reports/selected_data.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// Limits the name so that the count or the offspring's columns still follow it.
constexpr size_t kProducerMostNameLength = 202;
// Kept free at the right of an offspring line: at a width of 80 the name column ends at 54, and
// the sex takes 5 of the remaining 26.
constexpr int32_t kOffspringLineRoom = 26;

using KeyedAnimals = std::map<std::string, int32_t, ReportKeyOrder>;

// What the pass keeps of each animal: enough to count any producer's
// qualifying offspring as TDog::NextOffspring finds them (by the sire index
// for an animal that sired any, else by the dam index).
class FamilyTable {
public:
    // The vectors have one place more than the highest identifier, so an identifier is its own
    // index and place 0 stays free as the end mark of the chains.
    explicit FamilyTable(int32_t last)
        : sex_(Size(last), '\0'), sires_(Size(last), false), headBySire_(Size(last), 0), headByDam_(Size(last), 0),
          nextBySire_(Size(last), 0), nextByDam_(Size(last), 0), countBySire_(Size(last), 0), countByDam_(Size(last), 0)
    {
    }

    // Expects an identifier within the table, as Place does not check it; the parents are checked
    // by Known. An animal that does not qualify still leaves its sex and marks its sire.
    void Add(int32_t id, const TDog& animal, bool qualifies)
    {
        sex_[Place(id)] = animal.GetSex();
        const int32_t sire = animal.GetSire();
        const int32_t dam = animal.GetDam();
        // Marked before the test for qualifying: an animal that sired only offspring that do not
        // qualify must count 0 as a sire, not fall back to the dam chain.
        if (Known(sire))
            sires_[Place(sire)] = true;
        if (!qualifies)
            return;
        if (Known(sire)) {
            // The new child goes to the front of its sire's chain. If 4 and then 7 are added for
            // sire 2, the head of 2 is 7, the next of 7 is 4 and the next of 4 is 0.
            nextBySire_[Place(id)] = headBySire_[Place(sire)];
            headBySire_[Place(sire)] = id;
            ++countBySire_[Place(sire)];
        }
        if (Known(dam)) {
            nextByDam_[Place(id)] = headByDam_[Place(dam)];
            headByDam_[Place(dam)] = id;
            ++countByDam_[Place(dam)];
        }
    }

    char Sex(int32_t id) const { return sex_[Place(id)]; }
    int32_t QualifyingCount(int32_t id) const
    {
        // Uses the same choice of index as ForEachQualifying, so the count matches the number of
        // visits.
        return sires_[Place(id)] ? countBySire_[Place(id)] : countByDam_[Place(id)];
    }

    template <typename Visit>
    void ForEachQualifying(int32_t id, Visit visit) const
    {
        const bool bySire = sires_[Place(id)];
        const std::vector<int32_t>& next = bySire ? nextBySire_ : nextByDam_;
        // Visits the latest added child first, so callers that need an order must sort.
        for (int32_t child = (bySire ? headBySire_ : headByDam_)[Place(id)]; child > 0; child = next[Place(child)])
            visit(child);
    }

private:
    static size_t Size(int32_t last) { return static_cast<size_t>(std::max(last, 0)) + 1; }
    static size_t Place(int32_t id) { return static_cast<size_t>(id); }
    // Rejects a parent without a positive identifier and one beyond the end of the table.
    bool Known(int32_t parent) const { return parent > 0 && Place(parent) < sex_.size(); }

    std::vector<char> sex_;
    std::vector<bool> sires_;
    std::vector<int32_t> headBySire_;
    std::vector<int32_t> headByDam_;
    std::vector<int32_t> nextBySire_;
    std::vector<int32_t> nextByDam_;
    std::vector<int32_t> countBySire_;
    std::vector<int32_t> countByDam_;
};

class TopProducingList {
public:
    TopProducingList(Breed_File& file, const TopProducerOptions& options, ReportTarget& target,
                     TopProducerProgress* progress)
        : file_(file), options_(options), target_(target), progress_(progress), last_(file.GetNumberOfIDs()),
          total_(last_), family_(last_), animal_(file), child_(file)
    {
        const TitleRestriction& restriction = options.restriction;
        // Offspring are keyed by a title date only when that title is the sole restriction;
        // otherwise keyTitle_ stays empty.
        if (restriction.Ticked() == 1 && !restriction.titles.empty())
            keyTitle_ = restriction.FirstTitle();
    }

    bool Build()
    {
        if (!Walk())
            return false;
        // The producers and their offspring are recalled one by one: under the
        // lock in stretches, not a lock of each recall's own.
        stretches_.emplace(file_);
        // ChooseProducers, Write and WriteOffspring call Step through stretches_, so it must be
        // filled by now.
        ChooseProducers();
        return Write();
    }

private:
    // Without a progress object the build cannot be cancelled.
    bool Advanced(int64_t position) { return !progress_ || progress_->Advanced(position, total_); }

    bool Walk()
    {
        const int32_t foreignTitle = file_.GetForeignTitle();
        return WalkAnimals(
            animal_, {.lock = WalkLock::Stretches, .last = last_},
            [&](TDog& animal) {
                // Each animal is judged once here; later steps rely on the table and do not repeat
                // the test.
                family_.Add(animal.GetPermID(), animal, OffspringQualifies(animal, options_.restriction, foreignTitle));
                return true;
            },
            [&](int32_t id) { return Advanced(id); });
    }

    void ChooseProducers()
    {
        for (int32_t id = 1; id <= last_; ++id) {
            // Identifiers the walk did not deliver still hold '\0' and are skipped, provided
            // options_.sex is set to a letter and not left at its default 0.
            if (family_.Sex(id) != options_.sex)
                continue;
            const int32_t count = family_.QualifyingCount(id);
            if (count < options_.minimumChildren)
                continue;
            stretches_->Step();
            animal_.ClearData();
            animal_.RecallData(id);
            // The name keeps apart producers with equal count and birth date; emplace would drop
            // the second of two equal keys.
            producers_.emplace(ProducerKey(count, animal_.GetBirthDate(), animal_.GetName()), id);
            // Offspring are added in advance and taken off again as they are written. With 1000
            // animals and producers of 12 and 8 offspring the total is 1022; after the first
            // producer the meter stands at 1001 of 1010, after the second at 1002 of 1002.
            total_ += 1 + (options_.includeOffspring ? count : 0);
            if (progress_)
                progress_->Stored(animal_);
        }
    }

    bool Write()
    {
        int64_t written = 0;
        for (const auto& [key, id] : producers_) {
            stretches_->Step();
            animal_.ClearData();
            animal_.RecallData(id);
            WriteProducer(ProducerKeyCount(key));
            if (options_.includeOffspring)
                WriteOffspring(id);
            target_.lines.WriteLine("");
            // Cancelling takes effect between producers, so the last block written is complete.
            if (!Advanced(last_ + ++written))
                return false;
        }
        return true;
    }

    void WriteProducer(int32_t count)
    {
        // The cut comes before the count is added, so a long name cannot cost the number.
        const std::string line =
            (animal_.GetNameAndTitle() + " (").substr(0, kProducerMostNameLength) + std::to_string(count) + ")";
        if (options_.selectedData) {
            target_.lines.WriteLine(line);
            // The heading line already has the name, so it is taken out of the mask.
            WriteSelectedData(animal_, target_, options_.animalMask & ~kItemName, options_.parentMask, 0);
        } else {
            WriteNameAndSubTitles(animal_, target_, line);
            WriteSireAndDam(animal_, target_, 0);
        }
    }

    void WriteOffspring(int32_t producer)
    {
        target_.lines.WriteLine(options_.sex == SexLetters[FemaleLetter] ? " Dam of:" : " Sire of:");
        KeyedAnimals offspring;
        // The chain is not in report order, so the children are recalled once for their keys and
        // again below, in key order, for writing.
        family_.ForEachQualifying(producer, [&](int32_t child) {
            stretches_->Step();
            child_.ClearData();
            child_.RecallData(child);
            offspring.emplace(OffspringKey(child_, keyTitle_), child);
        });
        for (const auto& [key, child] : offspring) {
            stretches_->Step();
            child_.ClearData();
            child_.RecallData(child);
            WriteChild();
            --total_;
        }
    }

    void WriteChild()
    {
        std::string line = "  " + child_.GetNameAndTitle().substr(0, kProducerMostNameLength);
        // Pads or cuts the name to its column; the max keeps a narrow report from turning a
        // negative width into a huge size.
        line.resize(static_cast<size_t>(std::max(0, target_.lineWidth - kOffspringLineRoom)), ' ');
        const char sex = child_.GetSex();
        const bool known = sex == SexLetters[MaleLetter] || sex == SexLetters[FemaleLetter];
        line += known ? std::string("[") + sex + "]  " : std::string(5, ' ');
        const TitleRestriction& restriction = options_.restriction;
        // With a single restriction, the date or the clearance that made the offspring qualify is
        // shown beside it.
        if (restriction.Ticked() == 1) {
            if (restriction.FirstTitle() > 0)
                line += child_.GetTitleDate(restriction.FirstTitle(), ShortDateMaskNoDay, false);
            if (restriction.FirstClearance() > 0)
                line += child_.GetClearance(restriction.FirstClearance());
        }
        if (options_.selectedData) {
            target_.lines.WriteLine(line);
            WriteSelectedData(child_, target_, options_.animalMask & ~kItemName, 0, 2);
        } else {
            WriteNameAndSubTitles(child_, target_, line);
        }
    }

    Breed_File& file_;
    // A reference to the caller's options, which must outlive the list; BuildTopProducingList uses
    // the list up within one statement.
    const TopProducerOptions& options_;
    ReportTarget& target_;
    TopProducerProgress* progress_;
    // Declared before total_ and family_, whose initial values are made from it; members are
    // initialised in the order of declaration.
    int32_t last_;
    int64_t total_;
    // The date part of the offspring keys: the date of the one title ticked.
    std::optional<int32_t> keyTitle_;
    FamilyTable family_;
    KeyedAnimals producers_;
    TDog animal_;
    TDog child_;
    // Empty until Walk is done, because the walk does its own locking.
    std::optional<LockStretches> stretches_;
};

} // namespace

bool BuildTopProducingList(Breed_File& file, const TopProducerOptions& options, ReportTarget& target,
                           TopProducerProgress* progress)
{
    return TopProducingList(file, options, target, progress).Build();
}
