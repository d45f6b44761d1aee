/*
 * Holds one list of arguments for the whole program; Set replaces it entirely, and the lookups
 * read it in place.
 */
#include "engine/device/CommandLine.h"

#include <algorithm>

namespace grix::engine::CommandLine {
namespace {

std::vector<std::string>& Stored() {
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

void Set(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.emplace_back(argv[index]);
    }
    Set(std::move(arguments));
}

void Set(std::vector<std::string> arguments) {
    Stored() = std::move(arguments);
}

// Refers to the stored list itself, so a later Set changes what the caller sees.
const std::vector<std::string>& Arguments() {
    return Stored();
}

std::optional<std::string> ValueOf(std::string_view option) {
    const std::vector<std::string>& arguments = Stored();
    // The first match counts, and whatever follows is its value, even another option: "--data-dir
    // --quiet" gives "--quiet".
    const auto found = std::ranges::find(arguments, option);
    if (found == arguments.end()) {
        return std::nullopt;
    }
    return std::next(found) != arguments.end() ? *std::next(found) : std::string();
}

}  // namespace grix::engine::CommandLine
