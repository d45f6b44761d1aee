// What the enemies of a crusade battle drop: crusade coins while they are hit and when they die.

#include <algorithm>
#include <cmath>

#include "base/Rounding.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

namespace {

/// The coins of a reward at which the configured chances and amounts apply as they are.
constexpr float kBaseCoinMaximum = 20.0f;
// The one progress id that selects the legendary coin and loot unit; every other id falls through
// to the epic pair. LootUnit, LootRulesOf and SetupLoot each compare against it and have to agree,
// or the coins counted would not be the kind the rules were scaled for.
constexpr const char* kLegendaryCrusade = "crusade_elm";

// The three numbers are plain ints in a row, so swapped arguments still compile: percent per
// damage first, then units on a kill, then the chance on a kill. Fields not set here keep the
// defaults of the definition.
DropLootOnDamageBehavior2Definition MakeRule(const UnitTypeConfig* lootUnit, int lootUnitPercent, int lootUnitsOnKill,
                                             int lootChanceOnKill) {
    DropLootOnDamageBehavior2Definition rule;
    rule.lootUnit = lootUnit;
    rule.lootUnitPercent = lootUnitPercent;
    rule.lootUnitsOnKill = lootUnitsOnKill;
    rule.lootChanceOnKill = lootChanceOnKill;
    return rule;
}

// The product is narrowed to float before it is widened for rounding, which decides near-ties:
// 1.1f times 5 is exactly 5.5 as a float, but slightly above 5.5 if multiplied in double.
int RoundProduct(float factor, int value) {
    const float product = factor * static_cast<float>(value);
    return RoundToInt(static_cast<double>(product));
}

}  // namespace

const UnitTypeConfig* CrusadeGameChanger::LootUnit(const GameConfig& gameConfig, const std::string& crusadeProgressId) {
    return gameConfig.GetUnit(crusadeProgressId == kLegendaryCrusade
                                  ? "unit_imaginary_unit_guaranteed_crusade_legendary_1"
                                  : "unit_imaginary_unit_guaranteed_crusade_epic_1",
                              true);
}

// Splits the reward's scale into a whole multiplier for urn amounts and a remainder for the
// chances, since amounts are integers. It reads only its arguments, so the rules can be worked out
// without a running battle.
CrusadeGameChanger::LootRules CrusadeGameChanger::LootRulesOf(const GameConfig& gameConfig,
                                                              const std::string& crusadeProgressId,
                                                              const CrusadeEncounterConfig* encounter) {
    const bool legendary = crusadeProgressId == kLegendaryCrusade;
    const ItemConfig* lootItem =
        gameConfig.GetItem(legendary ? "currency_crusade_legendary" : "currency_crusade_epic", false);
    const UnitTypeConfig* lootUnit = LootUnit(gameConfig, crusadeProgressId);

    float coinMaximum = kBaseCoinMaximum;
    // A content without the coin item has no maximum for it: the base one stands.
    if (encounter && encounter->reward && lootItem) {
        // A reward that doesn't list the coin leaves the base maximum in place.
        if (const LootItem* coins = encounter->reward->GetItem(lootItem->id)) {
            coinMaximum = static_cast<float>(coins->max);
        }
    }

    // Rewards below the base maximum don't shrink the drops: a maximum of 10 gives 0.5, which is
    // raised to 1.
    const float ratio = std::max(coinMaximum / kBaseCoinMaximum, 1.0f);
    const int whole = std::max(static_cast<int>(std::floor(ratio)), 1);
    const float fraction = ratio - static_cast<float>(whole);
    // Chosen so that whole times factor gives the ratio back. A maximum of 50 gives ratio 2.5,
    // whole 2, fraction 0.5 and factor 1.25: urns hold twice the coins at 1.25 times the chance,
    // 2.5 times on average before rounding. The factor stays below 2.
    const float factor = fraction / static_cast<float>(whole) + 1.0f;

    // Content without a crusades section uses the default values of the loot config.
    const CrusadeIngameLootConfig loot =
        gameConfig.crusades ? gameConfig.crusades->ingameLootConfig : CrusadeIngameLootConfig();
    const int genericChance = RoundProduct(factor, loot.crusadeLootChanceGeneric);
    const int urnChance = RoundProduct(factor, loot.crusadeLootChanceUrns);
    // A percentage can carry the fraction itself, so the hit rules take the full ratio: at 2.5, a
    // configured 10 becomes 25.
    const int sacrificerPercent = RoundProduct(ratio, loot.crusadeLootSacrificerHit);
    const int bossPercent = RoundProduct(ratio, loot.crusadeLootBossHit);
    constexpr int kAlways = 100;

    LootRules rules{
        .smallUrn = MakeRule(lootUnit, 0, whole * loot.crusadeLootAmountSmallUrn, urnChance),
        .mediumUrn = MakeRule(lootUnit, 0, whole * loot.crusadeLootAmountMediumUrn, urnChance),
        .largeUrn = MakeRule(lootUnit, 0, whole * loot.crusadeLootAmountLargeUrn, urnChance),
        .sacrificer = MakeRule(lootUnit, sacrificerPercent, 0, kAlways),
        .generic = MakeRule(lootUnit, 0, 1, genericChance),
        .boss = MakeRule(lootUnit, bossPercent, 0, kAlways),
    };
    // Set just for the two rules that pay by damage; the urn and generic rules have a percent of
    // 0.
    rules.sacrificer.capDamageWithStrength = true;
    rules.boss.capDamageWithStrength = true;
    return rules;
}

// With the rules from LootRulesOf, only the sacrificer and the boss can raise this above 0.
int CrusadeGameChanger::LootRules::MostPercentPerDamage() const {
    return std::max({smallUrn.lootUnitPercent, mediumUrn.lootUnitPercent, largeUrn.lootUnitPercent,
                     sacrificer.lootUnitPercent, generic.lootUnitPercent, boss.lootUnitPercent});
}

// The generic rule's single coin keeps this at 1 or more for rules from LootRulesOf, even if the
// configured urn amounts are 0.
int CrusadeGameChanger::LootRules::MostOnKill() const {
    return std::max({smallUrn.lootUnitsOnKill, mediumUrn.lootUnitsOnKill, largeUrn.lootUnitsOnKill,
                     sacrificer.lootUnitsOnKill, generic.lootUnitsOnKill, boss.lootUnitsOnKill});
}

// Needs crusadeBattle, gameConfig and gameLogic to be set. The rules are stored before the
// subscriptions, because UnitSpawned reads them; an enemy whose spawn event came earlier gets no
// drop behavior from here.
void CrusadeGameChanger::SetupLoot() {
    const bool legendary = crusadeBattle->crusadeProgressId == kLegendaryCrusade;
    lootItem = gameConfig->GetItem(legendary ? "currency_crusade_legendary" : "currency_crusade_epic", false);
    const LootRules rules = LootRulesOf(*gameConfig, crusadeBattle->crusadeProgressId,
                                        IsBotMode() ? nullptr : crusadeBattle->crusadeEncounterConfig);
    smallUrnLootOnDamageDefinition = rules.smallUrn;
    mediumUrnLootOnDamageDefinition = rules.mediumUrn;
    largeUrnLootOnDamageDefinition = rules.largeUrn;
    genericLootOnDamageDefinition = rules.generic;
    helLootOnDamageDefinition = rules.sacrificer;
    bossLootOnDamageDefinition = rules.boss;

    gameLogic->gameEvents.onUnitSpawnedAndInitialized.Subscribe(this, &CrusadeGameChanger::UnitSpawned);
    gameLogic->gameEvents.onLootDropped.Subscribe(this, &CrusadeGameChanger::LootDropped);
}

// Picks one rule by comparing type pointers, with the generic rule as the fallback, and attaches
// it to the unit as a behavior.
void CrusadeGameChanger::UnitSpawned(Unit& unit) {
    if (unit.GetSide() == Side::Player || IsCreatureBox(unit.type)) {
        return;
    }

    const CrusadeConfiguration* configuration = crusadeBattle ? crusadeBattle->crusadeConfiguration : nullptr;
    const std::optional<DropLootOnDamageBehavior2Definition>* rule = &genericLootOnDamageDefinition;
    if (unit.type == definition.smallUrnType) {
        rule = &smallUrnLootOnDamageDefinition;
    } else if (unit.type == definition.mediumUrnType) {
        rule = &mediumUrnLootOnDamageDefinition;
    } else if (unit.type == definition.largeUrnType) {
        rule = &largeUrnLootOnDamageDefinition;
    } else if (configuration && unit.type == configuration->sacrificerUnit) {
        rule = &helLootOnDamageDefinition;
    } else if (unit.type != nullptr && (unit.type == definition.bossType || unit.type == definition.bossType2)) {
        // The null check keeps a unit without a type from matching a boss type that the definition
        // leaves null.
        rule = &bossLootOnDamageDefinition;
    }
    // The rules stay empty until SetupLoot has filled them.
    if (!*rule) {
        return;
    }
    unit.InjectBehavior(
        std::make_unique<DropLootOnDamageBehavior2>(**rule, unit, gameLogic->gameEvents, gameLogic->GetGameRandom()));
}

// Adds to the running total in the battle's state. The source unit is ignored, so coins count
// whoever dropped them; without a coin item in the content nothing is counted.
void CrusadeGameChanger::LootDropped(const LootResult& lootResult, [[maybe_unused]] Unit& fromUnit,
                                     [[maybe_unused]] std::optional<Vector2i> overridePosition) {
    if (crusadeBattle && lootItem) {
        crusadeBattle->state.numCoinsDropped += lootResult.CountItem(lootItem);
    }
}

}  // namespace grix
