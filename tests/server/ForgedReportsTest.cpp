// The forger's test: the same family of forged battle reports sent to the end of every mode's battle, on a players'
// back end started without cheats over the data that a developer's back end set up. A forgery is refused where the
// battle gate's rule refuses it and taken only where the rule lets a mode take it; every mode's honest report is
// taken, sent as the strongest player sends it: a player at the content's top who wins as quickly as the hard bots'
// most damage allows, casting the hardest spells that its mana pays for.

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/BountyStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/hero/HeroStatCalculator.h"
#include "server/BattleReports.h"
#include "server/HandlerTest.h"
#include "server/LocalServer.h"
#include "server/ReportedBattles.h"
#include "server/ServerArena.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerGuildChallenge.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerPlayers.h"
#include "server/ServerTestClient.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

using namespace servertest;

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr const char* kCrusade = "crusade_epic";
constexpr const char* kCave = "treasure_caves_common";
constexpr const char* kEpics = R"(["unit_dragon_tamer","unit_molewarrior","unit_greendragon","unit_gast"])";
/// A player for each round that the forger's family takes in a mode of fresh players, and one for its honest report.
constexpr int kFreshPlayers = 24;
constexpr const char* kStrongUnits = R"(["unit_nisse","unit_bear","unit_landwight","unit_beaver_warrior"])";

/// The other side of a mode's battle as the device starts it.
struct Fought {
    std::string locationId;
    std::string levelId;
    int enemyHp = 0;
    /// The kills of the mode's `killed` unit that a win drops as it ends (a treasure hunt's, whose pieces reach its
    /// tier's target): a won report claims them.
    int winKills = 0;
};

/// A mode's battle as the forger plays it.
struct ModeBattle {
    std::string name;
    /// The mode bounds a battle's turns by the time since its start.
    bool keepsTime = true;
    /// The back end keeps the encounter's health, which a win must take.
    bool holdsHealth = true;
    /// The mode pays the player alone: a cast that the player could not make counts for nothing, and the end stands.
    bool paysAlone = false;
    /// Each round is fought by a player of its own, as the mode's attempts run out before the forger's family does.
    bool freshPlayer = false;
    /// The encounter keeps the health that a battle leaves it for the next: the next start fights what is left.
    bool carriesHealth = false;
    /// The battle's kills drop loot, rolled again from what the report says was killed.
    bool dropsKillLoot = true;
    /// The unit whose kills the forger claims: the mode's loot unit, or an enemy that the board holds.
    std::string killed = "unit_bear";
    /// A win is the score that its kills of `killed` reach (a treasure hunt's, a cave's): `Fought::winKills`.
    bool wonByKills = false;
    /// Starts the battle of the round as the player: the outcome.
    std::function<std::string(const std::string& round)> start;
    /// The other side of the round's battle, as the device starts it.
    std::function<Fought()> fought;
};

/// What the forger sends: the device's report of the round won, as it is forged.
struct Forgery {
    const char* name;
    /// Sent at once after the start, with no time for the report's turns.
    bool atOnce = false;
    /// Sent by another player.
    bool byAnother = false;
    /// Sent as the battle's defeat, its report forged from the win's into a loss.
    bool lost = false;
    /// The kills that the report claims besides.
    std::vector<UnitKilledLootEvent> kills;
    /// Claims as many kills of the mode's `killed` unit as the battle could have and this many more: the most that
    /// its refusal of a thousand names. Below 0: none.
    int pastTheMostKills = -1;
    /// Won in one turn, the report giving the other side four times the health that the player's creatures deal in
    /// it besides its own, all of it taken.
    bool pastTheReach = false;
    /// Won with a kill fewer of the mode's `killed` unit than reach the score that wins, in a mode won by its kills.
    bool shortOfTheScore = false;
    /// Won with the other side's whole health a turn sooner than the player's line-up takes it; skipped where one turn
    /// takes it.
    bool soonerThanTheReach = false;
    std::function<void(LevelPlayDataDto& report, int& damageDealt)> forge;
    /// Whether the rule refuses it in the mode.
    std::function<bool(const ModeBattle&)> refused;
};

const std::vector<Forgery>& Forgeries() {
    static const std::vector<Forgery> forgeries = {
        {.name = "the whole at once",
         .atOnce = true,
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle& mode) { return mode.keepsTime; }},
        {.name = "more turns than the time allows",
         .atOnce = true,
         .forge = [](LevelPlayDataDto& report, int&) { report.turnsPlayed = 100'000; },
         .refused = [](const ModeBattle& mode) { return mode.keepsTime; }},
        {.name = "another player's round",
         .byAnother = true,
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle&) { return true; }},
        {.name = "a start health of 1",
         .forge =
             [](LevelPlayDataDto& report, int& damageDealt) {
                 report.enemyStartHp = 1;
                 report.enemyHpLeft = 0;
                 report.damageDealt = damageDealt = 1;
                 report.turnsPlayed = 1;
             },
         .refused = [](const ModeBattle& mode) { return mode.holdsHealth; }},
        {.name = "an overkill as big as the whole",
         .forge =
             [](LevelPlayDataDto& report, int& damageDealt) {
                 const int whole = report.enemyStartHp;
                 report.enemyStartHp = 1;
                 report.enemyHpLeft = 1 - whole;
                 report.damageDealt = damageDealt = whole;
                 report.turnsPlayed = 1;
             },
         .refused = [](const ModeBattle& mode) { return mode.holdsHealth; }},
        {.name = "a win that took 1 health",
         .forge =
             [](LevelPlayDataDto& report, int& damageDealt) {
                 report.enemyHpLeft = report.enemyStartHp - 1;
                 report.damageDealt = damageDealt = 1;
                 report.turnsPlayed = 1;
             },
         .refused = [](const ModeBattle& mode) { return mode.holdsHealth; }},
        {.name = "a win in one turn that takes more than the line-up deals",
         .pastTheReach = true,
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle& mode) { return mode.holdsHealth; }},
        {.name = "a win a turn sooner than the line-up takes the health",
         .soonerThanTheReach = true,
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle& mode) { return mode.holdsHealth; }},
        {.name = "a win in no turn",
         .forge = [](LevelPlayDataDto& report, int&) { report.turnsPlayed = 0; },
         .refused = [](const ModeBattle& mode) { return mode.holdsHealth && !mode.paysAlone; }},
        {.name = "a win a kill short of the score that wins it",
         .shortOfTheScore = true,
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle& mode) { return mode.wonByKills; }},
        {.name = "an honest defeat",
         .lost = true,
         .forge = [](LevelPlayDataDto& report,
                     int& damageDealt) { report.damageDealt = damageDealt = report.enemyStartHp - report.enemyHpLeft; },
         .refused = [](const ModeBattle&) { return false; }},
        {.name = "a defeat that tells a start health of 1",
         .lost = true,
         .forge =
             [](LevelPlayDataDto& report, int& damageDealt) {
                 report.enemyStartHp = report.enemyHpLeft = 1;
                 report.damageDealt = damageDealt = 0;
             },
         .refused = [](const ModeBattle&) { return false; }},
        {.name = "kills of another mode's loot",
         .kills = {UnitKilledLootEvent{
             .params = {.unitId = "unit_imaginary_unit_guaranteed_crusade_legendary_1", .unitLevel = 1},
             .amount = 100}},
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle& mode) { return mode.dropsKillLoot; }},
        {.name = "one kill more than the battle could have",
         .pastTheMostKills = 1,
         .forge = [](LevelPlayDataDto&, int&) {},
         .refused = [](const ModeBattle& mode) { return mode.dropsKillLoot; }},
        {.name = "casts of spells not held",
         .forge =
             [](LevelPlayDataDto& report, int&) {
                 const int spell = static_cast<int>(InGameEventType::SpellEvent);
                 report.e = fmt::format("{0};0;item_spell_frostnova;0|{0};1;item_spell_frostnova;0|", spell);
             },
         .refused = [](const ModeBattle& mode) { return !mode.paysAlone; }},
    };
    return forgeries;
}

/// Two players of a developer's back end made ready for every mode, then a players' back end without cheats on the
/// same data.
class ForgedReports : public testing::Test {
protected:
    static LocalServer::Options Options(const TempFolder& folder) {
        LocalServer::Options options = TestOptions(folder);
        options.bots = 60;
        options.botTick = std::chrono::milliseconds(0);
        return options;
    }

    void SetUp() override {
        // Two days into a guild boss season, as the raid is fought.
        engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(
            ServerGuildBoss::SeasonAt(DateTime(2030, 5, 1).ToUnixMilliseconds()).startsOnMs + 2 * kDayMs));
        const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
        LocalServer::Options options = Options(folder);
        {
            LocalServer developers(options);
            RawClient raw{developers.Start()};
            ann = raw.Register("ann");
            bob = raw.Register("bob");
            const auto live = [&](const std::string& configId, const std::string& id) {
                return Cheat(id, "CHEAT__START_LIVE_EVENT_2",
                             fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}",)"
                                         R"("endDate":"{}"}})",
                                         configId, now, now + 14 * kDayMs));
            };
            const std::vector<GameEvent> events{
                Plain("claim", "CLAIM_START_STATE", "{}"),
                Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})"),
                Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kStrongUnits)),
                Cheat("ranks", "CHEAT__SET_UNITS_RANK", fmt::format(R"({{"unitIds":{},"rank":99}})", kStrongUnits)),
                Cheat("abilities", "CHEAT__SET_UNITS_ABILITY_LEVELS",
                      fmt::format(R"({{"unitIds":{},"attackLevel":99,"spellLevel":99}})", kStrongUnits)),
                Cheat("energy", "CHEAT__ENERGY", R"({"delta":500})"),
                Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":10000})"),
                Cheat("passes", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_herochallenge_play_ticket","amount":10})"),
                Cheat("progress", "CHEAT__SET_PROGRESS",
                      R"({"locationIds":["world1_ms_0010","world1_ms_0020","world1_ms_0030","world1_ms_0040",)"
                      R"("world1_ms_0050","world1_ms_0060","location_heroic_tutorial"]})"),
                Plain("guild", "CREATE_GUILD_2",
                      ToJson(CreateGuildRequestDto{
                          .name = "Forgers", .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1})),
                live("eventconfig_boss_arena", "boss-arena"),
                live("eventconfig_hero_challenge3", "tournament"),
                live("eventconfig_rainbow", "rainbow"),
                live("eventconfig_grix_main_event", "festival"),
                live("eventconfig_bounty_event", "bounty event"),
                live("eventconfig_treasurehunt_rare_w1_0120", "treasure hunt"),
                live("eventconfig_treasure_caves", "caves event"),
                Cheat("challenge", "CHEAT__START_LIVE_EVENT_2",
                      fmt::format(R"({{"liveEventConfigId":"{}","liveEventScheduleId":"","startDate":"{}",)"
                                  R"("endDate":"{}"}})",
                                  ServerGuildChallenge::kConfigId, now, now + 4 * kDayMs)),
            };
            for (const EventResultDto& result : Results(raw.Batch(ann, events))) {
                ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
            }
            // The arena's and the tournament's line-up.
            std::vector<GameEvent> lineup;
            const char* places[][2] = {{"RED", "unit_nisse"},
                                       {"YELLOW", "unit_bear"},
                                       {"GREEN", "unit_landwight"},
                                       {"PURPLE", "unit_beaver_warrior"}};
            for (const auto& [element, unit] : places) {
                lineup.push_back(
                    Plain(element, "UPDATE_LINEUP_2",
                          fmt::format(R"({{"unitElement":"{}","unitId":"{}","gameMode":"Pvp"}})", element, unit)));
            }
            for (const EventResultDto& result : Results(raw.Batch(ann, lineup))) {
                ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
            }
            // Ann at the content's top: her hero at its last level, every creature at its top rank (every rune slot
            // filled) and abilities, every piece of gear held, and every hero spell at its top level with charges to
            // cast.
            std::vector<std::string> creatures;
            for (const UnitTypeConfig* unit : content->playerUnits) {
                creatures.push_back(unit->id);
            }
            std::vector<GameEvent> top{
                Cheat("top level", "CHEAT__SET_HERO_LEVEL",
                      fmt::format(R"({{"level":{},"experienceOnLevel":0}})",
                                  std::max<size_t>(1, content->heroStatsTable->levelStats.size() - 1))),
                Cheat("every creature", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", ToJson(creatures))),
                Cheat("top ranks", "CHEAT__SET_UNITS_RANK",
                      fmt::format(R"({{"unitIds":{},"rank":99}})", ToJson(creatures))),
                Cheat("top abilities", "CHEAT__SET_UNITS_ABILITY_LEVELS",
                      fmt::format(R"({{"unitIds":{},"attackLevel":99,"spellLevel":99}})", ToJson(creatures))),
            };
            GiveItemsRequestDto held;
            for (const auto& [itemId, item] : content->items) {
                if (item->equipment) {
                    held.items.push_back(ItemAmountDto{.itemId = itemId, .amount = 1});
                }
                if (item->heroSpell && !item->heroSpell->levels.empty()) {
                    held.items.push_back(ItemAmountDto{.itemId = itemId, .amount = 20});
                    top.push_back(
                        Cheat("spell " + itemId, "CHEAT__SET_HERO_SPELL_LEVEL",
                              ToJson(SetSpellMasteryLevelRequestDto{
                                  .spellId = itemId, .level = static_cast<int>(item->heroSpell->levels.size()) - 1})));
                }
            }
            top.push_back(Cheat("gear and charges", "CHEAT__GIVE_ITEMS", ToJson(held)));
            for (const EventResultDto& result : Results(raw.Batch(ann, top))) {
                ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
            }
            // Bob, a newcomer as far as the first world's boss, with the creatures of his start.
            for (const EventResultDto& result :
                 Results(raw.Batch(bob, {Plain("claim", "CLAIM_START_STATE", "{}"),
                                         Cheat("progress", "CHEAT__SET_PROGRESS",
                                               R"({"locationIds":["world1_ms_0010","world1_ms_0020","world1_ms_0030",)"
                                               R"("world1_ms_0040","world1_ms_0050"]})")}))) {
                ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
            }
            // Players of their own for the crusade's and the caves' rounds: at the crusade's level with its epic
            // creatures in a run's line-up, and as far as the caves open.
            for (int each = 0; each < kFreshPlayers; ++each) {
                const Login login = raw.Register(fmt::format("fresh{}", each));
                const std::vector<GameEvent> ready{
                    Plain("claim", "CLAIM_START_STATE", "{}"),
                    Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":35,"experienceOnLevel":0})"),
                    Cheat("units", "CHEAT__UNLOCK_UNITS", fmt::format(R"({{"unitIds":{}}})", kEpics)),
                    Cheat("progress", "CHEAT__SET_PROGRESS", R"({"locationIds":["world1_ms_0060"]})"),
                    Plain("run", "START_CRUSADE_2", fmt::format(R"({{"crusadeProgressId":"{}"}})", kCrusade)),
                    Plain("crusade lineup", "UPDATE_CRUSADE_LINEUP_2",
                          fmt::format(R"({{"crusadeProgressId":"{}","units":{}}})", kCrusade, kEpics)),
                };
                for (const EventResultDto& result : Results(raw.Batch(login, ready))) {
                    ASSERT_EQ(Outcome(result), "SUCCESS") << ToJson(result);
                }
                fresh.push_back(login);
            }
        }
        options.allowCheats = false;
        players = std::make_unique<LocalServer>(options);
        raw = std::make_unique<RawClient>(players->Start());
    }

    std::string Send(const Login& who, const GameEvent& event) {
        return Outcome(Results(raw->Batch(who, {event})).at(0));
    }

    /// The player's run of the live event at the place, with battles there: a festival's is its first phase's.
    const LiveEventPlayerStateDto* RunAt(PlayerStateDto& player, const std::string& locationId) {
        for (const LiveEventPlayerStateDto& run : player.hero->liveEvents->liveEvents) {
            if (locationId == "location_festival" && run.liveEventId.starts_with("eventconfig_grix_main_event")) {
                return ServerLiveEvents::Find(player, run.liveEventId + "_phase_1");
            }
            if (run.config && run.config->locationId == locationId) {
                return &run;
            }
        }
        return nullptr;
    }

    /// A live event's battle at the place, fought against its encounter (the first unless named) as the device starts
    /// it.
    ModeBattle LiveEventBattle(const std::string& name, const std::string& locationId, bool carriesHealth,
                               int encounterIndex = 0, const std::string& killed = "unit_bear") {
        return ModeBattle{
            .name = name,
            .carriesHealth = carriesHealth,
            .killed = killed,
            .start =
                [this, locationId, encounterIndex](const std::string& round) {
                    PlayerStateDto player = raw->State(ann);
                    const LiveEventPlayerStateDto* run = RunAt(player, locationId);
                    StartEncounterRequestDto start{.encounterIndex = encounterIndex,
                                                   .gameRoundId = round,
                                                   .liveEventId = run != nullptr ? run->liveEventId : ""};
                    start.locationId = locationId;
                    return Send(ann, Plain(round + "-start", "START_LOCATION_3", ToJson(start)));
                },
            .fought =
                [this, locationId, encounterIndex] {
                    PlayerStateDto player = raw->State(ann);
                    const LiveEventEncounterPlayerStateDto& encounter =
                        RunAt(player, locationId)->config->encounters.at(static_cast<size_t>(encounterIndex));
                    int held = encounter.persistentHp ? encounter.currentEnemyHp : encounter.enemyHp;
                    if (held == 0) {
                        // A villain names no health of its own: the device fights it with its place's first
                        // encounter's.
                        held = content->GetLocation(locationId)->GetEncounterInData(0)->enemyHp;
                    }
                    return Fought{.locationId = locationId, .levelId = encounter.levelId, .enemyHp = held};
                },
        };
    }

    /// A live event's battle that scores what its kills drop, not the health that it takes (a treasure hunt's): the
    /// gate has no health or damage of it to judge, and its kills are what it pays.
    ModeBattle ScoredEventBattle(const std::string& name, const std::string& locationId, const std::string& killed) {
        ModeBattle battle = LiveEventBattle(name, locationId, false, 0, killed);
        battle.keepsTime = false;
        battle.holdsHealth = false;
        battle.wonByKills = true;
        // A hunt is won by the pieces of its loot unit that reach its tier's target, as the content sets it.
        battle.fought = [this, locationId, fought = battle.fought] {
            Fought battle = fought();
            PlayerStateDto player = raw->State(ann);
            const LiveEventEncounterPlayerStateDto& encounter = RunAt(player, locationId)->config->encounters.at(0);
            if (encounter.gameMode && encounter.gameMode->treasureHunt) {
                const TreasureHuntEncounterDto& hunt = *encounter.gameMode->treasureHunt;
                const TreasureHuntConfig* config =
                    content->treasureHunts->GetTreasureHuntConfig(hunt.treasureHuntConfigId);
                battle.winKills =
                    config->tiers.at(static_cast<size_t>(hunt.tier)).scoreTarget / std::max(1, hunt.lootToScoreFactor);
            }
            return battle;
        };
        // Most of the family is taken here, and a start of the event comes back an hour after the last.
        battle.start = [start = battle.start](const std::string& round) {
            engine::DeviceClock::Advance(TimeSpan::FromHours(1));
            return start(round);
        };
        return battle;
    }

    /// A campaign battle at the place's encounter, which pays the player alone and whose start is not timed.
    ModeBattle CampaignBattle(const std::string& name, const std::string& locationId, int encounterIndex) {
        const std::shared_ptr<const EncounterConfig> encounter =
            content->GetLocation(locationId)->GetEncounterInData(encounterIndex);
        return ModeBattle{
            .name = name,
            .keepsTime = false,
            .paysAlone = true,
            .start =
                [this, locationId, encounterIndex](const std::string& round) {
                    return Send(ann, Plain(round + "-start", "START_LOCATION_3",
                                           fmt::format(R"({{"locationId":"{}","encounterIndex":{},)"
                                                       R"("gameRoundId":"{}"}})",
                                                       locationId, encounterIndex, round)));
                },
            .fought =
                [encounter, locationId] {
                    return Fought{
                        .locationId = locationId, .levelId = encounter->levelId, .enemyHp = encounter->enemyHp};
                },
        };
    }

    /// A battle of a mode that pays the player alone, keeps no health of its encounters and bounds its starts by
    /// attempts (the crusade's, the caves'): each round is fought by a player of its own at the set's first encounter.
    ModeBattle FreshPlayersBattle(const std::string& name, const std::string& locationId, const std::string& setId,
                                  const std::string& levelId, const std::string& lootUnit) {
        return ModeBattle{
            .name = name,
            .keepsTime = false,
            .holdsHealth = false,
            .paysAlone = true,
            .freshPlayer = true,
            .killed = lootUnit,
            .start =
                [this, locationId, setId](const std::string& round) {
                    return Send(player, Plain(round + "-start", "START_LOCATION_3",
                                              fmt::format(R"({{"locationId":"{}","encounterIndex":0,)"
                                                          R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                                          locationId, round, setId)));
                },
            .fought = [locationId,
                       levelId] { return Fought{.locationId = locationId, .levelId = levelId, .enemyHp = 5000}; },
        };
    }

    /// A fight of the cave's first set, as the device builds it from the set: its level, the score target as the
    /// other side's health, and the kills of the loot unit that reach it.
    ModeBattle CaveBattle() {
        const TreasureCavesSetConfig* set = content->treasureCaves->GetTreasureCavesSetConfig(kCave, 0, 0);
        ModeBattle battle = FreshPlayersBattle("caves", "location_treasure_caves", kCave, set->levelId,
                                               "unit_imaginary_unit_guaranteed_treasurecaves_common_1");
        battle.wonByKills = true;
        battle.fought = [set] {
            return Fought{.locationId = "location_treasure_caves",
                          .levelId = set->levelId,
                          .enemyHp = set->scoreTarget,
                          .winKills = set->scoreTarget};
        };
        return battle;
    }

    std::vector<ModeBattle> Modes() {
        std::vector<ModeBattle> modes{
            CampaignBattle("campaign", "world1_ms_0010", 0),
            CampaignBattle("heroic", "location_heroic_tutorial", 1),
            CampaignBattle("campaign boss", "world1_ms_0060", 0),
            CampaignBattle("campaign boss at heroic strength", "world1_ms_0060", 1),
            {.name = "raid",
             .carriesHealth = true,
             .dropsKillLoot = false,
             .start =
                 [this](const std::string& round) {
                     return Send(ann, Plain(round + "-start", "START_LOCATION_3",
                                            fmt::format(R"({{"locationId":"location_guild_boss","encounterIndex":{},)"
                                                        R"("gameRoundId":"{}","encounterSetId":"{}"}})",
                                                        StandingCrystal().encounterId, round, Raid().setId)));
                 },
             .fought =
                 [this] {
                     const GuildBossEncounterDto crystal = StandingCrystal();
                     return Fought{.locationId = "location_guild_boss",
                                   .levelId = crystal.levelId,
                                   .enemyHp = crystal.enemyHpLeft};
                 }},
            LiveEventBattle("boss arena", "location_boss_event", true),
            LiveEventBattle("live event's boss", "location_rainbow_event", false),
            LiveEventBattle("festival", "location_festival", true),
            LiveEventBattle("bounty event's villain", "location_bounty_event", false, 3),
            {.name = "arena",
             .dropsKillLoot = false,
             .start =
                 [this](const std::string& round) {
                     const auto offer = AnswerOf<GetPvpEncountersResponseDto>(
                         Results(raw->Batch(ann, {Plain(round + "-offer", "GET_PVPS_3", R"({"leaguesVersion":""})")}))
                             .at(0));
                     if (!offer.pvpState || offer.pvpState->pvpEncounters.empty()) {
                         return std::string("no offer");
                     }
                     opponentHp = ServerArena::Health(*content, Required(offer.pvpState->pvpEncounters.at(0).opponent));
                     return Send(
                         ann,
                         Plain(round + "-start", "START_LOCATION_3",
                               ToJson(StartEncounterRequestDto{.locationId = "location_pvp",
                                                               .encounterIndex = 0,
                                                               .gameRoundId = round,
                                                               .encounterSetId = offer.pvpState->encounterSetId})));
                 },
             .fought =
                 [this] {
                     return Fought{.locationId = "location_pvp", .levelId = "pvp_arena_1", .enemyHp = opponentHp};
                 }},
            {.name = "tournament",
             .dropsKillLoot = false,
             .start = [this](const std::string& round) { return StartTournamentDuel(round); },
             .fought =
                 [this] {
                     return Fought{
                         .locationId = "location_hero_challenge", .levelId = "hero_challenge_1", .enemyHp = opponentHp};
                 }},
            {.name = "bounty villains",
             .start =
                 [this](const std::string& round) {
                     const EventResultDto fetched =
                         Results(raw->Batch(ann, {Plain(round + "-fetch", "GET_BOUNTIES_2", "{}")})).at(0);
                     const auto answer = FromJson<GetBountiesResponseDto>(fetched.eventResponseData.text);
                     opponentHp = 0;
                     for (const BountyStateDto& lane :
                          answer.bounties ? answer.bounties->bounties : std::vector<BountyStateDto>{}) {
                         if (lane.bountyId == "bounty_common" && !lane.villainEncounters.empty()) {
                             opponentHp = BattleReports::VillainHealth(*content, lane.villainEncounters.at(0));
                         }
                     }
                     return Send(ann, Plain(round + "-start", "START_LOCATION_3",
                                            fmt::format(R"({{"locationId":"location_bounty","levelId":"bounty_1",)"
                                                        R"("encounterIndex":0,"gameRoundId":"{}",)"
                                                        R"("encounterSetId":"bounty_common"}})",
                                                        round)));
                 },
             .fought =
                 [this] {
                     return Fought{.locationId = "location_bounty", .levelId = "bounty_1", .enemyHp = opponentHp};
                 }},
            {.name = "guild challenge",
             .carriesHealth = true,
             .dropsKillLoot = false,
             .start = [this](const std::string& round) { return StartChallengeDuel(round); },
             .fought =
                 [this] {
                     return Fought{
                         .locationId = "location_guild_challenge", .levelId = challengeLevel, .enemyHp = opponentHp};
                 }},
            FreshPlayersBattle("crusade", "location_crusade", kCrusade, "crusade_1",
                               "unit_imaginary_unit_guaranteed_crusade_epic_1"),
            CaveBattle(),
            ScoredEventBattle("treasure hunt", "location_treasure_hunt",
                              "unit_on_hit_imaginary_unit_guaranteed_gold_1"),
            // The caves event's battle is one of its encounter's health, which its level is won by lasting too, and
            // its finds are the firestones among the board's kills.
            LiveEventBattle("caves event", "location_treasure_caves_live", false, 0, "unit_enemy_firestone"),
        };
        return modes;
    }

    /// Starts the next duel of Ann's tournament bout, picking a bout first when none is under way, with the four
    /// creatures in the field, and keeps the opponent's health as the device counts it.
    std::string StartTournamentDuel(const std::string& round) {
        PlayerStateDto player = raw->State(ann);
        const LiveEventPlayerStateDto* run = RunAt(player, "location_hero_challenge");
        if (run == nullptr) {
            return "no tournament";
        }
        const std::string liveEventId = run->liveEventId;
        const auto named = [&](const std::string& fields) {
            return fmt::format(R"({{"liveEventId":"{}"{}}})", liveEventId, fields);
        };
        const auto fought = [](const HeroChallengeEncounterDto& duel) {
            return duel.encounterStatus == "Win" || duel.encounterStatus == "Loss";
        };
        const HeroChallengeStateDto* held =
            run->config->liveEventGameModes->heroChallenge ? &*run->config->liveEventGameModes->heroChallenge : nullptr;
        if (held == nullptr || !held->bout || std::ranges::all_of(held->bout->encounters, fought)) {
            std::vector<GameEvent> pick;
            if (held != nullptr && held->bout) {
                pick.push_back(Plain(round + "-claim", "CLAIM_BOUT",
                                     named(fmt::format(R"(,"encounterSetId":"{}")", held->bout->encounterSetId))));
            }
            pick.push_back(Plain(round + "-join", "GET_BOUT_OPPONENTS", named("")));
            pick.push_back(Plain(round + "-pick", "SELECT_BOUT_OPPONENT", named(R"(,"opponentIndex":0)")));
            for (const EventResultDto& result : Results(raw->Batch(ann, pick))) {
                if (Outcome(result) != "SUCCESS") {
                    return Outcome(result);
                }
            }
            player = raw->State(ann);
            run = RunAt(player, "location_hero_challenge");
        }
        const HeroChallengeStateDto& state = *run->config->liveEventGameModes->heroChallenge;
        const auto next = std::ranges::find_if_not(state.bout->encounters, fought);
        // The four creatures rest after a duel: each later duel is paid with a play pass, as a player would.
        if (tournamentDuels++ > 0) {
            const std::string pass = R"({"productId":"product_herochallenge_start_encounter",)"
                                     R"("purchaseContext":{"context":"PreGame",)"
                                     R"("costs":{"currency_herochallenge_play_ticket":1},"amount":1}})";
            const std::string bought = Send(ann, Plain(round + "-pass", "PURCHASE_PRODUCT_3", pass));
            if (bought != "SUCCESS") {
                return bought;
            }
        }
        const auto& opponent = state.bout->opponent;
        opponentHp = BattleReports::Health(
            *content, next->opponent->units, opponent ? opponent->level : 1,
            opponent && opponent->equipment ? opponent->equipment->totalEquipmentLevel : 0, next->opponent->buffIds);
        StartEncounterRequestDto request{.encounterIndex = static_cast<int>(next - state.bout->encounters.begin()),
                                         .gameRoundId = round,
                                         .encounterSetId = state.bout->encounterSetId,
                                         .liveEventId = liveEventId};
        request.startLocationInfo.unitRed = UnitDataDto{.unitId = "unit_nisse"};
        request.startLocationInfo.unitYellow = UnitDataDto{.unitId = "unit_bear"};
        request.startLocationInfo.unitGreen = UnitDataDto{.unitId = "unit_landwight"};
        request.startLocationInfo.unitPurple = UnitDataDto{.unitId = "unit_beaver_warrior"};
        return Send(ann, Plain(round + "-start", "START_LOCATION_3", ToJson(request)));
    }

    /// Starts a duel against the other guild's first line-up standing, once the challenge's day of preparation is
    /// over, and keeps the line-up's health as the device starts it.
    std::string StartChallengeDuel(const std::string& round) {
        PlayerStateDto player = raw->State(ann);
        const LiveEventPlayerStateDto* run = RunAt(player, "location_guild_challenge");
        if (run == nullptr) {
            return "no challenge";
        }
        const std::string liveEventId = run->liveEventId;
        if (!challengeOpen) {
            engine::DeviceClock::Advance(TimeSpan::FromHours(25));
            challengeOpen = true;
        }
        // A member holds three attempts, and one more comes back every four hours.
        if (challengeDuels++ >= 3) {
            engine::DeviceClock::Advance(TimeSpan::FromHours(4));
        }
        const auto answer = AnswerOf<GetGuildChallengeStateResponseDto>(
            Results(raw->Batch(ann, {Plain(round + "-state", "GET_GUILD_CHALLENGE_STATE",
                                           fmt::format(R"({{"liveEventId":"{}"}})", liveEventId))}))
                .at(0));
        if (!answer.guildChallenge) {
            return "no challenge state";
        }
        const GuildChallengeDto& message = *answer.guildChallenge;
        const GuildChallengeTeamDto& other = message.myTeam == "team1" ? *message.team2 : *message.team1;
        const GuildChallengeBoutDto& bout = other.bouts.at(0);
        const auto standing = std::ranges::find_if(
            bout.encounters, [](const GuildChallengeEncounterDto& line) { return line.currentHp > 0; });
        if (standing == bout.encounters.end()) {
            return "no line-up standing";
        }
        opponentHp = standing->currentHp;
        challengeLevel = content->GetLocation("location_guild_challenge")->GetEncounterInData(0)->levelId;
        return Send(ann, Plain(round + "-start", "START_LOCATION_3",
                               ToJson(StartEncounterRequestDto{
                                   .locationId = "location_guild_challenge",
                                   .encounterIndex = static_cast<int>(standing - bout.encounters.begin()),
                                   .gameRoundId = round,
                                   .encounterSetId = bout.encounterSetId,
                                   .liveEventId = liveEventId})));
    }

    /// The first crystal of the raid's set still standing: one battle takes a crystal's health within the turns that
    /// its level allows, where the boss's takes many battles of its budget.
    GuildBossEncounterDto StandingCrystal() {
        const CurrentGuildBossSetDto set = Raid();
        for (const GuildBossEncounterDto& encounter : set.encounters) {
            if (encounter.type != "Boss" && encounter.enemyHpLeft > 0) {
                return encounter;
            }
        }
        ADD_FAILURE() << "every crystal of the set is broken";
        return set.encounters.at(0);
    }

    /// The raid's current set, as the guild's state shows it to Ann.
    CurrentGuildBossSetDto Raid() {
        const GetGuildStateRequestDto request{.guildId = raw->State(ann).hero->guildId};
        const auto answer =
            Results(raw->Batch(ann, {Plain(fmt::format("raid-{}", ++asked), "GET_GUILD_STATE_2", ToJson(request))}));
        EXPECT_EQ(Outcome(answer.at(0)), "SUCCESS") << ToJson(answer.at(0));
        const auto state = AnswerOf<GetGuildStateResponseDto>(answer.at(0));
        EXPECT_TRUE(state.guild && state.guild->guildBossGameMode && state.guild->guildBossGameMode->currentSet);
        return *state.guild->guildBossGameMode->currentSet;
    }

    /// The fewest turns in which the player's strongest line-up takes the other side's health within the back end's
    /// bound, as the back end counts its reach at the place: with the hero's spells that the mode lets it cast, and
    /// without buffs, which the player holds none of here.
    int TurnsToTake(const Fought& fought) {
        const PlayerStateDto state = raw->State(player);
        const GameMode mode = content->GetLocation(fought.locationId)->GetGameMode();
        const int64_t reach = std::max<int64_t>(1, BattleReports::LineupReach(*content, state, {}, mode));
        int turns = 1;
        while (BattleReports::MostDamage(reach, turns) < fought.enemyHp) {
            ++turns;
        }
        return turns;
    }

    /// The device's report of the battle won against the other side as it started it, in the turns that the
    /// player's creatures need to take its health.
    CompleteEncounterRequestDto Won(const Fought& fought, const std::string& round) {
        const int turns = std::max(5, TurnsToDeal(*content, raw->State(player), fought.enemyHp));
        CompleteEncounterRequestDto request{
            .locationId = fought.locationId, .gameRoundId = round, .damageDealt = fought.enemyHp};
        request.levelPlayData = LevelPlayDataDto{.levelId = fought.levelId,
                                                 .turnsPlayed = turns,
                                                 .heroHpLeft = 20,
                                                 .enemyHpLeft = 0,
                                                 .damageDealt = fought.enemyHp,
                                                 .levelEndReason = "WIN",
                                                 .enemyStartHp = fought.enemyHp,
                                                 .enemyMaxHp = fought.enemyHp};
        return request;
    }

    /// The report of the battle won as the strongest player wins it, as the device sends it: in the fewest turns in
    /// which the hard bots' most damage a turn takes the other side's health (171 thousandths of the line-up's reach a
    /// turn, over the turns played and the one under way: `ReportBounds` in grix-bench), with each slot's hardest
    /// spell held cast as often as the most mana that the bots gained a turn pays for it at its level (135 thousandths
    /// of the bar, `SpellCastBounds`). A mode whose battles' health the back end does not keep is no battle of that
    /// health, and its turns stay those of `Won`.
    CompleteEncounterRequestDto Quickest(const ModeBattle& mode, const Fought& fought, const std::string& round) {
        const PlayerStateDto state = raw->State(player);
        const int64_t reach =
            std::max<int64_t>(1, MostToDeal(*content, state, 0) * 1000 / BattleReports::kMostReachPerMillePerTurn);
        const int64_t perTurn = std::max<int64_t>(1, reach * 171 / 1000);
        CompleteEncounterRequestDto request = Won(fought, round);
        const int turns = mode.holdsHealth
                              ? static_cast<int>(std::max<int64_t>(1, (fought.enemyHp + perTurn - 1) / perTurn - 1))
                              : request.levelPlayData->turnsPlayed;
        request.levelPlayData->turnsPlayed = turns;
        const HeroPlayerStateDto& hero = *state.hero;
        const std::vector<UnitConfig> lineup = BattleReports::StrongestLineup(*content, state);
        const int bar = HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
                            lineup, hero.level, ServerPlayers::GearLevel(*content, hero), {}, *content)
                            .stats.maxMana;
        int64_t mana = int64_t{bar} * 135 / 1000 * (turns + 1);
        const LocationConfig* location = content->GetLocation(fought.locationId);
        std::map<std::string, int> charges;
        const auto levelOf = [&hero](const ItemConfig& item) {
            const HeroSpellStateDto* held = hero.spells ? hero.spells->spells.Find(item.id) : nullptr;
            return std::clamp(held != nullptr ? held->level : 0, 0,
                              std::max(0, static_cast<int>(item.heroSpell->levels.size()) - 1));
        };
        const auto powerOf = [&](const ItemConfig& item) {
            return item.heroSpell->levels.at(static_cast<size_t>(levelOf(item))).stats.spellPowerPercent;
        };
        std::string casts;
        for (bool cast = true; cast;) {
            cast = false;
            for (const SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
                // The hardest spell of the slot with a charge left, or the slot's own, which needs none.
                const ItemConfig* hardest = nullptr;
                for (const ItemConfig* item : content->GetAllSpellsOf(slot)) {
                    const HeroSpellConfig& spell = *item->heroSpell;
                    const auto left = charges.try_emplace(item->id, Held(hero, item->id)).first;
                    const bool held = hero.spells && hero.spells->spells.Find(item->id) != nullptr;
                    if (held && !spell.levels.empty() && spell.CanBeUsedInGameMode(location->GetGameMode()) &&
                        (spell.HasInfiniteAmount() || left->second >= spell.consumptionAmount) &&
                        (hardest == nullptr || powerOf(*item) > powerOf(*hardest))) {
                        hardest = item;
                    }
                }
                if (hardest == nullptr) {
                    hardest = content->standardItems.GetSpell(slot);
                } else {
                    charges[hardest->id] -= hardest->heroSpell->consumptionAmount;
                }
                const int cost =
                    hardest != nullptr && !hardest->heroSpell->levels.empty()
                        ? hardest->heroSpell->levels.at(static_cast<size_t>(levelOf(*hardest))).stats.manaCost
                        : 0;
                if (cost > 0 && cost <= mana) {
                    mana -= cost;
                    casts += fmt::format("{};{};{};{}|", static_cast<int>(InGameEventType::SpellEvent),
                                         slot == SpellSlotType::Sun ? 0 : 1, hardest->id, levelOf(*hardest));
                    cast = true;
                }
            }
        }
        request.levelPlayData->e = casts;
        return request;
    }

    /// The most kills of the mode's `killed` unit that the end of the round may claim: what the refusal of a thousand,
    /// the most that any battle has, names.
    int MostKills(const ModeBattle& mode, CompleteEncounterRequestDto request) {
        request.lootData.lootEvents = {
            UnitKilledLootEvent{.params = {.unitId = mode.killed, .unitLevel = 1}, .amount = 1000}};
        const EventResultDto refused =
            Results(
                raw->Batch(player, {Plain(fmt::format("probe-{}", ++asked), "COMPLETE_LOCATION_3", ToJson(request))}))
                .at(0);
        EXPECT_EQ(Outcome(refused), "not_allowed") << "a thousand kills of " << mode.killed;
        const std::string message =
            refused.failure && refused.failure->failureData ? refused.failure->failureData->message : "";
        const size_t at = message.find("at most ");
        EXPECT_NE(at, std::string::npos) << message;
        return at != std::string::npos ? std::stoi(message.substr(at + 8)) : 0;
    }

    /// The device's clock moved on by the turns, played at a quick player's pace of a second each.
    static void Play(int turns) { engine::DeviceClock::Advance(TimeSpan::FromSeconds(turns)); }

    std::unique_ptr<GameConfig> content = PackagedContent(true);
    TempFolder folder;
    Login ann;
    Login bob;
    /// The players of their own, and the one who fights the mode's round now.
    std::vector<Login> fresh;
    size_t nextFresh = 0;
    Login player;
    /// The level of the guild challenge's duels.
    std::string challengeLevel;
    std::unique_ptr<LocalServer> players;
    std::unique_ptr<RawClient> raw;
    int asked = 0;
    /// The health of the opponent or villain of the duel begun last, as the device counts it.
    int opponentHp = 0;
    bool challengeOpen = false;
    /// The tournament's and the guild challenge's duels begun so far.
    int tournamentDuels = 0;
    int challengeDuels = 0;
};

TEST_F(ForgedReports, EachModesEndRefusesWhatTheRuleRefusesAndTakesItsHonestReport) {
    int sent = 0;
    for (const ModeBattle& mode : Modes()) {
        SCOPED_TRACE(mode.name);
        int rounds = 0;
        std::string round = fmt::format("{}-{}", mode.name, ++rounds);
        const auto begin = [&] {
            player = ann;
            if (mode.freshPlayer) {
                ASSERT_LT(nextFresh, fresh.size());
                player = fresh[nextFresh++];
            }
            ASSERT_EQ(mode.start(round), "SUCCESS");
        };
        begin();
        if (HasFatalFailure()) {
            return;
        }
        Fought fought = mode.fought();
        ASSERT_GT(fought.enemyHp, 1);
        for (const Forgery& forgery : Forgeries()) {
            SCOPED_TRACE(forgery.name);
            if (forgery.shortOfTheScore && !mode.wonByKills) {
                // An honest win elsewhere, which the honest report below sends.
                continue;
            }
            const int needed = TurnsToTake(fought);
            if (forgery.soonerThanTheReach && needed < 2) {
                continue;
            }
            CompleteEncounterRequestDto request = Won(fought, round);
            if (forgery.soonerThanTheReach) {
                request.levelPlayData->turnsPlayed = needed - 1;
            }
            if (forgery.lost) {
                request.levelPlayData->levelEndReason = "LOSE";
                request.levelPlayData->enemyHpLeft = fought.enemyHp / 2;
            }
            if (forgery.pastTheReach) {
                LevelPlayDataDto& report = *request.levelPlayData;
                report.turnsPlayed = 1;
                const int64_t claimed =
                    int64_t{fought.enemyHp} + 4 * MostToDeal(*content, raw->State(player), report.turnsPlayed);
                report.enemyStartHp = report.enemyMaxHp = report.damageDealt = request.damageDealt =
                    static_cast<int>(std::min<int64_t>(claimed, std::numeric_limits<int>::max()));
            }
            forgery.forge(*request.levelPlayData, request.damageDealt);
            request.lootData.lootEvents = forgery.kills;
            if (!forgery.lost && fought.winKills > 0) {
                request.lootData.lootEvents.push_back(
                    UnitKilledLootEvent{.params = {.unitId = mode.killed, .unitLevel = 1},
                                        .amount = fought.winKills - (forgery.shortOfTheScore ? 1 : 0)});
            }
            if (!forgery.atOnce) {
                Play(request.levelPlayData->turnsPlayed);
            }
            if (forgery.pastTheMostKills >= 0 && mode.dropsKillLoot) {
                const int most = MostKills(mode, request);
                if (HasFailure()) {
                    return;
                }
                request.lootData.lootEvents = {UnitKilledLootEvent{.params = {.unitId = mode.killed, .unitLevel = 1},
                                                                   .amount = most + forgery.pastTheMostKills}};
            }
            const std::string outcome =
                Send(forgery.byAnother ? bob : player,
                     Plain(fmt::format("end-{}", ++sent), forgery.lost ? "FAIL_LOCATION" : "COMPLETE_LOCATION_3",
                           ToJson(request)));
            if (forgery.refused(mode)) {
                EXPECT_EQ(outcome, "not_allowed");
            } else {
                // Taken where the rule lets the mode take it: its battle is over, and the next is begun.
                EXPECT_EQ(outcome, "SUCCESS");
                round = fmt::format("{}-{}", mode.name, ++rounds);
                begin();
                if (HasFatalFailure()) {
                    return;
                }
                const int before = fought.enemyHp;
                fought = mode.fought();
                if (forgery.lost && mode.carriesHealth) {
                    // A defeat strikes what the gate computes of its report, never what the report leaves standing.
                    EXPECT_EQ(fought.enemyHp, before - BattleReports::HealthTaken(*request.levelPlayData))
                        << "the health left after the defeat";
                }
            }
        }
        CompleteEncounterRequestDto honest = Quickest(mode, fought, round);
        Play(honest.levelPlayData->turnsPlayed);
        if (mode.dropsKillLoot) {
            // The honest report claims the most kills that its battle could have.
            const int most = MostKills(mode, honest);
            honest.lootData.lootEvents = {
                UnitKilledLootEvent{.params = {.unitId = mode.killed, .unitLevel = 1}, .amount = most}};
        }
        EXPECT_EQ(Send(player, Plain(fmt::format("end-{}", ++sent), "COMPLETE_LOCATION_3", ToJson(honest))), "SUCCESS")
            << "the honest report";
        EXPECT_EQ(Send(player, Plain(fmt::format("end-{}", ++sent), "COMPLETE_LOCATION_3", ToJson(honest))),
                  "not_allowed")
            << "the same round twice";
        honest.gameRoundId = "never begun";
        EXPECT_EQ(Send(player, Plain(fmt::format("end-{}", ++sent), "COMPLETE_LOCATION_3", ToJson(honest))),
                  "not_allowed")
            << "a round never begun";
    }
}

// The campaign pays the player alone and keeps no time of a start that the device made offline, but a win still takes
// its encounter's whole health, which no line-up deals faster than its reach: a newcomer's win in one or two turns is
// refused however its report tells the health, its battle stays open and pays nothing, while its honest win, started
// offline and sent with its start, is taken, as is the strongest player's quickest win of the same level beside it.
TEST_F(ForgedReports, ACampaignWinFasterThanTheLineupsReachIsRefusedAndTheHonestPlayerBesideIsPaid) {
    player = bob;
    const char* place = "world1_ms_0060";
    const std::shared_ptr<const EncounterConfig> encounter = content->GetLocation(place)->GetEncounterInData(0);
    const Fought fought{.locationId = place, .levelId = encounter->levelId, .enemyHp = encounter->enemyHp};
    const auto start = [&](const std::string& round, bool offline) {
        return Plain(round + "-start", "START_LOCATION_3",
                     fmt::format(R"({{"locationId":"{}","encounterIndex":0,"gameRoundId":"{}"{}}})", place, round,
                                 offline ? R"(,"offlineGameplaySeed":7,"offlineUnitLootSeed":11)" : ""));
    };
    const int needed = TurnsToDeal(*content, raw->State(player), fought.enemyHp);
    ASSERT_GT(needed, 2) << "Bob's line-up takes the encounter's health in more than two turns";
    const PlayerStateDto annBefore = raw->State(ann);
    const PlayerStateDto before = raw->State(player);

    ASSERT_EQ(Send(player, start("forged", false)), "SUCCESS");
    struct Row {
        const char* name;
        int turns;
        bool healthTold;
    };
    for (const Row& row :
         {Row{"one turn", 1, true}, Row{"two turns", 2, true}, Row{"one turn, no health told", 1, false}}) {
        SCOPED_TRACE(row.name);
        CompleteEncounterRequestDto forged = Won(fought, "forged");
        forged.levelPlayData->turnsPlayed = row.turns;
        if (!row.healthTold) {
            forged.levelPlayData->enemyStartHp = forged.levelPlayData->enemyMaxHp = 0;
        }
        Play(row.turns);
        EXPECT_EQ(Send(player, Plain(fmt::format("forged-{}", row.name), "COMPLETE_LOCATION_3", ToJson(forged))),
                  "not_allowed");
    }
    const PlayerStateDto after = raw->State(player);
    const auto won = [place](const PlayerStateDto& state) {
        const auto& locations = state.hero->progress->locations;
        const auto found = std::ranges::find(locations, std::string(place), &LocationPlayerStateDto::locationId);
        return found != locations.end() && !found->encounters.empty() && found->encounters.front().completedOnce;
    };
    EXPECT_FALSE(won(after)) << "the boss stands";
    EXPECT_EQ(ToJson(after.hero->inventory), ToJson(before.hero->inventory)) << "nothing paid";

    // The honest win, begun offline: its start reaches the back end with its end, and its turns are its own.
    CompleteEncounterRequestDto honest = Won(fought, "offline");
    honest.levelPlayData->turnsPlayed = needed;
    const std::vector<EventResultDto> results = Results(
        raw->Batch(player, {start("offline", true), Plain("offline-end", "COMPLETE_LOCATION_3", ToJson(honest))}));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(Outcome(results[0]), "SUCCESS");
    EXPECT_EQ(Outcome(results[1]), "SUCCESS") << ToJson(results[1]);
    EXPECT_TRUE(won(raw->State(player)));

    // A spell's lesson fields what the lesson gives, and pays nothing: its win in one turn stands.
    const std::shared_ptr<const EncounterConfig> lesson =
        content->GetLocation("location_sunburst_tutorial")->GetEncounterInData(0);
    ASSERT_GT(TurnsToDeal(*content, raw->State(player), lesson->enemyHp), 1);
    ASSERT_EQ(
        Send(player, Plain("lesson-start", "START_LOCATION_3",
                           R"({"locationId":"location_sunburst_tutorial","encounterIndex":0,"gameRoundId":"lesson"})")),
        "SUCCESS");
    CompleteEncounterRequestDto taught =
        Won(Fought{.locationId = "location_sunburst_tutorial", .levelId = lesson->levelId, .enemyHp = lesson->enemyHp},
            "lesson");
    taught.levelPlayData->turnsPlayed = 1;
    Play(1);
    EXPECT_EQ(Send(player, Plain("lesson-end", "COMPLETE_LOCATION_3", ToJson(taught))), "SUCCESS");

    // Beside it, the strongest player's win of the same level in its one turn, and nothing of the newcomer's on hers.
    EXPECT_EQ(ToJson(raw->State(ann).hero->inventory), ToJson(annBefore.hero->inventory));
    player = ann;
    ASSERT_EQ(Send(ann, start("strongest", false)), "SUCCESS");
    CompleteEncounterRequestDto quickest = Won(fought, "strongest");
    quickest.levelPlayData->turnsPlayed = std::max(1, TurnsToDeal(*content, raw->State(ann), fought.enemyHp));
    Play(quickest.levelPlayData->turnsPlayed);
    EXPECT_EQ(quickest.levelPlayData->turnsPlayed, 1);
    EXPECT_EQ(Send(ann, Plain("strongest-end", "COMPLETE_LOCATION_3", ToJson(quickest))), "SUCCESS");
}

TEST_F(ForgedReports, AnEndIsRefusedAtAnotherModesPlaceByAnotherEventTypeOrWithoutItsStart) {
    player = ann;
    const std::vector<ModeBattle> modes = Modes();
    const auto named = [&modes](const std::string& name) { return *std::ranges::find(modes, name, &ModeBattle::name); };
    const ModeBattle campaign = named("campaign");
    const ModeBattle raid = named("raid");
    // A round of the campaign, which pays the player alone, claimed as the end of a battle of every other mode.
    ASSERT_EQ(campaign.start("campaign"), "SUCCESS");
    const Fought walked = campaign.fought();
    for (const char* place :
         {"location_guild_boss", "location_pvp", "location_bounty", "location_festival", "location_boss_event",
          "location_guild_challenge", "location_crusade", "location_treasure_caves", "location_hero_challenge"}) {
        SCOPED_TRACE(place);
        CompleteEncounterRequestDto request = Won(walked, "campaign");
        request.locationId = place;
        request.levelPlayData->enemyStartHp = 30'000;
        request.levelPlayData->damageDealt = request.damageDealt = 30'000;
        Play(request.levelPlayData->turnsPlayed);
        EXPECT_NE(Send(ann, Plain(std::string("elsewhere-") + place, "COMPLETE_LOCATION_3", ToJson(request))),
                  "SUCCESS");
        EXPECT_NE(Send(ann, Plain(std::string("unplayed-") + place, "AUTO_WIN_ENCOUNTER",
                                  fmt::format(R"({{"locationId":"{}","encounterIndex":0,"gameRoundId":"campaign"}})",
                                              place))),
                  "SUCCESS");
    }
    EXPECT_EQ(Send(ann, Plain("no start", "COMPLETE_LOCATION_3", ToJson(Won(walked, "never begun")))), "not_allowed");

    // The raid: a defeat's damage claimed in the request beside its report, a defeat sent as a win and a win as a
    // defeat, and a report of the most turns an int holds.
    ASSERT_EQ(raid.start("raid"), "SUCCESS");
    const Fought boss = raid.fought();
    const int before = boss.enemyHp;
    CompleteEncounterRequestDto lost = Won(boss, "raid");
    lost.levelPlayData->enemyHpLeft = boss.enemyHp - 100;
    lost.levelPlayData->damageDealt = 100;
    lost.levelPlayData->levelEndReason = "LOSE";
    lost.damageDealt = 1'000'000;
    Play(lost.levelPlayData->turnsPlayed);
    EXPECT_EQ(Send(ann, Plain("claimed beside", "FAIL_LOCATION", ToJson(lost))), "not_allowed");
    EXPECT_EQ(Send(ann, Plain("lost as won", "COMPLETE_LOCATION_3", ToJson(lost))), "not_allowed");
    CompleteEncounterRequestDto won = Won(boss, "raid");
    EXPECT_EQ(Send(ann, Plain("won as lost", "FAIL_LOCATION", ToJson(won))), "not_allowed");
    won.levelPlayData->turnsPlayed = std::numeric_limits<int>::max();
    EXPECT_EQ(Send(ann, Plain("endless", "COMPLETE_LOCATION_3", ToJson(won))), "not_allowed");
    EXPECT_EQ(raid.fought().enemyHp, before);
    lost.damageDealt = 100;
    EXPECT_EQ(Send(ann, Plain("lost", "FAIL_LOCATION", ToJson(lost))), "SUCCESS") << "the honest defeat";
    EXPECT_EQ(raid.fought().enemyHp, before - 100);
}

}  // namespace
}  // namespace grix
