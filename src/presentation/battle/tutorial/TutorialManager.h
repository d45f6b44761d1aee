#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Tracked.h"
#include "battle/definitions/tutorials/ForcedMove.h"
#include "battle/flow/GameAction.h"
#include "battle/flow/GameRoundValues.h"
#include "content/tutorials/Dialog.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "presentation/battle/tutorial/TutorialModalState.h"

namespace grix {

class Board;
class DynamicMoveTutorial;
class FtueTrackingService;
class GameLogic;
class GameLogicLocalizationParameters;
class GameStats;
class GameViews;
class HeroGearManager;
class HighlightHelper;
class MenuSetup;
class MenuSystems;
class MoveHint;
class Settings;
class SoundPlayer;
class TutorialContainer;
class TutorialState;
class UserProgression;
class UserProgressionData;
enum class FtueStep;
struct AiConfig;
struct BehaviorTutorial;
class GameViewSetup;
class SoundSetup;
struct Tutorial;
struct TweakValues;
struct Unlocks;

/// The in-battle tutorial of one started level: the level's designed tutorial, the tutorials that a battle situation
/// shows once per player (hero spells, live events, crusades, guild challenges, unit behaviours), the timed hint that
/// points at a good move when the player hesitates and the help after repeated invalid moves. It is the battle's
/// action validator, so that only the forced moves pass while a part demands them, and it pauses the battle or
/// blocks its input while a part asks for that.
class TutorialManager final : public IGameActionValidator, public IGameHudTutorial, public Tracked {
public:
    /// Counts invalid moves, at most one a second, until the help is due.
    struct InvalidMove {
        bool attacking = false;
        int numInvalidMoves = 0;
        float invalidTimer = 0;
        float invalidTimer2 = 0;
        const TweakValues* tweakValues = nullptr;
    };

    /// `tutorial` may be null: the dynamic tutorials and the hints work without it.
    TutorialManager(const Tutorial* tutorial, GameLogic& gameLogic, const GameRoundValues& gameRoundValues,
                    const TweakValues& tweakValues, const GameViewSetup& gameViewSetup,
                    UserProgression* userProgression, HeroGearManager* heroGearManager,
                    FtueTrackingService* ftueTrackingService, SoundPlayer* soundPlayer, const SoundSetup* soundSetup,
                    GameStats& gameStats, const MenuSetup* menuSetup, MenuSystems* menuSystems, GameViews* gameViews,
                    const Unlocks* unlocks, const Settings& settings, const AiConfig* aiConfig);
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;
    ~TutorialManager() override;

    /// The tutorial that a started battle shows: the intro battle's, or, while the encounter still shows its level's
    /// tutorial to this record and the battle is no treasure hunt, the ability try-out's or else the level's. None
    /// without a record, outside the intro.
    static const Tutorial* ChooseLevelTutorial(const GameRoundValues& roundValues,
                                               const UserProgressionData* userProgressionData,
                                               bool showCompletedTutorials);

    void LevelStart();
    void Update();
    void FixedUpdate();
    bool IsValidAction(int turn, int moves, const GameAction& action) override;
    void Dismiss() override;
    /// The level's tutorial and every popup of the others: the hero-spell, unit and dynamic lessons and the invalid
    /// move help, whose pause of the battle ends with them. For the developers' win and loss only: a lesson that the
    /// end of a real battle brings up, as the crusade's revive lesson at a defeat, is left to the player.
    void DismissAll();
    void KeepForcedMovesWhenDismissed();
    void Destroy();

    bool IsTutorialActiveOnCurrentLevel() const;
    bool IsShowingModal(bool returnFalseIfNonPausingAndNotForcedMove) const override;
    bool IsShowingNonForcedActionTutorial() const;
    /// The HUD and the touch input refuse the reinforce press while a part shows, but not the press that the level
    /// tutorial's part demands.
    bool IsRefusingReinforcePress() const override;
    bool IsBlockingInput() const;
    bool IsCompletelyPausingGame() const;
    bool IsShowingBlockingDynamicTutorial() const;

    TutorialState* LevelTutorial() const { return tutorialState.get(); }
    /// The spotlight of a timed hint that asks for reinforcements; null until the first such hint.
    const HighlightHelper* ReinforceSpotlight() const { return highlightHelper.get(); }
    TutorialState* DynamicTutorial() const { return dynamicTutorial.get(); }
    TutorialState* HeroSpellTutorial1() const { return dynamicHeroSpellTutorial1.get(); }
    TutorialState* HeroSpellTutorial2() const { return dynamicHeroSpellTutorial2.get(); }
    TutorialState* ChargesDepletedTutorial() const { return dynamicHeroSpellChargesDepletedTutorial.get(); }
    const std::vector<std::unique_ptr<TutorialState>>& UnitTutorials() const { return unitTutorials; }
    DynamicMoveTutorial* InvalidMoveHelp() const { return dynamicMoveTutorial.Get(); }
    const InvalidMove& GetInvalidMove() const { return invalidMove; }
    MoveHint& TimedMoveHint() const { return *timedMoveHint; }
    float MoveHintTimer() const { return moveHintTimer; }
    bool UsesMoveHints() const { return useMoveHints; }
    int SpamInputCount() const { return spamInputCount; }
    TutorialContainer* Container() const { return tutorialContainer.Get(); }

private:
    bool Suppressed() const;
    /// The battle has its result: the HUD that the lessons point at has gone, and none of them starts any more.
    bool IsBattleDecided() const;
    /// Where the popups go.
    Node* TutorialRoot() const;
    std::unique_ptr<TutorialState> CreateTutorialPopup(const Tutorial* tutorial, const std::string& tutorialDialogId);
    /// The tutorial of the dynamic slot, which replaces the one there.
    void TryDynamic(bool allowed, const Tutorial* tutorial, const char* id, FtueStep step, bool showAtOnce);
    void CompleteStep(FtueStep step);
    bool IsLevelTutorialCompleted(const Tutorial& tutorial) const;
    /// The first-time step that remembers a level tutorial without one of its own; empty where none is kept.
    std::string LevelTutorialStep(const Tutorial& tutorial) const;
    int Turn() const;
    int Moves() const;
    void ShowInvalidMoveHelp();
    void HideInvalidMoveHelp();
    void ShowReinforceSpotlight();
    void PlaceReinforceSpotlight();
    void HideReinforceSpotlight();
    void HideTimedHint();
    /// Whether a screen or popup stands over the battle and its HUD, so that the board is under its shade.
    bool IsScreenOverTheBattle() const;
    void UpdateMoveHint();
    void CheckSpellCharges();

    void TryHeroSpellTutorial1();
    /// Whether the battle gives the player a hero spell to cast, which the spells' first lesson points at.
    bool PlayerHasHeroSpells() const;
    /// Whether the level's own lesson has nothing more to show from `turn` on.
    bool IsLevelLessonOver(int turn) const;
    void TryHeroSpellTutorial2();
    void TryGuildChallengeOffensive();

    void OnTurnStart(Side side, int turn, int movesThisTurn);
    /// A player who has cast a spell knows how: the lesson that says to tap a lit spell is no longer due.
    void OnSpellCast(Side side, int spellIndex);
    void OnStartMove(Side side, int movesLeft);
    void OnPlayerMoved();
    void OnPlayerInputEnabled();
    void OnPlayerTurnEnd();
    void OnPlayerTurnForceEnd();
    void OnValidMove(Side side);
    void OnInvalidMove(bool selectableType, bool attacking);
    void OnPlayerTakeDamage();
    void OnBoardTakeDamage(Board& board);
    void OnSpamInput();
    void OnBehaviorTutorial(const std::string& tutorialName, bool showOnce);
    void OnLevelStart();

    std::unique_ptr<TutorialState> tutorialState;
    std::unique_ptr<TutorialState> dynamicTutorial;
    std::unique_ptr<TutorialState> dynamicHeroSpellTutorial1;
    std::unique_ptr<TutorialState> dynamicHeroSpellTutorial2;
    std::unique_ptr<TutorialState> dynamicHeroSpellChargesDepletedTutorial;
    std::vector<std::unique_ptr<TutorialState>> unitTutorials;
    std::unique_ptr<MoveHint> timedMoveHint;
    /// The move that the timed hint shows, which its search completes.
    ForcedMove timedMove;
    float moveHintTimer = 0;
    bool useMoveHints = true;
    std::unique_ptr<HighlightHelper> highlightHelper;
    std::vector<Highlight> spotlightHighlights;
    /// Wide enough to take in the button and the board's corner beside it.
    static constexpr Vector2 kReinforceSpotlightSize{300, 300};
    OptionalRef<DynamicMoveTutorial> dynamicMoveTutorial;
    InvalidMove invalidMove;
    int spamInputCount = 0;
    bool pausing = false;
    bool playerIsUsingSpellWithCharges = false;
    const std::vector<BehaviorTutorial>* behaviorTutorials = nullptr;
    OptionalRef<TutorialContainer> tutorialContainer;
    /// The container's canvas, which holds the popups on the menu canvas.
    OptionalRef<Node> popupCanvas;
    std::unique_ptr<GameLogicLocalizationParameters> gameLocalizationParameters;
    TutorialParts parts;

    GameLogic& gameLogic;
    GameRoundValues gameRoundValues;
    const TweakValues& tweakValues;
    const GameViewSetup& gameViewSetup;
    UserProgression* userProgression;
    FtueTrackingService* ftueTrackingService;
    GameStats& gameStats;
    const MenuSetup* menuSetup;
    MenuSystems* menuSystems;
    GameViews* gameViews;
    HeroGearManager* heroGearManager;
    const Settings& settings;
    const AiConfig* aiConfig;
    bool destroyed = false;
};

}  // namespace grix
