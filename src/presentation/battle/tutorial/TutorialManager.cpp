/*
 * Runs the lessons of one battle: events of the game logic and the shared tutorial events become
 * calls on several TutorialState slots, and the game logic is paused while one of them blocks. The
 * level's own tutorial sits in `tutorialState`; lessons set off by spells, crusades, guild
 * challenges or unit behaviour have slots of their own and are made by CreateTutorialPopup from
 * the shared `parts`. Update drives the timed move hint and the per-frame work, FixedUpdate counts
 * invalid moves, ticks the slots and passes on a change of pause. Destroy unsubscribes from every
 * event, so it must run while the game logic still exists.
 */
#include "presentation/battle/tutorial/TutorialManager.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/tutorials/Tutorial.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/TutorialEvents.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/units/Unit.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Unlocks.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "features/ftue/logic/FtueProgression.h"
#include "presentation/battle/GameLogicLocalizationParameters.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/tutorial/DynamicMoveTutorial.h"
#include "presentation/battle/tutorial/MoveHint.h"
#include "presentation/battle/tutorial/TutorialContainer.h"
#include "presentation/battle/tutorial/TutorialState.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/tutorial/HighlightHelper.h"

namespace grix {
namespace {

// Logic seconds between reaching the count of invalid moves and opening the help. The clock stands
// still while a level lesson or an earlier help is open.
constexpr float kInvalidMoveHelpDelay = 0.3f;
// An invalid move is counted only when more than this many logic seconds have passed since the
// last counted one, so that a burst of failed drags counts once.
constexpr float kInvalidMoveInterval = 1.0f;
constexpr int kTimedHintSearchDepth = 5;

// Takes null, so that an empty slot counts as closed and callers need no check of their own.
bool IsOpenPart(const TutorialState* state) {
    return state != nullptr && state->IsShowingModal();
}

}  // namespace

// The order of the steps matters: the popup canvas is moved before `parts` is filled, and `parts`
// is filled before the level's state is made from it. `parts` holds plain pointers to the
// container, the text parameters and the services, so all of these must live as long as a state
// may use them.
TutorialManager::TutorialManager(const Tutorial* tutorial, GameLogic& gameLogic, const GameRoundValues& gameRoundValues,
                                 const TweakValues& tweakValues, const GameViewSetup& gameViewSetup,
                                 UserProgression* userProgression, HeroGearManager* heroGearManager,
                                 FtueTrackingService* ftueTrackingService, SoundPlayer* soundPlayer,
                                 const SoundSetup* soundSetup, GameStats& gameStats, const MenuSetup* menuSetup,
                                 MenuSystems* menuSystems, GameViews* gameViews, const Unlocks* unlocks,
                                 const Settings& settings, const AiConfig* aiConfig)
    : gameLogic(gameLogic),
      gameRoundValues(gameRoundValues),
      tweakValues(tweakValues),
      gameViewSetup(gameViewSetup),
      userProgression(userProgression),
      ftueTrackingService(ftueTrackingService),
      gameStats(gameStats),
      menuSetup(menuSetup),
      menuSystems(menuSystems),
      gameViews(gameViews),
      heroGearManager(heroGearManager),
      settings(settings),
      aiConfig(aiConfig) {
    // Keeps a pointer to the caller's tweak values, which must therefore outlive this manager.
    invalidMove.tweakValues = &tweakValues;
    // Without a user progression there are no text parameters, and the states get a null pointer
    // for them.
    if (userProgression != nullptr) {
        gameLocalizationParameters = std::make_unique<GameLogicLocalizationParameters>(
            gameLogic, gameRoundValues, userProgression->userProgressionData);
    }
    behaviorTutorials = &gameViewSetup.behaviorTutorials;

    // May give nothing, for instance without a menu setup; the container is tested for null
    // wherever it is used below.
    tutorialContainer = RenderUtil::InstantiateBlueprint<TutorialContainer>(
        menuSetup != nullptr ? menuSetup->tutorialContainer.Get() : nullptr, nullptr);
    // The popups' canvas goes onto the menu canvas, sorted just above the battle HUD; the markers stay in the world.
    if (TutorialContainer* container = tutorialContainer.Get(); container != nullptr && menuSystems != nullptr) {
        if (Node* canvas = container->canvas.Get()) {
            canvas->SetParent(menuSystems->menuCanvas.safeCanvas.Get(), Keep::Local);
            // Made at the root, the canvas fitted itself to whatever camera was there, a battle's camera in the world
            // too, and shrank its popups to dots: on the menu canvas it fills the safe area as it is.
            canvas->SetLocalPosition(Vector3(0));
            canvas->SetLocalRotation(Quaternion());
            canvas->SetLocalScale(1);
            engine::RectTransform& rect = canvas->GetOrAddComponent<engine::RectTransform>();
            // Anchors at opposite corners of the parent with zero offsets give the canvas the
            // parent's size and let it follow when that changes.
            rect.SetAnchors(Vector2(0), Vector2(1));
            rect.SetOffsets(Vector2(0), Vector2(0));
            // The canvas is no longer a child of the container's node, so it is remembered here
            // for Destroy to remove by itself.
            popupCanvas = canvas;
        }
    }
    // TutorialRoot reads `popupCanvas`, so this must come after the canvas has been moved; earlier
    // it would give the menu's safe canvas instead.
    parts = {.container = tutorialContainer.Get(),
             .ftueTrackingService = ftueTrackingService,
             .soundPlayer = soundPlayer,
             .soundSetup = soundSetup,
             .menuSetup = menuSetup,
             .tweakValues = &tweakValues,
             .gameLogic = &gameLogic,
             .gameViews = gameViews,
             .canvas = TutorialRoot(),
             .textParameters = gameLocalizationParameters.get(),
             .aiConfig = aiConfig,
             .heroGearManager = heroGearManager,
             .menuSystems = menuSystems};

    // Suppressing wins over showing completed tutorials: a completed one is made when
    // `IsShowCompletedTutorials` is set, but none at all is made while tutorials are suppressed.
    if (tutorial != nullptr && (!IsLevelTutorialCompleted(*tutorial) || settings.IsShowCompletedTutorials()) &&
        !settings.IsSuppressingTutorials()) {
        const Level* level = gameLogic.level;
        // The level's id serves as the dialog id, an empty string when the battle has no level.
        tutorialState =
            std::make_unique<TutorialState>(tutorial, level != nullptr ? level->data.id : std::string(), parts);
    }

    // Each subscription is keyed by `this` and undone in Destroy under the same key. A new one
    // here needs its counterpart there, or the event would go on calling a manager that is gone.
    gameLogic.gameEvents.onStartTurn.Subscribe(this, &TutorialManager::OnTurnStart);
    gameLogic.gameEvents.onMove.Subscribe(this, &TutorialManager::OnStartMove);
    gameLogic.gameEvents.onSpellCast.Subscribe(this, &TutorialManager::OnSpellCast);
    TutorialEvents::onPlayerMoveDone.Subscribe(this, &TutorialManager::OnPlayerMoved);
    TutorialEvents::onPlayerInputEnabled.Subscribe(this, &TutorialManager::OnPlayerInputEnabled);
    TutorialEvents::onPlayerTurnEnd.Subscribe(this, &TutorialManager::OnPlayerTurnEnd);
    TutorialEvents::onPlayerTurnForceEnd.Subscribe(this, &TutorialManager::OnPlayerTurnForceEnd);
    TutorialEvents::onValidMove.Subscribe(this, &TutorialManager::OnValidMove);
    TutorialEvents::onInvalidMove.Subscribe(this, &TutorialManager::OnInvalidMove);
    TutorialEvents::onPlayerTakeDamage.Subscribe(this, &TutorialManager::OnPlayerTakeDamage);
    TutorialEvents::onBoardTakeDamage.Subscribe(this, &TutorialManager::OnBoardTakeDamage);
    TutorialEvents::onSpamInput.Subscribe(this, &TutorialManager::OnSpamInput);
    TutorialEvents::onBehaviorTutorial.Subscribe(this, &TutorialManager::OnBehaviorTutorial);
    TutorialEvents::onLevelStart.Subscribe(this, &TutorialManager::OnLevelStart);

    // UpdateMoveHint, OnStartMove and Destroy use the hint without a null check, so it has to
    // exist from here on, whether or not the container was made.
    timedMoveHint = std::make_unique<MoveHint>(
        menuSetup, tutorialContainer.Get() != nullptr ? tutorialContainer->world.Get() : nullptr, gameLogic, gameViews,
        aiConfig);

    // Read once per battle: the hints stay on when no location is named or no progression is
    // known, and go off only when the named location was already completed as the battle was set
    // up.
    const Location* stopAfter = unlocks != nullptr ? unlocks->stopShowingMoveHintsAfter : nullptr;
    useMoveHints = stopAfter == nullptr || userProgression == nullptr ||
                   !userProgression->userProgressionData.locations.IsLocationCompleted(stopAfter->id);
}

// Works from its arguments alone and returns null when the battle is to have no level tutorial. An
// intro battle skips the checks of progress and mode, so it teaches even when
// `userProgressionData` is null.
const Tutorial* TutorialManager::ChooseLevelTutorial(const GameRoundValues& roundValues,
                                                     const UserProgressionData* userProgressionData,
                                                     bool showCompletedTutorials) {
    const Encounter* encounter = roundValues.encounter.get();
    if (encounter == nullptr) {
        return nullptr;
    }
    const BattleConfig* battleConfig = roundValues.battleConfig.get();
    const bool intro = battleConfig != nullptr && battleConfig->isIntro;
    const bool treasureHunt = battleConfig != nullptr && battleConfig->gameMode == GameMode::TreasureHunt;
    // The null test has to stay in front of ShouldShowTutorialInLevel, which is given the
    // dereferenced progression.
    if (!intro && (userProgressionData == nullptr || treasureHunt ||
                   !encounter->ShouldShowTutorialInLevel(*userProgressionData, showCompletedTutorials))) {
        return nullptr;
    }
    // A skill's try-out takes precedence over the level. There is no falling back: if the skill
    // names no tutorial, the result is null even when the level has one.
    if (encounter->skillTutorial != nullptr) {
        return encounter->skillTutorial->tutorial.Get();
    }
    return encounter->level != nullptr ? encounter->level->tutorial.Get() : nullptr;
}

// The owner may have called Destroy already; its flag then makes this call do nothing.
TutorialManager::~TutorialManager() {
    Destroy();
}

bool TutorialManager::Suppressed() const {
    return settings.IsSuppressingTutorials();
}

// Keeps OnLevelStart and OnTurnStart from opening a lesson over a battle that has ended or whose
// victory is already being shown.
bool TutorialManager::IsBattleDecided() const {
    // A developer's win may come before the level's start is told: its victory hides the HUD at once.
    return !gameLogic.IsGameRunning() || (gameViews != nullptr && gameViews->HasStartedVictory());
}

// Gives the key under which the level's tutorial is remembered, or an empty string when it is not
// remembered this way; both callers test for that. A level with the id "forest_3" gives
// "level_tutorial_forest_3". The key goes into the player's progress, so another prefix would make
// finished lessons count as new.
std::string TutorialManager::LevelTutorialStep(const Tutorial& tutorial) const {
    // A campaign level's tutorial that names no step of its own is remembered under its level's id, so that a
    // battle given up after its lesson does not teach it again; a skill's try-out teaches each time.
    const Encounter* encounter = gameRoundValues.encounter.get();
    const Level* level = gameLogic.level;
    // A `completedOnTurn` of zero or less names no turn at whose end OnPlayerTurnEnd could record
    // the lesson, so no key is given for it.
    if (tutorial.completedFtueStep != FtueStep::None || tutorial.completedOnTurn <= 0 || level == nullptr ||
        level->data.id.empty() || (encounter != nullptr && encounter->skillTutorial != nullptr)) {
        return {};
    }
    return "level_tutorial_" + level->data.id;
}

// Mirrors the way OnPlayerTurnEnd records completion: a step of the tutorial's own decides alone,
// otherwise the key from LevelTutorialStep is looked up. Without a user progression nothing counts
// as completed. The two methods have to change together, or a lesson would be written in one place
// and looked for in another.
bool TutorialManager::IsLevelTutorialCompleted(const Tutorial& tutorial) const {
    if (userProgression == nullptr) {
        return false;
    }
    if (tutorial.completedFtueStep != FtueStep::None) {
        return userProgression->ftueProgression->IsStepCompleted(tutorial.completedFtueStep);
    }
    const std::string step = LevelTutorialStep(tutorial);
    return !step.empty() && userProgression->userProgressionData.ftue.IsStepCompleted(step);
}

// One above the game logic's count, which is the numbering of `completedOnTurn` and of the parts'
// `turn`: a GetTurn() of 0 is turn 1 here.
int TutorialManager::Turn() const {
    return gameLogic.GetTurn() + 1;
}

int TutorialManager::Moves() const {
    return gameLogic.GetMovesUsedThisTurn();
}

// Does nothing without a user progression, so callers that have not tested for one may use it too.
void TutorialManager::CompleteStep(FtueStep step) {
    if (userProgression != nullptr) {
        userProgression->ftueProgression->SetStepCompleted(step, true);
    }
}

// Only makes the state; the caller decides whether to call Show or to let later events bring it
// up. A missing template is logged and gives null, which every caller has to expect.
std::unique_ptr<TutorialState> TutorialManager::CreateTutorialPopup(const Tutorial* tutorial,
                                                                    const std::string& tutorialDialogId) {
    if (tutorial == nullptr) {
        GrixLogger::LogError("No tutorial found");
        return nullptr;
    }
    return std::make_unique<TutorialState>(tutorial, tutorialDialogId, parts);
}

void TutorialManager::LevelStart() {
    // Forgets what was last sent to the game logic, so that the next FixedUpdate sends the pause
    // again if a lesson still wants one.
    pausing = false;
    if (tutorialState) {
        tutorialState->ClearDismissed();
    }
}

// Queries

bool TutorialManager::IsValidAction(int turn, int moves, const GameAction& action) {
    // Only the level's tutorial restricts what the player may do; the other slots hold the player
    // back through the pause instead. Enemy actions pass unasked, or a forced move would stop the
    // enemy's turn as well.
    if (action.side == Side::Enemy || !tutorialState || Suppressed()) {
        return true;
    }
    return tutorialState->IsValidAction(turn, moves, action);
}

void TutorialManager::Dismiss() {
    if (tutorialState) {
        tutorialState->Dismiss();
    }
}

// Dismisses every slot and the invalid-move help but leaves the timed hint alone. The states stay
// in their slots, so IsTutorialActiveOnCurrentLevel gives the same answer before and after.
void TutorialManager::DismissAll() {
    Dismiss();
    for (TutorialState* state : {dynamicTutorial.get(), dynamicHeroSpellTutorial1.get(),
                                 dynamicHeroSpellTutorial2.get(), dynamicHeroSpellChargesDepletedTutorial.get()}) {
        if (state != nullptr) {
            state->Dismiss();
        }
    }
    // No null check is needed here or in the other loops over this list, because
    // OnBehaviorTutorial adds only states that were really made.
    for (const std::unique_ptr<TutorialState>& unit : unitTutorials) {
        unit->Dismiss();
    }
    HideInvalidMoveHelp();
}

void TutorialManager::KeepForcedMovesWhenDismissed() {
    if (tutorialState) {
        tutorialState->KeepForcedMovesWhenDismissed();
    }
}

// Tells that the slot is filled, not that something is on screen: it stays true after a dismissal
// and becomes true when OnLevelStart puts an event's lesson there.
bool TutorialManager::IsTutorialActiveOnCurrentLevel() const {
    return tutorialState != nullptr;
}

// Covers the four dynamic slots, not the level's tutorial or the unit lessons. Most openings of a
// dynamic lesson ask this first, so that one does not cover or replace another.
bool TutorialManager::IsShowingBlockingDynamicTutorial() const {
    for (const TutorialState* state : {dynamicHeroSpellTutorial1.get(), dynamicHeroSpellTutorial2.get(),
                                       dynamicHeroSpellChargesDepletedTutorial.get(), dynamicTutorial.get()}) {
        if (state != nullptr && state->IsActive()) {
            return true;
        }
    }
    return false;
}

// The flag affects the level's tutorial alone: when set, a part that merely shows something,
// without pausing the game or forcing a move, does not count. UpdateMoveHint uses that to let the
// timed hint appear beside such a part. Unit lessons, the invalid-move help and active dynamic
// lessons count either way.
bool TutorialManager::IsShowingModal(bool returnFalseIfNonPausingAndNotForcedMove) const {
    for (const std::unique_ptr<TutorialState>& unit : unitTutorials) {
        if (IsOpenPart(unit.get())) {
            return true;
        }
    }
    if (dynamicMoveTutorial.Get() != nullptr || IsShowingBlockingDynamicTutorial()) {
        return true;
    }
    if (!IsOpenPart(tutorialState.get())) {
        return false;
    }
    if (!returnFalseIfNonPausingAndNotForcedMove) {
        return true;
    }
    return tutorialState->IsPausingGame() || tutorialState->IsShowingForcedMove();
}

// Any open lesson refuses the press, a non-pausing one too, except when the level's tutorial is
// itself asking for a reinforce; without that exception the player could never fulfil it.
bool TutorialManager::IsRefusingReinforcePress() const {
    return IsShowingModal(false) && !(tutorialState != nullptr && tutorialState->IsDemandingReinforce());
}

bool TutorialManager::IsShowingNonForcedActionTutorial() const {
    for (const std::unique_ptr<TutorialState>& unit : unitTutorials) {
        if (unit->IsShowingNonForcedActionModal()) {
            return true;
        }
    }
    return tutorialState != nullptr && tutorialState->IsShowingNonForcedActionModal();
}

// Unit lessons and the level's tutorial block only while they say that they pause the game,
// whereas a dynamic lesson blocks simply by being active.
bool TutorialManager::IsBlockingInput() const {
    for (const std::unique_ptr<TutorialState>& unit : unitTutorials) {
        if (unit->IsPausingGame()) {
            return true;
        }
    }
    return (tutorialState != nullptr && tutorialState->IsPausingGame()) || IsShowingBlockingDynamicTutorial();
}

// The stronger pause: the second spell lesson asks for it whenever it is active, `dynamicTutorial`
// only when its state says so. The first spell lesson and the one about used-up charges block
// input without it.
bool TutorialManager::IsCompletelyPausingGame() const {
    return (dynamicHeroSpellTutorial2 != nullptr && dynamicHeroSpellTutorial2->IsActive()) ||
           (dynamicTutorial != nullptr && dynamicTutorial->IsCompletelyPausingGame());
}

// Per frame

void TutorialManager::Update() {
    if (destroyed || Suppressed()) {
        return;
    }
    if (highlightHelper) {
        // The HUD lays its buttons out with the screen: the spotlight follows the Reinforce button.
        PlaceReinforceSpotlight();
        highlightHelper->Update();
    }
    UpdateMoveHint();
    for (TutorialState* state : {tutorialState.get(), dynamicTutorial.get(), dynamicHeroSpellTutorial1.get(),
                                 dynamicHeroSpellTutorial2.get(), dynamicHeroSpellChargesDepletedTutorial.get()}) {
        if (state != nullptr) {
            state->Update();
        }
    }
    for (const std::unique_ptr<TutorialState>& unit : unitTutorials) {
        unit->Update();
    }
    CheckSpellCharges();
}

// Shows a hint after a time without a move and takes it away again. With a `moveHintDelay` of 8
// and a `moveHintTime` of 4, the hint appears just after 8 seconds, goes just after 12 if nothing
// is selected, and the timer starts again from 0. A new turn, a move or newly enabled input also
// sets the timer to 0, and it stands still while the player may not act.
void TutorialManager::UpdateMoveHint() {
    if (!useMoveHints || !gameLogic.AcceptsUserInput(Side::Player, false)) {
        return;
    }
    // Counted before the test for a dialog, so the waiting time goes on beneath one and the hint
    // can come as soon as it closes.
    moveHintTimer += engine::Time::Delta();
    // The hint points at the board: under a dialog's shade, as "End your turn now?", it waits for the dialog to go.
    if (IsScreenOverTheBattle()) {
        if (timedMoveHint->IsShowing()) {
            HideTimedHint();
        }
        return;
    }
    // A hint can still be up this early, for instance when OnPlayerInputEnabled has just set the
    // timer back. It may stay, unless a lesson has opened meanwhile.
    if (moveHintTimer <= tweakValues.moveHintDelay) {
        if (IsShowingModal(false) && timedMoveHint->IsShowing()) {
            HideTimedHint();
        }
        return;
    }
    const Unit* selected = gameLogic.playerBoard != nullptr ? gameLogic.playerBoard->selection.selectedUnit : nullptr;
    // A player who already holds a unit is not interrupted by a new hint.
    if (!IsShowingModal(true) && !timedMoveHint->IsShowing() && selected == nullptr) {
        // Show writes its findings into this move and needs it for as long as the hint is up, so
        // it is a member and not a local. It is reset each time so that nothing of the last search
        // is carried over.
        timedMove = ForcedMove{};
        timedMove.type = ForcedMove::Type::SoftMove;
        timedMove.dynamic = true;
        timedMove.superDynamicMoves = kTimedHintSearchDepth;
        timedMoveHint->Show(timedMove);
        // The type is read after Show because the search may have turned the soft move into a
        // reinforce; only then is there a button to light.
        if (timedMove.type == ForcedMove::Type::Reinforce) {
            ShowReinforceSpotlight();
        }
    } else if (timedMoveHint->IsShowing()) {
        // Three cases: while the hinted unit is held, the hint stays however long that takes; when
        // another unit is picked up, it goes at once; with nothing selected, it goes when its time
        // is up.
        const bool moved = selected == nullptr || selected->GetPosition() != timedMove.fromPosition;
        if (moved && (selected != nullptr || moveHintTimer > tweakValues.moveHintDelay + tweakValues.moveHintTime)) {
            moveHintTimer = 0;
            HideTimedHint();
        }
    }
}

bool TutorialManager::IsScreenOverTheBattle() const {
    return menuSystems != nullptr && menuSystems->modalManager.IsModalVisible(nullptr);
}

// Hint and spotlight are separate objects but belong to one showing, so they are taken away
// together.
void TutorialManager::HideTimedHint() {
    timedMoveHint->Hide(false);
    HideReinforceSpotlight();
}

// The helper is made on first use and kept for later hints; hiding it does not free it. Without
// menu systems there is no canvas to put it on and nothing is shown.
void TutorialManager::ShowReinforceSpotlight() {
    if (!highlightHelper && menuSystems != nullptr) {
        // Where the HUD's layout puts the Reinforce button, as the reinforce lesson's highlight has it; the spotlight
        // is put on the button itself whenever the HUD is there to ask.
        Highlight spot;
        spot.position = {212, -386};
        spot.size = kReinforceSpotlightSize;
        spot.startScale = Highlight::StartScale::Medium;
        spot.falloff = Highlight::Falloff::Normal;
        spot.anchors = {0.5f, 0.5f};
        spotlightHighlights = {spot};
        highlightHelper = std::make_unique<HighlightHelper>(spotlightHighlights, *menuSystems->menuCanvas.safeCanvas,
                                                            false, menuSetup);
    }
    if (highlightHelper) {
        // Placed before it is shown, so that it does not appear at the default position and then
        // jump to the button.
        PlaceReinforceSpotlight();
        highlightHelper->Show();
    }
}

// Called when the spotlight is shown and again in each Update. When the HUD, its button, the
// button's rectangle or the safe canvas is not there, it returns and the spotlight keeps its last
// position, at first the default from ShowReinforceSpotlight.
void TutorialManager::PlaceReinforceSpotlight() {
    const GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr;
    const engine::CanvasGroup* button = hud != nullptr ? hud->reinforceButton.Get() : nullptr;
    const Node* spotlightParent = menuSystems != nullptr ? menuSystems->menuCanvas.safeCanvas.Get() : nullptr;
    if (!highlightHelper || button == nullptr || spotlightParent == nullptr ||
        button->GetNode().FindRect() == nullptr) {
        return;
    }
    // The spotlight fills the safe area: the button's middle is measured there.
    highlightHelper->SetHighlightPosition(HighlightPositionIn(*spotlightParent, button->GetNode().GetRect()));
}

void TutorialManager::HideReinforceSpotlight() {
    if (highlightHelper) {
        highlightHelper->Hide();
    }
}

// Looks for the moment when the last charge goes: a lesson is due when the previous check saw
// charges and this one sees none. With two spells at 1 and 2 charges, using up the first changes
// nothing; only when both stand at 0 does the popup come. While another dynamic lesson is open the
// check returns early and keeps the old value, so a charge spent in that time is still noticed
// afterwards.
void TutorialManager::CheckSpellCharges() {
    if (userProgression == nullptr || !userProgression->ftueProgression->CanShowHeroSpellChargesUsedIngameTutorial() ||
        IsShowingBlockingDynamicTutorial()) {
        return;
    }
    bool hasCharges = false;
    if (gameLogic.battleConfig) {
        for (const SpellConfig& spell : gameLogic.battleConfig->playerHeroSpells) {
            hasCharges = hasCharges || spell.charges > 0;
        }
    }
    if (!hasCharges && playerIsUsingSpellWithCharges) {
        dynamicHeroSpellChargesDepletedTutorial = CreateTutorialPopup(
            gameViewSetup.dynamicHeroSpellChargesDepletedTutorial.Get(), "dynamic_hero_spell_charges_depleted");
        // The lesson is marked as shown only when it could be made, so a missing template does not
        // use it up.
        if (dynamicHeroSpellChargesDepletedTutorial) {
            dynamicHeroSpellChargesDepletedTutorial->Show();
            userProgression->ftueProgression->SetHeroSpellChargesUsedIngameTutorialShown();
        }
    }
    // Must come after the comparison above, which needs the value of the previous check.
    playerIsUsingSpellWithCharges = hasCharges;
}

// Per logic tick

void TutorialManager::FixedUpdate() {
    if (destroyed || Suppressed()) {
        return;
    }
    // Taken once, before the slots are ticked: the invalid-move help waits while it is already
    // open or while a part of the level's tutorial is.
    const bool canShowNow = dynamicMoveTutorial.Get() == nullptr && !IsOpenPart(tutorialState.get());
    const float step = engine::Time::FixedDelta();
    // Time since the last counted invalid move, read by OnInvalidMove. It runs on regardless of
    // the count or of open lessons, unlike `invalidTimer` below.
    invalidMove.invalidTimer2 += step;
    // Enough counted moves only start a short wait. Count and wait are both cleared before the
    // help opens, so the next help needs the full number of invalid moves again.
    if (invalidMove.numInvalidMoves >= tweakValues.movesBeforeDynamicMoveTutorial && canShowNow) {
        invalidMove.invalidTimer += step;
        if (invalidMove.invalidTimer > kInvalidMoveHelpDelay) {
            invalidMove.numInvalidMoves = 0;
            invalidMove.invalidTimer = 0;
            ++gameStats.numMoveWrongTutorials;
            ShowInvalidMoveHelp();
        }
    }

    const LocationConfig* location = gameRoundValues.encounter ? gameRoundValues.encounter->location : nullptr;
    const CrusadeBattleConfig* crusade = gameLogic.battleConfig ? gameLogic.battleConfig->crusade.get() : nullptr;
    FtueProgression* ftue = userProgression != nullptr ? userProgression->ftueProgression.get() : nullptr;
    // The crusade's state holds plain flags and no event for them is handled here, so they are
    // looked at on each tick.
    if (ftue != nullptr && !IsShowingBlockingDynamicTutorial()) {
        TryDynamic(ftue->CanShowDynamicCrusadeSacrificeTutorial(location) && crusade != nullptr &&
                       crusade->state.helSacrificed,
                   gameViewSetup.dynamicCrusadeSacrificeTutorial.Get(), "dynamic_crusade_sacrifice_tutorial",
                   FtueStep::CrusadeSacrificeTutorialShown, true);
    }
    // Asked a second time because the call above may just have opened a lesson; TryDynamic would
    // otherwise throw that one away and put this one in its place.
    if (ftue != nullptr && !IsShowingBlockingDynamicTutorial()) {
        TryDynamic(ftue->CanShowDynamicCrusadeCreatureBoxTutorial(location) && crusade != nullptr &&
                       crusade->state.creatureBoxSpawned,
                   gameViewSetup.dynamicCrusadeCreatureBoxTutorial.Get(), "dynamic_crusade_creaturebox_tutorial",
                   FtueStep::CrusadeCreatureBoxTutorialShown, true);
    }

    // Every slot is ticked, so that a part with a delay is shown and its blocking ends.
    for (TutorialState* state : {tutorialState.get(), dynamicTutorial.get(), dynamicHeroSpellTutorial1.get(),
                                 dynamicHeroSpellTutorial2.get(), dynamicHeroSpellChargesDepletedTutorial.get()}) {
        if (state != nullptr) {
            state->FixedUpdate();
        }
    }
    for (const std::unique_ptr<TutorialState>& unit : unitTutorials) {
        unit->FixedUpdate();
    }

    // Asked after the ticks above, so that a part which opened or ended in this tick already
    // counts.
    const bool blocking = IsBlockingInput();
    const bool completely = IsCompletelyPausingGame();
    const bool wanted = blocking || completely;
    // `pausing` holds what was last sent, so the game logic hears of a change and is not called on
    // every tick.
    if (wanted != pausing) {
        gameLogic.SetPaused(blocking, completely);
        pausing = wanted;
    }
}

// Prefers the tutorial's own canvas and falls back to the menu's safe canvas. It can be null when
// there are neither a popup canvas nor menu systems.
Node* TutorialManager::TutorialRoot() const {
    if (Node* canvas = popupCanvas.Get()) {
        return canvas;
    }
    return menuSystems != nullptr ? menuSystems->menuCanvas.safeCanvas.Get() : nullptr;
}

// Asks for the board, the last attempt's `attacking` flag and the chance to reinforce at the
// moment of opening, so the help fits the position as it is now. Without a template nothing opens.
void TutorialManager::ShowInvalidMoveHelp() {
    Node* root = TutorialRoot();
    auto* help = RenderUtil::InstantiateBlueprint<DynamicMoveTutorial>(gameViewSetup.dynamicMoveTutorial.Get(), root);
    if (help == nullptr) {
        return;
    }
    // From here on IsShowingModal counts the help as open, and FixedUpdate starts no second one.
    dynamicMoveTutorial = help;
    help->Show(gameLogic.GetBoard(Side::Player), gameViews, gameLogic.CanPressReinforce(), invalidMove.attacking, root,
               menuSetup, heroGearManager);
}

void TutorialManager::HideInvalidMoveHelp() {
    if (DynamicMoveTutorial* help = dynamicMoveTutorial.Get()) {
        help->Hide();
    }
    // Dropped right after Hide, so the help stops counting as a modal at once, whatever its node
    // still does on screen. Calling this with no help open is harmless.
    dynamicMoveTutorial = nullptr;
}

// Dynamic tutorials

void TutorialManager::TryDynamic(bool allowed, const Tutorial* tutorial, const char* id, FtueStep step,
                                 bool showAtOnce) {
    // Callers put the whole condition for the lesson into `allowed`; when it is false, the slot
    // and the player's progress are left as they were.
    if (!allowed) {
        return;
    }
    // Empties the slot first, so the old state is gone before the new one is made. Callers
    // therefore check for an open dynamic lesson before they come here, or it would be cut short.
    dynamicTutorial.reset();
    dynamicTutorial = CreateTutorialPopup(tutorial, id);
    // A lesson that was to be shown now but has no template keeps its step open, so it is not
    // counted as seen.
    if (!dynamicTutorial && showAtOnce) {
        return;
    }
    CompleteStep(step);
    // When `showAtOnce` is false, the state just waits in the slot, and the turn, move and input
    // events passed on to it decide when its parts appear.
    if (dynamicTutorial && showAtOnce) {
        dynamicTutorial->Show();
    }
}

// The list's length is not enough, since GetSpell can give null for an index within it; one real
// spell will do. A level that forbids hero skills counts as having none, whatever the config says.
bool TutorialManager::PlayerHasHeroSpells() const {
    const Level* level = gameLogic.level;
    const BattleConfig* config = gameLogic.battleConfig.get();
    if (config == nullptr || (level != nullptr && !level->data.canUseHeroSkills)) {
        return false;
    }
    for (int index = 0; index < static_cast<int>(config->playerHeroSpells.size()); ++index) {
        if (config->GetSpell(Side::Player, index) != nullptr) {
            return true;
        }
    }
    return false;
}

// Tells whether the level has finished teaching by `turn`, counted from 1 as in Turn(). With
// `completedOnTurn` 2, enabled parts on turns 1 and 3 and a disabled one on turn 5, the last turn
// is 3, so the lesson is over from turn 4 on.
bool TutorialManager::IsLevelLessonOver(int turn) const {
    if (!tutorialState) {
        return true;
    }
    // Parts still queued count as unfinished too, even if nothing is open at the moment. This
    // comes before the test for a dismissal, so an open part holds the answer at false.
    if (tutorialState->IsShowingModal() || !tutorialState->Queue().empty()) {
        return false;
    }
    const Tutorial* tutorial = tutorialState->GetTutorial();
    if (tutorialState->IsDismissed() || tutorial == nullptr) {
        return true;
    }
    int lastTurn = tutorial->completedOnTurn;
    for (const Tutorial::TutorialPart& part : tutorial->modals) {
        if (!part.disabled) {
            lastTurn = std::max(lastTurn, part.turn);
        }
    }
    return turn > lastTurn;
}

void TutorialManager::TryHeroSpellTutorial1() {
    // "Your hero can cast spells! They are down here." is said only where they are.
    if (userProgression == nullptr || !userProgression->ftueProgression->CanShowDynamicHeroSpellTutorial1() ||
        dynamicHeroSpellTutorial1 || !PlayerHasHeroSpells()) {
        return;
    }
    dynamicHeroSpellTutorial1 =
        CreateTutorialPopup(gameViewSetup.dynamicHeroSpellTutorial1.Get(), "dynamic_hero_spell_tut_1");
    // The step is marked only once the popup exists, so that a missing template leaves the lesson
    // for another battle.
    if (dynamicHeroSpellTutorial1) {
        CompleteStep(FtueStep::HeroSpellUseTutorial1Shown);
        dynamicHeroSpellTutorial1->Show();
    }
}

void TutorialManager::TryHeroSpellTutorial2() {
    // As with the first spell lesson, the filled slot stops a second one in the same battle; here
    // it also stops OnSpellCast from marking the step again.
    if (userProgression == nullptr || !userProgression->ftueProgression->CanShowDynamicHeroSpellTutorial2() ||
        dynamicHeroSpellTutorial2) {
        return;
    }
    dynamicHeroSpellTutorial2 =
        CreateTutorialPopup(gameViewSetup.dynamicHeroSpellTutorial2.Get(), "dynamic_hero_spell_tut_2");
    if (dynamicHeroSpellTutorial2) {
        CompleteStep(FtueStep::HeroSpellUseTutorial2Shown);
        dynamicHeroSpellTutorial2->Show();
    }
}

// Tried both after a move and when input is enabled. Both callers make sure first that no dynamic
// lesson is active, since TryDynamic would replace it.
void TutorialManager::TryGuildChallengeOffensive() {
    FtueProgression* ftue = userProgression != nullptr ? userProgression->ftueProgression.get() : nullptr;
    const Encounter* encounter = gameRoundValues.encounter.get();
    if (ftue == nullptr || encounter == nullptr) {
        return;
    }
    const FtueStep step = FtueStep::GuildChallenge_IngameOffensiveFortificationTutorialShown;
    // The presence of the guild challenge is tested before its value is read; a fortification of 0
    // gives no lesson.
    TryDynamic(ftue->CanShowGuildChallengeIngameTutorial(encounter->location, step) && encounter->guildChallenge &&
                   encounter->guildChallenge->offensiveFortification > 0,
               gameViewSetup.guildChallengeOffensiveTutorial.Get(), "guild_challenge_offensive_tutorial", step, true);
}

// Battle events

void TutorialManager::OnLevelStart() {
    if (Suppressed() || IsBattleDecided()) {
        return;
    }
    if (tutorialState) {
        tutorialState->OnLevelStart();
    }
    FtueProgression* ftue = userProgression != nullptr ? userProgression->ftueProgression.get() : nullptr;
    const LocationConfig* location = gameRoundValues.encounter ? gameRoundValues.encounter->location : nullptr;
    // Without a tutorial of the level's own, the general lessons get their chance, the spell
    // lesson first. The event lessons go into `tutorialState` itself, so from then on they are
    // treated as the level's tutorial, including its say in IsValidAction.
    if (!tutorialState) {
        TryHeroSpellTutorial1();
        if (ftue != nullptr && !tutorialState && !IsShowingBlockingDynamicTutorial() &&
            ftue->CanShowDynamicRainbowEventTutorial(location)) {
            const Level* level = gameLogic.level;
            // One name or none picks the first tutorial, two or more pick the second.
            const bool second = level != nullptr && level->rainbowTrollNames.size() > 1;
            tutorialState = CreateTutorialPopup(second ? gameViewSetup.dynamicRainbowEventTutorial2.Get()
                                                       : gameViewSetup.dynamicRainbowEventTutorial1.Get(),
                                                second ? "dynamic_rainbow_event_tut_2" : "dynamic_rainbow_event_tut_1");
            CompleteStep(FtueStep::RainbowEventInGameTutorialShown);
        }
        // The slot is tested again because the rainbow lesson may have just taken it; the treasure
        // lesson must not replace that one.
        if (ftue != nullptr && !tutorialState && !IsShowingBlockingDynamicTutorial() &&
            ftue->CanShowDynamicTreasureEventTutorial(location)) {
            tutorialState =
                CreateTutorialPopup(gameViewSetup.dynamicTreasureEventTutorial.Get(), "dynamic_treasure_event_tut");
            CompleteStep(FtueStep::TreasureEventInGameTutorialShown);
        }
    }
    // Tried with or without a level tutorial. The lesson is made but not shown here, and waits for
    // the events that later handlers pass on.
    if (ftue != nullptr && !IsShowingBlockingDynamicTutorial()) {
        TryDynamic(ftue->CanShowDynamicCrusadeFirstBattleTutorial(location),
                   gameViewSetup.dynamicCrusadeFirstBattleTutorial.Get(), "dynamic_crusade_first_battle_tutorial",
                   FtueStep::CrusadeFirstBattleTutorialShown, false);
    }
}

void TutorialManager::OnTurnStart(Side side, int turn, int /*movesThisTurn*/) {
    // Set back before the test for suppression and for either side's turn, so a hint's waiting
    // time never reaches over from an earlier turn.
    moveHintTimer = 0;
    if (Suppressed()) {
        return;
    }
    // The event counts turns one lower than the tutorials do, hence the `turn + 1` throughout. The
    // states hear of the enemy's turns as well; only the lessons further down are kept to the
    // player's.
    if (tutorialState) {
        tutorialState->OnTurnStart(side, turn + 1);
    }
    if (dynamicTutorial) {
        dynamicTutorial->OnTurnStart(side, turn + 1);
    }
    if (side != Side::Player || IsBattleDecided()) {
        return;
    }
    // The first battles after the spells open teach moves of their own: the spells' lesson follows the level's,
    // where it would wait for the first battle without one and find the player casting for some time.
    if (tutorialState && !IsShowingBlockingDynamicTutorial() && IsLevelLessonOver(turn + 1)) {
        TryHeroSpellTutorial1();
    }
    // Needs a battle without a level tutorial, while the branch above needs one, so the two spell
    // lessons cannot both open in the same call.
    if (gameLogic.HasEnoughManaToCastSpell(Side::Player) && !tutorialState) {
        TryHeroSpellTutorial2();
    }
}

// A player who casts before the second spell lesson has been made has no more need of it: its step
// is marked without a popup. Enemy casts do not count.
void TutorialManager::OnSpellCast(Side side, int /*spellIndex*/) {
    if (side == Side::Player && userProgression != nullptr && !dynamicHeroSpellTutorial2 &&
        userProgression->ftueProgression->CanShowDynamicHeroSpellTutorial2()) {
        CompleteStep(FtueStep::HeroSpellUseTutorial2Shown);
    }
}

void TutorialManager::OnStartMove(Side side, int /*movesLeft*/) {
    // Done before the test of the side, so that an enemy move clears a leftover hint too; a marker
    // that points at cells would be wrong once units move.
    if (timedMoveHint->IsShowing()) {
        timedMoveHint->Hide(false);
    }
    HideReinforceSpotlight();
    moveHintTimer = 0;
    if (side != Side::Player || Suppressed()) {
        return;
    }
    if (tutorialState) {
        tutorialState->OnPlayerStartMove();
    }
    if (dynamicTutorial) {
        dynamicTutorial->OnPlayerStartMove();
    }
}

void TutorialManager::OnPlayerMoved() {
    if (Suppressed()) {
        return;
    }
    if (tutorialState) {
        tutorialState->OnPlayerMoved(Turn(), Moves());
    }
    if (dynamicTutorial) {
        dynamicTutorial->OnPlayerMoved(Turn(), Moves());
    }
    // The states above have heard of the move first, so a dynamic lesson which opened in answer to
    // it keeps the guild lesson back.
    if (!IsShowingBlockingDynamicTutorial()) {
        TryGuildChallengeOffensive();
    }
}

void TutorialManager::OnPlayerInputEnabled() {
    // Input that is enabled again starts both counts anew: the wait for a hint, and the taps that
    // OnSpamInput gathered while the player could not act.
    moveHintTimer = 0;
    spamInputCount = 0;
    if (Suppressed()) {
        return;
    }
    if (tutorialState) {
        tutorialState->OnPlayerInputEnabled(Turn(), Moves());
    }
    if (dynamicTutorial) {
        dynamicTutorial->OnPlayerInputEnabled(Turn(), Moves());
    }
    FtueProgression* ftue = userProgression != nullptr ? userProgression->ftueProgression.get() : nullptr;
    const Encounter* encounter = gameRoundValues.encounter.get();
    if (ftue == nullptr || encounter == nullptr) {
        return;
    }
    const LocationConfig* location = encounter->location;
    const BattleConfig* config = gameLogic.battleConfig.get();
    const CrusadeBattleConfig* crusade = config != nullptr ? config->crusade.get() : nullptr;
    const GuildChallengeBattleConfig* challenge = config != nullptr ? config->guildChallenge.get() : nullptr;
    const bool teamChallenge = config != nullptr && config->gameMode == GameMode::TeamChallenge;
    // Asked afresh before every attempt below. The order of the attempts is thus their priority:
    // the first lesson that opens shuts out the rest, which are tried again the next time input is
    // enabled.
    const auto guard = [this] { return !IsShowingBlockingDynamicTutorial(); };

    if (guard()) {
        TryDynamic(ftue->CanShowDynamicCrusadeTombstonesTutorial(location) && crusade != nullptr &&
                       crusade->state.tombstoneSpawned,
                   gameViewSetup.dynamicCrusadeTombstonesTutorial.Get(), "dynamic_crusade_tombstones_tutorial",
                   FtueStep::CrusadeTombstonesTutorialShown, true);
    }
    if (guard()) {
        TryDynamic(
            ftue->CanShowDynamicCrusadeRaraTutorial(location) && crusade != nullptr && crusade->state.raraSpawned,
            gameViewSetup.dynamicCrusadeRaraTutorial.Get(), "dynamic_crusade_rara_tutorial",
            FtueStep::CrusadeRaraTutorialShown, true);
    }
    if (guard()) {
        const FtueStep step = FtueStep::GuildChallenge_IngameArcherTutorialShown;
        TryDynamic(ftue->CanShowGuildChallengeIngameTutorial(location, step) && teamChallenge && challenge != nullptr &&
                       challenge->state.archerSpawned,
                   gameViewSetup.guildChallengeArcherTutorial.Get(), "guild_challenge_archer_tutorial", step, true);
    }
    if (guard()) {
        const FtueStep step = FtueStep::GuildChallenge_IngameDefensiveFortificationTutorialShown;
        TryDynamic(ftue->CanShowGuildChallengeIngameTutorial(location, step) && encounter->guildChallenge &&
                       encounter->guildChallenge->defensiveFortification > 0,
                   gameViewSetup.guildChallengeDefensiveTutorial.Get(), "guild_challenge_defensive_tutorial", step,
                   true);
    }
    if (guard()) {
        TryGuildChallengeOffensive();
    }
    if (guard()) {
        const FtueStep step = FtueStep::GuildChallenge_IngameArcherWarningTutorialShown;
        // A GetTurn() of 1 is turn 2 in the tutorials' numbering, so the warning comes on the
        // second turn.
        TryDynamic(
            ftue->CanShowGuildChallengeIngameTutorial(location, step) && teamChallenge && gameLogic.GetTurn() == 1,
            gameViewSetup.guildChallengeArcherWarningTutorial.Get(), "guild_challenge_archer_warning_tutorial", step,
            true);
    }
}

void TutorialManager::OnPlayerTurnEnd() {
    if (!tutorialState || Suppressed()) {
        return;
    }
    HideInvalidMoveHelp();
    const int turn = Turn();
    tutorialState->OnPlayerTurnEnd(turn);
    const Tutorial* tutorial = tutorialState->GetTutorial();
    // The lesson counts as learnt at the end of exactly this turn. The state has been told of the
    // turn's end before, so it can close its parts whether or not the step is recorded.
    if (tutorial == nullptr || turn != tutorial->completedOnTurn) {
        return;
    }
    // Writes either the tutorial's own step or the level's key, the same choice by which
    // IsLevelTutorialCompleted looks it up.
    if (tutorial->completedFtueStep != FtueStep::None) {
        CompleteStep(tutorial->completedFtueStep);
    } else if (const std::string step = LevelTutorialStep(*tutorial); !step.empty() && userProgression != nullptr) {
        userProgression->ftueProgression->SetStepCompleted(step, true);
    }
}

void TutorialManager::OnPlayerTurnForceEnd() {
    if (tutorialState && !Suppressed()) {
        tutorialState->OnPlayerTurnForceEnd();
    }
}

// One valid move takes the help away and sets the count to 0, so only invalid moves without a
// valid one between them lead to the help.
void TutorialManager::OnValidMove(Side /*side*/) {
    HideInvalidMoveHelp();
    invalidMove.numInvalidMoves = 0;
}

void TutorialManager::OnInvalidMove(bool /*selectableType*/, bool attacking) {
    if (Suppressed()) {
        return;
    }
    if (tutorialState) {
        tutorialState->OnInvalidMove();
    }
    // Kept even if the move is not counted below, so the help speaks of the kind of move that was
    // tried last.
    invalidMove.attacking = attacking;
    // After a quiet spell, invalid moves at 0, 0.4 and 1.2 seconds count as two: the second comes
    // too early, and the third is measured from the first.
    if (invalidMove.invalidTimer2 > kInvalidMoveInterval) {
        ++invalidMove.numInvalidMoves;
        invalidMove.invalidTimer2 = 0;
    }
}

// Opens nothing: it only records that the player has taken damage. The test of the step keeps
// later hits from writing and saving again.
void TutorialManager::OnPlayerTakeDamage() {
    if (userProgression == nullptr || Suppressed() ||
        userProgression->ftueProgression->IsStepCompleted(FtueStep::PlayerDamageTutorialShown)) {
        return;
    }
    userProgression->ftueProgression->SetStepCompleted(FtueStep::PlayerDamageTutorialShown, false);
    userProgression->userProgressionData.SaveSoon();
}

void TutorialManager::OnBoardTakeDamage(Board& board) {
    if (userProgression == nullptr) {
        return;
    }
    FtueProgression& ftue = *userProgression->ftueProgression;
    // An enemy at 4 to 1 hit points has the low-health step recorded, if that is still open; at 0
    // or below nothing is written. In both cases the method ends here, as the rest concerns the
    // player's board.
    if (board.side == Side::Enemy && board.GetHp() <= 4) {
        if (board.GetHp() >= 1 && ftue.CanShowEnemyLowHpTutorial()) {
            ftue.SetStepCompleted(FtueStep::EnemyLowHpTutorialShown, false);
            userProgression->userProgressionData.SaveSoon();
        }
        return;
    }
    // The revive lesson belongs to the player's board having run out of hit points, and like the
    // others it does not push aside an active one.
    if (board.side == Side::Player && board.GetHp() <= 0 && !Suppressed() && !IsShowingBlockingDynamicTutorial()) {
        const LocationConfig* location = gameRoundValues.encounter ? gameRoundValues.encounter->location : nullptr;
        TryDynamic(ftue.CanShowDynamicCrusadePlayerReviveTutorial(location),
                   gameViewSetup.dynamicCrusadePlayerReviveTutorial.Get(), "dynamic_crusade_player_revive_tutorial",
                   FtueStep::CrusadePlayerReviveTutorialShown, true);
    }
}

// Inputs made while a lesson is open are not counted, as that is what holds the player back. With
// a `spamInputCountBeforeTutorial` of 5, the alert comes on the fifth input and again on the
// tenth, unless input is enabled in between and the count starts over.
void TutorialManager::OnSpamInput() {
    if (!gameLogic.IsGameRunning() || IsShowingModal(false) || Suppressed()) {
        return;
    }
    ++spamInputCount;
    ++gameStats.numSpamInputs;
    if (spamInputCount >= tweakValues.spamInputCountBeforeTutorial) {
        if (GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr) {
            hud->ShowSpamAlert();
        }
        // Set back even if there was no HUD to show the alert on.
        spamInputCount = 0;
    }
}

void TutorialManager::OnBehaviorTutorial(const std::string& tutorialName, bool showOnce) {
    if (behaviorTutorials == nullptr) {
        return;
    }
    // Looks for the first entry whose name matches exactly; a name without an entry is passed over
    // without a message.
    const auto pair = std::find_if(behaviorTutorials->begin(), behaviorTutorials->end(),
                                   [&](const BehaviorTutorial& entry) { return entry.name == tutorialName; });
    if (pair == behaviorTutorials->end()) {
        return;
    }
    const Encounter* encounter = gameRoundValues.encounter.get();
    // `showOnce` takes effect only when both a progression and an encounter are there to ask;
    // without either, the lesson is shown every time.
    if (showOnce && userProgression != nullptr && encounter != nullptr &&
        userProgression->userProgressionData.locations.HasCompletedEncounterOnce(encounter->location, 0)) {
        return;
    }
    std::unique_ptr<TutorialState> state = CreateTutorialPopup(pair->tutorial.Get(), "unit_behavior_" + tutorialName);
    if (!state) {
        return;
    }
    state->Show();
    // Several unit lessons may be open side by side, so they go into a list and not into one slot.
    // They stay in it until Destroy, even when their popups have closed.
    unitTutorials.push_back(std::move(state));
}

// Takes down everything the manager made and may be called more than once. The flag is set first,
// so Update and FixedUpdate return at once from then on.
void TutorialManager::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    if (highlightHelper) {
        highlightHelper->Destroy();
        highlightHelper.reset();
    }
    if (gameLocalizationParameters) {
        // The object itself stays until the manager goes, so the pointer to it in `parts` does not
        // dangle.
        gameLocalizationParameters->Destroy();
    }
    tutorialState.reset();
    if (TutorialContainer* container = tutorialContainer.Get()) {
        container->GetNode().Destroy();
    }
    // The canvas was moved onto the menu canvas and does not go with the container; without this
    // it would stay on the menu after the battle.
    if (Node* canvas = popupCanvas.Get()) {
        canvas->Destroy();
    }
    // The help may hang on the menu's safe canvas when there is no popup canvas, so it is removed
    // in its own right.
    if (DynamicMoveTutorial* help = dynamicMoveTutorial.Get()) {
        help->Destroy();
    }
    dynamicMoveTutorial = nullptr;
    timedMoveHint->Destroy();
    dynamicHeroSpellTutorial1.reset();
    dynamicHeroSpellTutorial2.reset();
    dynamicHeroSpellChargesDepletedTutorial.reset();
    dynamicTutorial.reset();
    unitTutorials.clear();
    // The tutorial events are shared and outlive this object, so a subscription left behind would
    // call into freed memory at the next battle's first event.
    gameLogic.gameEvents.onStartTurn.Unsubscribe(this);
    gameLogic.gameEvents.onMove.Unsubscribe(this);
    gameLogic.gameEvents.onSpellCast.Unsubscribe(this);
    TutorialEvents::onPlayerMoveDone.Unsubscribe(this);
    TutorialEvents::onPlayerInputEnabled.Unsubscribe(this);
    TutorialEvents::onPlayerTurnEnd.Unsubscribe(this);
    TutorialEvents::onPlayerTurnForceEnd.Unsubscribe(this);
    TutorialEvents::onValidMove.Unsubscribe(this);
    TutorialEvents::onInvalidMove.Unsubscribe(this);
    TutorialEvents::onPlayerTakeDamage.Unsubscribe(this);
    TutorialEvents::onBoardTakeDamage.Unsubscribe(this);
    TutorialEvents::onSpamInput.Unsubscribe(this);
    TutorialEvents::onBehaviorTutorial.Unsubscribe(this);
    TutorialEvents::onLevelStart.Unsubscribe(this);
}

}  // namespace grix
