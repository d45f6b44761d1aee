// What the back end lets a battle's report claim against what the battles really deal: the hard bots play every level
// of the modes whose reports the back end bounds, from weak line-ups to strong ones, and the most that they take off
// the other side for the line-up's reach must stay under the back end's bound with its margin; so must the mana that
// their spells cost in every mode, under the back end's bound on a report's casts, and the kills that their battles
// claim, under the back end's bound on a report's kills.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "battle/board/Board.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/TreasureCavesConfiguration.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/ZTLogger.h"
#include "core/math/GlobalRandom.h"
#include "core/text/Localization.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/CrusadeEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/hero/HeroStatCalculator.h"
#include "progression/HeadlessGlobals.h"
#include "server/BattleGate.h"
#include "server/BattleReports.h"
#include "server/PlayerStates.h"
#include "server/ServerQuests.h"
#include "tools/headless/BotLevelTester.h"
#include "tools/headless/GameModeEncounters.h"
#include "tools/headless/GameTester.h"

namespace grix {
namespace {

/// A level of a mode whose reports are bounded; an empty level id plays the mode's own level. A boss arena's level is
/// played for its score, which its boss's health does not stop, and with `hpBoss` as a festival's boss of hit points
/// too, whose score and damage both count. `cavesEvent` plays the treasure caves' live event's battle, with the weak
/// spots of its back row.
struct BoundedLevel {
    GameMode mode;
    const char* levelId;
    bool hpBoss = false;
    bool cavesEvent = false;
};

/// The guild boss's levels (each tier's boss and the five crystals), the guild challenge's duel, the arena's and
/// the tournament's, the boss arena's first boss and the festival's, a bounty's villain, the rainbow event's level,
/// a bounty event's villain's and the caves event's three caves. The boss arena's second boss, a level without a limit
/// of turns, which the bots play for as long as the line-up stands, is left out.
constexpr std::array kLevels = {
    BoundedLevel{GameMode::GuildBoss, "guild_boss_1"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_2"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_3"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_4"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_crystal_blue"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_crystal_green"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_crystal_purple"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_crystal_red"},
    BoundedLevel{GameMode::GuildBoss, "guild_boss_crystal_yellow"},
    BoundedLevel{GameMode::TeamChallenge, ""},
    BoundedLevel{GameMode::Pvp, ""},
    BoundedLevel{GameMode::HeroChallenge, ""},
    BoundedLevel{GameMode::BossArena, "boss_arena_1"},
    BoundedLevel{GameMode::BossArena, "festival_boss_1"},
    BoundedLevel{GameMode::BossArena, "festival_boss_2", true},
    BoundedLevel{GameMode::BossArena, "festival_boss_3"},
    BoundedLevel{GameMode::BossArena, "festival_boss_4", true},
    BoundedLevel{GameMode::Bounties, ""},
    BoundedLevel{GameMode::Campaign, "rainbow_event_1"},
    BoundedLevel{GameMode::Campaign, "bounty_event_1"},
    BoundedLevel{GameMode::DwarvenDwellings, "treasure_caves_event_1", false, true},
    BoundedLevel{GameMode::DwarvenDwellings, "treasure_caves_event_2", false, true},
    BoundedLevel{GameMode::DwarvenDwellings, "treasure_caves_event_3", false, true},
};
/// From a new player's first line-up to a strong one.
constexpr std::array kTeamPowers = {150, 400, 1000, 2500, 6000, 15000, 40000};
constexpr int kSeed = 11;
/// Battles of each level at each power, each on seeds of its own.
constexpr int kBattlesEach = 2;
constexpr int kTimeoutMs = 600000;

/// The most damage of a battle for its line-up's reach, in thousandths a turn counted as the back end counts them:
/// at every tick, what the other side has lost over the turns played and the one under way.
struct Reached {
    int64_t perMille = 0;
    int turns = 0;
    int64_t reach = 0;
};

/// The hero's sun and moon spells at the level of the team power, as the balancing simulator gives them, so that the
/// bots cast them as a player does.
void GiveSpells(Encounter& encounter, int teamPower, const GameConfig& content) {
    encounter.playerHeroSpells.clear();
    for (const ItemConfig* item : {content.standardItems.sunSlotSpell, content.standardItems.moonSlotSpell}) {
        if (item == nullptr) {
            continue;
        }
        SpellConfig& spell = encounter.playerHeroSpells.emplace_back();
        spell.spellItemId = item->id;
        spell.level = static_cast<int>(std::ranges::count_if(GameTester::spellLevelThresholds.begin() + 1,
                                                             GameTester::spellLevelThresholds.end(),
                                                             [&](int threshold) { return threshold < teamPower; }));
        spell.charges = 0;
        spell.Init(content);
    }
}

/// The package's content, its world and its hard bot, which both bounds' battles are played from.
struct Package {
    const GameConfig& content;
    const Universe& universe;
    const AiConfig& ai;
};

/// The package loaded headless, as the back end's checks have it, and the battles' randomness seeded; none, with the
/// benchmark skipped and why, when the package lacks its content or its hard bot.
std::optional<Package> LoadThePackage(benchmark::State& state) {
    ZTLogger::SetLogger(nullptr);
    engine::Assets::Mount(engine::AppFolders::Package());
    engine::RegisterEngineTypes();
    RegisterLogicTypes();
    GrixAssets::InitHeadless();
    Localization::LoadBuiltIn();
    const HeadlessGlobals& globals = HeadlessGlobals::GetHeadless();
    if (globals.gameConfig == nullptr || globals.universe == nullptr) {
        state.SkipWithError("The package has no content");
        return std::nullopt;
    }
    const AiConfig* ai = globals.gameConfig->GetAiConfig("ai_hard", false);
    if (ai == nullptr) {
        state.SkipWithError("The package has no hard bot");
        return std::nullopt;
    }
    GlobalRandom::Initialize(kSeed);
    SeedGenerator::Initialize(kSeed);
    return Package{.content = *globals.gameConfig, .universe = *globals.universe, .ai = *ai};
}

/// A battle of the mode at the team power, with the hero's spells of that power; no encounter when the package cannot
/// make one.
BotEncounter MakeBattle(GameMode mode, int teamPower, const Package& package) {
    BotEncounter battle = GameModeEncounters::Make(mode, teamPower, package.content, package.universe);
    if (battle.encounter != nullptr) {
        GiveSpells(*battle.encounter, teamPower, package.content);
    }
    return battle;
}

/// A battle of the bounded level at the team power, played as its mode plays it; none, with the benchmark skipped and
/// why, when the package cannot make it.
std::optional<BotEncounter> MakeBoundedBattle(const BoundedLevel& bounded, int teamPower, const Package& package,
                                              benchmark::State& state) {
    BotEncounter battle = bounded.cavesEvent
                              ? GameModeEncounters::MakeTreasureCavesEvent(teamPower, package.content, package.universe)
                              : MakeBattle(bounded.mode, teamPower, package);
    if (bounded.cavesEvent && battle.encounter != nullptr) {
        GiveSpells(*battle.encounter, teamPower, package.content);
    }
    if (battle.encounter == nullptr) {
        state.SkipWithError(fmt::format("The package cannot make a battle of {}", EnumName(bounded.mode)).c_str());
        return std::nullopt;
    }
    if (*bounded.levelId != '\0') {
        const Level* level = package.universe.GetLevel(bounded.levelId, false);
        if (level == nullptr) {
            state.SkipWithError(fmt::format("The package has no level {}", bounded.levelId).c_str());
            return std::nullopt;
        }
        battle.encounter->level = level;
        // The caves event's weak spots are those of the cave's level.
        if (const TreasureCavesEventConfiguration* event = package.universe.treasureCavesEventConfiguration;
            bounded.cavesEvent && event != nullptr) {
            const TreasureCavesLiveEventEncounterConfig* thresholds = event->GetEncounterConfig(bounded.levelId);
            battle.encounter->treasureCavesEvent = thresholds != nullptr
                                                       ? std::make_shared<TreasureCavesEventEncounter>(*thresholds)
                                                       : std::make_shared<TreasureCavesEventEncounter>();
        }
    }
    if (bounded.hpBoss && battle.encounter->bossArenaEncounter) {
        battle.encounter->bossArenaEncounter->battleConfig->scoreMode = false;
    }
    return battle;
}

/// The battle played to its end by the hard bot on both sides, `onTick` told of every tick.
void PlayByTheHardBots(const BotEncounter& battle, const AiConfig& ai, std::function<void(const GameLogic&)> onTick) {
    BotLevelTester tester;
    tester.SetSliceCount(4);
    tester.SetOnTick(std::move(onTick));
    tester.TestPlay(battle.encounter, battle.hero, false, kTimeoutMs, ai, ai);
}

/// How much of the hero's spell power the encounter's spells strike with in a turn, as the back end counts it for a
/// player who holds them at those levels (`BattleReports::SpellsPercent`).
int SpellsPercentOf(const Encounter& encounter) {
    int percent = 0;
    for (const SpellConfig& spell : encounter.playerHeroSpells) {
        if (spell.spellItem != nullptr && spell.spellItem->heroSpell) {
            if (const SpellLevelConfig* level = spell.spellItem->heroSpell->GetSpellLevelConfig(spell.level)) {
                percent += level->stats.spellPowerPercent;
            }
        }
    }
    return std::max(100, percent);
}

/// The reach that the back end counts for the bots' line-up of the battle: its creatures, its hero at the battle's
/// level without gear or buffs, and its spells.
int64_t BotReach(const BotEncounter& battle, const Package& package) {
    const HeroStatsData hero =
        HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(battle.encounter->playerUnitsForHeroStatsContribution,
                                                                  battle.hero.level, 0, {}, package.content)
            .stats;
    return BattleReports::Reach(battle.encounter->playerUnits, hero, SpellsPercentOf(*battle.encounter));
}

/// The battle played by the hard bots, and the most that they took off the other side for the line-up's reach.
Reached Play(const BotEncounter& battle, const Package& package, int64_t lineupReach) {
    const int64_t reach = std::max<int64_t>(1, lineupReach);
    Reached reached{.reach = reach};
    int startHp = -1;
    PlayByTheHardBots(battle, package.ai, [&](const GameLogic& logic) {
        const Board& enemy = logic.GetBoard(Side::Enemy);
        if (startHp < 0) {
            startHp = enemy.GetHp();
        }
        // A boss arena's score counts what the strikes deal to the other side's creatures, and is bounded as the
        // damage is.
        const int64_t score = logic.battleConfig != nullptr && logic.battleConfig->bossArena
                                  ? logic.battleConfig->bossArena->state.currentScore
                                  : 0;
        const int64_t taken = std::max<int64_t>(score, std::max(0, startHp - std::max(0, enemy.GetHp())));
        const int64_t counted = int64_t{std::max(0, logic.GetTurn())} + 1;
        reached.perMille = std::max(reached.perMille, taken * 1000 / (reach * counted));
        reached.turns = logic.GetTurn();
    });
    return reached;
}

/// The counters of a measurement of the reports' bound, `most` thousandths of the reach a turn over the battles, and
/// the package unloaded; fails, naming who took that much, when the bound gives less than half as much again.
void Margin(benchmark::State& state, int64_t most, int battles, std::string_view who) {
    state.counters["most_per_mille"] = static_cast<double>(most);
    state.counters["bound_per_mille"] = static_cast<double>(BattleReports::kMostReachPerMillePerTurn);
    state.counters["battles"] = battles;
    HeadlessGlobals::Reset();
    if (most * 3 / 2 > BattleReports::kMostReachPerMillePerTurn) {
        const std::string failure = fmt::format("{} took {} thousandths of the reach a turn, and the bound gives {}",
                                                who, most, BattleReports::kMostReachPerMillePerTurn);
        state.SkipWithError(failure.c_str());
    }
}

/// Every bounded level at every team power, `kBattlesEach` battles each on fixed seeds. The counters are the most that
/// any battle reached, in thousandths of the reach a turn, and the bound's; it fails when the bound gives less than
/// half as much again.
void ReportBounds(benchmark::State& state) {
    const std::optional<Package> package = LoadThePackage(state);
    if (!package) {
        return;
    }
    int64_t most = 0;
    int battles = 0;
    for ([[maybe_unused]] auto round : state) {
        for (const BoundedLevel& bounded : kLevels) {
            for (const int power : kTeamPowers) {
                for (int repeat = 0; repeat < kBattlesEach; ++repeat) {
                    std::optional<BotEncounter> made = MakeBoundedBattle(bounded, power, *package, state);
                    if (!made) {
                        return;
                    }
                    BotEncounter& battle = *made;
                    const Reached reached = Play(battle, *package, BotReach(battle, *package));
                    fmt::print("{} {} at {} (reach {}): {} thousandths of the reach a turn, {} turns\n",
                               EnumName(bounded.mode), battle.encounter->level->data.id, power, reached.reach,
                               reached.perMille, reached.turns);
                    most = std::max(most, reached.perMille);
                    ++battles;
                }
            }
        }
    }
    Margin(state, most, battles, "The bots");
}
BENCHMARK(ReportBounds)->Iterations(1)->Unit(benchmark::kSecond);

/// The player at the content's top: every creature at its highest rank and ability levels with every rune slot
/// filled and the best idol it can wear in each slot, the hero at its last level with the best gear of each slot,
/// and every hero spell at its top level.
PlayerStateDto TopPlayer(const GameConfig& content) {
    PlayerStateDto player = PlayerStates::NewPlayer();
    HeroPlayerStateDto& hero = *player.hero;
    hero.level = std::max(1, static_cast<int>(content.heroStatsTable->levelStats.size()) - 1);
    for (const auto& [itemId, item] : content.items) {
        if (item->equipment) {
            hero.inventory->items.push_back(ItemAmountDto{.itemId = itemId, .amount = 1});
        }
        if (item->heroSpell && !item->heroSpell->levels.empty()) {
            hero.spells->spells.insert_or_assign(
                itemId, HeroSpellStateDto{.level = static_cast<int>(item->heroSpell->levels.size()) - 1});
        }
    }
    for (const UnitTypeConfig* unit : content.playerUnits) {
        UnitPlayerStateDto& owned = hero.units->units.emplace_back();
        owned.unitId = unit->id;
        owned.rank = unit->GetMaxRank();
        owned.attackLevel = unit->GetMaxAbilityLevel();
        owned.spellLevel = unit->GetMaxAbilityLevel();
        for (int slot = 0; unit->upgradeTable && slot < unit->upgradeTable->GetNumSlots(owned.rank); ++slot) {
            owned.filledRuneSlots.push_back(slot);
        }
        std::array<const ItemConfig*, 2> best{};
        for (const auto& [itemId, item] : content.items) {
            if (!item->idol || !item->idol->CanBeUsedByUnit(*unit, owned.rank)) {
                continue;
            }
            const ItemConfig*& held = best[item->idol->slot == IdolSlot::Left ? 0 : 1];
            if (held == nullptr || item->idol->idolLevel > held->idol->idolLevel) {
                held = item;
            }
        }
        owned.statues = IdolSlotsPlayerStateDto{.Right = best[1] != nullptr ? best[1]->id : std::string(),
                                                .Left = best[0] != nullptr ? best[0]->id : std::string()};
    }
    return player;
}

/// The buffs that a player at the top holds for a battle of the mode: of each group of the content's buffs (the
/// player's, the guild's raid and donation buffs, the live events') the strongest that applies there.
std::vector<const BuffConfig*> TopBuffs(const GameConfig& content, const LocationConfig* location, GameMode mode) {
    std::map<std::string, const BuffConfig*> strongest;
    for (const auto& [buffId, buff] : content.buffs) {
        if (!buff->IsUsedByThisLocationOrGameMode(location, mode)) {
            continue;
        }
        const BuffConfig*& held = strongest[buff->buffGroupId.empty() ? buffId : buff->buffGroupId];
        if (held == nullptr || buff->priority > held->priority) {
            held = buff;
        }
    }
    std::vector<const BuffConfig*> buffs;
    for (const auto& [group, buff] : strongest) {
        buffs.push_back(buff);
    }
    return buffs;
}

/// The battle of the bots fought instead by the player at the top with the buffs: its creatures of the elements that
/// the battle fields, its hero, and of each slot the spell that strikes hardest at its top level.
void FieldTheTop(BotEncounter& battle, const PlayerStateDto& top, const BattleReports::Applied& applied,
                 const Package& package) {
    const std::vector<UnitConfig> lineup = BattleReports::StrongestLineup(package.content, top, applied);
    std::vector<UnitConfig> fielded;
    for (const UnitConfig& unit : battle.encounter->playerUnits) {
        const auto same = std::ranges::find_if(
            lineup, [&](const UnitConfig& strong) { return strong.unit->element == unit.unit->element; });
        fielded.push_back(same != lineup.end() ? *same : unit);
    }
    battle.encounter->playerUnits = std::move(fielded);
    battle.encounter->playerUnitsForHeroStatsContribution = lineup;
    battle.hero = BattleReports::LineupHero(package.content, top, lineup, applied);
    battle.encounter->playerHeroSpells.clear();
    for (const SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
        const ItemConfig* hardest = nullptr;
        for (const ItemConfig* item : package.content.GetAllSpellsOf(slot)) {
            if (hardest == nullptr || item->heroSpell->levels.back().stats.spellPowerPercent >
                                          hardest->heroSpell->levels.back().stats.spellPowerPercent) {
                hardest = item;
            }
        }
        if (hardest == nullptr) {
            continue;
        }
        SpellConfig& spell = battle.encounter->playerHeroSpells.emplace_back();
        spell.spellItemId = hardest->id;
        spell.level = static_cast<int>(hardest->heroSpell->levels.size()) - 1;
        spell.charges = 0;
        spell.Init(package.content);
    }
}

/// Every bounded level played by the hard bots with the line-up at the content's top and its buffs (`TopPlayer`,
/// `TopBuffs`), against the reach that the back end counts for such a player: a strong player's battles, which the
/// bots' line-ups of `ReportBounds` never reach, must stay under the bound with the same margin. The counters are the
/// most that any battle reached, in thousandths of the reach a turn, and the bound's.
void TopLineupReportBounds(benchmark::State& state) {
    const std::optional<Package> package = LoadThePackage(state);
    if (!package) {
        return;
    }
    const PlayerStateDto top = TopPlayer(package->content);
    int64_t most = 0;
    int battles = 0;
    for ([[maybe_unused]] auto round : state) {
        for (const BoundedLevel& bounded : kLevels) {
            for (int repeat = 0; repeat < kBattlesEach; ++repeat) {
                std::optional<BotEncounter> made = MakeBoundedBattle(bounded, kTeamPowers.back(), *package, state);
                if (!made) {
                    return;
                }
                BotEncounter& battle = *made;
                const BattleReports::Applied applied{
                    .buffs = TopBuffs(package->content, battle.encounter->location, bounded.mode)};
                FieldTheTop(battle, top, applied, *package);
                const int64_t reach = BattleReports::LineupReach(package->content, top, applied, bounded.mode);
                const Reached reached = Play(battle, *package, reach);
                fmt::print("{} {} at the top (reach {}, {} buffs): {} thousandths of the reach a turn, {} turns\n",
                           EnumName(bounded.mode), battle.encounter->level->data.id, reached.reach,
                           applied.buffs.size(), reached.perMille, reached.turns);
                most = std::max(most, reached.perMille);
                ++battles;
            }
        }
    }
    Margin(state, most, battles, "The top line-ups");
}
BENCHMARK(TopLineupReportBounds)->Iterations(1)->Unit(benchmark::kSecond);

/// The campaign's boss of each world and every heroic encounter, as the campaign offers them: the first encounter
/// played by the hard bots at the encounter's power with a line-up of that power and its spells
/// (`MakeCampaignAtItsPower`), and each encounter by the player at the content's top, against the reach that the back
/// end counts for each. A win of the campaign takes the
/// encounter's whole health within the bound of its turns, so an honest player's quickest win must stay under it with
/// the same margin as the other modes'. The counters are the most that any battle reached, in thousandths of the reach
/// a turn, and the bound's.
void CampaignReportBounds(benchmark::State& state) {
    const std::optional<Package> package = LoadThePackage(state);
    if (!package) {
        return;
    }
    const PlayerStateDto top = TopPlayer(package->content);
    int64_t most = 0;
    int battles = 0;
    for ([[maybe_unused]] auto round : state) {
        for (const auto& [locationId, location] : package->content.locations) {
            if (location->dev || !location->IsCampaignLocationType() ||
                (location->type != LocationType::CampaignBoss && !location->HasHeroic())) {
                continue;
            }
            for (int index = 0; index < std::ssize(location->encounters); ++index) {
                if (index > 0 && !location->HasHeroic()) {
                    break;
                }
                const auto record = [&](const BotEncounter& battle, int64_t reach, const char* who) {
                    const Reached reached = Play(battle, *package, reach);
                    fmt::print("{} {} #{} {} (reach {}): {} thousandths of the reach a turn, {} turns\n", locationId,
                               battle.encounter->level->data.id, index, who, reached.reach, reached.perMille,
                               reached.turns);
                    most = std::max(most, reached.perMille);
                    ++battles;
                };
                if (index == 0) {
                    if (BotEncounter battle = GameModeEncounters::MakeCampaignAtItsPower(*location, package->content);
                        battle.encounter != nullptr) {
                        record(battle, BotReach(battle, *package), "at its power");
                    }
                }
                BotEncounter battle =
                    GameModeEncounters::MakeAt(*location, index, kTeamPowers.back(), package->content);
                if (battle.encounter == nullptr) {
                    continue;
                }
                const BattleReports::Applied applied{.buffs = TopBuffs(package->content, location, GameMode::Campaign)};
                FieldTheTop(battle, top, applied, *package);
                record(battle, BattleReports::LineupReach(package->content, top, applied, GameMode::Campaign),
                       "at the top");
            }
        }
    }
    Margin(state, most, battles, "The campaign's honest line-ups");
}
BENCHMARK(CampaignReportBounds)->Iterations(1)->Unit(benchmark::kSecond);

/// The modes whose battles the hard bots play for the spell bound: every mode's report may cast spells.
constexpr std::array kSpellModes = {GameMode::Campaign,  GameMode::Bounties,     GameMode::Crusade,
                                    GameMode::GuildBoss, GameMode::Pvp,          GameMode::TeamChallenge,
                                    GameMode::BossArena, GameMode::HeroChallenge};
constexpr std::array kSpellTeamPowers = {150, 1000, 6000, 40000};

/// The least mana that a cast of the encounter's spells costs, as the back end counts each cast.
int CheapestCast(const Encounter& encounter) {
    int cheapest = 0;
    for (const SpellConfig& spell : encounter.playerHeroSpells) {
        if (spell.spellItem == nullptr || !spell.spellItem->heroSpell) {
            continue;
        }
        for (const SpellLevelConfig& level : spell.spellItem->heroSpell->levels) {
            cheapest = cheapest == 0 ? level.stats.manaCost : std::min(cheapest, level.stats.manaCost);
        }
    }
    return cheapest;
}

/// The mana that the hard bots' casts cost at the cheapest level of their spells, in thousandths of the hero's bar of
/// mana for each turn played and the one under way, as the back end bounds a report's casts
/// (`ServerQuests::MostSpellMana`), at its most in any battle of every mode from weak line-ups to strong ones. It
/// fails when the bound gives less than twice as much.
void SpellCastBounds(benchmark::State& state) {
    const std::optional<Package> package = LoadThePackage(state);
    if (!package) {
        return;
    }
    int64_t most = 0;
    int casts = 0;
    for ([[maybe_unused]] auto round : state) {
        for (const GameMode mode : kSpellModes) {
            for (const int power : kSpellTeamPowers) {
                BotEncounter battle = MakeBattle(mode, power, *package);
                if (battle.encounter == nullptr) {
                    continue;
                }
                const int cost = CheapestCast(*battle.encounter);
                int64_t perMille = 0;
                int cast = 0;
                PlayByTheHardBots(battle, package->ai, [&](const GameLogic& logic) {
                    const int64_t bar = std::max(1, logic.GetBoard(Side::Player).GetMaxMana());
                    const int64_t counted = int64_t{std::max(0, logic.GetTurn())} + 1;
                    cast = logic.gameStats.numSpells;
                    perMille = std::max(perMille, int64_t{cast} * cost * 1000 / (bar * counted));
                });
                fmt::print("{} at {}: {} casts, at most {} thousandths of a bar a turn\n", EnumName(mode), power, cast,
                           perMille);
                most = std::max(most, perMille);
                casts += cast;
            }
        }
    }
    state.counters["most_per_mille_of_a_bar"] = static_cast<double>(most);
    state.counters["bound_per_mille_of_a_bar"] = static_cast<double>(ServerQuests::kMostBarPerMillePerTurn);
    state.counters["casts"] = casts;
    HeadlessGlobals::Reset();
    if (casts == 0) {
        state.SkipWithError("The bots cast no spell");
    } else if (most * 2 > ServerQuests::kMostBarPerMillePerTurn) {
        const std::string failure =
            fmt::format("The bots' casts cost {} thousandths of a bar a turn, and the bound gives {}", most,
                        ServerQuests::kMostBarPerMillePerTurn);
        state.SkipWithError(failure.c_str());
    }
}
BENCHMARK(SpellCastBounds)->Iterations(1)->Unit(benchmark::kSecond);

/// The modes whose battles' kills pay loot, and the caves event's, from weak line-ups to strong ones.
constexpr std::array kKillModes = {GameMode::Campaign,         GameMode::Bounties,     GameMode::Crusade,
                                   GameMode::DwarvenDwellings, GameMode::TreasureHunt, GameMode::BossArena};
constexpr std::array kKillTeamPowers = {150, 1000, 6000, 40000};

/// What a battle's kills came to at its end, as its report claims them.
struct Killed {
    int turns = 0;
    /// The enemies of the board, the caves event's firestones among them.
    int64_t board = 0;
    /// The pieces of the mode's loot unit.
    int64_t pieces = 0;
    const UnitTypeConfig* lootUnit = nullptr;
};

/// The battle played by the hard bots, and its kills at its end.
Killed PlayForKills(const BotEncounter& battle, const Package& package) {
    Killed killed;
    size_t counted = 0;
    PlayByTheHardBots(battle, package.ai, [&](const GameLogic& logic) {
        killed.turns = logic.GetTurn();
        const BattleConfig* config = logic.battleConfig.get();
        if (config != nullptr && killed.lootUnit == nullptr) {
            if (config->crusade) {
                killed.lootUnit = CrusadeGameChanger::LootUnit(package.content, config->crusade->crusadeProgressId);
            } else if (config->treasureCaves) {
                killed.lootUnit = config->treasureCaves->lootUnit;
            } else if (config->treasureHunt) {
                killed.lootUnit = config->treasureHunt->lootUnit;
            }
        }
        const std::vector<EnemyKilledData>& kills = logic.gameStats.enemiesKilled;
        for (; counted < kills.size(); ++counted) {
            if (kills[counted].unit != nullptr && kills[counted].unit == killed.lootUnit) {
                ++killed.pieces;
            } else {
                ++killed.board;
            }
        }
    });
    return killed;
}

/// The most pieces of its loot unit that the back end lets the battle's report claim for its kills and turns, as
/// `BattleGate::Overkilled` counts them for the mode; none for a mode without one.
std::optional<double> MostPieces(GameMode mode, const BotEncounter& battle, const Killed& killed,
                                 const Package& package) {
    const double turns = killed.turns + 1;
    if (mode == GameMode::Crusade && battle.encounter->crusade && battle.encounter->crusade->battleConfig) {
        // The bots' battles drop by the base rules, whatever their encounter.
        const CrusadeGameChanger::LootRules rules = CrusadeGameChanger::LootRulesOf(
            package.content, battle.encounter->crusade->battleConfig->crusadeProgressId, nullptr);
        return static_cast<double>(rules.MostOnKill() * killed.board) +
               std::ceil(static_cast<double>(BotReach(battle, package)) * turns * rules.MostPercentPerDamage() / 100);
    }
    if (const auto& caves = battle.encounter->treasureCavesEncounter; caves && caves->battleConfig) {
        const TreasureCavesBattleConfig& config = *caves->battleConfig;
        return config.targetScore + std::max({config.smallUrnScore, config.mediumUrnScore, config.largeUrnScore});
    }
    if (const auto& hunt = battle.encounter->treasureHuntEncounter; hunt && hunt->battleConfig) {
        const int target = hunt->battleConfig->targetScore;
        return target + TreasureHuntEncounter::GetGnomeDropsOnKill(target);
    }
    return std::nullopt;
}

/// The kills that the hard bots' battles claim of every mode whose kills pay loot, from weak line-ups to strong ones,
/// against what the back end lets a report claim (`BattleGate::Overkilled`): the board's enemies in thousandths of the
/// enemy's grid a turn, for the turns played and the one under way, and each mode's loot pieces in thousandths of the
/// mode's bound. It fails when the board's bound or the crusade's, which its rules and the line-up's reach give, gives
/// less than half as much again as the most, or when a battle dropped more than the score that ends it allows.
void KillBounds(benchmark::State& state) {
    const std::optional<Package> package = LoadThePackage(state);
    if (!package) {
        return;
    }
    int64_t mostBoard = 0;
    // The crusade's pieces, bounded by its rules; the caves' and the hunt's, by the score that ends their battle.
    int64_t mostByRules = 0;
    int64_t mostScored = 0;
    int battles = 0;
    for ([[maybe_unused]] auto round : state) {
        std::vector<std::pair<GameMode, BotEncounter>> made;
        for (const GameMode mode : kKillModes) {
            for (const int power : kKillTeamPowers) {
                made.emplace_back(mode, MakeBattle(mode, power, *package));
            }
        }
        for (const int power : kKillTeamPowers) {
            made.emplace_back(GameMode::Campaign,
                              GameModeEncounters::MakeTreasureCavesEvent(power, package->content, package->universe));
        }
        for (const auto& [mode, battle] : made) {
            if (battle.encounter == nullptr || battle.encounter->level == nullptr) {
                continue;
            }
            const Killed killed = PlayForKills(battle, *package);
            const GridDefinition& grid = battle.encounter->level->enemyGridDefinition;
            const int64_t cells = std::max(1, grid.sizeX * grid.sizeY);
            const int64_t board = killed.board * 1000 / (cells * (killed.turns + 1));
            const std::optional<double> most = MostPieces(mode, battle, killed, *package);
            const int64_t pieces =
                most && *most > 0 ? static_cast<int64_t>(static_cast<double>(killed.pieces) * 1000 / *most) : 0;
            fmt::print(
                "{} {}: {} turns, {} enemies ({} thousandths of the grid a turn), {} pieces ({} thousandths of "
                "the bound)\n",
                EnumName(mode), battle.encounter->level->data.id, killed.turns, killed.board, board, killed.pieces,
                pieces);
            mostBoard = std::max(mostBoard, board);
            int64_t& mostOfMode = mode == GameMode::Crusade ? mostByRules : mostScored;
            mostOfMode = std::max(mostOfMode, pieces);
            ++battles;
        }
    }
    state.counters["most_board_per_mille"] = static_cast<double>(mostBoard);
    state.counters["bound_board_per_mille"] = static_cast<double>(BattleGate::kMostKillsPerCellTurn * 1000);
    state.counters["most_crusade_pieces_per_mille_of_bound"] = static_cast<double>(mostByRules);
    state.counters["most_scored_pieces_per_mille_of_bound"] = static_cast<double>(mostScored);
    state.counters["battles"] = battles;
    HeadlessGlobals::Reset();
    if (battles == 0) {
        state.SkipWithError("The package makes no battle whose kills pay loot");
    } else if (mostBoard * 3 / 2 > BattleGate::kMostKillsPerCellTurn * 1000 || mostByRules * 3 / 2 > 1000 ||
               mostScored > 1000) {
        const std::string failure = fmt::format(
            "The bots killed {} thousandths of the grid a turn, and dropped {} thousandths of the crusade's bound and "
            "{} of a score's; the board's bound gives {}",
            mostBoard, mostByRules, mostScored, BattleGate::kMostKillsPerCellTurn * 1000);
        state.SkipWithError(failure.c_str());
    }
}
BENCHMARK(KillBounds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace grix
