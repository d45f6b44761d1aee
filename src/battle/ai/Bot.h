#pragma once

#include <optional>

#include "battle/flow/GameAction.h"

namespace grix {

/// Plays one side of a battle, one action at a time, through the same action path as a person. A `BotManager` asks it
/// and applies what it answers.
class Bot {
public:
    virtual ~Bot() = default;

    /// True when an action is ready; false while the bot is still thinking.
    virtual bool StepCalculate() = 0;
    /// None has the manager end the turn.
    virtual std::optional<GameAction> GetNextAction() = 0;
    virtual void SetAllowSunBurst(bool allow) = 0;
    /// The battle refused the last action that the bot gave.
    virtual void OnActionRefused(const GameAction& /*action*/) {}
};

}  // namespace grix
