/*
 * Turns tournament state as the server sends it into progression records and checks what stands in
 * for fields that are absent. JSON is read into a DTO with FromJson, or a DTO is built by hand,
 * and then goes to the parser's free functions for the whole record, the list of opponents, a bout
 * or a single encounter. A bound TestPlayer supplies content and player where a function needs
 * them.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "messages/state/HeroChallengeStateDto.h"
#include "progress/herochallenge/HeroChallengeProgressionDataParser.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

namespace Parser = HeroChallengeProgressionDataParser;

TEST(HeroChallengeParser, ReadsAStateWithoutOpponentsAsNotYetJoined) {
    TestPlayer test;
    test.Bind();
    const auto state = FromJson<HeroChallengeStateDto>(R"({"tier": 2, "lineup": ["unit_fox"]})");
    std::shared_ptr<HeroChallengeProgressionData> record =
        Parser::GetHeroChallenge(state, test.content, test.player, {});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->tier, 2);
    EXPECT_TRUE(record->pickableBouts.empty());
    EXPECT_FALSE(record->bout);
    EXPECT_FALSE(record->HasJoined());
    EXPECT_EQ(record->lineup, std::vector<std::string>{"unit_fox"});
    // Neither id is in the JSON above, so these are the values that a state without them falls
    // back to.
    EXPECT_EQ(record->gmsPosterBlueprintId, "ui_gms_poster_tournament");
    EXPECT_EQ(record->gmsPanelBlueprintId, "ui_gms_panel_tournament");
    EXPECT_EQ(Parser::GetHeroChallenge(nullptr, test.content, test.player, {}), nullptr);
}

TEST(HeroChallengeParser, NumbersOpponentsByTheirPlaceAndLeavesNamesEmpty) {
    const auto state = FromJson<HeroChallengeStateDto>(
        R"({"possibleOpponents": [{"userId": "a", "boutPower": 5, "maxPointReward": 9, "avatar": "av"},
                                  {"userId": "b"}]})");
    const std::vector<HeroChallengePickableBoutData> bouts = Parser::GetPickableBouts(state.possibleOpponents);
    ASSERT_EQ(bouts.size(), 2u);
    // The JSON carries no index, so the position in the list is the source; the second opponent
    // has just a userId and still gets its entry.
    EXPECT_EQ(bouts[0].opponentIndex, 0);
    EXPECT_EQ(bouts[1].opponentIndex, 1);
    EXPECT_EQ(bouts[0].maxPointsReward, 9);
    EXPECT_EQ(bouts[0].avatarId, "av");
    EXPECT_TRUE(bouts[0].displayName.empty());
    EXPECT_FALSE(bouts[0].boutPowerIsBoosted);
}

TEST(HeroChallengeParser, ReadsEncounterStatusesIgnoringCase) {
    const struct {
        const char* status;
        EncounterStatus expected;
    } cases[] = {{"win", EncounterStatus::Win},
                 {"LOSS", EncounterStatus::Loss},
                 {"InProgress", EncounterStatus::InProgress},
                 {"Unknown", EncounterStatus::NotStarted},
                 {"", EncounterStatus::NotStarted}};
    for (const auto& c : cases) {
        HeroChallengeEncounterDto encounter;
        encounter.encounterStatus = c.status;
        // An encounter without an opponent yields nothing, as the last check shows, so one is set
        // here before the result is dereferenced.
        encounter.opponent.emplace();
        EXPECT_EQ(Parser::GetBoutEncounter(encounter)->status, c.expected) << c.status;
    }
    EXPECT_FALSE(Parser::GetBoutEncounter(HeroChallengeEncounterDto()));
}

TEST(HeroChallengeParser, KeepsMatchIndexesAndReadsOpponentsWithoutEquipment) {
    TestPlayer test;
    test.Bind();
    const auto bout = FromJson<BoutDto>(
        R"({"encounterSetId": "set", "pointReward": 4, "opponentIndex": 2, "opponent": {"userId": "rival", "level": 7},
            "encounters": [{"opponent": {}, "score": 1}, {"score": 2}, {"opponent": {}, "score": 3}]})");
    const std::optional<HeroChallengeBoutData> made = Parser::GetBout(bout, test.content);
    ASSERT_TRUE(made);
    // The second encounter has no opponent but must keep its slot: dropping it would leave two
    // entries and move the score of 3 from index 2 to index 1.
    ASSERT_EQ(made->encounters.size(), 3u);
    EXPECT_EQ(made->encounters[2].score, 3);
    EXPECT_EQ(made->opponent.level, 7);
    EXPECT_EQ(made->opponent.totalEquipmentLevel, 0);
    ASSERT_TRUE(made->opponent.equipment);
    EXPECT_TRUE(made->opponent.displayName.empty());
    EXPECT_EQ(made->opponentIndex, 2);
}

}  // namespace
}  // namespace grix
