#pragma once

#include <memory>
#include <string>

#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Ref.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
class UiImage;
}  // namespace engine

class BlueprintPlaceholderUtil;
class CooldownClockLock;
class GameConfig;
class MenuSetup;
class RewardContainer;
class UnitViewChanging;
class UserProgression;
struct LiveEventProgressionData;
struct Universe;

/// The panel of a running tournament, made from the event's own template: beside the arena's small panel on the
/// game-modes screen, and among the festival panels. It shows whether the player may take part yet, the tier reached
/// and its reward, the featured creature and items, and whether the tournament is still to be joined, running, on
/// the exhausted creatures' clock or over. A tap opens the tournament.
class GameModesMenuPvpTournamentSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, const std::string& assetBundleGroup);
    void Setup(std::shared_ptr<LiveEventProgressionData> liveEvent);
    const std::shared_ptr<LiveEventProgressionData>& GetCurrentEvent() const { return liveEvent; }
    /// Without an event, as when none has been set up yet, it is.
    bool IsUnlocked() const;
    /// Whether the card stands locked because the player has too few creatures for the tournament's three teams, as
    /// its join screen would refuse them; known from the last refresh.
    bool LacksTeamsToJoin() const { return lacksTeams; }
    /// Refreshes the state; unless `force`, only once the second has passed.
    void UpdateInternal(bool force);
    /// Empties `root` and puts the menu setup's reward container in it.
    RewardContainer* SetupChestContainer(Node& root);
    void OnButtonPressed();

    OptionalRef<Node> lockedGroup;
    OptionalRef<engine::Label> lockedText;
    Ref<Node> notStartedGroup;
    Ref<Node> activeGroup;
    Ref<Node> onCooldownGroup;
    Ref<Node> endedGroup;
    OptionalRef<engine::Label> endsInText;
    Ref<Node> tierRewardChestRoot;
    OptionalRef<engine::UiImage> tierProgressImage;
    OptionalRef<engine::Label> progressText;
    OptionalRef<Node> rewardsLeftGroup;
    OptionalRef<Node> allRewardsClaimedGroup;
    OptionalRef<Node> canPlayWithPassesGroup;
    OptionalRef<engine::UiImage> playPassIcon;
    OptionalRef<Node> eventDecorationRoot;
    OptionalRef<BlueprintPlaceholderUtil> cooldownClockLockHolder;
    OptionalRef<Node> boostedUnitContainer;
    OptionalRef<Node> featuredItemsRoot;
    OptionalRef<UnitViewChanging> featuredItems;
    // Kept by the template for its own look; no step here reads it.
    OptionalRef<Node> eventRewardChestContainer;

protected:
    void OnFrame() override;

private:
    void ShowTierProgress();
    /// The locked card's text: the creatures that the player lacks, or the hero level that the event's lock asks for.
    void ShowLockedText();

    std::shared_ptr<LiveEventProgressionData> liveEvent;
    bool lacksTeams = false;
    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
    MenuSystems* menuSystems = nullptr;
    OptionalRef<CooldownClockLock> cooldownClock;
    OptionalRef<RewardContainer> tierRewardContainer;
    IntervalScheduler updateTimer{1.0f};
};

}  // namespace grix
