/*
 * Turns the damage a unit takes into loot drops, in two variants that obey the same placement
 * flag. The first cuts each hit into the steps of a threshold list and drops the piece that
 * belongs to each step; the second earns percent points for each point of damage and drops a piece
 * for every full 100. Both answer the damage hook with an empty optional, so the unit's default
 * damage still applies, and both send their drops through `GameEvents::DropUnitLoot`. The first
 * also listens for back line hits from its construction until `Destroy`.
 */
#include <algorithm>

#include "battle/behaviors/DropLootOnDamageBehavior.h"
#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GrixRandom.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

/// The placement flag that switches either loot behaviour on or off.
constexpr std::string_view kEnabledKey = "EnableDropLootOnDamageBehavior";

}  // namespace

void DropLootOnDamageBehaviorDefinition::LootUnitThreshold::Describe(Archive& archive) {
    GRIX_FIELDS(archive, minDamage, lootUnit);
}

void DropLootOnDamageBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, thresholds, onKilledLootUnit, maxTotalDropDamage, dropLootOnBaselineDamage,
                capDamageWithStrength);
}

DropLootOnDamageBehavior::DropLootOnDamageBehavior(Definition populated, Unit& unit, GameEvents& gameEvents,
                                                   const GameConfig& gameConfig)
    : DefinedBehavior(std::move(populated), unit), gameEvents(gameEvents), gameConfig(gameConfig) {
    // A piece that uses up no damage would drop for ever.
    if (std::ranges::any_of(definition.thresholds, [](const auto& threshold) { return threshold.minDamage < 1; })) {
        GrixLogger::LogError("The loot thresholds of {} need a minDamage of 1 or more; the others are skipped",
                             unit.config != nullptr ? unit.config->id : "a unit");
    }
    gameEvents.onBaselineDamaged.Subscribe(this, &DropLootOnDamageBehavior::BaselineDamaged);
}

void DropLootOnDamageBehavior::Destroy() {
    gameEvents.onBaselineDamaged.Unsubscribe(this, &DropLootOnDamageBehavior::BaselineDamaged);
}

void DropLootOnDamageBehavior::OnUnitInit() {
    SetEnabledFromInstanceData(kEnabledKey);
}

void DropLootOnDamageBehavior::OnKilled() {
    // The kill piece stands outside the damage budget: it drops even when `maxTotalDropDamage` is
    // used up, and it does not add to `totalDamage`.
    GenerateLoot(GetConfig(definition.onKilledLootUnit), true);
}

std::optional<AttackResult> DropLootOnDamageBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    DropLootOnDamage(damageProperties.damage);
    return std::nullopt;
}

void DropLootOnDamageBehavior::BaselineDamaged(Board& board, const AttackResult& attackResult,
                                               bool /*triggerNumberEffect*/) {
    // The board check ignores hits that the event reports for another board. An impact counts as a
    // back line hit from the first row past the board: with 7 rows, y = 7 counts and y = 6 does
    // not.
    if (&board == &parentUnit.board && definition.dropLootOnBaselineDamage &&
        attackResult.pointOfImpact.y >= board.size().y) {
        DropLootOnDamage(attackResult.damage);
    }
}

const DropLootOnDamageBehaviorDefinition::LootUnitThreshold* DropLootOnDamageBehavior::FindThreshold(int damage) const {
    // The first match from the end wins, not the largest, so the list has to rise in `minDamage`
    // for big hits to reach the big steps.
    for (auto threshold = definition.thresholds.rbegin(); threshold != definition.thresholds.rend(); ++threshold) {
        if (threshold->minDamage >= 1 && threshold->minDamage <= damage) {
            return &*threshold;
        }
    }
    return nullptr;
}

void DropLootOnDamageBehavior::DropLootOnDamage(int damage) {
    if (definition.maxTotalDropDamage > 0) {
        // Leaves only the unused part of the budget: with a cap of 50 and 45 already used, a hit
        // of 12 counts as 5. At 0 or below the loop does not run, and as no step exceeds the
        // damage left, `totalDamage` cannot pass the cap.
        damage = std::min(damage, definition.maxTotalDropDamage - totalDamage);
    }
    if (definition.capDamageWithStrength) {
        damage = std::min(damage, parentUnit.GetStrength());
    }

    // What is left below the smallest step is lost, not carried to the next hit.
    while (damage >= 1) {
        // With steps of 5 and 20, a hit of 27 drops the piece for 20, then the one for 5; the last
        // 2 reach no step and end the loop.
        const Definition::LootUnitThreshold* threshold = FindThreshold(damage);
        if (threshold == nullptr) {
            return;
        }
        // A step without a piece drops nothing but still uses up its damage and its part of the
        // budget.
        GenerateLoot(GetConfig(threshold->lootUnit), false);
        damage -= threshold->minDamage;
        totalDamage += threshold->minDamage;
    }
}

const UnitTypeConfig* DropLootOnDamageBehavior::GetConfig(const UnitType* lootUnit) const {
    return lootUnit != nullptr ? gameConfig.GetUnit(lootUnit->data.id) : nullptr;
}

void DropLootOnDamageBehavior::GenerateLoot(const UnitTypeConfig* lootUnit, bool killed) {
    if (lootUnit != nullptr) {
        gameEvents.DropUnitLoot(lootUnit, parentUnit, killed, std::nullopt);
    }
}

DropLootOnDamageBehavior2::DropLootOnDamageBehavior2(DropLootOnDamageBehavior2Definition definition, Unit& unit,
                                                     GameEvents& gameEvents, IRandomIntGenerator& random)
    : UnitBehavior(unit), definition(definition), gameEvents(gameEvents), random(random) {}

void DropLootOnDamageBehavior2::OnUnitInit() {
    SetEnabledFromInstanceData(kEnabledKey);
}

std::optional<AttackResult> DropLootOnDamageBehavior2::Damage(DamageProperties& damageProperties, int /*source*/) {
    DropLootOnDamage(damageProperties.damage);
    return std::nullopt;
}

void DropLootOnDamageBehavior2::DropLootOnDamage(int damage) {
    if (definition.capDamageWithStrength) {
        damage = std::min(parentUnit.GetStrength(), damage);
    }

    // Adds the hit to the share left by earlier ones. At 30 percent a point, a carry of 60 and a
    // hit of 5 make 210: two pieces drop and 10 is carried on.
    int percent = totalDamagePercent + damage * definition.lootUnitPercent;
    while (percent >= 100) {
        GenerateLoot(definition.lootUnit, false);
        percent -= 100;
    }
    totalDamagePercent = percent;
}

void DropLootOnDamageBehavior2::OnKilled() {
    const int chance = definition.lootChanceOnKill;
    // A chance of 30 lets the kill drop when the draw is below 30. The range tests come first, so
    // that a certain drop takes no number from the generator.
    if (chance >= 1 && chance <= 99 && random.Next(100) >= chance) {
        return;
    }
    for (int i = 0; i < definition.lootUnitsOnKill; ++i) {
        GenerateLoot(definition.lootUnit, true);
    }
}

void DropLootOnDamageBehavior2::GenerateLoot(const UnitTypeConfig* lootUnit, bool killed) {
    if (lootUnit != nullptr) {
        gameEvents.DropUnitLoot(lootUnit, parentUnit, killed, std::nullopt);
    }
}

}  // namespace grix
