#pragma once

#include <optional>

#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

struct AiConfig;
class GameViews;
class Unit;

/// What the battle HUD asks of the battle scene driver, which hands itself over in `GameHud::InitGame`.
class IGameHudDriver {
public:
    virtual ~IGameHudDriver() = default;
    virtual bool IsPlayerBotRunning() const = 0;
    /// Starts the side's bot with `config`, or stops it when it runs.
    virtual void StartOrToggleBot(const AiConfig* config, bool enemy) = 0;
};

/// What the battle HUD reads of the battle's views.
class IGameHudViews {
public:
    virtual ~IGameHudViews() = default;
    /// The right grid line of the player's board; null until the player's board view exists.
    virtual const Node* GetPlayerGridRightLine() const = 0;
    /// Where the unit's view stands in the world; none for a unit without a view.
    virtual std::optional<Vector3> GetUnitPosition(const Unit& unit) const = 0;
};

/// What the battle HUD asks of the in-battle tutorial.
class IGameHudTutorial {
public:
    virtual ~IGameHudTutorial() = default;
    virtual bool IsShowingModal(bool includeForced) const = 0;
    /// While a tutorial part shows, unless it asks for the reinforcement.
    virtual bool IsRefusingReinforcePress() const = 0;
    virtual void Dismiss() = 0;
};

/// The battle's views as the HUD reads them.
class GameViewsHudLink final : public IGameHudViews {
public:
    explicit GameViewsHudLink(const GameViews& gameViews) : gameViews(gameViews) {}
    const Node* GetPlayerGridRightLine() const override;
    std::optional<Vector3> GetUnitPosition(const Unit& unit) const override;

private:
    const GameViews& gameViews;
};

}  // namespace grix
