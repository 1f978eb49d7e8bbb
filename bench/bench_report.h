// Prints each benchmark as the console does, but named without Google
// Benchmark's "/iterations:1/real_time", and at the end one table that sets
// each phase's "<phase>/ours" beside every other side of the same phase,
// "<phase>/<reference>", with the ratio ours/reference. Where a limit is
// given for a reference, the table says whether the ratio keeps to it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Limits of ours/reference, by "<phase>/<reference>" or, for every phase,
// by reference name.
using RatioLimits = std::map<std::string, double>;

class SideBySideReporter : public benchmark::ConsoleReporter {
public:
    explicit SideBySideReporter(RatioLimits limits) : ConsoleReporter(OO_None), limits_(std::move(limits)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    RatioLimits limits_;
    std::vector<std::string> order_;
    std::map<std::string, double> seconds_;
};

int RunBenchmarksSideBySide(int argc, char** argv, const RatioLimits& limits = {});

// "1.234 s", "12.345 ms", "3.210 us" or "812.3 ns".
std::string DurationText(double seconds);
