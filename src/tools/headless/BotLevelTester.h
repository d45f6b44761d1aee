#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {

class Board;
class Bot;
class BotDraftAnswer;
class BotManager;
class GameCommander;
class GameLogic;
class HeadlessGlobals;
class HeadlessTutorial;
class ReplayManager;
struct AiConfig;
struct BattleProgressionData;
struct Encounter;
struct HeroStats;
struct ReplayData;
struct StartEncounterContext;

/// Plays one battle of an encounter to its end without any view: the battle, its recorder and one or two bots are
/// stepped back to back, and the outcome, time, turns and recording come back as a `LevelTestResult`. The bots act at
/// playback's pace, so that the recording replays exactly. One per battle.
class BotLevelTester : public Tracked {
public:
    /// Makes the bot that plays the player's board of a battle.
    using PlayerBotFactory = std::function<std::unique_ptr<Bot>(Board& board, GameLogic& gameLogic)>;

    BotLevelTester();
    ~BotLevelTester();
    BotLevelTester(const BotLevelTester&) = delete;
    BotLevelTester& operator=(const BotLevelTester&) = delete;

    /// The hero stats give only the hero's level. `enemyAiConfig` plays the enemy of a PvP encounter. A programming
    /// error in the battle is recorded, its replay saved, and passed on.
    LevelTestResult TestPlay(std::shared_ptr<Encounter> encounter, const HeroStats& heroStats, bool validateReplay,
                             int timeoutMs, const AiConfig& aiConfig, const AiConfig& enemyAiConfig);
    /// A plausible result, made up without playing, for trying the simulator's batches quickly.
    LevelTestResult DummyPlay(std::shared_ptr<Encounter> encounter, const HeroStats& heroStats);

    /// The search's work is split this many ways; 0 lets the machine decide.
    void SetSliceCount(int count) { sliceCount = count; }
    /// The round that a crusade battle starts from; without one the battle makes its own.
    void SetBattleProgressionData(std::shared_ptr<BattleProgressionData> data) {
        battleProgressionData = std::move(data);
    }

    /// The start that a back end answered, whose seeds the battle plays with, so that the back end rolls the same
    /// kill loot; without one the battle draws seeds of its own.
    void SetStartContext(std::shared_ptr<StartEncounterContext> context) { startContext = std::move(context); }

    /// Whether the recording takes a snapshot each time the battle comes to rest, as a kept replay does.
    void SetSaveSnapshots(bool save) { saveSnapshots = save; }
    /// Ends the recording, unfinished, once the player's turn of this number waits for the bot; 0 plays to the end.
    void SetStopAtPlayerTurn(int turn) { stopAtPlayerTurn = turn; }
    /// Plays it as the intro's battle, with the intro's own pacing.
    void SetIntro(bool intro) { isIntro = intro; }
    /// Plays a level that has a tutorial under it, the player making its forced moves, and validates the replay under
    /// the same tutorial; otherwise the bots play the level freely, as a test of its balance does.
    void SetUnderTutorial(bool under) { underTutorial = under; }
    /// Called with the battle after each of its ticks, for a tool that follows how it goes.
    void SetOnTick(std::function<void(const GameLogic&)> observer) { onTick = std::move(observer); }
    /// Has a bot of the tool's own play the player's side, in place of the one that the bot tuning chooses: a model
    /// of a player that no tuning of the battle AI plays like. An empty factory keeps the tuning's bot.
    void SetPlayerBot(PlayerBotFactory factory) { playerBotFactory = std::move(factory); }

    void StepLogic();

private:
    void FillStart(const Encounter& encounter);
    void StartBots(const Encounter& encounter, const AiConfig& aiConfig, const AiConfig& enemyAiConfig);
    void SaveCrashReplay();
    /// The player's share of a tick while the level's tutorial demands a move: the player makes that move, at the
    /// bots' pace.
    void PlayForcedMove();
    void OnGameResultDecided(ResultType resultType, ResultReason reason);
    void Release();

    std::unique_ptr<GameLogic> gameLogic;
    std::unique_ptr<ReplayData> replayData;
    std::unique_ptr<GameCommander> gameCommander;
    std::unique_ptr<ReplayManager> replayManager;
    std::unique_ptr<BotManager> playerBotManager;
    std::unique_ptr<BotManager> enemyBotManager;
    std::unique_ptr<BotDraftAnswer> draftAnswer;
    /// The level's tutorial as the battle's action validator, where the level has one.
    std::unique_ptr<HeadlessTutorial> tutorial;
    /// Ticks to wait before the next forced action.
    int forcedMoveDelay = 0;
    bool underTutorial = false;
    HeadlessGlobals* headlessGlobals = nullptr;
    bool done = false;
    bool abort = false;
    int stopAtPlayerTurn = 0;
    bool isIntro = false;
    int sliceCount = 0;
    bool saveSnapshots = false;
    std::shared_ptr<BattleProgressionData> battleProgressionData;
    std::shared_ptr<StartEncounterContext> startContext;
    std::function<void(const GameLogic&)> onTick;
    PlayerBotFactory playerBotFactory;
    std::chrono::steady_clock::time_point startTime;
    LevelTestResult result;
    GameRoundValues gameRoundValues;
};

}  // namespace grix
