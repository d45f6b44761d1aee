#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/ftue/screens/CollectionLockTutorialUtility.h"
#include "progress/rewards/ItemAmount.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class ScrollView;
class UiImage;
}  // namespace grix::engine

namespace grix {

class BlockScrollerOnTutorial;
class CollectionLockedElement;
class GameConfig;
class GameModeMenu;
class MenuSetup;
class MenuSystems;
class SegmentedProgressBar;
class Settings;
class SoundPlayer;
class TimerWidget;
class UserProgression;
struct BountyConfig;
struct BountyProgressionData;

/// One bounty lane's row on the bounty overview: its name and collection lock, its tier and gang, a bar over all its
/// gangs with the creatures still to find on it, what today's gang still gives and when the lanes reset.
class BountyOverviewElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// `bounty` may be missing while the back end has not sent the lane: the row then shows the content alone.
    void Setup(std::shared_ptr<BountyProgressionData> bounty, const BountyConfig& bountyConfig,
               std::function<void()> onEnter, std::function<void()> onInfoButton, UserProgression& userProgression,
               const GameConfig& gameConfig, const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    void UpdateState();
    void OnEnterButton();
    void OnInfoButton();

    bool IsLocked() const;
    void GetLockState(bool& locked, bool& canBeUnlocked) const;
    bool IsLockStepCompleted() const;
    Rarity GetRarity() const;

    Ref<engine::Label> lockedName;
    Ref<engine::Label> unlockedName;
    OptionalRef<CollectionLockedElement> collectionLockedElement;
    Ref<engine::Button> enterButtonBlueprint;
    Ref<SegmentedProgressBar> progressBar;
    Ref<engine::Label> progressText;
    Ref<engine::Label> tierText;
    Ref<Node> discoverableCreaturesContainer;
    Ref<engine::Label> timerHeaderText;
    Ref<Node> timerTextGroup;
    Ref<TimerWidget> timerWidget;
    Ref<Node> remainingRewardsGroup;
    Ref<Node> rewardsRoot;
    OptionalRef<Node> cooldownClockHolder;
    std::vector<Ref<engine::UiImage>> lutImages;

protected:
    void OnFrame() override;

private:
    void SetupProgressBar();
    /// Enter takes the player in only once the lane's record is there.
    void ShowEnterAvailable(bool available);

    const MenuSetup* menuSetup = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::shared_ptr<BountyProgressionData> bounty;
    const BountyConfig* bountyConfig = nullptr;
    std::string assetBundleGroup;
    std::function<void()> onEnter;
    std::function<void()> onInfoButton;
    engine::Button* enterButton = nullptr;
    /// The word of Enter as its template gives it, for the gold face of a lane that can be entered.
    std::optional<Color> enterWordColor;
    IntervalScheduler scheduler{1.0f};
    std::vector<ItemAmountConfig> cachedRewardList;
    bool setUp = false;
};

/// The entry screen of the bounties: one row per lane of the content, the rarest first, each entering its lane's
/// screen; the attempts that the lanes share and the creatures the mode can still bring. Stands in the game-mode
/// frame; the game-modes screen opens it.
class BountyOverviewMenu : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const GameConfig& gameConfig, const MenuSetup& menuSetup,
              MenuSystems& menuSystems, SoundPlayer* soundPlayer, Settings* settings);
    /// `rarityToFocusOnNext` Poor focuses the highest lane that is open.
    void Show(std::function<void()> onBack, Rarity rarityToFocusOnNext);
    void Close() override;
    bool IsOpen() const override;
    bool HasBounties() const;
    /// Which lane carries a collection lock, for the world tutorials that point at it.
    const CollectionLockTutorialUtility& GetCollectionLockTutorialUtility() const {
        return collectionLockTutorialUtility;
    }
    void OnCheatResetAttemtps();

    /// Opens the lane's screen, whose back comes here again.
    void ShowBountyMenu(const std::string& bountyProgressId);
    /// The lanes' rows, as the list shows them from the top.
    const std::vector<BountyOverviewElement*>& GetElements() const { return elements; }

    Ref<Node> bountiesRoot;
    Ref<Node> elementBlueprint;
    Ref<engine::ScrollView> scroller;
    Ref<Node> discoverableUnitsContainer;
    Ref<Node> discoverableUnitsGroup;
    OptionalRef<Node> rewardOverviewBlueprint;
    OptionalRef<Node> rewardOverviewPopupContainer;
    Ref<Node> noBountiesContent;
    Ref<Node> noConnectionContent;
    Ref<Node> cheatResetAttemptsButton;
    OptionalRef<BlockScrollerOnTutorial> tutorialInputBlocker;
    /// The frame's back button, which the tutorials leave free.
    OptionalRef<Node> backButton;
    Ref<engine::Label> attemptsText;
    Ref<engine::Label> attemptsResetText;
    Ref<Node> attemptsResetTimer;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void UpdateState();
    void Populate();
    void OnGetBounties(bool success);
    void ShowRewardOverview(Rarity rarity);
    /// Closes the reward overview, as the back key does first while it is open; false when none is open.
    bool CloseRewardOverview();
    std::string AssetBundleGroup() const;
    bool CheatMode() const;

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    OptionalRef<GameModeMenu> gameModeMenu;
    std::function<void()> onBack;
    IntervalScheduler scheulder{1.0f};
    CollectionLockTutorialUtility collectionLockTutorialUtility;
    BountyOverviewElement* elementToFocusOn = nullptr;
    int focusWaitFrames = 0;
    Rarity bountyToFocusOnNext = Rarity::Poor;
    bool needRepopulate = false;
    bool listening = false;
    std::vector<BountyOverviewElement*> elements;
};

}  // namespace grix
