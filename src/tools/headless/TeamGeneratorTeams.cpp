/*
 * Builds teams of units with a matching hero and measures their power. GenerateTeam settles a
 * rarity for each colour, gathers candidates through AddPredefined, AddMimic and AddRandom, draws
 * one and turns it into a UnitConfig; then it picks the hero, lets Boost raise an automatic team
 * towards the wanted power, and adds spells. GenerateTeamFromAbilityTest builds a line-up around
 * one unit to measure a single ability. The Add functions share two lists: candidates points into
 * the team configuration or into made, so both must outlive the draw. Random choices come from
 * GlobalRandom, so the order of the draws shapes the team.
 */
#include "tools/headless/TeamGeneratorTeams.h"

#include <stdexcept>

#include "base/Rounding.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/math/GlobalRandom.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/units/UnitCalculator.h"
#include "progress/units/UnitSpawnStats.h"

namespace grix::TeamGenerator {
namespace {

/// A window of attack delays that no unit meets would draw for ever.
constexpr int kMaxDraws = 1000;
// The bonuses of Boost run 10, 20, 30 and so on up to 300 percent, which makes 30 steps at most
// for the whole team, not for each unit.
constexpr int kFirstBonusPercent = 10;
constexpr int kBonusPercentStep = 10;
constexpr int kMaxBonusPercent = 300;
// Counts visits to single units, not rounds through the team.
constexpr int kMaxDebuffVisits = 30;

// Null for a missing asset, and callers also expect null for an id that the content does not know.
const UnitTypeConfig* TypeOf(const UnitType* asset, const GameConfig& gameConfig) {
    return asset != nullptr ? gameConfig.GetUnit(asset->data.id) : nullptr;
}

int UnitPower(const UnitConfig& unit, const GameConfig& gameConfig) {
    return UnitCalculator::GetUnitPower(unit, gameConfig, true, true, true);
}

/// Stats that grow by a share of the final ones; crit and block stop at 90.
UnitStats Bonus(const UnitStats& final, int percent) {
    // Integer division drops the fraction: 10 percent of 25 is 2, and 10 percent of 7 is 0, so a
    // small stat gains nothing from the first bonuses.
    const auto share = [percent](int value) { return value * percent / 100; };
    UnitStats bonus;
    bonus.strength = share(final.strength);
    bonus.spellPower = share(final.spellPower);
    bonus.growth = share(final.growth);
    bonus.linkedBonus = share(final.linkedBonus);
    bonus.fuseBonus = share(final.fuseBonus);
    bonus.strengthCeiling = share(final.strengthCeiling);
    bonus.large = share(final.large);
    bonus.shape = share(final.shape);
    // The share is cut to the room left below 90: a final chance of 60 at 100 percent gets 30, not
    // 60. A final chance already above 90 gets a negative bonus that brings it back to 90.
    bonus.critChance = std::min(90 - final.critChance, share(final.critChance));
    bonus.blockChance = std::min(90 - final.blockChance, share(final.blockChance));
    return bonus;
}

/// Raises the weakest unit a step at a time until the team reaches the power, and past the maximum rank by a bonus
/// on its stats.
void Boost(const GameConfig& gameConfig, const GameTesterTeamConfig& teamConfig, std::vector<UnitConfig>& units,
           const HeroStats& heroStats) {
    if (units.empty()) {
        return;
    }
    int teamPower = GetTeamPower(units, heroStats, gameConfig);
    // Runs parallel to units, index by index. Each pass changes one unit, so only that unit's
    // entry is worked out again.
    std::vector<int> powers;
    for (const UnitConfig& unit : units) {
        powers.push_back(UnitPower(unit, gameConfig));
    }

    int bonusPercent = kFirstBonusPercent;
    // The loop only raises: a team at or above the power is left as it is. It may also end below
    // the power, once the bonuses are used up.
    while (bonusPercent <= kMaxBonusPercent && teamPower < teamConfig.autoTeamPower) {
        // Among equally weak units the first in the list is taken.
        const size_t weakest = static_cast<size_t>(std::ranges::min_element(powers) - powers.begin());
        UnitConfig& unit = units[weakest];
        const UnitTypeConfig& type = unit.Type();
        const int maxRank = type.GetMaxRank();
        // One step fills a single rune slot; the rank goes up only when no slot is empty.
        const auto rankStep = [&] {
            if (unit.AllRuneSlotsFilled()) {
                unit.IncreaseRank();
            } else {
                unit.FillNextRuneSlot();
            }
        };

        // attackLevel stands for both abilities, as they are raised together. Below the maximum
        // rank they follow the rank: at rank 3 and level 2 the levels go up, at rank 3 and level 3
        // the rank step comes first. At the maximum rank the levels climb on to their own maximum.
        // Without the disableAbilities test, the level of -1 that GenerateTeam sets would be
        // raised here.
        if (unit.attackLevel != type.GetMaxAbilityLevel() && !teamConfig.disableAbilities) {
            if (unit.rank == maxRank || unit.attackLevel < unit.rank) {
                unit.IncreaseAbilityLevel(UnitAbility::Spell);
                unit.IncreaseAbilityLevel(UnitAbility::Attack);
            } else {
                rankStep();
            }
        } else if (unit.rank == maxRank && unit.AllRuneSlotsFilled()) {
            // The old bonus is cleared before the final stats are read, so the new one replaces it
            // and is a share of the stats without any bonus. As bonusPercent is shared, a second
            // unit that gets here starts at 20 percent if the first took 10.
            unit.additiveStats = UnitStats();
            unit.additiveStats = Bonus(UnitCalculator::GetFinalStats(unit, UnitForm::Column), bonusPercent);
            bonusPercent += kBonusPercentStep;
        } else {
            rankStep();
        }

        powers[weakest] = UnitPower(unit, gameConfig);
        teamPower = GetTeamPower(units, heroStats, gameConfig);
    }
}

// Both spells are made at every level, 0 included. Init comes last because it needs the item id
// and the level in place.
std::vector<SpellConfig> MakeSpells(int level, const GameConfig& gameConfig) {
    std::vector<SpellConfig> spells;
    for (const std::string_view itemId : {kSunSpellItemId, kMoonSpellItemId}) {
        SpellConfig& spell = spells.emplace_back();
        spell.spellItemId = std::string(itemId);
        spell.level = level;
        spell.Init(gameConfig);
    }
    return spells;
}

}  // namespace

// The units' contributions are added to the hero on a separate copy, so heroStats stays the bare
// hero. Boost relies on that when it calls this after every step with the same heroStats.
int GetTeamPower(const std::vector<UnitConfig>& units, const HeroStats& heroStats, const GameConfig& gameConfig) {
    const HeroStats contributions = HeroStatCalculator::GetLineupHeroStatsContributionsWithIdols(
        GenerateFullLineupForHeroStatContribution(units, gameConfig));
    const HeroStats combined =
        HeroStatCalculator::CombineHeroStatsWithUnitAndEquipment(heroStats, contributions, 0, gameConfig);
    return UnitCalculator::GetTeamPower(units, gameConfig, combined, true);
}

// Fills units, spells and heroStats and returns the team's power. teamConfig is not const because
// a drawn predefined unit is changed in place: the ranks and levels forced below are written into
// the caller's configuration.
int GenerateTeam(const GameConfig& gameConfig, const std::vector<UnitElement>& lineupColors,
                 GameTesterTeamConfig& teamConfig, std::vector<UnitConfig>& units, std::vector<SpellConfig>& spells,
                 HeroStats& heroStats, const std::vector<UnitConfig>* mimicLineup, bool forceMax, bool forceMin,
                 bool bountyVillain, bool pickFromBestEligibleRarity, std::span<const int> spellLevelThresholds) {
    units.clear();
    // A power of 0 makes GetUnitRarities answer Poor for every colour, which AddRandom takes as no
    // rarity asked for.
    const int targetPower = teamConfig.autoTeam ? teamConfig.autoTeamPower : 0;
    const std::vector<Rarity> rarities =
        GetUnitRarities(lineupColors, targetPower, &teamConfig.lineupRestriction.eligibleUnitRarities);

    for (size_t index = 0; index < lineupColors.size(); ++index) {
        const UnitElement color = lineupColors[index];
        std::vector<UnitAndRank*> candidates;
        // A deque keeps its elements in place when it grows at the end. With a vector, the entry
        // added by AddRandom could leave the pointer from AddMimic dangling.
        std::deque<UnitAndRank> made;
        AddPredefined(candidates, color, teamConfig, gameConfig);
        AddMimic(candidates, made, color, mimicLineup, teamConfig);
        AddRandom(candidates, made, color, rarities[index], teamConfig, gameConfig, pickFromBestEligibleRarity);
        if (candidates.empty()) {
            throw std::out_of_range(fmt::format("no unit can be drawn for the colour {}", EnumName(color)));
        }

        UnitAndRank& entry =
            *candidates[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(candidates.size())))];
        const UnitTypeConfig* type = TypeOf(entry.unit, gameConfig);
        if (teamConfig.disableAbilities) {
            entry.spellLevel = -1;
            entry.attackLevel = -1;
        }
        // The first case that holds decides: maximum, then minimum, then forceRanks. A forceRanks
        // of 0 does force rank 0; only a negative value leaves the entry as drawn.
        if (type != nullptr && forceMax) {
            // One past the maximum rank is the sign for CreateUnitConfig to fill every rune slot
            // of the maximum rank.
            entry.rank = type->GetMaxRank() + 1;
            entry.spellLevel = type->GetMaxAbilityLevel();
            entry.attackLevel = type->GetMaxAbilityLevel();
        } else if (type != nullptr && forceMin) {
            entry.rank = type->startRank;
            entry.spellLevel = 0;
            entry.attackLevel = 0;
        } else if (teamConfig.forceRanks >= 0) {
            entry.rank = teamConfig.forceRanks;
            entry.spellLevel = teamConfig.forceRanks;
            entry.attackLevel = teamConfig.forceRanks;
        }
        // An entry that gives no unit is skipped, so units can be shorter than lineupColors.
        if (std::optional<UnitConfig> unit = CreateUnitConfig(entry, gameConfig)) {
            units.push_back(std::move(*unit));
        }
    }

    const int heroLevel =
        teamConfig.autoTeam ? GetHeroLevelAtTeamPower(teamConfig.autoTeamPower) : teamConfig.heroLevel;
    // A level below 1 asks for a hero that fits the units, which is why the hero is chosen after
    // they are drawn.
    if (heroLevel < 1) {
        heroStats = GetHeroMatchingLineup(units, gameConfig);
    } else {
        heroStats = HeroStatCalculator::GetHeroStatsWithEquipment(gameConfig, heroLevel, 0);
        if (bountyVillain) {
            // At hero level 20 this adds 40 health. A hero matched to the line-up does not get it.
            heroStats.stats.health += 2 * heroLevel;
        }
    }

    // Comes after the hero, because the team power that Boost aims at includes the hero's stats.
    if (teamConfig.autoTeam) {
        Boost(gameConfig, teamConfig, units, heroStats);
    }
    const int teamPower = GetTeamPower(units, heroStats, gameConfig);

    int spellLevel = 0;
    // Takes the highest index whose threshold lies strictly below the power. With thresholds 0,
    // 1000 and 5000, a power of 5000 gives level 1 and 5001 gives level 2. No thresholds give
    // level 0.
    for (size_t level = 0; level < spellLevelThresholds.size(); ++level) {
        if (spellLevelThresholds[level] < teamPower) {
            spellLevel = static_cast<int>(level);
        }
    }
    spells = MakeSpells(spellLevel, gameConfig);
    return teamPower;
}

// Works in two passes over the same unit types. The first gives them middling abilities only to
// find the hero; the second builds the line-up that is returned, with abilities off except the
// tested one. So the choice of hero does not depend on enableAbility. An unknown unit returns 0
// with units empty and heroStats untouched.
int GenerateTeamFromAbilityTest(const GameConfig& gameConfig, const AbilityTest& abilityTest,
                                std::vector<UnitConfig>& units, HeroStats& heroStats, bool enableAbility) {
    units.clear();
    const UnitTypeConfig* tested = gameConfig.GetUnit(abilityTest.unitId);
    if (tested == nullptr) {
        return 0;
    }

    const auto entryFor = [](const UnitTypeConfig& type, int level) {
        UnitAndRank entry;
        entry.unit = type.GetUnitAsset();
        entry.unitId = type.id;
        entry.rank = type.GetMaxRank();
        entry.spellLevel = level;
        entry.attackLevel = level;
        return entry;
    };
    std::vector<const UnitTypeConfig*> types;
    for (const UnitElement element : LineupRestriction::allLineupElements) {
        const UnitTypeConfig* type = tested;
        // The tested unit takes the place of its own element; the other elements get a random
        // player unit of the same rarity, so that the team is even.
        if (tested->element != element) {
            std::vector<const UnitTypeConfig*> pool;
            for (const UnitTypeConfig* candidate : gameConfig.playerUnits) {
                if (candidate->rarity == tested->rarity && candidate->element == element) {
                    pool.push_back(candidate);
                }
            }
            if (pool.empty()) {
                throw std::out_of_range(
                    fmt::format("no unit of {} is {}", EnumName(tested->rarity), EnumName(element)));
            }
            type = pool[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(pool.size())))];
        }
        // Remembered because the second pass must not draw again: it would get other units than
        // the hero was matched to.
        types.push_back(type);
        // Two thirds of the maximum level, rounded down: a maximum of 10 gives 6.
        if (std::optional<UnitConfig> unit =
                CreateUnitConfig(entryFor(*type, 2 * type->GetMaxAbilityLevel() / 3), gameConfig)) {
            units.push_back(std::move(*unit));
        }
    }
    heroStats = GetHeroMatchingLineup(units, gameConfig);

    units.clear();
    for (const UnitTypeConfig* type : types) {
        UnitAndRank entry = entryFor(*type, -1);
        // Only the tested unit gets an ability, and only one of the two: the other stays at -1.
        // Every kind but Attack is taken as the spell.
        if (type == tested && enableAbility) {
            int& level = abilityTest.ability == UnitAbility::Attack ? entry.attackLevel : entry.spellLevel;
            level = type->GetMaxAbilityLevel();
        }
        if (std::optional<UnitConfig> unit = CreateUnitConfig(entry, gameConfig)) {
            units.push_back(std::move(*unit));
        }
    }

    // The hero is combined as in GetTeamPower, but the sum goes to a different power function, so
    // the two results are not interchangeable.
    const HeroStats contributions = HeroStatCalculator::GetLineupHeroStatsContributionsWithIdols(
        GenerateFullLineupForHeroStatContribution(units, gameConfig));
    const HeroStats combined =
        HeroStatCalculator::CombineHeroStatsWithUnitAndEquipment(heroStats, contributions, 0, gameConfig);
    return UnitCalculator::GetTeamPowerWithoutAbilityPower(units, gameConfig, combined.stats, false);
}

// The hero's level depends on the team's power, and that power on the hero. The first round takes
// the level from the line-up's power without a hero, and the next two correct it with the power
// that includes the hero of the round before. There are always three rounds, with no test whether
// the level has settled.
HeroStats GetHeroMatchingLineup(const std::vector<UnitConfig>& lineup, const GameConfig& gameConfig) {
    int power = UnitCalculator::GetLineupPowerWithIdolsAndEquipment(lineup, 0, gameConfig);
    HeroStats stats;
    for (int round = 0; round < 3; ++round) {
        const int level = GetHeroLevelAtTeamPower(power);
        stats = HeroStatCalculator::GetHeroStatsWithEquipment(gameConfig, level, 0);
        power = UnitCalculator::GetTeamPowerWithEquipment(lineup, level, 0, gameConfig);
    }
    return stats;
}

// The table is a flat list of pairs, a power followed by its hero level. Between two pairs the
// level is interpolated: with made-up pairs of 1000 for level 10 and 2000 for level 20, a power of
// 1340 gives 10 plus 3.4 rounded, which is 13. Powers outside the table get the first or the last
// level.
int GetHeroLevelAtTeamPower(int teamPower) {
    if (teamPower <= powerToHeroLevelMapping[0]) {
        return powerToHeroLevelMapping[1];
    }
    constexpr size_t pairs = powerToHeroLevelMapping.size() / 2;
    for (size_t pair = 1; pair < pairs; ++pair) {
        const int p1 = powerToHeroLevelMapping[2 * pair];
        // Going on while p1 is not above the power leaves p0 at or below it and p1 above it, so
        // the division further down cannot be by zero.
        if (p1 <= teamPower) {
            continue;
        }
        const int p0 = powerToHeroLevelMapping[2 * pair - 2];
        const int l0 = powerToHeroLevelMapping[2 * pair - 1];
        const int l1 = powerToHeroLevelMapping[2 * pair + 1];
        const float x = static_cast<float>(teamPower - p0) / static_cast<float>(p1 - p0) * static_cast<float>(l1 - l0);
        return l0 + RoundToInt(x);
    }
    return powerToHeroLevelMapping.back();
}

// Returns one rarity for each colour, in the same order, so that GenerateTeam can use the same
// index for both lists. No power asked for gives Poor throughout.
std::vector<Rarity> GetUnitRarities(const std::vector<UnitElement>& lineupColors, int teamPower,
                                    const std::vector<Rarity>* allowedRarities) {
    if (teamPower <= 0) {
        return std::vector<Rarity>(lineupColors.size(), Rarity::Poor);
    }
    const std::vector<Rarity> allowed =
        allowedRarities != nullptr && !allowedRarities->empty()
            ? *allowedRarities
            : std::vector<Rarity>(LineupRestriction::unitRarities.begin(), LineupRestriction::unitRarities.end());
    // The last entry counts as the top one, so the list is read as running from the lowest rarity
    // to the highest. The top rarity has no upper end: it takes every power that the others leave.
    const int topIndex = GetRarityIndex(allowed.back());

    for (const Rarity rarity : allowed) {
        const int index = GetRarityIndex(rarity);
        const RarityTeamPowerRange& row = rarityTeamPowersForBlending[static_cast<size_t>(index)];
        if (index != topIndex && teamPower >= row.end) {
            continue;
        }
        std::vector<Rarity> rarities;
        const RarityTeamPowerRange* next =
            index < topIndex ? &rarityTeamPowersForBlending[static_cast<size_t>(index + 1)] : nullptr;
        if (next != nullptr && next->start < teamPower) {
            // The chance in percent of the next rarity, where the two ranges overlap. With a next
            // start of 1000 and an end of 2000, a power of 1250 gives 25: a draw above 25 keeps
            // the row's rarity, any other takes the next. The tests above ensure that the start is
            // below the power and the end above it, so the divisor is positive.
            const int blend = (teamPower - next->start) * 100 / (row.end - next->start);
            for (size_t color = 0; color < lineupColors.size(); ++color) {
                // Each colour draws for itself, so one team can mix both rarities.
                const int draw = GlobalRandom::Next(100);
                rarities.push_back(draw > blend ? row.rarity : next->rarity);
            }
        } else {
            rarities.assign(lineupColors.size(), row.rarity);
        }
        return rarities;
    }
    return std::vector<Rarity>(lineupColors.size(), Rarity::Poor);
}

void AddPredefined(std::vector<UnitAndRank*>& candidates, UnitElement color, GameTesterTeamConfig& teamConfig,
                   const GameConfig& gameConfig) {
    if (teamConfig.autoTeam) {
        return;
    }
    // Adds pointers to the configuration's own entries, not copies, so predefinedUnits must not
    // grow or shrink while candidates is in use.
    for (UnitAndRank& predefined : teamConfig.predefinedUnits) {
        const UnitTypeConfig* type = TypeOf(predefined.unit, gameConfig);
        if (type != nullptr && type->element == color) {
            candidates.push_back(&predefined);
        }
    }
}

void AddMimic(std::vector<UnitAndRank*>& candidates, std::deque<UnitAndRank>& made, UnitElement color,
              const std::vector<UnitConfig>* mimicLineup, const GameTesterTeamConfig& teamConfig) {
    if (mimicLineup == nullptr || mimicLineup->empty()) {
        return;
    }
    // Only the first unit of the colour is copied, so a line-up adds one candidate at most.
    const auto mimicked = std::ranges::find_if(
        *mimicLineup, [&](const UnitConfig& unit) { return unit.unit != nullptr && unit.unit->element == color; });
    if (mimicked == mimicLineup->end()) {
        return;
    }
    UnitAndRank& entry = made.emplace_back();
    entry.unit = mimicked->unit->GetUnitAsset();
    entry.unitId = mimicked->unit->id;
    // An automatic team takes over just the type and starts it at the bottom, which leaves Boost
    // the room to reach the power. Otherwise rank and levels are copied too.
    if (teamConfig.autoTeam) {
        entry.rank = mimicked->unit->startRank;
        entry.spellLevel = 0;
        entry.attackLevel = 0;
    } else {
        entry.rank = mimicked->rank;
        entry.spellLevel = mimicked->spellLevel;
        entry.attackLevel = mimicked->attackLevel;
    }
    candidates.push_back(&entry);
}

void AddRandom(std::vector<UnitAndRank*>& candidates, std::deque<UnitAndRank>& made, UnitElement color,
               Rarity forcedRarity, const GameTesterTeamConfig& teamConfig, const GameConfig& gameConfig,
               bool pickFromBestEligibleRarity) {
    // Earlier candidates win unless randomUnits is set; then they are dropped, and the random unit
    // is the only one left.
    if (!candidates.empty()) {
        if (!teamConfig.randomUnits) {
            return;
        }
        candidates.clear();
    }

    std::vector<const UnitTypeConfig*> pool;
    for (const UnitTypeConfig* unit : gameConfig.playerUnits) {
        if (unit->element == color &&
            LineupRestrictionExtension::IsUnitEligible(teamConfig.lineupRestriction, *unit, -1)) {
            pool.push_back(unit);
        }
    }
    if (forcedRarity != Rarity::Poor) {
        std::vector<const UnitTypeConfig*> ofRarity;
        std::ranges::copy_if(pool, std::back_inserter(ofRarity),
                             [&](const UnitTypeConfig* unit) { return unit->rarity == forcedRarity; });
        // The forced rarity is a wish: when the colour has no eligible unit of it, the whole pool
        // stays.
        if (!ofRarity.empty()) {
            pool = std::move(ofRarity);
        }
    }

    if (pickFromBestEligibleRarity) {
        Rarity best = Rarity::Common;
        const std::vector<Rarity>& eligible = teamConfig.lineupRestriction.eligibleUnitRarities;
        // Goes through the eligible rarities from the back. The first one above Common that the
        // pool holds becomes best, and units of lower rarities met later are erased. This needs
        // the list ordered from low to high, since a lower rarity met first would stay. An empty
        // list leaves the pool unchanged.
        for (auto rarity = eligible.rbegin(); rarity != eligible.rend(); ++rarity) {
            for (auto unit = pool.begin(); unit != pool.end();) {
                if ((*unit)->rarity != *rarity) {
                    ++unit;
                    continue;
                }
                if (*rarity > best) {
                    best = *rarity;
                    ++unit;
                } else if (*rarity < best) {
                    // erase returns the next unit, which is why the loop has no step of its own.
                    unit = pool.erase(unit);
                } else {
                    ++unit;
                }
            }
        }
    }

    // These ids are matched by colour alone, not by rarity or eligibility. If there are any, they
    // replace the pool as the source of the draw.
    std::vector<const UnitTypeConfig*> allowed;
    for (const std::string& id : teamConfig.allowedUnitIds) {
        const UnitTypeConfig* unit = gameConfig.GetUnit(id);
        if (unit != nullptr && unit->element == color) {
            allowed.push_back(unit);
        }
    }
    // Both bounds are inclusive. A minWait of 0 or less and a negative maxWait switch their bound
    // off, while a maxWait of 0 lets only units without a delay through. Missing base stats count
    // as a delay of 0.
    const auto waitFits = [&](const UnitTypeConfig& unit) {
        const int wait = unit.baseStats ? unit.baseStats->attackDelay : 0;
        return (teamConfig.minWait <= 0 || wait >= teamConfig.minWait) &&
               (teamConfig.maxWait < 0 || wait <= teamConfig.maxWait);
    };

    const UnitTypeConfig* unit = nullptr;
    for (int draw = 0; unit == nullptr; ++draw) {
        if (pool.empty()) {
            throw std::out_of_range(fmt::format("no unit of the colour {} is eligible", EnumName(color)));
        }
        if (draw == kMaxDraws) {
            throw std::out_of_range(fmt::format("no unit of the colour {} has an attack delay from {} to {}",
                                                EnumName(color), teamConfig.minWait, teamConfig.maxWait));
        }
        // The pool is drawn from even when the allowed list decides, so it must not be empty, and
        // such a pass uses two random numbers.
        const UnitTypeConfig* drawn = pool[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(pool.size())))];
        if (!allowed.empty()) {
            drawn = allowed[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(allowed.size())))];
        }
        if (waitFits(*drawn)) {
            unit = drawn;
        }
    }

    UnitAndRank& entry = made.emplace_back();
    entry.unit = unit->GetUnitAsset();
    entry.unitId = unit->id;
    // A type that ranks no higher than 1 leaves no range to draw from: it gets rank 2.
    entry.rank = teamConfig.autoTeam ? unit->startRank : GlobalRandom::Next(2, std::max(2, unit->GetMaxRank() + 1));
    // Levels equal to the rank make Boost begin with the rank and raise the abilities after it.
    entry.spellLevel = entry.rank;
    entry.attackLevel = entry.rank;
    candidates.push_back(&entry);
}

// The asset's id goes before unitId, which counts only without an asset. Gives nothing when the
// type is unknown or CreateFixed refuses the values; callers then leave the unit out.
std::optional<UnitConfig> CreateUnitConfig(const UnitAndRank& unitAndRank, const GameConfig& gameConfig) {
    const UnitTypeConfig* type =
        gameConfig.GetUnit(unitAndRank.unit != nullptr ? unitAndRank.unit->data.id : unitAndRank.unitId);
    if (type == nullptr) {
        return std::nullopt;
    }
    std::optional<UnitConfig> unit = UnitConfig::CreateFixed(type, unitAndRank.rank, unitAndRank.attackLevel,
                                                             unitAndRank.spellLevel, unitAndRank.filledRuneSlots);
    if (!unit) {
        return std::nullopt;
    }
    // The slots listed in the entry are replaced by all those of the maximum rank: with 6 slots,
    // the numbers 0 to 5.
    if (unitAndRank.rank > type->GetMaxRank() && type->upgradeTable) {
        unit->filledRuneSlots.clear();
        const int slots = type->upgradeTable->GetNumSlots(type->GetMaxRank());
        for (int slot = 0; slot < slots; ++slot) {
            unit->filledRuneSlots.push_back(slot);
        }
    }
    // An empty id stands for no idol, and an id that finds no item is passed over. The left idol
    // is added before the right one.
    for (const std::string& idolId : {unitAndRank.leftIdol, unitAndRank.rightIdol}) {
        if (idolId.empty()) {
            continue;
        }
        if (const ItemConfig* idol = gameConfig.GetItem(idolId, false)) {
            unit->idols.push_back(idol);
        }
    }
    return unit;
}

Rarity GetRandomRarity(const std::vector<Rarity>* rarities) {
    if (rarities == nullptr || rarities->empty()) {
        // Poor matches the value that AddRandom reads as no rarity asked for.
        return Rarity::Poor;
    }
    return (*rarities)[static_cast<size_t>(GlobalRandom::Next(0, static_cast<int>(rarities->size())))];
}

void DebuffUnits(const GameTesterTeamConfig& teamConfig, std::vector<UnitConfig>& units, int& currentPower) {
    if (units.empty()) {
        return;
    }
    for (int visit = 0; visit < kMaxDebuffVisits && teamConfig.autoTeamPower < currentPower; ++visit) {
        // The units take turns: with 5 units, visits 0, 5 and 10 go to the first one, and 30
        // visits reach each unit 6 times.
        UnitConfig& unit = units[static_cast<size_t>(visit) % units.size()];
        const UnitStats final = UnitCalculator::GetFinalStats(unit, UnitForm::Column);
        UnitStats additive = unit.additiveStats;
        // One visit weakens one thing, in a fixed order: the whole crit chance, then the whole
        // block chance, then a single point of strength while the sum is above 1.
        if (final.critChance + additive.critChance >= 1) {
            additive.critChance = -final.critChance;
        } else if (final.blockChance + additive.blockChance >= 1) {
            additive.blockChance = -final.blockChance;
        } else if (final.strength + additive.strength > 1) {
            additive.strength -= 1;
        }
        // The unit is rebuilt with the new additive stats; if CreateFixed refuses them, it stays
        // as it was.
        if (std::optional<UnitConfig> weaker = UnitConfig::CreateFixed(
                unit.unit, unit.rank, unit.attackLevel, unit.spellLevel, unit.filledRuneSlots, additive)) {
            unit = std::move(*weaker);
        }
    }
}

}  // namespace grix::TeamGenerator
