#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "content/GameMode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/pregame/screens/PregameDownloadedContents.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/units/PostGameHelper.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/utils/UIUtilsItems.h"

namespace grix {

struct MetaTutorial;

namespace engine {
class Label;
}  // namespace engine

class GameConfig;
class ItemIcon;
struct ItemConfig;
class MenuSetup;
class MenuUnitView;
class PostGameHeroSpellWidget;
class MenuSystems;
class RewardItemHolder;
class UnitCardExhaustOverlay;
class Settings;
class SoundPlayer;
class SwipeToClose;
class UserProgression;
class UserProgressionData;
class PostGameSharedContent;
class EncounterView;
struct CompleteEncounterResponse;
struct Encounter;
struct EncounterEndData;
struct GameEndData;
struct PostGameMenuSetup;
struct RewardResult;
struct Universe;

/// The result screen that slides up over a battle once it is over: the level's name and win text, the decoration of
/// a win or a defeat, and two rows of rewards that it reveals one by one once the server's loot is in: the creature
/// stones, each counting into its creature's progress, then the other items and the experience, each flying into the
/// top bar. Made once by the menu registry and shown again for every battle of the run.
class PostGameCrusadeContent;
class PostGameRainbowEventContent;
class PreGameMenuBountyContent;
class PrePostGameMenuBountyCrest;
class PrePostGameMenuPvpCrest;
class RainbowCrests;
class PostGameBossArenaContent;
class PostGameGuildBossContent;
class PostGamePvpContent;
class PostGamePvpTournamentContent;
class PostGameTreasureCavesContent;
class PostGameTreasureCavesEventContent;
namespace PostgameMenu {
class TreasureHuntContent;
}  // namespace PostgameMenu
class PostGameGuildChallengeContent;

class PostGameMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kAssetBundleGroup = "post-game-menu";
    static constexpr std::string_view kTrackingId = "PostGameMenu";
    static constexpr int kModalDepth = 450;
    /// Without the loot for this long, the screen says that it is fetching it.
    static constexpr float kSilentLootWaitSeconds = 3;

    /// The opener's roads out. Any one of them taken clears them all.
    struct Callbacks {
        std::function<void()> onRetryCallback;
        std::function<void()> onContinueCallback;
        std::function<void()> onNavigateCallback;
        std::function<void()> onReplayCallback;
    };

    /// One reward of the battle, its amounts of one item merged.
    struct PostGameRewardItem {
        ItemAmountVisuals itemAmountVisuals;
        bool boosted = false;
        int inventoryBeforeReward = 0;

        /// Orders creature stones by what they bring: a new creature, then one that can now be summoned, then the
        /// higher rarity; the most important first unless `importantFirst` is false.
        class GemComparerPostGameItemAmount {
        public:
            GemComparerPostGameItemAmount(UserProgression* userProgression, bool importantFirst)
                : userProgression(userProgression), importantFirst(importantFirst) {}

            int Compare(const PostGameRewardItem& i1, const PostGameRewardItem& i2) const;
            bool operator()(const PostGameRewardItem& i1, const PostGameRewardItem& i2) const {
                return Compare(i1, i2) < 0;
            }

        private:
            UserProgression* userProgression = nullptr;
            bool importantFirst = true;
        };
    };

    /// One entry of the reward rows, in the order that the walk reveals them.
    struct LootObject {
        Ref<ItemIcon> itemIcon;
        /// None for the symbol of the stones that do not fit the row.
        std::optional<ItemAmountVisuals> itemAmountVisuals;
        int inventoryBeforeReward = 0;
        OptionalRef<RewardItemHolder> itemHolder;
        /// On the keys that follow a maxed-out creature's stones.
        OptionalRef<Node> conversionArrow;
    };

    PostGameMenu();
    ~PostGameMenu() override;

    void Describe(Archive& archive) override;

    void Init(const Universe* universe, const GameConfig& gameConfig, UserProgression* userProgression,
              Settings* settings, SoundPlayer* soundPlayer, const MenuSetup& menuSetup, MenuSystems& menuSystems);

    void ShowCampaign(std::shared_ptr<GameEndData> gameEndData, bool canRetry, Callbacks callbacks);
    void ShowBounty(std::shared_ptr<GameEndData> gameEndData, bool canRetry, Callbacks callbacks);
    /// After a raid, whose loot is in already.
    void ShowRaid(std::shared_ptr<GameEndData> gameEndData, Callbacks callbacks);

    /// Leaves forwards: the continue button, a swipe down, the back key.
    void Continue();
    void Restart();
    void Replay();
    void ResetCallbacks() { callbacks = {}; }
    /// Whether the player may leave now.
    bool CanSwipe() const;
    /// The first-time popup that ends the walk, while it is up.
    BasicPopupContainer* GetCurrentTutorial() const { return currentTutorial.get(); }

    void Close() override;
    /// For a battle that never counted (the server refused its start): the reveal stops where it is, so nothing more
    /// flies into the top bar, and the screen closes without a callback.
    void Abandon();
    bool IsOpen() const override { return IsOpen(false); }
    void OnMenuRelease() override;
    void OnModalBackButtonPressed(bool& consume) override;

    GameMode currentGameMode() const { return gameMode; }
    bool IsWaitingForLoot() const { return isWaitingForLoot; }
    const std::vector<LootObject>& GetLootObjects() const { return lootObjects; }
    const OrderedMap<std::string, PostGameRewardItem>* GetMergedLoot() const {
        return mergedLoot ? &*mergedLoot : nullptr;
    }
    PostGameSharedContent& SharedContent() const { return *sharedContent; }
    Node& FetchingLootGroup() const { return *fetchingLootGroup; }
    Node& NoConnectionGroup() const { return *noConnectionGroup; }

    /// The server's answer to a completion, which the mode contents of PvP and the boss arena want.
    void OnEncounterCompletedWithResponse(const std::shared_ptr<Encounter>& encounter,
                                          const EncounterEndData& encounterEndData,
                                          const std::optional<CompleteEncounterResponse>& response);
    void ClearSharedEncounterCompletedCallbackData();
    /// The panel has finished closing.
    void OnFullyClosed();

    // The line-up that fought
    /// After a battle of a mode that does not exhaust creatures: each model in its menu pose, cheering after a win.
    engine::Routine UnitCheerSequence(bool victory);
    /// The modes that exhaust creatures: the slots open for a PvP tournament, closed for the others.
    void SetupPvpTournamentUnits(bool open);
    void SetExhaustedUnits(const std::vector<CreatureExhaustState>& creatureStates);
    /// Plays what the battle changed on one slot; the creature exhaustion sequence calls it slot by slot.
    void ShowExhaustUpdateSequence(int index, const CreatureExhaustState& exhaustStateBefore,
                                   const CreatureExhaustState& exhaustStateAfter);
    void SetAllCreatureSlotsOpen(int numCreatures, bool open);
    void HideExhaustedOverlays();
    void UpdateExhaustOverlayOnSlot(int index, const CreatureExhaustState& exhaustState);
    const std::vector<Ref<MenuUnitView>>& GetUnitViews() const { return unitViews; }
    const std::vector<Ref<UnitCardExhaustOverlay>>& GetExhaustedCreatureOverlays() const {
        return exhaustedCreatureOverlays;
    }

protected:
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The opening
    void Show(std::shared_ptr<GameEndData> gameEndData, bool canRetry, bool wasRaid, Callbacks callbacks);
    void ResetView();
    /// Destroys the entries of the reward rows and the extra loot popup, with what each keeps subscribed.
    void DestroyLootEntries();
    /// Every row that a reward's entry may stand in: the screen's own two and those of the modes' blocks.
    std::vector<Node*> RewardRows() const;
    void ShowRewardsBackground();
    engine::Routine InitView(bool canRetry, bool wasRaid);
    void SetupHardCampaign(const Encounter& encounter);
    /// The slot's exhaust overlay shown or hidden; null past the template's slots.
    UnitCardExhaustOverlay* ShowOverlay(int index, bool show);
    engine::Routine WaitForEncounterLoot();
    void HideSwipeAndScreen();
    void RunContinueCallback();
    /// Takes the callback out before running it, as every road out clears them all.
    void RunAndClear(std::function<void()> Callbacks::* which);

    // The line-up
    void BuildUnitViews(const GameEndData& gameEndData);
    void ShowLineup(const GameEndData& gameEndData);
    engine::Routine ExhaustUpdateSequence(int index, CreatureExhaustState after);

    // The reward rows
    void GatherLoot(const GameEndData& gameEndData, const RewardResult* result);
    void WillTriggerRewards();
    void FitRowsToWidth();
    void GatherXp(const GameEndData& gameEndData, bool showEverythingOnGemRow);
    LootObject CreateRewardItem(const PostGameRewardItem& phatLoot, bool showEverythingOnGemRow, bool addAsExtraGem);
    void AddLootObject(const PostGameRewardItem& phatLoot, bool showEverythingOnGemRow, bool addAsExtraGem);
    void AddExtraLootSymbol(int amount);
    void ShowExtraLoot(const Node& location);
    Node& GetGemLootTransform() const;
    Node& GetCurrencyLootTransform() const;

    // The walk
    engine::Routine LootSequence(std::shared_ptr<GameEndData> gameEndData, bool didLevelUp);
    engine::Routine UpdateLootSequence();
    engine::Routine ShowSingleLootItemSequence(LootObject lootItem, std::optional<LootObject> nextLootItem);
    engine::Routine GemProgressSequence(LootObject lootItem, float delay);
    /// A new creature, or one that can now be summoned, shows on its profile over the backdrop.
    engine::Routine CreatureRevealSequence(LootObject lootItem);
    void OnSummonButton();
    engine::Routine GemConversionSequence(LootObject lootItem, std::optional<LootObject> nextLootItem, float duration);
    engine::Routine CountUpXpSeparatelySequence();
    /// The hero spells' attunement experience, into the top bar.
    void TriggerDiskXpCountUp();
    void TriggerReward(const ItemAmountVisuals& itemAmountVisuals, ItemIcon& itemIcon, float delay);
    /// The fly-in itself, from that point of the screen.
    void TriggerReward(const ItemAmountVisuals& itemAmountVisuals, const Vector3& from);
    /// The name of the delayed fly-ins' scheduled calls.
    static constexpr std::string_view kTriggerRewardSequence = "TriggerRewardSequence";
    void OnLevelUp();
    void OnLevelUpCompleted();
    void RestartLootSequence();
    void EndLootSequence();
    bool ShowTutorials();
    /// Nothing without a meta tutorial; otherwise it becomes the current tutorial popup.
    void ShowBasicPopup(const MetaTutorial* metaTutorial, const std::string& tutorialDialogId,
                        std::function<void()> onCloseCallback);
    /// Closes the current popup and lets the player continue.
    void CompleteTutorial();
    void DestroyTutorial();
    bool TryShowNavigationPrompt();
    /// What the lessons that follow the loot leave in sight, and what they may cover where the screen has no room
    /// elsewhere.
    std::pair<std::vector<Ref<const Node>>, std::vector<Ref<const Node>>> WhatLessonsLeaveInSight() const;

    // The walk's questions
    bool HasMoreLootItems() const { return currentLootItemIndex < static_cast<int>(lootObjects.size()); }
    bool IsLastLootItem() const { return currentLootItemIndex >= static_cast<int>(lootObjects.size()) - 1; }
    const LootObject& GetCurrentLootObject() const { return lootObjects.at(currentLootItemIndex); }
    std::optional<LootObject> GetNextLootObject() const;
    void ConsumeCurrentLootObject();
    /// The walk has just wrapped from the stones to the other items.
    bool IsOnFirstLootObjectOnSecondRow() const { return !firstIteration && currentLootItemIndex == 0; }
    bool WillHeroLevelUp() const;
    /// Whether this battle's experience, not yet applied, takes the hero to a new level.
    bool WillHeroLevelUpFromPendingXp() const;
    bool GotHeroXp() const { return xpRewardItem.has_value(); }
    bool GotDiskXp() const;
    bool WillDiskLevelUpOrUnlock() const;
    bool WillTriggerImportantEvent() const;
    bool IsGem(const LootObject& lootObject) const;
    bool IsMaxedOut(const ItemAmountVisuals& gem) const;
    bool IsCollected(const ItemConfig& gem) const;
    /// The stones for the creature's next rank, or to unlock it while it is not collected.
    int GemsNeeded(const ItemConfig& gem) const;

    // The template's parts
    Ref<SwipeToClose> swipeToClose;
    Ref<Node> loot;
    Ref<Node> units;
    Ref<Node> gemLoot;
    Ref<Node> currencyLoot;
    Ref<Node> rewardGroup;
    Ref<Node> fetchingLootGroup;
    Ref<Node> noConnectionGroup;
    Ref<Node> rewardsBg;
    Ref<PostGameSharedContent> sharedContent;
    OptionalRef<EncounterView> encounterView;
    Ref<Node> commonWinContent;
    Ref<Node> commonLoseContent;
    const PostGameMenuSetup* postGameMenuSetup = nullptr;
    int maxGemsInLootReward = 5;
    Ref<Node> extraLootRoot;
    Ref<Node> extraLootPopup;
    Ref<Node> creatureGlow;
    Ref<Node> teamPowerGroup;
    Ref<engine::Label> teamPowerText;
    OptionalRef<Node> arrowRightBlueprint;
    /// One entry a line-up slot, index for index.
    std::vector<Ref<Node>> creatureHighlightRoots;
    std::vector<Ref<Node>> creatureHighlights;
    std::vector<Ref<Node>> exhaustedCreatureOverlayRoots;
    std::vector<Ref<UnitCardExhaustOverlay>> exhaustedCreatureOverlays;
    Ref<PostGameHeroSpellWidget> heroSpellWidget;
    std::vector<Ref<Node>> hardCampaignDisabledObjects;
    std::vector<Ref<Node>> hardCampaignEnabledObjects;
    std::vector<Ref<Node>> hardCampaignNormalEnabledObjects;
    std::vector<Ref<Node>> hardCampaignEliteEnabledObjects;
    std::vector<Ref<Node>> hardCampaignBossEnabledObjects;
    OptionalRef<DynamicallyLoadedContentView> treasureCavesEventDownloadedContent;
    OptionalRef<DynamicallyLoadedContentView> rainbowEventDownloadedContent;
    /// The crusade's result, shown for crusade battles.
    OptionalRef<PostGameCrusadeContent> crusadeContent;
    /// The guild challenge duel's result, shown for challenge battles, with its crest: the player facing the defender
    /// of the other guild, which this menu fills.
    OptionalRef<PostGameGuildChallengeContent> guildChallengeContent;
    /// The boss arena's damage, health and score, shown for boss-arena battles of a live event.
    OptionalRef<PostGameBossArenaContent> festivalBossArenaContent;
    /// The guild raid's damage and the health it took, shown for guild raid battles.
    OptionalRef<PostGameGuildBossContent> guildBossContent;
    /// The arena duel's rating and league place, shown for arena battles.
    OptionalRef<PostGamePvpContent> pvpContent;
    /// The tournament duel's points, streak and board place, shown for tournament battles.
    OptionalRef<PostGamePvpTournamentContent> pvpTournamentContent;
    /// The treasure hunt's score, gnome level and defeats, shown for treasure-hunt battles.
    OptionalRef<PostgameMenu::TreasureHuntContent> treasureHuntContent;
    /// What a treasure-caves event's battle missed, to buy.
    OptionalRef<PostGameTreasureCavesEventContent> treasureCavesEventContent;
    /// The urns' score counted towards the harvest's goal, shown for treasure-cave battles.
    OptionalRef<PostGameTreasureCavesContent> treasureCavesContent;
    OptionalRef<GameModeDLCContentMapping> downloadedContents;
    /// The mode blocks and crests that the template's mapping lists, by game mode.
    PregameDownloadedContents gameModeContents;
    /// A bounty's crest, the villain's portrait in the lane's colours, over the encounter's crest.
    std::optional<DynamicallyLoadedContent<PreGameMenuBountyContent, PrePostGameMenuBountyCrest>> bountyContent;
    /// An arena or tournament duel's crest, the opponent's avatar, over the encounter's crest; the duel's blocks are
    /// parts of the template, so only the crest comes from the view.
    std::optional<DynamicallyLoadedContent<PostGamePvpContent, PrePostGameMenuPvpCrest>> pvpCrestContent;
    /// The rainbow event's crests, its trolls' avatars, where the template has their view.
    std::optional<DynamicallyLoadedContent<PostGameRainbowEventContent, RainbowCrests>> rainbowEventContent;

    // The services, borrowed for the run
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    Settings* settings = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::unique_ptr<BasicPopupContainer> currentTutorial;
    /// A popup that closed from its own callback lives until the next one, as its call is still running.
    std::unique_ptr<BasicPopupContainer> retiredTutorial;
    MenuSystems* menuSystems = nullptr;

    std::vector<Ref<MenuUnitView>> unitViews;

    // The battle on show
    std::shared_ptr<GameEndData> gameEndData;
    std::shared_ptr<RewardResult> rewardResult;
    Callbacks callbacks;
    GameMode gameMode = GameMode::Campaign;
    bool isWaitingForLoot = false;
    engine::RoutineHandle lootSequenceRoutine;
    engine::RoutineHandle lootWaitRoutine;
    /// A completion answer kept until the mode content that wants it exists.
    std::unique_ptr<EncounterEndData> encounterEndData;
    std::unique_ptr<CompleteEncounterResponse> response;

    // The reward rows and the walk
    std::optional<PostGameRewardItem::GemComparerPostGameItemAmount> gemComparerImportantFirst;
    std::optional<PostGameRewardItem::GemComparerPostGameItemAmount> gemComparerImportantLast;
    std::optional<OrderedMap<std::string, PostGameRewardItem>> mergedLoot;
    /// The inventory before the battle's reward, taken from as each reward of an item is counted; made before the
    /// reward is claimed.
    std::optional<ActiveRewardsState> activeRewardsState;
    std::vector<LootObject> lootObjects;
    std::optional<LootObject> xpRewardItem;
    /// The walk has made the entry of the hero's experience (none when there is no experience to show).
    bool heroXpGathered = false;
    /// The hero's experience has been sent to the top bar, which has not yet said whether it levelled up.
    bool heroXpInFlight = false;
    /// Put away under a level-up screen, to come back with its rewards when that screen closes.
    bool hiddenForLevelUp = false;
    int currentLootItemIndex = 0;
    bool firstIteration = true;
    bool hasShownDiskXpCountUp = false;
    bool waitForSummon = false;
    /// The battle's kind gives the rewards a background; it shows while it has something to frame.
    bool rewardsBackgroundWanted = true;
};

}  // namespace grix
