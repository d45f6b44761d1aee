/*
 * Splits one move search over a worker pool and collects the answers by polling.
 * `CalculateBestMoveSetAsync` copies the position, resets the slices and queues them;
 * `DoThreadedWork` then searches on a worker and leaves a result and a flag in its slice.
 * `UpdateCalculating` counts the time, replaces late slices and, once all are done, merges the
 * results and calls the callback. Flags, timers and results are shared under `threadLock`, but the
 * search itself runs outside it, so a slice's generator may be touched only while no worker holds
 * that slice.
 */
#include "battle/ai/ThreadedScoredMoveSetGenerator.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

#include "battle/board/Board.h"
#include "battle/flow/GameLogic.h"
#include "core/logging/GrixLogger.h"
#include "settings/GlobalGameData.h"

namespace grix {

namespace {

constexpr int kSlicesPerProcessor = 4;

/// Guards the flags, timers and results of every slice of every search, and the check that gives slices up.
std::mutex threadLock;

}  // namespace

// Two processors give 8 slices and eight give 32; sixteen would give 64 and are cut to 32.
// `hardware_concurrency` may report 0 when the number is unknown, which counts as one processor,
// so 4 slices.
int ThreadedScoredMoveSetGenerator::SliceCountFor(int processors) {
    return std::min(kMaxSlices, kSlicesPerProcessor * std::max(1, processors));
}

// The pool gets one thread for each slice, so that none has to wait for another to end. It reads
// `this->sliceCount`, the resolved number, as the parameter may be 0; that works because the pool
// is declared after it.
ThreadedScoredMoveSetGenerator::ThreadedScoredMoveSetGenerator(const AiConfig* scores, Board& board,
                                                               GameLogic& gameLogic, bool onlyColumns,
                                                               bool allowReinforce, bool disableWalls,
                                                               bool useUnitScoreOverrides, int sliceCount)
    : scores(scores),
      board(board),
      gameLogic(gameLogic),
      onlyColumns(onlyColumns),
      allowReinforce(allowReinforce),
      disableWalls(disableWalls),
      useUnitScoreOverrides(useUnitScoreOverrides),
      sliceCount(sliceCount > 0 ? std::min(sliceCount, kMaxSlices)
                                : SliceCountFor(static_cast<int>(std::thread::hardware_concurrency()))),
      threadPool(std::make_unique<WorkerPool>("AI move search", this->sliceCount, 2 * this->sliceCount)) {
    threadSetups.reserve(kMaxSlices);
    for (int index = 0; index < this->sliceCount; ++index) {
        threadSetups.push_back(CreateThreadSetup(index));
    }
    GrixLogger::LogDebug("{}", threadPool->Statistics());
}

// Blocks until the slices that are already running have ended; those still queued never start.
ThreadedScoredMoveSetGenerator::~ThreadedScoredMoveSetGenerator() {
    threadPool->Shutdown();
}

std::shared_ptr<ThreadedScoredMoveSetGenerator::ThreadSetup> ThreadedScoredMoveSetGenerator::CreateThreadSetup(
    int index) const {
    return std::make_shared<ThreadSetup>(std::make_unique<ScoredMoveSetGenerator>(
        scores, board, gameLogic, onlyColumns, allowReinforce, disableWalls, useUnitScoreOverrides, index, false));
}

// A search that is already running does not see the refusal: it goes into the position taken when
// the next one starts.
void ThreadedScoredMoveSetGenerator::RefuseSpellThisTurn(int slot) {
    refusedSpells.Refuse(slot, gameLogic.GetTurn());
}

// Must not be called during a search: it would reset slices that workers still hold and replace
// the callback that the first caller waits for.
void ThreadedScoredMoveSetGenerator::CalculateBestMoveSetAsync(int maxMoves, CompleteCallback callback) {
    abandonedThisBatch = 0;
    isCalculating = true;
    completeCallback = std::move(callback);

    // Taken here, on the battle's thread: the workers read only this copy.
    auto position =
        std::make_shared<const AiSearchPosition>(threadSetups.front()->moveSetGenerator->TakePosition(refusedSpells));
    // In test mode the first slice runs on the calling thread, after the others are queued, so
    // this method returns only when that slice has ended.
    const bool inline0 = GlobalGameData::testMode;

    for (size_t index = 0; index < threadSetups.size(); ++index) {
        const std::shared_ptr<ThreadSetup>& slice = threadSetups[index];
        {
            const std::scoped_lock lock(threadLock);
            slice->maxMoves = maxMoves;
            slice->result.reset();
            slice->timer = 0;
            slice->started = false;
            slice->done = false;
            // Tells the generator which share is its own: with 8 slices, the fourth gets divider 8
            // and index 3.
            slice->loadDivider = sliceCount;
            slice->loadIndex = static_cast<int>(index);
        }
        // No worker holds a current slice now, so its generator may be changed.
        slice->moveSetGenerator->SetAllowSunBurst(allowSunBurst);
        if (index == 0 && inline0) {
            continue;
        }
        // The work holds shared ownership of slice and position, so both outlive this call and a
        // later replacement of the slice in `threadSetups`.
        slice->workItem = threadPool->Queue([slice, position] { DoThreadedWork(*slice, *position); });
    }

    if (inline0) {
        DoThreadedWork(*threadSetups.front(), *position);
    }
}

void ThreadedScoredMoveSetGenerator::DoThreadedWork(ThreadSetup& slice, const AiSearchPosition& position) {
    {
        const std::scoped_lock lock(threadLock);
        // Catches a slice given up after its item passed the pool's own check for cancelling.
        // Marking it done lets `UpdateCalculating` free it.
        if (slice.abandoned) {
            slice.done = true;
            return;
        }
        // The timer starts over, so waiting does not eat into the running time: a slice that
        // waited 2 seconds still has its full 6.
        slice.timer = 0;
        slice.started = true;
    }

    try {
        // Searched without the lock, else the slices would run one after another and the poll
        // would block. Result and flag are then set under one lock, so a slice seen as done has
        // its result in place.
        std::optional<ScoredMoveSet> result =
            slice.moveSetGenerator->CalculateBestMoveSet(position, slice.maxMoves, slice.loadDivider, slice.loadIndex);
        const std::scoped_lock lock(threadLock);
        slice.result = std::move(result);
        slice.done = true;
    } catch (const std::exception& error) {
        {
            const std::scoped_lock lock(threadLock);
            // A failed slice counts as done with the empty result from its reset, so the search
            // still completes with what the others found.
            slice.done = true;
        }
        GlobalGameData::uploadThreadErrorLogsAfterBattle = true;
        // Kept here rather than passed on: an exception that leaves a worker would end the process.
        GrixLogger::LogError("CalculateBestMoveSet threw error: {}", error.what());
    }
}

bool ThreadedScoredMoveSetGenerator::CheckThreads(float frameSeconds) {
    const std::scoped_lock lock(threadLock);
    bool allDone = true;
    for (size_t index = 0; index < threadSetups.size(); ++index) {
        ThreadSetup& slice = *threadSetups[index];
        if (slice.done) {
            continue;
        }
        // Stays false even if the slice is given up just below: its replacement is done, but only
        // the next poll sees that and completes the search.
        allDone = false;
        slice.timer += frameSeconds;
        if (!slice.started && slice.timer > MAX_THREAD_START_TIME) {
            GrixLogger::LogError("Thread exceeded max allowed starting time.");
            GrixLogger::LogDebug("{}", threadPool->Statistics());
            Abandon(index);
        } else if (slice.started && slice.timer > MAX_THREAD_RUNNING_TIME) {
            GrixLogger::LogError("Thread exceeded max allowed running time");
            GrixLogger::LogDebug("{}", threadPool->Statistics());
            Abandon(index);
        }
    }
    return allDone;
}

// Under the lock.
void ThreadedScoredMoveSetGenerator::Abandon(size_t index) {
    ++abandonedThisBatch;
    std::shared_ptr<ThreadSetup>& slot = threadSetups[index];
    slot->abandoned = true;
    if (slot->workItem) {
        WorkerPool::Cancel(*slot->workItem);
    }
    // A worker that is still on it finishes into the old object, whose result nobody reads.
    abandonedThreadSetups.push_back(slot);
    // The old generator may still be in use, so the slot gets a new one. Marked done and without a
    // result, it does not hold up this search and is ready for the next.
    slot = CreateThreadSetup(static_cast<int>(index));
    slot->done = true;
}

void ThreadedScoredMoveSetGenerator::UpdateCalculating(float frameSeconds) {
    if (isCalculating && CheckThreads(frameSeconds)) {
        std::optional<ScoredMoveSet> best;
        {
            const std::scoped_lock lock(threadLock);
            for (const std::shared_ptr<ThreadSetup>& slice : threadSetups) {
                best = ScoredMoveSetGenerator::PickBest(best, slice->result, &random);
            }
        }
        // Cleared before the callback runs, and the callback is moved out first, so that it may
        // itself start the next search. The lock is released by then too, as that start takes it
        // again.
        isCalculating = false;
        // With 8 slices, 4 given up are enough. The test against 0 matters for a single slice,
        // where half rounds down to 0.
        if (abandonedThisBatch > 0 && abandonedThisBatch >= sliceCount / 2) {
            GlobalGameData::uploadThreadErrorLogsAfterBattle = true;
        }
        CompleteCallback callback = std::move(completeCallback);
        completeCallback = nullptr;
        if (callback) {
            callback(std::move(best));
        }
    }

    const std::scoped_lock lock(threadLock);
    std::erase_if(abandonedThreadSetups, [](const std::shared_ptr<ThreadSetup>& slice) { return slice->done; });
}

}  // namespace grix
