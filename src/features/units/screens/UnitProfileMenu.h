#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Enum.h"
#include "base/Event.h"
#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"
#include "content/units/UnitStats.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

struct MetaTutorials;

namespace engine {
class Button;
class Graphic;
class Label;
class RawImage;
class ScrollView;
class UiImage;
}  // namespace engine

class AbilityCard2;
class UnitCardBackgroundConfig;
class SoundEvent;
class HeroStatsPanel;
class PageIndicators;
class StatueHolder;
class ToolTipWidget;
class UnitAbilityProgress;
class AbilityIconHolder;
class CostButton;
class FastForwardController;
class GameConfig;
class MenuSetup;
class MenuSystems;
class ItemIcon;
class MenuReward;
class MenuUnitView;
class UnitCardLock;
class UnitDiscoveryInfo;
class RedDot;
class ShowUpgradeMenu;
class SoundPlayer;
class UnitProfileMenuRankUpSection;
class UnitRankUpSequence;
class UnitSeasonalInfo;
class UnitSummoningSequence;
struct UnitProfileMenuSetup;
struct UnitType;
enum class FtueStep;
class RuneHolder;
class Settings;
class SwipeToClose;
class UnitHeader;
class UnitProgressBar;
class UnitStatsPanel;
class UserProgression;
struct Encounter;
struct Item;
struct ItemConfig;
struct RewardResult;
struct SkillDefinition;
struct UnitTypeConfig;

/// The one screen that shows a single unit in full: its model on its rank's plate, its header, power, stats,
/// abilities, gem slots and shard bar, and the actions on it (fill a gem slot, rank up, summon, page to the next
/// unit). Made once by the menu registry and reused for every unit.
///
///     menuSystems.GetUnitProfileMenu()->Show(unit, &sortedUnits, [this] { OnProfileClosed(); }, false, nullptr);
class UnitProfileMenu : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;
    using UnitList = std::vector<const UnitTypeConfig*>;

    GRIX_NESTED_ENUM(MenuState, ShowFullMenu = 0, ShowUnitOnly = 1, ShowUnitOnlyWithUi = 2);

    /// One gem slot of the current rank.
    struct RuneSlot {
        int runeSlot = 0;
        UnitUpgradeSlot upgradeSlot;
        /// The designed gem that shows this upgrade in the unit's element.
        const Item* item = nullptr;
        /// The gem's model in the slot's holder, shown while the slot is filled.
        Ref<Node> rune;
        bool filled = false;
        /// The player holds the shards of the next fill.
        bool available = false;
        bool canAdd = false;
    };

    /// One of the two ability icons.
    struct AbilitySlot {
        bool unlocked = false;
        bool unlockedWhenBoosted = false;
        const SkillDefinition* skill = nullptr;
        /// The skill rank shown.
        int rank = 0;
        UnitAbility ability = UnitAbility::Attack;
    };

    /// One idol slot shown on the screen: the worn idol's model, or the mark of an empty slot that an owned idol
    /// fits.
    struct UnitCardIdolSlot {
        IdolSlot slot = IdolSlot::Left;
        Node* idol = nullptr;
        Node* effect = nullptr;
    };

    static constexpr std::string_view kTrackingId = "UnitProfileMenu";
    /// After the idol equip panel: how long after the sheet has opened the new idol is celebrated, and how long its
    /// stat gain stays.
    static constexpr float kAnimateIdolDelaySeconds = 0.5f;
    static constexpr float kIdolStatIncreaseSeconds = 2;
    static constexpr int kModalDepth = 2000;
    static constexpr int kBackgroundDepth = 10;
    /// Shards shown for a unit that has no creature stone.
    static constexpr int kNoShardItemAmount = 999;
    /// How long a summoned unit keeps its crystal scale, and how long it then takes to grow to its menu scale.
    static constexpr float kCrystalScaleSeconds = 3;
    static constexpr float kGrowSeconds = 1;
    static constexpr float kCustomHideSeconds = 0.5f;
    /// How far a collected unit turns from the camera, about the vertical axis.
    static constexpr float kCollectedModelYaw = -10;
    /// The index in `backgroundScenePath` of each rarity's backdrop, by rarity value.
    static constexpr std::array<int, 7> kBackgroundSceneIndex = {1, 0, 0, 3, 2, 4, 5};

    ~UnitProfileMenu() override;

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, UserProgression& userProgression, const GameConfig& gameConfig,
              const MenuSetup& menuSetup, Settings* settings);

    /// Shows the unit in full; the arrows page through `sortedUnitsForNavigation` (in the caller's order) when it
    /// holds more than one unit. `onClose` runs once when the player leaves the screen; `waitForAbility` starts the
    /// ability tutorial; `encounter` shows stats and configs with that encounter's modifiers.
    void Show(const UnitTypeConfig* unit, const UnitList* sortedUnitsForNavigation, std::function<void()> onClose,
              bool waitForAbility, const Encounter* encounter);
    /// As above, keeping the list to page through.
    void Show(const UnitTypeConfig* unit, std::function<void()> onClose, bool waitForAbility,
              const Encounter* encounter);
    /// Over the current screen: stores a snapshot of the stack, which closing restores.
    void ShowOnSnapshot(const UnitTypeConfig* unit, const UnitList* sortedUnitsForNavigation,
                        const Encounter* encounter);
    /// Only the unit with its header, stats and shard bar, as a reward is presented; `chestResult` is the chest that
    /// brought its shards. The presenter calls `Back` when it is done.
    void ShowUnitOnly(const UnitTypeConfig* unit, std::shared_ptr<RewardResult> chestResult);
    /// Hands a unit-only screen to the player: the whole screen, closing with its own animation.
    void ShowUI();
    void ShowSummonButton();
    /// In the unit-only mode, lets the player leave by the back button or key before summoning: the creature then
    /// stays summonable from the collection. Summoning takes the offer back.
    void OfferBackBeforeSummon();
    /// The new-sun-gem text with the unit's name in capitals, over a unit-only show.
    void ShowNewSunGemPopup(const UnitType& unitAsset);
    void HideNewSunGemPopup();
    void SetShardCount(int owned, int needed);
    void CountUpShards(int from, int to, float duration, FastForwardController* fastForwardController,
                       std::function<void()> onCompleted, std::function<void()> onSequenceDone);

    /// Calls the close callbacks, then closes.
    void Back();
    void OnBackButton();
    void Close() override;
    bool IsOpen() const override;
    bool IsOpen(bool ignoreHidden) const override;
    OpenState GetOpenState() const override;
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override;
    void OnMenuRelease() override;

    /// Refreshes every section from the player's record.
    void UpdateUnit(bool rankUp, bool populateRunes, bool inChestOpeningSequence = false);

    // Idol slots
    /// Each slot's statue: the worn idol's model on its rank plate, or the mark of an empty slot that an owned idol
    /// fits.
    void PopulateIdols();
    void PopulateIdol(IdolSlot slot);
    /// Opens the slot's equip and craft panel over a snapshot of the stack, which its closing restores.
    void OnOpenSlotItemEquipView(IdolSlot idolSlot);
    void OnLeftIdolSlot() { SelectIdolSlot(IdolSlot::Left); }
    void OnRightIdolSlot() { SelectIdolSlot(IdolSlot::Right); }
    /// A tap on a statue: its equip view, or inside a battle the message that the profile there only shows.
    void SelectIdolSlot(IdolSlot slot);
    void ShowLimitedNavigationInfo();
    const std::vector<UnitCardIdolSlot>& GetIdolSlots() const { return idolSlots; }
    /// Appends a line for each hero stat that the idol adds: "Mana: +3".
    static void AddIdolHeroContributionStatText(const ItemConfig& idol, std::string& text);
    /// Gives every material of the node's mesh, or the node's image, the colour.
    static void ColorUiMesh(Node& node, const Color& colour);
    /// After an idol is equipped: the next showing of the unit celebrates it.
    void StartEquipIdolSequence() { animateNewlyEquippedIdol = true; }
    IdolSlot SelectedIdolSlot() const { return selectedIdolSlot; }

    void OnNextButton();
    void OnPreviousButton();
    void OnRankUpButton();
    void OnSummonButton();
    /// Opens the find-item menu on the unit's creature stones.
    void FindButtonPressed();
    void OnRuneClicked(int runeSlot);
    void OnTapToContinue();
    void OnTapToContinue_Summoning();
    /// The unit is the first or the second that the first-time experience unlocks.
    bool IsFtueSummonUnit() const;
    bool IsSummoning() const;
    bool IsInRankUpSequence() const { return inRankUpSequence; }
    /// A tutorial wait (ability, upgrade or rank-up) runs.
    bool InTutorialWait() const;
    /// Either tutorial popup shows a step that the player cannot close.
    bool IsShowingForcedActionTutorial() const;
    /// Tapping an ability closes the ability tutorial, with tracking.
    void CloseAbilityTutorialPopup();
    /// Both popups go when the screen closes, on the back key and on a swipe.
    void DestroyTutorialPopups();
    BasicPopupContainer* GetTutorialPopup() const { return tutorialPopup.get(); }
    BasicPopupContainer* GetAbilityTutorialPopup() const { return abilityTutorialPopup.get(); }
    /// The button of the empty gem slot that the upgrade guide points at, the one that the stones held can fill now;
    /// null for none.
    const Node* GetUpgradeTutorialSlotButton() const;

    // Developer controls, offered in developer builds with cheats on.
    void KeyInput();
    void CheatRankUp();
    void CheatSlotAllGems();
    void CheatChangeAbilityLevel(UnitAbility ability, int change);
    void OnCheatRankUpButton();
    void OnCheatRankDownButton();
    void OnCheatLevelUpSpellButton();
    void OnCheatLevelDownSpellButton();
    void OnCheatLevelUpAttackButton();
    void OnCheatLevelDownAttackButton();
    void OnCheatGetGemsButton();
    void OnCheatRemoveGemsButton();

    /// Tutorial requests that other screens set before opening the profile.
    bool waitForUpgrade = false;
    bool waitForRankUp = false;
    bool waitForTryUnitInBattleTutorial = false;
    /// The creature whose try-out battle its spell's card started. The battle's scene releases the menus, so the
    /// profile that brings the player back to the creature after it is another one: its `Show` of that creature takes
    /// the request as `waitForTryUnitInBattleTutorial`.
    static inline const UnitTypeConfig* triedInBattle = nullptr;
    void OnSpellButton();
    void OnAttackButton();
    /// The stats group's button: the tooltip of the page shown, the unit's own stats or what it adds to the hero.
    void OnStatsGroupPressed();
    /// One stat row in the unit's element colours; `forceGreen` takes the green ones.
    void SetStat(Node& statNode, int value, bool show, bool unlock, bool highlight, bool forceGreen);
    Color GetStatNumberColor(UnitElement element, bool highlighted) const;
    Color GetStatIconColor(UnitElement element, bool highlighted) const;
    /// The ability card, made under its holder on first use.
    AbilityCard2* GetAbilityCard();
    bool IsAbilityCardOpen() const;
    void UpdateAbilityRedDots();

    // The unit's model, its backdrop and their effects
    /// The download offer of a unit whose model is not on the device yet.
    void OnDownloadButton();
    /// Loads the backdrop scene of the unit's rarity, which turns with the model.
    void LoadBackground();
    void AddUnitBackground() { LoadBackground(); }
    void DiscardUnitBackground();
    /// While a reward presentation shows over the screen: the backdrop goes.
    void HideMenu();
    /// The shine of a boosted reward over the crystal.
    void PlayCrystalBoostEffect();
    /// The backdrop scene of the unit's rarity; empty without one.
    std::string GetSceneRarityPath() const;
    const SoundEvent* GetRankUpJingle() const { return rankupJingle; }

    bool CanRankUp() const;
    bool CanSwipe() const;
    bool IsMaxRank() const;
    bool IsAllRuneSlotsFilled() const;
    bool IsAnyRuneSlotFilled() const;
    bool IsShowingProgress() const;
    bool IsInSequence() const { return inRankUpSequence || inSlotInSequence; }

    const UnitTypeConfig* GetUnit() const { return unit; }
    const std::optional<UnitConfig>& GetUnitConfig() const { return unitConfig; }
    MenuState GetMenuState() const { return menuState; }
    int GetNavigationIndex() const { return currentNavigationIndex; }
    const std::vector<RuneSlot>& GetRuneSlots() const { return runeSlots; }
    const AbilitySlot& GetSpellSlot() const { return spellSlot; }
    const AbilitySlot& GetAttackSlot() const { return attackSlot; }
    MenuUnitView* GetUnitView() const { return unitView.Get(); }
    /// Every bundle the screen loads for a unit goes into this group, unloaded when the unit changes or the screen
    /// closes.
    static std::string GetAssetBundleGroup(const UnitTypeConfig* unit);

    /// Raised after the summon button did its work; the reward screens listen while they present a unit.
    Event<> onSummonButtonComplete;

    Ref<SwipeToClose> swipeToClose;
    Ref<engine::Label> powerText;
    OptionalRef<engine::Label> holdText;
    OptionalRef<engine::Label> powerHeaderText;
    OptionalRef<engine::Label> holdHeaderText;
    /// One marker per turn of the unit's hold.
    std::vector<Ref<Node>> holdMarkers;
    OptionalRef<UnitAbilityProgress> attackProgress;
    OptionalRef<UnitAbilityProgress> spellProgress;
    /// The two stat pages: the unit's own, and what it adds to the hero.
    OptionalRef<engine::ScrollView> statsPagedView;
    OptionalRef<PageIndicators> statsPageIndicators;
    OptionalRef<HeroStatsPanel> heroStatsPanel;
    OptionalRef<ToolTipWidget> unitStatsToolTip;
    OptionalRef<ToolTipWidget> heroStatsToolTip;
    /// The unit's stats in every form, for developers with cheats on.
    OptionalRef<engine::Label> statsDebugText;
    Ref<UnitHeader> unitHeader;
    Ref<MenuUnitView> unitView;
    Ref<Node> modelRoot;
    OptionalRef<Node> lockGroup;
    OptionalRef<Node> loadingGroup;
    Ref<UnitStatsPanel> unitStatsPanel;
    /// The holders in use, one per slot of the rank; the unit's rarity picks the list.
    std::vector<Ref<RuneHolder>> runeHolders;
    std::vector<Ref<RuneHolder>> commonRuneHolders;
    std::vector<Ref<RuneHolder>> rareRuneHolders;
    std::vector<Ref<RuneHolder>> epicRuneHolders;
    std::vector<Ref<RuneHolder>> legendaryRuneHolders;
    std::vector<Ref<RuneHolder>> mythicalRuneHolders;
    Ref<UnitProgressBar> shardProgressBar;
    Ref<UnitProfileMenuRankUpSection> rankUpSection;
    OptionalRef<UnitSummoningSequence> summoningSequence;
    OptionalRef<UnitRankUpSequence> rankUpSequence;
    OptionalRef<UnitSeasonalInfo> seasonalInfo;
    OptionalRef<MenuReward> attackRewardWidget;
    OptionalRef<MenuReward> spellRewardWidget;
    OptionalRef<Node> tapToContinueGroup;
    OptionalRef<engine::Button> tapToContinueButton;
    OptionalRef<Node> tapToContinueText;
    /// The designed timings of the presentations; the defaults without one.
    const UnitProfileMenuSetup* setup = nullptr;
    float unitRankUpCheerDelay = 0.5f;
    Ref<engine::Button> summonButton;
    Ref<engine::Button> nextButton;
    Ref<engine::Button> previousButton;
    Ref<engine::Button> backButton;
    /// Where the unit's stones are found: the button, the stones' model in each of its two places, and their image.
    OptionalRef<engine::Button> findItemButton;
    OptionalRef<Node> findItemGemContainer;
    OptionalRef<Node> findItemGemContainerCanRankUp;
    OptionalRef<engine::UiImage> canRankUpShardImage;
    /// The button's mark: where more stones are found, or, with the stones of the next gem slot held, that the unit
    /// can go up with them.
    OptionalRef<Node> findItemMark;
    OptionalRef<Node> findItemCanRankUpMark;
    /// Shown while the unit has a seasonal boost, with the time the boost has left.
    std::vector<Ref<Node>> boostedGroup;
    OptionalRef<engine::Label> boostedDurationText;
    Ref<engine::Button> spellButton;
    Ref<engine::Button> attackButton;
    OptionalRef<engine::Label> spellText;
    OptionalRef<engine::Label> attackText;
    OptionalRef<AbilityIconHolder> spellIconHolder;
    OptionalRef<AbilityIconHolder> attackIconHolder;
    OptionalRef<RedDot> spellRedDot;
    /// By IdolSlot: the statue's button, the place of its idol's model, the mark of an empty slot, its badge.
    std::vector<Ref<Node>> idolSlotHolders;
    std::vector<Ref<Node>> idolSlotContainers;
    std::vector<OptionalRef<Node>> idolSlotEffects;
    std::vector<OptionalRef<RedDot>> idolSlotRedDots;
    /// By IdolSlot: the statue's frame for the unit's rarity, and what takes the filled or empty slot's colour.
    std::vector<OptionalRef<StatueHolder>> statueHolders;
    std::vector<OptionalRef<Node>> idolSlotFrames;
    /// The rank plate that the worn idol stands on; the menu setup's without one.
    OptionalRef<Node> idolBlueprint;
    /// Placed on the statue whose slot was just filled.
    OptionalRef<Node> slotIdolEffectBlueprint;
    /// The stat gain of a newly worn idol rises from this group.
    OptionalRef<Node> statIncreaseBlueprint;
    OptionalRef<Node> statIncreaseGroup;
    Vector3 statueOffset;
    float statueSizeMultiplier = 1;
    Color filledSlotColor = Color(1, 0.85f, 0.4f, 1);
    Color emptySlotColor = Color(0.72f, 0.76f, 0.88f, 1);
    OptionalRef<RedDot> attackRedDot;
    OptionalRef<Node> spellBoostHighlight;
    OptionalRef<Node> attackBoostHighlight;
    OptionalRef<Node> abilityHighlight;
    OptionalRef<Node> abilityCardHolder;
    OptionalRef<Node> maxedOutGroup;
    OptionalRef<Node> maxedOutSignGroup;
    OptionalRef<Node> celebratoryGroup;
    OptionalRef<engine::Label> celebratoryMessage;
    OptionalRef<engine::Label> transmuteMessage;
    OptionalRef<Node> gemAndConversionGroup;
    OptionalRef<Node> maxedGemsLocator;
    OptionalRef<Node> conversionItemGroup;
    OptionalRef<Node> conversionItemRoot;
    OptionalRef<UnitProgressBar> conversionBar;
    OptionalRef<engine::Label> conversionAmountText;
    OptionalRef<engine::Label> conversionMultiplierText;
    OptionalRef<Node> maxedOutTapGroup;
    OptionalRef<Node> maxedOutTapText;
    OptionalRef<Node> largeTargetLocator;
    /// The sheet's shade and panel, which give way to the backdrop in the element's colours while a rank-up or a
    /// maxed-out unit is celebrated: the celebration stands on that backdrop.
    std::vector<OptionalRef<engine::Graphic>> sheetGrounds;
    /// Where the rank's base plate stands, and the nodes that its height lifts: the unit, and the gem slots.
    OptionalRef<Node> basePlateLocator;
    /// Where the stones of a unit not yet discovered are found.
    OptionalRef<UnitDiscoveryInfo> discoveryInfo;
    /// The crystal of a unit not owned, around the model.
    OptionalRef<UnitCardLock> unitLock;
    OptionalRef<Node> unitHeightOffset;
    OptionalRef<Node> gemSlotsHeightOffset;
    OptionalRef<Node> headerGroup;
    OptionalRef<UnitRankUpSequence> maxedRankUpSequence;
    OptionalRef<Node> cheatButtons;
    OptionalRef<engine::Button> cheatRankUpButton;
    OptionalRef<engine::Button> cheatRankDownButton;
    OptionalRef<Node> rankUpHighlight;
    OptionalRef<engine::Label> discoveryText;
    OptionalRef<engine::Label> newSunGemText;
    Ref<Node> uiGroup;
    /// The screen's furniture around the unit: the pills and idol slots of the stage, the gem slots, the find button
    /// and the developers' tools. It goes while a unit is shown alone and while a rank-up or a maxed-out unit is
    /// celebrated, leaving the unit with its header; a node with a canvas group fades and keeps its place.
    std::vector<Ref<Node>> overlay;
    /// The unit's stat pages, outside the UI group: shown whenever the summon button is not, so also in the unit-only
    /// mode once a reward's unit is summoned.
    OptionalRef<Node> statsGroup;
    /// The six backdrop scenes: 0 for common and uncommon, 1 poor, 2 epic, 3 rare, 4 legendary, 5 mythical.
    std::vector<std::string> backgroundScenePath;
    OptionalRef<Node> backgroundGroup;
    OptionalRef<engine::RawImage> backgroundImage;
    /// The crystal of a unit not owned, which the boost effect lights.
    OptionalRef<Node> crystalRoot;
    /// The offer of a model still to be downloaded: its button, its tinted effect, its size, and the part that a
    /// loot opening hides.
    OptionalRef<Node> downloadGroup;
    OptionalRef<Node> downloadEffect;
    OptionalRef<engine::Label> downloadSizeText;
    OptionalRef<Node> downloadHiddenInLootOpening;

protected:
    void OnFrame() override;
    void OnDisable() override;
    bool ReleasesInSnapshot() const override { return true; }

private:
    void ShowFull();
    void SetUnitType(const UnitTypeConfig* newUnit, int navigationIndex);
    void InstantiateUnit(const UnitTypeConfig* previousUnitType);
    void InitRuntimeSounds(const std::string& assetBundleGroup);
    void ResetRuntimeSoundEvents();
    void LoadComplete();
    void UpdateBackgroundCamera();
    void UpdateHeaders();
    void UpdateStats();
    void PopulateRunes(int rank);
    void UpdateRunes(bool disable);
    void PopulateSpells(int rank, bool inRankUp = false);
    void AddAbilitySlot(AbilitySlot& slot, const SkillDefinition* skill, OptionalRef<AbilityIconHolder>& iconHolder,
                        OptionalRef<engine::Label>& levelText, bool unlocked, bool unlockedWhenBoosted, int rank,
                        UnitAbility ability, bool triggerUnlockEffect);
    void UpdateShardBar();
    void UpdateStatsGroup();
    void UpdateRankUpSection();
    void UpdateFindItemButton();
    /// The holders of a rarity; none for the poor and uncommon, which keep the list in use.
    const std::vector<Ref<RuneHolder>>* FetchRuneHolderRarity(Rarity rarity) const;
    /// The device's back key during a tutorial that the player must act on opens the quit popup.
    void UpdateBackButton();
    /// The boost's time left; a boost that ends rebuilds the unit's stats.
    void UpdateBoostedGroup();
    /// The stones' model on the find button, from the unit's asset group.
    void SetUpFindItemButton();
    /// A battle started from the find-item menu comes back to this profile.
    void OnPregamePlayFromFind();
    void UpdateModelScale();
    void UpdateDiscoveryInfo();
    void ShowNavigationArrows(bool show);
    void HideNavigationArrows() { ShowNavigationArrows(false); }
    void InvokeCloseCallbacks();
    void OnSwipeClose();
    void OnClosed();
    void UnloadUnitGroup();
    void ShowRune(const RuneSlot& slot, bool applyInteractable);
    void TryApplyRune(int runeSlot, int slotInGoldCost);
    bool FillRuneSlot(int runeSlot, bool cheat);
    void RankUp();
    void ShowNotEnoughGold(int missing, PurchaseContext context, std::function<void()> retry);
    void OnAbilityClicked(const AbilitySlot& abilitySlot);
    void UpdateHeroContributions();
    void SetStatDebugTexts();
    engine::Routine AnimateNewlyEquippedIdol();
    void SnapStatsPage();
    void OnUnitChanged(const UnitTypeConfig* changed);
    void OnAbilityUpgraded();
    bool IsCheatMode() const;
    bool IsUnitCollected() const;
    int GetOwnedShards() const;
    int GetShardsNeeded() const;
    /// The stones held fill the next gem slot of the unit's rank.
    bool HoldsStonesForNextSlot() const;

    int GetSlotInXpReward() const;
    const Item* XpItem() const;
    /// The hero's level changes once the experience arrives.
    bool WillLevelUp(int xp) const;
    const UnitProfileMenuSetup& GetSetup() const;
    void EndRankUpSequence(bool showAbilityTutorial);
    void ShowAbilityTutorial();
    /// Keeps the ability lesson's light on Spell, whose tap goes through it to open the ability card.
    void UpdateAbilityTutorial();
    void UpdateFtue();
    void StartUnitSummonSequence();
    void UpdateBasePlate();
    void StartTutorialHook();
    bool ShowTryInBattleTutorial(LazyAsset<MetaTutorial> MetaTutorials::* tutorial, FtueStep step,
                                 const std::string& tutorialId);
    /// A popup of the catalogue's meta tutorial, not yet shown; none without one. Its texts name the unit as UNIT,
    /// creature_name and creature_names.
    std::unique_ptr<BasicPopupContainer> MakeTutorialPopup(LazyAsset<MetaTutorial> MetaTutorials::* tutorial,
                                                           const std::string& tutorialId) const;
    /// A popup is destroyed later, as its own close callback may be running.
    void RetireTutorialPopup(std::unique_ptr<BasicPopupContainer>& popup, bool closeWithTracking);
    void TrackCloseAfterTryInBattleTutorial();
    void UpdateCheatButtons();
    engine::Routine WaitForAbilitySequence();
    engine::Routine WaitForUpgradeSequence();
    /// The empty gem slot that the stones held can fill now, the one the upgrade guide points at; -1 for none.
    int UpgradeTutorialSlot() const;
    /// Whether the player closed the step of the upgrade or rank-up guide that asks for a tap, by the close that it
    /// offers once what it lights has gone from the screen: the guide then lets go of its wait.
    bool IsGuideDismissed() const;
    /// Whether the player can go on to the rank-up that the rank-up wait holds them to.
    bool RankUpWaitHasWayOn() const;
    /// Whether a screen stands over the profile, its guides aside: the guided slot's gem card, the missing gold's
    /// offer, the question whether to leave the game. It takes the next tap, so the guides step out of its way until it
    /// has gone; none comes up over it.
    bool IsCoveredForItsGuides() const;
    /// Keeps the upgrade guide's spotlight on its slot, and out of the way while a screen covers the profile.
    void UpdateUpgradeTutorial(int slot);
    engine::Routine WaitForRankUpSequence();
    /// Keeps the rank-up guide's spotlight on the rank-up button, and out of the way while a screen covers the profile.
    void UpdateRankUpTutorial();
    /// Stones and keys of one transmutation of the unit's stones; none for a stone that cannot be transmuted.
    std::pair<int, int> GetTransmutationAmounts() const;
    void ShowMaxedGems(int amount);
    void ShowConversionItem();
    void UpdateMaxedOutDisplay();
    void UpdateMaxedOutGroups();

    engine::Routine SlotInSequence(int runeSlot, int shardsBefore, int shardsUsed);
    engine::Routine RankUpSequence(bool showAbilityTutorial);
    engine::Routine MaxedOutSequence(int shardAmountBeforeTransmutation, int requiredShards);
    /// Takes the stats and the gem slots out of sight while the stones and keys stand enlarged over them.
    void HideWhatTheMaxedOutStonesCover(bool hidden);
    void ShowTheCreaturesStand(bool shown);
    void ShowSheetGrounds(bool shown);
    void ShowOverlay(bool shown);
    /// The sheet rises over the top bar's row where the toasts stand: they wait while it is up, rather than stand over
    /// the creature's name.
    void HoldToastsBack(bool held);
    static constexpr std::string_view kToastsReason = "UnitProfileMenu";
    /// The rank-up's celebration, from its backdrop to the screen's return: the top bar and the screen's controls go.
    void BeginRankUpCelebration();
    void EndRankUpCelebration();
    void ShowStatsGroup(bool shown);
    /// The experience of a rank-up or a fill on its way to the hero: a level-up closes the profile that it finds
    /// open and shows it again once done, and leaves closed a profile that the player left meanwhile.
    void TriggerXpReward(int xp, Vector3 from, float zOffset, std::function<void()> onReopened);
    /// Ends a maxed-out celebration that the profile leaves before its end, putting back what it moved and hid; the
    /// top bar, which it closed, comes back for the screen under a profile that closes.
    void EndMaxedOutSequenceAtOnce(bool showTopBar);
    engine::Routine CollectSequence();
    engine::Routine EnableTapToContinueSequence();
    void TrackSummonSequenceCompleted();
    engine::Routine BackAfterSummoningSequence();
    engine::Routine CustomHideSequence();

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    Settings* settings = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    IdolSlot selectedIdolSlot{};
    Quaternion originalModelRotation;
    Quaternion originalCrystalRotation;
    // Both live in the background's own scene, which may go before the screen does (as every scene goes when the
    // game ends), so they are held by references that know when their object is gone.
    Ref<UnitCardBackgroundConfig> cardBackgroundConfig;
    Ref<Node> backgroundCamera;
    const SoundEvent* rankupJingle = nullptr;
    std::vector<UnitCardIdolSlot> idolSlots;
    bool animateNewlyEquippedIdol = false;

    const UnitTypeConfig* unit = nullptr;
    std::optional<UnitConfig> unitConfig;
    MenuState menuState = MenuState::ShowFullMenu;
    bool isOpen = false;
    /// Whether the toasts wait for the profile now.
    bool toastsHeldBack = false;
    std::function<void()> onClose;
    const Encounter* encounter = nullptr;
    std::shared_ptr<RewardResult> delayedReward;
    UnitList sortedUnitsForNavigation;
    bool hasNavigation = false;
    int currentNavigationIndex = 0;
    bool isLocked = false;
    float timeWhenUnlocked = -100;
    bool discovered = false;
    /// The unit has a seasonal boost now.
    bool isBoosted = false;
    bool restoreSnapshotOnClose = false;
    bool backAfterSummoning = false;
    bool backBeforeSummon = false;
    /// A summon of a unit shown alone whose end the player has not yet gone on from.
    bool summonCompletionToTrack = false;
    bool inRankUpSequence = false;
    bool inSlotInSequence = false;
    /// What the rank-up's celebration took away and puts back when it ends or the profile closes before.
    bool rankUpShowsBackdrop = false;
    bool rankUpClosedTopBar = false;
    /// A level-up closed the profile, which it shows again when done.
    bool reopenAfterLevelUp = false;
    bool waitForAbility = false;
    int rankUpIndexForTutorials = -1;
    bool inMaxedOutSequence = false;
    /// Where the maxed-out celebration found the stones and keys and the model, to put them back.
    Vector3 maxedOutConversionPosition;
    Vector3 maxedOutConversionScale{1};
    Vector3 maxedOutUnitScale{1};
    bool maxedOutMoved = false;
    bool inWaitForAbilitySequence = false;
    bool inWaitForUpgradeSequence = false;
    bool inWaitForRankUpSequence = false;
    bool forceQuitRankUpSequence = false;
    /// The player closed the offer of the missing gold for gems while the upgrade or rank-up guide waited: the guide
    /// lets go.
    bool guidedGoldOfferDeclined = false;
    /// The rank-up wait's guide to the empty slots was dismissed (`IsGuideDismissed`): the wait lets go.
    bool guideDismissed = false;
    bool trackCloseAfterTryInBattleTutorial = false;
    ItemIcon* maxedGemIcon = nullptr;
    std::function<void()> onTapToContinue;
    int plateRank = -1;
    Rarity plateRarity = Rarity::Poor;
    /// The frame whose back key the stack last handed to the profile.
    std::int64_t backKeyFrame = -1;
    bool plateLocked = false;
    std::vector<RuneSlot> runeSlots;
    AbilitySlot spellSlot{.ability = UnitAbility::Spell};
    AbilitySlot attackSlot{.ability = UnitAbility::Attack};
    AbilityCard2* abilityCard = nullptr;
    /// The unit whose group holds the loaded bundles.
    const UnitTypeConfig* loadedGroupUnit = nullptr;
    bool subscribed = false;
    std::unique_ptr<BasicPopupContainer> tutorialPopup;
    std::unique_ptr<BasicPopupContainer> abilityTutorialPopup;
    std::vector<std::unique_ptr<BasicPopupContainer>> retiredTutorialPopups;
};

}  // namespace grix
