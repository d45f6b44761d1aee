/*
 * Answers questions about a festival's phases by filtering the encounters of the main event and
 * its direct children on the phase in their festival data. Unlock times, scores, promoted
 * creatures and the first-boss check all start from GetAllEncountersForPhase, so they share its
 * order and rely on its results being non-null and carrying festival data. Leaderboard rewards
 * take another path: from the event's root to a leaderboard, then to the schedule at the phase's
 * position. Nothing is cached, so each query walks the events again.
 */
#include "progress/events/FestivalEventHelper.h"

#include <algorithm>
#include <string>

#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"

namespace grix::FestivalEventHelper {

namespace {

// 4 × 4 = 16, the number of group values that one world takes up; dividing a group by it gives the
// world.
constexpr int kGroupsPerWorld = NUM_PHASES * NUM_BOSSES_PER_PHASE;

// Appends instead of replacing, so one result can gather several events. Each encounter kept also
// pushes its event, which keeps the two lists equally long with matching indices. The null and
// festival-data checks here are what let callers dereference both without testing again.
void AddPhaseEncounters(int phase, const std::shared_ptr<LiveEventProgressionData>& liveEvent, Encounters& result,
                        LiveEvents* correspondingEvents) {
    if (liveEvent == nullptr) {
        return;
    }
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : liveEvent->encounters) {
        if (encounter == nullptr || !encounter->festivalEventEncounterData) {
            continue;
        }
        // An encounter with no phase set belongs to none; it isn't counted as phase 0.
        const std::optional<int>& encounterPhase = encounter->festivalEventEncounterData->phase;
        if (encounterPhase && *encounterPhase == phase) {
            result.push_back(encounter);
            if (correspondingEvents != nullptr) {
                correspondingEvents->push_back(liveEvent);
            }
        }
    }
}

}  // namespace

// A null event also gives 0, which GetLeaderboardRewardsForPhase uses as its null check.
int GetNumPhases(const LiveEventProgressionData* mainEvent) {
    return mainEvent != nullptr && mainEvent->festival ? NUM_PHASES : 0;
}

// Phases count from 0, so 3 is the last with bosses and 4 already gives 0.
int GetNumBossesForPhase(const LiveEventProgressionData* mainEvent, int phase) {
    return mainEvent != nullptr && mainEvent->festival && phase < NUM_PHASES ? NUM_BOSSES_PER_PHASE : 0;
}

// Group 27 gives world 27 / 16 = 1, phase (27 % 16) / 4 = 11 / 4 = 2 and index 27 % 4 = 3. The
// index needs no world step because 16 is a multiple of 4.
void SplitUpEncounterGroup(int encounterGroup, int& index, int& phaseIndex, int& worldIndex) {
    worldIndex = encounterGroup / kGroupsPerWorld;
    phaseIndex = (encounterGroup % kGroupsPerWorld) / NUM_BOSSES_PER_PHASE;
    index = encounterGroup % NUM_BOSSES_PER_PHASE;
}

Encounters GetAllEncountersForPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent) {
    LiveEvents ignored;
    return GetAllEncountersForPhase(phase, mainEvent, ignored);
}

Encounters GetAllEncountersForPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent,
                                    LiveEvents& correspondingEvents) {
    Encounters result;
    // Cleared before the null check, so a list reused by the caller keeps no events from an
    // earlier call.
    correspondingEvents.clear();
    if (mainEvent == nullptr) {
        return result;
    }
    AddPhaseEncounters(phase, mainEvent, result, &correspondingEvents);
    // Goes one level deep: the children of a child are not searched.
    for (const std::shared_ptr<LiveEventProgressionData>& child : mainEvent->children) {
        AddPhaseEncounters(phase, child, result, &correspondingEvents);
    }
    return result;
}

// The main event's own encounters come first, so a child's is returned only when the main event
// has none in this phase. Null when nobody has one.
std::shared_ptr<LiveEventEncounterProgressionData> GetAnyEncounterForPhase(
    int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent) {
    const Encounters encounters = GetAllEncountersForPhase(phase, mainEvent);
    return encounters.empty() ? nullptr : encounters.front();
}

std::optional<DateTime> GetPhaseUnlockTime(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent) {
    const std::shared_ptr<LiveEventEncounterProgressionData> first = GetAnyEncounterForPhase(phase, mainEvent);
    // The owner is held weakly, so locking gives null if it was never bound or is gone; that
    // counts as no known time. The owner may be a child event, whose slot then decides instead of
    // the main event's.
    const std::shared_ptr<LiveEventProgressionData> owner = first != nullptr ? first->ownerLiveEvent.lock() : nullptr;
    if (owner == nullptr || !owner->activeTimeSlot) {
        return std::nullopt;
    }
    return owner->activeTimeSlot->start;
}

// Zero stands both for a phase already open and for one with no known time; GetPhaseUnlockTime
// tells them apart.
TimeSpan GetTimeToUnlockPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent) {
    const std::optional<DateTime> unlockTime = GetPhaseUnlockTime(phase, mainEvent);
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    return unlockTime && *unlockTime > serverNow ? *unlockTime - serverNow : TimeSpan::Zero();
}

const LeaderboardRewardScheduleData* GetLeaderboardRewardsForPhase(int phase,
                                                                   const LiveEventProgressionData* mainEvent) {
    // The order matters: for a null event the phase count is 0, so the second test ends the
    // condition before the event is dereferenced.
    if (phase < 0 || phase >= GetNumPhases(mainEvent) || mainEvent->GetRoot() == nullptr) {
        return nullptr;
    }
    const LeaderboardProgressionData* leaderboard =
        mainEvent->GetRoot()->leaderboards.GetLeaderboardProgression(mainEvent->leaderboardId);
    // Schedules match phases by position, so a leaderboard with three of them has no rewards for
    // phase 3.
    if (leaderboard == nullptr || phase >= static_cast<int>(leaderboard->leaderboardRewardSchedules.size())) {
        return nullptr;
    }
    return &leaderboard->leaderboardRewardSchedules[static_cast<size_t>(phase)];
}

std::shared_ptr<const Reward> GetTopRewardForPhase(int phase, const LiveEventProgressionData* mainEvent,
                                                   const GameConfig& gameConfig) {
    const LeaderboardRewardScheduleData* schedule = GetLeaderboardRewardsForPhase(phase, mainEvent);
    if (schedule == nullptr) {
        return nullptr;
    }
    const std::vector<LeaderboardRewardConfig> rewards = schedule->GetLeaderboardRewardConfigs(gameConfig);
    // The first config counts as the top one; nothing is sorted here.
    return rewards.empty() ? nullptr : rewards.front().reward;
}

int GetScoreForPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent,
                     const UserProgressionData& userProgressionData, int worldIndex) {
    std::vector<std::string> counted;
    int sum = 0;
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter :
         GetAllEncountersForPhase(phase, mainEvent)) {
        const std::optional<int>& group = encounter->festivalEventEncounterData->encounterGroup;
        // Group 20 lies in world 20 / 16 = 1 and is skipped when world 0 is asked for. An
        // encounter without a group passes for every world.
        if (worldIndex >= 0 && group && *group / kGroupsPerWorld != worldIndex) {
            continue;
        }
        if (encounter->scorePoolIds.empty()) {
            continue;
        }
        const std::string& scorePoolId = encounter->scorePoolIds.front();
        // Encounters may share a pool, and each would add its whole score again. With pools A, A
        // and B holding 300 and 50, the sum is 350, not 650.
        if (std::ranges::find(counted, scorePoolId) != counted.end()) {
            continue;
        }
        counted.push_back(scorePoolId);
        sum += userProgressionData.scorePools.GetScore(scorePoolId);
    }
    return sum;
}

std::vector<const UnitTypeConfig*> GetPromotedCreaturesForPhase(
    int phase, const std::shared_ptr<LiveEventProgressionData>& festivalEvent) {
    std::vector<const UnitTypeConfig*> promoted;
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter :
         GetAllEncountersForPhase(phase, festivalEvent)) {
        const FestivalEventEncounterData& festivalData = *encounter->festivalEventEncounterData;
        if (festivalData.encounterStyle != FestivalEncounterStyle::BonusScoreBoss) {
            continue;
        }
        for (const UnitTypeConfig* creature : festivalData.promotedCreatures) {
            // Compares addresses, not contents; the linear search keeps the order of first
            // appearance.
            if (std::ranges::find(promoted, creature) == promoted.end()) {
                promoted.push_back(creature);
            }
        }
    }
    return promoted;
}

bool IsFirstBossCompleted(const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    return std::ranges::any_of(GetAllEncountersForPhase(0, liveEvent),
                               [](const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
                                   const FestivalEventEncounterData& data = *encounter->festivalEventEncounterData;
                                   // Groups 0, 16 and 32 pass: boss 0 of phase 0 in each world.
                                   // The group is tested for a value before it is read, and one
                                   // matching encounter with a win is enough.
                                   return data.encounterGroup && *data.encounterGroup % kGroupsPerWorld == 0 &&
                                          data.encounterStyle == FestivalEncounterStyle::HpBoss &&
                                          encounter->rarity == Rarity::Epic && encounter->numCompleted > 0;
                               });
}

}  // namespace grix::FestivalEventHelper
