#pragma once

#include <string>
#include <utility>
#include <vector>

namespace grix {

/// The content's set of lessons, from its own file: each field and the asset it names, in the file's order.
std::vector<std::pair<std::string, std::string>> ContentLessons();

/// The fields of the content's set of lessons, in the file's order.
std::vector<std::string> ContentLessonFields();

/// The lessons of the unlock table's progress tutorials, which lead the player to a place's battle: each by its asset's
/// name in brackets, as a lesson that the set does not name is known, in the table's order.
std::vector<std::string> ContentProgressLessons();

}  // namespace grix
