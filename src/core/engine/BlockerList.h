#pragma once

#include <optional>
#include <string>

#include "base/OrderedMap.h"

namespace grix {

/// Named reasons why something must not happen now, each counted and optionally limited in time. Its owner updates it
/// every frame. Unbalanced calls only log warnings.
class BlockerList {
public:
    explicit BlockerList(std::string id) : id(std::move(id)) {}

    /// A `timeout` above zero releases one hold after that long, or when a longer running one ends; any other cancels
    /// the running one.
    void AddBlocker(const std::string& blockerId, float timeout = 0);
    /// True when nothing holds that id any more.
    bool RemoveBlocker(const std::string& blockerId);

    bool IsBlocked() const { return GetActiveBlockerId().has_value(); }
    bool IsBlocked(const std::string& blockerId) const;
    /// Of those that block, the one that was first added earliest.
    std::optional<std::string> GetActiveBlockerId() const;

    void Update(float deltaTime);

private:
    struct BlockerListEntry {
        /// Below zero after unmatched removals.
        int count = 0;
        float timeLeft = 0;
    };

    OrderedMap<std::string, BlockerListEntry> activeBlockers;
    std::string id;
};

}  // namespace grix
