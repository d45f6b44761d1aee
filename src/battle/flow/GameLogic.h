#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/Tracked.h"
#include "battle/flow/GameAction.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameState.h"
#include "battle/flow/GameStats.h"
#include "battle/flow/GrixRandom.h"
#include "core/math/Fix64.h"

namespace grix {

class BehaviorFactory;
class Board;
class BoardHints;
class GameChanger;
class GameConfig;
class GameEndDecider;
class LevelEditorState;
class Matcher;
class Settings;
class SkillHelper;
class SkillManager;
class UnitLootDecider;
class VictorySequence;
class WaveSpawner;
struct BattleConfig;
struct BattleProgressionData;
struct GameLogicConfig;
struct Level;
struct SkillData;
struct SkillDefinition;
struct TweakValues;
struct Universe;
struct WaveItem;

/// Runs one battle, a tick of 1/60 s at a time. It owns the boards and everything on them; the same configuration,
/// seed and actions always give the same battle. Views follow through the event buses and never feed back.
///
/// A driver calls `FixedUpdate`, lets replays, bots and the tutorial act, and then calls `PostFixedUpdate`.
class GameLogic final : public IGameRandomProvider, public Tracked {
public:
    GameLogic(const GameLogicConfig& gameLogicConfig, const TweakValues& tweakValues, const Universe& universe,
              const GameConfig& gameConfig, const Settings& settings);
    ~GameLogic() override;
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    /// Builds the battle from an initialised configuration. A second call replaces the first battle.
    void StartLevel(std::shared_ptr<BattleConfig> config, std::shared_ptr<BattleProgressionData> progressionData);
    /// One logic tick. A tick in which nothing happens allocates nothing.
    void FixedUpdate();
    /// Applies a drop that was queued while the board settled.
    void PostFixedUpdate();
    /// Silences the bus, releases the mode's rules and clears the boards.
    void Destroy();

    /// `pausing` stops the whole tick; `blocking` holds only the turn, while skills and movement go on.
    void SetPaused(bool blocking, bool pausing);
    bool IsPaused() const { return paused; }
    bool IsBlocking() const { return blockInput; }

    // The state of the battle

    /// Logs an error and throws before `StartLevel`.
    IRandomIntGenerator& GetGameRandom() override;
    std::string GetRandomLog() const;
    Board& GetBoard(Side side) const;
    Side GetTurnSide() const { return gameState ? gameState->turnSide : Side::Player; }
    GameState::State GetState() const { return gameState ? gameState->state : GameState::State::StartLevel; }
    int GetTurn() const { return gameState ? gameState->turn : 0; }
    int GetMove() const { return movesUsedThisTurn; }
    bool IsGameRunning() const;
    /// Whether the enemy side is played, by a bot or a person, and not just filled with waves.
    bool EnemyHasMoves() const;
    /// Whether everything is at rest and a side that has moves is waiting for one.
    bool IsStable() const;

    int GetMovesThisTurn() const;
    int GetMovesUsedThisTurn() const { return movesUsedThisTurn; }
    int GetNumMovesLeft() const { return GetMovesThisTurn() - movesUsedThisTurn; }
    /// The units a side may still call in. Can be negative.
    int GetNumberOfReinforcements(Side side) const;
    int GetMana(Side side) const;
    int GetMaxMana(Side side) const;
    /// -1 in a battle without a turn limit.
    int GetNumTurnsLeft() const;
    int GetTurnsLeftToBoss() const;

    WaveSpawner& GetWaveSpawner() const { return *waveSpawner; }
    SkillManager& GetSkillManager() const { return *skillManager; }
    Matcher& GetMatcher() const { return *matcher; }
    /// The rules of the game mode; null in a plain battle.
    GameChanger* GetGameChanger() const { return gameChanger.get(); }

    // Actions

    /// Applies an action; true when it was accepted. `GameCommander` also records it.
    bool DoAction(const GameAction& action);
    /// Null removes the validator.
    void SetActionValidator(IGameActionValidator* validator) { actionValidator = validator; }
    /// Asks the validator, if there is one.
    bool IsValidAction(GameActionType type, Vector2i target, int value, Side side, UnitElement element) const;

    /// A bot also waits for its own board to come to rest.
    bool AcceptsUserInput(Side side, bool bot) const;
    bool AcceptsUserScreenInput() const { return !queuedAction; }
    bool CanPlayerReasonablyDoActions() const;
    bool IsSelectable(const Unit* unit) const;
    /// The last row of the column whose unit is not charging, or -1.
    int GetFirstSelectableRow(const Board& board, int column) const;
    bool CanPlayerDeleteUnits() const;
    bool CanEndTurn() const;
    bool CanReinforce() const;
    bool CanPressReinforce() const;
    /// The spell in one of the side's slots, or null.
    std::shared_ptr<SkillData> GetSkill(Side side, int index) const;
    bool CanCastSpell(int index, bool allowNonDefault) const;
    /// Whether this is one of the two spells that every hero has.
    bool IsDefaultSpell(const SkillDefinition* skill) const;
    bool HasEnoughManaToCastSpell(Side side) const;

    void UpdateSelectionTarget(bool hasTarget, Vector2i point);
    void SetPickupColumn(int column);
    void SetPickupRow(int row);
    void Deselect(Side side);
    /// Moves a unit of the active board as soon as everything is at rest.
    void ForceMoveWhenStable(Vector2i from, Vector2i to);
    /// Gives the side on turn one move back.
    void AddMove();
    /// Fills the mana of the side on turn.
    void FillEnergy();

    // For the rules of game modes

    void SpawnReinforcements(Side side, int amount, UnitElement preferElement);
    void SetWaitForStable(bool wait) { waitForStable = wait; }
    void SetForceUnstable(bool force) { forceUnstable = force; }

    // The end of the battle

    /// Carries a result out, deciding it first when it is `None`. True when the battle has ended.
    bool TryEndGame(bool quit = false, ResultType result = ResultType::None, ResultReason reason = ResultReason::None);
    /// Ends the battle when one of its counted objectives is reached.
    bool TryEndGameEvent();
    void Win(ResultReason reason);
    void Defeat();
    void QuitLevel();
    void CheatWin();
    /// With `fast`, the victory outro is skipped.
    void CheatWin(bool fast);
    void CheatLose();
    /// Turns a defeat back into a running battle, at full or at a quarter of the hit points.
    void ReviveGame(bool fullHealth);
    /// Whether the victory sequence is waiting for the boss outro to be played.
    bool ShouldInitOutro();
    void EndOutro();

    // Statistics and replays

    void SetAutoplayUsed(bool used);
    void UpdateGameSpeed(int speed);
    /// Notes the player's spell of that slot in the in-game events.
    void CreateSpellEvent(int slot);
    void SetReplayRunning(bool running) { replayRunning = running; }
    bool IsReplayRunning() const { return replayRunning; }
    /// A developer's win that skips the end of battle's staging.
    bool IsFastWin() const { return fastWin; }
    bool AreSkillsRunning() const { return SkillsRunning(); }

    // The level editor and test tools

    /// The battle scene shares its own state with the logic and the views.
    void SetLevelEditorState(std::shared_ptr<LevelEditorState> state);
    LevelEditorState& GetLevelEditorState() const { return *levelEditorState; }
    void StartEditor();
    /// Clears both boards and shows the wave, or the reinforcement, of that number.
    void EditorSetBoardWave(int turn, bool reinforcement);
    void EditorRemoveUnit(Side side, Vector2i position);
    void EditorAddUnit(Side side, Vector2i position, const WaveItem& item);
    void EditorMoveItem(Side side, Vector2i from, Vector2i to);
    /// Puts the battle into `state` on the player's turn 0, and ends all running skills.
    void ResetTurnState(GameState::State state);
    void ResetGameState();

    const GameLogicConfig& gameLogicConfig;
    const TweakValues& tweakValues;
    const Universe& universe;
    const GameConfig& gameConfig;
    const Settings& settings;

    GameEvents gameEvents;
    GameStats gameStats;
    std::unique_ptr<SkillManager> skillManager;
    std::unique_ptr<BehaviorFactory> behaviorFactory;
    std::shared_ptr<LevelEditorState> levelEditorState;

    // Made by `StartLevel`
    const Level* level = nullptr;
    std::shared_ptr<BattleConfig> battleConfig;
    std::shared_ptr<BattleProgressionData> battleProgressionData;
    std::unique_ptr<GameState> gameState;
    std::unique_ptr<SkillHelper> skillHelper;
    std::unique_ptr<Board> playerBoard;
    std::unique_ptr<Board> enemyBoard;
    std::unique_ptr<BoardHints> enemyBoardHints;
    std::unique_ptr<GameEndDecider> gameEndDecider;
    std::unique_ptr<UnitLootDecider> unitLootDecider;

    /// Whether the last action was a select that was refused.
    bool didAFailedSelect = false;

private:
    struct ForcedMove {
        Vector2i pos;
        Vector2i target;
    };

    Board& ActiveBoard() const { return GetBoard(GetTurnSide()); }
    Board& OtherBoard() const { return GetBoard(GetTurnSide() == Side::Player ? Side::Enemy : Side::Player); }
    Side StartingSide() const { return enemyStarts ? Side::Enemy : Side::Player; }
    bool IsIntro() const;
    bool SkillsRunning() const;

    // The work of each step of a turn
    void UpdateState();
    void StepStartLevel();
    void StepStartTurn();
    void StepStartTurn2();
    void StepGrow();
    void StepDelayDown();
    void StepSpawn();
    void StepWaitForInput();
    void StepAttack();
    void StepEndSubTurn();
    void StepEndSubTurn2();
    void StepEndTurn();
    void StepVictorySequence();
    /// Whether to keep waiting for the boards to come to rest.
    bool StepWaitForStable();
    /// Raises the start of a turn and, on a level that reinforces by itself, calls the reinforcements in.
    void RaiseStartTurn();

    bool TryMatch();
    /// True while the attack phase of the side has attacks going on.
    bool Attack(Side side);
    bool UnitsWillAttackAtTurnEnd() const;
    void PlayerMoved();
    bool Spawn(Board& board);
    void SpawnReinforcement(bool initial, Side side, bool finalAttack);
    void CreateMatchedEvents();

    // The handlers of the actions
    bool Select(int unitId, Side side);
    bool DropSelectedAt(Vector2i at, Side side);
    bool DeleteUnit(int unitId, Side side);
    bool Reinforce(Side side);
    bool EndTurn(Side side);
    bool ActivateSkill(Side side, int index, UnitElement element);
    bool KillUnit(Side side, int unitId);
    bool PokeUnit(Side side, int unitId);
    bool StunUnit(Side side, int unitId);

    // The end of the battle
    void OnUnitDied(Unit& unit, bool afterAttack);
    void OnFakeDropLoot(const UnitTypeConfig* lootUnitType, Unit& sourceUnit, bool killed,
                        std::optional<Vector2i> position);
    /// A unit whose death wins the level was killed: a fair win, unlike the cheat.
    void OnForceWin();
    /// Deals the enemy's remaining hit points, unless the mode makes the win itself, and ends the battle.
    void ForceWinWithoutCheatMark();
    void HandleLootForEnemyKilled(Unit& unit, const UnitTypeConfig* type, int level, std::optional<Vector2i> position);

    std::unique_ptr<GrixRandom> gameRandom;
    std::unique_ptr<Matcher> matcher;
    std::unique_ptr<WaveSpawner> waveSpawner;
    std::unique_ptr<GameChanger> gameChanger;
    /// Only while the victory outro runs.
    std::unique_ptr<VictorySequence> victorySequence;
    IGameActionValidator* actionValidator = nullptr;

    /// A drop that was accepted while the board settled. No other action is taken until it is applied.
    std::optional<GameAction> queuedAction;
    std::optional<ForcedMove> forceMoveWhenStable;
    int movesUsedThisTurn = 0;
    /// Reinforcements called so far, not counting the initial ones.
    int reinforceNo = 0;
    /// Seconds before the turn may end, so that the last match can be seen.
    Fix64 endTurnDelay;
    AttackTrigger currentTriggerInAttackPhase = AttackTrigger::AfterAttackDelay;
    /// Ticks counted by the developers' frame skip.
    int waitFrames = 0;
    /// The frame of the set-up step's first working tick, from which its timings count; -1 before it.
    int startLevelFirstFrame = -1;
    /// Filled anew for each question to the validator.
    mutable GameAction validateAction;

    bool paused = false;
    bool blockInput = false;
    bool destroyed = false;
    bool replayRunning = false;
    bool enemyStarts = false;
    bool didCoinFlip = false;
    bool didEndGame = false;
    bool fastWin = false;
    bool victorySequenceStarted = false;
    /// No step of the turn runs while this is set.
    bool waitForStable = false;
    bool forceUnstable = false;
    bool activeBoardStableChanged = false;
    /// Skills were running at the last check.
    bool attacksWereRunning = false;
    bool didAttackInAttackPhase = false;
    /// A move was made since the board was last at rest.
    bool playerMoved = false;
};

}  // namespace grix
