// Where the database search hands its selection when its output is
// "Sequential Files": the sequential export, told that the criterion comes
// from the search and whether "Any information" was ticked.
#pragma once

#include "reports/search_predicate.h"

#include <functional>

class ProgramSettings;
class QWidget;

using SequentialFilesHandoff =
    std::function<void(QWidget* owner, const SearchCriterion& criterion, bool fromSearch, bool anyInformation)>;

// The sequential export's entry for the search.
void WriteSequentialFilesFromSearch(QWidget* owner, ProgramSettings& options, const SearchCriterion& criterion,
                                    bool fromSearch, bool anyInformation);
