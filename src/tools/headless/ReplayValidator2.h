#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"

namespace grix {

class GameCommander;
class GameLogic;
class HeadlessGlobals;
class HeadlessTutorial;
class ReplayDraftAnswer;
class ReplayManager;
struct GameEndData;
struct Tutorial;
struct ReplayData;

/// Checks that a recorded battle replays the same: it rebuilds the battle without views from the replay's own
/// configuration, feeds the recorded actions back as fast as the processor allows, and reports whether each action
/// was taken, whether the snapshots matched and whether the battle reached the recorded score. One per replay.
class ReplayValidator2 : public Tracked {
public:
    struct ValidationResult {
        /// Every action was taken, every snapshot compared matched, and the battle did not run past its limit.
        bool validationSuccessful = false;
        /// The replayed battle ended with the score that the replay holds.
        bool scoresIdentical = false;
    };

    /// One hour of battle at 60 ticks a second.
    static constexpr int kMaxSteps = 216000;
    /// About 30 s of battle after the last action for the battle to reach its end.
    static constexpr int kMaxEndFrames = 1801;

    ReplayValidator2();
    ~ReplayValidator2();
    ReplayValidator2(const ReplayValidator2&) = delete;
    ReplayValidator2& operator=(const ReplayValidator2&) = delete;

    /// False for no replay. The battle's own errors are not caught.
    bool Validate(std::shared_ptr<ReplayData> replayData);
    const ValidationResult& GetValidationResult() const { return validationResult; }
    /// The battle was played under this level tutorial and is replayed under the same one, its forced moves held
    /// until the tutorial asks for them. Without it the battle replays under none, as a replay does not say whether
    /// one ran: what a tutorial allowed, the battle allows too, while a tutorial that the player record would choose
    /// now refuses a battle that was played freely.
    void SetPlayedTutorial(const Tutorial* tutorial) { playedTutorial = tutorial; }
    /// The battle ended. Unset after a replay that stopped short of its end.
    const GameEndData* GetResult() const { return result.get(); }
    /// The battle asked for a crusade draft that the replay does not hold.
    bool RanOutOfDrafts() const { return ranOutOfDrafts; }
    /// The rebuilt battle refused a recorded action.
    bool DidMoveFail() const { return moveFailed; }
    bool DidSnapshotsFail() const { return snapshotsFailed; }
    /// The battle ran past the step limit.
    bool WasAborted() const { return abort; }
    /// Of the replayed battle, once it has ended.
    int GetReplayedScore() const { return replayedScore; }
    /// The ticks that the last validation ran.
    int GetSteps() const { return step; }
    /// Why the last validation failed, each reason once, or empty when it succeeded.
    std::string DescribeFailure() const;

    void StepLogic();

    /// The score that the replay records: the boss arena's, else the damage dealt to the enemy.
    static int GetScore(const GameEndData& endData, const GameRoundValues& roundValues);

private:
    void OnGameResultDecided(ResultType resultType, ResultReason reason);
    void Done();
    void Release();

    std::unique_ptr<GameLogic> gameLogic;
    std::shared_ptr<ReplayData> replayDataToValidate;
    std::unique_ptr<ReplayData> replayDataFromValidation;
    std::unique_ptr<ReplayManager> replayManager;
    std::unique_ptr<GameCommander> gameCommander;
    std::unique_ptr<ReplayDraftAnswer> draftAnswer;
    /// The level's tutorial as the battle's action validator, where the level has one.
    std::unique_ptr<HeadlessTutorial> tutorial;
    /// Set when the caller knows the tutorial the battle was played under.
    const Tutorial* playedTutorial = nullptr;
    HeadlessGlobals* headlessGlobals = nullptr;
    bool done = false;
    bool abort = false;
    bool moveFailed = false;
    bool snapshotsFailed = false;
    bool ranOutOfDrafts = false;
    int replayedScore = 0;
    std::chrono::steady_clock::time_point startTime;
    std::shared_ptr<GameEndData> result;
    int step = 0;
    int endFrames = 0;
    GameRoundValues gameRoundValues;
    ValidationResult validationResult;
};

}  // namespace grix
