#pragma once

#include <string>

namespace grix {

struct Chest;

/// A chest that rewards arrive in. Owned by the content.
struct ChestConfig {
    std::string id;
    std::string displayName;
    std::string visualId;
    /// The designed asset, once the content is bound.
    const Chest* asset = nullptr;
};

}  // namespace grix
