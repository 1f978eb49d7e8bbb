#include "bench/bench_report.h"

#include <cstdio>

namespace {

std::multimap<std::string, std::string>& NamedReferences()
{
    static std::multimap<std::string, std::string> references;
    return references;
}

} // namespace

void PairWithReference(const std::string& phase, const std::string& reference)
{
    NamedReferences().emplace(phase, reference);
}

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
        const double ours = seconds_[name];
        const auto [first, last] = NamedReferences().equal_range(phase);
        for (auto named = first; named != last; ++named) {
            const auto reference = seconds_.find(named->second + "/reference" + rest);
            if (reference == seconds_.end())
                continue;
            std::printf("%-44s %12.3f %12.3f %8.2f   against %s\n", (phase + rest).c_str(), ours, reference->second,
                        ours / reference->second, named->second.c_str());
        }
        if (first != last)
            continue;
        auto other = seconds_.find(phase + "/sqlite" + rest);
        if (other == seconds_.end())
            other = seconds_.find(phase + "/reference" + rest);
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
