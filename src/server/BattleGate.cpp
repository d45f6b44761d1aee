#include "server/BattleGate.h"

#include <algorithm>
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

/// Whether the level is won by lasting its turns rather than by bringing the other side down.
bool WonByTurns(const std::string& levelId) {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    const Level* level = universe != nullptr && !levelId.empty() ? universe->GetLevel(levelId, false) : nullptr;
    return level != nullptr &&
           (level->data.gameEndConditions.winAfterTurns > 0 || level->data.gameEndConditions.winAfterTurns2 > 0);
}

/// The end of a battle of a mode that pays the player alone, with its report: the report's level, shape and turns are
/// the device's to judge (an experiment may swap a place's level, the developers' tools win there at once, and a battle
/// started offline has no time), but its health is the back end's: a win takes all that the encounter had at the start,
/// and what the battle strikes stays within the line-up's reach. Without a record of the encounter's health there is
/// only the reach.
Verdict PaidAlone(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
                  const LevelPlayDataDto& report, int damageDealt, const Ending& ending, const Fought& fought,
                  int left) {
    const int64_t reach = BattleReports::MostDamage(BattleReports::PlayerReach(context, location, round),
                                                    std::max(0, report.turnsPlayed));
    // A report that tells no health of the other side (the developers' tools' completions, which win the first
    // battles as they pass them) gives the gate nothing to judge either.
    if (fought.startHp <= 0 || (report.enemyStartHp <= 0 && report.enemyMaxHp <= 0)) {
        const int claimed = report.enemyStartHp > 0 ? BattleReports::HealthTaken(report) : std::max(0, damageDealt);
        const int64_t most = fought.startHp > 0 ? std::min<int64_t>(reach, left) : reach;
        return Verdict{.struck = static_cast<int>(std::clamp<int64_t>(claimed, 0, most))};
    }
    const int taken = BattleReports::HealthTaken(report);
    const bool lasted = ending.wonByTurns || WonByTurns(fought.levelId);
    if (ending.victory && !lasted) {
        if (taken < fought.startHp) {
            return Verdict{.refusal = fmt::format("A win takes the {} health that the other side had at the start, "
                                                  "and the report took {}",
                                                  fought.startHp, taken)};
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
    // its health does not fit: its end is held to a defeat's bounds, and its win takes nothing.
    if (ending.victory && (ending.wonByTurns || WonByTurns(levelId)) && !ending.developersWin) {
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
