/*
 * Runs CrusadeSynchronizer against a test back end, through a client and an event service wired up
 * as members. A call queues an event at once, which a test can read with Sent, and the reply
 * arrives while Run keeps updating the client. The fixture and the player share one crusade
 * object, so whatever a reply changes there can be checked directly.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/JsonValue.h"
#include "content/modes/CrusadesConfig.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/device/DeviceClock.h"
#include "features/crusade/logic/CrusadeSynchronizer.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

class CrusadeSynchronizerTest : public testing::Test {
protected:
    CrusadeSynchronizerTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        test.Bind();
        crusade = std::make_shared<CrusadeProgressionData>();
        crusade->crusadeProgressId = "crusade_rare";
        crusade->OnLoad(test.player);
        // The config is filled in and registered in the content before InitModel below is given
        // that content.
        config.crusadeProgressId = "crusade_rare";
        config.spinItem = &test.AddItem("spin");
        config.creatureBoxItem = &test.AddItem("box");
        config.tiers.emplace_back();
        test.content.crusades->crusades["crusade_rare"] = &config;
        crusade->InitModel(test.content);
        // The player gets a second pointer to the same object, not a copy, so assertions on the
        // fixture's crusade see what the synchronizer did to the player's.
        test.player.crusades.crusades.push_back(crusade);
    }

    // Updates the client before each look at the condition, since replies are delivered by that
    // update. The result tells whether the condition was met, so callers assert on it before they
    // read what a callback left behind.
    bool Run(const std::function<bool()>& condition) {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            return condition();
        });
    }

    // This is the live queue, not a snapshot. The tests read it straight after a call, before Run
    // lets the client work on it.
    const std::vector<GameEvent>& Sent() { return client.Api().GetGameEventQueueProcessor().QueuedEvents(); }

    TestPlayer test;
    TestBackEnd backEnd;
    // From here the order of declaration matters, because members are initialised in that order:
    // the client needs the back end's address, the sender and the events need the client, and the
    // synchronizer needs the events.
    TestSdkClient client{backEnd.Url()};
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService events{client.Api(),   sender, test.settings, buildSettings, RoutineStarter::Shared(),
                            serviceSettings};
    CrusadeSynchronizer synchronizer{events, test.player, test.content};
    CrusadeConfig config;
    std::shared_ptr<CrusadeProgressionData> crusade;
};

TEST_F(CrusadeSynchronizerTest, ASecondSetClaimWhileOneIsInFlightIsRefusedAtOnce) {
    backEnd.SetResponseData("CLAIM_CRUSADE_SET_REWARD_2", R"({"rewardResult":{}})");
    std::vector<std::string> answers;
    synchronizer.ClaimSetReward("crusade_rare", [&](const MaybeError& error, std::shared_ptr<RewardResult>) {
        answers.push_back(error ? error->ErrorCode() : "ok");
    });
    // The first claim has had no update yet and so is still open when this one comes in.
    synchronizer.ClaimSetReward("crusade_rare", [&](const MaybeError& error, std::shared_ptr<RewardResult> result) {
        // Stops this callback before the error is dereferenced below.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), "Waiting for ClaimSetReward");
        EXPECT_EQ(result, nullptr);
        answers.push_back("refused");
    });
    // The refusal is already here although Run has not been called, so it came from the
    // synchronizer and not from the back end.
    EXPECT_EQ(answers, std::vector<std::string>{"refused"});
    // The refused claim queued nothing; the one event belongs to the first claim.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].gameEventType, "CLAIM_CRUSADE_SET_REWARD_2");
    EXPECT_TRUE(synchronizer.IsWaitingForClaimSetReward());

    ASSERT_TRUE(Run([&] { return answers.size() == 2; }));
    // The answers are now "refused" and then "ok": the refusal did not disturb the claim that was
    // under way, whose own callback still ran.
    EXPECT_EQ(answers.back(), "ok");
    EXPECT_FALSE(synchronizer.IsWaitingForClaimSetReward());
}

TEST_F(CrusadeSynchronizerTest, AStartSendsTheCheatFlagAndDonationLevelAndTakesTheServersSeed) {
    backEnd.SetResponseData("START_CRUSADE_2", R"({"rewardSeed":4242})");
    // Stays empty until the callback runs, which is what Run waits for below. A callback without
    // an answer stores -1, so a missing reply fails the comparison with 4242 instead of keeping
    // Run waiting.
    std::optional<int> seed;
    synchronizer.StartNewCrusade("crusade_rare", true,
                                 [&](std::optional<StartCrusadeResponseDto> answer, MaybeError error) {
                                     EXPECT_FALSE(error);
                                     seed = answer ? answer->rewardSeed : -1;
                                 });
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].gameEventType, "START_CRUSADE_2");
    const JsonValue data = JsonValue::Parse(Sent()[0].eventData.text);
    EXPECT_EQ(data.Find("crusadeProgressId")->AsText(), "crusade_rare");
    // The level is part of the event even when it is 0.
    EXPECT_EQ(data.Find("guildDonationLevel")->AsInteger(), 0);
    EXPECT_TRUE(Sent()[0].cheatData.has_value());
    ASSERT_TRUE(Run([&] { return seed.has_value(); }));
    EXPECT_EQ(*seed, 4242);
    // The seed has to reach the player's crusade as well as the callback, since the callback's
    // answer is gone after the call.
    EXPECT_EQ(crusade->rewardSeed, 4242);
}

TEST_F(CrusadeSynchronizerTest, ARefusedStartOrClaimLeavesTheCrusadeAsItWasAndPassesTheErrorOn) {
    crusade->rewardSeed = 7;
    // The snapshot is taken before either request, so the comparison at the end covers everything
    // ToJson writes about the crusade and not one chosen field.
    const std::string before = ToJson(*crusade);
    backEnd.SetFailure("START_CRUSADE_2", "NOT_ALLOWED");
    backEnd.SetFailure("CLAIM_CRUSADE_SET_REWARD_2", "NOT_ALLOWED");
    TestLog::AllowErrors("NOT_ALLOWED");

    std::optional<std::string> started;
    synchronizer.StartNewCrusade("crusade_rare", false,
                                 [&](std::optional<StartCrusadeResponseDto> answer, MaybeError error) {
                                     EXPECT_FALSE(answer);
                                     started = error ? error->ErrorCode() : "started";
                                 });
    std::optional<std::string> claimed;
    synchronizer.ClaimSetReward("crusade_rare", [&](const MaybeError& error, std::shared_ptr<RewardResult> result) {
        EXPECT_EQ(result, nullptr);
        claimed = error ? error->ErrorCode() : "claimed";
    });
    // Both requests are under way together, and a pending start does not keep a claim from being
    // sent. Waiting for both callbacks makes sure that neither refusal is still to come when the
    // crusade is compared.
    ASSERT_TRUE(Run([&] { return started.has_value() && claimed.has_value(); }));
    EXPECT_EQ(started, "NOT_ALLOWED");
    EXPECT_EQ(claimed, "NOT_ALLOWED");
    // A failed reply must end the waiting state just as a good one does, or each later claim would
    // be refused with "Waiting for ClaimSetReward".
    EXPECT_FALSE(synchronizer.IsWaitingForClaimSetReward()) << "the player may claim again";
    EXPECT_EQ(ToJson(*crusade), before);
}

}  // namespace
}  // namespace grix
