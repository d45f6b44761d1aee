/*
 * Turns damage on the enemy side into score towards a target. BeforeStartLevel computes three drop
 * rules and subscribes to the spawn and loot events, AfterStartLevel places the gnome, and from
 * then on UnitSpawned hands rules to units while LootDropped adds what they drop to the encounter
 * state. The battle config, the board and the rules are shared by all these steps, so
 * BeforeStartLevel has to run first. Without a treasure hunt config it leaves everything unset,
 * and the later steps return early on that. Release ends the subscriptions.
 */
#include "battle/modes/TreasureHuntGameChanger.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/board/baselines/TreasureHuntBaseline.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/loot/LootResult.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/encounters/TreasureHuntEncounter.h"

namespace grix {

void TreasureHuntGameChangerDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, overrideEnemyShader, enemyMaterialColor, enemyMaterialMatCap, treasureGnomeUnitType,
                enemyUnitEffectPackage, dontModifyTypes, dontModifyTaggedRenderers);
}

namespace {

constexpr int kPercent = 100;
/// The gnome may stand anywhere on the board.
constexpr int kLastGnomeRow = 999;

// The three rules differ in their percentage and their on-kill count, and none has a random drop
// chance on a kill. The gnome's rule is the one built with a count taken from the encounter.
DropLootOnDamageBehavior2Definition MakeDefinition(const UnitTypeConfig* lootUnit, int lootUnitPercent,
                                                   int lootUnitsOnKill) {
    DropLootOnDamageBehavior2Definition definition;
    definition.lootUnit = lootUnit;
    definition.lootUnitPercent = lootUnitPercent;
    definition.lootUnitsOnKill = lootUnitsOnKill;
    definition.lootChanceOnKill = 0;
    return definition;
}

}  // namespace

const UnitType* TreasureHuntGameChanger::GetTreasureGnomeUnitType() const {
    return definition.treasureGnomeUnitType;
}

void TreasureHuntGameChanger::BeforeStartLevel() {
    const BattleConfig& config = *gameLogic->battleConfig;
    battleConfig = config.treasureHunt;
    if (!battleConfig) {
        return;
    }

    // A battle without a power has nothing to scale the drops to.
    const float ratio = config.power != 0
                            ? static_cast<float>(battleConfig->targetScore) * 1000.0f / static_cast<float>(config.power)
                            : 0.0f;
    // The ratio is rounded before it is multiplied. With a target of 500, a power of 2000 and a
    // loot scaling of 1, the ratio is 500 * 1000 / 2000 = 250 and the scale is 250; an enemy
    // multiplier of 40 then gives 250 * 40 / 100 = 100 percent.
    const int scale = config.lootScaling * RoundToInt(ratio);
    const TreasureHuntsConfig* tuning = gameConfig->treasureHunts.get();
    // Without tuning the three percentages become 0, which leaves the gnome's on-kill count as the
    // one nonzero amount in the rules.
    const int enemyMultiplier = tuning ? tuning->enemyDropMultiplier : 0;
    const int gnomeMultiplier = tuning ? tuning->gnomeDropMultiplier : 0;
    const int portalMultiplier = tuning ? tuning->portalDropMultiplier : 0;
    const UnitTypeConfig* lootUnit = battleConfig->lootUnit;

    // Multiplying before dividing keeps small scales alive in integer arithmetic: 3 * 50 / 100 is
    // 1, whereas 3 / 100 would already be 0.
    unitLootOnDamageDefinition = MakeDefinition(lootUnit, scale * enemyMultiplier / kPercent, 0);
    gnomeLootOnDamageDefinition = MakeDefinition(lootUnit, scale * gnomeMultiplier / kPercent,
                                                 TreasureHuntEncounter::GetGnomeDropsOnKill(battleConfig->targetScore));
    baselineLootOnDamageDefinition = MakeDefinition(lootUnit, scale * portalMultiplier / kPercent, 0);

    board = &gameLogic->GetBoard(Side::Enemy);
    // A board with no baseline, or with one of another kind, gives null here and is left without a
    // drop rule.
    if (auto* baseline = dynamic_cast<TreasureHuntBaseline*>(board->baseline.get())) {
        baseline->SetDropDefinition(baselineLootOnDamageDefinition);
    }

    // Units get their rule from this handler, so one that spawned before the subscription would go
    // without.
    gameLogic->gameEvents.onUnitSpawnedAndInitialized.Subscribe(this, &TreasureHuntGameChanger::UnitSpawned);
    gameLogic->gameEvents.onLootDropped.Subscribe(this, &TreasureHuntGameChanger::LootDropped);
}

void TreasureHuntGameChanger::AfterStartLevel() {
    // The board is still null when BeforeStartLevel found no treasure hunt config, so this check
    // also protects the use of the battle config below.
    if (board == nullptr || definition.treasureGnomeUnitType == nullptr) {
        return;
    }
    const Vector2i oneCell{1, 1};
    std::optional<Vector2i> cell = board->GetRandomPositionThatFitsSize(oneCell, false, 0, kLastGnomeRow, false);
    if (!cell) {
        // The second search differs in its second argument alone and runs when the first finds no
        // cell. If both fail, the gnome is put at 0, 0.
        cell = board->GetRandomPositionThatFitsSize(oneCell, true, 0, kLastGnomeRow, false);
    }
    SpawnOptions options;
    options.level = gameLogic->battleConfig->GetEnemyLevel();
    treasureGnome = board->SpawnUnit(cell.value_or(Vector2i{0, 0}), *definition.treasureGnomeUnitType, options);
    // LootDropped compares the id as well as the pointer before it credits the gnome; -1 stands
    // for a spawn that gave no unit.
    treasureGnomeId = treasureGnome ? treasureGnome->id : -1;
}

void TreasureHuntGameChanger::InjectLoot(Unit& unit, const DropLootOnDamageBehavior2Definition& rule) {
    unit.InjectBehavior(
        std::make_unique<DropLootOnDamageBehavior2>(rule, unit, gameLogic->gameEvents, gameLogic->GetGameRandom()));
}

// The null check matters when no gnome type is configured: a unit without a type would otherwise
// compare equal to it and pass as the gnome.
bool TreasureHuntGameChanger::IsGnome(const Unit& unit) const {
    return unit.type != nullptr && unit.type == definition.treasureGnomeUnitType;
}

void TreasureHuntGameChanger::UnitSpawned(Unit& unit) {
    if (!battleConfig) {
        return;
    }
    const bool unmodified =
        std::ranges::find(definition.dontModifyTypes, unit.type) != definition.dontModifyTypes.end();
    // Units on the player's side and those of the listed types keep their look and get no enemy
    // rule. The gnome is given its own rule inside this branch.
    if (unit.GetSide() == Side::Player || unmodified) {
        if (IsGnome(unit)) {
            InjectLoot(unit, gnomeLootOnDamageDefinition);
        }
        return;
    }

    InjectLoot(unit, unitLootOnDamageDefinition);
    const std::string& tag = definition.dontModifyTaggedRenderers;
    unit.OverrideShader(definition.overrideEnemyShader, false, tag);
    unit.OverrideMaterialColor(definition.enemyMaterialColor, "_Color", false, tag);
    unit.OverrideMaterialTexture(definition.enemyMaterialMatCap, "_MatCap", false, tag);
    if (definition.enemyUnitEffectPackage.IsSet()) {
        unit.InjectEffectPackage(definition.enemyUnitEffectPackage);
    }
}

void TreasureHuntGameChanger::LootDropped(const LootResult& lootResult, Unit& fromUnit,
                                          [[maybe_unused]] std::optional<Vector2i> overridePosition) {
    if (!battleConfig) {
        return;
    }
    // Loot without the score item counts as 0 and changes nothing. A negative count is logged and
    // dropped, so the score can't fall.
    const int amount = lootResult.CountItem(battleConfig->scoreItemId);
    if (amount < 0) {
        GrixLogger::LogError("LootDropped event with negative amount: {}", amount);
        return;
    }
    if (amount == 0) {
        return;
    }

    TreasureHuntEncounterState& state = battleConfig->state;
    state.currentScore += amount;
    if (board) {
        // The enemy's health is derived from the score each time and not reduced by the amount:
        // with a target of 500 and a score that goes from 300 to 350, it becomes 150.
        board->hp = battleConfig->targetScore - state.currentScore;
    }
    if (state.currentScore >= battleConfig->targetScore) {
        gameLogic->Win(ResultReason::TargetsKilled);
    }

    const bool fromHero = board && board->heroUnit && &fromUnit == board->heroUnit.get();
    const bool fromGnome = &fromUnit == treasureGnome && fromUnit.id == treasureGnomeId;
    if (fromGnome) {
        const bool killed = fromUnit.IsDead() || fromUnit.IsDying();
        // A killing drop can hold both the on-kill bonus and loot for the last hit. With a bonus
        // of 50, an amount of 70 is split into 50 for the kill and 20 for hits, and an amount of
        // 30 goes to the kill entirely.
        const int killPart =
            killed ? std::min(amount, TreasureHuntEncounter::GetGnomeDropsOnKill(battleConfig->targetScore)) : 0;
        state.scoreFromGnomeKill += killPart;
        state.scoreFromGnomeHits += amount - killPart;
    } else if (!fromHero) {
        state.scoreFromUnitHits += amount;
    } else {
        state.scoreFromBaselineHits += amount;
        if (baselineLootOnDamageDefinition.lootUnitPercent != 0) {
            // Turns loot back into the damage that caused it: 30 units at 150 percent are 30 * 100
            // / 150 = 20 damage. The check above prevents a division by zero when the scaled
            // percentage came out as 0.
            state.baselineDamageDealt += amount * kPercent / baselineLootOnDamageDefinition.lootUnitPercent;
        }
    }
}

void TreasureHuntGameChanger::Release() {
    board = nullptr;
    treasureGnome = nullptr;
    battleConfig.reset();
    // The events belong to the game logic, so unsubscribing has to come before the pointer is
    // cleared. Clearing it lets a second call pass without effect.
    if (gameLogic) {
        gameLogic->gameEvents.onUnitSpawnedAndInitialized.Unsubscribe(this, &TreasureHuntGameChanger::UnitSpawned);
        gameLogic->gameEvents.onLootDropped.Unsubscribe(this, &TreasureHuntGameChanger::LootDropped);
        gameLogic = nullptr;
    }
}

}  // namespace grix
