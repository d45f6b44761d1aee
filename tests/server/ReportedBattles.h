#pragma once

#include <cstdint>
#include <string>

#include "messages/requests/events/EncounterRequests.h"

namespace grix {

class GameConfig;
struct LiveEventEncounterPlayerStateDto;
struct PlayerStateDto;

namespace servertest {

/// The fewest turns in which the player's strongest line-up, as its state holds it without buffs, may deal `damage`
/// within the back end's bound of a battle's report.
int TurnsToDeal(const GameConfig& content, const PlayerStateDto& player, int64_t damage);

/// The most damage that the back end's bound lets the player's strongest line-up, as its state holds it without
/// buffs, deal in `turns`.
int64_t MostToDeal(const GameConfig& content, const PlayerStateDto& player, int turns);

/// The report of a battle at `levelId` as the device sends it, in which the player's strongest line-up took `damage`
/// off the other side's `enemyHp`, won when that was all of it, over as few turns as the back end's bound lets the
/// line-up deal it, and `dealt` when that is more (a score of the damage dealt); the device's clock moves on by as long
/// as a quick player takes over those turns, so that the report fits the time since the battle's start.
LevelPlayDataDto PlayedReport(const GameConfig& content, const PlayerStateDto& player, const std::string& levelId,
                              int enemyHp, int damage, int64_t dealt = 0);

/// The end of a campaign battle at the location's encounter, as the device reports it: won as `PlayedReport` plays it
/// against the encounter's whole health, or lost with half of it taken, and the in-game events given (its casts).
std::string CampaignEnd(const GameConfig& content, const PlayerStateDto& player, const std::string& locationId,
                        const std::string& gameRoundId, bool won, const std::string& events = "");

/// The end of a battle of a live event's encounter at `locationId`, won as `PlayedReport` plays it, against the health
/// that the device starts the encounter with (a boss's that stays down between fights), or `levelHp` for an encounter
/// whose health is its level's.
CompleteEncounterRequestDto EventWin(const GameConfig& content, const PlayerStateDto& player,
                                     const std::string& locationId, const std::string& gameRoundId,
                                     const LiveEventEncounterPlayerStateDto& encounter, int levelHp = 500);

}  // namespace servertest
}  // namespace grix
