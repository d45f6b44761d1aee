#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/items/ItemAmountConfig.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Ref.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClockLock;
class GameConfig;
class RedDot;
class UserProgressionData;
struct BountyProgressionData;
struct LiveEventProgressionData;
struct TimeUntilTimerReady;

/// One panel of the bounties on the game-modes screen: whether a bounty can be hunted now or how long until one can,
/// what is still to be won today, and for the bounty mobs' live event its boss, its title and when the gang flees.
/// A tap opens the bounties or the mobs.
class GameModesMenuBountySection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Setup(bool isMobs);
    void UpdateState();
    void ResetRewardsLeft();
    /// Whether the bounties (or the mob event) can be played now; shows the clock otherwise.
    bool UpdateAttemptCooldownClock(const LiveEventProgressionData* bountyMobEvent, bool& canPlayWithPasses);
    void UpdateFleeText(const LiveEventProgressionData& activeEvent);
    void OnButtonPressed();
    GameModeUnlockSequence* GetUnlockSequence() const { return unlockSequence.Get(); }

    /// Whether some unlocked bounty can be hunted now; else `shortestTimeUntilPlayable` is the nearest wait.
    static bool CanPlayProgressionBountiesNow(TimeUntilTimerReady& shortestTimeUntilPlayable, bool& canPlayWithPasses,
                                              const UserProgressionData& userProgressionData,
                                              const GameConfig& gameConfig);
    /// What today's unlocked (or unlockable) bounties still give, merged.
    static std::vector<ItemAmountConfig> GetRewardsLeftForUnlockedOrUnlockableBounties(
        const UserProgressionData& userProgressionData);
    static bool IsCollectionLockUnlockedOrUnlockable(const BountyProgressionData& bounty,
                                                     const UserProgressionData& userProgressionData);

    OptionalRef<engine::Label> bountiesResetText;
    OptionalRef<engine::Label> iconText;
    Ref<BlueprintPlaceholderUtil> cooldownClockHolder;
    OptionalRef<Node> canPlayWithPassesGroup;
    OptionalRef<engine::UiImage> playPassIcon;
    OptionalRef<Node> rewardsLeftRoot;
    OptionalRef<Node> rewardsLeftGroup;
    OptionalRef<Node> noRewardsLeftGroup;
    OptionalRef<Node> button;
    OptionalRef<RedDot> redDot;
    OptionalRef<Node> eventActiveGroup;
    OptionalRef<Node> noEventActiveGroup;
    OptionalRef<Node> bossPortrait;
    OptionalRef<Node> bossPortraitBackground;
    OptionalRef<engine::Label> liveEventName;
    OptionalRef<GameModeUnlockSequence> unlockSequence;

private:
    void OnFrame() override;
    std::shared_ptr<LiveEventProgressionData> GetMobEvent() const;
    void ShowMobEvent(const LiveEventProgressionData& mobEvent);

    MenuReference menuReference;
    UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
    std::string currentLiveEventId;
    std::vector<ItemAmountConfig> currentRewardsLeft;
    IntervalScheduler oncePerSecond{1.0f};
    bool isMobs = false;
    OptionalRef<CooldownClockLock> bountiesCooldownClock;
};

/// The bounties' slot on the game-modes screen: one wide panel of the bounties, or while the bounty mobs' live event
/// runs here, a panel of the bounties beside one of the mobs.
class GameModesMenuBountySections : public GameModesMenuGameModeSection {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup) override;
    void Setup() override;
    void UpdateState() override;
    GameModeUnlockSequence* GetActiveGameModeUnlockSequence() override;

    /// The bounty mobs' event when it runs and is shown on the game-modes screen; else null.
    static std::shared_ptr<LiveEventProgressionData> GetShownMobEvent(const UserProgressionData& userProgressionData);

    Ref<GameModesMenuBountySection> singleBountySection;
    Ref<GameModesMenuBountySection> doubleBountySection;
    Ref<GameModesMenuBountySection> doubleMobSection;
    Ref<Node> singleBountyGroup;
    Ref<Node> doubleBountyGroup;

private:
    void SetupSubSections();

    UserProgressionData* userProgressionData = nullptr;
};

}  // namespace grix
