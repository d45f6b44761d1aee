#pragma once

#include <string>

namespace grix {

struct Multiverse;

namespace UniverseSerializer {

/// The catalogue as the admin service's upload reads it: its version and its one universe's id.
std::string SerializeMultiverse(const Multiverse& multiverse);

}  // namespace UniverseSerializer
}  // namespace grix
