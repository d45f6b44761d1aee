#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace grix::engine {

/// For a search of a tree that keeps the nodes it met in the order of its walk, each followed by those of its subtree
/// up to its `subtreeEnd`, so that the next search takes from it every subtree that did not change: the place among
/// those kept of the child of that instance id, looked for from `next`, the place of the next child kept under the same
/// node, up to `end`, where that node's subtree ends. A child found moves `next` past its subtree.
template <class Searched>
std::optional<std::size_t> FindSearchedChild(const std::vector<Searched>& before, std::size_t& next, std::size_t end,
                                             int instanceId) {
    // A child made since is looked for among the next few of those searched before and, not found, searched whole:
    // a list made anew must not cost a walk of all its former rows for each new one.
    constexpr int kLookAhead = 4;
    std::size_t candidate = next;
    for (int tried = 0; tried < kLookAhead && candidate < end; ++tried) {
        if (before[candidate].instanceId == instanceId) {
            next = before[candidate].subtreeEnd;
            return candidate;
        }
        candidate = before[candidate].subtreeEnd;
    }
    return std::nullopt;
}

}  // namespace grix::engine
