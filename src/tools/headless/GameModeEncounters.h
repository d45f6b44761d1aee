#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/hero/HeroStats.h"

namespace grix {

class GameConfig;
enum class GameMode;
struct Encounter;
struct LocationConfig;
struct Universe;

/// A battle for the bots to play: its encounter, with a line-up of the level's colours, and the hero at that power.
struct BotEncounter {
    std::shared_ptr<Encounter> encounter;
    HeroStats hero;
};

/// The encounters of the package's content that headless tools play: each game mode at the location that offers it,
/// with what the mode's own screen would add, and any encounter of a location, each with a generated line-up.
namespace GameModeEncounters {

/// The package's location that offers the mode, or empty for a mode whose battles the content does not hold.
std::string LocationOf(GameMode mode);

/// The mode's designed level at the team power; a null encounter when the content lacks its location or level.
BotEncounter Make(GameMode mode, int teamPower, const GameConfig& content, const Universe& universe);

/// The battle of the treasure caves' live event, whose back row holds the weak spots that pay out firestones; a null
/// encounter when the content lacks its location or the event's configuration.
BotEncounter MakeTreasureCavesEvent(int teamPower, const GameConfig& content, const Universe& universe);

/// One encounter of a location, as the campaign offers it, played by a line-up at the team power.
BotEncounter MakeAt(const LocationConfig& location, int encounterIndex, int teamPower, const GameConfig& content);

/// The first encounter of a campaign location as the balancing simulator plays it: the enemy at the encounter's power,
/// and a line-up of the level's colours at the same power, drawn from the process's generator, with the hero's two
/// spells at the level of that power. A null encounter when the location has no level.
BotEncounter MakeCampaignAtItsPower(const LocationConfig& location, const GameConfig& content);

}  // namespace GameModeEncounters
}  // namespace grix
