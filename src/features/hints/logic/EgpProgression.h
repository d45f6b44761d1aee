#pragma once

#include <vector>

#include "base/Enum.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
struct GameEndData;

/// Hands out the numbers 0 to `bucketSize` − 1 in random order, each once per round of draws.
class DrawFromBucket {
public:
    explicit DrawFromBucket(int bucketSize) : bucketSize(bucketSize) {}

    int Draw();
    void Setup();
    int Remaining() const { return static_cast<int>(numbers.size()); }

private:
    int bucketSize;
    std::vector<int> numbers;
};

/// Chooses the hint that the post-game flow shows next: three groups of suggestions in turn under two counters, each
/// group drawn without repetition, and only what the player can do now. Its rotation lives for the run.
class EgpProgression {
public:
    GRIX_NESTED_ENUM(Hint, TreasureCaves, Raid, CreatureUpgrade, Heroic, FreeChest, Pvp, Bounties, Underworld,
                     CreatureAbilityUpgrade, SlotIdol, CraftIdol, ChangeLineup);

    EgpProgression(UserProgression& userProgression, const GameConfig& gameConfig);

    /// Whether an end-of-game offer replaces the hint; it never does.
    bool ShowEgp(const GameEndData& gameEndData) const;
    /// Always chooses one.
    bool GetHint(const GameEndData& gameEndData, Hint& hint);

    bool FreeChestAvailable() const;
    bool CanPlayTreasureCaves() const;
    bool CanPlayBounties() const;
    bool CanPlayPvp() const;
    bool CanPlayGuildBoss() const;
    bool CanRaidAnyLocation() const;
    bool CanPlayAnyLocationOnHeroic(const GameEndData& gameEndData) const;
    bool CanUpgradeAbility() const;
    bool CanSlotIdol() const;
    bool CanCraftIdol() const;
    bool CanUpgradeUnit() const;

private:
    bool CanPlayAnyCrusade() const;

    const GameConfig& gameConfig;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    DrawFromBucket egpGroup1Bucket{3};
    int egpGroup1Counter = 0;
    DrawFromBucket egpGroup2Bucket{2};
    int egpGroup2Counter = 0;
    DrawFromBucket egpGroup3Bucket{7};
};

}  // namespace grix
