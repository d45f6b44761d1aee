/*
 * Gives spawned urns a loot behavior and turns the loot that drops into score. BeforeStartLevel
 * prepares one loot rule per urn size, UnitSpawned attaches the matching one, and LootDropped adds
 * up the score and ends the battle at the target. The running totals live in the battle config's
 * state. In determinePowerScaleMode the battle is measured instead: the enemy's health and the win
 * are left alone, and AfterSpawn sums up the score on offer.
 */
#include "battle/modes/TreasureCavesGameChanger.h"

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/loot/LootResult.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void TreasureCavesGameChangerDefinition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, smallUrnType, mediumUrnType, largeUrnType);
}

namespace {

// An urn's score becomes its number of loot units: a score of 5 sets lootUnitsOnKill to 5, and the
// other two loot settings are 0.
DropLootOnDamageBehavior2Definition MakeUrnDefinition(const UnitTypeConfig* lootUnit, int lootUnitsOnKill) {
    DropLootOnDamageBehavior2Definition definition;
    definition.lootUnit = lootUnit;
    definition.lootUnitPercent = 0;
    definition.lootUnitsOnKill = lootUnitsOnKill;
    definition.lootChanceOnKill = 0;
    return definition;
}

}  // namespace

void TreasureCavesGameChanger::BeforeStartLevel() {
    // Shares ownership with the BattleConfig, so the score written here can be read there. If it
    // is null, the loot rules stay unset and no urn gets a behavior.
    battleConfig = gameLogic->battleConfig->treasureCaves;
    if (battleConfig) {
        smallUrnLootOnDamageDefinition = MakeUrnDefinition(battleConfig->lootUnit, battleConfig->smallUrnScore);
        mediumUrnLootOnDamageDefinition = MakeUrnDefinition(battleConfig->lootUnit, battleConfig->mediumUrnScore);
        largeUrnLootOnDamageDefinition = MakeUrnDefinition(battleConfig->lootUnit, battleConfig->largeUrnScore);
    }
    gameLogic->gameEvents.onUnitSpawnedAndInitialized.Subscribe(this, &TreasureCavesGameChanger::UnitSpawned);
    gameLogic->gameEvents.onLootDropped.Subscribe(this, &TreasureCavesGameChanger::LootDropped);
}

void TreasureCavesGameChanger::AfterStartLevel() {
    board = &gameLogic->GetBoard(Side::Enemy);
}

void TreasureCavesGameChanger::UnitSpawned(Unit& unit) {
    // The null check also keeps a unit without a type from matching an urn type that was left null
    // in the definition.
    if (unit.GetSide() != Side::Enemy || unit.type == nullptr) {
        return;
    }
    const std::optional<DropLootOnDamageBehavior2Definition>* rule = nullptr;
    if (unit.type == definition.smallUrnType) {
        rule = &smallUrnLootOnDamageDefinition;
    } else if (unit.type == definition.mediumUrnType) {
        rule = &mediumUrnLootOnDamageDefinition;
    } else if (unit.type == definition.largeUrnType) {
        rule = &largeUrnLootOnDamageDefinition;
    }
    // A null pointer means that the unit is no urn; an empty optional means that there is no rule
    // for its size.
    if (rule == nullptr || !*rule) {
        return;
    }
    unit.InjectBehavior(
        std::make_unique<DropLootOnDamageBehavior2>(**rule, unit, gameLogic->gameEvents, gameLogic->GetGameRandom()));
}

void TreasureCavesGameChanger::LootDropped(const LootResult& lootResult, Unit& fromUnit,
                                           [[maybe_unused]] std::optional<Vector2i> overridePosition) {
    if (!battleConfig) {
        return;
    }
    const int amount = lootResult.CountItem(battleConfig->scoreItemIds);
    if (amount < 0) {
        GrixLogger::LogError("LootDropped event with negative amount of shit: {}", amount);
        return;
    }
    if (amount == 0) {
        return;
    }

    TreasureCavesEncounterState& state = battleConfig->state;
    state.currentScore += amount;
    // The board is set later than the event subscriptions, in AfterStartLevel, hence the null
    // check. With a target of 100 and a score of 30, the enemy shows 70 health.
    if (!battleConfig->determinePowerScaleMode && board) {
        board->hp = battleConfig->targetScore - state.currentScore;
    }

    // Loot from a unit without a config or type is booked as small urn score. A unit of another
    // type raises just the current score, so the three urn totals can add up to less than it.
    const UnitType* source = fromUnit.config ? fromUnit.type : nullptr;
    if (source == nullptr || source == definition.smallUrnType) {
        state.scoreFromSmallUrn += amount;
    } else if (source == definition.mediumUrnType) {
        state.scoreFromMediumUrn += amount;
    } else if (source == definition.largeUrnType) {
        state.scoreFromLargeUrn += amount;
    }
    // It counts the drops of score, not the damage.
    state.baselineDamageDealt += 1;

    // An urn can carry the score past the target, so this must not test for equality.
    if (!battleConfig->determinePowerScaleMode && state.currentScore >= battleConfig->targetScore) {
        gameLogic->Win(ResultReason::TargetsKilled);
    }
}

void TreasureCavesGameChanger::AfterSpawn() {
    if (gameLogic->GetTurnSide() != Side::Enemy || !battleConfig || !battleConfig->determinePowerScaleMode || !board ||
        !gameConfig->treasureCaves) {
        return;
    }
    // Takes the base scores of the game config, not the urn scores of this battle. Two small urns
    // at 5 and a large one at 20 add 30.
    const TreasureCavesConfig& scores = *gameConfig->treasureCaves;
    for (const Unit* unit : board->unitGrid.GetAllUnits()) {
        if (unit->type == definition.smallUrnType) {
            battleConfig->state.totalAvailableScore += scores.smallUrnBaseScore;
        } else if (unit->type == definition.mediumUrnType) {
            battleConfig->state.totalAvailableScore += scores.mediumUrnBaseScore;
        } else if (unit->type == definition.largeUrnType) {
            battleConfig->state.totalAvailableScore += scores.largeUrnBaseScore;
        }
    }
}

bool TreasureCavesGameChanger::CheatWin() {
    if (board == nullptr || !battleConfig) {
        return true;
    }
    // Fixed before the loop: a target of 100 and a score of 40 give 60 drops, and a score at or
    // above the target gives none.
    const int missing = battleConfig->targetScore - battleConfig->state.currentScore;
    // The hero is tested on each pass, because a drop can change the battle and the next one needs
    // the hero as its source.
    for (int i = 0; i < missing && board->heroUnit; i++) {
        gameLogic->gameEvents.DropUnitLoot(battleConfig->lootUnit, *board->heroUnit, true, std::nullopt);
    }
    return true;
}

// The event handlers cope with this state: LootDropped returns without a battle config, and
// UnitSpawned finds no rules to attach.
void TreasureCavesGameChanger::Release() {
    smallUrnLootOnDamageDefinition.reset();
    mediumUrnLootOnDamageDefinition.reset();
    largeUrnLootOnDamageDefinition.reset();
    board = nullptr;
    battleConfig.reset();
}

}  // namespace grix
