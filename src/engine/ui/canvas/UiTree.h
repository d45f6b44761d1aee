#pragma once

#include <cstdint>

/// Lets the UI keep what it has found out about the tree for as long as the tree stays as it is.
namespace grix::engine {
class Node;
}  // namespace grix::engine

namespace grix::engine::UiTree {

/// Changes when a node is added, removed, moved, activated or deactivated, and with Touch.
std::uint64_t Version();

/// Called by a UI component that has been enabled or disabled, or now affects those below it in another way: changes
/// `Version` and the subtree version of its node and of those above it.
void Touch(const Node& node);

}  // namespace grix::engine::UiTree
