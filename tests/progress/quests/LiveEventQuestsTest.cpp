/*
 * Plays through a quest ladder inside a live event: three steps with rising targets that share one
 * progress record. Only the first step is placed in the event; claiming a step adds the next one,
 * which continues from the progress already made. The quest record finds these quests through the
 * player's list of live events, so the season must be in that list before a test looks up a quest.
 * Flags for seen quests are kept by the event as well.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"

namespace grix {
namespace {

const DateTime kNow(2026, 9, 1, 10);

class LadderInALiveEvent : public testing::Test {
protected:
    LadderInALiveEvent() {
        engine::DeviceClock::Set(kNow);
        for (const int target : {10, 20, 30}) {
            QuestConfig& step = content.Add(content.quests, "step_" + std::to_string(target));
            step.sequence = &ladder;
            // Read before the step is appended, so the indices run 0, 1, 2 and match the positions
            // in the ladder.
            step.sequenceIndex = static_cast<int>(ladder.questConfigs.size());
            auto raids = std::make_shared<RaidQuestObjectiveConfig>();
            raids->targetValue = target;
            step.objectives.push_back(raids);
            ladder.questConfigs.push_back(content.quests.at(step.id));
        }
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        quests.OnLoad();

        season->liveEventId = "season";
        season->quests.emplace();
        auto first = std::make_shared<QuestInstanceConfig>();
        first->questId = "ladder_01";
        first->questConfigId = "step_10";
        // The state id names the ladder and not the step. This is what lets later steps pick up
        // the same progress.
        first->questStateId = "ladder";
        first->config = content.quests.at("step_10");
        first->parentLiveEvent = season;
        season->quests->quests.insert_or_assign(first->questId, first);
        player.liveEvents.liveEvents.push_back(season);
    }

    // Looks the quest up anew by id, so a step can be claimed here only after the claim before it
    // has added it.
    void Claim(const std::string& questId) { quests.ClaimQuest(quests.GetQuestInstance(questId)); }

    QuestState StateOf(const std::string& questId) { return quests.GetState(*quests.GetQuestInstance(questId)); }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    QuestsProgressionData& quests = player.quests;
    QuestSequenceConfig ladder;
    std::shared_ptr<LiveEventProgressionData> season = std::make_shared<LiveEventProgressionData>();
};

TEST_F(LadderInALiveEvent, EachClaimAddsTheNextStepOnTheSharedState) {
    // The event starts two hours after the current time, and its quest takes over that start.
    season->startedOn = kNow.AddHours(2);
    const QuestInstancePtr first = quests.GetQuestInstance("ladder_01");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QuestsProgressionData::GetQuestStartTime(*first), kNow.AddHours(2));
    quests.StartQuest(first, false);
    // Objective 0 reaches its target of 10, which completes the first step.
    first->progress->AddProgress(0, 10);
    EXPECT_EQ(StateOf("ladder_01"), QuestState::Completed);

    Claim("ladder_01");
    EXPECT_EQ(season->quests->numClaimedQuests, 1);
    ASSERT_NE(quests.GetQuestInstance("ladder_02"), nullptr);
    // Both instances point to the same progress object, so the 10 raids carry over. Against the
    // target of 20 the second step is halfway, while the first stays claimed.
    EXPECT_EQ(quests.GetQuestInstance("ladder_02")->progress, first->progress);
    EXPECT_EQ(StateOf("ladder_01"), QuestState::Claimed);
    EXPECT_EQ(StateOf("ladder_02"), QuestState::InProgress);
    EXPECT_EQ(quests.GetQuestObjectiveProgressValue(*quests.GetQuestInstance("ladder_02"),
                                                    *content.quests.at("step_20")->objectives.front(), false),
              10);

    // The shared value rises to 30. That completes the second step and also meets the target of
    // the third, which is therefore completed from the moment it is added.
    first->progress->AddProgress(0, 20);
    Claim("ladder_02");
    EXPECT_NE(quests.GetQuestInstance("ladder_03"), nullptr);
    EXPECT_EQ(StateOf("ladder_02"), QuestState::Claimed);
    EXPECT_EQ(StateOf("ladder_03"), QuestState::Completed);

    // The last step adds nothing and stays claimed.
    Claim("ladder_03");
    EXPECT_EQ(season->quests->quests.size(), 3U);
    EXPECT_EQ(StateOf("ladder_03"), QuestState::Claimed);
    EXPECT_EQ(quests.GetAllQuests().size(), 3U);
}

TEST_F(LadderInALiveEvent, AnEventKeepsTheSeenFlagsOfItsQuests) {
    const QuestInstancePtr first = quests.GetQuestInstance("ladder_01");
    EXPECT_TRUE(quests.IsQuestNew(*first));
    // The flag is stored in the season's own quests, and the player's quest record gives the same
    // answer.
    quests.SetQuestSeen(first);
    EXPECT_TRUE(season->quests->IsQuestSeen(*first));
    EXPECT_TRUE(quests.IsQuestSeen(*first));
    // Resetting takes the event whose flags are to be cleared, and the quest then reads as unseen
    // again.
    quests.ResetSeenQuests(season.get());
    EXPECT_FALSE(quests.IsQuestSeen(*first));
}

}  // namespace
}  // namespace grix
