#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "content/GameMode.h"
#include "content/units/UnitElement.h"
#include "engine/animation/Tween.h"
#include "engine/assets/LazyAsset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/pregame/screens/PregameDownloadedContents.h"
#include "sdk/web/Error.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IHasCurrentGameMode.h"
#include "ui/framework/IMenu.h"

namespace grix {

class PreGameMenuAutoWinContent;
class PreGameContentTreasureCaves;
class PreGameMenuBossArenaContent;
class PreGameMenuGuildBossContent;
class GuildChallengeCrest;
struct GuildState;
class PreGameMenuPvpContent;
class PregameMenuGuildBossCrest;
class PreGameMenuPvpTournamentContent;
class PregameMenuPvpOpponentOverlay;
class PrePostGameMenuPvpCrest;
class PreGameMenuBountyContent;
class PreGameMenuDifficulty;
class PreGameMenuRainbowEventContent;
class PregameMenuTreasureCavesEventContent;
class PrePostGameMenuTreasureCavesCrest;
class RainbowCrests;
class TreasureHuntCrest;
namespace PregameMenu {
class TreasureHuntContent;
}  // namespace PregameMenu
class PrePostGameMenuBountyCrest;
class PrePostGameMenuFestivalBossArenaCrest;

namespace engine {
class Button;
class Label;
class ScrollView;
class UiImage;
}  // namespace engine

class AttemptsCounter;
class BasicPopupContainer;
class HeroGearManager;
struct MetaTutorial;
class PostGameHeroSpellWidget;
class CooldownClock;
class CostButton;
struct BountyProgressionData;
struct CostAmount;
struct TreasureCaveProgressionData;
class StingerPopUp;
class StringReplaceParameters;
class ResetCooldownPopup;
class EncounterView;
class SoundEvent;
class GameConfig;
class PreGameLineupHeader;
class PregameHeroContributionStatsPanel;
class PreGameMenuGuildChallengeContent;
class PreGameMenuUnitSelector;
class PregameSelectHeroSpellButtons;
class GameServices;
class MenuSetup;
class MenuSystems;
class LevelVisualOverrideAsset;
struct MenuStates;
class RewardList;
class Settings;
class SoundPlayer;
class SwipeToClose;
class UserProgression;
class UserProgressionData;
struct AssetBundleReference;
struct Encounter;
struct Level;
struct SkillDefinition;
struct UnitType;
struct GameEndData;
struct LiveEventProgressionData;
struct LocationConfig;
struct LocationProgressionData;
struct LocationState;
struct GeneralCooldownData;
struct RewardResult;
struct Product;
struct StartEncounterContext;
struct StartEncounterResponse;
struct UnitTypeConfig;
struct Universe;

/// The slide-up screen that stands before every battle: the encounter's name, mission and reward preview, the
/// line-up that will play, what a start costs, and the play button. Whoever opens it passes the encounter and what to
/// do once it has started, when the screen is left, and after an auto-win. The menu registry makes one and keeps it
/// for the run; it starts nothing itself but asks the encounter progression and hands the started encounter back.
class PreGameMenu : public AModal, public IMenuView, public IMenuRelease, public IHasCurrentGameMode {
public:
    using AModal::IsOpen;

    /// Where a game mode's layout puts the line-up header and the difficulty selector; either may be absent.
    struct GameModeSpecificLayout {
        OptionalRef<Node> headerPosition;
        OptionalRef<Node> difficultyPosition;

        void Describe(Archive& archive);
    };
    using OnPlayCallback = std::function<void(std::shared_ptr<StartEncounterContext>, std::shared_ptr<Encounter>)>;

    static constexpr int kModalDepth = 1000;
    static constexpr std::string_view kTrackingId = "PreGameMenu";
    static constexpr std::string_view kAssetBundleGroup = "PreGameMenu";
    /// After opening, the panel cannot be swiped away for this long, so a tap meant for the screen below does not.
    static constexpr float kCloseProtectionSeconds = 0.7f;
    /// After a play request, a little longer: the answer may take a moment.
    static constexpr float kCloseProtectionAfterPlaySeconds = 2;
    /// The costs and texts of the buttons are refreshed at this pace; their interactable state every frame.
    static constexpr float kPlayButtonsInterval = 0.5f;
    /// On the level-failed screen of a rainbow event, more killed-enemy loot than this shows only its first items.
    static constexpr size_t kMaxRainbowKeptItems = 7;
    static constexpr size_t kShownRainbowKeptItems = 6;
    /// Between the server's start answer and the hand-over, so the player sees the press land.
    static constexpr float kHandOverDelaySeconds = 0.4f;

    PreGameMenu();
    ~PreGameMenu() override;

    void Describe(Archive& archive) override;

    void Init(const Universe* universe, const GameConfig& gameConfig, UserProgression* userProgression,
              GameServices* gameServices, Settings* settings, SoundPlayer* soundPlayer, const MenuSetup& menuSetup,
              MenuSystems& menuSystems);

    /// Opens the screen for an encounter. `onHideCallback` runs when the player leaves it.
    void Show(std::shared_ptr<Encounter> encounter, OnPlayCallback onPlayCallback, std::function<void()> onHideCallback,
              std::function<void()> onAutoWinCallback, bool wasRetry, bool isFailed);
    /// Opens the level-failed screen for the lost battle's encounter: what the player keeps of it, and play again.
    void ShowLevelFailed(const std::shared_ptr<GameEndData>& gameEndData, OnPlayCallback onPlayCallback,
                         std::function<void()> onHideCallback);
    /// Leaves the screen: closes what is open over it, slides the panel away, runs the opener's back action.
    void Back();
    /// Ends the screen without the opener's back action.
    void Close() override;

    // The play road
    void OnPlay() { OnPlayInternal(false); }
    void OnPlayInternal(bool ignoreHeroChallengeInProgress);
    /// The start request; `startEncounterProduct` is a play pass to spend, or none.
    void Play(std::shared_ptr<const Product> startEncounterProduct);
    void OnStartEncounter(int encounterIndex, const std::optional<StartEncounterResponse>& startEncounterResponse,
                          const std::string& locationId, const MaybeError& error);
    /// Tells the player that the server would not start the battle that had begun here, and that its energy is back.
    void ShowStartRefused();
    /// Tells the player that the server did not take the result of the battle just played, so that it gained nothing.
    void ShowEndRefused();
    /// Tells the player that the start asked for here was refused, and why when the refusal is that its event, or the
    /// festival's phase that it belongs to, is over.
    void ShowStartAskedForRefused();
    void OnAutoPickButton();
    /// The auto-win content's button: the boss is won without a battle, as its power allows.
    void Button_AutoWin();
    // The play passes offered when a start lacks them
    void OnShowBuyTreasureCavesPlayPasses(int amount);
    void OnShowBuyBountyPlayPasses(int amount);
    void OnShowBuyBountyMobPlayPasses(int amount);
    void OnShowBuyHeroChallengePlayPasses(int amount);
    void OnShowBuyPlayPasses(const std::shared_ptr<const Product>& product, int amount);
    /// The cooldown clock's press: on a boss arena, the offer to reset its cooldown.
    void OnCooldownClockPressed();
    /// Throws one of the guild's bombs at the guild boss.
    void OnBombButton();
    /// A tap on the bomb while it waits for its cooldown: when the next bomb is ready.
    void OnBombWaitTapped();
    /// A guild challenge duel completed by the developers' cheat leaves the screen.
    bool ShouldCloseAfterCheatCompleting() const;
    /// Rebuilds a treasure-caves encounter from its cave, for developers.
    void Debug_RefreshEncounter();
    /// The developer keys: the next or the previous location of the main story, at its first encounter.
    void NextLevel();
    void PreviousLevel();
    /// Starts and completes the encounter at once, for developers.
    void CheatCompleteEncounter();
    /// Cheat mode: the player's progress moves on until the shown place is won once.
    void OnCheatToHereButton();
    void CheatAddMaxSpellsCharge();
    void CheatRefillEnergy();
    /// Gives a player who lacks a green creature at the first level that needs one the dwarf, in the line-up.
    void SafeHandleFirstGreenUnitLocation();

    // The bundles that a battle needs on the device, for the downloads before a start
    static void AddRequiredBundleForLevel(const Level* level, std::vector<std::string>& bundles);
    static void AddRequiredBundleForSoundEvent(const SoundEvent* soundEvent, std::vector<std::string>& bundles);
    static void AddRequiredBundlesForLevelUnits(const Level* level, std::vector<std::string>& bundles);
    static void AddRequiredBundlesForUnits(std::vector<std::string>& unitBundles,
                                           const std::vector<const UnitTypeConfig*>& units);
    /// The unit's own bundles and those of the units it depends on; a cycle among them is logged and walked once.
    static void AddRequiredBundlesForUnit(std::vector<std::string>& unitBundles, const UnitType* unit);
    static void AddSkillToBundles(std::vector<std::string>& unitBundles, const SkillDefinition* skillDefinition);
    static void AddBundle(std::vector<std::string>& unitBundles, const AssetBundleReference& reference);
    /// Adds a name once.
    static void AddBundle(std::vector<std::string>& unitBundles, const std::string& bundleName);

    // The resets of cooldowns, attempts and raids, bought with gems
    using PurchaseCompletion = std::function<void(const std::shared_ptr<RewardResult>&, const MaybeError&)>;
    using ResetFunction = std::function<bool(const PurchaseCompletion&)>;
    static bool LocationSupportsCooldownResetInCurrentState(const LocationConfig* location);
    bool CanResetCooldown(const LocationConfig* location, const GeneralCooldownData* cooldown) const;
    bool IsRaidOnCooldown(const LocationState& locationState) const;
    /// The raid button: the location won before is raided at once, its loot shown on the post-game raid screen.
    void OnRaidButton();
    void OnShowResetRaidButton();
    void OnShowResetBossArenaButton();
    void OnShowResetTreasureCavesEventButton();
    void OnShowResetRainbowEventCooldownButton();
    void OnShowResetRainbowEventAttemptsButton();
    void OnShowResetPvpButton();
    void OnRestartRaidButton();
    void OnRestartBossArenaButton();
    void OnRestartTreasureCavesEventButton();
    void OnRestartRainbowEventCooldownButton();
    void OnRestartRainbowEventAttemptsButton();
    void OnResetAttempts(const ResetFunction& resetFunction, const std::shared_ptr<const Product>& product,
                         const std::string& failureNotificationHeader, const std::string& failureNotification);
    /// False when the player cannot pay; otherwise the purchase is asked for.
    bool TryResetAttempts(const ResetFunction& resetFunction, const std::shared_ptr<const Product>& product,
                          const std::string& failureNotificationHeader, const std::string& failureNotification);
    /// The price of a raid restart on the restart button.
    void UpdateResetRaidCost();
    /// No cooldown reset has a price of its own on this screen.
    void UpdateResetCooldownCost() {}
    /// How much of the raid restart period is left, as a bar and as its largest unit of time.
    void SetRaidRestartText(TimeSpan timeLeft, TimeSpan length);

    // The buttons
    void UpdatePlayButtons();
    void UpdatePlayAndRaidButtons(const LocationState* locationState,
                                  const LocationProgressionData* locationProgressionData,
                                  const LiveEventProgressionData* liveEvent, bool costsItem);
    bool CanPlay(bool costsItem, bool canPlay, bool canPlayHeroic, bool usingCheat) const;
    bool CanPlayOfflineOrIsOnline() const;
    bool AllowedToPlay(bool costsItem, const LocationState& locationState, bool usingCheat) const;
    /// Whether the player may swipe the panel away now.
    bool CanSwipe() const;

    // The line-up
    void OnLineupChanged();
    PreGameMenuUnitSelector& GetUnitSelector() const { return *unitSelector; }
    PregameSelectHeroSpellButtons& GetHeroSpellButtons() const { return *SelectHeroSpellButtons; }
    PreGameLineupHeader* GetLineupHeader() const { return lineupHeader.Get(); }

    // The hero contribution panel, which shows what the line-up gives the hero
    bool IsHeroStatsPanelUnlocked() const;
    void ShowHeroStatsContributionPanel(const std::vector<const UnitTypeConfig*>& lineup);
    void ShowHeroStatsContributionPanelWithHighlightedElement(const std::vector<const UnitTypeConfig*>& lineup,
                                                              UnitElement element, bool showDiff);
    void SetupHeroStatsContributionPanel(const std::vector<const UnitTypeConfig*>& lineup);
    void HideHeroContributionPanel(bool animate);

    // Boosts, the hard campaign's looks and the collection lock
    void SetupPlayerBuffs();
    /// Whether the location has a boost for the player.
    bool SetupPlayerBuffs(Node& root);
    void ToggleBoostsAndRestrictions(bool value);
    /// The popup of the player's boosts, pointing at what was pressed.
    void OnBuffInfoPressed(Node& target);
    void SetupHardCampaign();
    void SetupCollectionLock();
    bool IsCollectionLockUnlockSequenceRunning() const { return collectionLockUnlockSequenceRunning; }

    // The tutorial popups
    bool IsShowingTutorial() const;
    void ShowTutorials();
    void CompleteTutorial();
    /// The raid button's first-time popup, with the button highlighted.
    void ShowRaidLevelTutorial();
    /// The rainbow event's popup; the unit selector goes on with the eligible-creature tutorial.
    void ShowRainbowEventTutorial();
    void ShowGuildBossTutorial(std::function<void()> onClose);
    /// One of three popups, by what the line-up restriction names: races, rarities, or both.
    void ShowCreatureRestrictionTutorial(std::function<void()> onClose);
    /// Nothing without a meta tutorial; otherwise it becomes the current tutorial popup.
    void ShowBasicPopup(const MetaTutorial* metaTutorial, const std::string& dialogId, std::function<void()> onClose);
    /// Destroys the current tutorial popup, when there is one, and forgets it.
    void DestroyTutorial();
    BasicPopupContainer* GetCurrentTutorial() const { return currentTutorial.get(); }
    /// Once the panel is open, the current popup points at the remembered spot, if any.
    void SetHighlightedPositionForCurrentTutorial();
    /// While the picker's lesson stands, its light follows the picker's first card.
    void PointPickersLessonAtItsFirstCard();
    /// The picker's own popups: the eligible-creature one over two rows, and the one for a picker with none.
    const MetaTutorial* GetSelectEligibleCreatureTutorial() const;
    const MetaTutorial* GetSelectEligibleCreatureTwoRowsTutorial() const;
    const MetaTutorial* GetNoEligibleCreatureTutorial() const;
    /// The switch tutorial's "UNIT" and "COLOR".
    void SetSwitchUnitParameters(const UnitTypeConfig& unit);
    /// Points at the first slot of a level colour whose unit has a stronger one of its element to switch to.
    void ShowBetterUnitAvailableTutorial();

    /// Whether the panel has finished sliding open.
    bool IsFullyOpen() const;
    /// Glides the sheet's list so that the node, a row of the list or a part of one, stands whole inside the list's
    /// view, as a lesson that speaks of a row below the fold asks. Nothing while a finger holds the list, while an
    /// earlier glide goes on, or when the node stands whole inside the view already; answers whether it does.
    bool ScrollIntoSight(const Node& node);
    /// Developer keys and cheats act only in developer builds with cheats on, and only with a keyboard.
    bool DeveloperKeysEnabled() const;

    // What other screens ask
    bool IsOpen() const override { return IsOpen(false); }
    bool IsClosing() const { return !isOpen; }
    bool WaitingForPlay() const { return waitingForStart || waitingForOnlineStart; }
    /// For the screen's parts that answer a tap with a toast.
    MenuSystems* GetMenuSystems() const { return menuSystems; }
    bool WaitingForOnlinePlay() const { return waitingForRaid || waitingForAttemptsReset || waitingForOnlineStart; }
    bool IsBusy() const;
    bool IsFailed() const { return isFailed; }
    bool WasRetry() const { return wasRetry; }
    const std::shared_ptr<Encounter>& GetEncounter() const { return encounter; }
    GameMode currentGameMode() const override { return gameMode; }
    std::shared_ptr<LiveEventProgressionData> GetLiveEvent() const;
    bool IsTreasureHunt() const;
    bool IsRainbow() const;
    bool IsFestivalBossArena() const;
    bool IsShowingGuildBoss() const;
    /// The encounter shown is a guild challenge duel, with the challenge's panel.
    bool IsShowingGuildChallengeContent() const;
    /// The live event's collection lock holds the line-up back; false without an encounter.
    bool HasLockedCollectionLock() const;
    /// A locked collection lock whose requirement the player's collection meets.
    bool HasUnlockableCollectionLock() const;
    bool IsCollectionLockUnlocked() const;
    /// The unlock of the collection lock that stands in place of the line-up, its button once the creatures are
    /// owned; null while no lock stands.
    const Node* GetCollectionLockUnlock() const;
    /// The collection lock itself, its padlock, slots and unlock; null while no lock stands.
    const Node* GetCollectionLockView() const;
    bool ShouldShowCreatureRestrictionTutorial() const;
    /// False for a PvP duel of a season that ended or is ending.
    bool IsInCorrectPvpSeason() const;
    /// The named texts of the tutorial popups: the creatures and rarities that the line-up restriction allows.
    const std::shared_ptr<StringReplaceParameters>& GetStringReplaceParameters() const {
        return stringReplaceParameters;
    }
    /// Back on the stack after a level-up screen covered it.
    void OnLevelUpComplete();
    /// Replaces the encounter on show, keeping the screen as it is.
    void PostSetEncounter(std::shared_ptr<Encounter> newEncounter);
    /// The difficulty switch was pressed: the screen shows the encounter of the difficulty now chosen.
    void OnDifficultyChanged();
    /// The guild raid's block, while it is made; null otherwise.
    PreGameMenuGuildBossContent* GetGuildBossContent() const;
    /// The guild raid's block is made, and its node is alive and active.
    bool IsShowingGuildBossContent() const;
    /// The guild boss content shown again for a new encounter and guild state, when it exists.
    void UpdateGuildBossContent(std::shared_ptr<Encounter> newEncounter, const GuildState* guildState);
    /// The treasure hunt's block, while it is shown; null otherwise.
    PregameMenu::TreasureHuntContent* GetTreasureHuntContent() const;
    /// The rainbow event's block, while it is shown; null otherwise.
    PreGameMenuRainbowEventContent* GetRainbowEventContent() const;
    /// The bounty's and the treasure cave's blocks, while they are shown; null otherwise.
    PreGameMenuBountyContent* GetBountyContent() const;
    PreGameContentTreasureCaves* GetTreasureCavesContent() const;

    ModalType GetModalType() const override { return ModalType::Cover; }
    OpenState GetOpenState() const override;
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override { Clear(); }
    void OnMenuRelease() override;

protected:
    void OnFrame() override;
    void OnDestroy() override;
    bool ReleasesInSnapshot() const override { return true; }

private:
    /// The defeated hero in its slot of the level-failed screen, drawn as the top bar draws the hero, once the
    /// screen shows: a hidden screen takes no picture of it.
    void ShowDefeatedHero();
    /// The lost battle's HUD, under the level-failed screen, without its counters and buttons.
    void HideTheBattlesHud();
    /// The panels of what the battle left and of what a win gives share their row by what they hold; each frame, as
    /// what they hold changes.
    void ShareLootRow();
    /// What the battle left stands on one line, or on two where one line would shrink the row too small to read.
    void LineUpKeptItems();
    // The opening
    void Clear();
    void HideModeContentViews();
    void SetupEncounter(const std::shared_ptr<Encounter>& newEncounter);
    void Prepare();
    void UpdateShow();
    /// The treasure hunt's, treasure-caves event's and rainbow event's blocks, for the encounter that they apply to.
    void ShowEventContents();
    /// The bounty's and the treasure cave's blocks, for the encounter that they apply to.
    void ShowModeContents();
    /// A campaign elite or boss place plays the encounter of the difficulty chosen.
    void ApplyDifficulty();
    void UpdateLevelTexts();
    void UpdateEncounter();
    void SetupLineupHeader();
    void OnBack();
    /// The campaign boss's layout, for a boss location or arena and for an override that shows a boss.
    void SetupBossLayout();
    /// Moves the line-up header and the difficulty selector where the layout puts them; back without one.
    void SetupGameModeSpecificLayout(const GameModeSpecificLayout* layout);
    /// The crest of the encounter's visual override, coloured by the override's rarity.
    void HandleVisualOverride();
    /// The designed look that the encounter names; null without one.
    const LevelVisualOverrideAsset* VisualOverride() const;

    // The play road
    /// What a start spends besides energy: a play pass, in an amount. None when the start can't be priced.
    struct PlayPass {
        std::shared_ptr<const Product> product;
        int amount = 0;
    };
    std::optional<PlayPass> DecidePlayPass();
    /// The play-pass offer's purchase action: buys the passes, or offers the currency they lack.
    void BuyPlayPasses(const std::shared_ptr<const Product>& product, int amount);
    /// Offers the reset of a cooldown or of the raids when play cannot start for one; true when play stops here.
    bool OfferReset();
    /// Opens the download popup for what the battle lacks on the device, and the road again when it is there;
    /// false when nothing is missing.
    bool DownloadMissingBundles(bool ignoreHeroChallengeInProgress);
    void ShowQaError(const std::string& text) const;
    void StepToLocation(const LocationConfig* location);
    void SetupStringReplaceParameters();
    void ShowLineupAndPlay(bool show);
    void OnCollectionLockUnlocked();
    engine::Routine CollectionLockUnlockSequence();
    void ShowReset(const std::string& text, const std::string& header, std::shared_ptr<const Product> product,
                   std::function<void()> restart);
    static void AddRequiredBundlesForUnit(std::vector<std::string>& unitBundles, const UnitType* unit,
                                          std::vector<const UnitType*>& path, std::vector<const UnitType*>& done);
    void OnRaidCompleted(int xpGained, const std::shared_ptr<RewardResult>& rewardResult, bool delayedLoot,
                         const MaybeError& error);
    /// The raid button's part of the per-frame update.
    void UpdateRaidButton(const LocationState& locationState, bool raidOnCooldown, bool canPlay, bool energy);
    void WaitForOnlineStart();
    void StopWaitingForOnlineStart();
    void AskToStopWaitingForOnlineStart();
    /// A start that has had no answer for as long as the encounter-starting blocker lasts: the wait ends, and the
    /// player is told that the server cannot be reached and may try again.
    void OnStartUnanswered();
    engine::Routine HandOver(std::shared_ptr<StartEncounterContext> context);
    /// A battle that began on the device without waiting for the server and that the server then refused: when it is
    /// the one being handed over, the hand-over stops and the screen is the player's again.
    void OnStartRefusedDuringHandOver(const std::string& gameRoundId);
    /// The hero avatars' builder of the run; null without views.
    static HeroGearManager* HeroGear();
    /// The level-failed screen's attunement experience, flown into the top bar.
    engine::Routine DiskXpSequence();

    /// The developer loot overlay: which creature stones the reward may give.
    void UpdateDebugText();

    // The buttons' questions
    /// The records of the encounter's mode that the buttons read: its bounty, its treasure cave.
    struct ModeRecords {
        std::shared_ptr<BountyProgressionData> bounty;
        /// A bounty of a live event rather than the bounty mode's own.
        bool eventBounty = false;
        std::shared_ptr<TreasureCaveProgressionData> cave;
    };
    ModeRecords GetModeRecords() const;
    /// Whether a start spends the encounter's energy item.
    bool UsesEnergy(const ModeRecords& records) const;
    /// The term that tells of a refused start: energy is said to be given back only to a battle that takes it, the
    /// world's or its mode's own.
    std::string StartRefusedTerm() const;
    /// The play pass that stands in for play once the attempts or the cooldown have run out; null when play stays.
    std::shared_ptr<const Product> PlayPassInsteadOfPlay(const ModeRecords& records,
                                                         const GeneralCooldownData* cooldown) const;
    CostAmount FirstCostOf(const Product& product) const;
    /// The clock under that locator, made from the cooldown clock template on first need; null without either.
    CooldownClock* MakeClock(OptionalRef<CooldownClock>& clock, const OptionalRef<Node>& locator);
    void UpdateCooldownClock(const ModeRecords& records, const GeneralCooldownData* cooldown, bool raidOnCooldown,
                             bool caveOnCooldown, bool onCooldown, bool waitingOnline, DateTime now);
    /// A unit of the line-up has fought as often as the live event allows for now.
    bool LineupExhausted(const LiveEventProgressionData* liveEvent) const;
    LocationProgressionData* LocationProgress() const;
    /// Whether the game events reach the back end now.
    bool EventServiceOnline() const;
    std::shared_ptr<LocationState> CurrentLocationState() const;
    bool EncounterCompletedOnce() const;

    // The template's parts
    Ref<SwipeToClose> swipeToClose;
    Ref<CostButton> playButton;
    Ref<Node> playButtonLipGroup;
    Ref<Node> playCostInventoryGroup;
    Ref<engine::Label> playCostInventoryText;
    OptionalRef<engine::UiImage> playCostInventorySprite;
    OptionalRef<Node> playButtonLockedGroup;
    OptionalRef<engine::Label> playButtonLockedText;
    OptionalRef<CostButton> playPassButton;
    OptionalRef<Node> playPassesGroup;
    OptionalRef<engine::UiImage> playPassInventorySprite;
    OptionalRef<engine::Label> playPassInventoryText;
    OptionalRef<Node> grayPlayButton;
    OptionalRef<AttemptsCounter> attemptsCounter3;
    OptionalRef<AttemptsCounter> attemptsCounter5;
    OptionalRef<Node> attemptsGroup;
    OptionalRef<engine::Label> attemptsLeftText;
    /// The cooldown clock's template.
    OptionalRef<Node> cooldownTimerBlueprint;
    OptionalRef<Node> restartCooldownClockLocator;
    OptionalRef<Node> attemptsResetInGroup;
    OptionalRef<engine::Label> attemptsResetInTimeText;
    OptionalRef<Node> bombGroup;
    OptionalRef<CostButton> bombButton;
    OptionalRef<Node> bombCooldownClockLocator;
    /// Over the disabled bomb while the bombs wait: a tap says when the next one is ready.
    OptionalRef<Node> bombWaitTapArea;
    /// Made on first need.
    OptionalRef<CooldownClock> playCooldownTimer;
    OptionalRef<CooldownClock> bombCooldownTimer;
    Ref<Node> playButtonExhaustedGroup;
    OptionalRef<engine::Button> autoPickLineupButton;
    OptionalRef<Node> cheatToHereButton;
    OptionalRef<Node> playHighlight;
    OptionalRef<Node> chooseYourLineupText;
    OptionalRef<EncounterView> encounterView;
    OptionalRef<Node> descriptionRoot;
    OptionalRef<engine::Label> missionText;
    Ref<engine::Label> levelText;
    OptionalRef<engine::Label> debugText;
    Ref<PreGameMenuUnitSelector> unitSelector;
    Ref<Node> lineupHeaderRoot;
    Ref<PregameSelectHeroSpellButtons> SelectHeroSpellButtons;
    OptionalRef<PregameHeroContributionStatsPanel> heroContributionStatsPanel;
    /// The block of a guild challenge duel.
    OptionalRef<PreGameMenuGuildChallengeContent> guildChallengeContent;
    /// The crest of a guild challenge duel, under the encounter's: the player facing the defender.
    OptionalRef<GuildChallengeCrest> guildChallengeCrest;
    /// The name and title plate of a duel's opponent, which the duel blocks fill.
    OptionalRef<PregameMenuPvpOpponentOverlay> pvpOpponentOverlay;
    /// All that the sheet shows above play, which scrolls when it runs taller than the sheet.
    OptionalRef<engine::ScrollView> contentScroll;
    /// The list's glide towards a row that a lesson speaks of (`ScrollIntoSight`).
    engine::Tween contentGlide;
    OptionalRef<Node> verticalRewardContainer;
    OptionalRef<RewardList> guaranteedRewardVertical;
    OptionalRef<RewardList> atLeastRewardVertical;
    OptionalRef<RewardList> possibleRewardVertical;
    OptionalRef<Node> horizontalRewardContainer;
    OptionalRef<RewardList> guaranteedRewardHorizontal;
    OptionalRef<RewardList> possibleRewardHorizontal;
    OptionalRef<ResetCooldownPopup> resetCooldownPopup;
    OptionalRef<CostButton> raidButton;
    OptionalRef<Node> raidHighlight;
    OptionalRef<CostButton> raidTimerButton;
    OptionalRef<engine::UiImage> restartRaidProgress;
    OptionalRef<engine::Label> numRaidsText;
    OptionalRef<Node> raidGroup;
    OptionalRef<engine::UiImage> raidGroupGraphics;
    OptionalRef<Node> playGroup;
    OptionalRef<Node> collectionLockRoot;
    OptionalRef<Node> buffsAndRestrictionsRoot;
    OptionalRef<Node> buffOnPopupRoot;
    OptionalRef<Node> buffPopupHasBuffsGroup;
    OptionalRef<Node> buffPopupNoBuffsGroup;
    OptionalRef<Node> regularStatBuffIconBlueprint;
    OptionalRef<StingerPopUp> buffPopup;
    std::vector<Ref<Node>> hardCampaignDisabledObjects;
    std::vector<Ref<Node>> hardCampaignEnabledObjects;
    std::vector<Ref<Node>> hardCampaignNormalEnabledObjects;
    std::vector<Ref<Node>> hardCampaignEliteEnabledObjects;
    std::vector<Ref<Node>> hardCampaignBossEnabledObjects;
    OptionalRef<Node> headerLocator;
    OptionalRef<Node> difficultyLocator;
    OptionalRef<PreGameMenuDifficulty> difficultySelector;
    OptionalRef<Node> campaignBossGroup;
    GameModeSpecificLayout campaignBossLayout;
    OptionalRef<Node> campaignBossLocator;
    OptionalRef<GameModeDLCContentMapping> downloadedContents;
    OptionalRef<DynamicallyLoadedContentView> treasureCavesEventDownloadedContent;
    OptionalRef<DynamicallyLoadedContentView> rainbowEventDownloadedContent;
    OptionalRef<PreGameMenuAutoWinContent> autoWinContent;
    // The tutorial popups that the screen shows itself
    LazyAsset<MetaTutorial> slotThirdUnitTutorial;
    LazyAsset<MetaTutorial> selectUnitTutorial;
    LazyAsset<MetaTutorial> switchUnitTutorial;
    LazyAsset<MetaTutorial> heroSpells_LevelFailedTutorial;
    LazyAsset<MetaTutorial> raidLevelTutorial;
    LazyAsset<MetaTutorial> selectEligibleCreatureTutorial;
    LazyAsset<MetaTutorial> selectEligibleCreatureTwoRowsTutorial;
    LazyAsset<MetaTutorial> noEligibleCreatureTutorial;
    LazyAsset<MetaTutorial> guildBossPreGameTutorial;
    LazyAsset<MetaTutorial> preGameCreatureRestrictionRacesAndRaritiesTutorial;
    LazyAsset<MetaTutorial> preGameCreatureRestrictionRacesTutorial;
    LazyAsset<MetaTutorial> preGameCreatureRestrictionRaritiesTutorial;

    // The services, borrowed for the run
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    GameServices* gameServices = nullptr;
    Settings* settings = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    MenuStates* menuStates = nullptr;

    /// The mode blocks and crests that the template's mapping lists, by game mode.
    PregameDownloadedContents gameModeContents;
    std::optional<DynamicallyLoadedContent<PreGameMenuBossArenaContent, PrePostGameMenuFestivalBossArenaCrest>>
        festivalbossArenaContent;
    std::optional<DynamicallyLoadedContent<PregameMenu::TreasureHuntContent, TreasureHuntCrest>> treasureHuntContent;
    std::optional<DynamicallyLoadedContent<PreGameMenuGuildBossContent, PregameMenuGuildBossCrest>> guildBossContent;
    std::optional<DynamicallyLoadedContent<PreGameMenuPvpContent, PrePostGameMenuPvpCrest>> pvpContent;
    std::optional<DynamicallyLoadedContent<PreGameMenuPvpTournamentContent, PrePostGameMenuPvpCrest>>
        pvpTournamentContent;
    std::optional<DynamicallyLoadedContent<PregameMenuTreasureCavesEventContent, PrePostGameMenuTreasureCavesCrest>>
        treasureCavesEventContent;
    std::optional<DynamicallyLoadedContent<PreGameMenuRainbowEventContent, RainbowCrests>> rainbowEventContent;
    std::optional<DynamicallyLoadedContent<PreGameMenuBountyContent, PrePostGameMenuBountyCrest>> bountyContent;
    std::optional<DynamicallyLoadedContent<PreGameContentTreasureCaves, PrePostGameMenuTreasureCavesCrest>>
        treasureCavesContent;
    Vector3 defaultHeaderGroupPosition;
    Vector3 defaultDifficultyGroupPosition;

    // The encounter on show and the opener's roads out
    std::shared_ptr<Encounter> encounter;
    OptionalRef<PreGameLineupHeader> lineupHeader;
    std::shared_ptr<StringReplaceParameters> stringReplaceParameters;
    OnPlayCallback onPlayCallback;
    std::function<void()> onBack;
    std::function<void()> onAutoWinCallback;
    /// The opener's roads as they were when a raid was asked for, for the screen that comes back after its result.
    OnPlayCallback raidPlayCallback;
    std::function<void()> raidBack;
    std::function<void()> raidAutoWinCallback;
    GameMode gameMode = GameMode::Campaign;
    bool wasRetry = false;
    bool isFailed = false;

    // The level-failed screen's parts; the normal template has none of them
    OptionalRef<RewardList> keptItemsContainer;
    OptionalRef<Node> keptLootText;
    OptionalRef<Node> lostLootText;
    OptionalRef<Node> bountyFailedText;
    OptionalRef<Node> topDivider;
    OptionalRef<Node> commonGroup;
    /// The row of the panels of what the battle left and of what a win gives, which its frame shrinks whole to the
    /// sheet's width when they hold more than it has room for.
    OptionalRef<Node> lootRow;
    /// The hero, defeated.
    OptionalRef<Node> levelFailedHeroContainer;
    OptionalRef<PostGameHeroSpellWidget> heroSpellWidget;

    // The state of the roads
    bool isOpen = false;
    bool waitingForStart = false;
    bool waitingForOnlineStart = false;
    bool waitingForRaid = false;
    bool waitingForAttemptsReset = false;
    /// A start request is on its way to the server, and how long it has been waited for. It stays on its way after
    /// the wait ends, until its answer comes; meanwhile play waits for it again instead of sending another.
    bool startOnItsWay = false;
    float startWaitSeconds = 0;
    /// The hand-over under way and the game round that it hands over.
    engine::RoutineHandle handOverRoutine;
    std::string handOverGameRoundId;
    bool isRaiding = false;
    bool inDiskXpRewardSequence = false;
    bool collectionLockUnlockSequenceRunning = false;
    float closeProtectionTime = 0;
    float playButtonsTime = 0;

    // The tutorial popup on screen
    std::unique_ptr<BasicPopupContainer> currentTutorial;
    /// Popups destroyed from inside their own callbacks, let go of at the next frame.
    std::vector<std::unique_ptr<BasicPopupContainer>> retiredTutorials;
    /// The slot that the current popup points at once the panel is open; set by a tutorial that picks a slot.
    std::optional<UnitElement> highlightedCreatureSpotForTutorial;
};

}  // namespace grix
