/*
 * Turns a failed requirement into an exception whose text ends with the caller's file name and
 * line.
 */
#include "base/Require.h"

#include <fmt/format.h>

namespace grix {

void FailRequirement(std::string_view message, std::source_location where) {
    const std::string_view path = where.file_name();
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    const std::string_view file = path.substr(path.rfind('/') + 1);
    throw RequirementError(fmt::format("{} ({}:{})", message, file, where.line()));
}

}  // namespace grix
