/*
 * Finds the opening phase of a festival among the player's live events and builds a startable
 * fight against one of its bosses. The event that the search returns can be passed on as the
 * phase, with an index into its encounters. Both steps answer null when there is nothing to give,
 * so a caller checks each before going on.
 */
#include "support/tools/FestivalPhases.h"

#include "battle/modes/ModeBattleConfigs.h"
#include "content/lineups/LineupRestriction.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitUtils.h"
#include "progression/UserProgression.h"

namespace grix {

std::shared_ptr<LiveEventProgressionData> FirstPhaseOf(const UserProgressionData& player,
                                                       const LiveEventProgressionData& festival) {
    for (const std::shared_ptr<LiveEventProgressionData>& event : player.liveEvents.liveEvents) {
        // An event without encounters is passed over here, which keeps the call to front() below
        // valid.
        if (event == nullptr || event->parentLiveEventId != festival.liveEventId || event->encounters.empty()) {
            continue;
        }
        // The first encounter speaks for the whole event. Phases count from 0, so an event whose
        // first encounter has phase 1 is skipped.
        const auto& first = event->encounters.front()->festivalEventEncounterData;
        if (first && first->phase == 0) {
            return event;
        }
    }
    return nullptr;
}

std::shared_ptr<Encounter> FestivalBossFight(UserProgression& progression, const LiveEventProgressionData& phase,
                                             int encounterIndex) {
    // Not range-checked: the index must be at least 0 and below the number of the phase's
    // encounters.
    const LiveEventEncounterProgressionData& record = *phase.encounters[static_cast<size_t>(encounterIndex)];
    std::shared_ptr<Encounter> encounter =
        progression.userProgressionData.liveEvents.CreateEncounter(&phase, encounterIndex);
    if (encounter == nullptr) {
        return nullptr;
    }
    // Only gaps are filled, outer object first because the battle configuration hangs on it; data
    // that the encounter already carries stays.
    if (encounter->bossArenaEncounter == nullptr) {
        encounter->bossArenaEncounter = std::make_shared<BossArenaEncounter>();
    }
    if (encounter->bossArenaEncounter->battleConfig == nullptr) {
        encounter->bossArenaEncounter->battleConfig = std::make_shared<BossArenaBattleConfig>();
    }
    const LineupRestriction restriction = LineupRestriction::Create(record.lineupRestrictionsCache, "Test");
    const std::vector<const UnitTypeConfig*> lineup = UnitUtils::GetMostPowerfulLineup(
        &restriction, progression.gameConfig, progression.userProgressionData, nullptr, nullptr);
    encounter->UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);
    return encounter;
}

}  // namespace grix
