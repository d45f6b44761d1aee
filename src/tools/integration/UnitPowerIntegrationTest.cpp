/*
 * Compares the unit powers calculated on the client with those the server gives, first for the
 * player units after a progress reset, then for four units set up by cheat. Both checks end in
 * CompareUnitPower, which asks the server and recalculates each answered unit from the local
 * progress. The customised check changes that progress through AddUnit before it asks, so it comes
 * after the default one.
 */
#include "tools/integration/UnitPowerIntegrationTest.h"

#include <optional>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/units/UnitEnums.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "features/items/logic/ItemProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/common/UnitsDto.h"
#include "progress/UserProgressionData.h"
#include "progress/energy/EnergyProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/integration/PlatformIntegrationTest.h"

namespace grix {
namespace {

// The amount added to each of the shard items before the units are set up.
constexpr int kShardsForSetUp = 100000;
// The shards are all added up front and not matched to kCustomUnits by position, so the order is
// free.
constexpr const char* kShardItems[] = {"summon_shard_bear", "summon_shard_beaverwarrior", "summon_shard_greendragon",
                                       "summon_shard_greenman"};

/// One unit of the customised check.
struct CustomUnit {
    // An id that the game configuration doesn't know makes AddUnit fail for this unit.
    const char* unitId;
    int rank;
    // A count, not a slot number: 3 upgrades slots 0, 1 and 2.
    int runeSlots;
    int spellLevel;
    int attackLevel;
    // An empty id leaves that side without an idol.
    const char* leftIdol;
    const char* rightIdol;
};

// The rows mix low and high values so that rank, runes, abilities and idols enter the power in
// different combinations. The bear, for one, gets rank 7, runes in slots 0 to 2, spell level 0,
// attack level 10 and a common idol on both sides.
constexpr CustomUnit kCustomUnits[] = {
    {"unit_bear", 7, 3, 0, 10, "item_idol_jormungandr_left_common_1", "item_idol_jormungandr_right_common_1"},
    {"unit_beaver_warrior", 6, 0, 10, 0, "", ""},
    {"unit_greendragon", 3, 1, 4, 6, "", ""},
    {"unit_greenman", 10, 0, 10, 10, "item_idol_sleipnir_left_legendary_6", "item_idol_sleipnir_right_legendary_6"},
};

}  // namespace

// The names inside the initialisers are the parameters, so the members' order of declaration
// doesn't matter. The unit and item progressions are dereferenced here and have to exist already.
UnitPowerIntegrationTest::UnitPowerIntegrationTest(PlatformIntegrationTest& platformIntegrationTest,
                                                   GameConfig& gameConfig, UserProgression& userProgression)
    : gameConfig(gameConfig),
      userProgression(userProgression),
      userProgressionData(userProgression.userProgressionData),
      unitProgression(*userProgression.unitProgression),
      itemProgression(*userProgression.itemProgression),
      platformIntegrationTest(platformIntegrationTest) {}

// The reset comes first, so that the default check sees no changes from earlier play. The steps
// hold a plain pointer to this test, which has to outlive them.
std::vector<NamedTestMethod> UnitPowerIntegrationTest::GetTests() {
    return {platformIntegrationTest.Step("ResetProgress", &PlatformIntegrationTest::ResetProgress),
            {"CompareUnitPowerForAllDefaultUnits",
             [this](TestCallback callback) { CompareUnitPowerForAllDefaultUnits(std::move(callback)); }},
            {"CompareUnitPowerForCustomizedUnits",
             [this](TestCallback callback) { CompareUnitPowerForCustomizedUnits(std::move(callback)); }}};
}

void UnitPowerIntegrationTest::RunTests(TestCallback callback) {
    IntegrationTestRunner::RunTests(GetTests(), std::move(callback));
}

// A callback completed with true means failure. The list itself is not captured, because a caller
// may pass a local one; only its size is kept for the answer.
void UnitPowerIntegrationTest::CompareUnitPower(TestCallback callback,
                                                const std::vector<const UnitTypeConfig*>& units) {
    unitProgression.Cheat_GetUnitPower(
        units, [this, callback, numAsked = units.size()](const std::optional<std::vector<UnitPowerDto>>& answer) {
            if (!answer) {
                GrixLogger::LogError("The server gave no unit powers");
                IntegrationTest::Complete(callback, true);
                return;
            }
            // Differences are collected instead of ending the loop, so one run logs the result of
            // all answered units.
            bool mismatch = false;
            for (const UnitPowerDto& server : *answer) {
                const UnitTypeConfig* unit = gameConfig.GetUnit(server.unitId);
                if (unit == nullptr) {
                    mismatch = true;
                    continue;
                }
                // The client's side is built from the local progress, so changes made by AddUnit
                // have to be in it before the server is asked.
                const std::optional<UnitConfig> config =
                    UnitConfigFactory::CreateFromProgression(unit, userProgressionData, gameConfig, nullptr, true);
                // A unit whose configuration can't be created counts as power 0 and is then
                // compared like the others.
                const int clientPower =
                    config ? UnitCalculator::GetUnitPower(*config, gameConfig, true, true, true) : 0;
                if (clientPower == server.power) {
                    GrixLogger::LogDebug("Unit '{}': OK! Power: {}", server.unitId, clientPower);
                } else {
                    GrixLogger::LogError("Unit '{}' FAIL! Client power: {} server power: {}", server.unitId,
                                         clientPower, server.power);
                    mismatch = true;
                }
            }
            // The loop sees only what was answered. If four units were asked for and three came
            // back, all equal, this check still fails the step.
            if (answer->size() != numAsked) {
                GrixLogger::LogError("The server gave {} unit powers for {} units", answer->size(), numAsked);
                mismatch = true;
            }
            IntegrationTest::Complete(callback, mismatch);
        });
}

// Nothing is set up beforehand: the units are compared as the progress stands.
void UnitPowerIntegrationTest::CompareUnitPowerForAllDefaultUnits(TestCallback callback) {
    CompareUnitPower(std::move(callback), gameConfig.playerUnits);
}

void UnitPowerIntegrationTest::CompareUnitPowerForCustomizedUnits(TestCallback callback) {
    for (const char* shardId : kShardItems) {
        itemProgression.Cheat_AddItem(gameConfig.GetItem(shardId), kShardsForSetUp, true);
    }
    std::vector<const UnitTypeConfig*> units;
    bool allSetUp = true;
    for (const CustomUnit& custom : kCustomUnits) {
        // The &= evaluates AddUnit even after an earlier failure, so the remaining units are still
        // set up; && would skip them.
        allSetUp &= AddUnit(units, gameConfig.GetUnit(custom.unitId), custom.rank, custom.runeSlots, custom.spellLevel,
                            custom.attackLevel, custom.leftIdol, custom.rightIdol);
    }
    // The units that were set up are still compared; one that was not fails the step afterwards.
    CompareUnitPower(
        [callback, allSetUp](const MaybeError& error) {
            // An error of the comparison takes precedence. If three of four units were set up and
            // their powers agree, the step still fails, with the substitute error.
            IntegrationTest::Complete(callback, error      ? error
                                                : allSetUp ? MaybeError()
                                                           : MaybeError(Error::FakeError()));
        },
        units);
}

// Appends the unit only when the whole set-up went through. A failure on the way returns false and
// leaves the changes made so far in the progress.
bool UnitPowerIntegrationTest::AddUnit(std::vector<const UnitTypeConfig*>& units, const UnitTypeConfig* unitTypeConfig,
                                       int unitRank, int gemSlots, int abilitySpellLevel, int abilityAttackLevel,
                                       const std::string& idolLeft, const std::string& idolRight) {
    if (unitTypeConfig == nullptr) {
        return false;
    }
    const std::string& id = unitTypeConfig->id;
    // A unit already collected is not summoned again.
    if (!userProgressionData.units.HasCollectedUnit(unitTypeConfig) &&
        !unitProgression.SummonUnit(unitTypeConfig, true, true)) {
        GrixLogger::LogError("Could not summon '{}'", id);
        return false;
    }
    SetUnitRank(unitTypeConfig, unitRank);
    for (int slot = 0; slot < gemSlots; ++slot) {
        unitProgression.UpgradeUnit(unitTypeConfig, slot, true, true);
    }
    // Level 0 is set like any other level, not skipped.
    SetAbilityLevel(unitTypeConfig, UnitAbility::Spell, abilitySpellLevel);
    SetAbilityLevel(unitTypeConfig, UnitAbility::Attack, abilityAttackLevel);

    const struct {
        // Refers to the function's parameters, which outlive this local table.
        const std::string& idolId;
        IdolSlot slot;
        const char* failure;
    } idols[] = {{idolLeft, IdolSlot::Left, "Could not apply left idol on '{}'"},
                 {idolRight, IdolSlot::Right, "Could not apply right idol on '{}'"}};
    for (const auto& idol : idols) {
        if (idol.idolId.empty()) {
            continue;
        }
        const ItemConfig* item = gameConfig.GetItem(idol.idolId);
        if (item != nullptr) {
            // One piece of the idol is put into the inventory first, for ApplyIdol to use.
            itemProgression.Cheat_AddItem(item, 1, true);
        }
        // An unknown item and a refused idol are reported alike. When the right one fails, the
        // left one is already on.
        if (item == nullptr || !unitProgression.ApplyIdol(unitTypeConfig, idol.slot, item)) {
            // The text is picked at run time, so fmt can't check it while compiling; it has to
            // keep its single placeholder for the unit's id.
            GrixLogger::LogError(fmt::format(fmt::runtime(idol.failure), id));
            return false;
        }
    }
    units.push_back(unitTypeConfig);
    return true;
}

// The cheat takes a list of units, so the single one is wrapped.
bool UnitPowerIntegrationTest::SetUnitRank(const UnitTypeConfig* unit, int rank) {
    unitProgression.Cheat_SetUnitRank({unit}, rank, true);
    return true;
}

// Unlike the rank cheat, this one takes the unit's id, so the configuration must not be null.
void UnitPowerIntegrationTest::SetAbilityLevel(const UnitTypeConfig* unitTypeConfig, UnitAbility unitAbility,
                                               int abilityLevel) {
    unitProgression.Cheat_SetAbilityLevel(unitTypeConfig->id, unitAbility, abilityLevel, true);
}

}  // namespace grix
