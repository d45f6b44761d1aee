/*
 * Exercises two plain records without content or a player behind them: the progress of a single
 * quest, and the players who completed a quest. The quest record is taken through start, progress,
 * claim, resume and a new start, because these steps differ in what they keep. Counts are
 * addressed by objective index, with a name or a live event id where one applies.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "progress/quests/OtherPlayerQuestProgress.h"
#include "progress/quests/QuestProgressionData.h"

namespace grix {
namespace {

TEST(QuestProgressionData, ReadingAnEntryLengthensTheList) {
    QuestProgressionData progress;
    EXPECT_EQ(progress.GetProgress(3), 0);
    EXPECT_FALSE(progress.objectivesProgress.has_value());

    progress.Start(DateTime(2026, 2, 1));
    progress.AddProgress(0, 4);
    // Once a list exists, this read changes it: index 3 makes it 3 + 1 = 4 entries long, so the
    // size is checked after the read.
    EXPECT_EQ(progress.GetProgress(3), 0);
    EXPECT_EQ(progress.objectivesProgress->size(), 4U);
    EXPECT_EQ(progress.GetProgress(0), 4);

    // AddProgress returns the new total under the name, 5 and then 5 + 2 = 7; gems has no count
    // and leaves the later read at 7.
    EXPECT_EQ(progress.AddProgress(1, "gold", 5), 5);
    EXPECT_EQ(progress.AddProgress(1, "gold", 2), 7);
    EXPECT_EQ(progress.GetProgress(1, std::vector<std::string>{"gold", "gems"}), 7);
    progress.LimitProgress(0, 3);
    EXPECT_EQ(progress.GetProgress(0), 3);
}

TEST(QuestProgressionData, StartClaimAndResume) {
    QuestProgressionData progress;
    progress.Start(DateTime(2026, 2, 1));
    progress.AddProgress(0, 2);
    progress.Claim(DateTime(2026, 2, 2));
    EXPECT_TRUE(progress.claimed);
    EXPECT_FALSE(progress.started);
    EXPECT_EQ(progress.timesClaimed, 1);
    EXPECT_EQ(progress.GetProgress(0), 2);

    progress.Resume();
    EXPECT_TRUE(progress.started);
    EXPECT_FALSE(progress.claimed);
    EXPECT_EQ(progress.GetProgress(0), 2);

    // Resume kept the count of 2, while Start clears the counts and the claim time but leaves
    // timesClaimed alone.
    progress.Start(DateTime(2026, 2, 3));
    EXPECT_EQ(progress.GetProgress(0), 0);
    EXPECT_EQ(progress.timesClaimed, 1);
    EXPECT_FALSE(progress.claimedOn.has_value());

    const std::string saved = ToJson(progress);
    QuestProgressionData loaded;
    ReadJson(saved, loaded);
    EXPECT_EQ(ToJson(loaded), saved);
}

TEST(QuestProgressionData, AnEntryTiedToALiveEventCountsOnlyThatEvent) {
    QuestProgressionData progress;
    progress.Start(DateTime(2026, 2, 1));
    QuestObjectiveProgress tied;
    tied.liveEventIds = std::vector<std::string>{"festival"};
    progress.SetObjectiveProgress(0, tied);
    RaidQuestObjectiveConfig objective;

    EXPECT_FALSE(progress.Progress(objective, 2, 10, "other"));
    EXPECT_FALSE(progress.Progress(objective, 2, 10, ""));
    EXPECT_TRUE(progress.Progress(objective, 2, 10, "festival"));
    // Of these 20 just 8 fit under the limit of 10; the call still succeeds because the count
    // rises, and the next one fails at the limit.
    EXPECT_TRUE(progress.Progress(objective, 20, 10, "festival"));
    EXPECT_FALSE(progress.Progress(objective, 1, 10, "festival"));
    EXPECT_EQ(progress.GetProgress(0), 10);
    EXPECT_EQ(*progress.GetObjectiveLiveEvents(), std::vector<std::string>{"festival"});

    // An empty list is one all the same, and an entry without one leaves the first with one to speak.
    QuestProgressionData open;
    open.Start(DateTime(2026, 2, 1));
    QuestObjectiveProgress empty;
    empty.liveEventIds.emplace();
    // Entry 1 gets the list and entry 0 has none; the objective counts in entry 0, so the event id
    // does not hold it back.
    open.SetObjectiveProgress(1, empty);
    ASSERT_NE(open.GetObjectiveLiveEvents(), nullptr);
    EXPECT_TRUE(open.GetObjectiveLiveEvents()->empty());
    EXPECT_TRUE(open.Progress(objective, 1, 10, "any"));
}

TEST(OtherPlayerQuestProgress, CountsOnlyPlayersThatAreNotIgnored) {
    OtherPlayerQuestProgress progress{.playersCompleted = {"A", "B", "C"}, .playersIgnored = {"B"}};
    EXPECT_EQ(progress.GetValidPlayers(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(progress.GetNumValidPlayers(), 2);
    // Ignored players are skipped before indexing, so C is at 1 and not 2.
    EXPECT_EQ(progress.GetCompletedIndex("C"), 1);
    EXPECT_EQ(progress.GetCompletedIndex("B"), -1);
    EXPECT_EQ(progress.GetCompletedIndex("D"), -1);
}

}  // namespace
}  // namespace grix
