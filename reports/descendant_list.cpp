#include "reports/descendant_list.h"

#include "model/common_routines.h"
#include "model/data_set_lock.h"
#include "model/dog.h"
#include "model/dog_ancestors.h"
#include "model/identifier_marks.h"
#include "model/temp_files.h"
#include "reports/offspring_qualifies.h"
#include "reports/report_data_items.h"
#include "reports/report_file_sink.h"
#include "reports/report_sort_keys.h"
#include "reports/report_subject.h"
#include "reports/selected_data.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

namespace {

constexpr size_t kMostNameLength = 207;
constexpr size_t kMostBirthDateLength = 20;

// " a" to " z" for levels 1 to 26, then "Aa" to "Az" for 27 to 52, and so on.
std::string LevelLabel(int32_t level)
{
    const int32_t index = level - 1;
    const int32_t round = index / 26;
    std::string label(1, round == 0 ? ' ' : static_cast<char>('A' + round - 1));
    label += static_cast<char>('a' + index % 26);
    return label;
}

// The lines written through it, counted.
class CountedLines : public LineSink {
public:
    explicit CountedLines(LineSink& lines) : lines_(lines) {}
    void WriteLine(std::string_view line) override
    {
        lines_.WriteLine(line);
        ++count;
    }
    int64_t count = 0;

private:
    LineSink& lines_;
};

// The listing, depth first. It keeps its own stack rather than recursing:
// a line of descent may be as long as the data set.
class DescendantListing {
public:
    DescendantListing(Breed_File& file, const DescendantListOptions& options, ReportTarget& lines,
                      DescendantProgress* progress);

    // Reads under stretches of the read lock.
    void Run(const std::string& subjectName);

    int32_t total = -1; // the subject is not counted
    int32_t different = 0;
    bool cancelled = false;
    bool stopped = false;
    std::vector<std::string> loopAnimals;

private:
    // A child to list: its key, and where it was read.
    using Child = std::pair<std::string, Offspring>;
    struct Frame {
        int32_t PermID;
        int32_t level;
        bool repeat; // listed before
        std::vector<Child> children;
        size_t next = 0;
    };

    // Whether the listing may follow the next child: not after Cancel, nor
    // past a length the user did not agree to.
    bool MayGoOn();
    void Visit(const std::string& name, int32_t level, char parentSex, const Offspring* child);
    // animal_: the child where Children read it, unless it changed since;
    // else the animal of that name, as the key lists it.
    void Recall(const std::string& name, const Offspring* child);
    void WriteAnimalLine(int32_t level, char parentSex, bool first);
    std::vector<Child> Children(int32_t level);
    bool Qualifies(const TDog& child) const;
    bool SexQualifies(char sex) const;

    Breed_File& file_;
    const DescendantListOptions& options_;
    CountedLines counted_;
    ReportTarget lines_;
    DescendantProgress* progress_;
    int64_t nextQuestion_;
    TitleRestriction restriction_;
    size_t ticked_;
    int32_t firstTitle_;
    int32_t firstClearance_;
    // The date part of the children's keys: the one box's title (0 for a
    // clearance), or the birth date.
    std::optional<int32_t> keyTitle_;
    IdentifierMarks seen_;
    // The animals on the line of descent being listed.
    IdentifierMarks onLine_;
    std::vector<Frame> stack_;
    std::optional<LockStretches> stretches_;
    TDog animal_;
    AnimalFront front_;
    TDog child_;
    TDog otherParent_;
};

DescendantListing::DescendantListing(Breed_File& file, const DescendantListOptions& options, ReportTarget& lines,
                                     DescendantProgress* progress)
    : file_(file), options_(options),
      counted_(lines.lines), lines_{counted_, lines.lineWidth, lines.coiGenerations, lines.parents},
      progress_(progress),
      nextQuestion_(options.askAtLines), restriction_{options.titles, options.clearances, options.includeForeign},
      ticked_(restriction_.Ticked()), firstTitle_(options.titles.empty() ? 0 : options.titles.front()),
      firstClearance_(options.clearances.empty() ? 0 : options.clearances.front()),
      keyTitle_(ticked_ == 1 ? std::optional<int32_t>(firstTitle_) : std::nullopt), animal_(file), child_(file),
      otherParent_(file)
{
}

void DescendantListing::Run(const std::string& subjectName)
{
    stretches_.emplace(file_);
    Visit(subjectName, 0, SexLetters[UnknownLetter], nullptr);
    while (!stack_.empty()) {
        Frame& frame = stack_.back();
        if (frame.next == frame.children.size()) {
            onLine_.Unmark(frame.PermID);
            stack_.pop_back();
            continue;
        }
        stretches_->Step();
        const Child child = frame.children[frame.next++];
        const int32_t level = frame.level;
        const bool skip = options_.firstTimeOnly && level > 0 && frame.repeat;
        if (!MayGoOn())
            break;
        if (!skip)
            Visit(DescendantKeyName(child.first), level + 1, DescendantKeyParentSex(child.first), &child.second);
    }
    stretches_.reset();
}

bool DescendantListing::MayGoOn()
{
    if (progress_ == nullptr)
        return true;
    if (!progress_->Counted(total, different, counted_.count)) {
        cancelled = true;
        return false;
    }
    if (counted_.count < nextQuestion_)
        return true;
    nextQuestion_ = counted_.count + options_.askAgainEvery;
    stopped = !progress_->GoOn(counted_.count);
    return !stopped;
}

void DescendantListing::Recall(const std::string& name, const Offspring* child)
{
    // A recall by identifier or record empties the animal first; one by an
    // empty name does not.
    if (child != nullptr && animal_.RecallIdentified(child->identifier, child->record) && animal_.GetName() == name)
        return;
    animal_.ClearData();
    animal_.RecallData(name);
}

void DescendantListing::Visit(const std::string& name, int32_t level, char parentSex, const Offspring* child)
{
    Recall(name, child);
    ++total;
    const int32_t identifier = animal_.GetPermID();
    bool repeat = false;
    if (level > 0) {
        repeat = !seen_.Mark(identifier);
        if (!repeat)
            ++different;
        WriteAnimalLine(level, parentSex, !repeat);
    }
    if (identifier > 0 && onLine_.Marked(identifier)) {
        if (std::find(loopAnimals.begin(), loopAnimals.end(), name) == loopAnimals.end())
            loopAnimals.push_back(name);
        return;
    }
    // A repeat's children would all be skipped: they are not looked at.
    std::vector<Child> children;
    if (!(options_.firstTimeOnly && level > 0 && repeat))
        children = Children(level);
    stack_.push_back({identifier, level, repeat, std::move(children)});
    if (identifier > 0)
        onLine_.Mark(identifier);
}

void DescendantListing::WriteAnimalLine(int32_t level, char parentSex, bool first)
{
    std::string line = "(";
    line += LevelLabel(level);
    line += first ? ") * " : ")   ";
    const size_t namePlace = static_cast<size_t>(level) + line.size();
    line += animal_.GetNameAndTitle().substr(0, kMostNameLength);
    if (options_.otherParent) {
        const bool bySire = parentSex == SexLetters[MaleLetter];
        const bool byDam = parentSex == SexLetters[FemaleLetter];
        const int32_t other = bySire ? animal_.GetDam() : byDam ? animal_.GetSire() : 0;
        if (other > 0) {
            otherParent_.ClearData();
            otherParent_.RecallData(other);
            line += (bySire ? "  - Ex " : "  - By ") + otherParent_.GetNameAndTitle();
        }
    } else if (!options_.selectedData) {
        // The birth date ends at the report's last column once indented.
        const std::string born = animal_.GetBirthDate(ShortDateMask).substr(0, kMostBirthDateLength);
        line.resize(static_cast<size_t>(
                        std::max<int64_t>(0, int64_t{lines_.lineWidth} - level - static_cast<int64_t>(born.size()))),
                    ' ');
        line += born;
        const char sex = animal_.GetSex();
        const bool known = sex == SexLetters[MaleLetter] || sex == SexLetters[FemaleLetter];
        line += known ? std::string(" [") + sex + "]  " : std::string(6, ' ');
        if (ticked_ == 1) {
            line += animal_.GetTitleDate(firstTitle_, ShortDateMaskNoDay, false);
            if (firstClearance_ > 0)
                line += animal_.GetClearance(firstClearance_);
        }
    }
    line.insert(0, static_cast<size_t>(level), ' ');
    if (!options_.selectedData) {
        WriteNameAndSubTitles(animal_, lines_, line);
        return;
    }
    lines_.lines.WriteLine(line);
    WriteSelectedData(animal_, lines_, options_.animalMask & ~kItemName, 0, static_cast<int32_t>(namePlace));
}

// The qualifying children of animal_, in the order of their keys; a key
// equal to an earlier one is left out.
std::vector<DescendantListing::Child> DescendantListing::Children(int32_t level)
{
    if (options_.maximumGenerations != 0 && level >= options_.maximumGenerations)
        return {};
    const char parentSex = animal_.GetSex();
    // Each child with the record the parent index gave for it.
    std::map<std::string, Offspring, ReportKeyOrder> keys;
    for (int32_t child = animal_.NextOffspring(OffspringFirst, 0); child > 0;
         child = animal_.NextOffspring(OffspringNext, child)) {
        const int32_t record = animal_.LastOffspringRecord();
        stretches_->Step();
        // Without titles or clearances to test, the key needs only the front
        // of the child's record; the listing recalls each child in full.
        if (ticked_ == 0 && file_.ReadAnimalFrontAt(record, child, front_)) {
            if (SexQualifies(front_.sex))
                keys.try_emplace(DescendantKey(front_.born, front_.name, parentSex), Offspring{child, record});
            continue;
        }
        child_.RecallIdentified(child, record);
        if (Qualifies(child_))
            keys.try_emplace(DescendantKey(child_, keyTitle_, parentSex), Offspring{child, record});
    }
    return {keys.begin(), keys.end()};
}

bool DescendantListing::Qualifies(const TDog& child) const
{
    if (ticked_ > 0 && !OffspringQualifies(child, restriction_, file_.GetForeignTitle()))
        return false;
    return SexQualifies(child.GetSex());
}

bool DescendantListing::SexQualifies(char sex) const
{
    if (options_.sex == MalesOnly)
        return sex == SexLetters[MaleLetter];
    if (options_.sex == FemalesOnly)
        return sex == SexLetters[FemaleLetter];
    return true;
}

std::string Caption(const DescendantListOptions& options, TDog& subject)
{
    std::string caption = "Line of";
    if (!options.titles.empty() || !options.clearances.empty())
        caption += " Titled";
    if (options.sex == MalesOnly)
        caption += " Male";
    else if (options.sex == FemalesOnly)
        caption += " Female";
    return caption + " descendants of " + subject.GetNameAndTitle();
}

void CopyLines(const std::string& path, LineSink& lines)
{
    std::ifstream listing(path, std::ios::binary);
    std::string line;
    while (std::getline(listing, line))
        lines.WriteLine(line);
    if (listing.bad() || !listing.eof())
        throw ReportWriteError("The descendant listing \"" + path + "\" cannot be read back.");
}

} // namespace

DescendantListOutcome BuildDescendantList(Breed_File& file, const AnimalNameResults& subject,
                                          const DescendantListOptions& options, ReportTarget& target,
                                          DescendantProgress* progress)
{
    TDog animal(file);
    WriteReportSubject(animal, target, options.selectedData ? options.animalMask | kItemName : 0, subject);
    DescendantListOutcome outcome;
    outcome.caption = Caption(options, animal);

    const TempFile scratch("P32");
    ReportFileSink scratchLines(scratch.Path());
    ReportTarget scratchTarget{scratchLines, target.lineWidth, target.coiGenerations, target.parents};
    DescendantListing listing(file, options, scratchTarget, progress);
    listing.Run(animal.GetName());
    scratchLines.Close();
    outcome.cancelled = listing.cancelled;
    outcome.stopped = listing.stopped;
    outcome.loopAnimals = listing.loopAnimals;

    target.lines.WriteLine("     " + std::to_string(listing.different) + " descendants appear a total of " +
                           std::to_string(listing.total) + " times in this list.");
    target.lines.WriteLine("");
    target.lines.WriteLine("      * - First appearance in list");
    target.lines.WriteLine("");
    CopyLines(scratch.Path(), target.lines);
    return outcome;
}
