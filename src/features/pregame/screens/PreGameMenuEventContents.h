#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GameConfig;
class MenuSetup;
class ProgressBar2;
class RewardList;
class Settings;
class TreasureHuntRewardOverview;
class UserProgression;
struct Encounter;
struct LiveEventProgressionData;
struct Universe;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace PregameMenu {

/// The pre-game block of a treasure hunt: the gnome's rarity, what a fight at its level pays, the best level and
/// score so far, and the overview of every level and rarity of the hunt on request.
class TreasureHuntContent : public Component {
public:
    /// Of the target score, what killing the gnome drops.
    static constexpr float kGnomeKillShare = 0.2f;
    /// With the control key held, the developer's level buttons step this far.
    static constexpr int kCheatLargeStep = 10;
    /// The overview is drawn this far above the screen that holds the block.
    static constexpr int kOverviewSortingOffset = 20;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, UserProgression& userProgression, const GameConfig& gameConfig,
              Settings* settings, const std::string& assetBundleGroup);
    void Show(std::shared_ptr<Encounter> encounter);
    void Clear();
    bool IsShowingRewardOverview() const;
    void OnShowRewardOverviewButton();
    void ShowRewardOverview();
    /// For developers: the gnome one level (ten with control) up or down, on the back end too.
    void Cheat_GnomeLevel(bool up);
    void Cheat_GnomeLevelUp() { Cheat_GnomeLevel(true); }
    void Cheat_GnomeLevelDown() { Cheat_GnomeLevel(false); }

    OptionalRef<engine::Label> gnomeRarityText;
    Ref<Node> rewardPanelBlueprint;
    Ref<Node> rewardPanelsRoot;
    OptionalRef<engine::Label> highestWinText;
    OptionalRef<Node> highestRewardList;
    OptionalRef<engine::Label> mostGoldAmountText;
    Ref<Node> treasureHuntRewardOverviewBlueprint;
    Ref<Node> rewardOverviewPopupContainer;
    std::vector<Ref<engine::UiImage>> lutImages;
    OptionalRef<Node> cheats;

protected:
    void OnFrame() override;

private:
    /// The overview is drawn over the rest of the screen, whichever layer of the stack the screen is on.
    void KeepOverviewOnTop();

    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    Settings* settings = nullptr;
    std::string assetBundleGroup;
    std::shared_ptr<Encounter> encounter;
    OptionalRef<TreasureHuntRewardOverview> rewardOverview;
};

}  // namespace PregameMenu

/// The pre-game block of a rainbow event: its mission with the eligible creatures and the trolls' names, the extra
/// items that the first win guarantees, and the rainbow treasure of the encounter's rarity.
class PreGameMenuRainbowEventContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const Universe* universe, const GameConfig& gameConfig,
              const std::string& assetBundleGroup);
    void Setup(const std::shared_ptr<Encounter>& encounter);

    OptionalRef<engine::Label> descriptionText;
    OptionalRef<Node> extraGuaranteedRoot;
    OptionalRef<Node> extraGuaranteedContainer;
    Ref<Node> rainbowTreasureContainer;
    Ref<Node> epicRainbowTreasureRewardBlueprint;
    Ref<Node> legendaryRainbowTreasureRewardBlueprint;
    /// Where the level-failed screen lists the items that a lost rainbow fight keeps.
    OptionalRef<RewardList> rainbowLoot;

private:
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::string assetBundleGroup;
};

/// The pre-game block of a treasure-caves event: how much of the current harvest is gathered, and its name.
class PregameMenuTreasureCavesEventContent : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const Encounter& encounter, const LiveEventProgressionData* liveEvent);

    OptionalRef<ProgressBar2> treasureCavesEventProgress;
    OptionalRef<engine::Label> treasureCavesEventHarvestName;
};

}  // namespace grix
