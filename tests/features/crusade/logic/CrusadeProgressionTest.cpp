/*
 * Checks the rules that CrusadeProgression applies on the client before a request goes out. The
 * fixture registers one crusade in the test content, and each test calls Make before it touches
 * the progression or the player. A refusal reaches the callback during the call itself and leaves
 * the sent list empty, whereas an accepted start leaves the callback silent and a message in that
 * list.
 */
#include <gtest/gtest.h>

#include "content/modes/CrusadesConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/crusade/logic/CrusadeProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class CrusadeProgressionTest : public testing::Test {
protected:
    // The content keeps the address of config, so a test can still change the member after this
    // point and the crusade sees it.
    CrusadeProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        config.crusadeProgressId = "crusade_rare";
        config.tiers.emplace_back();
        testProgression.Content().crusades->crusades["crusade_rare"] = &config;
    }

    /// The error code and message, or "sent".
    std::string Start(bool cheatStart) {
        std::string result;
        testProgression.progression->crusadeProgression->StartNewCrusade(
            "crusade_rare",
            [&result](std::optional<StartCrusadeResponseDto>, MaybeError error) {
                // An answer without an error would give "answered", which keeps it apart from a
                // request that is still waiting for its reply.
                result = error ? error->ErrorCode() + " " + error->Message() : "answered";
            },
            cheatStart);
        // Still empty here means that no callback ran during the call, so nothing refused the
        // start locally.
        return result.empty() ? "sent" : result;
    }

    TestProgression testProgression;
    CrusadeConfig config;
};

TEST_F(CrusadeProgressionTest, AStartThatTheRulesRefuseGoesOutOnlyAsACheat) {
    // Without attempts in its start cooldown a new crusade may not start.
    config.startCrusadeCooldown = CooldownConfig{.duration = TimeSpan::FromHours(1), .maxActivations = -1};
    testProgression.Make();
    testProgression.Player().crusades.GetCrusade("crusade_rare", true)->startCrusadeCooldownState.numActivations = 5;

    TestLog::ExpectError("Can't start crusade yet");
    EXPECT_EQ(Start(false), "NOT_ALLOWED Can't start crusade yet");
    EXPECT_TRUE(testProgression.Sent().empty());

    EXPECT_EQ(Start(true), "sent");
    // The whole list is compared, so a message from the refused first start would show up here as
    // an extra entry.
    ASSERT_EQ(testProgression.SentTypes(), std::vector<std::string>{"START_CRUSADE_2"});
    EXPECT_TRUE(testProgression.Sent()[0]->cheatData.has_value());
}

TEST_F(CrusadeProgressionTest, AnUnknownCrusadeOrAnUnfinishedSetIsRefusedLocally) {
    testProgression.Make();
    CrusadeProgression& crusades = *testProgression.progression->crusadeProgression;
    // The unknown id is reported twice in the log, once by the lookup and once by the start that
    // needed its result, so both errors are announced beforehand.
    TestLog::ExpectError("Failed to get crusade progress: nowhere");
    TestLog::ExpectError("No crusade progress");
    std::string result;
    crusades.StartNewCrusade(
        "nowhere", [&result](std::optional<StartCrusadeResponseDto>, MaybeError error) { result = error->Message(); },
        false);
    EXPECT_EQ(result, "No crusade progress");

    // This crusade is known but has no set completed. The variable still holds the text of the
    // refusal above, so the new text also proves that this callback ran.
    crusades.ClaimSetReward("crusade_rare", [&result](const MaybeError& error, std::shared_ptr<RewardResult>) {
        result = error->Message();
    });
    EXPECT_EQ(result, "Set is not completed");
    EXPECT_TRUE(testProgression.Sent().empty());
}

}  // namespace
}  // namespace grix
