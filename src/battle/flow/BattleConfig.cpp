/*
 * Prepares the starting data of a battle and answers questions about it while the battle runs.
 * Reading fills in ids and plain values; `Init` then turns the ids into pointers to content, and
 * the lookups for units, levels, spells and grids rely on those pointers. The line-up is held
 * twice, as unit configs and as a list of types, and whatever changes one must change the other.
 * `DeepCopy` separates the mutable state of two configurations, while the content they point to
 * stays shared.
 */
#include "battle/flow/BattleConfig.h"

#include <algorithm>

#include "base/Archive.h"
#include "base/Rounding.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/loot/LootNode.h"
#include "content/loot/UnitLootNodeOverrides.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/encounters/StartEncounterContext.h"

namespace grix {

namespace {

/// Turns an empty id into no level.
const Level* FindLevel(const Universe& universe, const std::string& levelId) {
    return levelId.empty() ? nullptr : universe.GetLevel(levelId, false, "");
}

/// The level after a level adjustment of the level design, if it has one for the type.
int AdjustLevel(const Level* level, const UnitType* unitType, Side side, int unitLevel) {
    // Without a level, or without an adjustment for this type and side, the unit's level passes
    // through unchanged.
    if (level == nullptr) {
        return unitLevel;
    }
    const UnitDifficulty* adjustment = level->GetUnitLevelAdjustment(unitType, side);
    if (adjustment == nullptr) {
        return unitLevel;
    }
    // Multiplying before dividing keeps small percentages alive in whole numbers. The division
    // drops the fraction towards zero: level 15 with -10 percent gives -150 / 100 = -1, so 14. A
    // flat adjustment is added as it is.
    const int delta =
        adjustment->isPercent ? adjustment->enemyLevelAdjustment * unitLevel / 100 : adjustment->enemyLevelAdjustment;
    // A large reduction stops at 0: level 3 with a flat -5 gives 0, not -2.
    return std::max(0, unitLevel + delta);
}

template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& original) {
    return original ? std::make_shared<T>(*original) : nullptr;
}

// Copying a `SpellConfig` copies only its pointer to the spell data, so each spell needs a new
// object before two configurations can change theirs independently.
void CopySpellData(std::vector<SpellConfig>& spells) {
    for (SpellConfig& spell : spells) {
        spell.spellData = CopyOf(spell.spellData);
    }
}

}  // namespace

void BattleUnlocks::Describe(Archive& archive) {
    GRIX_FIELDS(archive, delete_, large, wall, colorBomb, TL);
}

// Does nothing unless overrides were read, so nodes that are already resolved survive a second
// call.
void BattleLootConfig::Init(const GameConfig& gameConfig) {
    if (!readUnitLootNodeOverrides) {
        return;
    }
    auto overrides = std::make_shared<UnitLootNodeOverrides>();
    for (const auto& [unitId, nodeIds] : *readUnitLootNodeOverrides) {
        // The entry is made before its nodes are looked up, so a unit with an empty list still
        // gets an entry.
        std::vector<const LootNode*>& nodes = overrides->unitLootNodeOverrides[unitId];
        for (const std::string& nodeId : nodeIds) {
            nodes.push_back(gameConfig.GetLootNode(nodeId));
        }
    }
    // The finished map replaces the old one as a whole; a copy of this configuration that holds
    // the old map keeps it. Dropping the ids afterwards marks the work as done.
    unitLootNodeOverrides = std::move(overrides);
    readUnitLootNodeOverrides = std::nullopt;
}

void BattleLootConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lootSeed, lootCalculatorContext, maxLoot);

    // Writing goes from the resolved nodes back to ids, so ids that were read must pass through
    // `Init` before they can be written again. A null node becomes an empty id, which keeps the
    // length and order of the list.
    std::optional<OrderedMap<std::string, std::vector<std::string>>> overrideIds;
    if (archive.IsWriting() && unitLootNodeOverrides) {
        overrideIds.emplace();
        for (const auto& [unitId, nodes] : unitLootNodeOverrides->unitLootNodeOverrides) {
            std::vector<std::string>& ids = (*overrideIds)[unitId];
            for (const LootNode* node : nodes) {
                ids.push_back(node != nullptr ? node->id : std::string());
            }
        }
    }
    if (archive.IsWriting()) {
        // Absent when there are none, as a default is.
        if (overrideIds) {
            archive.Field("unitLootNodeOverrides", overrideIds);
        }
    } else if (archive.Field("unitLootNodeOverrides", overrideIds)) {
        // A field that is absent leaves both members alone. One that is present but null clears
        // the resolved overrides at once, since `Init` would return early and leave them in place.
        readUnitLootNodeOverrides = std::move(overrideIds);
        if (!readUnitLootNodeOverrides) {
            unitLootNodeOverrides = nullptr;
        }
    }
}

BattleConfig::BattleConfig(SerializableUnitConfigs playerUnits, SerializableUnitConfigs opponentUnits, int enemyLevel)
    : enemyLevel(enemyLevel),
      serializedPlayerUnits(std::move(playerUnits)),
      serializedOpponentUnits(std::move(opponentUnits)) {}

// Must run before the level, unit type or grid lookups are used. It also resets the battle values,
// so an enemy level scale has to be set after this call, or it falls back to -1, which means no
// scaling.
void BattleConfig::Init(const Universe& universe, const GameConfig& gameConfig) {
    InitUnits(gameConfig);

    level = FindLevel(universe, levelId);
    overridePlayerGridDefinitionLevel = FindLevel(universe, overridePlayerGridDefinitionLevelId);
    overrideEnemyGridDefinitionLevel = FindLevel(universe, overrideEnemyGridDefinitionLevelId);

    battleValues = BattleValues();
    lootConfig.Init(gameConfig);

    InitSpells(playerHeroSpells, gameConfig);
    InitSpells(opponentHeroSpells, gameConfig);
    InitSpells(defaultSpells, gameConfig);

    if (crusade) {
        crusade->Init(universe, gameConfig);
    }
    if (guildBoss) {
        guildBoss->Init(universe);
    }
    if (treasureHunt) {
        treasureHunt->Init(gameConfig);
    }
    if (treasureCaves) {
        treasureCaves->Init(gameConfig);
    }

    gameEndConditions.Refresh();
}

// The type lists are rebuilt from the unit configs once `OnLoaded` has run on them. Clearing them
// first keeps a repeated call from doubling the line-up.
void BattleConfig::InitUnits(const GameConfig& gameConfig) {
    serializedPlayerUnits.OnLoaded(gameConfig);
    playerUnitTypes.clear();
    for (const UnitConfig& config : serializedPlayerUnits.unitConfigs) {
        playerUnitTypes.push_back(config.unit);
    }

    serializedOpponentUnits.OnLoaded(gameConfig);
    opponentUnitTypes.clear();
    for (const UnitConfig& config : serializedOpponentUnits.unitConfigs) {
        opponentUnitTypes.push_back(config.unit);
    }
}

void BattleConfig::InitSpells(std::vector<SpellConfig>& spells, const GameConfig& gameConfig) {
    for (SpellConfig& spell : spells) {
        spell.Init(gameConfig);
    }
}

// The member-wise copy duplicates the values and vectors but shares what the shared pointers refer
// to, so those objects are then replaced one by one. A new shared member that a battle changes
// needs a line here too. Levels, unit types and loot overrides are const through their pointers
// and stay shared.
std::shared_ptr<BattleConfig> BattleConfig::DeepCopy() const {
    auto copy = std::make_shared<BattleConfig>(*this);
    copy->crusade = CopyOf(crusade);
    copy->guildChallenge = CopyOf(guildChallenge);
    copy->guildBoss = CopyOf(guildBoss);
    copy->treasureHunt = CopyOf(treasureHunt);
    copy->treasureCaves = CopyOf(treasureCaves);
    copy->bossArena = CopyOf(bossArena);
    copy->startEncounterContext = CopyOf(startEncounterContext);
    CopySpellData(copy->playerHeroSpells);
    CopySpellData(copy->opponentHeroSpells);
    CopySpellData(copy->defaultSpells);
    return copy;
}

const UnitConfig* BattleConfig::GetUnitConfig(const UnitTypeConfig* unitType, Side side) const {
    const std::vector<UnitConfig>& configs = side == Side::Player ? playerUnits() : opponentUnits();
    for (const UnitConfig& config : configs) {
        if (config.unit == unitType) {
            return &config;
        }
    }
    return nullptr;
}

// Null types are skipped, and the first match in line-up order wins when several units have the
// element.
const UnitTypeConfig* BattleConfig::GetPlayerUnitType(UnitElement element) const {
    for (const UnitTypeConfig* type : playerUnitTypes) {
        if (type != nullptr && type->element == element) {
            return type;
        }
    }
    return nullptr;
}

// Takes out the first match in each list, so a type that occurs twice keeps its second entry and
// both lists keep the same order. An unknown type changes nothing.
void BattleConfig::RemovePlayerUnit(const UnitTypeConfig* unitType) {
    if (const auto type = std::ranges::find(playerUnitTypes, unitType); type != playerUnitTypes.end()) {
        playerUnitTypes.erase(type);
    }
    std::vector<UnitConfig>& configs = serializedPlayerUnits.unitConfigs;
    if (const auto config = std::ranges::find(configs, unitType, &UnitConfig::unit); config != configs.end()) {
        configs.erase(config);
    }
}

// The unit pointer must already be set in the config, because it goes straight into the type list
// and `OnLoaded` is not run here.
void BattleConfig::AddPlayerUnit(const UnitConfig& unitConfig) {
    serializedPlayerUnits.unitConfigs.push_back(unitConfig);
    playerUnitTypes.push_back(unitConfig.unit);
}

void BattleConfig::AddPlayerUnits(const std::vector<UnitConfig>& unitConfigs) {
    for (const UnitConfig& config : unitConfigs) {
        playerUnitTypes.push_back(config.unit);
    }
    serializedPlayerUnits.unitConfigs.insert(serializedPlayerUnits.unitConfigs.end(), unitConfigs.begin(),
                                             unitConfigs.end());
}

// Starts from the enemy level, or in a guild challenge from the side's fortification level as
// adjusted by its override level. The battle's own level then adjusts that result again. With a
// fortification level of 20, +10 percent gives 22, and a flat -2 from the battle's level gives 20.
int BattleConfig::GetUnitLevel(const UnitType* unitType, Side side) const {
    int unitLevel = enemyLevel;
    if (guildChallenge) {
        if (side == Side::Player) {
            unitLevel = AdjustLevel(overridePlayerGridDefinitionLevel, unitType, side,
                                    guildChallenge->offensiveFortificationEnemyLevel);
        } else if (side == Side::Enemy) {
            unitLevel = AdjustLevel(overrideEnemyGridDefinitionLevel, unitType, side,
                                    guildChallenge->defensiveFortificationEnemyLevel);
        }
    }
    unitLevel = AdjustLevel(level, unitType, side, unitLevel);

    // Scaling comes last, so it also multiplies what the adjustments added.
    if (side == Side::Enemy) {
        return ScaleEnemyLevel(unitLevel);
    }
    if (side == Side::Player && level != nullptr && level->legacyPlayerSideUnitScaling && !guildChallenge) {
        // The old curve of the units that a level places on the player's side, in single precision as designed.
        const float x = static_cast<float>(unitLevel);
        // At level 30 the linear part is about 23 and the quadratic part about -1.2, and their sum
        // of 21.8 is rounded to 22. Regrouping the products could change the last bits and, near a
        // half, the rounded level.
        const float linear = x * 0.7666667f;
        const float quadratic = (x * -0.001333333f) * x;
        return RoundToInt(linear + quadratic);
    }
    return unitLevel;
}

int BattleConfig::ScaleEnemyLevel(int unscaledLevel) const {
    const float scale = battleValues.enemyLevelScale;
    if (scale > 0) {
        return TruncateToInt(scale * static_cast<float>(unscaledLevel));
    }
    return unscaledLevel;
}

const SpellConfig* BattleConfig::GetSpell(Side side, int index) const {
    const std::vector<SpellConfig>& spells = side == Side::Player ? playerHeroSpells : opponentHeroSpells;
    if (index < 0 || index >= static_cast<int>(spells.size())) {
        return nullptr;
    }
    const SpellConfig& spell = spells[index];
    return spell.spellData != nullptr ? &spell : nullptr;
}

// False covers a bad slot, a spell without charges and a spell with charges left. From 2 charges,
// the first call leaves 1 and returns false; the second reaches 0 and returns true.
bool BattleConfig::ConsumeSpellCharge(Side side, int index) {
    std::vector<SpellConfig>& spells = side == Side::Player ? playerHeroSpells : opponentHeroSpells;
    if (index < 0 || index >= static_cast<int>(spells.size()) || spells[index].charges <= 0) {
        return false;
    }
    spells[index].charges -= 1;
    if (spells[index].charges > 0) {
        return false;
    }
    // The default is copied with its charges, and its spell data is then shared with the slot.
    // Without a default for this slot, the spent spell stays at 0 charges.
    if (index < static_cast<int>(defaultSpells.size())) {
        spells[index] = defaultSpells[index];
    }
    return true;
}

// An override applies only to its own side, and each side reads its own grid from the override
// level. The battle's level is needed only when the side has no override.
const GridDefinition& BattleConfig::GetGridDefinition(Side side) const {
    if (side == Side::Player && overridePlayerGridDefinitionLevel != nullptr) {
        return overridePlayerGridDefinitionLevel->gridDefinition;
    }
    if (side == Side::Enemy && overrideEnemyGridDefinitionLevel != nullptr) {
        return overrideEnemyGridDefinitionLevel->enemyGridDefinition;
    }
    const Level& designed = Required(level, "the battle has a level");
    return side == Side::Player ? designed.gridDefinition : designed.enemyGridDefinition;
}

bool BattleConfig::IsPlayerSpecialBuffEffectEnabled(SpecialBuffEffect effect) const {
    return HasFlag(playerSpecialBuffEffects, effect);
}

// The level pointers, type lists and battle values are left out because `Init` sets them again
// from what is saved here.
void BattleConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, gameMode, crusade, guildChallenge, guildBoss, treasureHunt, treasureCaves, bossArena, training,
                tutorialEncounter, battleUnlocks, levelId, locationId, encounterIndex,
                overridePlayerGridDefinitionLevelId, overrideEnemyGridDefinitionLevelId, power, playerStartHp,
                enemyMaxHp, enemyStartHp, randomSideStarts, movesAtStart, lootScaling, isIntro, enemyLevel, enemyAiId,
                enemyAiCanMakeWalls, playerEquipmentLevel, playerHeroStats, enemyHeroStats, playerSpecialBuffEffects,
                enemySpecialBuffEffects, gameEndConditions, disablePlayerWaves, serializedPlayerUnits,
                serializedOpponentUnits, playerHeroSpells, opponentHeroSpells, defaultSpells, lootConfig, battleSeed,
                reinforcementPool, enemyReinforcementPool, showBossIntro, showBossOutro, rarity, startEncounterContext);
}

}  // namespace grix
