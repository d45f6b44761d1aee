#pragma once

#include <cstdint>

namespace grix::engine {

class Node;

/// Changes whenever this node or one below it gains, loses, reorders, activates or deactivates a child, or gains a
/// component: for caches of what lies below a node.
std::uint64_t SubtreeVersion(const Node& node);

/// Changes whenever this node or one below it gains, loses or reorders a child, or gains a component, but not when
/// one is activated or deactivated: for caches of the components below a node, active or not.
std::uint64_t StructureVersion(const Node& node);

/// Changes the subtree version of the node and of those above it, for a change below them that the tree does not see
/// itself, such as a component switched on or off.
void TouchSubtree(const Node& node);

/// Changes whenever this node or one below it gains, loses, reorders, activates or deactivates a child, or gains a
/// component, or when `TouchLayout` says so, but not for the looks that `TouchSubtree` reports: for keeping a layout of
/// what lies below a node while it is hidden.
std::uint64_t LayoutVersion(const Node& node);

/// Changes the layout version of the node and of those above it, for a change that their hooks did not hear because
/// the node was inactive: its size set, a component switched on or off, a field or content that the layout reads.
void TouchLayout(const Node& node);

}  // namespace grix::engine
