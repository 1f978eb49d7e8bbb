// One run of a report into its file: the lines go into the file, written by
// the report's line width and the generations of its COI item, and the
// parent links that the run's coefficients read are remembered for the run.
#pragma once

#include "model/breed_file.h"
#include "reports/data_set_parents.h"
#include "reports/remembered_parents.h"
#include "reports/report_file_sink.h"
#include "reports/report_target.h"

#include <cstdint>
#include <string>

class ReportFileTarget {
public:
    // Creates the file; throws ReportWriteError as ReportFileSink does.
    ReportFileTarget(Breed_File& file, std::string path, int32_t lineWidth, int32_t coiGenerations)
        : sink_(std::move(path)), dataSet_(file),
          parents_(dataSet_), target_{sink_, lineWidth, coiGenerations, &parents_}
    {
    }
    ReportFileTarget(const ReportFileTarget&) = delete;
    ReportFileTarget& operator=(const ReportFileTarget&) = delete;

    ReportTarget& Target() { return target_; }
    // Only a closed file holds the whole report.
    void Close() { sink_.Close(); }

private:
    ReportFileSink sink_;
    DataSetParents dataSet_;
    RememberedParents parents_;
    ReportTarget target_;
};
