/*
 * Runs a command-line program from parsing to exit status. Sub-commands register themselves in a
 * shared table, usually before `main`, and `ChooseSubCommand` wraps that table as a single
 * command. `RunProgram` therefore treats both kinds of program alike: declare, parse, set the data
 * folder, run.
 */
#include "common/Command.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "base/TemporaryFolder.h"
#include "engine/device/AppFolders.h"
#include "engine/device/CommandLine.h"

namespace grix {
namespace {

constexpr int kFailure = 1;
constexpr int kBadArguments = 2;

struct SubCommandEntry {
    std::string description;
    std::unique_ptr<Command> command;
};

// Built on first call, so registrations from other files' static initialisers find it ready
// whatever their order.
std::map<std::string, SubCommandEntry>& SubCommands() {
    static std::map<std::string, SubCommandEntry> byName;
    return byName;
}

class ChooseSubCommand : public Command {
public:
    void Declare(CLI::App& line) override {
        line.require_subcommand(0, 1);
        // Runs after parsing. Throwing here keeps `Run` from dereferencing a null `chosen`, and as
        // a `ParseError` it ends in status 2.
        line.final_callback([this] {
            if (chosen == nullptr) {
                throw CLI::RequiredError("A sub-command");
            }
        });

        for (const auto& [name, entry] : SubCommands()) {
            Command* command = entry.command.get();
            // Falling through lets --data-dir follow the sub-command's name.
            CLI::App* subLine = line.add_subcommand(name, entry.description)->fallthrough();
            subLine->preparse_callback([this, command](size_t) { chosen = command; });
            // Every registered command declares its options, though at most one of them runs.
            command->Declare(*subLine);
        }
    }

    int Run() override { return chosen->Run(); }

private:
    Command* chosen = nullptr;
};

int RunWithDataFolder(const ProgramInfo& program, Command& command, const std::string& dataFolder) {
    // Declared outside the branch so that the folder object lives until `Run` has returned.
    std::optional<TemporaryFolder> temporary;
    // An explicit folder wins over `temporaryData`; with neither, the data folder is left unset
    // here.
    if (!dataFolder.empty()) {
        std::filesystem::create_directories(dataFolder);
        engine::AppFolders::SetDataFolder(dataFolder);
    } else if (program.temporaryData) {
        engine::AppFolders::SetDataFolder(temporary.emplace().Path());
    }
    return command.Run();
}

}  // namespace

int RunProgram(const ProgramInfo& program, Command& command, int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    CLI::App line(program.description, program.name);
    std::string dataFolder;
    line.add_option("--data-dir", dataFolder,
                    fmt::format("Keep saves and caches here, not in {}",
                                program.temporaryData ? "a temporary folder" : "the user's XDG folders"))
        ->type_name("DIR");

    try {
        command.Declare(line);
        line.parse(argc, argv);
        return RunWithDataFolder(program, command, dataFolder);
    } catch (const CLI::Success& help) {
        return line.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (see --help)\n", program.name, error.what());
        return kBadArguments;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program.name, error.what());
        return kFailure;
    }
}

int RunSubCommand(const ProgramInfo& program, int argc, char** argv) {
    ChooseSubCommand command;
    return RunProgram(program, command, argc, argv);
}

void AddSubCommand(std::string name, std::string description, std::unique_ptr<Command> command) {
    // A name registered twice keeps the later command and destroys the earlier one.
    SubCommands()[std::move(name)] = {std::move(description), std::move(command)};
}

}  // namespace grix
