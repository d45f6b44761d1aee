#pragma once

#include <string>
#include <vector>

#include "content/lineups/LineupRestriction.h"
#include "content/units/UnitEnums.h"

namespace grix {

class Archive;
class GameConfig;
struct UnitType;

/// One unit of a generated team as the configuration names it. Levels of -1 switch the ability off.
struct UnitAndRank {
    /// Found from `unitId` when the configuration is read.
    const UnitType* unit = nullptr;
    std::string unitId;
    int rank = 5;
    int spellLevel = 5;
    int attackLevel = 5;
    /// The stone slots of its rank that are filled, by index.
    std::vector<int> filledRuneSlots;
    std::string leftIdol;
    std::string rightIdol;

    void Describe(Archive& archive);
};

/// One ability of one unit whose worth the ability-power program measures.
struct AbilityTest {
    std::string unitId;
    UnitAbility ability = UnitAbility::Attack;

    void Describe(Archive& archive);
};

/// A key and a value of the configuration's notes, which nothing reads.
struct ConfigDocConfig {
    std::string key;
    std::string value;

    void Describe(Archive& archive);
};

struct ConfigDoc {
    std::vector<ConfigDocConfig> configs;

    void Describe(Archive& archive);
};

/// How one side's team of a generated battle is made: which units, how strong, how ranked, under which restriction.
/// Plain data, read from the simulator's configuration.
struct GameTesterTeamConfig {
    bool randomUnits = false;
    /// The team is built up to `autoTeamPower`.
    bool autoTeam = false;
    bool autoTeamPowerFromEncounter = false;
    int autoTeamPower = 3500;
    bool disableAbilities = false;
    LineupRestriction lineupRestriction;
    std::vector<std::string> allowedUnitIds;
    /// Bounds of the units' base attack delay; -1 for none.
    int minWait = -1;
    int maxWait = -1;
    bool forceMaxed = false;
    /// Rank and ability levels of every unit; -1 for none.
    int forceRanks = -1;
    std::vector<UnitAndRank> predefinedUnits;
    int heroLevel = 0;

    /// Nothing for none; else a copy of its races, rarities and roles, with its "or" units as the units required.
    void SetRestrictions(const LineupRestriction* restrictions);
    /// Finds the units that the configuration names by id. An unknown id is logged and leaves a null.
    void ResolveUnits(const GameConfig& gameConfig);

    void Describe(Archive& archive);

private:
    /// The restriction as the configuration writes it, with its units by id.
    struct RestrictionDocument {
        std::vector<UnitRace> eligibleUnitRaces;
        std::vector<Rarity> eligibleUnitRarities;
        std::vector<UnitRole> eligibleUnitRoles;
        std::vector<std::string> eligibleAndUnits;
        std::vector<std::string> eligibleOrUnits;

        void Describe(Archive& archive);
    };

    /// The restriction's units, by id, until they are resolved.
    std::vector<std::string> eligibleAndUnitIds;
    std::vector<std::string> eligibleOrUnitIds;
};

}  // namespace grix
