/*
 * Checks what the quest list shows: which step stands for a chain, which quests are visible, when
 * the red dot appears, how quests sort, and how many dailies the quest for completing them all
 * asks for. Both fixtures set the clock, fill the content, then initialise and load the player, in
 * that order. The tests move quests through start, completion and claim on the quest data and read
 * the outcome through the view, which belongs to the same player. The daily count is read from the
 * quest data itself.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/QuestsDataView.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"
#include "support/logic/TestQuests.h"

namespace grix {
namespace {

// Midnight of the test day; the clock and the end times are given as hours from it.
const DateTime kDay(2026, 4, 10);

// Offers a chain of three steps and one quest outside it, with nothing started yet.
class QuestsDataViewTest : public testing::Test {
protected:
    QuestsDataViewTest() {
        engine::DeviceClock::Set(kDay.AddHours(10));
        QuestSequenceConfig& chain = content.Add(content.questSequences, "chain");
        chain.sequenceType = QuestSequenceType::Chain;
        for (int index = 0; index < 3; ++index) {
            QuestConfig& step = AddQuest("step" + std::to_string(index));
            // The link runs both ways: the step knows its chain and its index, and the chain lists
            // its steps in that same order.
            step.sequence = &chain;
            step.sequenceIndex = index;
            chain.questConfigs.push_back(content.quests.at(step.id));
        }
        AddQuest("lone");
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        player.OnLoad();
    }

    QuestConfig& AddQuest(const std::string& id) {
        QuestConfig& quest = AddClientQuest(content, id);
        quest.type = QuestType::Story;
        // With a target of 1, a single count completes the quest, which Complete relies on.
        auto objective = std::make_shared<RaidQuestObjectiveConfig>();
        objective->targetValue = 1;
        quest.objectives.push_back(objective);
        return quest;
    }

    QuestInstancePtr Instance(const std::string& id) { return quests.GetQuestInstance(id); }
    void Start(const std::string& id) { quests.StartQuest(Instance(id), false); }
    // Writes the count straight into the quest's record, past the progress updater, so no battle
    // data is needed.
    void Complete(const std::string& id) { Instance(id)->progress->AddProgress(0, 1); }
    // The three steps must run in this order: Start clears earlier counts, and the claim comes
    // after the target is met.
    void Claim(const std::string& id) {
        Start(id);
        Complete(id);
        quests.ClaimQuest(Instance(id));
    }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    QuestsProgressionData& quests = player.quests;
    QuestsDataView& view = player.questsDataView;
};

TEST_F(QuestsDataViewTest, AChainIsShownByItsFirstOpenStepElseItsLastClaimedElseItsFirst) {
    const QuestInstancePtr first = Instance("step0");
    ASSERT_TRUE(first->isPartOfChain());
    // With nothing claimed, the first step stands for the chain, whichever step is asked about.
    EXPECT_EQ(view.GetVisibleQuestInSequence(*Instance("step2")), first);
    EXPECT_FALSE(view.IsHiddenChainIndex(*first));
    EXPECT_TRUE(view.IsHiddenChainIndex(*Instance("step1")));

    Claim("step0");
    Start("step1");
    EXPECT_EQ(view.GetVisibleQuestInSequence(*first), Instance("step1"));
    EXPECT_TRUE(view.IsQuestVisible(*Instance("step1"), true));
    // Passing false lets claimed quests through, as the test of the lone quest shows, so it is the
    // chain rule that hides this step.
    EXPECT_FALSE(view.IsQuestVisible(*first, false)) << "a step that does not stand for its chain is hidden";

    Claim("step1");
    Claim("step2");
    // With no open step left, the last claimed one is shown; a quest outside a sequence gives
    // null.
    EXPECT_EQ(view.GetVisibleQuestInSequence(*first), Instance("step2"));
    EXPECT_EQ(view.GetVisibleQuestInSequence(*Instance("lone")), nullptr);
}

TEST_F(QuestsDataViewTest, AClaimedQuestIsListedOnlyWhenClaimedOnesAreShown) {
    EXPECT_EQ(view.GetQuestDisplayState(*Instance("lone")), QuestDisplayState::NotStarted);
    // Passing false admits claimed quests but not ones that have yet to start.
    EXPECT_FALSE(view.IsQuestVisible(*Instance("lone"), false));

    Start("lone");
    // Starts as true so that the check for false proves the call wrote to it.
    bool completed = true;
    EXPECT_TRUE(view.IsShowingRedDot(*Instance("lone"), completed)) << "new and in progress";
    EXPECT_FALSE(completed);
    Complete("lone");
    EXPECT_TRUE(view.IsShowingRedDot(*Instance("lone"), completed));
    EXPECT_TRUE(completed);

    Claim("lone");
    EXPECT_EQ(view.GetQuestDisplayState(*Instance("lone")), QuestDisplayState::Claimed);
    EXPECT_TRUE(view.IsQuestVisible(*Instance("lone"), false));
    EXPECT_FALSE(view.IsQuestVisible(*Instance("lone"), true));
}

TEST_F(QuestsDataViewTest, CompletedQuestsSortFirstThenByStateThenUntimedBeforeTimed) {
    Start("lone");
    Start("step0");
    Complete("step0");
    // A copy of the lone quest's instance that differs in id and end time alone. The end is two
    // hours after the clock's 10:00, so the quest has not run out when it is sorted.
    QuestInstanceConfig timed = *Instance("lone");
    timed.questId = "timed";
    timed.endsOn = kDay.AddHours(12);
    const auto timedPtr = std::make_shared<QuestInstanceConfig>(timed);

    // The list begins in exactly the reverse of the expected order: the completed step0 has to
    // pass both others, and the quest without an end has to pass the timed one.
    QuestInstanceList list = {timedPtr, Instance("lone"), Instance("step0")};
    view.SortQuestsByState(list);
    EXPECT_EQ(list, (QuestInstanceList{Instance("step0"), Instance("lone"), timedPtr}));
}

/// The daily quests of a new player: a ladder whose second step waits for its first, one quest of its own, and the
/// quest that asks for every other one.
class DailyQuestsCountTest : public testing::Test {
protected:
    DailyQuestsCountTest() {
        engine::DeviceClock::Set(kDay.AddHours(10));
        QuestSequenceConfig& ladder = content.Add(content.questSequences, "daily_ladder");
        ladder.sequenceType = QuestSequenceType::Ladder;
        for (int index = 0; index < 2; ++index) {
            QuestConfig& step = AddDaily("ladder_step" + std::to_string(index), 1);
            step.sequence = &ladder;
            step.sequenceIndex = index;
            ladder.questConfigs.push_back(content.quests.at(step.id));
        }
        AddDaily("lone", 1);
        AddDaily("all", 1);
        // Names the quest that counts the others, before the player is initialised from the
        // content. It is a daily too, and this is what sets it apart from those it counts.
        content.standardQuests.completeAllDailyQuestsQuest = content.quests.at("all");
        player.neverSave = true;
        player.InitModel(nullptr, content, settings);
        player.OnLoad();
    }

    QuestConfig& AddDaily(const std::string& id, int target) {
        QuestConfig& quest = AddClientQuest(content, id);
        quest.type = QuestType::Daily;
        auto objective = std::make_shared<RaidQuestObjectiveConfig>();
        objective->targetValue = target;
        quest.objectives.push_back(objective);
        return quest;
    }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    QuestsProgressionData& quests = player.quests;
    QuestsDataView& view = player.questsDataView;
};

// The quest of every daily asks for each daily of the day, a ladder's later step too: the list shows it once the step
// before it is claimed, so the count holds the whole day's dailies from the start and never grows under the player.
TEST_F(DailyQuestsCountTest, TheQuestOfAllDailiesCountsEveryStepOfTheDaysLadder) {
    // The later ladder step is started as well, although the list still hides it; the quest named
    // all is left alone.
    for (const char* id : {"ladder_step0", "ladder_step1", "lone"}) {
        quests.StartQuest(quests.GetQuestInstance(id), false);
    }
    ASSERT_TRUE(view.IsHiddenLadderIndex(*quests.GetQuestInstance("ladder_step1")));

    // The content has four dailies; leaving out the one that asks for the rest gives 4 - 1 = 3.
    EXPECT_EQ(quests.GetNumAvailableDailyQuests(), 3) << "both steps of the ladder and the lone quest";

    const QuestInstancePtr lone = quests.GetQuestInstance("lone");
    lone->progress->AddProgress(0, 1);
    quests.ClaimQuest(lone);
    // A claimed daily moves into completed without leaving max, so the player sees 1 of 3 and not
    // 1 of 2.
    const QuestsProgressionData::DailyQuestChestProgress progress = quests.GetDailyQuestChestProgress();
    EXPECT_EQ(progress.completed, 1);
    EXPECT_EQ(progress.max, 3);
}

}  // namespace
}  // namespace grix
