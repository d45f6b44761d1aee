#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class Settings;

/// One league's card on the arena leaderboard: its name and emblem, whether the player has passed it, plays in it or
/// has yet to reach it, its rows and the creature to be found there. The info button shows its season rewards.
class PvpLeaderboardLeagueElement : public Component {
public:
    void Describe(Archive& archive) override;

    /// The cheat button shows in cheat mode only.
    void SetSettings(const Settings* newSettings);
    void OnInfoButton();
    /// Moves the player into this league: developers only.
    void OnCheatButton();

    Ref<engine::Label> leagueNameText;
    OptionalRef<Node> leagueEmblemLocator;
    Ref<engine::Label> subText;
    OptionalRef<Node> activeLeagueGroup;
    OptionalRef<Node> completedLeagueGroup;
    OptionalRef<Node> notReachedLeagueGroup;
    Ref<Node> elementRoot;
    OptionalRef<Node> discoverableCreatureContainer;
    OptionalRef<Node> cheatButton;
    std::function<void()> onInfoButton;
    std::function<void()> onCheatButton = [] {};

private:
    const Settings* settings = nullptr;
};

}  // namespace grix
