/*
 * Flattens a player's progress into a sorted map from a thing's name to a text of its state, then
 * compares two such maps. Because the comparison is between texts, a value counts as progress only
 * if it is written into its line here. Things in their untouched state are mostly left out, so
 * that a missing record and an empty one compare as equal.
 */
#include "tools/integration/ProgressSnapshot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "content/quests/QuestInstanceConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

ProgressSnapshot ProgressSnapshot::Of(const UserProgressionData& player) {
    ProgressSnapshot snapshot;
    auto& lines = snapshot.lines;
    // Written for every player, so a snapshot made here is never empty; only a default-constructed
    // one is.
    lines["hero"] = fmt::format("level {} experience {}", player.hero.level, player.hero.xpOnLevel);
    for (const auto& [itemId, amount] : player.items.items) {
        // An item used up may stay with nothing, or go.
        if (amount != 0) {
            // The kind in front of the id keeps an item and a unit of the same id on separate
            // lines.
            lines["item " + itemId] = std::to_string(amount);
        }
    }
    for (const auto& [itemId, variants] : player.items.unlockedItemVisualVariants) {
        if (variants != 0) {
            // Shown in hexadecimal with its prefix, so 10 reads as 0xa.
            lines["variants " + itemId] = fmt::format("{:#x}", variants);
        }
    }
    for (const auto& [unitId, unit] : player.units.units) {
        lines["unit " + unitId] = fmt::format("rank {} runes [{}] idols [{}] attack {} spell {}", unit.rank,
                                              fmt::join(unit.filledRuneSlots, ","), fmt::join(unit.idols, ","),
                                              unit.attackLevel, unit.spellLevel);
    }
    for (const auto& [locationId, location] : player.locations.locations) {
        if (location == nullptr) {
            continue;
        }
        for (size_t index = 0; index < location->encounters.size(); ++index) {
            const EncounterProgressionData& encounter = location->encounters[index];
            if (encounter.completed || encounter.completedOnce) {
                // An encounter has no id here and is named by its place in the location's list,
                // counted from 0; reordering that list would show up as differences.
                lines[fmt::format("encounter {} {}", locationId, index)] =
                    fmt::format("completed {} once {}", encounter.completed, encounter.completedOnce);
            }
        }
    }
    for (const QuestInstancePtr& quest : player.quests.GetAllQuests()) {
        if (quest != nullptr) {
            // Keyed by quest id alone, so of two instances of one quest the later in the list is
            // kept.
            lines["quest " + quest->questId] = fmt::format(
                "state {} progress {} claimed {}", static_cast<int>(player.quests.GetState(*quest)),
                player.quests.GetProgressValue(*quest, false), QuestsProgressionData::GetTimesClaimed(quest.get()));
        }
    }
    return snapshot;
}

std::vector<std::string> ProgressSnapshot::DifferencesTo(const ProgressSnapshot& after) const {
    std::vector<std::string> differences;
    const auto differ = [&differences](const std::string& what, const std::string& before, const std::string& now) {
        // An empty text stands for a thing that one side lacks, which works because Of writes no
        // empty lines.
        differences.push_back(
            fmt::format("{}: {} -> {}", what, before.empty() ? "none" : before, now.empty() ? "none" : now));
    };
    // Changed and vanished things come first, in key order: 5 then 12 of an item "gold" gives
    // "item gold: 5 -> 12", and a vanished one ends in "-> none".
    for (const auto& [what, before] : lines) {
        const auto found = after.lines.find(what);
        if (found == after.lines.end()) {
            differ(what, before, "");
        } else if (found->second != before) {
            differ(what, before, found->second);
        }
    }
    // Only things new in `after` are left; those in both were compared above.
    for (const auto& [what, now] : after.lines) {
        if (!lines.contains(what)) {
            differ(what, "", now);
        }
    }
    return differences;
}

}  // namespace grix
