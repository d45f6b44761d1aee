/*
 * Checks the given replay files in turn and prints a progress line and the outcome for each, then
 * a tally. A file that fails does not stop the loop, so one run reports on the whole list. The
 * exit code is 0 only when the content is there and no file failed.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "HeadlessRun.h"
#include "common/Command.h"
#include "tools/headless/ReplayFileCheck.h"

namespace grix {
namespace {

/// Replays recorded battles without views and fails on any that does not replay the same.
class Replay : public Command {
public:
    void Declare(CLI::App& line) override {
        // An empty list is refused while parsing, so a result of no failures cannot come from
        // having checked nothing.
        line.add_option("files", files, "The replay files to check")->required()->check(CLI::ExistingFile);
    }

    int Run() override {
        const HeadlessRun run("replay");
        if (!run.HasContent()) {
            return 1;
        }

        int passed = 0;
        for (size_t index = 0; index < files.size(); ++index) {
            fmt::print("[{}/{}] {}\n", index + 1, files.size(), files[index]);
            // Flushed before the check, so that the file's name is already out should the check
            // hang or crash.
            std::fflush(stdout);
            const ReplayFileCheck check = ReplayFileCheck::Run(files[index]);
            fmt::print("{}\n", check.Describe());
            passed += check.Passed() ? 1 : 0;
        }

        const size_t failed = files.size() - static_cast<size_t>(passed);
        fmt::print("{} replays: {} ok, {} failed\n", files.size(), passed, failed);
        return failed == 0 ? 0 : 1;
    }

private:
    std::vector<std::string> files;
};

const SubCommand<Replay> replay("replay",
                                "Replays recorded battles and fails on a refused action, a snapshot "
                                "difference, an unfinished battle or a different score");

}  // namespace
}  // namespace grix
