#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/OrderedMap.h"
#include "messages/responses/EncounterResponses.h"
#include "server/ServerLeaderboards.h"

namespace grix {

class LiveEventCatalogue;
struct LiveEventBoardConfigDto;
class SharedRows;
struct GameEventContext;
struct LiveEventPlayerStateDto;
struct PlayerStateDto;

/// The leaderboards of the live events whose configs give them one, such as a festival's: each run's board is defined
/// from its config as the player first meets it, ranks the players by the run's score, pays each of its reward
/// schedules once the places stand at its end (a festival's phases) and each day's best place.
namespace LiveEventBoards {

/// The board of the run: the one its config names, else the run's own id.
std::string BoardOf(const LiveEventPlayerStateDto& liveEvent);

/// The run's board as its config defines it: its reward schedules, each ending with the child it names, and the daily
/// bands counted from the run's start.
ServerLeaderboards::Definition DefinitionOf(const LiveEventPlayerStateDto& run, const LiveEventBoardConfigDto& config);

/// Defines the boards of the player's runs that have none yet, and keeps the player's standing on each in its state,
/// as the full state tells the device.
void Keep(SharedRows& rows, const LiveEventCatalogue& catalogue, const std::string& userId, PlayerStateDto& player);

/// Defines the run's board anew from its config, as a developer's start moves its dates, and keeps the player's
/// standing on it.
void Redefine(SharedRows& rows, const LiveEventCatalogue& catalogue, const std::string& userId, PlayerStateDto& player,
              const std::string& liveEventId);

/// Whether every place of the board stands for good at `nowMs`: it has reward schedules, and the final places of each
/// stand, so that a score that comes later (a battle begun before the run's end and ended after it) moves no place
/// that a player has been paid, or will be, for.
bool Stands(const ServerLeaderboards::Definition& definition, int64_t nowMs);

/// Puts the run's score of now on its board, unless its places all stand (`Stands`), when its config gives it one, and
/// answers the player's place on it, which a battle's end tells the device for its post-game: under each of the board's
/// reward schedules whose places do not stand yet, by the schedule's id, as the device files a place; none when the
/// player holds no place.
OrderedMap<std::string, LeaderboardParticipantDetailsDto> PutScore(GameEventContext& context,
                                                                   const LiveEventPlayerStateDto& liveEvent);

}  // namespace LiveEventBoards

}  // namespace grix
