#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

struct Level;
struct Location;

/// Starts the game straight into one battle, with the player's own line-up or a generated team of a given power, or
/// straight into the world or the intro, in place of the start-up's own decision. Its values are set in its
/// developer scene; no server event is sent for the battle.
class DevLoader : public Component {
public:
    static constexpr int kDefaultPlayerTeamPower = 3000;

    void Describe(Archive& archive) override;

    /// The player's own line-up, without spells, power scaling or enemy level, through the world map's level loading.
    static void StartEncounter(const Location* location, const Level* level);

    bool startEncounter = false;
    /// None plays the player's latest played location, which a set one becomes.
    const Location* location = nullptr;
    /// None plays the location's encounter level at `encounterIndex`.
    const Level* level = nullptr;
    int encounterIndex = 0;
    /// Above 0, the encounter is scaled to it.
    int encounterPower = 0;
    /// Above 0, it replaces the encounter's own.
    int enemyLevel = 0;
    /// From 1 the player fights with a generated team of this power, below 1 with the own line-up.
    int playerTeamPower = kDefaultPlayerTeamPower;
    bool forceWorld = false;
    bool forceIntro = false;
    std::vector<Ref<Node>> destroyRoots;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void LoadEncounter() const;
};

}  // namespace grix
