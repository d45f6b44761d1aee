/*
 * Plays crusade runs against a local back end through the same events that a device sends, and
 * compares the answers with the state stored for the player. The fixture's helpers act for
 * whichever player its login names: a run is started, a line-up set, then battles are started and
 * ended in pairs tied by a round id, and set rewards claimed. Expected health and wheel results
 * are computed with the game's own calculators and packaged content. The last test works without
 * the fixture, editing the database between server starts to check the conversion of old items.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/TimeSpan.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/EncounterResponses.h"
#include "messages/responses/GameModeResponses.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/hero/HeroStatCalculator.h"
#include "server/HandlerTest.h"
#include "server/LocalServer.h"
#include "server/PlayerStates.h"
#include "server/ServerDatabase.h"
#include "server/ServerPlayers.h"
#include "server/ServerTestClient.h"
#include "support/TempFolder.h"

namespace grix {
namespace {

using namespace servertest;

constexpr const char* kCrusade = "crusade_epic";
constexpr const char* kLocation = "location_crusade";
constexpr const char* kBoxItem = "crusade_creature_box";
constexpr const char* kSpinItem = "crusade_wheel_spin";
constexpr const char* kCoins = "currency_crusade_epic";
// What the crusade's enemies drop as they are hit and killed: a piece of loot that is one coin.
constexpr const char* kLootPiece = "unit_imaginary_unit_guaranteed_crusade_epic_1";
// One epic creature of each colour, in the line-up's slot order RED, YELLOW, GREEN, PURPLE.
const std::vector<std::string> kEpics = {"unit_dragon_tamer", "unit_molewarrior", "unit_greendragon", "unit_gast"};

/// A player who may play the crusade: of its level, with its creatures, and a run started.
class CrusadeHandlers : public HandlerTest {
protected:
    // Acts on the current login, so a test that switches to another player calls it again to
    // prepare that one. The nisse is unlocked as well so that a line-up with it is refused for its
    // rarity and not for being unowned.
    void SetUp() override {
        ASSERT_EQ(OutcomeOf(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":12,"experienceOnLevel":0})")),
                  "SUCCESS");
        ASSERT_EQ(OutcomeOf(Cheat("units", "CHEAT__UNLOCK_UNITS",
                                  R"({"unitIds":["unit_dragon_tamer","unit_molewarrior","unit_greendragon",)"
                                  R"("unit_gast","unit_nisse"]})")),
                  "SUCCESS");
    }

    // Reads the state from the back end anew on each call, so a copy taken earlier does not follow
    // later events. A player without a record of this crusade yields a default one, not a failure.
    CrusadeStateDto Crusade() {
        const PlayerStateDto state = raw.State(login);
        const auto& modes = state.hero->progress->gameModes;
        if (!modes || !modes->crusades || !modes->crusades->crusades) {
            return {};
        }
        for (const CrusadeStateDto& crusade : *modes->crusades->crusades) {
            if (crusade.crusadeProgressId == kCrusade) {
                return crusade;
            }
        }
        return {};
    }

    // Returns the whole result, since some tests need the reward seed in the answer; the id is the
    // event's id.
    EventResultDto StartRun(const std::string& id) {
        return Send(Plain(id, "START_CRUSADE_2", fmt::format(R"({{"crusadeProgressId":"{}"}})", kCrusade)));
    }

    std::string StartBattle(const std::string& id, int encounterIndex) {
        // The sample's crusade takes a minute between its battles.
        engine::DeviceClock::Advance(TimeSpan::FromMinutes(2));
        // The round id is made from the event id, as in "b0" giving "round_b0". EndBattle builds
        // the same name from its startId, so it must be given the id that was used here.
        const EventResultDto result =
            Send(Plain(id, "START_LOCATION_3",
                       fmt::format(R"({{"locationId":"{}","encounterIndex":{},"gameRoundId":"{}",)"
                                   R"("encounterSetId":"{}"}})",
                                   kLocation, encounterIndex, "round_" + id, kCrusade)));
        return Outcome(result);
    }

    /// The end of a battle as the device reports it: its events, its health left and the kills of its loot pieces.
    EventResultDto EndBattle(const std::string& id, const std::string& type, const std::string& startId,
                             const std::string& events, int playerHp, int lootPiecesKilled = 0) {
        // One loot event whose amount is the number of pieces killed. With none killed an empty
        // loot record is sent in its place, not an event with amount 0.
        const LootDataDto loot{.lootEvents = {UnitKilledLootEvent{.params = {.unitId = kLootPiece, .unitLevel = 1},
                                                                  .amount = lootPiecesKilled}}};
        // The health is passed on as given, and the sacrificer is reported with 40 hit points and
        // a delay of 2 in every battle. Tests rely on that 2: one finds it stored, and another
        // tells it from the 3 that a timer reset gives.
        return Send(Plain(id, type,
                          fmt::format(R"({{"locationId":"{}","gameRoundId":"{}","events":{},"lootData":{},)"
                                      R"("crusade":{{"playerHp":{},"sacrificer":{{"hp":40,"attackDelay":2}}}}}})",
                                      kLocation, "round_" + startId, events,
                                      ToJson(lootPiecesKilled > 0 ? loot : LootDataDto{}), playerHp)));
    }

    // Sends the units as given and answers the outcome alone, as the line-up tests look at the
    // stored crusade for the rest.
    std::string Lineup(const std::vector<std::string>& units) {
        return OutcomeOf(Plain("lineup" + std::to_string(lineups++), "UPDATE_CRUSADE_LINEUP_2",
                               fmt::format(R"({{"crusadeProgressId":"{}","units":{}}})", kCrusade, ToJson(units))));
    }

    // Gives each line-up event an id of its own, as one test may send several, also for different
    // players.
    int lineups = 0;
};

TEST_F(CrusadeHandlers, ARunStartsOnceADayWithAnEmptyLineupThatTakesFreeCreaturesOfItsRarity) {
    const EventResultDto started = StartRun("start");
    ASSERT_EQ(Outcome(started), "SUCCESS") << started.eventResponseData.text;
    const auto answer = FromJson<StartCrusadeResponseDto>(started.eventResponseData.text);
    CrusadeStateDto crusade = Crusade();
    EXPECT_EQ(crusade.rewardSeed, answer.rewardSeed);
    // An empty line-up is four empty strings, one for each slot, and not an empty list.
    EXPECT_EQ(crusade.lineup, std::vector<std::string>(4));
    EXPECT_GT(crusade.playerHp, 0);
    ASSERT_TRUE(crusade.startCrusadeCooldown);
    EXPECT_EQ(crusade.startCrusadeCooldown->numActivations, 1);
    EXPECT_GT(crusade.sacrificerState.value().hp, 0);
    EXPECT_EQ(Outcome(StartRun("again")), "not_allowed") << "one run a day";

    // The hero's health without creatures, kept as the base for the sums below.
    const int heroOnly = crusade.playerHp;
    EXPECT_EQ(Lineup({"unit_nisse"}), "not_allowed") << "a common creature in an epic crusade";
    EXPECT_EQ(Lineup({"unit_surtling"}), "not_allowed") << "a creature not owned";
    // An id that names no creature is a bad request, while a real creature that may not be used is
    // not_allowed.
    EXPECT_EQ(Lineup({"unit_nobody"}), "bad_request");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    crusade = Crusade();
    EXPECT_EQ(crusade.lineup, kEpics);
    EXPECT_GT(crusade.playerHp, heroOnly) << "each creature brings its health";
    // Each slot records the health it brought. All four must be above zero, and together with the
    // hero's own they must make up the run's health exactly.
    int contributions = 0;
    for (const int each : crusade.lineupPlayerHpContribution) {
        EXPECT_GT(each, 0);
        contributions += each;
    }
    EXPECT_EQ(crusade.playerHp, heroOnly + contributions);

    // A creature put in again brings nothing more.
    ASSERT_EQ(Lineup({"unit_gast"}), "SUCCESS");
    // The health of slot 3 was counted when the full line-up was set, so sending its creature
    // alone leaves the total as it was.
    EXPECT_EQ(Crusade().playerHp, crusade.playerHp);
}

// The device keeps the crusade locked to a player who could field no line-up of its rarity, whose creatures of it are
// of one element or none: a start all the same is refused, and one with creatures of a second element begins.
TEST_F(CrusadeHandlers, ARunStartsOnlyForAPlayerWithCreaturesOfItsRarityOfTwoElements) {
    // A new player is needed here, because SetUp has already given the fixture's own player epics
    // of all four colours.
    const Login few = raw.Register("few epics");
    // Sends one event as this player, past the fixture's login, and takes the single result of
    // that batch.
    const auto as = [&](const GameEvent& event) { return Results(raw.Batch(few, {event})).at(0); };
    ASSERT_EQ(Outcome(as(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":12,"experienceOnLevel":0})"))), "SUCCESS");
    const auto start = [&](const std::string& id) {
        return as(Plain(id, "START_CRUSADE_2", fmt::format(R"({{"crusadeProgressId":"{}"}})", kCrusade)));
    };
    const EventResultDto none = start("no epic");
    EXPECT_EQ(Outcome(none), "locked");
    ASSERT_TRUE(none.failure && none.failure->failureData);
    // The outcome "locked" does not tell which condition refused the start, so the message has to
    // name the elements.
    EXPECT_NE(none.failure->failureData->message.find("two elements"), std::string::npos)
        << none.failure->failureData->message;
    ASSERT_EQ(Outcome(as(Cheat("red", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_dragon_tamer","unit_nisse"]})"))),
              "SUCCESS");
    // Two creatures of two elements are owned now, but the nisse is common and does not count for
    // an epic crusade.
    EXPECT_EQ(Outcome(start("one element")), "locked") << "an epic of one element and a common of another";
    ASSERT_EQ(Outcome(as(Cheat("yellow", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_molewarrior"]})"))), "SUCCESS");
    // The two refused starts did not use up the day's run, or this one would be refused too.
    EXPECT_EQ(Outcome(start("two elements")), "SUCCESS");
}

TEST_F(CrusadeHandlers, ARunsHealthCountsTheGuildsDonationBuffAsItsBattlesDo) {
    // The guild is joined before the run starts, so that its buff is already in force when the
    // run's health is counted.
    const EventResultDto joined = Send(Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{"guild000"})));
    ASSERT_EQ(Outcome(joined), "SUCCESS") << joined.eventResponseData.text;
    const auto guild = FromJson<GetGuildStateResponseDto>(joined.eventResponseData.text).guild;
    ASSERT_TRUE(guild && guild->donations);
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");

    const std::unique_ptr<GameConfig> content = PackagedContent();
    // The buff follows from the total that the guild has donated, as given in the answer to
    // joining.
    const BuffConfig* donation = content->GetBuff(content->guild->GetBuffForDonation(guild->donations->totalDonated));
    ASSERT_NE(donation, nullptr);
    const HeroPlayerStateDto hero = Hero();
    // Computes the hero's health from the same level and gear with whichever buffs are passed, so
    // that two results differ by the buffs alone.
    const auto health = [&](const std::vector<const BuffConfig*>& buffs) {
        return HeroStatCalculator::GetTeamHeroStatsWithEquipmentAndBuffs(
                   {}, hero.level, ServerPlayers::GearLevel(*content, hero), buffs, *content)
            .health();
    };
    // Without this the equality below would prove nothing, as it would hold for a run that ignores
    // the buff.
    ASSERT_GT(health({donation}), health({})) << "the donation buff raises the hero's health";
    CrusadeStateDto crusade = Crusade();
    int contributions = 0;
    for (const int each : crusade.lineupPlayerHpContribution) {
        contributions += each;
    }
    // The creatures' shares are taken off first, which leaves the hero's part to compare with the
    // calculator's.
    EXPECT_EQ(crusade.playerHp - contributions, health({donation}));

    // The battle applies the same buff, which its start answers.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(2));
    const EventResultDto started = Send(Plain("battle", "START_LOCATION_3",
                                              fmt::format(R"({{"locationId":"{}","encounterIndex":0,)"
                                                          R"("gameRoundId":"round_battle","encounterSetId":"{}",)"
                                                          R"("buffIds":["{}"]}})",
                                                          kLocation, kCrusade, donation->buffId)));
    ASSERT_EQ(Outcome(started), "SUCCESS") << started.eventResponseData.text;
    // The start names the buff it wants, and the answer must list that one and no other.
    EXPECT_EQ(FromJson<StartEncounterResponseDto>(started.eventResponseData.text).buffIds,
              std::vector<std::string>{donation->buffId});
}

TEST_F(CrusadeHandlers, BattlesApplyTheirSacrificesAndBoxesAndMoveTheRunThroughItsSetToItsReward) {
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    // A new run stands at encounter 0, so a start at 1 skips one and is refused.
    EXPECT_EQ(StartBattle("wrong", 1), "bad_request") << "the run plays its encounters in order";
    // No battle was started under "round_never", so there is none to end.
    EXPECT_EQ(Outcome(EndBattle("nostart", "COMPLETE_LOCATION_3", "never", "[]", 10)), "not_allowed");

    ASSERT_EQ(StartBattle("b0", 0), "SUCCESS");
    // One battle reports two things: a creature given up, and a box creature killed, which adds a
    // box and lists no units.
    const std::string firstBattle =
        R"([{"type":"CrusadeSacrificeUnits","units":["unit_gast"]},{"type":"CrusadeKillBox","units":[]}])";
    const EventResultDto won = EndBattle("e0", "COMPLETE_LOCATION_3", "b0", firstBattle, 55);
    ASSERT_EQ(Outcome(won), "SUCCESS") << ToJson(won);
    const auto wonAnswer = FromJson<CompleteEncounterResponseDto>(won.eventResponseData.text);
    ASSERT_TRUE(wonAnswer.rewardResult);
    HeroPlayerStateDto hero = Hero();
    EXPECT_EQ(Held(hero, kCoins), 5) << "the first encounter's reward";
    EXPECT_EQ(Held(hero, kSpinItem), 1) << "a won encounter before the set's last gives a spin";
    EXPECT_EQ(Held(hero, kBoxItem), 1) << "the box creature killed";
    CrusadeStateDto crusade = Crusade();
    EXPECT_EQ(crusade.encounterIndex, 1);
    // The run goes on with the health that the device reported, 55, and not with a figure of the
    // back end's own.
    EXPECT_EQ(crusade.playerHp, 55);
    EXPECT_EQ(crusade.sacrificerState.value().attackDelay, 2);
    EXPECT_EQ(crusade.sacrificedUnits, std::vector<std::string>{"unit_gast"});
    // The gast is the last of the four epics, so slot 3 is the one emptied.
    EXPECT_EQ(crusade.lineup[3], "") << "the sacrificed creature left its slot";
    EXPECT_EQ(OutcomeOf(Plain("end_again", "COMPLETE_LOCATION_3",
                              fmt::format(R"({{"locationId":"{}","gameRoundId":"round_b0"}})", kLocation))),
              "not_allowed")
        << "a battle ends once";

    // The box frees the prisoner, who takes its empty slot again and brings its health back.
    const std::string claim =
        fmt::format(R"({{"crusadeProgressId":"{}","units":["unit_gast","unit_gast"]}})", kCrusade);
    // One box is held and two creatures are asked for. The claim is refused as a whole, so the box
    // is still there for the next one.
    EXPECT_EQ(OutcomeOf(Plain("two", "CLAIM_CRUSADE_CREATURE_BOXES_2", claim)), "not_enough");
    ASSERT_EQ(OutcomeOf(Plain("box", "CLAIM_CRUSADE_CREATURE_BOXES_2",
                              fmt::format(R"({{"crusadeProgressId":"{}","units":["unit_gast"]}})", kCrusade))),
              "SUCCESS");
    crusade = Crusade();
    EXPECT_TRUE(crusade.sacrificedUnits.empty());
    EXPECT_EQ(crusade.lineup[3], "unit_gast");
    EXPECT_EQ(crusade.playerHp, 55) << "the slot's health was counted when it was first filled";
    EXPECT_EQ(Held(Hero(), kBoxItem), 0);

    ASSERT_EQ(StartBattle("b1", 1), "SUCCESS");
    ASSERT_EQ(Outcome(EndBattle("e1", "COMPLETE_LOCATION_3", "b1", "[]", 40)), "SUCCESS");
    ASSERT_EQ(StartBattle("b2", 2), "SUCCESS");
    ASSERT_EQ(Outcome(EndBattle("e2", "COMPLETE_LOCATION_3", "b2", "[]", 30)), "SUCCESS");
    crusade = Crusade();
    EXPECT_TRUE(crusade.eligibleForSetReward) << "the set's last encounter won";
    // The first win gave one spin and the second another. The third, the last of the set, leaves
    // the count at two.
    EXPECT_EQ(Held(Hero(), kSpinItem), 2) << "the set's last encounter gives no spin";
    EXPECT_EQ(StartBattle("b3", 2), "not_allowed") << "the set's reward waits";

    const std::string setClaim = fmt::format(R"({{"crusadeProgressId":"{}"}})", kCrusade);
    const EventResultDto claimed = Send(Plain("set", "CLAIM_CRUSADE_SET_REWARD_2", setClaim));
    ASSERT_EQ(Outcome(claimed), "SUCCESS");
    const auto reward = FromJson<ClaimCrusadeSetRewardResponseDto>(claimed.eventResponseData.text).rewardResult;
    ASSERT_TRUE(reward);
    hero = Hero();
    ASSERT_FALSE(hero.inbox->items.empty());
    // The claim does not pay out directly: it answers the id of an inbox item, which must be the
    // newest one in the inbox.
    EXPECT_EQ(hero.inbox->items.back().inboxItemId, reward->inboxItemId) << "the chest waits in the inbox";
    crusade = Crusade();
    EXPECT_EQ(crusade.tierIndex, 0);
    EXPECT_EQ(crusade.setIndex, 1) << "on to the tier's next set";
    EXPECT_EQ(crusade.encounterIndex, 0);
    EXPECT_FALSE(crusade.tierCompleted);
    EXPECT_TRUE(crusade.sideQuest) << "tombstones on the next encounter";
    // The box won earlier was used up, with 0 held after the claim, so this one comes from the
    // move to the next set.
    EXPECT_EQ(Held(Hero(), kBoxItem), 1) << "the next set begins with a box";
    // The claim moved the run on to a set with no battle won yet, so there is no second reward to
    // take.
    EXPECT_EQ(OutcomeOf(Plain("set2", "CLAIM_CRUSADE_SET_REWARD_2", setClaim)), "not_allowed");

    // The tier's last set, cleared by the developers' cheat: its claim leads to the next tier, which starts with a
    // new run.
    ASSERT_EQ(
        OutcomeOf(Cheat(
            "last", "CHEAT__SET_CRUSADE_DATA_2",
            fmt::format(R"({{"crusadeProgressId":"{}","tierIndex":0,"setIndex":1,"encounterIndex":3}})", kCrusade))),
        "SUCCESS");
    // A set's encounters are 0, 1 and 2, so the index 3 set above stands past the last one and the
    // set can be claimed without a battle.
    ASSERT_EQ(OutcomeOf(Plain("tier", "CLAIM_CRUSADE_SET_REWARD_2", setClaim)), "SUCCESS");
    crusade = Crusade();
    EXPECT_EQ(crusade.tierIndex, 1) << "the tier's last set claimed";
    EXPECT_TRUE(crusade.tierCompleted);
    EXPECT_EQ(StartBattle("b4", 0), "not_allowed") << "the next tier starts with a new run";

    // The developers' reset gives the crusade its attempts back, as the client's cheat does.
    ASSERT_TRUE(Crusade().startEncounterCooldown.value().cooldown.has_value());
    ASSERT_EQ(OutcomeOf(Plain("reset", "CHEAT__RESET_COOLDOWNS",
                              fmt::format(R"({{"gameMode":"Crusade","progressId":"{}"}})", kCrusade))),
              "SUCCESS");
    // The crusade had counted attempts from the battles begun above; after the reset none is left
    // counted.
    EXPECT_EQ(Crusade().startEncounterCooldown.value().cooldown.value().numActivations, 0);
}

// A battle that fought on after its defeat records the fight-on that the player bought in it, which fills the line-up
// with boxes. Two players on one back end: the one who never bought one is refused and gets no box, even while the
// other holds a fight-on bought, whose own battle takes its boxes once.
TEST_F(CrusadeHandlers, AFightOnGivesItsBoxesOnlyToThePlayerWhoBoughtItAndOnce) {
    // The fixture's helpers send and read as the current login, so the test plays two players by
    // switching it, and each must be set before the events meant for it.
    const Login forger = login;
    const Login buyer = raw.Register("buyer-secret");
    // Brings the current player to a running crusade with a full line-up, for both players alike.
    const auto ready = [this] {
        ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
        ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    };
    // A creature sacrificed, and the fight-on's box to bring it back.
    const std::string foughtOn =
        R"([{"type":"CrusadeSacrificeUnits","units":["unit_gast"]},{"type":"CrusadeBuyEgp","units":[]}])";
    ready();
    // The forger's battle is left open while the buyer plays, so that at its end a bought fight-on
    // exists on the back end, but for someone else.
    ASSERT_EQ(StartBattle("forged", 0), "SUCCESS");

    login = buyer;
    // The level and creatures given at the test's start went to the forger, so the buyer needs
    // them too.
    SetUp();
    ready();
    // Exactly the price of one fight-on, 40 diamonds, named again as the cost in the purchase
    // below.
    ASSERT_EQ(OutcomeOf(Cheat("gems", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_diamonds","amount":40})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Plain("fight on", "PURCHASE_PRODUCT_3",
                              R"({"productId":"product_crusade_fight_on","purchaseContext":{"context":"EndGame",)"
                              R"("costs":{"currency_diamonds":40},"amount":1}})")),
              "SUCCESS");
    ASSERT_EQ(StartBattle("bought", 0), "SUCCESS");

    login = forger;
    const CrusadeStateDto before = Crusade();
    EXPECT_EQ(Outcome(EndBattle("forged end", "FAIL_LOCATION", "forged", foughtOn, 30)), "not_allowed");
    EXPECT_EQ(Held(Hero(), kBoxItem), 0);
    // The whole crusade is compared as text, so the sacrifice reported in the refused event must
    // not have been applied either: the gast keeps its slot.
    EXPECT_EQ(ToJson(Crusade()), ToJson(before));

    login = buyer;
    const EventResultDto taken = EndBattle("bought end", "COMPLETE_LOCATION_3", "bought", foughtOn, 30);
    ASSERT_EQ(Outcome(taken), "SUCCESS") << ToJson(taken);
    // The sacrifice empties one slot before the fight-on is counted, so one box is given, not
    // four.
    EXPECT_EQ(Held(Hero(), kBoxItem), 1) << "a box for the empty slot";
    ASSERT_EQ(StartBattle("again", 1), "SUCCESS");
    // The second battle was started properly, so the refusal comes from the fight-on in its
    // events, which the first battle has already used.
    EXPECT_EQ(
        Outcome(EndBattle("again end", "COMPLETE_LOCATION_3", "again", R"([{"type":"CrusadeBuyEgp","units":[]}])", 30)),
        "not_allowed")
        << "one fight-on bought, one used";
}

// The client's record starts a crusade's attempts afresh with each slot of the crusades' restart scheduler; the back
// end's does too, or the full state finds the two apart after the first battle.
TEST_F(CrusadeHandlers, ACrusadesAttemptsFollowTheRestartSchedulerAsOnTheClient) {
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    // The cooldown below is a reference into this copy, which therefore has to live as long as the
    // checks.
    const CrusadeStateDto crusade = Crusade();
    const std::optional<GeneralCooldownDto>& attempts = crusade.startEncounterCooldown;
    ASSERT_TRUE(attempts.has_value());
    ASSERT_TRUE(attempts->resetCooldownScheduler.has_value());
    // The scheduler's slot is given in milliseconds, so one day must read 86400000.
    EXPECT_EQ(attempts->resetCooldownScheduler->duration, TimeSpan::FromDays(1).WholeMilliseconds());
}

TEST_F(CrusadeHandlers, ALostBattleKeepsItsSacrificesAndEndsTheRunAtNoHitPoints) {
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    ASSERT_EQ(StartBattle("b0", 0), "SUCCESS");
    // Two creatures are given up in one event, and the battle is then reported lost with no health
    // left.
    const std::string events = R"([{"type":"CrusadeSacrificeUnits","units":["unit_gast","unit_molewarrior"]}])";
    ASSERT_EQ(Outcome(EndBattle("lost", "FAIL_LOCATION", "b0", events, 0)), "SUCCESS");
    const CrusadeStateDto crusade = Crusade();
    // A loss does not move the run on: the index still names the encounter that was lost.
    EXPECT_EQ(crusade.encounterIndex, 0);
    EXPECT_EQ(crusade.playerHp, 0);
    // The list keeps the order in which the battle reported them, the gast of slot 3 before the
    // molewarrior of slot 1.
    EXPECT_EQ(crusade.sacrificedUnits, (std::vector<std::string>{"unit_gast", "unit_molewarrior"}));
    EXPECT_EQ(Held(Hero(), kSpinItem), 0);
    EXPECT_EQ(StartBattle("b1", 0), "not_allowed") << "a lost run plays no more";
    EXPECT_EQ(Outcome(StartRun("restart")), "not_allowed") << "the next run waits for tomorrow";
}

// The coins that the enemies dropped come beside the encounter's reward, as the device adds them, where the back end
// paid the reward alone and the full state took the dropped coins off the device's count again. A lost battle keeps
// none of them, as the crusades' settings say.
TEST_F(CrusadeHandlers, TheCoinsThatTheEnemiesDroppedArePaidBesideTheReward) {
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    ASSERT_EQ(StartBattle("b0", 0), "SUCCESS");
    // The last argument reports three loot pieces, each worth one coin.
    const EventResultDto won = EndBattle("e0", "COMPLETE_LOCATION_3", "b0", "[]", 55, 3);
    ASSERT_EQ(Outcome(won), "SUCCESS") << ToJson(won);
    const auto answer = FromJson<CompleteEncounterResponseDto>(won.eventResponseData.text);
    // The answer lists the dropped coins apart from the encounter's reward, so three are expected
    // here and not eight.
    EXPECT_EQ(ToJson(answer.inGameLootItems), ToJson(std::vector<ItemAmountDto>{{.itemId = kCoins, .amount = 3}}));
    EXPECT_EQ(Held(Hero(), kCoins), 5 + 3) << "the first encounter's reward and the three pieces dropped";

    ASSERT_EQ(StartBattle("b1", 1), "SUCCESS");
    ASSERT_EQ(Outcome(EndBattle("lost", "FAIL_LOCATION", "b1", "[]", 0, 2)), "SUCCESS");
    // Two pieces fell in the lost battle. The total stays at 8, where keeping them would make it
    // 10.
    EXPECT_EQ(Held(Hero(), kCoins), 8) << "a lost battle pays no reward and keeps nothing that fell";
}

TEST_F(CrusadeHandlers, ADevelopersBattleStartIsNeverShortOfAttempts) {
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    ASSERT_EQ(StartBattle("b0", 0), "SUCCESS");
    ASSERT_EQ(Outcome(EndBattle("e0", "COMPLETE_LOCATION_3", "b0", "[]", 50)), "SUCCESS");

    // At once, within the minute between battles.
    const auto start = [](const std::string& id) {
        // The payload is built here because StartBattle first moves the clock two minutes on,
        // which would end the very wait this test needs.
        return fmt::format(R"({{"locationId":"{}","encounterIndex":1,"gameRoundId":"round_{}","encounterSetId":"{}"}})",
                           kLocation, id, kCrusade);
    };
    EXPECT_EQ(OutcomeOf(Plain("plain", "START_LOCATION_3", start("plain"))), "not_allowed");
    // The same encounter at the same moment as the refused plain start. The event's kind makes the
    // difference, while its round id is merely new.
    EXPECT_EQ(OutcomeOf(Cheat("cheat", "START_LOCATION_3", start("cheat"))), "SUCCESS");
}

TEST_F(CrusadeHandlers, TheWheelDrawsAsTheClientDrawsFromTheRunsSeedAndOnlyWithASpinHeld) {
    // The seed comes from the answer to the start, which is what a device has to draw with.
    const auto seed = FromJson<StartCrusadeResponseDto>(StartRun("start").eventResponseData.text).rewardSeed;
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");
    const std::string spin = fmt::format(R"({{"crusadeProgressId":"{}"}})", kCrusade);
    // No battle has been won yet, so no spin is held.
    EXPECT_EQ(OutcomeOf(Plain("none", "CLAIM_CRUSADE_SPIN_2", spin)), "not_enough");
    ASSERT_EQ(StartBattle("b0", 0), "SUCCESS");
    ASSERT_EQ(Outcome(EndBattle("e0", "COMPLETE_LOCATION_3", "b0",
                                R"([{"type":"CrusadeSacrificeUnits",)"
                                R"("units":["unit_gast"]}])",
                                10)),
              "SUCCESS");
    // The battle above leaves room for any of the outcomes to show: health at a low 10, the
    // sacrificer's delay at 2 instead of 3, and no box held.
    const CrusadeStateDto before = Crusade();
    // A developer build without tracking flags every event, a spin as well, without making it a cheat.
    const GameEvent untracked(spin, "spin", "CLAIM_CRUSADE_SPIN_2", "1700000000000", "universe1", "config1", "multi1",
                              false, CheatData(false, false, false, false), nullptr);
    ASSERT_EQ(OutcomeOf(untracked), "SUCCESS");
    const CrusadeStateDto after = Crusade();
    const HeroPlayerStateDto hero = Hero();
    EXPECT_EQ(after.spinCounter, 1);
    // The one spin from the won battle is used up by the draw.
    EXPECT_EQ(Held(hero, kSpinItem), 0);

    const auto content = PackagedContent();
    // The expected outcome is drawn with the client's own code from the same seed. The seed
    // decides which it is, so the cases below check the effect that belongs to the one drawn.
    const int drawn = CrusadeProgressionData::GetSpinResult(content->crusades->GetSpinTable(0), seed);
    switch (drawn) {
        case static_cast<int>(CrusadeSpinReward::HpRefill):
            EXPECT_GT(after.playerHp, before.playerHp);
            break;
        case static_cast<int>(CrusadeSpinReward::SacrificerTimerReset):
            // The delay was reported as 2 at the battle's end, so 3 shows that the timer was set
            // back.
            EXPECT_EQ(after.sacrificerState.value().attackDelay, 3);
            break;
        case static_cast<int>(CrusadeSpinReward::CreatureBox):
            EXPECT_EQ(Held(hero, kBoxItem), 1);
            break;
        default:
            ADD_FAILURE() << "the sample's table draws one of its three outcomes, not " << drawn;
    }
}

TEST_F(CrusadeHandlers, OnePlayersRunStaysTheirOwn) {
    ASSERT_EQ(Outcome(StartRun("start")), "SUCCESS");
    ASSERT_EQ(Lineup(kEpics), "SUCCESS");

    // A second player on the same back end, who has marched nothing.
    const Login other = raw.Register("other-secret");
    // Sends as the second player without touching the fixture's login, so that Crusade() at the
    // end still reads the first player's run.
    const auto send = [this, &other](const GameEvent& event) {
        return Outcome(Results(raw.Batch(other, {event})).at(0));
    };
    // Raised to the same level as the first player, so that the hero's level is not what stops the
    // battle below.
    EXPECT_EQ(send(Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":12,"experienceOnLevel":0})")), "SUCCESS");
    EXPECT_EQ(send(Plain("battle", "START_LOCATION_3",
                         fmt::format(R"({{"locationId":"{}","encounterIndex":0,"gameRoundId":"theirs",)"
                                     R"("encounterSetId":"{}"}})",
                                     kLocation, kCrusade))),
              "not_allowed")
        << "another player's run is not theirs to fight";
    // The gast is a creature of the first player's line-up; the second has no box to claim with.
    EXPECT_EQ(send(Plain("box", "CLAIM_CRUSADE_CREATURE_BOXES_2",
                         fmt::format(R"({{"crusadeProgressId":"{}","units":["unit_gast"]}})", kCrusade))),
              "not_enough");
    const PlayerStateDto theirs = raw.State(other);
    const auto& modes = theirs.hero->progress->gameModes;
    // The second player may have no crusade record at all, which is as good as an untouched one.
    if (modes && modes->crusades && modes->crusades->crusades) {
        for (const CrusadeStateDto& crusade : *modes->crusades->crusades) {
            // An unused line-up may be an empty list or four empty slots, and both pass.
            EXPECT_TRUE(crusade.lineup.empty() || crusade.lineup == std::vector<std::string>(4));
            EXPECT_FALSE(crusade.startCrusadeCooldown.has_value() && crusade.startCrusadeCooldown->numActivations > 0);
        }
    }
    EXPECT_EQ(Crusade().lineup, kEpics) << "the first player's run is as it was";
}

// A run's wheel spins and creature boxes were once held as the crusade's legendary and rare banners. A database of
// that back end comes back with them as spins and boxes, once: banners that a crusade pays out later stay banners.
TEST(CrusadeItemsOfAnOlderBackEnd, ARunsSpinsAndBoxesHeldUnderTheBannersIdsComeBackAsSpinsAndBoxesOnce) {
    // The folder holds the database through all the starts below, so it has to outlive each server
    // and connection opened on it.
    TempFolder folder;
    Login login;
    {
        // This first start creates the database and registers the player. The scope closes the
        // server before the file is opened directly.
        LocalServer server(TestOptions(folder));
        RawClient raw(server.Start());
        login = raw.Register("secret");
    }
    // Replaces the player's whole inventory and copies the row to kept_players, so both copies
    // hold the same items. Clearing server_settings makes the next start treat the database as one
    // of the older back end and convert it; with the settings left in place the items stay as
    // stored.
    const auto store = [&](const std::vector<ItemAmountDto>& items, bool asAnOlderBackEnd) {
        ServerDatabase database(folder.Path() / LocalServer::kDatabaseFile);
        PlayerStateDto player = PlayerStates::Load(database, login.userId);
        player.hero->inventory->items = items;
        PlayerStates::Save(database, login.userId, player);
        database.Execute("INSERT OR REPLACE INTO kept_players (user_id, player) SELECT user_id, player FROM users");
        if (asAnOlderBackEnd) {
            database.Execute("DELETE FROM server_settings");
        }
    };
    // The conversion happens as a server starts, so each call starts one on the same folder. The
    // counts come in the order spins, boxes, legendary banners, rare banners, gold.
    const auto heldAfterAStart = [&] {
        LocalServer server(TestOptions(folder));
        RawClient raw(server.Start());
        const PlayerStateDto player = raw.State(login);
        return std::vector<int>{Held(*player.hero, kSpinItem), Held(*player.hero, kBoxItem),
                                Held(*player.hero, "currency_crusade_legendary"),
                                Held(*player.hero, "currency_crusade_rare"), Held(*player.hero, "currency_gold")};
    };

    store({{.itemId = "currency_crusade_legendary", .amount = 2},
           {.itemId = "currency_crusade_rare", .amount = 1},
           {.itemId = kSpinItem, .amount = 1},
           {.itemId = "currency_gold", .amount = 70}},
          true);
    // Two legendary banners become two spins beside the one already held, which makes 3. The rare
    // banner becomes one box, no banner is left, and the 70 gold is untouched.
    EXPECT_EQ(heldAfterAStart(), (std::vector<int>{3, 1, 0, 0, 70}));
    {
        // The server of the start above has closed by now. The kept copy is read straight from its
        // table, as the player's state read over the server does not show it.
        ServerDatabase database(folder.Path() / LocalServer::kDatabaseFile);
        auto kept = database.Prepare("SELECT player FROM kept_players WHERE user_id = ?");
        ASSERT_TRUE(kept.Bind(1, login.userId).Step());
        const PlayerStateDto player = FromJson<PlayerStateDto>(kept.Text(0));
        EXPECT_EQ(Held(*player.hero, kSpinItem), 3) << "the kept player comes back with its spins";
    }

    // Legendary banners won after the move are banners.
    store({{.itemId = "currency_crusade_legendary", .amount = 4}, {.itemId = kSpinItem, .amount = 3}}, false);
    // The 3 spins and 4 banners stay as stored, where a second conversion would give 7 and 0. The
    // gold is 0 because storing replaced the whole inventory.
    EXPECT_EQ(heldAfterAStart(), (std::vector<int>{3, 0, 4, 0, 0}));
}

}  // namespace
}  // namespace grix
