#pragma once

#include <functional>
#include <string>

#include "content/Rarity.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/ftue/screens/CollectionLockTutorialUtility.h"
#include "ui/framework/IMenu.h"

namespace grix {

class CollectionLockedElement;
class GameConfig;
class GameModeMenu;
class GameModeStoreButton;
class MenuSetup;
class MenuSystems;
class SegmentedProgressBar;
class Settings;
class SoundPlayer;
class UserProgression;
struct TreasureCaveConfig;
struct TreasureCaveProgressionData;

namespace engine {
class Button;
class Label;
class ScrollView;
class UiImage;
}  // namespace engine

/// A cave's auto-harvest button, locked until the cave has reached the set from which auto-harvest is offered; a
/// cave without auto-harvest hides it whole.
class TreasureCavesLockableSimulateButton : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const TreasureCaveConfig& cave, int globalSetIndex);

    Ref<engine::Label> lockText;
    Ref<engine::Button> simulateButtonBlueprint;
    Ref<Node> simulationLockedContent;
    Ref<Node> simulationUnlockedContent;
};

/// One cave of the overview: its name and lock, its harvests along a bar with the creatures still to discover, its
/// attempts and their reset, the reward of the current harvest and of an auto-harvest, and the ways in.
class TreasureCavesOverviewElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const TreasureCaveConfig& cave, std::shared_ptr<TreasureCaveProgressionData> record,
               std::function<void()> enter, std::function<void()> simulate, UserProgression& userProgression,
               const GameConfig& gameConfig, const MenuSetup& menuSetup,
               std::function<void(TreasureCavesOverviewElement&)> unlock, const std::string& assetBundleGroup);
    void OnEnterButton();
    void OnSimulateButton();
    /// Whether the lock shows, and whether it can be unlocked now.
    void GetLockState(bool& locked, bool& unlockable) const;
    /// The player has opened the cave's collection lock.
    bool IsLockStepCompleted() const;
    const TreasureCaveConfig* GetCave() const { return config; }

    Ref<engine::Label> lockedName;
    Ref<engine::Label> unlockedName;
    OptionalRef<CollectionLockedElement> collectionLockedElement;
    Ref<engine::Button> enterButtonBlueprint;
    Ref<SegmentedProgressBar> progressBar;
    Ref<engine::Label> progressText;
    Ref<Node> discoverableCreaturesContainer;
    OptionalRef<Node> enterAutoButtonPlayPassIcon;
    OptionalRef<Node> enterButtonPlayPassIcon;
    Ref<TreasureCavesLockableSimulateButton> lockableSimulateButton;
    Ref<engine::Label> attemptsText;
    Ref<engine::Label> remainingRewardLabel;
    Ref<engine::Label> simulateRewardLabel;
    Ref<engine::Label> timerText;
    Ref<Node> autoHarvestGroup;
    Ref<Node> timerGroup;
    std::vector<Ref<engine::UiImage>> lutImages;

protected:
    void OnFrame() override;

private:
    void UpdateAttempts();
    void UpdateCooldown();
    void UpdateAvailability();
    void UpdateState();
    int GlobalSetIndex() const;

    const TreasureCaveConfig* config = nullptr;
    std::shared_ptr<TreasureCaveProgressionData> treasureCaveProgressionData;
    std::function<void()> onEnter;
    std::function<void()> onSimulate;
    std::function<void(TreasureCavesOverviewElement&)> onUnlock;
    std::string assetBundleGroup;
    bool canSimulate = false;
    IntervalScheduler scheduler{1};
};

/// The entry screen of the treasure caves: one element per cave, rarest first, with the way into each cave's screen
/// and to its auto-harvest. Stands in the mode menus' frame; comes back to the cave last fought in.
class TreasureCavesOverviewMenu : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, SoundPlayer* soundPlayer, Settings* settings);
    void Show(std::function<void()> back, Rarity rarityToFocusOn);
    void ShowTreasureCave(const std::string& caveId);
    /// The auto-harvest popup of a cave, over the overview; going back from it gives the top bar back to the caves.
    void ShowSimulatePopup(const std::shared_ptr<TreasureCaveProgressionData>& cave);
    void Back();
    void Close() override;
    bool IsOpen() const override;
    /// The first cave of the rarity, in list order; for the navigation bot.
    void DebugNavigate_ToRarity(Rarity rarity);
    void OnCheatResetCooldownsButton();
    /// Which cave carries a collection lock, for the world tutorials that point at it.
    const CollectionLockTutorialUtility& GetCollectionLockTutorialUtility() const {
        return collectionLockTutorialUtility;
    }

    Ref<Node> cavesRoot;
    Ref<Node> elementBlueprint;
    Ref<engine::ScrollView> scroller;
    Ref<Node> discoverableUnitsContainer;
    Ref<Node> discoverableUnitsGroup;
    OptionalRef<Node> cheatResetCooldownsButton;
    OptionalRef<GameModeStoreButton> storeButton;

protected:
    void OnFrame() override;

private:
    void ScrollToFocus();

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::function<void()> onBack;
    Node* elementToFocusOn = nullptr;
    float focusDelay = 0;
    CollectionLockTutorialUtility collectionLockTutorialUtility;
};

}  // namespace grix
