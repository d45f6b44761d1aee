#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "engine/device/DeviceClock.h"
#include "features/quests/logic/QuestsProgression.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class QuestsProgressionTest : public testing::Test {
protected:
    QuestsProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        GameConfig& content = testProgression.Content();
        QuestConfig& quest = content.Add(content.quests, "win_three");
        quest.type = QuestType::Story;
        quest.clientInstantiated = true;
        auto objective = std::make_shared<RaidQuestObjectiveConfig>();
        objective->targetValue = 1;
        quest.objectives.push_back(objective);
        quest.rewardTiers.push_back(
            {.threshold = 0, .reward = Reward::CreateFromItemAmounts({{&testProgression.Test().gold, 25}})});
        content.allQuests.push_back(content.quests.at("win_three"));
        QuestConfig& other = content.Add(content.quests, "win_again");
        other.type = QuestType::Story;
        other.clientInstantiated = true;
        other.objectives.push_back(objective);
        content.allQuests.push_back(content.quests.at("win_again"));
        testProgression.Make();
        testProgression.Player().quests.OnLoad();
    }

    QuestsProgression& Quests() { return *testProgression.progression->questsProgression; }
    QuestInstancePtr Instance(const std::string& id = "win_three") {
        return testProgression.Player().quests.GetQuestInstance(id);
    }
    QuestState StateOf(const std::string& id) { return testProgression.Player().quests.GetState(*Instance(id)); }

    TestProgression testProgression;
};

TEST_F(QuestsProgressionTest, AQuestStartsThenIsClaimedOnceWithItsRewardOnTheDevice) {
    ASSERT_NE(Instance(), nullptr);
    ASSERT_TRUE(Quests().StartQuest(Instance(), false));
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"START_QUESTS"});
    Instance()->progress->AddProgress(0, 1);

    ItemProgressionData& items = testProgression.Player().items;
    const int gold = items.GetAmountOf(&testProgression.Test().gold);
    std::optional<std::string> answer;
    ASSERT_TRUE(Quests().ClaimQuest(
        Instance(), false,
        [&](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
            answer = error ? error->ErrorCode() : result ? "result" : "none";
        },
        false));
    EXPECT_EQ(answer, "result");
    EXPECT_EQ(items.GetAmountOf(&testProgression.Test().gold), gold + 25);
    EXPECT_EQ(testProgression.Player().quests.GetState(*Instance()), QuestState::Claimed);
    EXPECT_EQ(testProgression.SentTypes(), (std::vector<std::string>{"START_QUESTS", "CLAIM_QUEST_2"}));

    EXPECT_FALSE(Quests().ClaimQuest(
        Instance(), false,
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            answer = error ? error->ErrorCode() + " " + error->Message() : "ok";
        },
        false));
    EXPECT_EQ(answer, "NOT_ALLOWED Can't claim quest");
    EXPECT_EQ(testProgression.SentTypes().size(), 2u);
}

// The answer to a start tells the server's state when it took the start. A quest claimed on the device before that
// answer arrives stays claimed; one left as the start made it takes the server's state.
TEST_F(QuestsProgressionTest, AStartsAnswerThatArrivesAfterAClaimOnTheDeviceLeavesTheQuestClaimed) {
    testProgression.services.backEnd.SetResponseData(
        "START_QUESTS", R"({"quests":[{"questId":"win_three","questStatus":"ACTIVE","createdOn":"1904040000000",)"
                        R"("objectives":[{"type":"RaidLocations"}]},)"
                        R"({"questId":"win_again","questStatus":"CLAIMED","timesClaimed":1}]})");
    ASSERT_TRUE(Quests().StartQuests({Instance("win_three"), Instance("win_again")}, false));
    Instance()->progress->AddProgress(0, 1);
    ASSERT_TRUE(Quests().ClaimQuest(Instance(), false, nullptr, false));
    ASSERT_EQ(StateOf("win_three"), QuestState::Claimed);
    ASSERT_EQ(StateOf("win_again"), QuestState::InProgress);

    ASSERT_TRUE(testProgression.services.Run([&] { return StateOf("win_again") == QuestState::Claimed; }));
    EXPECT_EQ(StateOf("win_three"), QuestState::Claimed);
    EXPECT_FALSE(Quests().ClaimQuest(Instance(), false, nullptr, false));
    EXPECT_EQ(testProgression.services.backEnd.TimesApplied("CLAIM_QUEST_2"), 1);
}

}  // namespace
}  // namespace grix
