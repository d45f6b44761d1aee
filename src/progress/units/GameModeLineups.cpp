/*
 * Builds the ids under which line-ups are stored, by joining a base name with postfixes for
 * rarities and restrictions. For a plain encounter the base is the game mode of its location; for
 * a live event's encounter, an id stored with it wins over one built from its type. Changing a
 * postfix check, or the order of the parts, makes the same encounter look up a different line-up.
 */
#include "progress/units/GameModeLineups.h"

#include "base/Strings.h"
#include "content/world/LocationConfig.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"

namespace grix::GameModeLineups {
namespace {

// An encounter without a location counts as campaign, so it can gain rarity letters but not the
// mode-dependent "_restricted".
GameMode GetLocationGameMode(const Encounter& encounter) {
    return encounter.location != nullptr ? encounter.location->GetGameMode() : GameMode::Campaign;
}

// Two eligible rarities whose names begin with C and R give "_C_R", in the order the restriction
// lists them. An empty list adds nothing.
std::string RarityLetters(const LineupRestriction& restriction) {
    std::string letters;
    for (const Rarity rarity : restriction.eligibleUnitRarities) {
        letters += '_';
        letters += EnumName(rarity).substr(0, 1);
    }
    return letters;
}

std::string LowerRarityName(Rarity rarity) {
    std::string name = EnumName(rarity);
    for (char& letter : name) {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // hold, hence the step through unsigned char.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return name;
}

}  // namespace

// Only the guild boss can get both postfixes, letters first. The campaign can get the letters
// alone, the treasure hunt "_restricted" alone.
std::string GetLineupId(const Encounter& encounter) {
    std::string id = GetLineupId(GetLocationGameMode(encounter));
    if (UsesRarityPostfix(encounter)) {
        id += RarityLetters(encounter.simpleLineupRestriction);
    }
    if (UsesRestrictionPostfix(encounter)) {
        id += "_restricted";
    }
    return id;
}

std::optional<std::string> GetLineupId(const LiveEventProgressionData& liveEvent, const Encounter& encounter) {
    const LiveEventEncounterProgressionData* liveEncounter = liveEvent.GetEncounter(encounter.encounterIndex);
    if (liveEncounter == nullptr) {
        return std::nullopt;
    }
    if (!liveEncounter->lineupId.empty()) {
        return liveEncounter->lineupId;
    }
    return GetLinupIdByLiveEncounterType(encounter, *liveEncounter);
}

std::optional<std::string> GetLinupIdByLiveEncounterType(const Encounter& encounter,
                                                         const LiveEventEncounterProgressionData& liveEncounter) {
    const std::string rarity = LowerRarityName(liveEncounter.rarity);
    switch (liveEncounter.encounterType) {
        case LiveEventEncounterType::Rainbow:
            return "rainbow_" + rarity;
        case LiveEventEncounterType::TreasureHunt:
            // This postfix also depends on the mode of the encounter's location, while the vanilla
            // and bounty ids look at the restriction alone.
            return "treasure_hunt_" + rarity + (UsesRestrictionPostfix(encounter) ? "_restricted" : "");
        case LiveEventEncounterType::Vanilla: {
            const LineupRestriction& restriction = encounter.simpleLineupRestriction;
            return "vanilla" + RarityLetters(restriction) +
                   (restriction.HasRestrictionsForSaving() ? "_restricted" : "");
        }
        case LiveEventEncounterType::Unknown:
            // An encounter of unknown type still gets an id if it is a bounty.
            if (encounter.bounty) {
                return "bounty_" + rarity +
                       (encounter.simpleLineupRestriction.HasRestrictionsForSaving() ? "_restricted" : "");
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool UsesRarityPostfix(const Encounter& encounter) {
    const GameMode mode = GetLocationGameMode(encounter);
    return (mode == GameMode::Campaign || mode == GameMode::GuildBoss) && encounter.HasLineupRestrictions();
}

bool UsesRestrictionPostfix(const Encounter& encounter) {
    const GameMode mode = GetLocationGameMode(encounter);
    return (mode == GameMode::GuildBoss || mode == GameMode::TreasureHunt) &&
           encounter.simpleLineupRestriction.HasRestrictionsForSaving();
}

bool UsesHeroicPostfix(const LocationConfig& location) {
    return location.GetGameMode() == GameMode::Campaign;
}

}  // namespace grix::GameModeLineups
