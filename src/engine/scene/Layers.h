#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/scene/SceneFwd.h"

namespace grix::engine {

/// Names for the 32 layers of nodes.
namespace Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kUi = 5;

/// The layer of that name or number. "Default" and "UI" are fixed; any other name takes the highest free layer when it
/// is first used. Throws when none is left.
int FromName(std::string_view name);

}  // namespace Layers

/// A set of layers. Written as their names or numbers with blanks between, or "all".
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    static LayerMask Of(std::initializer_list<std::string_view> names);

    constexpr bool Contains(int layer) const { return (bits >> layer & 1) != 0; }
    constexpr LayerMask With(int layer) const { return {bits | 1u << layer}; }
    constexpr LayerMask Without(int layer) const { return {bits & ~(1u << layer)}; }

    void DescribeValue(Archive& archive);
    bool operator==(const LayerMask&) const = default;
};

}  // namespace grix::engine
