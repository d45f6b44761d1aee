/*
 * Feeds JSON guild challenge messages through the parser and checks the progression data that
 * comes out. The fixture fixes the device clock and fills the guild content, Message writes a
 * challenge with five visible line-ups in team1 and four hidden ones in team2, and Parse hands it
 * over with an event end two days after the start. Tests bend the message either through extra
 * JSON text or by changing the DTO once it is read. A refused message shows as a null result plus
 * a logged error, which the tests announce to the log helper beforehand.
 */
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/guilds/GuildConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/guild/GuildChallengeProgressionDataParser.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

namespace Parser = GuildChallengeProgressionDataParser;

const DateTime kStart(2026, 6, 1, 12, 0, 0);

// The messages carry their times as text in Unix milliseconds, so the result goes between quotes
// in the JSON.
std::string Millis(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// One bout per defender, each with one line-up; `hidden` leaves the line-up's hit points and units out.
std::string Bouts(const std::vector<std::string>& defenders, bool hidden) {
    std::string bouts;
    for (const std::string& defender : defenders) {
        // Hidden is an empty object and not an empty units list, because the parser treats a
        // line-up that was left out differently from one sent without units.
        const std::string encounter =
            hidden ? R"({})" : R"({"hp": 100, "currentHp": 80, "units": [{"unitId": "unit_fox"}]})";
        // Doubled braces come out of fmt as single ones, and the first placeholder takes the comma
        // that parts a bout from the one before it. The defender's id also names the set and the
        // avatar: "foe2" gives "set-foe2" and "av-foe2", which lets a test see whose avatar was
        // picked.
        bouts += fmt::format(R"({}{{"encounterSetId": "set-{}", "opponent": {{"userId": "{}", "avatar": "av-{}"}},
                               "encounters": [{}]}})",
                             bouts.empty() ? "" : ",", defender, defender, defender, encounter);
    }
    return "[" + bouts + "]";
}

class GuildChallengeParser : public testing::Test {
protected:
    GuildChallengeParser() {
        engine::DeviceClock::Set(kStart);
        GuildChallengeConfig& config = test.content.guild->guildChallenge.emplace();
        FortificationConfig& defence = config.fortifications["def"];
        defence.fortificationConfigId = "def";
        // The scaling test derives its numbers from this maximum: 2000 becomes 500 for five bouts
        // and 400 for four.
        defence.maxPoints = 2000;
        defence.tiers = {{.tierIndex = 0, .minPoints = 0}, {.tierIndex = 1, .minPoints = 1000}};
        config.fortifications["off"].fortificationConfigId = "off";
        test.Bind();
    }

    // `extra` lands behind team2, just before the closing brace, so it has to start with a comma,
    // as in `, "useLowestDefensiveTier": true`. `myTeam` goes in as it is, which lets a test name
    // a team that the message does not have.
    GuildChallengeDto Message(const std::string& myTeam, const std::string& extra = "") {
        // Preparation ends one hour and the duels one day after kStart, both ahead of the event
        // end that Parse passes in. team2 has no events entry, so team1 alone brings a team
        // channel.
        const std::string text = fmt::format(
            R"({{"guildChallengeId": "gc-1", "myTeam": "{}", "preparationPhaseEndsOn": "{}",
                "startDuelEndsOn": "{}", "encounterTimeout": {{"minutes": 10}},
                "defensiveFortificationConfigId": "def", "offensiveFortificationConfigId": "off",
                "events": {{"channelId": "gc-channel", "lastEventId": 7}},
                "team1": {{"guildId": "g1", "teamName": "One", "events": {{"channelId": "t1", "lastEventId": 3}},
                          "bouts": {}}},
                "team2": {{"guildId": "g2", "teamName": "Two", "bouts": {}}}{}}})",
            myTeam, Millis(kStart + TimeSpan::FromHours(1)), Millis(kStart + TimeSpan::FromDays(1)),
            Bouts({"me", "ally", "third", "fourth", "fifth"}, false), Bouts({"foe", "foe2", "foe3", "foe4"}, true),
            extra);
        return FromJson<GuildChallengeDto>(text);
    }

    // `properties` may be null, which leaves the seen flags at their defaults. The player is "me",
    // who defends in team1 whichever team the message calls the player's own.
    std::shared_ptr<GuildChallengeProgressionData> Parse(const GuildChallengeDto& message,
                                                         const OrderedMap<std::string, std::string>* properties) {
        return Parser::GetGuildChallenge("event-1", kStart + TimeSpan::FromDays(2), message, properties, test.content,
                                         test.player, "me");
    }

    TestPlayer test;
};

TEST_F(GuildChallengeParser, TellsTheTeamsApartAndTheResult) {
    for (const char* myTeam : {"team1", "team2"}) {
        SCOPED_TRACE(myTeam);
        GuildChallengeDto message = Message(myTeam);
        // Running it both ways round shows that the own side follows myTeam and not the place in
        // the message.
        const std::string other = std::string(myTeam) == "team1" ? "team2" : "team1";
        message.winner = myTeam;
        std::shared_ptr<GuildChallengeProgressionData> challenge = Parse(message, nullptr);
        ASSERT_NE(challenge, nullptr);
        EXPECT_EQ(challenge->ownTeam.teamString, myTeam);
        EXPECT_EQ(challenge->opponentTeam.teamString, other);
        EXPECT_TRUE(challenge->ownTeam.isOwnTeam);
        EXPECT_EQ(challenge->result, GuildChallengeResult::Victory);
        // The winner is compared with the own team: the other team's name is a loss, while an
        // empty winner is Unknown and not a loss.
        EXPECT_EQ(Parser::GetGuildChallengeResult(other, myTeam), GuildChallengeResult::Loss);
        EXPECT_EQ(Parser::GetGuildChallengeResult("", myTeam), GuildChallengeResult::Unknown);
    }
    std::shared_ptr<GuildChallengeProgressionData> challenge = Parse(Message("team1"), nullptr);
    EXPECT_EQ(challenge->ownTeam.guildId, "g1");
    EXPECT_EQ(challenge->longPollingChannelData->channelId, "gc-channel");
    EXPECT_EQ(challenge->longPollingChannelData->lastEventId, 7);
    // One message yields two channels: the challenge's from the top-level events and the team's
    // from the entry inside team1.
    EXPECT_EQ(challenge->ownTeam.longPollingChannelData->channelId, "t1");
    EXPECT_EQ(challenge->encounterTimeout, TimeSpan::FromMinutes(10));
    EXPECT_EQ(challenge->gmsPosterBlueprintId, "ui_gms_poster_guild_challenge");
    EXPECT_EQ(challenge->challengeStartedPopupPromotionalAssetId, "guildchallenge_started_popup");
    EXPECT_EQ(challenge->myUserId, "me");
}

TEST_F(GuildChallengeParser, RefusesMessagesWithoutATeamOrBouts) {
    TestLog::ExpectError("Unable to determine which guild challenge team");
    // This text is part of both the enemy's and the own message, so it matches the two refusals
    // for empty bouts below.
    TestLog::ExpectError("bouts are empty event-1");
    GuildChallengeDto unknownTeam = Message("team3");
    EXPECT_EQ(Parse(unknownTeam, nullptr), nullptr);
    EXPECT_TRUE(
        TestLog::Contains("Unable to determine which guild challenge team belongs to player in event. Not adding "
                          "event. event-1"));

    GuildChallengeDto noBouts = Message("team2");
    // team1 is emptied in both cases; myTeam alone decides whether that is the enemy's side or the
    // own, and so which error is logged.
    noBouts.team1->bouts.clear();
    EXPECT_EQ(Parse(noBouts, nullptr), nullptr);
    EXPECT_TRUE(TestLog::Contains("enemy's bouts are empty event-1"));
    noBouts = Message("team1");
    noBouts.team1->bouts.clear();
    EXPECT_EQ(Parse(noBouts, nullptr), nullptr);
    EXPECT_TRUE(TestLog::Contains("Own bouts are empty event-1"));

    GuildChallengeDto noTime = Message("team1");
    // A time that cannot be read is not refused with null like the cases above: the exception
    // reaches the caller.
    noTime.startDuelEndsOn.clear();
    EXPECT_THROW(Parse(noTime, nullptr), std::invalid_argument);
}

TEST_F(GuildChallengeParser, FillsHiddenLineupsOnlyWhenTheServerLeavesThemOut) {
    std::shared_ptr<GuildChallengeProgressionData> challenge = Parse(Message("team1"), nullptr);
    const GuildChallengeEncounterData& hidden = *challenge->opponentTeam.bouts[0]->encounters[0];
    // Without a units entry the parser puts in one hit point and four units that have no id. The
    // own line-up arrived with its single unit and keeps just that one.
    EXPECT_EQ(hidden.hp, 1);
    EXPECT_EQ(hidden.currentHp, 1);
    ASSERT_EQ(hidden.units.size(), 4u);
    EXPECT_TRUE(hidden.units[0].unitId.empty());
    EXPECT_EQ(challenge->ownTeam.bouts[0]->encounters[0]->units.size(), 1u);

    // This line-up lacks hp just as the hidden one did, so the units entry makes the difference:
    // present but empty, it stays at zero hit points and gets no units filled in.
    const GuildChallengeEncounterDto empty = FromJson<GuildChallengeEncounterDto>(R"({"units": []})");
    const std::shared_ptr<GuildChallengeEncounterData> sent = Parser::GetGuildChallengeEncounter(empty, test.content);
    EXPECT_EQ(sent->hp, 0);
    EXPECT_TRUE(sent->units.empty());
}

TEST_F(GuildChallengeParser, ScalesTheDefenceToTheTeamOrTheSmallerTeam) {
    std::shared_ptr<GuildChallengeProgressionData> own = Parse(Message("team1"), nullptr);
    // The maximum is scaled by the team's number of bouts over 20: five give 2000 * 5 / 20 = 500,
    // four give 400.
    EXPECT_EQ(own->ownTeam.defensiveFortificationConfig->maxPoints, 2000 * 5 / 20);
    EXPECT_EQ(own->opponentTeam.defensiveFortificationConfig->maxPoints, 2000 * 4 / 20);
    EXPECT_EQ(own->ownTeam.offensiveFortificationConfig->fortificationConfigId, "off");

    // With the flag set both sides take the count of the smaller team, so the own maximum drops
    // from 500 to 400 while the opponents' stays.
    std::shared_ptr<GuildChallengeProgressionData> lowest =
        Parse(Message("team1", R"(, "useLowestDefensiveTier": true)"), nullptr);
    EXPECT_EQ(lowest->ownTeam.defensiveFortificationConfig->maxPoints, 2000 * 4 / 20);
    EXPECT_EQ(lowest->opponentTeam.defensiveFortificationConfig->maxPoints, 2000 * 4 / 20);
}

TEST_F(GuildChallengeParser, ReadsSeenFlagsAndClampsParticipation) {
    TestLog::ExpectError("Current participation higher than max");
    OrderedMap<std::string, std::string> properties;
    // Properties are text: "true" sets a flag, and the phase comes as its number, here 3 for
    // Duels. The preparation flag has no entry and stays false.
    properties["GuildChallengeRedDotFightingPhaseSeen"] = "true";
    properties["GuildChallengeLastShownPhaseInTransitionPopup"] = "3";
    // 12 of 10 is cut to 10 of 10 and logged, but the challenge is kept.
    std::shared_ptr<GuildChallengeProgressionData> challenge =
        Parse(Message("team1", R"(, "participation": {"current": 12, "max": 10})"), &properties);
    EXPECT_TRUE(TestLog::Contains("Current participation higher than max"));
    EXPECT_TRUE(challenge->redDotFightingPhaseSeen);
    EXPECT_FALSE(challenge->redDotPreparationPhaseSeen);
    EXPECT_EQ(challenge->lastShownPhaseInTransitionPopup, GuildChallengePhase::Duels);
    EXPECT_EQ(challenge->participation, (Participation{.current = 10, .max = 10}));

    std::shared_ptr<GuildChallengeProgressionData> plain = Parse(Message("team1"), nullptr);
    EXPECT_FALSE(plain->redDotFightingPhaseSeen);
    EXPECT_EQ(plain->lastShownPhaseInTransitionPopup, GuildChallengePhase::Unknown);
}

TEST_F(GuildChallengeParser, LinksAttackersAndHardestHittersToTheOtherTeam) {
    TestLog::ExpectError("Unknown user: stranger");
    GuildChallengeDto message = Message("team1");
    // This is the bout of "me", attacked by foe2, whose avatar has to be found among the other
    // team's bouts. The stranger defends in neither team.
    GuildChallengeEncounterDto& defended = message.team1->bouts[0].encounters[0];
    defended.activeEncounter = FromJson<GuildChallengeActiveEncounterDto>(
        fmt::format(R"({{"userId": "foe2", "startedOn": "{}", "gameRoundId": "round"}})", Millis(kStart)));
    defended.mostDamageEntry = FromJson<GuildChallengeEncounterMostDamageDto>(R"({"userId": "stranger"})");
    message.team1->bouts[1].encounters[0].mostDamageEntry =
        FromJson<GuildChallengeEncounterMostDamageDto>(R"({"userId": "foe3"})");

    std::shared_ptr<GuildChallengeProgressionData> challenge = Parse(message, nullptr);
    EXPECT_TRUE(TestLog::Contains("Unknown user: stranger"));
    const GuildChallengeEncounterData& attacked = *challenge->ownTeam.bouts[0]->encounters[0];
    ASSERT_TRUE(attacked.activeEncounter);
    EXPECT_TRUE(attacked.activeEncounter->wasReceivedFromServer);
    ASSERT_TRUE(attacked.activeEncounter->attackingUser);
    EXPECT_EQ(attacked.activeEncounter->attackingUser->avatar, "av-foe2");
    // An unknown user costs the avatar and a logged error; the entry for the most damage and the
    // rest of the challenge are still there.
    EXPECT_TRUE(attacked.mostDamage->avatarId.empty());
    EXPECT_EQ(challenge->ownTeam.bouts[1]->encounters[0]->mostDamage->avatarId, "av-foe3");
}

}  // namespace
}  // namespace grix
