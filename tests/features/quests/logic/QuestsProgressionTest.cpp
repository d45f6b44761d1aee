/*
 * Drives quests through starting, progress, claiming and renewal against a test back end, and
 * compares the device's state with what was sent and answered. A start or an offline claim changes
 * the device at once and its event waits in a queue, whereas an online claim is completed when the
 * answer comes. Tests use Run to let queued events travel, and the order in which they add
 * progress, claim and run decides which answer meets which state. The last test stands apart and
 * checks the sample content's story rewards.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "content/GameConfig.h"
#include "content/items/ChestConfig.h"
#include "content/loot/Reward.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/store/ChestConfigExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "features/quests/logic/QuestsProgression.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "support/TestLog.h"
#include "support/logic/FaultyNetwork.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"
#include "support/logic/TestQuests.h"

namespace grix {
namespace {

class QuestsProgressionTest : public testing::Test {
protected:
    QuestsProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        GameConfig& content = testProgression.Content();
        QuestConfig& quest = AddClientQuest(content, "win_three");
        quest.type = QuestType::Story;
        // One shared objective with a target of 1, so a single AddProgress(0, 1) makes a started
        // quest ready to claim.
        auto objective = std::make_shared<RaidQuestObjectiveConfig>();
        objective->targetValue = 1;
        quest.objectives.push_back(objective);
        quest.rewardTiers.push_back(
            {.threshold = 0, .reward = Reward::CreateFromItemAmounts({{&testProgression.Test().gold, 25}})});
        // Has the same objective but no reward tier; it serves as a second quest within one start.
        QuestConfig& other = AddClientQuest(content, "win_again");
        other.type = QuestType::Story;
        other.objectives.push_back(objective);
        QuestConfig& online = AddClientQuest(content, "win_online");
        // The copy overwrites the id that the quest was added under, so the id is set again right
        // after. The daily quest below is made in the same way.
        online = quest;
        online.id = "win_online";
        online.claimOnline = true;
        QuestConfig& daily = AddClientQuest(content, "daily_raid");
        daily = quest;
        daily.id = "daily_raid";
        daily.type = QuestType::Daily;
        // Slots of one day, counted from a midnight in 2000, make the daily quest renew at
        // midnight. The wide active period keeps every date used here inside it.
        daily.scheduler = std::make_shared<SchedulerConfig>(
            SchedulerConfig{.openDuration = TimeSpan::FromDays(1),
                            .activeTimeSlot = {DateTime(2000, 1, 1, 0, 0, 0), DateTime(2100, 1, 1, 0, 0, 0)}});
        // The content must be complete before this, since the progression is made from it; OnLoad
        // then readies the quests of the player for the tests.
        testProgression.Make();
        testProgression.Player().quests.OnLoad();
    }

    QuestsProgression& Quests() { return *testProgression.progression->questsProgression; }
    QuestInstancePtr Instance(const std::string& id = "win_three") {
        return testProgression.Player().quests.GetQuestInstance(id);
    }
    // Dereferences the instance without a check, so the id must be one of the quests added in the
    // constructor.
    QuestState StateOf(const std::string& id) { return testProgression.Player().quests.GetState(*Instance(id)); }

    TestProgression testProgression;
};

TEST_F(QuestsProgressionTest, AQuestStartsThenIsClaimedOnceWithItsRewardOnTheDevice) {
    ASSERT_NE(Instance(), nullptr);
    ASSERT_TRUE(Quests().StartQuest(Instance(), false));
    // The event counts as sent although no network has run yet.
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"START_QUESTS"});
    Instance()->progress->AddProgress(0, 1);

    ItemProgressionData& items = testProgression.Player().items;
    const int gold = items.GetAmountOf(&testProgression.Test().gold);
    std::optional<std::string> answer;
    ASSERT_TRUE(Quests().ClaimQuest(
        Instance(), false,
        [&](const std::shared_ptr<RewardResult>& result, const MaybeError& error) {
            // Turns the outcome into one word, so that an error, a result and a call with neither
            // can be told apart; an unset answer means that no call came.
            answer = error ? error->ErrorCode() : result ? "result" : "none";
        },
        false));
    // Nothing was run between the claim and this check, so the callback must have been called from
    // within ClaimQuest.
    EXPECT_EQ(answer, "result");
    EXPECT_EQ(items.GetAmountOf(&testProgression.Test().gold), gold + 25);
    EXPECT_EQ(testProgression.Player().quests.GetState(*Instance()), QuestState::Claimed);
    EXPECT_EQ(testProgression.SentTypes(), (std::vector<std::string>{"START_QUESTS", "CLAIM_QUEST_2"}));

    // A second claim fails on the device: it returns false, tells the callback why at once, and
    // sends nothing, so the count of events stays at two.
    EXPECT_FALSE(Quests().ClaimQuest(
        Instance(), false,
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            answer = error ? error->ErrorCode() + " " + error->Message() : "ok";
        },
        false));
    EXPECT_EQ(answer, "NOT_ALLOWED Can't claim quest");
    EXPECT_EQ(testProgression.SentTypes().size(), 2u);
}

TEST_F(QuestsProgressionTest, AClaimThatTheDeviceCompletedAndTheServerRefusesIsToldWhereAWaitingOneIsAnsweredSo) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    // The back end will refuse both claims below; the starts are not affected.
    testProgression.services.backEnd.SetFailure("CLAIM_QUEST_2", "NOT_ALLOWED");
    int refused = 0;
    Tracked listener;
    // The listener is a tracked object that lives to the end of the test, so the subscription
    // stays valid through both claims.
    Quests().onLocalClaimRefused.Subscribe(&listener, [&refused](const Error&) { ++refused; });
    for (const char* id : {"win_three", "win_online"}) {
        ASSERT_TRUE(Quests().StartQuest(Instance(id), false));
        Instance(id)->progress->AddProgress(0, 1);
    }

    // No callback is passed, so the event is the one way in which this refusal can be heard.
    ASSERT_TRUE(Quests().ClaimQuest(Instance("win_three"), false, nullptr, false));
    EXPECT_EQ(StateOf("win_three"), QuestState::Claimed) << "claimed on the device at once";
    // An empty queue means that the claim has been sent and answered, so the refusal has had its
    // chance to be reported.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    EXPECT_EQ(refused, 1) << "so that the server's record is fetched again and the player told";

    // A claim that waits for its answer hears the refusal through its callback, as before.
    std::optional<std::string> answer;
    ASSERT_TRUE(Quests().ClaimQuest(
        Instance("win_online"), false,
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            answer = error ? error->ErrorCode() : "ok";
        },
        false));
    ASSERT_TRUE(testProgression.services.Run([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, "NOT_ALLOWED");
    // The count is still 1: a refusal that went to a waiting callback is not announced a second
    // time through the event.
    EXPECT_EQ(refused, 1);
}

// A claim's end reaches the object that asked for it while that object is there. One that is gone by the time an
// online claim is answered is not called and the log says so; a group claim's gone receiver is skipped without a word.
TEST_F(QuestsProgressionTest, AClaimsEndIsNotPassedToAReceiverThatIsGoneAndTheLogSaysSo) {
    const char* const kWarning = "claimQuestCompletedCallback is not a valid callback";
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    for (const char* id : {"win_three", "win_online"}) {
        ASSERT_TRUE(Quests().StartQuest(Instance(id), false));
    }
    // The starts are settled first, so from here on the queue holds nothing but what the claims
    // put there.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    for (const char* id : {"win_three", "win_online"}) {
        Instance(id)->progress->AddProgress(0, 1);
    }
    int called = 0;
    const auto count = [&called](const std::shared_ptr<RewardResult>&, const MaybeError&) { ++called; };

    Tracked present;
    ASSERT_TRUE(Quests().ClaimQuest(Instance("win_three"), false,
                                    QuestsProgression::OnClaimQuestCompleted(&present, count), false));
    EXPECT_EQ(called, 1) << "claimed on the device at once, for a receiver that is there";

    // Held by pointer so that it can be destroyed between the online claim and its answer.
    auto leaving = std::make_unique<Tracked>();
    ASSERT_TRUE(Quests().ClaimQuest(Instance("win_online"), false,
                                    QuestsProgression::OnClaimQuestCompleted(leaving.get(), count), false));
    leaving.reset();
    // The receiver is gone already, but the log is silent until the answer tries to reach it.
    EXPECT_FALSE(TestLog::Contains(kWarning));
    // The quest becomes claimed even though nobody is left to be told; a missing receiver must not
    // stop the claim.
    ASSERT_TRUE(testProgression.services.Run([&] { return StateOf("win_online") == QuestState::Claimed; }));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(TestLog::Contains(kWarning));

    auto gone = std::make_unique<Tracked>();
    int groupCalled = 0;
    const QuestsProgression::OnClaimQuestsCompleted group(
        gone.get(), [&groupCalled](const QuestsProgression::RewardResults&, const MaybeError&) { ++groupCalled; });
    gone.reset();
    // The earlier warning is still in the log, so the group claim is judged by the number of lines
    // and not by their text.
    const size_t warnings = TestLog::Lines(TestLog::Level::Warning).size();
    // An event without quests has nothing to wait for, so the group's completion is due within the
    // call itself.
    LiveEventProgressionData withoutQuests;
    Quests().ClaimAllUnclaimedQuestsForLiveEvent(withoutQuests, false, group);
    EXPECT_EQ(groupCalled, 0);
    EXPECT_EQ(TestLog::Lines(TestLog::Level::Warning).size(), warnings);
}

// The answer to a start tells the server's state when it took the start. A quest claimed on the device before that
// answer arrives stays claimed; one left as the start made it takes the server's state.
TEST_F(QuestsProgressionTest, AStartsAnswerThatArrivesAfterAClaimOnTheDeviceLeavesTheQuestClaimed) {
    // Says of one quest that it is active and of the other that it is claimed, so that one answer
    // covers both a state the device has overtaken and one it should accept.
    testProgression.services.backEnd.SetResponseData(
        "START_QUESTS", R"({"quests":[{"questId":"win_three","questStatus":"ACTIVE","createdOn":"1904040000000",)"
                        R"("objectives":[{"type":"RaidLocations"}]},)"
                        R"({"questId":"win_again","questStatus":"CLAIMED","timesClaimed":1}]})");
    ASSERT_TRUE(Quests().StartQuests({Instance("win_three"), Instance("win_again")}, false));
    Instance()->progress->AddProgress(0, 1);
    // Claimed before any network step, so the answer to the start is still on its way.
    ASSERT_TRUE(Quests().ClaimQuest(Instance(), false, nullptr, false));
    ASSERT_EQ(StateOf("win_three"), QuestState::Claimed);
    ASSERT_EQ(StateOf("win_again"), QuestState::InProgress);

    // The change of the second quest is the sign that the start's answer has been applied; until
    // then the first quest's state would prove nothing.
    ASSERT_TRUE(testProgression.services.Run([&] { return StateOf("win_again") == QuestState::Claimed; }));
    EXPECT_EQ(StateOf("win_three"), QuestState::Claimed);
    // Had the answer put the quest back to active, this claim would go through and the reward
    // would be paid twice.
    EXPECT_FALSE(Quests().ClaimQuest(Instance(), false, nullptr, false));
    EXPECT_EQ(testProgression.services.backEnd.TimesApplied("CLAIM_QUEST_2"), 1);
}

TEST_F(QuestsProgressionTest, AnOnlineClaimThroughAFaultyNetworkIsAppliedAndHandedOutOnce) {
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(Quests().StartQuest(Instance("win_online"), false));
    // The start is finished before the faults are added, so they fall on the claim.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    Instance("win_online")->progress->AddProgress(0, 1);

    TestBackEnd& backEnd = testProgression.services.backEnd;
    backEnd.SetResponseData(
        "CLAIM_QUEST_2", R"({"questId":"win_online","rewardResult":{"otherItems":[{"itemId":"gold","amount":25}]}})");
    AddEveryFault(backEnd);
    ItemProgressionData& items = testProgression.Player().items;
    const int gold = items.GetAmountOf(&testProgression.Test().gold);
    int answers = 0;
    MaybeError lastError;
    // Returns true because the claim is under way; the reward and the callback wait for the
    // server's answer.
    ASSERT_TRUE(Quests().ClaimQuest(
        Instance("win_online"), false,
        [&](const std::shared_ptr<RewardResult>&, const MaybeError& error) {
            answers++;
            lastError = error;
        },
        false));
    EXPECT_FALSE(Quests().ClaimQuest(Instance("win_online"), false, nullptr, false))
        << "one claim while the first is under way";
    // Waits for the queue to drain as well as for an answer, so that a repeated answer would still
    // be counted in the checks below.
    const auto settled = [&] { return answers > 0 && queue.QueuedEvents().empty(); };
    ASSERT_TRUE(RunThroughFaults(testProgression.services, settled));

    EXPECT_EQ(answers, 1);
    // The text after the check is evaluated on failure alone, so an empty error is not
    // dereferenced.
    EXPECT_FALSE(lastError.has_value()) << lastError->GetErrorMessage();
    EXPECT_EQ(backEnd.TimesApplied("CLAIM_QUEST_2"), 1) << "applied once, however often it was sent";
    EXPECT_EQ(items.GetAmountOf(&testProgression.Test().gold), gold + 25) << "handed out once";
    EXPECT_EQ(StateOf("win_online"), QuestState::Claimed);
}

TEST_F(QuestsProgressionTest, ADailyQuestClaimedTodayStartsAgainFromNothingInTheNextSlot) {
    // Four quests in one call make one START_QUESTS, the base from which the later counts go up.
    ASSERT_TRUE(Quests().StartQuests(
        {Instance("daily_raid"), Instance(), Instance("win_again"), Instance("win_online")}, false));
    // Only the device's own steps are looked at here: no answer comes, and none is waited for.
    Quests().Reset();
    Instance("daily_raid")->progress->AddProgress(0, 1);
    ASSERT_TRUE(Quests().ClaimQuest(Instance("daily_raid"), false, nullptr, false));
    // Counts starts by what the device has sent, since this test lets no answer arrive.
    const auto startsSent = [&] {
        const std::vector<std::string> sent = testProgression.SentTypes();
        return std::ranges::count(sent, std::string("START_QUESTS"));
    };
    QuestsProgressionData& quests = testProgression.Player().quests;
    EXPECT_FALSE(quests.CanStartQuest(Instance("daily_raid"))) << "done for today";

    engine::DeviceClock::Set(DateTime(2030, 5, 1, 23, 59, 0));
    // The automatic steps, on their six-frame turn, without the network: a full synchronisation with this back end,
    // which knows no quests, would drop the records.
    const auto runAutomaticSteps = [&] {
        // Twelve frames cover two of the six-frame turns, so an unwanted second start would have
        // time to show itself.
        for (int frame = 0; frame < 12; ++frame) {
            engine::FrameLoop::Step(1.0F / 60);
            Quests().Update();
        }
    };
    runAutomaticSteps();
    EXPECT_EQ(StateOf("daily_raid"), QuestState::Claimed) << "still the same day";
    EXPECT_EQ(startsSent(), 1);

    // Two minutes later on the clock, but past midnight and thus in the next slot; that is enough
    // to make the quest startable again.
    engine::DeviceClock::Set(DateTime(2030, 5, 2, 0, 1, 0));
    EXPECT_TRUE(quests.CanStartQuest(Instance("daily_raid"))) << "a new day";
    runAutomaticSteps();
    ASSERT_EQ(StateOf("daily_raid"), QuestState::InProgress);
    // The old record stood at 1, the target. Were it kept, the renewed quest could be claimed
    // without playing.
    EXPECT_EQ(Instance("daily_raid")->progress->GetProgress(0), 0) << "counted from nothing";
    EXPECT_EQ(startsSent(), 2);
    Instance("daily_raid")->progress->AddProgress(0, 1);
    EXPECT_TRUE(Quests().ClaimQuest(Instance("daily_raid"), false, nullptr, false)) << "claimed again the next day";
}

// A back end that keeps the quest claimed from an earlier day answers every start with that claim. The device takes
// the claim and asks once, not on every turn of its automatic start, until the quest's next slot.
TEST_F(QuestsProgressionTest, AStartThatTheServerAnswersAsClaimedIsSentOnceASlot) {
    TestBackEnd& backEnd = testProgression.services.backEnd;
    GameEventQueueProcesser& queue = testProgression.services.client.Api().GetGameEventQueueProcessor();
    ASSERT_TRUE(Quests().StartQuest(Instance("daily_raid"), false));
    // Start and claim are each answered before the next step, so the back end has applied one
    // start when the loop below begins.
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    Instance("daily_raid")->progress->AddProgress(0, 1);
    ASSERT_TRUE(Quests().ClaimQuest(Instance("daily_raid"), false, nullptr, false));
    ASSERT_TRUE(testProgression.services.Run([&] { return queue.QueuedEvents().empty(); }));
    // The claim time is taken in server time after the claim, and must come back unchanged from
    // each later answer.
    const int64_t claimedOn = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    // From here on a start is answered with the old claim. This is set after the first start,
    // which had to leave the quest in progress.
    backEnd.SetResponseData("START_QUESTS",
                            R"({"quests":[{"questId":"daily_raid","questStatus":"CLAIMED","timesClaimed":1,)"
                            R"("claimedOn":")" +
                                std::to_string(claimedOn) + R"("}]})");
    const auto runAutomaticSteps = [&] {
        int frames = 0;
        // The condition does the work: it updates the quests on every turn and ends the run at the
        // 181st, long enough for many automatic turns and for the answers to return.
        testProgression.services.Run([&] {
            Quests().Update();
            return ++frames > 180;
        });
    };
    // The test back end's clock differs from the device's: the days are the server's.
    const DateTime today = TimeManager::ServerTimeUtc().Date();
    // The totals include the first start. One minute into the next day makes 2, the evening of
    // that day is in the same slot and stays at 2, and one minute into the day after makes 3.
    for (const auto& [serverTime, starts] :
         {std::pair(today.AddDays(1).AddMinutes(1), 2), std::pair(today.AddDays(1).AddHours(18), 2),
          std::pair(today.AddDays(2).AddMinutes(1), 3)}) {
        SCOPED_TRACE(serverTime.ToString());
        // Moves the device clock by the distance left in server time. If the server stands at
        // 10:00 and the target is 00:01 the next day, the device goes 14 hours and 1 minute ahead,
        // whatever the difference between the two.
        engine::DeviceClock::Set(engine::DeviceClock::UtcNow() + (serverTime - TimeManager::ServerTimeUtc()));
        runAutomaticSteps();
        EXPECT_EQ(backEnd.TimesApplied("START_QUESTS"), starts);
        EXPECT_EQ(StateOf("daily_raid"), QuestState::Claimed) << "claimed, as the server says";
        const QuestProgressionData& progress = *Instance("daily_raid")->progress;
        // Taking over the server's claim sets the count and does not add to it, so repeated
        // answers leave it at 1.
        EXPECT_EQ(progress.timesClaimed, 1);
        ASSERT_TRUE(progress.claimedOn.has_value());
        // The record holds the time in the device's terms, so it is converted back before it is
        // compared with the server's milliseconds.
        EXPECT_EQ(TimeManager::ConvertToServerTime(*progress.claimedOn).ToUnixMilliseconds(), claimedOn);
    }
}

// Each world's story quest gives a chest of its own, one rank up from the world before, so that the map's chest, its
// popup and its opening show one named chest, holding the gems that the world's end pays.
TEST(StoryQuestChests, EachWorldsStoryQuestGivesANamedChestWithItsGems) {
    TestProgression progression;
    // Loads the sample content in place of the small quests of the fixture above, which this test
    // does not use.
    SampleContent::Load(progression.Content());
    const struct {
        const char* quest;
        const char* chest;
        int gems;
    } worlds[] = {{"quest_story_world1", "chest_wood", 50},
                  {"quest_story_world2", "chest_oak", 100},
                  {"quest_story_world3", "chest_iron", 150},
                  {"quest_story_world4", "chest_silver", 200},
                  {"quest_story_world5", "chest_gold", 250}};
    for (const auto& world : worlds) {
        SCOPED_TRACE(world.quest);
        const std::shared_ptr<const QuestConfig> quest = progression.Content().GetQuest(world.quest);
        // A failed ASSERT leaves the whole test, so the worlds after it are not looked at; the
        // trace names the one at fault.
        ASSERT_NE(quest, nullptr);
        const std::shared_ptr<const Reward> reward = quest->GetReward(1, 0);
        ASSERT_NE(reward, nullptr);
        // The chest and its loot are optional parts of a reward, and each is checked before it is
        // read.
        ASSERT_TRUE(reward->chestReward.has_value()) << "a chest, not bare gems";
        const ChestConfig* chest = reward->chestReward->chest;
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->id, world.chest);
        EXPECT_FALSE(ChestConfigExtension::GetDisplayName(chest).empty());
        ASSERT_TRUE(reward->chestReward->loot.has_value());
        const ItemConfig* gems = progression.Content().standardItems.hcItem;
        // The gems rise by 50 a world, from 50 to 250. The lower bound of the loot is what is
        // compared, so the chest promises at least that many.
        EXPECT_EQ(reward->chestReward->loot->GetLootItem(gems).min, world.gems);
    }
}

}  // namespace
}  // namespace grix
