#pragma once

#include <string>
#include <utility>
#include <vector>

namespace grix {

/// The content's set of lessons, from its own file: each field and the asset it names, in the file's order.
std::vector<std::pair<std::string, std::string>> ContentLessons();

/// The fields of the content's set of lessons, in the file's order.
std::vector<std::string> ContentLessonFields();

}  // namespace grix
