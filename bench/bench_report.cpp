/*
 * Gathers one time in seconds per benchmark name while the console output runs, then pairs the
 * names by phase once the benchmarks have finished. ReportRuns fills the order and the times
 * together, so Finalize finds a time for each name it walks.
 */
#include "bench/bench_report.h"

#include <cstdio>

namespace {

// "<phase>/<side>": the side after the last slash.
std::pair<std::string, std::string> PhaseAndSide(const std::string& name)
{
    // A phase name may hold slashes itself: "a/b/ours" gives "a/b" and "ours".
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos)
        return {name, ""};
    return {name.substr(0, slash), name.substr(slash + 1)};
}

} // namespace

std::string DurationText(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.1f ns", seconds * 1e9);
    return text;
}

void SideBySideReporter::ReportRuns(const std::vector<Run>& runs)
{
    // The runs arrive const, so the names are shortened in a copy, which the console then prints.
    std::vector<Run> named = runs;
    for (Run& run : named) {
        run.run_name.iterations.clear();
        run.run_name.time_type.clear();
        const std::string name = run.benchmark_name();
        // A repeated name keeps its first place in the table but takes the latest time.
        if (!seconds_.count(name))
            order_.push_back(name);
        // The adjusted time is in the run's own unit and the multiplier is units per second, so
        // 2.5 ms becomes 2.5 / 1000 = 0.0025 s.
        seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(named);
}

void SideBySideReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-46s %12s  %-34s %12s %8s  %s\n", "phase", "ours", "reference", "time", "ratio", "aim");
    for (const std::string& name : order_) {
        const auto [phase, side] = PhaseAndSide(name);
        if (side != "ours")
            continue;
        const double ours = seconds_[name];
        bool paired = false;
        for (const std::string& other : order_) {
            const auto [otherPhase, reference] = PhaseAndSide(other);
            if (otherPhase != phase || reference == "ours")
                continue;
            paired = true;
            const double ratio = ours / seconds_[other];
            std::string aim;
            // A limit for the exact pair wins over one for the reference alone. With a limit of
            // 1.5, 3 ms against 2 ms gives 1.50, which is met.
            auto limit = limits_.find(phase + "/" + reference);
            if (limit == limits_.end())
                limit = limits_.find(reference);
            if (limit != limits_.end()) {
                char text[48];
                std::snprintf(text, sizeof text, "<= %.2f %s", limit->second,
                              ratio <= limit->second ? "met" : "MISSED");
                aim = text;
            }
            std::printf("%-46s %12s  %-34s %12s %8.2f  %s\n", phase.c_str(), DurationText(ours).c_str(),
                        reference.c_str(), DurationText(seconds_[other]).c_str(), ratio, aim.c_str());
        }
        if (!paired)
            std::printf("%-46s %12s  %-34s %12s %8s\n", phase.c_str(), DurationText(ours).c_str(), "-", "-", "-");
    }
}

int RunBenchmarksSideBySide(int argc, char** argv, const RatioLimits& limits)
{
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter(limits);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A missed limit shows in the table but does not change the exit code.
    return 0;
}
