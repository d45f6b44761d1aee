#pragma once

namespace grix {

struct AiConfig;

/// What the battle HUD asks of the battle scene driver, which hands itself over in `GameHud::InitGame`.
class IGameHudDriver {
public:
    virtual ~IGameHudDriver() = default;
    virtual bool IsPlayerBotRunning() const = 0;
    /// Starts the side's bot with `config`, or stops it when it runs.
    virtual void StartOrToggleBot(const AiConfig* config, bool enemy) = 0;
};

/// What the battle HUD asks of the in-battle tutorial.
class IGameHudTutorial {
public:
    virtual ~IGameHudTutorial() = default;
    virtual bool IsShowingModal(bool includeForced) const = 0;
    virtual void Dismiss() = 0;
};

}  // namespace grix
