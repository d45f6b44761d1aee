#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/heroes/EquipmentMap.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitInfo.h"

namespace grix {

/// One spell of a player's hero.
struct SpellInfo {
    std::string spellId;
    int level = 0;

    void Describe(Archive& archive);
};

/// Another player's public profile, for duels, leaderboards and replays.
struct PvpOpponentProgressionData {
    std::string userId;
    std::string displayName;
    std::string avatarId;
    std::string titleId;
    int rating = 0;
    int level = 0;
    OrderedMap<UnitElement, std::string> lineup;
    std::vector<UnitInfo> units;
    std::vector<SpellInfo> spells;
    std::vector<std::string> buffIds;
    int64_t position = 0;
    EquipmentMap equipment;
    int totalEquipmentLevel = 0;

    void Describe(Archive& archive);
};

/// A duel that the server offers.
struct PvpEncounterProgressionData {
    int ratingGain = 0;
    int ratingLoss = 0;
    int reducedRatingLoss = 0;
    PvpOpponentProgressionData opponent;

    static int GetScoreGain() { return 1; }

    void Describe(Archive& archive);
};

}  // namespace grix
