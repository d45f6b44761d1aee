#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The arguments that the program was started with, as its main function hands them over.
namespace grix::engine::CommandLine {

void Set(int argc, const char* const* argv);
void Set(std::vector<std::string> arguments);
/// Without the program's own name.
const std::vector<std::string>& Arguments();
/// The argument after `option`; none when the option is absent. A present option without a value is an empty text.
std::optional<std::string> ValueOf(std::string_view option);

}  // namespace grix::engine::CommandLine
