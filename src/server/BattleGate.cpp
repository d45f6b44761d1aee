#include "server/BattleGate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "progression/GlobalData.h"
#include "server/BattleReports.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerQuests.h"

namespace grix::BattleGate {
namespace {

/// The level as the device loads it; null where it is not loaded.
const Level* LevelOf(const std::string& levelId) {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    return universe != nullptr && !levelId.empty() ? universe->GetLevel(levelId, false) : nullptr;
}

/// The turns that the level is won by lasting, as its turn counter reaches them; 0 for a level won by bringing the
/// other side down, or one that is not loaded.
int WinTurns(const std::string& levelId) {
    const Level* level = LevelOf(levelId);
    if (level == nullptr) {
        return 0;
    }
    const GameEndConditions& conditions = level->data.gameEndConditions;
    return std::max(0, conditions.winAfterTurns > 0 ? conditions.winAfterTurns : conditions.winAfterTurns2);
}

/// Whether the level is won by lasting its turns rather than by bringing the other side down.
bool WonByTurns(const std::string& levelId) {
    return WinTurns(levelId) > 0;
}

/// The end of a battle of a mode that pays the player alone, with its report: the report's level, shape and turns are
/// the device's to judge (an experiment may swap a place's level, the developers' tools win there at once, and a battle
/// started offline has no time), but its health is the back end's: a win takes all that the encounter had at the start,
/// within what the line-up's reach deals in the turns that the report played, and what the battle strikes stays within
/// that reach. Without a record of the encounter's health there is only the reach.
Verdict PaidAlone(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
                  const LevelPlayDataDto& report, int damageDealt, const Ending& ending, const Fought& fought,
                  int left) {
    if (ending.developersWin && fought.startHp > 0) {
        // The developers' win needs only its level and its end, and takes what was left.
        return Verdict{.struck = left};
    }
    const int64_t reach = BattleReports::MostDamage(BattleReports::PlayerReach(context, location, round),
                                                    std::max(0, report.turnsPlayed));
    const bool lasted = ending.wonByTurns || WonByTurns(fought.levelId);
    // However the report tells the other side's health, a win of an encounter whose health the back end keeps took
    // all of it, which no line-up deals faster than its reach: an honest strong player's quickest win stays within
    // it, offline too, since the bound counts the turns played and no time.
    // A training battle (a creature's try-out, a spell's lesson) fields what the lesson gives, stakes nothing and pays
    // nothing.
    const auto beyondReach = [&](int64_t whole) -> std::optional<std::string> {
        if (!ending.victory || lasted || location.training || fought.startHp <= 0 || whole <= reach) {
            return std::nullopt;
        }
        return fmt::format("The player's creatures deal at most {} in {} turns, and the win takes {}", reach,
                           report.turnsPlayed, whole);
    };
    // A report that tells no health of the other side (the developers' tools' completions, which win the first
    // battles as they pass them) gives the gate nothing to judge but the reach.
    if (fought.startHp <= 0 || (report.enemyStartHp <= 0 && report.enemyMaxHp <= 0)) {
        if (auto refusal = beyondReach(fought.startHp)) {
            return Verdict{.refusal = std::move(refusal)};
        }
        const int claimed = report.enemyStartHp > 0 ? BattleReports::HealthTaken(report) : std::max(0, damageDealt);
        const int64_t most = fought.startHp > 0 ? std::min<int64_t>(reach, left) : reach;
        return Verdict{.struck = static_cast<int>(std::clamp<int64_t>(claimed, 0, most))};
    }
    const int taken = BattleReports::HealthTaken(report);
    if (ending.victory && !lasted) {
        if (taken < fought.startHp) {
            return Verdict{.refusal = fmt::format("A win takes the {} health that the other side had at the start, "
                                                  "and the report took {}",
                                                  fought.startHp, taken)};
        }
        if (auto refusal = beyondReach(std::max(fought.startHp, taken))) {
            return Verdict{.refusal = std::move(refusal)};
        }
        return Verdict{.struck = left};
    }
    return Verdict{.struck = static_cast<int>(std::min<int64_t>({taken, left, reach}))};
}

}  // namespace

Verdict Judge(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
              const std::optional<LevelPlayDataDto>& report, int damageDealt, const Ending& ending,
              const Fought& fought) {
    const int left = std::max(0, fought.leftHp < 0 ? fought.startHp : std::min(fought.leftHp, fought.startHp));
    const bool recorded = fought.startHp > 0;
    const bool played = report && !report->levelId.empty();
    if (ending.pays == Pays::PlayerAlone && !played) {
        // No report to judge, in a mode that pays the player alone: a developers' win takes what was left.
        return Verdict{.struck = ending.developersWin ? left : 0};
    }
    if (ending.pays == Pays::PlayerAlone) {
        return PaidAlone(context, location, round, *report, damageDealt, ending, fought, left);
    }
    const std::string levelId = !fought.levelId.empty() ? fought.levelId : report ? report->levelId : std::string();
    const int reportedStart = report ? report->enemyStartHp : 0;
    int mostTurns = BattleReports::LevelTurns(levelId);
    if (round != nullptr) {
        mostTurns = std::min(mostTurns, BattleReports::MostTurns(*context.content, *round, context.machineNowMs));
    }
    const BattleReports::Begun begun{
        .levelId = levelId,
        .victory = ending.victory,
        .enemyHp =
            fought.mostHp > 0 ? std::max(fought.mostHp, fought.startHp) : std::max(fought.startHp, reportedStart),
        .mostTurns = mostTurns,
        .developersWin = ending.developersWin,
    };
    // A level won by lasting its turns ends its win with the other side standing, which the shape of a win that took
    // its health does not fit: its end is held to a defeat's bounds, and its win takes nothing, once it has played
    // the turns that win it. The same level is won too, as any other, by bringing the other side down before them
    // (the caves event's): a report whose other side fell is a win that took its health.
    const bool fell = report && !report->levelId.empty() && report->enemyHpLeft <= 0;
    if (ending.victory && (ending.wonByTurns || WonByTurns(levelId)) && !ending.developersWin && !fell) {
        BattleReports::Begun lasted = begun;
        lasted.victory = false;
        std::optional<LevelPlayDataDto> asLost = report;
        if (asLost && asLost->levelEndReason == EnumName(LevelEndReasonDto::WIN)) {
            asLost->levelEndReason = EnumName(LevelEndReasonDto::LOSE);
        }
        if (!asLost || asLost->levelId.empty()) {
            return Verdict{.refusal = "A won battle comes with its report"};
        }
        if (auto unfit = BattleReports::UnfitEnd(asLost, damageDealt, lasted)) {
            return Verdict{.refusal = std::move(unfit)};
        }
        // The device wins such a level as its turn counter, which the report's turns are, reaches the level's turns.
        if (const int winTurns = WinTurns(levelId); winTurns > 0 && asLost->turnsPlayed < winTurns) {
            return Verdict{.refusal = fmt::format("{} is won by lasting {} turns, or by taking the other side's "
                                                  "health, and the report played {} and left it {}",
                                                  levelId, winTurns, asLost->turnsPlayed, asLost->enemyHpLeft)};
        }
        const int taken = BattleReports::HealthTaken(*asLost);
        if (auto overreached = BattleReports::Overreached(context, location, round, *asLost, taken)) {
            return Verdict{.refusal = std::move(overreached)};
        }
        return Verdict{.struck = recorded ? std::min(taken, left) : taken};
    }
    if (auto unfit = BattleReports::UnfitEnd(report, damageDealt, begun)) {
        return Verdict{.refusal = std::move(unfit)};
    }
    if (ending.developersWin) {
        return Verdict{.struck = recorded ? left : std::max(0, reportedStart)};
    }
    // A defeat without a report, or with the empty report of a battle given up, dealt nothing (`UnfitEnd`).
    if (!report || report->levelId.empty()) {
        return Verdict{};
    }
    const int taken = BattleReports::HealthTaken(*report);
    const int64_t reach =
        BattleReports::MostDamage(BattleReports::PlayerReach(context, location, round), report->turnsPlayed);
    if (ending.victory) {
        // The device fought the health that it knew of, never less than the back end's record: a win that took less
        // than the record left of the encounter at the start brought nothing down.
        if (recorded && taken < fought.startHp) {
            return Verdict{.refusal = fmt::format("A win takes the {} health that the other side had at the start, and "
                                                  "the report took {}",
                                                  fought.startHp, taken)};
        }
        const int64_t whole = std::max(fought.startHp, taken);
        if (whole > reach) {
            return Verdict{.refusal =
                               fmt::format("The player's creatures deal at most {} in {} turns, and the win takes {}",
                                           reach, report->turnsPlayed, whole)};
        }
        return Verdict{.struck = recorded ? left : taken};
    }
    if (taken > reach) {
        if (ending.defeatCounts) {
            return Verdict{.refusal = fmt::format("The player's creatures deal at most {} in {} turns, and the report "
                                                  "claims {}",
                                                  reach, report->turnsPlayed, taken)};
        }
        // A defeat that moves nothing but the player's own counts strikes no more than the gate allows.
        return Verdict{.struck = static_cast<int>(std::min<int64_t>({reach, taken, recorded ? left : taken}))};
    }
    return Verdict{.struck = recorded ? std::min(taken, left) : taken};
}

Verdict JudgeDuel(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord& round,
                  const std::optional<LevelPlayDataDto>& report, int damageDealt, bool victory, bool developersWin) {
    return Judge(context, location, &round, report, damageDealt,
                 Ending{.victory = victory, .developersWin = developersWin},
                 Fought{.levelId = round.levelId, .mostHp = kAnyHp, .startHp = round.enemyHp});
}

namespace {

/// The most turns that the battle of the round can have had: the level's limit, the time since the start and the
/// report's turns with the one under way, whichever is least; none where nothing bounds them.
std::optional<int64_t> TurnsHad(const GameEventContext& context, const GameRoundRecord& round,
                                const LevelPlayDataDto* report, const std::string& levelId) {
    int64_t turns = BattleReports::LevelTurns(levelId);
    turns = std::min<int64_t>(turns, BattleReports::MostTurns(*context.content, round, context.machineNowMs));
    if (report != nullptr && !report->levelId.empty()) {
        turns = std::min<int64_t>(turns, int64_t{std::max(0, report->turnsPlayed)} + 1);
    }
    if (turns >= std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return std::max<int64_t>(turns, 1);
}

/// The cells of the enemy's grid in the level; 0 where the level is not loaded.
int64_t EnemyCells(const std::string& levelId) {
    const Level* level = LevelOf(levelId);
    if (level == nullptr) {
        return 0;
    }
    return int64_t{std::max(0, level->enemyGridDefinition.sizeX)} * std::max(0, level->enemyGridDefinition.sizeY);
}

}  // namespace

std::optional<std::string> Overkilled(const GameEventContext& context, const GameRoundRecord& round,
                                      const LevelPlayDataDto* report, const LootDataDto& lootData,
                                      const std::vector<LootUnitDrops>& lootUnits) {
    const std::string levelId = !round.levelId.empty() ? round.levelId
                                : report != nullptr    ? report->levelId
                                                       : std::string();
    const std::optional<int64_t> turns = TurnsHad(context, round, report, levelId);
    std::map<const UnitTypeConfig*, int64_t> claimed;
    int64_t boardKills = 0;
    for (const UnitKilledLootEvent& kill : lootData.lootEvents) {
        const UnitTypeConfig* unit = context.content->GetUnit(kill.params.unitId, false);
        const int64_t amount = std::max(0, kill.amount);
        const auto drops = std::ranges::find(lootUnits, unit, &LootUnitDrops::unit);
        if (unit != nullptr && PlayerChanges::IsLootUnit(*unit) && drops != lootUnits.end() && !drops->fielded) {
            claimed[unit] += amount;
        } else {
            boardKills += amount;
        }
    }
    const int64_t cells = EnemyCells(levelId);
    if (turns && cells > 0) {
        const int64_t most = kMostKillsPerCellTurn * cells * *turns;
        if (boardKills > most) {
            return fmt::format("The board of {} holds at most {} enemies to kill in {} turns, and the report claims {}",
                               levelId, most, *turns, boardKills);
        }
    }
    for (const auto& [unit, amount] : claimed) {
        const LootUnitDrops& drops = *std::ranges::find(lootUnits, unit, &LootUnitDrops::unit);
        // Counted in floating point: the reach times the turns times the percent may pass what 64 bits hold.
        std::optional<double> most;
        if (drops.most > 0) {
            most = drops.most;
        }
        if (turns && (drops.percentPerDamage > 0 || drops.perKill > 0)) {
            const LocationConfig* location = context.content->GetLocation(round.locationId, false);
            const int64_t reach = location != nullptr && drops.percentPerDamage > 0
                                      ? BattleReports::PlayerReach(context, *location, &round)
                                      : 0;
            // The whole reach every turn: the pieces drop of the damage that the enemies take, not the other side's
            // health alone.
            const double damage = static_cast<double>(reach) * static_cast<double>(*turns);
            const double byRules = static_cast<double>(drops.perKill) * static_cast<double>(boardKills) +
                                   std::ceil(damage * drops.percentPerDamage / 100);
            most = most ? std::min(*most, byRules) : byRules;
        }
        if (most && static_cast<double>(amount) > *most) {
            return fmt::format(
                "The battle drops at most {} of {} for the kills and the damage that it can have had, "
                "and the report claims {}",
                static_cast<int64_t>(*most), unit->id, amount);
        }
    }
    return std::nullopt;
}

Casts CastsOf(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
              const std::optional<LevelPlayDataDto>& report) {
    Casts casts;
    const std::vector<SpellInGameEvent> cast = PlayerChanges::SpellsCast(report);
    if (cast.empty() || !context.player.hero) {
        return casts;
    }
    const HeroPlayerStateDto& hero = *context.player.hero;
    const int64_t mostMana = ServerQuests::MostSpellMana(context, location, round, report->turnsPlayed);
    std::map<std::string, int64_t> charges;
    int64_t spent = 0;
    for (const SpellInGameEvent& each : cast) {
        const ItemConfig* item = context.content->GetItem(each.itemId, false);
        if (item == nullptr || !item->heroSpell) {
            casts.unfit = fmt::format("The battle's report casts {}, which is no hero spell", each.itemId);
            continue;
        }
        const HeroSpellConfig& spell = *item->heroSpell;
        // A slot whose charges are spent, or that holds none, casts the slot's own spell, which the device gives every
        // battle without charges.
        const bool slotsOwn = item == context.content->standardItems.GetSpell(spell.slotType);
        const bool held = slotsOwn || (hero.spells && hero.spells->spells.Find(item->id) != nullptr) ||
                          (hero.inventory && PlayerChanges::Amount(hero, item->id) > 0);
        if (!held) {
            casts.unfit = fmt::format("The battle's report casts {}, which the player does not hold", item->id);
            continue;
        }
        bool charged = false;
        if (!spell.HasInfiniteAmount()) {
            auto [left, added] =
                charges.try_emplace(item->id, hero.inventory ? PlayerChanges::Amount(hero, item->id) : 0);
            if (left->second >= spell.consumptionAmount) {
                left->second -= spell.consumptionAmount;
                charged = true;
            } else if (!slotsOwn) {
                casts.unfit = fmt::format("The battle's report casts {} more times than the player holds charges of it",
                                          item->id);
                continue;
            }
        }
        const int64_t cost = ServerQuests::CheapestCast(spell);
        if (spent + cost > mostMana) {
            casts.unfit = fmt::format("The spells cast cost more mana than the hero gains in {} turns: {} at most",
                                      report->turnsPlayed, mostMana);
            if (charged) {
                charges[item->id] += spell.consumptionAmount;
            }
            continue;
        }
        spent += cost;
        casts.fitting.push_back(each);
    }
    return casts;
}

}  // namespace grix::BattleGate
