#include "app/reports/sequential_files_handoff.h"

void WriteSequentialFilesFromSearch(QWidget*, ProgramSettings&, const SearchCriterion&, bool, bool) {}
