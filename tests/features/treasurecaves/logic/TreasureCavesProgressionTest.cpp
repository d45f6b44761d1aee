/*
 * Claims a cave's set through TreasureCavesProgression and checks the request sent, the answer
 * given to the callback and the cave's stored progress. A set that is not complete is refused
 * locally, while a complete one goes to the test back end and the cave moves on only once that
 * confirms. The claim stays pending until the services are run, which lets a test look at the cave
 * before and after the answer.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/modes/TreasureCavesConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/treasurecaves/logic/TreasureCavesProgression.h"
#include "progress/caves/TreasureCaveProgressionData.h"
#include "progress/caves/TreasureCavesProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class TreasureCavesProgressionTest : public testing::Test {
protected:
    TreasureCavesProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        config.treasureCaveProgressId = "cave_rare";
        TreasureCavesTierConfig& tier = config.tiers.emplace_back();
        // Two sets give a claim of set 0 somewhere to move to. With one encounter in each,
        // encounterIndex 1 already means that the set is complete.
        tier.sets.resize(2);
        for (TreasureCavesSetConfig& set : tier.sets) {
            set.encounters.resize(1);
        }
        // The content keeps a pointer to the fixture's config, entered before Make so that the
        // player's cave can be fetched by this id afterwards.
        testProgression.Content().treasureCaves->treasureCaves["cave_rare"] = &config;
        testProgression.Make();
        cave = testProgression.Player().treasureCaves.GetTreasureCave("cave_rare");
    }

    TreasureCavesProgression& Caves() { return *testProgression.progression->treasureCavesProgression; }

    TestProgression testProgression;
    TreasureCaveConfig config;
    std::shared_ptr<TreasureCaveProgressionData> cave;
};

TEST_F(TreasureCavesProgressionTest, ASetThatIsNotCompleteIsRefusedWithoutTheServer) {
    ASSERT_NE(cave, nullptr);
    std::optional<std::string> answer;
    TestLog::ExpectError("TreasureCavesProgression Trying to claim set that is not completed");
    // The cave is still at encounter 0 of 1. The services are not run here, so the answer has to
    // come from within the call itself.
    Caves().ClaimSet(*cave, [&](const MaybeError& error, const std::shared_ptr<RewardResult>&) {
        answer = error ? error->ErrorCode() + " " + error->Message() : "ok";
    });
    EXPECT_EQ(answer, "NOT_ALLOWED Set is not completed");
    EXPECT_FALSE(Caves().IsClaimingSet());
    EXPECT_TRUE(testProgression.Sent().empty());
}

TEST_F(TreasureCavesProgressionTest, AConfirmedClaimMovesTheCaveToItsNextSet) {
    ASSERT_NE(cave, nullptr);
    cave->encounterIndex = 1;
    cave->highestScoreOnCurrentSet = 40;
    bool answered = false;
    Caves().ClaimSet(*cave, [&](const MaybeError& error, const std::shared_ptr<RewardResult>&) {
        EXPECT_FALSE(error);
        answered = true;
    });
    EXPECT_TRUE(Caves().IsClaimingSet());
    ASSERT_EQ(testProgression.SentTypes(), std::vector<std::string>{"CLAIM_TREASURE_CAVES_SET_REWARD_2"});
    // The request names the set being claimed, 0, not the one that follows. Parsing both sides
    // keeps the spacing of the text out of the comparison.
    EXPECT_EQ(JsonValue::Parse(testProgression.Sent()[0]->eventData.text),
              JsonValue::Parse(R"({"treasureCaveProgressId":"cave_rare","tierIndex":0,"setIndex":0})"));
    EXPECT_EQ(cave->setIndex, 0) << "nothing changes before the answer";

    ASSERT_TRUE(testProgression.services.Run([&] { return answered; }));
    EXPECT_FALSE(Caves().IsClaimingSet());
    EXPECT_EQ(cave->setIndex, 1);
    EXPECT_EQ(cave->encounterIndex, 0);
    EXPECT_EQ(cave->highestScoreOnCurrentSet, 0);
    // This holds the index of the set just claimed, so it is 0 while setIndex has gone on to 1.
    EXPECT_EQ(cave->highestSetClaimed, 0);
}

TEST_F(TreasureCavesProgressionTest, AClaimThatTheServerRefusesLeavesTheCaveOnItsSet) {
    ASSERT_NE(cave, nullptr);
    cave->encounterIndex = 1;
    cave->highestScoreOnCurrentSet = 40;
    // The failure is set up before the claim, so the request is sent as usual and the refusal
    // comes back as its answer.
    testProgression.services.backEnd.SetFailure("CLAIM_TREASURE_CAVES_SET_REWARD_2", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");
    std::optional<std::string> answer;
    Caves().ClaimSet(*cave, [&](const MaybeError& error, const std::shared_ptr<RewardResult>& result) {
        EXPECT_EQ(result, nullptr);
        answer = error ? error->ErrorCode() : "ok";
    });

    ASSERT_TRUE(testProgression.services.Run([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, "NOT_ALLOWED");
    // The pending flag has to fall on a refusal as well as on a success, or the progression would
    // go on reporting a claim in progress.
    EXPECT_FALSE(Caves().IsClaimingSet());
    EXPECT_EQ(cave->setIndex, 0);
    EXPECT_EQ(cave->encounterIndex, 1);
    EXPECT_EQ(cave->highestScoreOnCurrentSet, 40);
}

}  // namespace
}  // namespace grix
