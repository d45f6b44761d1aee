/*
 * Gathers what the player record knows about a unit (progress, available buffs, live event
 * modifiers) and hands it to the builders that make a UnitConfig. The CreateFromProgression
 * overloads form a chain: the one that takes an encounter derives location, mode and running
 * events, the next looks up the buffs and chooses whose progress to read, and the one that takes
 * ready buffs finds the unit's progress and modifiers. The list builders enter the chain in the
 * middle. Units described by a UnitInfo bypass it, since their rank comes with them and not from
 * the player's progress.
 */
#include "progress/units/PlayerUnitConfigFactory.h"

#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix::UnitConfigFactory {

namespace {

// No location means campaign, which also decides the buffs asked for when a caller passes a null
// location or encounter.
GameMode GameModeOf(const LocationConfig* location) {
    return location != nullptr ? location->GetGameMode() : GameMode::Campaign;
}

/// The modifiers that the running live events give a unit of that rank.
std::vector<UnitModifierConfig> GetLiveEventUnitModifiers(
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents, const UnitTypeConfig& unitType,
    int rank) {
    return LiveEventsProgressionData::GetUnitModifiers(activeLiveEvents, &unitType, rank);
}

std::vector<std::shared_ptr<LiveEventProgressionData>> GetActiveLiveEvents(
    const UserProgressionData& userProgressionData) {
    return userProgressionData.liveEvents.GetActiveLiveEvents();
}

// Reads the server clock on each call, so the buffs are those available at this moment; a config
// built earlier does not follow later changes.
std::vector<const BuffConfig*> GetAvailableBuffs(
    const UserProgressionData& userProgressionData,
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents, const LocationConfig* location,
    GameMode gameMode) {
    return userProgressionData.buffs.GetAvailableBuffs(activeLiveEvents, location, gameMode,
                                                       TimeManager::ServerTimeUtc());
}

}  // namespace

std::optional<UnitConfig> CreateFromProgression(
    const UnitTypeConfig* unitType, const GameConfig& gameConfig, const std::vector<const BuffConfig*>& availableBuffs,
    const std::vector<UnitModifierConfig>& encounterUnitModifiers,
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents, bool populateBuffs,
    const UnitProgressionData& unitProgressionData) {
    // Must come before the type is dereferenced for the modifiers below.
    if (unitType == nullptr) {
        return std::nullopt;
    }
    // Null when there is no progress for the unit. The modifiers are then looked up for rank 0,
    // and the null goes on to the builder, which has to cope with it.
    const UnitProgress* unitProgress = unitProgressionData.GetUnitProgress(unitType);
    const std::vector<UnitModifierConfig> activeUnitModifiers =
        GetLiveEventUnitModifiers(activeLiveEvents, *unitType, unitProgress != nullptr ? unitProgress->rank : 0);
    // The dereferenced type selects the overload that takes a reference and ready modifiers, so
    // this call does not recurse.
    return CreateFromProgression(*unitType, unitProgress, gameConfig, availableBuffs, encounterUnitModifiers,
                                 activeUnitModifiers, populateBuffs);
}

std::optional<UnitConfig> CreateFromProgression(
    const UnitTypeConfig* unitType, const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
    const LocationConfig* location, GameMode gameMode, const std::vector<UnitModifierConfig>& encounterUnitModifiers,
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& activeLiveEvents, bool populateBuffs,
    const UnitProgressionData* fixedUnitProgress) {
    // The next overload makes the same test; doing it here as well spares the buff lookup for a
    // null type.
    if (unitType == nullptr) {
        return std::nullopt;
    }
    const std::vector<const BuffConfig*> availableBuffs =
        GetAvailableBuffs(userProgressionData, activeLiveEvents, location, gameMode);
    const UnitProgressionData& units = fixedUnitProgress != nullptr ? *fixedUnitProgress : userProgressionData.units;
    return CreateFromProgression(unitType, gameConfig, availableBuffs, encounterUnitModifiers, activeLiveEvents,
                                 populateBuffs, units);
}

std::optional<UnitConfig> CreateFromProgression(const UnitTypeConfig* unitType,
                                                const UserProgressionData& userProgressionData,
                                                const GameConfig& gameConfig, const Encounter* encounter,
                                                bool populateBuffs, const UnitProgressionData* fixedUnitProgress) {
    const LocationConfig* location = encounter != nullptr ? encounter->location : nullptr;
    // A lasting empty list for the case without an encounter, so that the conditional below has an
    // object to pass by reference. It is shared by all calls and must stay empty.
    static const std::vector<UnitModifierConfig> kNoModifiers;
    return CreateFromProgression(unitType, userProgressionData, gameConfig, location, GameModeOf(location),
                                 encounter != nullptr ? encounter->unitModifiers : kNoModifiers,
                                 GetActiveLiveEvents(userProgressionData), populateBuffs, fixedUnitProgress);
}

// Null types are left out, so the result can be shorter than the input and an index in one need
// not match the other.
std::vector<UnitConfig> CreateFromProgression(const std::vector<const UnitTypeConfig*>& unitTypes,
                                              const UserProgressionData& userProgressionData,
                                              const GameConfig& gameConfig, const LocationConfig* location) {
    std::vector<UnitConfig> unitConfigs;
    for (const UnitTypeConfig* unitType : unitTypes) {
        // The two empty lists are the encounter's modifiers and the live events. With no events
        // passed, the buff lookup sees none either, so events that are running change neither
        // modifiers nor buffs here.
        if (std::optional<UnitConfig> unitConfig = CreateFromProgression(
                unitType, userProgressionData, gameConfig, location, GameModeOf(location), {}, {}, true)) {
            unitConfigs.push_back(std::move(*unitConfig));
        }
    }
    return unitConfigs;
}

std::vector<UnitConfig> CreateAllFromProgression(const UserProgressionData& userProgressionData,
                                                 const GameConfig& gameConfig, const LocationConfig* location) {
    // Fetched once, so that every unit in the collection is built against the same set of events.
    // The buffs, by contrast, are looked up again for each unit inside the loop.
    const std::vector<std::shared_ptr<LiveEventProgressionData>> activeLiveEvents =
        GetActiveLiveEvents(userProgressionData);
    std::vector<UnitConfig> unitConfigs;
    for (const auto& [unitId, unitProgress] : userProgressionData.units.units) {
        // An entry whose unit type is null yields nothing and is skipped, so the result may hold
        // fewer configs than there are entries.
        if (std::optional<UnitConfig> unitConfig =
                CreateFromProgression(unitProgress.unitConfig, userProgressionData, gameConfig, location,
                                      GameModeOf(location), {}, activeLiveEvents, true)) {
            unitConfigs.push_back(std::move(*unitConfig));
        }
    }
    return unitConfigs;
}

UnitConfig CreateFromUnitInfo(const UnitInfo& unitInfo, const std::vector<std::string>& buffs,
                              const std::vector<const BuffConfig*>& opponentBuffs,
                              const UserProgressionData& userProgressionData, const GameConfig& gameConfig) {
    // May be null. The unit is then built without live event modifiers instead of being dropped,
    // as this function returns a config in every case.
    const UnitTypeConfig* type = gameConfig.GetUnit(unitInfo, false);
    // The rank is the one in the unit info. Using this player's own progress would give another
    // player's unit the modifiers of the wrong rank.
    const std::vector<UnitModifierConfig> activeUnitModifiers =
        type != nullptr ? userProgressionData.liveEvents.GetActiveUnitModifiers(*type, unitInfo.rank)
                        : std::vector<UnitModifierConfig>();
    return CreateFromUnitInfo(unitInfo, activeUnitModifiers, buffs, opponentBuffs, gameConfig);
}

// Gives one config for each info, in the same order, so indexes match between input and result.
// This differs from the list builders above, which skip entries.
std::vector<UnitConfig> CreateFromUnitInfos(const std::vector<UnitInfo>& unitInfos,
                                            const UserProgressionData& userProgressionData,
                                            const GameConfig& gameConfig) {
    std::vector<UnitConfig> unitConfigs;
    unitConfigs.reserve(unitInfos.size());
    for (const UnitInfo& unitInfo : unitInfos) {
        // The two empty lists are the unit's own buffs and the opponent's buffs; live event
        // modifiers still apply.
        unitConfigs.push_back(CreateFromUnitInfo(unitInfo, {}, {}, userProgressionData, gameConfig));
    }
    return unitConfigs;
}

}  // namespace grix::UnitConfigFactory
