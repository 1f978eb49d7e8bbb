#include "bench/bench_report.h"

#include <cstdio>

void SideBySideReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const std::string name = run.benchmark_name();
        if (!seconds_.count(name))
            order_.push_back(name);
        seconds_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
}

void SideBySideReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %12s %12s %8s\n", "phase", "ours (s)", "other (s)", "ratio");
    for (const std::string& name : order_) {
        const auto slash = name.find("/ours");
        if (slash == std::string::npos)
            continue;
        const std::string phase = name.substr(0, slash);
        const std::string rest = name.substr(slash + 5);
        auto other = seconds_.find(phase + "/sqlite" + rest);
        if (other == seconds_.end())
            other = seconds_.find(phase + "/reference" + rest);
        const double ours = seconds_[name];
        if (other == seconds_.end()) {
            std::printf("%-44s %12.3f %12s %8s\n", (phase + rest).c_str(), ours, "-", "-");
            continue;
        }
        std::printf("%-44s %12.3f %12.3f %8.2f\n", (phase + rest).c_str(), ours, other->second,
                    ours / other->second);
    }
}

int RunBenchmarksSideBySide(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
