#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "sdk/events/PlayerEventSender.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Animator;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace engine

class CostButton;
class CrusadeCollectionStatusWidget;
class CrusadeNextReward;
class CrusadeProgressBar;
class GameConfig;
class GameModeStoreButton;
class MenuSetup;
class MenuSystems;
class OnlineButton;
class PregameSelectHeroSpellButtons;
class Settings;
class SoundPlayer;
class UnitSlot;
class UserProgression;
struct CrusadeProgressionData;
struct Encounter;
struct Product;
struct StartEncounterResponse;
struct Universe;

/// How the screen opens a new run: the door that opens and what fades before the line-up draft.
class CrusadeMenuRestartStateContent : public Component {
public:
    void Describe(Archive& archive) override;

    float timeTilDraft = 1;
    float stuffFadeOutTime = 0.5f;
    OptionalRef<engine::Animator> doorAnimator;
    OptionalRef<engine::CanvasGroup> fadeCanvasGroup;
};

/// The screen of one crusade lane: the run's state (its chamber and progress, the hero's health, the sacrificer and
/// its timer, the line-up, the prison), the start of a new run with its line-up draft, the play of the next battle,
/// and the wheel, set reward and creature boxes that the run asks for. It holds no rules: it reads the lane's record
/// and changes it through the crusade's service. Made once by the menu registry.
class CrusadeMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr int modalDepth = 750;
    static constexpr const char* assetBundleGroup = "crusade-menu";
    static constexpr const char* menuUnitsAssetBundleGroup = "crusade-menu-units";
    static constexpr const char* uiTrackingId = "CrusadeMenu";

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, MenuSystems& menuSystems, const MenuSetup& menuSetup,
              const Universe& universe, SoundPlayer* soundPlayer, Settings* settings, const GameConfig& gameConfig);
    void Show(std::function<void()> onBack, std::shared_ptr<CrusadeProgressionData> crusade);
    void Back();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    void OnBackButton();
    void OnPlayButton();
    void Button_StartCrusade();
    void Button_OkDefeat();
    bool DebugNavigation_Next();
    bool DebugNavigation_Stabilize();
    /// Reads the run again, with its change effects, while it stands open: a popup of the run's over it, such as the
    /// set reward's offers, has changed the run that it shows behind the popup.
    void OnRunChangedUnderPopup();

    // Developer cheats
    void Button_CheatTier(bool up);
    void Button_CheatSet(bool up);
    void Button_CheatEncounter(bool up);
    void Button_CheatSacrifice(int numSacrifices);
    void Button_CheatRefillAttempts();
    void Button_CheatZeroAttempts();
    void Button_CheatRefillEnergy();
    void Button_CheatZeroEnergy();
    void CheatCompleteEncounter();
    void Button_CreatureBox();
    void Button_Spin();
    void Button_Sacrifice();
    void Button_CheatTierUp() { Button_CheatTier(true); }
    void Button_CheatTierDown() { Button_CheatTier(false); }
    void Button_CheatSetUp() { Button_CheatSet(true); }
    void Button_CheatSetDown() { Button_CheatSet(false); }
    void Button_CheatEncounterUp() { Button_CheatEncounter(true); }
    void Button_CheatEncounterDown() { Button_CheatEncounter(false); }
    void Button_CheatSacrificeAll() { Button_CheatSacrifice(0); }

    const std::shared_ptr<CrusadeProgressionData>& Crusade() const { return crusade; }
    const std::shared_ptr<Encounter>& GetEncounter() const { return encounter; }
    bool InPlaySequence() const { return inPlaySequence; }
    bool InRestartSequence() const { return inRestartSequence; }

    // Its template
    Ref<engine::Label> headerText;
    Ref<engine::Label> currentTierText;
    Ref<engine::Label> hpText;
    Ref<engine::Label> enemyLevelText;
    Ref<engine::Label> teamPowerText;
    Ref<CostButton> playButton;
    Ref<Node> grayPlayButton;
    Ref<CostButton> playPassButton;
    Ref<Node> playPassGroup;
    OptionalRef<engine::UiImage> playPassInventoryIcon;
    OptionalRef<engine::Label> playPassInventoryCount;
    Ref<Node> energyGroup;
    OptionalRef<engine::Label> energyCount;
    Ref<Node> attemptsGroup;
    Ref<engine::Label> attemptsText;
    Ref<Node> outOfAttemptsGroup;
    Ref<engine::Label> outOfAttemptsText;
    OptionalRef<Node> lockoutClock;
    OptionalRef<engine::Label> lockoutText;
    Ref<Node> cheatRoot;
    Ref<Node> statusWidgetBlueprint;
    OptionalRef<Node> collectionStatusBlueprint;
    std::vector<Ref<Node>> sacrificerTimers;
    /// "Attacks in" and the timer nodes, hidden while the sacrificer's delay lights none.
    OptionalRef<Node> sacrificerTimerRow;
    Ref<engine::Label> sacrificerHpText;
    OptionalRef<Node> sacrificerCrestContainer;
    OptionalRef<Node> sacrificerActiveContainer;
    OptionalRef<Node> sacrificerInactiveContainer;
    OptionalRef<Node> raraContainer;
    std::vector<Ref<UnitSlot>> lineupSlots;
    Ref<engine::UiImage> tombstoneIcon;
    Ref<engine::UiImage> creatureBoxIcon;
    std::vector<Ref<engine::UiImage>> lutImages;
    Ref<Node> progressBarPlaceholder;
    Ref<Node> progressBarSection;
    Ref<Node> activeSection;
    Ref<Node> firstTimeOrTierUpSection;
    Ref<Node> tierUpGateRoot;
    Ref<Node> firstTimeSection;
    Ref<Node> tierUpSection;
    Ref<engine::Label> tierUpDescriptionText;
    Ref<Node> defeatSection;
    Ref<engine::Label> defeatHeaderText;
    Ref<engine::Label> defeatDescriptionText;
    Ref<Node> defeatStatusLocator;
    Ref<Node> activeStatusLocator;
    std::vector<Ref<OnlineButton>> restartButtons;
    std::vector<Ref<Node>> restartButtonRoots;
    /// When the next run can start, where no run can start yet.
    OptionalRef<engine::Label> nextRunText;
    Ref<Node> bossActiveRoot;
    Ref<Node> bossNotActiveRoot;
    Ref<CrusadeNextReward> nextReward;
    OptionalRef<CrusadeMenuRestartStateContent> firstTimeRestartStateContent;
    OptionalRef<CrusadeMenuRestartStateContent> tierUpRestartStateContent;
    OptionalRef<CrusadeMenuRestartStateContent> defeatRestartStateContent;
    OptionalRef<Node> hpIncreasedEffect;
    OptionalRef<Node> sacrificerDelayIncreasedEffect;
    OptionalRef<Node> tombstoneAddedEffect;
    OptionalRef<PregameSelectHeroSpellButtons> heroSpellButtons;
    OptionalRef<GameModeStoreButton> storeButton;

protected:
    void OnFrame() override;

private:
    void RefreshInfo(bool playChangeEffects, bool updateProgressBar);
    void RefreshAttempts();
    void RefreshProgressBar();
    void RefreshLineup();
    void RefreshSacrificer(bool playChangeEffects);
    void UpdateMenuRarity(bool showLastSeen);
    /// A lane that starts afresh or moves to its next tier has seen no other rarity than its encounter's.
    void SetInitialRarity();
    void ShowPendingFollowUps();
    void PlayWithLineupFix(std::shared_ptr<const Product> startProduct);
    void Play(std::shared_ptr<const Product> startProduct);
    void OnStartEncounter(int encounterIndex, std::string locationId, std::optional<StartEncounterResponse> response,
                          MaybeError error);
    void OpenPlayPassPurchase(const std::shared_ptr<const Product>& startProduct);
    void SetInRestartSequence(bool on);
    void SpawnChangeEffect(const OptionalRef<Node>& effect, Node* parent, const std::string& text);
    CrusadeMenuRestartStateContent* PickRestartContent() const;
    engine::Routine WheelRoutine();
    engine::Routine RewardRoutine();
    engine::Routine StartCrusadeRoutine(CrusadeMenuRestartStateContent* content);
    void OpenBoxDraft(int numUnits, bool resetColors);
    /// The crusade's and the units' bundles first, then `next`.
    void WhenDownloaded(std::function<void(CrusadeMenu&)> next);
    bool CheatMode() const;
    void ShowQaError(const std::string& text) const;
    void Refresh() { RefreshInfo(false, true); }

    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;

    std::shared_ptr<CrusadeProgressionData> crusade;
    std::shared_ptr<Encounter> encounter;
    std::function<void()> onBack;
    bool inRestartSequence = false;
    bool inPlaySequence = false;
    bool shouldStartCrusadeRoutine = false;
    /// Set while a play or start goes on after its downloads.
    bool downloadsChecked = false;
    CrusadeMenuRestartStateContent* restartContent = nullptr;
    /// The trigger that opens a restart presentation's door.
    static constexpr std::string_view openTrigger = "Open";
    bool holdsViewSemaphore = false;
    int previousHp = 999;
    int previousHelAttackDelay = 999;
    CrusadeProgressBar* progressBar = nullptr;
    CrusadeCollectionStatusWidget* crusadeCollectionStatusWidget = nullptr;
    CrusadeCollectionStatusWidget* defeatCollectionStatusView = nullptr;
};

}  // namespace grix
