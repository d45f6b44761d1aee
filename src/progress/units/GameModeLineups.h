#pragma once

#include <optional>
#include <string>

#include "content/GameMode.h"

namespace grix {

struct Encounter;
struct LiveEventEncounterProgressionData;
struct LiveEventProgressionData;
struct LocationConfig;

/// Names the saved line-up that a mode or an encounter uses.
namespace GameModeLineups {

inline std::string GetLineupId(GameMode gameMode) {
    return EnumName(gameMode);
}

inline std::string GetDefaultLineupId() {
    return GetLineupId(GameMode::Campaign);
}

/// The mode of the encounter's location, with the first letter of each eligible rarity and "_restricted" where the
/// mode keeps line-ups apart by them.
std::string GetLineupId(const Encounter& encounter);
/// That of the live event's encounter at the encounter's index: its own, else one by its type. Nothing for a boss
/// arena or an index outside the event.
std::optional<std::string> GetLineupId(const LiveEventProgressionData& liveEvent, const Encounter& encounter);
std::optional<std::string> GetLinupIdByLiveEncounterType(const Encounter& encounter,
                                                         const LiveEventEncounterProgressionData& liveEncounter);

/// The campaign and the guild boss keep a line-up for each set of eligible rarities.
bool UsesRarityPostfix(const Encounter& encounter);
/// The guild boss and the treasure hunt keep one apart for restrictions that are saved.
bool UsesRestrictionPostfix(const Encounter& encounter);
bool UsesHeroicPostfix(const LocationConfig& location);

}  // namespace GameModeLineups
}  // namespace grix
