#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "BenchClient.h"
#include "MenuOpenBench.h"
#include "common/Command.h"

namespace grix {
namespace {

/// Shows the runs as the library's own reporter for the chosen format does, and keeps the names of those that ended in
/// an error: a benchmark that could not run fails the whole run rather than leaving its figure out unseen.
class KeepingFailures : public benchmark::BenchmarkReporter {
public:
    explicit KeepingFailures(benchmark::BenchmarkReporter& shown) : shown(shown) {}

    bool ReportContext(const Context& context) override { return shown.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed.push_back(run.benchmark_name());
            }
        }
        shown.ReportRuns(runs);
    }
    void Finalize() override { shown.Finalize(); }

    const std::vector<std::string>& Failed() const { return failed; }

private:
    benchmark::BenchmarkReporter& shown;
    std::vector<std::string> failed;
};

class RunBenchmarks : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("filter", filter, "Run only the benchmarks that match this regular expression");
        line.footer("Google Benchmark's own options, such as --benchmark_list_tests, work too.");
        line.allow_extras();
        line.final_callback([this, &line] { PassOptionsOn(line); });
    }

    int Run() override {
        // Also when a benchmark throws: the client's back end is a program of its own.
        const struct EndingTheClient {
            ~EndingTheClient() { EndBenchClient(); }
        } ending;
        // The library's reporter is its own, made once for the run.
        KeepingFailures reporter(*benchmark::CreateDefaultDisplayReporter());
        const size_t ran =
            benchmark::RunSpecifiedBenchmarks(&reporter, filter.empty() ? benchmark::GetBenchmarkFilter() : filter);
        // The library has said so itself when nothing matches.
        if (ran == 0) {
            return 1;
        }
        if (!reporter.Failed().empty()) {
            fmt::print(stderr, "{} of {} benchmarks failed: {}\n", reporter.Failed().size(), ran,
                       fmt::join(reporter.Failed(), ", "));
            return 1;
        }
        return 0;
    }

private:
    void PassOptionsOn(const CLI::App& line) {
        options = line.remaining();
        options.insert(options.begin(), line.get_name());
        for (std::string& option : options) {
            arguments.push_back(option.data());
        }

        // This takes out the options that it knows.
        int count = static_cast<int>(arguments.size());
        benchmark::Initialize(&count, arguments.data());
        if (count > 1) {
            throw CLI::ExtrasError({arguments[1]});
        }
    }

    std::string filter;
    // The library keeps pointers into these.
    std::vector<std::string> options;
    std::vector<char*> arguments;
};

}  // namespace
}  // namespace grix

// Each other file of this folder registers benchmarks with BENCHMARK; the screens' openings come from their samples.
int main(int argc, char** argv) {
    grix::RegisterMenuOpenBenchmarks();
    grix::RunBenchmarks command;
    return grix::RunProgram(
        {.name = "grix-bench", .description = "Grix's benchmarks. Run the release build.", .temporaryData = true},
        command, argc, argv);
}
