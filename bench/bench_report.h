// Prints each benchmark's wall time and, for pairs named "<phase>/ours" and
// "<phase>/sqlite" (or "<phase>/reference", a reference of our own), the
// ratio ours/other, in one table at the end of a run. A phase may instead be
// paired with named references (PairWithReference): one line for each.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<std::string> order_;
    std::map<std::string, double> seconds_;
};

// "<phase>/ours" is compared with "<reference>/reference" as well: several
// phases may share one reference, and one phase may have several.
void PairWithReference(const std::string& phase, const std::string& reference);

int RunBenchmarksSideBySide(int argc, char** argv);
