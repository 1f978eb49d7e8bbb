// The heading lines of reports: an animal's name line with its sub-titles
// under the name, the header of a report about one subject animal, and the
// "By:" and "Ex:" lines of an animal's sire and dam. A failure other than a
// failed write ends the routine's lines where it happened.
#pragma once

#include "model/dog.h"
#include "reports/animal_name_results.h"
#include "reports/report_target.h"

#include <cstdint>
#include <string_view>

// Loads the subject into `animal`: the animal of AnimalPermID, named
// AnimalName when it is not in the data set, with the sire and dam given
// (typed ones included) where it has none recorded. Nothing is stored.
void RecallReportSubject(TDog& animal, const AnimalNameResults& subject);

// Writes `line`, then the animal's sub-titles under the animal's name in it.
// The caller has just asked the animal's GetNameAndTitle and not changed it
// since: the sub-titles come from that run of the title rules, which a long
// report would otherwise run twice for every animal.
void WriteNameAndSubTitles(TDog& animal, ReportTarget& target, std::string_view line);

// Recalls the subject into `animal` and writes the header: with a mask, the
// subject's selected data (not compressed, no parents' items); with mask 0,
// the traditional name line and the line of birth date, sex and
// registration number with underscores for what is unknown. Then the lines
// of its sire and dam and a blank line.
void WriteReportSubject(TDog& animal, ReportTarget& target, uint32_t mask, const AnimalNameResults& subject);

// "     By: " and the sire's titled name, "     Ex: " and the dam's: with a
// mask, each followed by its selected data at indent 9; with mask 0, each
// with its sub-titles. A sire of kTypedSire (dam kTypedDam) is the one typed
// in `typed`; a parent without a name gives no line.
void WriteSireAndDam(TDog& animal, ReportTarget& target, uint32_t mask, const AnimalNameResults& typed = {});
