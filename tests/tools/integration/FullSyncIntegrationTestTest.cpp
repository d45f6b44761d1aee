#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "features/hero/logic/HeroProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/quests/QuestProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/tools/TestGrixServer.h"
#include "tools/integration/IntegrationTest.h"
#include "tools/integration/PlatformIntegrationTest.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

constexpr const char* kMilestone = "quest_referral_milestone";
constexpr int kMilestoneLevel = 3;
constexpr float kAnswerSeconds = 60;

std::optional<QuestState> MilestoneState(const UserProgressionData& player) {
    const QuestInstancePtr quest = player.quests.GetQuestInstance(kMilestone);
    return quest != nullptr ? std::optional(player.quests.GetState(*quest)) : std::nullopt;
}

// The step before the comparison may leave the client's own rules something to do: here the hero's level completes the
// referral milestone, which the device claims by itself in its turn of the quests' rotation. The claim is the
// client's, not the full synchronisation's: the comparison is made once it is done, on a record that holds it.
TEST(FullSyncIntegrationTest, TheRecordIsComparedOnceTheClientsOwnClaimsAreDone) {
    TestGrixServer backEnd;
    bool started = false;
    bool milestoneRuns = false;
    int outcomes = 0;
    MaybeError error;
    std::optional<QuestState> whenCompared;
    {
        QaClient client({.server = backEnd.Url()});
        started = client.Start();
        UserProgressionData& player = client.Progression().userProgressionData;
        milestoneRuns = started && QaClient::StepUntil(
                                       [&player] {
                                           return MilestoneState(player) == QuestState::InProgress &&
                                                  player.hero.level < kMilestoneLevel;
                                       },
                                       kAnswerSeconds);
        if (milestoneRuns) {
            Globals& root = client.Root();
            PlatformIntegrationTest suite(*root.gameConfig, *root.universe, client.Progression(), *root.settings,
                                          *root.buildSettings());
            client.Progression().heroProgression->Cheat_SetHeroLevel(kMilestoneLevel);
            IntegrationTestRunner::RunTests(
                {suite.Step("FullSyncChangesNothing", &PlatformIntegrationTest::FullSyncChangesNothing)},
                [&](const MaybeError& result) {
                    ++outcomes;
                    error = result;
                    whenCompared = MilestoneState(player);
                });
            QaClient::StepUntil(
                [&] {
                    suite.Update();
                    return outcomes > 0;
                },
                kAnswerSeconds);
        }
    }
    ASSERT_TRUE(started);
    ASSERT_TRUE(milestoneRuns) << "the new player's milestone did not start";
    ASSERT_EQ(outcomes, 1);
    EXPECT_FALSE(error) << error->ToString();
    EXPECT_EQ(whenCompared, QuestState::Claimed);
}

}  // namespace
}  // namespace grix
