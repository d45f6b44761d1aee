#pragma once

#include <string>

namespace grix {

/// A fresh random id such as "3f2504e0-4f89-41d3-9a0c-0305e82c3301". Any thread may ask, and no game's random
/// sequence is touched.
std::string NewGuid();

}  // namespace grix
