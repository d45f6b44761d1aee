#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace grix {

struct UnitType;

/// One listed unit of the test opponent; its rank is its attack and spell level too.
struct PvpLoaderUnitConf {
    const UnitType* unitType = nullptr;
    int rank = 0;

    void Describe(Archive& archive);
};

/// Starts a PvP duel, or a guild-challenge duel between two fortifications, against a made-up opponent, without the
/// arena's screens or the back end: a developer sets the opponent in the scene, and the duel starts once the player's
/// record knows its leagues. It builds the encounter here and hands it to the battle scene's loader, once.
class PvpLoader : public Component {
public:
    void Describe(Archive& archive) override;

    int opponentLevel = 1;
    /// The opponent fields the player's own arena line-up; `enemyUnits` is then not used.
    bool mirrorPlayerUnits = false;
    /// At most one a colour.
    std::vector<PvpLoaderUnitConf> enemyUnits;
    bool guildChallenge = false;
    int defensiveFortificationTier = 0;
    int offensiveFortificationTier = 0;
    std::string defensiveConfigId = "guild_challenge_fortification_defensive_0";
    std::string offensiveConfigId = "guild_challenge_fortification_offensive_0";

    bool Started() const { return started; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void StartIt();

    bool started = false;
    int frames = 10;
    bool startNow = false;
};

}  // namespace grix
