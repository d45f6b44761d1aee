#pragma once

#include <memory>
#include <string>

#include "progress/units/PostGameHelper.h"

namespace grix {

class UserProgressionData;
struct BossArenaBattleConfig;
struct Encounter;
struct FestivalBossViewData;
struct LiveEventEncounterProgressionData;

/// The boss arena's part of an Encounter: a festival's boss, fought for HP or for score.
struct BossArenaEncounter {
    /// The encounter of a boss-arena fight of the record's live event.
    static std::shared_ptr<Encounter> CreateEncounter(const LiveEventEncounterProgressionData& liveEncounter,
                                                      const UserProgressionData& userProgressionData,
                                                      std::shared_ptr<const FestivalBossViewData> bossData);

    int highestScore = 0;
    bool bonusBoss = false;
    /// What the screens show of the boss.
    std::shared_ptr<const FestivalBossViewData> bossData;
    int highestDamageDealt = 0;
    std::string encounterId;
    int playerPositionAtStart = 0;
    /// Each creature's exhaust state as the battle started, which the post-game flow compares with the one after.
    CreatureExhaustStates playerUnitsExhaustStateBeforeMatch;
    int numExhaustedBeforeRound = 0;
    /// -1 for none.
    int autoWinPower = -1;
    int autoWinScore = 0;
    std::string encounterName;
    std::shared_ptr<BossArenaBattleConfig> battleConfig;
};

}  // namespace grix
