#include "app/reports/sequential_files_handoff.h"

void WriteSequentialFilesFromSearch(QWidget*, const SearchCriterion&, bool, bool) {}
