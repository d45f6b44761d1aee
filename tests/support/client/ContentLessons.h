#pragma once

#include <string>
#include <utility>
#include <vector>

namespace grix {

/// The content's set of lessons, from its own file: each field and the asset it names, in the file's order.
std::vector<std::pair<std::string, std::string>> ContentLessons();

}  // namespace grix
