/*
 * Tests a battle's reported end against what was recorded at its start, and bounds the damage or
 * score that it may claim. There are two separate paths: `UnfitEnd` compares level, end reason,
 * health and turns with a `Begun`, while `Overreached` and `Overscored` rebuild the player's
 * strongest line-up and turn it into a limit. The second path runs through `AppliedIn`,
 * `StrongestLineup`, `LineupHero`, `Reach` and `MostDamage`, in that order. `KeepApplied` belongs
 * at the battle's start, because `AppliedIn` later reads back what it stored in the round. The
 * checks answer with a message for a misfit and `nullopt` otherwise, and change no state.
 */
#include "server/BattleReports.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/GameEndConditions.h"
#include "battle/definitions/levels/Level.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/parser/UnitReaders.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitConfigFactory.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/common/UnitsDto.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/events/LiveEventType.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progress/units/UnitSpawnStats.h"
#include "progress/units/UnitTranslation.h"
#include "progression/GlobalData.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/PlayerChanges.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerPlayers.h"

namespace grix::BattleReports {
namespace {

/// The forms in which a creature attacks.
constexpr UnitForm kAttackForms[] = {UnitForm::Column, UnitForm::TorL, UnitForm::Large2x2};

/// The hardest that one attack of the creature lands before what multiplies it: its strength in its strongest form,
/// or the ceiling that its growth reaches, with what links, merges and its attack ability add.
int64_t Strike(const UnitConfig& unit) {
    if (unit.unit == nullptr) {
        return 0;
    }
    // Starting from 0 keeps the result from going negative, whatever the stats of the three forms
    // hold.
    int64_t strongest = 0;
    for (const UnitForm form : kAttackForms) {
        const UnitStats stats = UnitCalculator::GetFinalStats(unit, form);
        // Growth is added after the larger of strength and ceiling is taken, so a creature already
        // past its ceiling still counts its growth.
        const int64_t strength = std::max(stats.strength, stats.strengthCeiling) + stats.growth;
        // The first term is widened so that the whole sum runs in 64 bits. A negative total counts
        // as 0 below: the bonuses can raise the estimate but not lower it.
        const int64_t added =
            int64_t{stats.large} + stats.shape + stats.linkedBonus + stats.fuseBonus + stats.spellPower;
        strongest = std::max(strongest, strength + std::max<int64_t>(0, added));
    }
    const UnitAbilityStats& attack = unit.GetFinalAbilityStats(UnitAbility::Attack);
    const UnitAbilityStats& spell = unit.GetFinalAbilityStats(UnitAbility::Spell);
    // Each ability stat is floored at 0 by itself, so a negative one cannot cancel a positive one.
    // Both abilities are added whatever form turned out strongest, which keeps the figure an upper
    // estimate.
    return strongest + std::max(0, attack.power) + std::max(0, attack.evolve) + std::max(0, attack.luck) +
           std::max(0, spell.power) + std::max(0, spell.evolve) + std::max(0, spell.luck);
}

/// The live event of that id among the events and their children, or null.
const LiveEventPlayerStateDto* FindLiveEvent(const std::vector<LiveEventPlayerStateDto>& events,
                                             const std::string& liveEventId) {
    // The search is depth first: an event is compared before its children, and its children before
    // its next sibling, so the first match in that order wins. The pointer refers into the given
    // vector and lasts no longer than that vector's elements stay in place.
    for (const LiveEventPlayerStateDto& event : events) {
        if (event.liveEventId == liveEventId) {
            return &event;
        }
        if (const LiveEventPlayerStateDto* child = FindLiveEvent(event.childEvents, liveEventId)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

int LevelTurns(const std::string& levelId) {
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const Universe* universe =
        globalData != nullptr && globalData->multiverse != nullptr ? globalData->multiverse->universe : nullptr;
    const Level* level = universe != nullptr && !levelId.empty() ? universe->GetLevel(levelId, false) : nullptr;
    if (level == nullptr) {
        return std::numeric_limits<int>::max();
    }
    const GameEndConditions& conditions = level->data.gameEndConditions;
    // A limit of 0 or less means that there is none. With a loss after 12 turns and no winning
    // limit, the larger is 12 and the answer 13; with both set, the later one counts, so the bound
    // stays the looser of the two.
    const int limit = std::max(conditions.loseAfterTurns, conditions.winAfterTurns);
    // The battle ends as its turn counter reaches the limit; one turn more is given, as for the clock.
    return limit > 0 ? limit + 1 : std::numeric_limits<int>::max();
}

int MostTurns(const GameConfig& content, const GameRoundRecord& round, int64_t machineNowMs) {
    // The record keeps no start time here, and measuring from 0 would give a meaningless span, so
    // the battle is left unbounded.
    if (round.startedOnMachineMs <= 0) {
        return std::numeric_limits<int>::max();
    }
    // A clock that now reads earlier than the start gives 0 ms, not a negative span, and so a
    // bound of one turn.
    const int64_t playedMs = std::max<int64_t>(0, machineNowMs - round.startedOnMachineMs);
    // The search starts at normal speed, so an empty speed list, or one with slower speeds alone,
    // still gives 1 and the divisor below cannot become 0.
    float fastest = 1;
    for (const float speed : content.gameSpeeds) {
        fastest = std::max(fastest, speed);
    }
    // The speed in thousandths, rounded up, so that a speed such as 1.5 counts in whole numbers.
    const int64_t speedPerMille = static_cast<int64_t>(std::ceil(fastest * 1000));
    // A clock that runs faster (`--machine-clock-rate`) than the one that began the battle reads far ahead of it: the
    // time is taken only as far as its ticks can be counted, which already holds more turns than are counted.
    const int64_t countable = std::numeric_limits<int64_t>::max() / (kTicksPerSecond * speedPerMille);
    // Milliseconds times thousandths of speed leaves a factor of a million to divide out. For
    // 10,000 ms at speed 1.5 this is 10,000 * 60 * 1500 / 1,000,000 = 900 ticks; 900 / 112 is 8
    // whole turns, and one more makes 9. Multiplying before dividing keeps the fractions, and the
    // cap on the time keeps the product within 64 bits.
    const int64_t ticks = std::min(playedMs, countable) * kTicksPerSecond * speedPerMille / 1'000'000;
    // The minimum is taken in 64 bits, before the cast, so that a huge tick count becomes the
    // largest `int` and does not wrap.
    return static_cast<int>(std::min<int64_t>(ticks / kQuickestTurnTicks + 1, std::numeric_limits<int>::max()));
}

std::optional<std::string> UnfitWin(const std::optional<LevelPlayDataDto>& report, const std::string& levelId) {
    // This test has to come first, because every later one reads through the optional.
    if (!report) {
        return "A won battle comes with its report";
    }
    if (report->levelId != levelId) {
        return fmt::format("The battle was begun at {}, and its report is of {}", levelId, report->levelId);
    }
    if (report->levelEndReason != EnumName(LevelEndReasonDto::WIN)) {
        return fmt::format("A battle reported as {} is no win", report->levelEndReason);
    }
    // The other side may stand at 0 or below, since a last strike can overshoot, but the player
    // must have health left and at least one turn must have been played.
    if (report->enemyHpLeft > 0 || report->heroHpLeft <= 0 || report->turnsPlayed <= 0) {
        return fmt::format("A battle won with {} turns, the other side at {} and the player at {} does not add up",
                           report->turnsPlayed, report->enemyHpLeft, report->heroHpLeft);
    }
    return std::nullopt;
}

std::optional<std::string> UnfitEnd(const std::optional<LevelPlayDataDto>& report, int damageDealt,
                                    const Begun& begun) {
    // The developers' key or menu wins at once, with a report of the level and the win alone.
    if (begun.developersWin) {
        if (!report || report->levelId != begun.levelId || report->levelEndReason != EnumName(LevelEndReasonDto::WIN)) {
            return fmt::format("The developers' win of {} comes with the report of its win", begun.levelId);
        }
        return std::nullopt;
    }
    // A battle that the device gave up on without playing it to its end is reported without its level.
    const bool givenUp = !report || report->levelId.empty();
    // A victory does not leave through here even when its report is missing: it goes on to
    // `UnfitWin`, which refuses an absent report. Past this block a defeat is therefore known to
    // have a report with a level, and the reads below rely on that.
    if (givenUp && !begun.victory) {
        // Both claims must be 0, the one sent beside the report and the one inside it, because no
        // health figures are there to compare them with.
        if (damageDealt != 0 || (report && report->damageDealt != 0)) {
            return fmt::format("A battle given up deals nothing, and {} damage is claimed", damageDealt);
        }
        return std::nullopt;
    }
    if (begun.victory) {
        if (auto unfit = UnfitWin(report, begun.levelId)) {
            return unfit;
        }
    } else {
        if (report->levelId != begun.levelId) {
            return fmt::format("The battle was begun at {}, and its report is of {}", begun.levelId, report->levelId);
        }
        if (report->levelEndReason != EnumName(LevelEndReasonDto::LOSE) &&
            report->levelEndReason != EnumName(LevelEndReasonDto::QUIT)) {
            return fmt::format("A defeat reported as {} is no defeat", report->levelEndReason);
        }
    }
    // From here on wins and defeats share the same checks, and the report is known to be present
    // on both paths. A lower start than the recorded health is accepted, as `enemyHp` is an upper
    // bound and not an exact figure.
    if (report->enemyStartHp > begun.enemyHp) {
        return fmt::format("The other side had {} health to start with, and the report gives it {}", begun.enemyHp,
                           report->enemyStartHp);
    }
    // A win's last strike may take the other side past zero: the device reports its health as the board ends, below
    // 0 then, and the damage down to there. Only a win ends below 1, since the other side falling ends the battle.
    if ((report->enemyHpLeft < 0 && !begun.victory) || report->enemyHpLeft > report->enemyStartHp) {
        return fmt::format("The other side cannot end at {} health from {}", report->enemyHpLeft, report->enemyStartHp);
    }
    // Widened before subtracting, since a negative `enemyHpLeft` adds to the start and could pass
    // the range of `int`. A win from 100 health that ends at -20 took 120, and both damage figures
    // must then be exactly 120.
    const int64_t taken = int64_t{report->enemyStartHp} - report->enemyHpLeft;
    if (damageDealt != taken || report->damageDealt != taken) {
        return fmt::format("The battle took {} health off the other side, and {} damage is claimed ({} in its report)",
                           taken, damageDealt, report->damageDealt);
    }
    if (report->turnsPlayed < 0) {
        return fmt::format("A battle cannot have {} turns", report->turnsPlayed);
    }
    // The device plays the battle once the back end has begun it, so its turns fit in the time since.
    if (report->turnsPlayed > begun.mostTurns) {
        return fmt::format(
            "The battle was begun too short a while ago to have played {} turns ({} at most at the "
            "game's fastest speed: a developer's faster speed needs a back end with a clock as fast)",
            report->turnsPlayed, begun.mostTurns);
    }
    return std::nullopt;
}

int HealthTaken(const LevelPlayDataDto& report) {
    // The inner floor drops the overshoot and the outer one keeps the result from going negative:
    // from 100 to -20 gives 100, from 100 to 30 gives 70. `UnfitEnd` compares the claimed damage
    // with the overshoot included, so the two figures differ for such a win.
    return std::max(0, report.enemyStartHp - std::max(0, report.enemyHpLeft));
}

std::vector<UnitModifierConfigDto> EncounterModifiers(const PlayerStateDto& player, const std::string& liveEventId,
                                                      int encounterIndex) {
    if (liveEventId.empty() || !player.hero || !player.hero->liveEvents) {
        return {};
    }
    const LiveEventPlayerStateDto* liveEvent = FindLiveEvent(player.hero->liveEvents->liveEvents, liveEventId);
    if (liveEvent == nullptr || !liveEvent->config) {
        return {};
    }
    const std::vector<LiveEventEncounterPlayerStateDto>& encounters = liveEvent->config->encounters;
    // `std::ssize` makes this a signed comparison, so an index of -1 counts as not held and is not
    // converted to a huge unsigned number.
    const bool held = encounterIndex >= 0 && encounterIndex < std::ssize(encounters);
    std::vector<std::string> ids;
    for (size_t i = 0; i < encounters.size(); ++i) {
        // With an index that is held, one encounter passes; otherwise all of them do and their ids
        // are merged. With ids {a, b} and {b, c}, index 1 gives b, c, and index 5 gives a, b, c.
        if (!held || std::cmp_equal(i, encounterIndex)) {
            for (const std::string& id : encounters[i].unitModifierIds) {
                if (std::ranges::find(ids, id) == ids.end()) {
                    ids.push_back(id);
                }
            }
        }
    }
    std::vector<UnitModifierConfigDto> modifiers;
    for (const std::string& id : ids) {
        // An id without a definition among the player's own live events is left out, so the result
        // can be shorter than the list of ids.
        if (const UnitModifierConfigDto* modifier = player.hero->liveEvents->unitModifiers.Find(id)) {
            modifiers.push_back(*modifier);
        }
    }
    return modifiers;
}

std::vector<std::string> LiveEventModifierIds(const PlayerStateDto& player, int64_t nowMs) {
    std::vector<std::string> ids;
    if (!player.hero || !player.hero->liveEvents) {
        return ids;
    }
    // The device's seasons alone give every battle their modifiers, while they run.
    for (const LiveEventPlayerStateDto& liveEvent : player.hero->liveEvents->liveEvents) {
        if (liveEvent.type != EnumName(LiveEventType::Season) || !liveEvent.config ||
            !ServerLiveEvents::IsActive(liveEvent, nowMs)) {
            continue;
        }
        for (const std::string& id : liveEvent.config->unitModifierIds) {
            // An id shared by two seasons is kept once, at its first place, so that its modifier
            // is not applied twice.
            if (std::ranges::find(ids, id) == ids.end()) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

void KeepApplied(const GameEventContext& context, GameRoundRecord& round, const std::vector<std::string>& buffIds,
                 const std::string& liveEventId) {
    round.buffIds = buffIds;
    // Modifiers that the round already holds are left as they are, while the buffs and live event
    // ids are overwritten on each call. The lookup reads `round.encounterIndex`, so that must be
    // set before this is called.
    if (round.unitModifiers.empty()) {
        round.unitModifiers = EncounterModifiers(context.player, liveEventId, round.encounterIndex);
    }
    round.liveEventUnitModifierIds = LiveEventModifierIds(context.player, context.nowMs);
}

Applied AppliedIn(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round) {
    const GameConfig& content = *context.content;
    // What the player holds now is the base, and the round's record is merged into it. Something
    // that ran out during the battle still counts through the round, and something gained since
    // counts as well, so the resulting limit leans towards the player.
    Applied applied{.buffs = PlayerChanges::HeldBuffs(context, location)};
    std::vector<std::string> liveEventIds = LiveEventModifierIds(context.player, context.nowMs);
    if (round != nullptr) {
        for (const BuffConfig* buff : content.GetBuffs(round->buffIds)) {
            // Buffs are compared by pointer, which treats two as the same when they are the same
            // configuration object, so one both held and recorded in the round is applied once.
            if (std::ranges::find(applied.buffs, buff) == applied.buffs.end()) {
                applied.buffs.push_back(buff);
            }
        }
        applied.encounterModifiers =
            GameConfigParser::GetUnitModifiers(content, round->unitModifiers, "the round's encounter");
        // A season that ended mid-battle is missing from the current ids, and this brings its id
        // back from the round. The encounter's modifiers have no current counterpart: without a
        // round they stay empty.
        for (const std::string& id : round->liveEventUnitModifierIds) {
            if (std::ranges::find(liveEventIds, id) == liveEventIds.end()) {
                liveEventIds.push_back(id);
            }
        }
    }
    // The ids are resolved with the definitions in the player's live event state, so without that
    // state no live event modifier is applied, even if the round recorded some.
    if (context.player.hero && context.player.hero->liveEvents) {
        applied.liveEventModifiers = GameConfigParser::GetUnitModifiers(
            content, liveEventIds, context.player.hero->liveEvents->unitModifiers, "the running live events");
    }
    return applied;
}

std::vector<UnitConfig> Fielded(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units,
                                const Applied& applied) {
    std::vector<UnitConfig> configs;
    for (const UnitPlayerStateDto& unit : units) {
        const UnitTypeConfig* type = content.GetUnit(unit.unitId, false);
        // A creature that the content does not know is skipped, so the result may be shorter than
        // `units` and its positions need not line up with it.
        if (type == nullptr) {
            continue;
        }
        const UnitInfo info = ResponseDtoTranslator::GetUnitInfo(unit);
        // As the device gives a creature the running live events' modifiers: those that match it alone.
        std::vector<UnitModifierConfig> liveEventModifiers;
        // The filter uses both the creature's type and its rank. Buffs and encounter modifiers are
        // handed on whole below, while these are narrowed for each creature first.
        for (const UnitModifierConfig& modifier : applied.liveEventModifiers) {
            if (modifier.Match(*type, unit.rank)) {
                liveEventModifiers.push_back(modifier);
            }
        }
        configs.push_back(UnitConfigFactory::CreateFromProgression(
            *type, &info, content, applied.buffs, applied.encounterModifiers, liveEventModifiers, true));
    }
    return configs;
}

std::vector<UnitConfig> StrongestLineup(const GameConfig& content, const PlayerStateDto& player,
                                        const Applied& applied) {
    if (!player.hero || !player.hero->units) {
        return {};
    }
    std::map<UnitElement, UnitConfig> strongest;
    for (UnitConfig& unit : Fielded(content, player.hero->units->units, applied)) {
        const UnitElement element = unit.unit->element;
        const auto held = strongest.find(element);
        // The comparison is strict, so of two creatures of one element that strike equally hard,
        // the one listed first stays.
        if (held == strongest.end() || Strike(unit) > Strike(held->second)) {
            strongest.insert_or_assign(element, std::move(unit));
        }
    }
    std::vector<UnitConfig> lineup;
    // The map is ordered by element, so the line-up comes out in the order of the `UnitElement`
    // values, with at most one creature for each, whatever order the player's list had.
    for (auto& [element, unit] : strongest) {
        lineup.push_back(std::move(unit));
    }
    return lineup;
}

int Health(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units, int heroLevel, int gearLevel,
           const std::vector<std::string>& buffIds) {
    std::vector<const BuffConfig*> buffs;
    for (const std::string& buffId : buffIds) {
        // Ids that resolve to no buff are passed over, and the health is counted without them.
        if (const BuffConfig* buff = content.GetBuff(buffId)) {
            buffs.push_back(buff);
        }
    }
    // The creatures are fielded with nothing applied; the buffs enter through the hero's stats
    // alone. A level below 1 is raised to 1 and a negative gear level to 0 before the calculation.
    return std::max(1, HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
                           Fielded(content, units), std::max(1, heroLevel), std::max(0, gearLevel), buffs, content)
                           .health());
}

namespace {

/// A bounty's villain as the device builds it from what the back end sends.
BountyEncounter Villain(const GameConfig& content, const BountyEncounterDto& villain) {
    std::vector<UnitInfo> infos;
    ResponseDtoTranslator::ApplyUnitInfo(villain.units ? &*villain.units : nullptr, infos);
    OrderedMap<UnitElement, std::string> lineup;
    if (villain.lineup && villain.lineup->unitLineup) {
        ResponseDtoTranslator::ApplyUnitLineup(*villain.lineup->unitLineup, lineup);
    }
    std::vector<UnitConfig> units;
    // The line-up decides which creatures take part and in what order, and `infos` supplies their
    // progress. Creatures sent but not named in the line-up are ignored, as are empty slots and
    // ids without a matching info.
    for (const auto& [element, unitId] : lineup) {
        for (const UnitInfo& info : infos) {
            if (!unitId.empty() && info.unitId == unitId) {
                UnitConfig unit = UnitConfigFactory::CreateFromUnitInfo(info, {}, {}, {}, content);
                if (unit.unit != nullptr) {
                    units.push_back(std::move(unit));
                }
            }
        }
    }
    // Missing stats become a default `BountyVillainStatsDto`. The finished encounter carries both
    // the hero's stats and the team power, so `VillainHealth` and `VillainPower` rest on the same
    // build.
    return BountyEncounter(nullptr, villain.stats.value_or(BountyVillainStatsDto()), BotType::Medium, nullptr,
                           villain.canMakeWalls, villain.villainLevel, villain.levelLevel, villain.setIndex,
                           std::move(units), {}, std::string(), 0, content, villain.encounterPower);
}

}  // namespace

int VillainHealth(const GameConfig& content, const BountyEncounterDto& villain) {
    return Villain(content, villain).villainHeroStats.health();
}

int VillainPower(const GameConfig& content, const BountyEncounterDto& villain) {
    return Villain(content, villain).teamPower;
}

int SpellsPercent(const GameConfig& content, const PlayerStateDto& player, GameMode mode) {
    if (!player.hero || !player.hero->spells) {
        return 100;
    }
    std::map<SpellSlotType, int> best;
    for (const auto& [itemId, owned] : player.hero->spells->spells) {
        const ItemConfig* item = content.GetItem(itemId, false);
        // Items that the content does not know, that are no hero spells, or that the mode does not
        // allow take no part, so the same player can get a different percentage in another mode.
        if (item == nullptr || !item->heroSpell || !item->heroSpell->CanBeUsedInGameMode(mode)) {
            continue;
        }
        if (const SpellLevelConfig* level = item->heroSpell->GetSpellLevelConfig(owned.level)) {
            // A slot's entry is created at 0 on first use and then raised to the best spell seen.
            // With 80 and 120 in one slot and 60 in the other, the sum is 120 + 60 = 180.
            int& slot = best[item->heroSpell->slotType];
            slot = std::max(slot, level->stats.spellPowerPercent);
        }
    }
    int64_t percent = 0;
    for (const auto& [slot, slotPercent] : best) {
        percent += slotPercent;
    }
    // The sum is held in 64 bits and clamped before the cast. No usable spell gives 0 and is
    // raised to 100, just as a sum of 40 would be.
    return static_cast<int>(std::clamp<int64_t>(percent, 100, std::numeric_limits<int>::max()));
}

int64_t Reach(const std::vector<UnitConfig>& lineup, const HeroStatsData& hero, int spellsPercent) {
    int64_t reach = 0;
    for (const UnitConfig& unit : lineup) {
        if (unit.unit == nullptr) {
            continue;
        }
        // A crit doubles a strike: over a battle a creature lands as much more as its chance of one.
        const int critChance = std::clamp(UnitCalculator::GetFinalStats(unit, UnitForm::Column).critChance, 0, 100);
        // A strike of 250 with a crit chance of 20 counts 250 * 120 / 100 = 300. The division
        // drops the fraction for each creature separately, not once for the whole sum.
        reach += Strike(unit) * (100 + critChance) / 100;
    }
    // A cast strikes with the spell power at its level's share, rounded half up.
    const int64_t spells = (int64_t{std::max(0, hero.spellPower)} * std::max(0, spellsPercent) + 50) / 100;
    return reach + spells + std::max(0, hero.colorBombPower) + std::max(0, hero.wallPower);
}

int64_t MostDamage(int64_t reach, int turns) {
    // Widened before the addition, so that the largest `int` of turns does not overflow. Negative
    // turns count as 0, which still leaves the one turn under way.
    const int64_t counted = int64_t{std::max(0, turns)} + 1;
    // Adding 999 rounds up, in favour of the claim. A reach of 1001 over 4 turns is 1001 * 260 * 5
    // = 1,301,300 thousandths, and so 1302. A reach of 0 stays 0.
    return (std::max<int64_t>(0, reach) * kMostReachPerMillePerTurn * counted + 999) / 1000;
}

HeroStats LineupHero(const GameConfig& content, const PlayerStateDto& player, const std::vector<UnitConfig>& lineup,
                     const Applied& applied) {
    // The hero must be present: it is read without a test here, and `LineupReach` returns early
    // when there is none.
    const HeroPlayerStateDto& hero = *player.hero;
    HeroStats stats = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
        lineup, std::max(1, hero.level), std::max(0, ServerPlayers::GearLevel(content, hero)), applied.buffs, content);
    // As the device adds to its hero what the encounter's modifiers give the creatures that they match.
    stats.Add(HeroStatCalculator::GetTeamHeroStatsWithUnitModifiersForLineup(applied.encounterModifiers, lineup).stats);
    return stats;
}

int64_t LineupReach(const GameConfig& content, const PlayerStateDto& player, const Applied& applied, GameMode mode) {
    // A reach of 0 makes the limit 0 as well, so without a hero a claim of any positive damage is
    // refused.
    if (!player.hero) {
        return 0;
    }
    // The line-up is chosen first because both the hero's stats and the reach depend on it. It can
    // be empty when the player has no creatures, and the reach is then the hero's own share.
    const std::vector<UnitConfig> lineup = StrongestLineup(content, player, applied);
    return Reach(lineup, LineupHero(content, player, lineup, applied).stats, SpellsPercent(content, player, mode));
}

int64_t PlayerReach(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round) {
    // The mode comes from the location and decides which spells count; the round contributes what
    // was applied at the start and may be null.
    return LineupReach(*context.content, context.player, AppliedIn(context, location, round), location.GetGameMode());
}

std::optional<std::string> Overreached(const GameEventContext& context, const LocationConfig& location,
                                       const GameRoundRecord* round, const LevelPlayDataDto& report, int64_t damage) {
    // The limit grows with the turns that the report itself gives. Nothing here tests that number;
    // `UnfitEnd` is what holds it against the time since the start.
    const int64_t most = MostDamage(PlayerReach(context, location, round), report.turnsPlayed);
    // Damage equal to the limit passes, since the limit is already rounded up to whole health.
    if (damage > most) {
        return fmt::format("The player's creatures deal at most {} in {} turns, and the report claims {}", most,
                           report.turnsPlayed, damage);
    }
    return std::nullopt;
}

std::optional<std::string> Overscored(const GameEventContext& context, const LocationConfig& location,
                                      const GameRoundRecord* round, const LevelPlayDataDto& report, int64_t score) {
    const int64_t most = MostDamage(PlayerReach(context, location, round), report.turnsPlayed);
    // The score is passed in separately and compared with the damage limit one to one, so this
    // suits modes where a point of score stands for at most a point of damage.
    if (score > most) {
        return fmt::format("The player's creatures deal at most {} in {} turns, and the battle claims a score of {}",
                           most, report.turnsPlayed, score);
    }
    return std::nullopt;
}

}  // namespace grix::BattleReports
