#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Enum.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "progress/rewards/ChestResult.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/ModalGroup.h"

namespace grix {

namespace engine {
class Animator;
class Button;
class Label;
class UiImage;
}  // namespace engine

class ChestView;
class Effects;
class FastForwardController;
class GameConfig;
class ItemAmountCounter;
class ItemIcon;
class ItemInfo;
class UnitProfileMenu;
struct UnitTypeConfig;
class LootOpeningChestBoostView;
class LootSequenceItemProgressCounter;
class LootSummary;
class MenuSetup;
class MenuSystems;
class NotificationView;
class Settings;
class SoundPlayer;
class SpawnItemsSequence;
class UserProgression;
class UserProgressionData;
struct LootOpeningMenuSetup;
struct RewardResult;
struct Unlocks;

/// The one screen on which rewards are revealed chest by chest: the chests of each reward fall in, a tap opens the
/// first, an upgrading chest turns into the better one, the items come out one by one, shards count into their
/// creatures or turn into keys, a creature can be summoned on the spot, and a summary closes each chest. Made once by
/// the menu registry; every opener reaches it through `Show` or `ShowSummary`.
///
///     menuSystems.GetLootOpeningMenu()->Show(rewards, [this] { OnLootShown(); });
class LootOpeningMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "LootOpeningMenu";
    static constexpr std::string_view kAssetBundleGroup = "LootOpeningMenu";
    static constexpr int kModalDepth = 2700;

    GRIX_NESTED_ENUM(State, Init = 0, Active = 1, Done = 2);

    /// The items of one draft of a chest, read without being booked, and the draft they came from.
    struct DraftableRewardItems {
        std::vector<RewardItem> items;
        /// The chest result's own draft, whose `choices` the pick fills.
        ChestDraft* originalChestDraft = nullptr;
    };

    using RewardList = std::vector<std::shared_ptr<RewardResult>>;
    using ChestViewList = std::vector<std::shared_ptr<ChestView>>;

    LootOpeningMenu();
    ~LootOpeningMenu() override;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, Settings* settings, UserProgression& userProgression,
              const GameConfig& gameConfig, const MenuSetup& menuSetup, const Unlocks* unlocks,
              SoundPlayer* soundPlayer);

    /// Reveals the rewards one after another, each after its inbox message when it has one; `onShowLootDone` runs once
    /// the screen has closed after the last. `showSummary` ends each chest with its summary; `showFreeLootAsRecovered`
    /// shows loose loot in the recovered chest rather than without a chest; `animateChestOut` lets a chest of several
    /// items leave with its animation; `autoHideItemsIfOnlyOneItem` hides the item of a one-item chest too;
    /// `premadeChestViews` are chests already on screen, one per reward; `onSkip` replaces the default skip; `fast`
    /// fast-forwards the whole showing and needs no tap to open; `introHack` counts every item from the stock as if the
    /// list were empty.
    void Show(RewardList rewardResults, std::function<void()> onShowLootDone = {}, bool showSummary = true,
              bool showFreeLootAsRecovered = false, ModalGroup modalGroup = ModalGroup::SlideUps,
              bool animateChestOut = true, bool autoHideItemsIfOnlyOneItem = false,
              std::optional<ChestViewList> premadeChestViews = std::nullopt, std::function<void()> onSkip = {},
              bool fast = false, bool introHack = false);
    /// One reward; none makes an empty list, and no premade view no premade list.
    void Show(std::shared_ptr<RewardResult> rewardResult, std::function<void()> onShowLootDone, bool showSummary,
              bool showFreeLootAsRecovered, ModalGroup modalGroup, bool animateChestOut,
              bool autoHideItemsIfOnlyOneItem, std::shared_ptr<ChestView> premadeChestView = nullptr,
              std::function<void()> onSkip = {}, bool fast = false, bool introHack = false);
    /// Shows the message of an inbox reward when its popup is due, and answers whether it did; `callback` runs with
    /// true once the popup is answered, or at once with false.
    static bool ShowRewardPopup(UserProgressionData& userProgressionData, RewardResult& rewardResult,
                                MenuSystems& menuSystems, std::function<void(bool)> callback);
    /// Only the summary of the given items over the darkened backdrop; a tap closes it and runs `onDone`. The caller
    /// puts the screen on the stack with AddToModalManager.
    void ShowSummary(std::vector<RewardItem> summaryItems, std::vector<RewardItem> transmutedItems,
                     std::function<void()> onDone);
    void AddToModalManager(ModalGroup modalGroup);
    /// Destroys the chests of the current reward; the store does so before it makes its own.
    void ClearChests();

    /// The full-screen tap area: a tap that nothing awaits fast-forwards.
    void ScreenPressed();
    void OnUserTap() { ScreenPressed(); }
    void OnSkip();
    bool IsDone() const { return state == State::Done; }
    /// The intro's skip button, which the intro shows once its chest dialog is read.
    void SetIntroSkipButtonVisible(bool visible) { introSkipButton->SetActive(visible); }
    State GetState() const { return state; }

    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// Always consumed; in cheat mode it skips.
    void OnModalBackButtonPressed(bool& consume) override;

    // For the item spawn sequences and the item panel while a chest is open.
    bool HasMoreThanOneItemInChestResult() const;
    void DoScalePunchTween();
    void RemoveCurrentLootObjects();
    void ShowItemCounter(const RewardItem& rewardItem);
    void HideItemCounter();
    bool IsItemCounterSlidingIn() const;
    /// The shard count-up of an owned creature, or the key count-up of a maxed-out one.
    void StartGemCountup(const RewardItem& rewardItem, ItemInfo* itemInfo, std::function<void()> onDone);
    /// The shards of a creature not owned yet: shown in its profile, with the summon button when they suffice.
    engine::Routine CountUnitShards(RewardItem rewardItem, ItemInfo* itemInfo, ItemIcon* lootIcon,
                                    std::shared_ptr<ChestView> fromChest);
    void ShowBoostedRewardItem(const RewardItem& rewardItem, ItemInfo* itemInfo);
    /// Summons every creature whose shards in the shown chests let it be summoned.
    void SummonAllUnitsInChests();
    void OnSummonButton();
    /// The unit that the stones open, alone in its profile, with the chest's reward as its delayed reward.
    engine::Routine ShowUnitInProfileMenu(RewardItem rewardItem, std::shared_ptr<ChestView> fromChest,
                                          UnitProfileMenu* unitProfileMenu);
    /// The profile's shard bar counts from the stock before the reward to the stock after it.
    void CountUpUnitShards(const RewardItem& rewardItem, UnitProfileMenu& unitProfileMenu,
                           std::function<void()> onDone);
    /// Until the player has summoned the unit in the profile and then left its profile.
    engine::Routine WaitForSummonButtonPressed(UnitProfileMenu& unitProfileMenu);
    /// Sends an open profile back and waits until it has gone.
    engine::Routine WaitForProfileMenuToBeClosed();
    /// For developers: counts the unit's shards up from nothing, again and again while the debug break is on.
    engine::Routine DebugSequence(const UnitTypeConfig& unit, UnitProfileMenu& unitProfileMenu);

    // Developer buttons, honoured in cheat mode.
    void OnRestart();
    void OnDebugBreak() { debugBreak = !debugBreak; }

    std::vector<OptionalRef<Node>> currentLootObjects;
    std::vector<engine::Tween> tweens;

    const ChestViewList& ChestViews() const { return chestViews; }
    FastForwardController& GetFastForwardController() const { return *fastForwardController; }
    SpawnItemsSequence& GetSpawnItemsSequence() const { return *spawnItemsSequence; }
    const LootOpeningMenuSetup& GetSetup() const { return *setup; }
    SoundPlayer* GetSoundPlayer() const { return soundPlayer; }

protected:
    void OnFrame() override;

private:
    struct CollectedChest {
        std::shared_ptr<ChestResult> chestResult;
        std::shared_ptr<RewardResult> rewardResult;
    };

    engine::Routine ShowSequence(RewardList rewardResults, std::optional<ChestViewList> premadeChestViews,
                                 bool showFreeLootAsRecovered, ModalGroup modalGroup,
                                 std::function<void()> onShowLootDone);
    void ShowSingleRewardInternal(const std::shared_ptr<RewardResult>& rewardResult, bool showFreeLootAsRecovered,
                                  ModalGroup modalGroup, std::shared_ptr<ChestView> premadeChestView);
    void ResetVisualsForNextLootSequence();
    void SpawnChests(const std::vector<CollectedChest>& chests);
    std::shared_ptr<ChestView> CreateChestView(std::shared_ptr<ChestResult> chestResult,
                                               std::shared_ptr<RewardResult> rewardResult);
    void SetChestTexts();
    engine::Routine LootSequence();
    engine::Routine WaitForUserClick();
    engine::Routine ChestUpgradeSequence();
    engine::Routine ChestOpeningSequence();
    engine::Routine LootSummarySequence(std::vector<RewardItem> lootSummaryItems,
                                        std::vector<RewardItem> transmutedItems, bool full);
    engine::Routine WaitForUserInputToContinue();
    engine::Routine HideSequence();
    engine::Routine SummarySequence(std::vector<RewardItem> summaryItems, std::vector<RewardItem> transmutedItems,
                                    std::function<void()> onDone);
    engine::Routine KeyCountupSequence(RewardItem rewardItem, ItemInfo* itemInfo, std::function<void()> onDone);
    void StopLootSequence();
    void OnFastForward();
    void OnFastForwardStopped();
    void SetAnimatorSpeeds(float speed, bool fastForwarding);
    void FadeBackdrop(float alpha);
    NotificationView* ActiveNotificationView() const;
    std::shared_ptr<ChestView> CurrentChest() const;

    Ref<Node> chestContainer;
    Ref<Node> menuContents;
    Ref<engine::Label> chestTierText;
    Ref<engine::Label> chestRarityText;
    Ref<Node> clickToOpenText;
    float clickToOpenTextSummaryDelay = 1;
    Ref<Node> introSkipButton;
    Ref<ItemAmountCounter> currencyCounter;
    OptionalRef<Effects> currencyCounterEffects;
    Ref<LootSequenceItemProgressCounter> itemProgressCounter;
    Ref<Node> debugButton;
    Ref<Node> tapToContinueText;
    Ref<Node> chestUpgradeText;
    Ref<LootOpeningChestBoostView> lootOpeningChestBoostView;
    Ref<SpawnItemsSequence> spawnItemsSequence;
    Ref<LootSummary> lootSummary;
    Ref<Node> cheatGroup;
    Ref<engine::Label> debugValueText;
    const LootOpeningMenuSetup* setup = nullptr;
    Ref<engine::UiImage> backDrop;
    OptionalRef<engine::Animator> animator;

    ChestViewList chestViews;
    int currentChestIndex = 0;
    ChestViewList replacedChests;
    std::shared_ptr<ChestView> replacedChest;
    std::shared_ptr<ChestView> upgradeChest;
    State state = State::Done;
    bool waitForClick = false;
    bool userClicked = false;
    bool waitForSummon = false;
    bool showSummary = false;
    bool animateChestOut = false;
    bool autoHideItemsIfOnlyOneItem = false;
    bool fast = false;
    std::function<void()> onSkip;
    RewardList rewardResultsToClaimOnSkip;
    std::unique_ptr<FastForwardController> fastForwardController;
    engine::RoutineHandle lootSequence;
    bool debugBreak = false;
    bool debugForcedRestart = false;
    std::shared_ptr<RewardResult> debugRewardResult;

    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Unlocks* unlocks = nullptr;
    SoundPlayer* soundPlayer = nullptr;
};

}  // namespace grix
