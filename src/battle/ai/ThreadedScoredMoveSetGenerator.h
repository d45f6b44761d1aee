#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/ai/ScoredMoveSet.h"
#include "battle/ai/ScoredMoveSetGenerator.h"
#include "battle/ai/WorkerPool.h"

namespace grix {

/// Cuts one move search into slices, runs each on a worker with its own `ScoredMoveSetGenerator`, and merges their
/// best sets. The battle's thread starts a search and polls it each tick; the workers search a copy of the position
/// taken at the start, so the battle goes on, or is destroyed, while they think. Slices that do not start within
/// `MAX_THREAD_START_TIME` or do not finish within `MAX_THREAD_RUNNING_TIME` are given up.
class ThreadedScoredMoveSetGenerator {
public:
    static constexpr float MAX_THREAD_RUNNING_TIME = 6.0F;
    static constexpr float MAX_THREAD_START_TIME = 3.0F;
    static constexpr int kMaxSlices = 32;

    using CompleteCallback = std::function<void(std::optional<ScoredMoveSet>)>;

    /// `sliceCount` 0 takes the device's: four for each processor, at most `kMaxSlices`.
    ThreadedScoredMoveSetGenerator(const AiConfig* scores, Board& board, GameLogic& gameLogic, bool onlyColumns,
                                   bool allowReinforce, bool disableWalls, bool useUnitScoreOverrides,
                                   int sliceCount = 0);
    ~ThreadedScoredMoveSetGenerator();
    ThreadedScoredMoveSetGenerator(const ThreadedScoredMoveSetGenerator&) = delete;
    ThreadedScoredMoveSetGenerator& operator=(const ThreadedScoredMoveSetGenerator&) = delete;

    static int SliceCountFor(int processors);

    /// Starts a search, when none is running. The callback is called once, from `UpdateCalculating`.
    void CalculateBestMoveSetAsync(int maxMoves, CompleteCallback callback);
    /// `frameSeconds` is the real time since the last poll, by which the slices' limits are counted.
    void UpdateCalculating(float frameSeconds);
    bool IsCalculating() const { return isCalculating; }
    /// Takes effect from the next search on.
    void SetAllowSunBurst(bool allow) { allowSunBurst = allow; }
    /// The battle refused the spell of that slot: no search proposes it again this turn.
    void RefuseSpellThisTurn(int slot);

    int GetSliceCount() const { return sliceCount; }
    /// Slices given up in the current or last search.
    int GetAbandonedThisBatch() const { return abandonedThisBatch; }

private:
    struct ThreadSetup {
        ThreadSetup(std::unique_ptr<ScoredMoveSetGenerator> generator) : moveSetGenerator(std::move(generator)) {}

        int loadDivider = 0;
        int loadIndex = 0;
        std::unique_ptr<ScoredMoveSetGenerator> moveSetGenerator;
        int maxMoves = 0;
        std::optional<ScoredMoveSet> result;
        bool started = false;
        bool done = false;
        bool abandoned = false;
        float timer = 0;
        std::shared_ptr<WorkerPool::WorkItem> workItem;
    };

    std::shared_ptr<ThreadSetup> CreateThreadSetup(int index) const;
    static void DoThreadedWork(ThreadSetup& slice, const AiSearchPosition& position);
    bool CheckThreads(float frameSeconds);
    void Abandon(size_t index);

    const AiConfig* scores;
    Board& board;
    GameLogic& gameLogic;
    bool onlyColumns;
    bool allowReinforce;
    bool disableWalls;
    bool useUnitScoreOverrides;
    int sliceCount;
    bool allowSunBurst = true;
    bool isCalculating = false;
    int abandonedThisBatch = 0;
    RefusedSpells refusedSpells;
    CompleteCallback completeCallback;
    IntBasedMersenneTwister random{0};
    std::vector<std::shared_ptr<ThreadSetup>> threadSetups;
    std::vector<std::shared_ptr<ThreadSetup>> abandonedThreadSetups;
    /// Last, so that it is shut down before the slices go.
    std::unique_ptr<WorkerPool> threadPool;
};

}  // namespace grix
