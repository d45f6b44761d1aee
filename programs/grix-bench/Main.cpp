#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MenuOpenBench.h"
#include "common/Command.h"

namespace grix {
namespace {

class RunBenchmarks : public Command {
public:
    void Declare(CLI::App& line) override {
        line.add_option("filter", filter, "Run only the benchmarks that match this regular expression");
        line.footer("Google Benchmark's own options, such as --benchmark_list_tests, work too.");
        line.allow_extras();
        line.final_callback([this, &line] { PassOptionsOn(line); });
    }

    int Run() override {
        // The library has said so itself when nothing matches.
        return benchmark::RunSpecifiedBenchmarks(filter.empty() ? benchmark::GetBenchmarkFilter() : filter) > 0 ? 0 : 1;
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
