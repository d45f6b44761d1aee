#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct LeaderboardRewardScheduleData;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;
struct Reward;
struct UnitTypeConfig;

/// The phase rules of a festival: the encounters of each of its four phases of four bosses, when a phase opens, its
/// leaderboard rewards, the player's score in it and the creatures that its bonus bosses promote. The main event
/// carries the festival; its encounters and those of its children make up the phases. Changes nothing.
namespace FestivalEventHelper {

inline constexpr int NUM_PHASES = 4;
inline constexpr int NUM_BOSSES_PER_PHASE = 4;

using Encounters = std::vector<std::shared_ptr<LiveEventEncounterProgressionData>>;
using LiveEvents = std::vector<std::shared_ptr<LiveEventProgressionData>>;

/// 0 for an event without a festival.
int GetNumPhases(const LiveEventProgressionData* mainEvent);
int GetNumBossesForPhase(const LiveEventProgressionData* mainEvent, int phase);
/// A group packs the world, the phase and the boss: world × 16 + phase × 4 + index.
void SplitUpEncounterGroup(int encounterGroup, int& index, int& phaseIndex, int& worldIndex);

/// The main event's encounters, then each child's, in order.
Encounters GetAllEncountersForPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent);
/// With the event that each encounter belongs to.
Encounters GetAllEncountersForPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent,
                                    LiveEvents& correspondingEvents);
std::shared_ptr<LiveEventEncounterProgressionData> GetAnyEncounterForPhase(
    int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent);
/// The start of the slot of the event of the phase's first encounter.
std::optional<DateTime> GetPhaseUnlockTime(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent);
/// Never below zero.
TimeSpan GetTimeToUnlockPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent);

const LeaderboardRewardScheduleData* GetLeaderboardRewardsForPhase(int phase,
                                                                   const LiveEventProgressionData* mainEvent);
std::shared_ptr<const Reward> GetTopRewardForPhase(int phase, const LiveEventProgressionData* mainEvent,
                                                   const GameConfig& gameConfig);
/// Each score pool counts once. Below 0, `worldIndex` takes every world.
int GetScoreForPhase(int phase, const std::shared_ptr<LiveEventProgressionData>& mainEvent,
                     const UserProgressionData& userProgressionData, int worldIndex = -1);
/// Those of the bonus bosses, each once, in order of first appearance.
std::vector<const UnitTypeConfig*> GetPromotedCreaturesForPhase(
    int phase, const std::shared_ptr<LiveEventProgressionData>& festivalEvent);
/// The epic hit-point boss that opens the first phase has been beaten, in any world.
bool IsFirstBossCompleted(const std::shared_ptr<LiveEventProgressionData>& liveEvent);

}  // namespace FestivalEventHelper
}  // namespace grix
