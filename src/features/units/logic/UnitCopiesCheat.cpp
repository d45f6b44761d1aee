/*
 * Pads the content's player units with numbered copies and hands the whole list to the player, or
 * takes those copies out again. OwnPlayerUnits starts from the units that have a usable stone,
 * goes over them in rounds that each use the next copy number, and saves once after the collection
 * is filled. The only link between adding and removing is the mark in a unit's id: CopyId writes
 * it and RemoveCopies searches for it, so both must keep using kCopyMark.
 */
#include "features/units/logic/UnitCopiesCheat.h"

#include <vector>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/events/GlobalEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"

namespace grix {
namespace {

/// Between the original's id and the number of the copy; no id of the content has it.
constexpr std::string_view kCopyMark = "_copy";

bool CheatAllowed(const Settings& settings, const BuildSettings& build) {
    return settings.IsCheatMode() && build.buildType == BuildType::Dev;
}

/// The player units of the content that a copy can be made of: those with a creature stone.
std::vector<const UnitTypeConfig*> Originals(const GameConfig& gameConfig) {
    std::vector<const UnitTypeConfig*> originals;
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        // AddCopy dereferences both the stone and its gem part, so a unit that lacks either must
        // be left out here.
        if (unit != nullptr && unit->available && unit->gem != nullptr && unit->gem->gem.has_value()) {
            originals.push_back(unit);
        }
    }
    return originals;
}

/// A copy of the unit and of its creature stone, under new ids, in the content's tables.
const UnitTypeConfig* AddCopy(GameConfig& gameConfig, const UnitTypeConfig& original, int copyNumber) {
    const std::string id = UnitCopiesCheat::CopyId(original.id, copyNumber);
    // The stone is made first because the unit has to point at it; the stone's link back waits
    // until the unit exists.
    ItemConfig& stone = gameConfig.Make<ItemConfig>(*original.gem);
    stone.id = UnitCopiesCheat::CopyId(original.gem->id, copyNumber);
    gameConfig.items[stone.id] = &stone;

    UnitTypeConfig& unit = gameConfig.Make<UnitTypeConfig>(original);
    unit.id = id;
    unit.gem = &stone;
    // The copied stone still names the original unit; without these two lines it would unlock that
    // one instead of the copy.
    stone.gem->unlocksUnitId = id;
    stone.gem->unlocks = &unit;
    gameConfig.units[id] = &unit;
    gameConfig.playerUnits.push_back(&unit);
    return &unit;
}

}  // namespace

void UnitCopiesCheat::RemoveCopies(GameConfig& gameConfig, UserProgression& userProgression) {
    std::vector<const UnitTypeConfig*> copies;
    for (const auto& [id, unit] : gameConfig.units) {
        if (id.find(kCopyMark) != std::string::npos) {
            copies.push_back(unit);
        }
    }
    if (copies.empty()) {
        return;
    }
    UnitProgressionData& owned = userProgression.userProgressionData.units;
    for (const UnitTypeConfig* copy : copies) {
        owned.RemoveUnit(copy);
        gameConfig.items.erase(copy->gem->id);
        gameConfig.units.erase(copy->id);
        std::erase(gameConfig.playerUnits, copy);
    }
    userProgression.userProgressionData.SaveNow();
    GlobalEvents::RequestRedDotUpdate();
    GlobalEvents::UnitRemoved();
}

std::string UnitCopiesCheat::CopyId(std::string_view unitId, int copyNumber) {
    // For a unit id of golem and the number 2 the result is golem_copy2; a number of 0 or less
    // gives the unit's own id back.
    return copyNumber <= 0 ? std::string(unitId) : fmt::format("{}{}{}", unitId, kCopyMark, copyNumber);
}

int UnitCopiesCheat::OwnPlayerUnits(GameConfig& gameConfig, UserProgression& userProgression,
                                    const BuildSettings& buildSettings, int total) {
    if (!CheatAllowed(userProgression.settings, buildSettings)) {
        return 0;
    }
    const std::vector<const UnitTypeConfig*> originals = Originals(gameConfig);
    // With no originals a round would add nothing, and a total above 0 would keep the loop below
    // running for ever.
    if (originals.empty()) {
        return 0;
    }

    // With 40 originals and a total of 100, round 1 brings the list to 80 and round 2 stops after
    // 20 more. A total of 10 makes no copies, but all 40 originals are still handed over.
    std::vector<const UnitTypeConfig*> units = originals;
    for (int copyNumber = 1; static_cast<int>(units.size()) < total; ++copyNumber) {
        for (const UnitTypeConfig* original : originals) {
            if (static_cast<int>(units.size()) >= total) {
                break;
            }
            const std::string id = CopyId(original->id, copyNumber);
            const auto found = gameConfig.units.find(id);
            units.push_back(found != gameConfig.units.end() ? found->second
                                                            : AddCopy(gameConfig, *original, copyNumber));
        }
    }

    UnitProgressionData& owned = userProgression.userProgressionData.units;
    for (const UnitTypeConfig* unit : units) {
        if (UnitProgress* added = owned.AddUnit(unit, true, false)) {
            added->ChangeRank(unit->startRank);
        }
    }
    userProgression.userProgressionData.SaveNow();
    GlobalEvents::RequestRedDotUpdate();
    GlobalEvents::UnitAdded();
    return static_cast<int>(units.size());
}

}  // namespace grix
