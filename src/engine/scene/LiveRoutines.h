#pragma once

#include <string>
#include <vector>

namespace grix::engine {

/// The routines that LiveRoutineCount counts, each as the name of its owner's node and its own name, in order of
/// starting: for the tools that report routines left running.
std::vector<std::string> LiveRoutineNames();

}  // namespace grix::engine
