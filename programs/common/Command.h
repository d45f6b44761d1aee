#pragma once

#include <memory>
#include <string>

#include <CLI/CLI.hpp>

namespace grix {

/// What a program, or one sub-command of it, does with its command line.
class Command {
public:
    virtual ~Command() = default;

    /// Declares the options, each bound to a member.
    virtual void Declare(CLI::App& /*line*/) {}

    /// Returns the exit status. What it throws is printed as one line, and the status is then 1.
    virtual int Run() = 0;
};

/// Adds a sub-command to the program that its file is linked into. Define one at namespace scope:
///
///     const SubCommand<Preview> preview("preview", "Renders a template to a PNG file");
template <typename CommandType>
struct SubCommand {
    SubCommand(std::string name, std::string description);
};

struct ProgramInfo {
    std::string name;
    std::string description;
    /// Whether the program works in a temporary folder, rather than on the player's files, without `--data-dir`.
    bool temporaryData = false;
};

/// The whole of a `main`: reads the command line, with `--help` and `--data-dir`, and runs the command. Bad arguments
/// give one line on the standard error and the status 2.
int RunProgram(const ProgramInfo& program, Command& command, int argc, char** argv);

/// The same for a program that consists of its sub-commands.
int RunSubCommand(const ProgramInfo& program, int argc, char** argv);

void AddSubCommand(std::string name, std::string description, std::unique_ptr<Command> command);

template <typename CommandType>
SubCommand<CommandType>::SubCommand(std::string name, std::string description) {
    AddSubCommand(std::move(name), std::move(description), std::make_unique<CommandType>());
}

}  // namespace grix
