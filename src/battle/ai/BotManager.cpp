/*
 * Drives a bot from the fixed tick and passes its actions to the commander. FixedUpdate takes one
 * of three paths: playback pacing, a normal step, or a queued drop still being shown. When
 * humanized, Select notes the pickup column, and a later Drop waits in queuedAction while the
 * selection moves across; the bot is not asked again until it lands. The paths end in DoAction,
 * which sets the side and tells the bot of refusals.
 */
#include "battle/ai/BotManager.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "battle/ai/Bot.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "core/logging/GrixLogger.h"
#include "core/math/GlobalRandom.h"

namespace grix {

namespace {

constexpr int kStartDelay = 15;
constexpr int kDelayAfterAction = 25;
constexpr int kMinDropFrames = 40;
constexpr int kMaxDropFrames = 65;
constexpr int kDropPause = 15;
constexpr int kMoveStart = 16;
constexpr int kNoMoreSteps = 999;
constexpr auto kThinkPoll = std::chrono::microseconds(200);

int Sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

BotManager::BotManager(GameCommander& commander, GameLogic& gameLogic) : commander(commander), gameLogic(gameLogic) {}

BotManager::~BotManager() = default;

void BotManager::StartBot(std::unique_ptr<Bot> newBot, Side side) {
    bot = std::move(newBot);
    playingSide = side;
    paused = false;
    actiondelay = humanize && !playbackPacing ? kStartDelay : 0;
    pacingDelay = 0;
    // A drop left by the previous bot must not be played for the new side.
    queuedAction.reset();
}

void BotManager::SetAllowSunBurst(bool allow) {
    if (bot) {
        bot->SetAllowSunBurst(allow);
    }
}

bool BotManager::FixedUpdate() {
    if (!gameLogic.IsGameRunning() || paused || !bot) {
        return true;
    }
    if (playbackPacing) {
        StepPaced();
    } else if (!queuedAction) {
        Step();
    } else {
        StepQueuedDrop();
    }
    return true;
}

void BotManager::Step() {
    // The delay below runs down only while input is accepted, so waiting for the other side does
    // not use it up.
    if (!gameLogic.AcceptsUserInput(playingSide, true)) {
        return;
    }
    if (actiondelay > 0) {
        --actiondelay;
        return;
    }
    // An unfinished calculation goes on in the next tick, which spreads the thinking over frames.
    if (!bot->StepCalculate()) {
        return;
    }

    std::optional<GameAction> action = bot->GetNextAction();
    if (!action) {
        GrixLogger::LogWarning("Bot returned null action, ending turn and hoping for the best");
        DoAction(GameAction(playingSide, GameActionType::EndTurn, {0, 0}, -1, UnitElement::NONE));
        return;
    }
    if (!humanize) {
        DoAction(*action);
        return;
    }
    if (action->type == GameActionType::Select) {
        pickupColumn = action->target.x;
        moveColumn = action->target.x;
        DoAction(*action);
        return;
    }
    // After a queued drop this wait starts only once the drop is made, because Step does not run
    // while one is queued.
    actiondelay = kDelayAfterAction;
    if (action->type == GameActionType::Drop) {
        QueueDrop(*action);
    } else {
        DoAction(*action);
    }
}

void BotManager::QueueDrop(const GameAction& action) {
    // Presentation only: the battle's random source is never touched for it.
    const int frames = GlobalRandom::Next(kMinDropFrames, kMaxDropFrames);
    // The + 1 also prevents a division by zero for a drop in the pickup column. With 55 frames
    // from column 2 to 4, perColumn is 40 / 3 = 13: the first move comes after 29 ticks, the
    // second 14 later. With no column to cross, the move would fall due one tick after the drop,
    // so none is shown.
    const int perColumn = (frames - kDropPause) / (std::abs(action.target.x - pickupColumn) + 1);
    framesTilDrop = frames;
    framesTilMove = perColumn + kMoveStart;
    framesBetweenMove = perColumn + 1;
    queuedAction = action;
}

void BotManager::StepQueuedDrop() {
    --framesTilDrop;
    --framesTilMove;
    if (framesTilDrop <= 0) {
        // Copied because the reset destroys the stored action.
        const GameAction action = *queuedAction;
        queuedAction.reset();
        DoAction(action);
        return;
    }
    if (framesTilMove <= 0) {
        framesTilMove = framesBetweenMove;
        const int dropColumn = queuedAction->target.x;
        moveColumn += Sign(dropColumn - pickupColumn);
        gameLogic.UpdateSelectionTarget(true, {moveColumn, queuedAction->target.y});
        if (moveColumn == dropColumn) {
            // Holds the selection over its target for a while before letting go. In the example
            // above 12 ticks are left on arrival, so the drop follows 27 ticks later.
            framesTilDrop += kDropPause;
            // Far beyond the ticks that remain, so no further move falls due.
            framesTilMove = kNoMoreSteps;
        }
    }
}

void BotManager::StepPaced() {
    if (pacingDelay > 0) {
        --pacingDelay;
        return;
    }
    // The same test as playback's, so that a recorded action lands on the same tick when it is replayed.
    if (!gameLogic.AcceptsUserInput(playingSide, false)) {
        return;
    }

    // A refused action costs no tick: the bot is asked again at once. When the attempts run out,
    // pacingDelay is still 0 and the next tick tries again.
    for (int attempt = 0; attempt < kMaxAttemptsPerTick; ++attempt) {
        // No tick passes while the bot thinks: the tick that the action lands on must not depend on the machine.
        while (!bot->StepCalculate()) {
            std::this_thread::sleep_for(kThinkPoll);
        }
        std::optional<GameAction> action = bot->GetNextAction();
        if (!action) {
            GrixLogger::LogWarning("Bot returned null action, ending turn and hoping for the best");
            action = GameAction(playingSide, GameActionType::EndTurn, {0, 0}, -1, UnitElement::NONE);
        }
        if (DoAction(*action)) {
            // The current tick counts as one. If kPlaybackActionTicks were 4, an action on tick 0
            // would be followed by three ticks of counting and the next action on tick 4 at the
            // earliest.
            pacingDelay = kPlaybackActionTicks - 1;
            return;
        }
        // The refused attempt may have left the battle closed to input, so this is tested before
        // the bot is asked again.
        if (!gameLogic.AcceptsUserInput(playingSide, false)) {
            return;
        }
    }
}

bool BotManager::DoAction(GameAction action) {
    // Overrides whatever side the bot filled in, so it can act only for the side it was started
    // with.
    action.side = playingSide;
    const bool accepted = commander.DoAndRecord(action);
    if (!accepted) {
        bot->OnActionRefused(action);
    }
    return accepted;
}

}  // namespace grix
