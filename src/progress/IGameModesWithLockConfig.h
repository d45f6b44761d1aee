#pragma once

namespace grix {

struct LiveEventProgressionData;

/// A game mode whose lanes open by collection locks: the crusades, the bounties and the treasure caves. The root
/// sums what the player could open now.
struct IGameModesWithLockConfig {
    virtual ~IGameModesWithLockConfig() = default;

    /// The locks whose tutorial step the player could now take. The event may be null.
    virtual int GetNumberOfUnlockableLocks(const LiveEventProgressionData* liveEvent) const = 0;
};

}  // namespace grix
