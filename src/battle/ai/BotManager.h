#pragma once

#include <memory>
#include <optional>

#include "battle/flow/GameAction.h"

namespace grix {

class Bot;
class GameCommander;
class GameLogic;

/// Hands a bot's actions to the commander, which validates, applies and records them, once per logic tick. It can
/// make the bot look like a person, waiting between actions and dragging a moved unit over the columns; or pace it as
/// playback paces a replay, so that the recording of a bot's battle replays exactly.
class BotManager {
public:
    /// Playback applies an action at the first tick that accepts input, at least this many ticks after the one before.
    static constexpr int kPlaybackActionTicks = 6;

    BotManager(GameCommander& commander, GameLogic& gameLogic);
    ~BotManager();
    BotManager(const BotManager&) = delete;
    BotManager& operator=(const BotManager&) = delete;

    void SetHumanization(bool value) { humanize = value; }
    /// Acts at playback's pace, and lets no tick pass while the bot thinks. Humanisation then has no effect.
    void SetPlaybackPacing(bool value) { playbackPacing = value; }
    void StartBot(std::unique_ptr<Bot> newBot, Side side);
    /// Once per logic tick, after the battle's own tick.
    bool FixedUpdate();
    void TogglePause() { paused = !paused; }
    bool IsRunning() const { return bot != nullptr; }
    bool IsPaused() const { return paused; }
    void SetAllowSunBurst(bool allow);
    Bot* GetBot() const { return bot.get(); }
    Side GetPlayingSide() const { return playingSide; }

private:
    /// Playback tries each action again at the next accepting tick; a refused one is asked again in the same tick.
    static constexpr int kMaxAttemptsPerTick = 4;

    void Step();
    void StepPaced();
    /// True when the battle took the action.
    bool DoAction(GameAction action);
    void QueueDrop(const GameAction& action);
    void StepQueuedDrop();

    GameCommander& commander;
    GameLogic& gameLogic;
    bool humanize = false;
    bool playbackPacing = false;
    std::unique_ptr<Bot> bot;
    bool paused = false;
    Side playingSide = Side::Enemy;
    int framesTilDrop = 0;
    int framesTilMove = 0;
    int framesBetweenMove = 0;
    int pickupColumn = 0;
    int moveColumn = 0;
    int actiondelay = 0;
    /// Ticks to wait before a paced bot may act again.
    int pacingDelay = 0;
    std::optional<GameAction> queuedAction;
};

}  // namespace grix
