// The descendant list of one subject animal: its offspring, their offspring
// and so on, depth first, each line indented by its generation and labelled
// with a generation letter, the children of each animal in order of birth
// (or of the date of the one title asked for). The listing may be limited in
// depth, to one sex, to descendants holding chosen titles or clearances; it
// may show each offspring's other parent and follow an animal's offspring
// only where it is first listed. A summary of the counts comes before the
// listing.
#pragma once

#include "model/breed_file.h"
#include "reports/animal_name_results.h"
#include "reports/report_target.h"

#include <cstdint>
#include <string>
#include <vector>

enum DescendantSex : int32_t { BothSexes = 0, MalesOnly = 1, FemalesOnly = 2 };

struct DescendantListOptions {
    int32_t maximumGenerations = 0; // 0: no limit
    int32_t sex = BothSexes;
    bool otherParent = false;    // each offspring's other parent beside it
    bool includeForeign = false; // a foreign country counts for the foreign championship
    bool firstTimeOnly = false;  // offspring followed only where an animal is first listed
    // "Selected Data": the items of `animalMask`; otherwise the traditional layout.
    bool selectedData = false;
    uint32_t animalMask = 0;
    // The restriction: title numbers (1 to 63) and clearance numbers (1 to 6)
    // ticked, each in ascending order. A descendant qualifies by any of them.
    std::vector<int32_t> titles{};
    std::vector<int32_t> clearances{};
    // Without "first only" or a generation limit an animal is listed, with
    // all its descendants, once for each line of descent that reaches it, so
    // a listing may run on for hours: at this many lines it stops to ask
    // whether to go on, and again each `askAgainEvery` lines further.
    int64_t askAtLines = 100'000;
    int64_t askAgainEvery = 1'000'000;
};

// What the window shows while the list is built, and its Cancel.
class DescendantProgress {
public:
    virtual ~DescendantProgress() = default;
    // The counts so far and the lines listed, before each child is followed;
    // false once the user has cancelled, which ends the listing.
    virtual bool Counted(int32_t total, int32_t different, int64_t lines) = 0;
    // The listing has reached `lines` lines (see askAtLines); false ends it.
    virtual bool GoOn(int64_t lines) = 0;
};

struct DescendantListOutcome {
    bool cancelled = false;
    // The user chose not to go on with a long listing.
    bool stopped = false;
    // "Line of ... descendants of " and the subject's titled name.
    std::string caption;
    // Animals found among their own descendants: each is listed there but
    // its offspring are not followed again, so the listing ends.
    std::vector<std::string> loopAnimals;
};

// Writes the report: the subject's header, the summary, then the listing,
// which goes first to a scratch file of its own in the temporary folder
// (removed on every way out). A cancelled or stopped listing still writes the
// summary and what it listed. A subject not in the data set lists no descendants.
DescendantListOutcome BuildDescendantList(Breed_File& file, const AnimalNameResults& subject,
                                          const DescendantListOptions& options, ReportTarget& target,
                                          DescendantProgress* progress);
