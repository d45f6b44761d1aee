/*
 * Checks that LiveEventStateValidator tells a local live-event record from the server's and logs
 * what differs. Receive comes first in each test, as it fills both sides from the same JSON with
 * the conversion the sync uses. A test then changes one side, through Local or directly in the
 * server object, and calls Validate, which gives false on a difference. Log lines show which field
 * was found, and their absence shows what does not count as a difference.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/files/Json.h"
#include "messages/state/HeroChallengeStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/LiveEventStateValidator.h"
#include "services/sync/ResponseDtoTranslator.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

/// The server's live events, and the local record made from them as the sync makes it, for a test to change.
class LiveEventValidation : public testing::Test {
protected:
    // Stops with an exception when the conversion yields no events, because value() is called on
    // its result. The server object stays a member since Validate reads it again later.
    void Receive(const std::string& json) {
        server = Json::DeserializeObject<LiveEventsPlayerStateDto>(json, "");
        test.player.liveEvents.liveEvents =
            GameStateSynchronizer::GetLiveEventsProgressionData(&server.liveEvents, test.player, test.content, nullptr)
                .value();
        // Exhaustion limits are kept beside the events, keyed by event id, and need a step of
        // their own. Entries are overwritten by id and not cleared first.
        for (const auto& [id, config] : server.unitExhausts) {
            test.player.liveEvents.unitExhaustionConfigs[id] = *ResponseDtoTranslator::GetExhaustedUnitsConfig(config);
        }
    }

    // The result of the lookup is dereferenced unchecked, so the id must belong to an event that
    // Receive has put into the record.
    LiveEventProgressionData& Local(const std::string& id) { return *test.player.liveEvents.GetLiveEvent(id); }

    bool Validate() { return LiveEventStateValidator::Validate(&server, test.player.liveEvents, test.player); }

    TestPlayer test;
    LiveEventsPlayerStateDto server;
};

// One event with one encounter, and exhaustion limits under the same id. The encounter names no
// rarity, which the validator then treats as common.
constexpr std::string_view kEncounterEvent = R"({"liveEvents": [{"liveEventId": "e1", "type": "BossArena",
    "startsOn": "1", "config": {"encounters": [{"levelId": "l1", "numStarted": 2, "scorePoolContributorId": "c",
    "scorePoolIds": ["p"], "maxLoot": {"groups": [{"items": ["a", "b"], "max": 3}]}}]}}],
    "unitExhausts": {"e1": {"unitExhaustedCooldown": 90000, "numUnitsExhaustedOnWin": 2}}})";

TEST_F(LiveEventValidation, WhatTheServerSentLastAgreesWithItself) {
    Receive(std::string(kEncounterEvent));

    // The other tests rest on this one: if the conversion itself caused a difference, their failed
    // validations would prove nothing.
    EXPECT_TRUE(Validate());
    EXPECT_TRUE(TestLog::Lines(TestLog::Level::Warning).empty());
}

TEST_F(LiveEventValidation, EveryEncounterDifferenceIsLogged) {
    Receive(std::string(kEncounterEvent));
    // A reference into the local record, so the changes below act on what Validate reads.
    LiveEventEncounterProgressionData& encounter = *Local("e1").encounters[0];
    encounter.numStarted = 3;
    encounter.rarity = Rarity::Epic;
    // The same two items in reverse order. This must not be reported, as the last check shows:
    // loot items are compared without regard to order.
    encounter.maxLoot->groups[0].items = {"b", "a"};

    EXPECT_FALSE(Validate());

    // Both lines are present, so the comparison goes on after the first difference it finds.
    EXPECT_TRUE(TestLog::Contains("LiveEvent: e1 NumStarted out of sync, client \"3\" server \"2\""));
    EXPECT_TRUE(TestLog::Contains("LiveEvent: e1 Rarity out of sync, client \"epic\" server \"common\""));
    EXPECT_FALSE(TestLog::Contains("Max Loot"));
}

TEST_F(LiveEventValidation, ExhaustionCooldownIsComparedInMilliseconds) {
    Receive(std::string(kEncounterEvent));
    // The server sends 90000 milliseconds, which the conversion turns into 90 seconds. Comparing
    // the two in different units would report a difference that does not exist.
    EXPECT_EQ(test.player.liveEvents.unitExhaustionConfigs.at("e1").unitExhaustedCooldown, TimeSpan::FromSeconds(90));
    test.player.liveEvents.unitExhaustionConfigs.at("e1").numUnitsExhaustedOnWin = 1;

    EXPECT_FALSE(Validate());
    EXPECT_TRUE(TestLog::Contains("e1NumUnitsExhaustedOnWin out of sync"));
    EXPECT_FALSE(TestLog::Contains("UnitExhaustedCooldown"));
}

TEST_F(LiveEventValidation, EventsTheClientLacksAreSkippedButTheirChildrenCompared) {
    Receive(R"({"liveEvents": [{"liveEventId": "parent", "type": "Season", "startsOn": "1", "config": {},
        "childEvents": [{"liveEventId": "child", "type": "Season", "startsOn": "1",
                         "config": {"clientProperties": {"PopupShown": "true"}}}]}]})");
    // Removes the parent alone. The server nests the child inside it, but the local record holds
    // the child as an entry of its own, so Local still finds it.
    test.player.liveEvents.liveEvents.erase(test.player.liveEvents.liveEvents.begin());
    // The server sends the flag as the text "true" among the client properties, so false here is a
    // real difference.
    Local("child").seasonalEventPopupShown = false;

    EXPECT_FALSE(Validate());
    EXPECT_TRUE(TestLog::Contains("seasonalEventPopupShownchild out of sync"));
}

TEST_F(LiveEventValidation, QuestsCompareTheirStatusAndObjectives) {
    Receive(R"({"liveEvents": [{"liveEventId": "e1", "type": "Season", "startsOn": "1", "config": {"quests": {
        "numClaimedQuests": 1, "states": [
            {"questId": "q1", "questStatus": "ACTIVE", "objectives": [{"type": "UseSpells", "usedSpells": 2},
                {"type": "HeroLevel"}, {"type": "Dance"}, {"type": "OtherPlayers"}]},
            {"questId": "q2", "questStatus": "CLAIMED"}]}}}]})");
    // The test content has no config for q1 and q2, so errors about that are let through.
    TestLog::AllowErrors("unknown quest config");

    // An objective type the validator does not know is logged but does not count as a difference.
    EXPECT_TRUE(Validate());
    EXPECT_TRUE(TestLog::Contains("Unrecognized quest objective type: Dance"));
    // Referred players' completions, which the state holds in a section of their own.
    EXPECT_FALSE(TestLog::Contains("Unrecognized quest objective type: OtherPlayers"));

    LiveEventQuestsProgressionData& quests = *Local("e1").quests;
    (*quests.states.at("q1")->objectivesProgress)[0].progress = 3;
    // A claimed quest counts as not started on the server's side, so setting this makes the two
    // differ. The log spells booleans as True and False.
    quests.states.at("q2")->started = true;
    EXPECT_FALSE(Validate());
    EXPECT_TRUE(TestLog::Contains("Quest: q1 (liveEventId: e1) UseSpells out of sync, client \"3\" server \"2\""));
    EXPECT_TRUE(TestLog::Contains("Quest: q2 (liveEventId: e1) started out of sync, client \"True\" server \"False\""));
}

TEST_F(LiveEventValidation, AnEndedQuestThatWasNeverCompletedMayBeGoneFromTheServer) {
    Receive(R"({"liveEvents": [{"liveEventId": "e1", "type": "Season", "startsOn": "1", "config": {"quests": {
        "states": [{"questId": "q1", "questStatus": "CLAIMED"}, {"questId": "old", "questStatus": "CLAIMED",
                    "endsOn": "2"}]}}}]})");
    TestLog::AllowErrors("unknown quest config");
    // Taken from the server after the conversion, so the local record still holds the quest. It
    // has an end time and no completion, and that lets its absence pass.
    server.liveEvents[0].config->quests->states.pop_back();

    EXPECT_TRUE(Validate());
}

TEST_F(LiveEventValidation, GuildChallengeOnTheServerOnlyDiffers) {
    Receive(R"({"liveEvents": [{"liveEventId": "e1", "type": "GuildChallenge", "startsOn": "1", "config": {}}]})");
    // Both objects are left empty: presence on one side is enough to differ, whatever the
    // contents.
    server.liveEvents[0].config->liveEventGameModes.emplace().guildChallenge.emplace();

    EXPECT_FALSE(Validate());
    EXPECT_TRUE(
        TestLog::Contains("Not/Null mismatch for: Live Event Guild Challenge game mode data for: e1 "
                          "clientGuildChallengeState"));
}

TEST_F(LiveEventValidation, ScoreLanesOnOneSideOnlyDiffer) {
    Receive(R"({"liveEvents": [{"liveEventId": "e1", "type": "Season", "startsOn": "1",
        "config": {"scoreRewardsLanes": [{"scoreTierRewardId": "lane", "claimableRewards": [{"scoreIndex": 2}]}]}}]})");
    // Confirms that the lane agrees after the conversion, so the failures below come from the
    // changes made to it.
    EXPECT_TRUE(Validate());

    // The server's scoreIndex of 2 is held locally as scoreTierIndex, so 1 differs. The log gives
    // the path to the entry, with its index 0.
    Local("e1").scoreRewardLanes[0].claimableRewards->at(0).scoreTierIndex = 1;
    EXPECT_FALSE(Validate());
    EXPECT_TRUE(TestLog::Contains("LiveEvent: e1 scoreRewards.claimableRewards.0.scoreTierIndex out of sync"));

    TestLog::ExpectError("Client scoreRewardLanes is null but not server");
    // An empty local list is treated as a missing one while the server still has its lane, and
    // this is logged as an error.
    Local("e1").scoreRewardLanes.clear();
    EXPECT_FALSE(Validate());
}

TEST_F(LiveEventValidation, HeroChallengeBoutsCompareTheirEncountersIndexByIndex) {
    Receive(R"({"liveEvents": [{"liveEventId": "e1", "type": "Season", "startsOn": "1", "config": {}}]})");
    // Added after Receive, so the conversion has no part in it. The local side is built by hand
    // below and must match field by field.
    server.liveEvents[0].config->liveEventGameModes.emplace().heroChallenge =
        Json::DeserializeObject<HeroChallengeStateDto>(R"({"tier": 2, "bout": {"encounterSetId": "set",
            "opponent": {"userId": "rival", "level": 7},
            "encounters": [{"encounterStatus": "WIN", "score": 3, "opponent": {"units": [
                {"unitId": "fox", "rank": 1, "statues": {"Right": "idol"}}, {"unitId": "owl"}]}}]}})",
                                                       "");
    auto& challenge = Local("e1").heroChallenge = std::make_shared<HeroChallengeProgressionData>();
    challenge->tier = 2;
    HeroChallengeBoutData& bout = challenge->bout.emplace();
    bout.encounterSetId = "set";
    bout.opponent.userId = "rival";
    bout.opponent.level = 7;
    HeroChallengeEncounterData& encounter = bout.encounters.emplace_back();
    encounter.status = EncounterStatus::Win;
    encounter.score = 3;
    // The statue under Right is matched with the first local idol, and the empty second slot with
    // the statue the server does not send. The owl leaves its other fields at their defaults on
    // both sides.
    encounter.opponent.units = {UnitInfo{.unitId = "fox", .rank = 1, .idols = {"idol", ""}}, UnitInfo{.unitId = "owl"}};
    EXPECT_TRUE(Validate());

    // The same units in another order do differ, unlike loot items. Index 0 now holds the owl
    // locally and the fox on the server.
    std::swap(encounter.opponent.units[0], encounter.opponent.units[1]);
    EXPECT_FALSE(Validate());
    EXPECT_TRUE(
        TestLog::Contains("Hero challenge encounter Encounter opponent, Unit infos, unitId out of sync, "
                          "client \"owl\" server \"fox\""));
}

}  // namespace
}  // namespace grix
