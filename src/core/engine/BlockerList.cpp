#include "core/engine/BlockerList.h"

#include <algorithm>

#include "core/logging/GrixLogger.h"

namespace grix {

void BlockerList::AddBlocker(const std::string& blockerId, float timeout) {
    BlockerListEntry& entry = activeBlockers[blockerId];
    if (entry.count > 0) {
        GrixLogger::LogWarning("BlockerList {} blocked twice for same id: {}", id, blockerId);
    }
    entry.count = std::max(entry.count, 0) + 1;
    entry.timeLeft = timeout > 0 ? std::max(timeout, entry.timeLeft) : timeout;
}

bool BlockerList::RemoveBlocker(const std::string& blockerId) {
    BlockerListEntry* entry = activeBlockers.Find(blockerId);
    if (entry == nullptr) {
        GrixLogger::LogWarning("BlockerList {} tried to remove blocker id that doesn't exist: {}", id, blockerId);
        return true;
    }
    if (--entry->count != 0) {
        return false;
    }
    entry->timeLeft = 0;
    return true;
}

bool BlockerList::IsBlocked(const std::string& blockerId) const {
    const BlockerListEntry* entry = activeBlockers.Find(blockerId);
    return entry != nullptr && entry->count > 0;
}

std::optional<std::string> BlockerList::GetActiveBlockerId() const {
    for (const auto& [blockerId, entry] : activeBlockers) {
        if (entry.count > 0) {
            return blockerId;
        }
    }
    return std::nullopt;
}

void BlockerList::Update(float deltaTime) {
    for (auto& [blockerId, entry] : activeBlockers) {
        if (entry.timeLeft <= 0) {
            continue;
        }
        entry.timeLeft -= deltaTime;
        if (entry.timeLeft <= 0 && entry.count > 0) {
            GrixLogger::LogWarning("BlockerList {} blocker timed out: {}", id, blockerId);
            RemoveBlocker(blockerId);
        }
    }
}

}  // namespace grix
