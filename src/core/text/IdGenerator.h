#pragma once

#include <string>

#include "base/Guid.h"

namespace grix::IdGenerator {

/// A new id for an event, a request or a game round: a random GUID in lower case, with hyphens.
inline std::string GenerateId() {
    return NewGuid();
}

}  // namespace grix::IdGenerator
