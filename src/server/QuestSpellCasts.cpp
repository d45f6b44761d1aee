// The bound on the hero spells that a battle's report casts, which count for the spell quests and give their
// attunement.

#include <algorithm>
#include <climits>
#include <map>

#include <fmt/format.h>

#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/hero/HeroStatCalculator.h"
#include "server/BattleReports.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerPlayers.h"
#include "server/ServerQuests.h"

namespace grix {
namespace {

/// The fullest mana bar that the player can bring to a battle with the buffs: its hero's level and gear, and of each
/// element the creature that adds the most mana.
int FullestBar(const GameEventContext& context, const std::vector<const BuffConfig*>& buffs) {
    const GameConfig& content = *context.content;
    const HeroPlayerStateDto& hero = *context.player.hero;
    std::map<UnitElement, UnitConfig> fullest;
    if (hero.units) {
        for (UnitConfig& unit : BattleReports::Fielded(content, hero.units->units)) {
            const int mana = HeroStatCalculator::GetUnitHeroStatsContributionsWithIdols(unit).stats.maxMana;
            const auto held = fullest.find(unit.unit->element);
            if (held == fullest.end() ||
                mana > HeroStatCalculator::GetUnitHeroStatsContributionsWithIdols(held->second).stats.maxMana) {
                fullest.insert_or_assign(unit.unit->element, std::move(unit));
            }
        }
    }
    std::vector<UnitConfig> lineup;
    for (auto& [element, unit] : fullest) {
        lineup.push_back(std::move(unit));
    }
    return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
               lineup, std::max(1, hero.level), ServerPlayers::GearLevel(content, hero), buffs, content)
        .stats.maxMana;
}

}  // namespace

int ServerQuests::CheapestCast(const HeroSpellConfig& spell) {
    int cheapest = INT_MAX;
    for (const SpellLevelConfig& level : spell.levels) {
        cheapest = std::min(cheapest, std::max(0, level.stats.manaCost));
    }
    return cheapest == INT_MAX ? 0 : cheapest;
}

int64_t ServerQuests::MostSpellMana(const GameEventContext& context, const LocationConfig& location,
                                    const GameRoundRecord* round, int turnsPlayed) {
    if (!context.player.hero) {
        return 0;
    }
    int turns = std::max(0, turnsPlayed);
    if (round != nullptr) {
        turns = std::min(turns, BattleReports::MostTurns(*context.content, *round, context.machineNowMs));
    }
    const std::vector<const BuffConfig*> buffs = BattleReports::AppliedIn(context, location, round).buffs;
    const bool doubled = std::ranges::any_of(
        buffs, [](const BuffConfig* buff) { return buff->HasEffect(SpecialBuffEffect::IncreaseMana); });
    // Counted wide: a report may claim as many turns as an int holds.
    const int64_t played = int64_t{turns} + 1;
    const int64_t counted =
        played + (doubled ? std::min<int64_t>(played, BuffEffectConfig::increaseManaEffectTurns) : 0);
    return counted * std::max(0, FullestBar(context, buffs)) * kMostBarPerMillePerTurn / 1000;
}

}  // namespace grix
