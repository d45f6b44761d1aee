#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Bind.h"
#include "base/DateTime.h"
#include "battle/replay/BattleProgressionData.h"
#include "content/GameConfig.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpEncounter.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/IClientAPI.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "server/GameRounds.h"
#include "server/LocalServer.h"
#include "server/ServerDatabase.h"
#include "server/ServerGuildBoss.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/FestivalPhases.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/OnScreenClient.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

using BackEndBattle::kAnswerSeconds;

/// What a mode counted of the player's battles, as the device holds it: the attempts that its starts have used, and
/// the standing that a loss moves (the arena's rating), where the mode has one.
struct Count {
    int attemptsUsed = 0;
    /// The arena's rating, the festival's bosses beaten, the raid boss's health, the crusade's battles won.
    int standing = 0;

    bool operator==(const Count&) const = default;
};

void PrintTo(const Count& count, std::ostream* out) {
    *out << count.attemptsUsed << " attempts used, standing " << count.standing;
}

/// A mode whose battle the closing of the game cuts short: how a player far enough for it starts one of its battles,
/// what it counts, what its loss moves that count by, and the notice that the map shows of the loss.
struct Mode {
    const char* name;
    std::function<std::shared_ptr<Encounter>(QaClient&)> battle;
    std::function<Count(const UserProgressionData&)> count;
    /// The standing's move for a loss, from the battle begun.
    std::function<int(const Encounter&)> lossMoves;
    const char* notice;
    /// Whether a start takes an attempt, or counts itself, in the mode's count.
    bool startCounts = true;
    /// The device's clock as the test begins, for a mode that runs in seasons; none leaves it. Asked as the test
    /// begins, since the seasons' calendar is content, which the program cannot read before its start.
    DateTime (*clock)() = nullptr;
};

constexpr const char* kCave = "treasure_caves_common";
constexpr const char* kLane = "bounty_common";

/// The first creature of each element that the battle lets in, summoned by the developers' cheat where the player has
/// none, in the battle's line-up.
void LineUpFor(UserProgression& progression, Encounter& encounter) {
    const LineupFiltersConfig* filters = encounter.lineupRestriction ? &*encounter.lineupRestriction : nullptr;
    std::vector<const UnitTypeConfig*> lineup;
    for (const UnitElement element : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        for (const UnitTypeConfig* unit : progression.gameConfig.playerUnits) {
            if (unit->element == element && unit->available &&
                (filters == nullptr || filters->MatchesAllFilters(unit, unit->startRank))) {
                if (!progression.userProgressionData.units.HasCollectedUnit(unit)) {
                    progression.unitProgression->Cheat_SummonUnit(unit, true, true);
                }
                lineup.push_back(unit);
                break;
            }
        }
    }
    encounter.UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);
}

std::shared_ptr<Encounter> CaveFight(QaClient& client) {
    UserProgression& progression = client.Progression();
    std::shared_ptr<Encounter> encounter =
        progression.userProgressionData.treasureCaves.CreateEncounter(kCave, progression.universe);
    if (encounter != nullptr) {
        LineUpFor(progression, *encounter);
    }
    return encounter;
}

Count CaveCount(const UserProgressionData& player) {
    const std::shared_ptr<TreasureCaveProgressionData> cave = player.treasureCaves.GetTreasureCave(kCave);
    return {.attemptsUsed = cave != nullptr ? cave->GetMaxAttempts() - cave->GetAttemptsLeft() : -1};
}

/// The lane's first villain, once the first world's places are won, which opens the bounties.
std::shared_ptr<Encounter> VillainHunt(QaClient& client) {
    UserProgression& progression = client.Progression();
    UserProgressionData& player = progression.userProgressionData;
    std::vector<std::string> won;
    for (const char* id :
         {"world1_ms_0010", "world1_ms_0020", "world1_ms_0030", "world1_ms_0040", "world1_ms_0050", "world1_ms_0060"}) {
        if (const LocationConfig* location = progression.gameConfig.GetLocation(id, false)) {
            player.locations.CompleteEncounter(location, LiveEventType::Unknown, 0);
            won.emplace_back(id);
        }
    }
    progression.gameEventService.Cheat_SetProgress(won, {}, {});
    player.locationStateResolver.RecalculateAllLocationStates();
    progression.bountyProgression->GetBounties(true, false);
    const auto lane = [&player] { return player.bounties.GetBounty(kLane, false); };
    if (!QaClient::StepUntil([&] { return lane() != nullptr && !lane()->tierEncounters.empty(); }, kAnswerSeconds)) {
        return nullptr;
    }
    for (const std::shared_ptr<Encounter>& encounter : lane()->GetBountyEncounters(progression.universe)) {
        if (encounter->bounty != nullptr && !lane()->IsLocked(encounter->encounterIndex)) {
            LineUpFor(progression, *encounter);
            return encounter;
        }
    }
    return nullptr;
}

Count BountyCount(const UserProgressionData& player) {
    const std::shared_ptr<BountyProgressionData> lane = player.bounties.GetBounty(kLane, false);
    return {.attemptsUsed = lane != nullptr ? lane->GetMaxAttempts() - lane->GetAttemptsLeft() : -1};
}

/// The first duel that the back end offers, made as the arena's duel panel makes it.
std::shared_ptr<Encounter> ArenaDuel(QaClient& client) {
    UserProgression& progression = client.Progression();
    const std::vector<const UnitTypeConfig*> lineup = BackEndBattle::SummonTheLineup(progression, GameMode::Pvp);
    // The back end keeps the line-up as the player's defence before it is asked for duels.
    if (!QaClient::StepUntil([&] { return progression.gameServices.clientApi.GetGameEventQueueSize() == 0; },
                             kAnswerSeconds)) {
        return nullptr;
    }
    std::optional<PvpEncounterProgressionData> offered;
    std::string setId;
    bool answered = false;
    Tracked listener;
    progression.pvpProgression->onGetPvpData.Subscribe(
        &listener, [&](bool success, const std::vector<PvpEncounterProgressionData>* duels, const std::string* set) {
            answered = true;
            if (success && duels != nullptr && !duels->empty() && set != nullptr) {
                offered = duels->front();
                setId = *set;
            }
        });
    progression.pvpProgression->RequestPvpData(true, false);
    if (!QaClient::StepUntil([&] { return answered; }, kAnswerSeconds) || !offered) {
        return nullptr;
    }
    return BackEndBattle::Duel(progression, *offered, setId, lineup);
}

Count ArenaCount(const UserProgressionData& player) {
    const std::shared_ptr<LocationProgressionData> arena =
        player.locations.GetLocationProgress(player.GetGameConfig()->standardLocations.pvp);
    const CooldownState* plays = arena != nullptr ? arena->startLocationCooldownState.get() : nullptr;
    return {.attemptsUsed = plays != nullptr ? plays->numActivations : 0, .standing = player.pvp.rating};
}

/// The festival, begun a day ago by the developers' cheat and fetched by the device at once.
std::shared_ptr<LiveEventProgressionData> TheFestival(const UserProgressionData& player) {
    for (const std::shared_ptr<LiveEventProgressionData>& event : player.liveEvents.liveEvents) {
        if (event != nullptr && event->liveEventConfigId == "eventconfig_grix_main_event" &&
            event->parentLiveEventId.empty() && event->IsActive(TimeManager::ServerTimeUtc())) {
            return event;
        }
    }
    return nullptr;
}

std::shared_ptr<LiveEventProgressionData> FestivalPhase(const UserProgressionData& player) {
    const std::shared_ptr<LiveEventProgressionData> festival = TheFestival(player);
    return festival != nullptr ? FirstPhaseOf(player, *festival) : nullptr;
}

/// The first boss of the festival's first phase, which waits for no other, fought with the strongest line-up that it
/// lets in.
std::shared_ptr<Encounter> FestivalBoss(QaClient& client) {
    UserProgression& progression = client.Progression();
    UserProgressionData& player = progression.userProgressionData;
    progression.heroProgression->Cheat_SetHeroLevel(
        progression.gameConfig.standardLocations.bossEvent->unlockCriteria->minHeroLevel);
    progression.unitProgression->Cheat_SummonAllUnits();
    const DateTime now = TimeManager::ServerTimeUtc();
    LiveEventsProgression* events = progression.liveEventsProgression.get();
    events->Cheat_StartLiveEvent(
        "", "grix_event", now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(12),
        Bind(events, [events](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError&) {
            if (answer && !answer->liveEventId.empty()) {
                events->NewLiveEventsAvailable({answer->liveEventId}, false, {});
            }
        }));
    if (!QaClient::StepUntil([&] { return FestivalPhase(player) != nullptr; }, kAnswerSeconds)) {
        return nullptr;
    }
    const std::shared_ptr<LiveEventProgressionData> phase = FestivalPhase(player);
    for (int index = 0; index < std::ssize(phase->encounters); ++index) {
        if (phase->encounters[static_cast<size_t>(index)]->requiredCompletedEncounters.empty()) {
            return FestivalBossFight(progression, *phase, index);
        }
    }
    return nullptr;
}

/// A festival's bosses take no attempts: each start counts as a battle of the boss.
Count FestivalCount(const UserProgressionData& player) {
    const std::shared_ptr<LiveEventProgressionData> phase = FestivalPhase(player);
    if (phase == nullptr) {
        return {.attemptsUsed = -1};
    }
    Count count;
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& boss : phase->encounters) {
        count.attemptsUsed += boss->numStarted;
        count.standing += boss->numCompleted;
    }
    return count;
}

constexpr const char* kGuild = "guild000";

const GuildBossEncounterProgressionData* TheRaidBoss(const UserProgressionData& player) {
    return player.guild.HasGuildStateAndGuildBossData()
               ? player.guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss)
               : nullptr;
}

/// The boss of the guild's raid, for a player who has joined the back end's guild.
std::shared_ptr<Encounter> RaidBoss(QaClient& client) {
    if (const std::string refusal = JoinAsAMember(client, 10, kGuild, kAnswerSeconds); !refusal.empty()) {
        ADD_FAILURE() << "the join: " << refusal;
        return nullptr;
    }
    UserProgression& progression = client.Progression();
    if (!QaClient::StepUntil([&] { return TheRaidBoss(progression.userProgressionData) != nullptr; }, kAnswerSeconds)) {
        return nullptr;
    }
    const std::vector<const UnitTypeConfig*> lineup = BackEndBattle::SummonTheLineup(progression, GameMode::GuildBoss);
    std::shared_ptr<Encounter> encounter =
        progression.guildBossProgression->CreateEncounter(progression.universe, GuildBossEncounterType::Boss);
    if (encounter != nullptr) {
        encounter->UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);
    }
    return encounter;
}

/// The raid takes no attempts: the boss's health shows what the guild's battles dealt it.
Count RaidCount(const UserProgressionData& player) {
    const GuildBossEncounterProgressionData* boss = TheRaidBoss(player);
    return {.standing = boss != nullptr ? boss->enemyHpLeft : -1};
}

/// The first battle of a run of the sample's epic crusade, its line-up drafted, as the crusade's screen starts it.
std::shared_ptr<Encounter> CrusadeBattle(QaClient& client) {
    ScreenSampleContext context = client.Context();
    const std::shared_ptr<CrusadeProgressionData> crusade = SampleData::ReadyForTheCrusade(context);
    const std::string lane = crusade->crusadeProgressId;
    CrusadeProgression& crusades = *client.Progression().crusadeProgression;
    std::optional<std::string> refusal;
    crusades.StartNewCrusade(
        lane,
        [&refusal](std::optional<StartCrusadeResponseDto>, const MaybeError& error) {
            refusal = error ? error->ToString() : "";
        },
        false);
    if (!QaClient::StepUntil([&] { return refusal.has_value(); }, kAnswerSeconds) || !refusal->empty()) {
        ADD_FAILURE() << "the run did not start: " << refusal.value_or("no answer");
        return nullptr;
    }
    std::vector<std::string> lineup;
    for (const UnitTypeConfig* unit : SampleData::CrusadeCreatures(context)) {
        lineup.push_back(unit->id);
    }
    crusades.UpdateLineup(lane, lineup);
    UserProgression& progression = client.Progression();
    return progression.userProgressionData.crusades.CreateEncounter(lane, progression.universe);
}

/// What the crusade makes of a lost battle its own record applies; the count here is the run's battles won.
Count CrusadeCount(const UserProgressionData& player) {
    const std::shared_ptr<CrusadeProgressionData> crusade = player.crusades.GetCrusade("crusade_epic", false);
    return {.standing = crusade != nullptr ? crusade->GetCurrentEncounterIndex() : -1};
}

const Mode kModes[] = {
    {.name = "TreasureCaves",
     .battle = CaveFight,
     .count = CaveCount,
     .lossMoves = [](const Encounter&) { return 0; },
     .notice = "term:ui/battle_cut_short_treasure_caves"},
    {.name = "Bounty",
     .battle = VillainHunt,
     .count = BountyCount,
     .lossMoves = [](const Encounter&) { return 0; },
     .notice = "term:ui/battle_cut_short_bounty"},
    {.name = "Arena",
     .battle = ArenaDuel,
     .count = ArenaCount,
     .lossMoves = [](const Encounter& duel) { return duel.pvp->ratingLoss; },
     .notice = "term:ui/battle_cut_short_arena"},
    {.name = "FestivalBoss",
     .battle = FestivalBoss,
     .count = FestivalCount,
     .lossMoves = [](const Encounter&) { return 0; },
     .notice = "term:ui/battle_cut_short_event"},
    {.name = "GuildRaid",
     .battle = RaidBoss,
     .count = RaidCount,
     .lossMoves = [](const Encounter&) { return 0; },
     .notice = "term:ui/battle_cut_short_guild_boss",
     .startCounts = false,
     .clock =
         [] {
             return DateTime::FromUnixMilliseconds(
                 ServerGuildBoss::SeasonAt(DateTime(2030, 5, 1).ToUnixMilliseconds()).startsOnMs +
                 2LL * 24 * 60 * 60 * 1000);
         }},
    {.name = "Crusade",
     .battle = CrusadeBattle,
     .count = CrusadeCount,
     .lossMoves = [](const Encounter&) { return 0; },
     .notice = "term:ui/battle_cut_short_crusade",
     .startCounts = false},
};

class CutShortBattles : public testing::TestWithParam<Mode> {
protected:
    /// Whether the back end holds the battle as under way.
    bool UnderWayOnTheBackEnd(const std::string& userId, const std::string& round) const {
        ServerDatabase database(backEnd.Folder() / "server" / LocalServer::kDatabaseFile);
        return GameRounds(database, userId).Find(round).has_value();
    }

    static size_t LossesQueued(QaClient& client) {
        size_t losses = 0;
        for (const GameEvent& event : client.Root().clientApi->GetGameEventQueueProcessor().QueuedEvents()) {
            losses += event.gameEventType == "FAIL_LOCATION" ? 1 : 0;
        }
        return losses;
    }

    static bool Settled(QaClient& client) {
        return QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; },
                                   kAnswerSeconds);
    }

    void TearDown() override {
        if (GetParam().clock != nullptr) {
            engine::DeviceClock::UseSystemClock();
        }
    }

    TestGrixServer backEnd;
};

// A battle of each mode whose battles the back end counts from their start, begun against the back end, and the game
// then killed in its middle, its end never sent: the next start of the game on the same device counts it as lost once,
// on the device and on the back end, which ends the battle that it held under way; what the start took stays spent,
// the loss moves what the mode's losses move, once, and the map tells the player in the mode's words, once.
TEST_P(CutShortBattles, ABattleLeftByAKillCountsAsLostOnceAndTheMapSaysSoInTheModesWords) {
    const Mode& mode = GetParam();
    if (mode.clock != nullptr) {
        engine::DeviceClock::Set(mode.clock());
    }
    std::string userId;
    std::string round;
    Count inTheBattle;
    int lossMoves = 0;
    {
        QaClient client({.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true, .keepConsole = true});
        ASSERT_TRUE(client.Start());
        ASSERT_TRUE(client.WaitForTheMap());
        client.Root().settings->SetDisableTutorials(true);
        UserProgression& progression = client.Progression();
        const std::shared_ptr<Encounter> encounter = mode.battle(client);
        ASSERT_NE(encounter, nullptr) << "the player cannot begin the mode's battle";
        const std::optional<StartEncounterResponse> start = BackEndBattle::Start(progression, encounter);
        ASSERT_TRUE(start.has_value());
        ASSERT_TRUE(Settled(client));
        round = start->gameRoundId;
        userId = client.Root().clientApi->GetLoginUser().userId;
        lossMoves = mode.lossMoves(*encounter);
        inTheBattle = mode.count(progression.userProgressionData);
        if (mode.startCounts) {
            EXPECT_GT(inTheBattle.attemptsUsed, 0) << "the start took an attempt";
        }
        const BattleProgressionData onDisk = BattleProgressionData::Load();
        EXPECT_TRUE(onDisk.battle.gameRoundId == round || onDisk.guildBoss.gameRoundId == round ||
                    onDisk.crusade.gameRoundId == round)
            << "on disk as the battle begins";
    }
    // The game is gone as a killed game goes: the battle's end never left it.
    ASSERT_TRUE(UnderWayOnTheBackEnd(userId, round)) << "the back end holds the battle under way";

    Count afterTheLoss;
    {
        QaClient client({.server = backEnd.Url(), .keepConsole = true});
        ASSERT_TRUE(client.Start());
        // The game comes to its map, as the loader takes a player there who is past the first battles.
        Loader::LoadWorld();
        MessagePopup* told = nullptr;
        ASSERT_TRUE(QaClient::StepUntil(
            [&] {
                MessagePopup* popup = client.Menus().GetMessagePopup(false);
                told = popup != nullptr && popup->IsOpen() ? popup : nullptr;
                return told != nullptr && QaClient::IsOnTheMap() && !Loader::IsLoading();
            },
            kAnswerSeconds))
            << "the map tells of the loss; open: " << OnScreen::OpenScreens(client.Menus());
        const engine::Node* description = told->GetNode().FindDescendant("Description");
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->GetComponent<Label>()->Text(), LocalizationUtil::GetString(mode.notice));
        ASSERT_TRUE(OnScreen::Tap(OnScreen::FindShown(told->GetNode(), "OkButton")));
        ASSERT_TRUE(QaClient::StepUntil([&] { return !told->IsOpen(); }, 10)) << "OK closes the notice";
        ASSERT_TRUE(Settled(client));
        // The back end's record, which the device asks for once the loss is taken, comes in its own time.
        const Count expected{.attemptsUsed = inTheBattle.attemptsUsed, .standing = inTheBattle.standing + lossMoves};
        QaClient::StepUntil([&] { return mode.count(client.Progression().userProgressionData) == expected; },
                            kAnswerSeconds);
        afterTheLoss = mode.count(client.Progression().userProgressionData);
        EXPECT_EQ(afterTheLoss, expected) << "the start's attempt stays spent, and the loss counts as the mode counts";
        EXPECT_TRUE(client.Progression().encounterProgression->GetUntoldCutShortBattle().empty()) << "told";
    }
    EXPECT_FALSE(UnderWayOnTheBackEnd(userId, round)) << "the back end has ended the battle";

    // A third start finds nothing left of the battle: no second loss, no second notice.
    {
        QaClient client({.server = backEnd.Url(), .keepConsole = true});
        ASSERT_TRUE(client.Start());
        EXPECT_EQ(LossesQueued(client), 0U) << "counted once";
        ASSERT_TRUE(Settled(client));
        ASSERT_TRUE(BackEndBattle::TakeFullState(client.Progression()));
        EXPECT_EQ(mode.count(client.Progression().userProgressionData), afterTheLoss) << "the back end's count";
        EXPECT_TRUE(client.Progression().encounterProgression->GetUntoldCutShortBattle().empty());
        const BattleProgressionData& left = client.Progression().userProgressionData.gameRound;
        EXPECT_TRUE(left.battle.gameRoundId.empty() && left.guildBoss.gameRoundId.empty() &&
                    left.crusade.gameRoundId.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EachMode, CutShortBattles, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace grix
