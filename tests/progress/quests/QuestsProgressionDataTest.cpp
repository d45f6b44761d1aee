/*
 * Covers the life of a player's quests: starting, counting, claiming, repeating by schedule or by
 * demand, failing when time runs out, and being saved and read back. The fixture sets up one
 * scheduled daily and one repeatable story quest, and the tests move the device clock to cross the
 * day's boundaries. Counts go in through the progress updater where a limit should apply, or
 * straight into the record where it should not. The last two tests need no player: they check the
 * text that describes an objective, and how standard quests are matched to their instances.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "progress/UserProgressionData.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/QuestsProgressionData.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/logic/TestQuests.h"

namespace grix {
namespace {

// Midnight at the start of the test day, which is also where a slot of the daily quest begins.
const DateTime kDay(2026, 4, 10);

template <class Kind>
std::shared_ptr<Kind> Objective(int targetValue, int objectiveIndex = 0) {
    auto objective = std::make_shared<Kind>();
    objective->targetValue = targetValue;
    objective->objectiveIndex = objectiveIndex;
    return objective;
}

// The two quests are reached both by id, as instances, and by pointer, as configs that a test can
// read targets from.
class Quests : public testing::Test {
protected:
    Quests() {
        engine::DeviceClock::Set(kDay.AddHours(10));
        daily = &AddQuest("daily_raids", QuestType::Daily);
        // A period of one day, given with a span from midnight to midnight, so hours 24 and 48
        // after kDay are where the daily quest's slots change.
        daily->scheduler = std::make_shared<const SchedulerConfig>(
            SchedulerConfig{TimeSpan::FromDays(1), {DateTime(2026, 1, 1), DateTime(2026, 1, 2)}});
        daily->objectives.push_back(Objective<RaidQuestObjectiveConfig>(3));
        repeatable = &AddQuest("upgrades", QuestType::Story);
        // A quest of this kind asks for its target of 2 once more with each claim: 2, then 4, then
        // 6.
        repeatable->repeatable = true;
        repeatable->objectives.push_back(Objective<UpgradeUnitQuestObjectiveConfig>(2));
        player.neverSave = true;
        // Both quests must be in the content before this call; a test that adds one later has to
        // build its instance by hand.
        player.InitModel(nullptr, content, settings);
        player.quests.OnLoad();
    }

    QuestConfig& AddQuest(const std::string& id, QuestType type) {
        QuestConfig& quest = AddClientQuest(content, id);
        quest.type = type;
        return quest;
    }

    QuestInstancePtr Instance(const std::string& id) { return quests.GetQuestInstance(id); }

    // Hours run on past 24 into the following days, so At(24.5) is half past midnight on the next
    // day.
    static void At(double hoursAfterDay) { engine::DeviceClock::Set(kDay.AddHours(hoursAfterDay)); }

    GameConfig content;
    Settings settings;
    UserProgressionData player;
    QuestsProgressionData& quests = player.quests;
    QuestConfig* daily = nullptr;
    QuestConfig* repeatable = nullptr;
};

TEST_F(Quests, AWholeRecordReadsBackWithTheSameQuestAnswers) {
    const QuestInstancePtr quest = Instance("daily_raids");
    ASSERT_NE(quest, nullptr);
    quests.StartQuest(quest, false);
    const RaidQuestObjectiveConfig& raid = *daily->objectives.front()->As<RaidQuestObjectiveConfig>();
    // Adds 2 with a limit of 3, which leaves the daily unfinished, while the story quest below is
    // filled and claimed; the saved text thus holds one quest in progress and one claimed.
    quests.questsProgressUpdater.ProgressQuest(quest, raid, 2, 3, {});
    const QuestInstancePtr story = Instance("upgrades");
    ASSERT_NE(story, nullptr);
    quests.StartQuest(story, false);
    const auto& upgrade = *repeatable->objectives.front()->As<UpgradeUnitQuestObjectiveConfig>();
    quests.questsProgressUpdater.ProgressQuest(story, upgrade, 2, 2, {});
    quests.ClaimQuest(story);

    const std::string text = ToJson(player, {.omitDefaults = true});
    UserProgressionData read;
    read.neverSave = true;
    ReadJson(text, read);
    // A player read from text is loaded before it gets its content, the reverse of the fixture.
    // Writing it out again must give the same text, so neither step may alter what is saved.
    read.OnLoad();
    read.InitModel(nullptr, content, settings);
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);

    // The same moment, late the same day, and after midnight: the answers depend on the clock, so
    // both players are asked at each time.
    for (const double hours : {10.0, 23.0, 24.5}) {
        SCOPED_TRACE(hours);
        At(hours);
        for (const char* id : {"daily_raids", "upgrades"}) {
            SCOPED_TRACE(id);
            const QuestInstancePtr before = Instance(id);
            const QuestInstancePtr after = read.quests.GetQuestInstance(id);
            ASSERT_NE(after, nullptr);
            EXPECT_EQ(read.quests.GetState(*after), quests.GetState(*before));
            EXPECT_EQ(read.quests.GetProgressValue(*after, false), quests.GetProgressValue(*before, false));
            EXPECT_EQ(read.quests.CanStartQuest(after), quests.CanStartQuest(before));
            EXPECT_EQ(read.quests.CanClaimQuest(after), quests.CanClaimQuest(before));
            EXPECT_EQ(QuestsProgressionData::GetTimesClaimed(after.get()),
                      QuestsProgressionData::GetTimesClaimed(before.get()));
        }
    }
    // Back inside the first day the count is still 2, so asking about the quest in the next slot
    // did not wipe it.
    At(10);
    EXPECT_EQ(read.quests.GetProgressValue(*read.quests.GetQuestInstance("daily_raids"), false), 2);
}

TEST_F(Quests, ADailyQuestRepeatsInTheNextSlotOfItsSchedule) {
    const QuestInstancePtr quest = Instance("daily_raids");
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quests.GetState(*quest), QuestState::NotStarted);
    ASSERT_TRUE(quests.CanStartQuest(quest));
    quests.StartQuest(quest, false);
    // The start time comes from the device clock and not from a caller, which is why the tests
    // move that clock.
    EXPECT_EQ(quest->progress->startedOn, kDay.AddHours(10));
    EXPECT_EQ(quests.GetState(*quest), QuestState::InProgress);

    const RaidQuestObjectiveConfig& raid = *daily->objectives.front()->As<RaidQuestObjectiveConfig>();
    // The fourth raid goes past the limit of 3 passed in, and the count stays at 3.
    for (int raids = 0; raids < 4; ++raids) {
        quests.questsProgressUpdater.ProgressQuest(quest, raid, 1, 3, {});
    }
    EXPECT_EQ(quests.GetQuestObjectiveProgressValue(*quest, raid, false), 3);
    EXPECT_EQ(quests.GetState(*quest), QuestState::Completed);
    EXPECT_TRUE(quests.CanClaimQuest(quest));

    // Claimed late in the day, it waits for midnight; the slot's end still belongs to the day.
    At(23);
    quests.ClaimQuest(quest);
    EXPECT_EQ(quests.GetState(*quest), QuestState::Claimed);
    At(23.5);
    EXPECT_TRUE(QuestsProgressionData::IsClaimedInThisSchedulerSlot(*quest));
    EXPECT_FALSE(quests.CanStartQuest(quest));
    // Exactly at midnight the new slot has begun: one hour after the claim at 23:00 the quest can
    // start again.
    At(24);
    EXPECT_FALSE(QuestsProgressionData::IsClaimedInThisSchedulerSlot(*quest));
    ASSERT_TRUE(quests.CanStartQuest(quest));
    quests.StartQuest(quest, false);
    // A new start clears the count but keeps the number of claims.
    EXPECT_EQ(quests.GetQuestObjectiveProgressValue(*quest, raid, false), 0);
    EXPECT_EQ(quest->progress->timesClaimed, 1);
    EXPECT_EQ(quests.GetState(*quest), QuestState::InProgress);

    // Claimed just after midnight, it cannot start again the same day.
    quests.questsProgressUpdater.ProgressQuest(quest, raid, 3, 3, {});
    At(24.5);
    quests.ClaimQuest(quest);
    At(47);
    EXPECT_FALSE(quests.CanStartQuest(quest));
    // Only 23.5 hours have passed since the claim at 24.5, so what opens the quest again is the
    // change of slot, not a full day of waiting.
    At(48);
    EXPECT_TRUE(quests.CanStartQuest(quest));
}

TEST_F(Quests, ARepeatableQuestAsksForMoreWithEachClaim) {
    const QuestInstancePtr quest = Instance("upgrades");
    const AQuestObjectiveConfig& upgrade = *repeatable->objectives.front();
    quests.StartQuest(quest, false);
    for (int claims = 0; claims < 2; ++claims) {
        // Fills exactly what this round asks for, 2 in the first and 4 in the second, since a
        // smaller count would leave the quest unfinished.
        quest->progress->AddProgress(0, 2 * (claims + 1));
        quests.ClaimQuest(quest);
        EXPECT_TRUE(quests.RestartQuest(quest, false));
    }
    // After two claims the target is 2 * (2 + 1) = 6, and nothing has been counted towards it yet.
    EXPECT_EQ(quests.GetQuestObjectiveProgressTarget(*quest, upgrade), 6);
    EXPECT_EQ(quest->progress->timesClaimed, 2);
    EXPECT_EQ(quests.GetTimesClaimable(*repeatable, *quest), 0);
    quest->progress->AddProgress(0, 7);
    // The record holds 7, but the value is reported as 6, the target of this round; the quest can
    // be claimed once.
    EXPECT_EQ(quests.GetQuestObjectiveProgressValue(*quest, upgrade, true), 6);
    EXPECT_EQ(quests.GetTimesClaimable(*repeatable, *quest), 1);
}

TEST_F(Quests, AStartedQuestFailsWhenItsTimeRunsOutUnfinished) {
    QuestConfig& timed = AddQuest("timed", QuestType::Story);
    timed.objectives.push_back(Objective<RaidQuestObjectiveConfig>(2));
    // Built by hand and not taken from the player's instances, because it needs an end time; the
    // config is attached below so that its state can be worked out.
    QuestInstanceConfig instance{.questId = "timed", .questConfigId = "timed", .questStateId = "timed"};
    instance.endsOn = kDay.AddHours(12);
    instance.config = content.quests.at("timed");
    QuestProgressionData& progress = quests.GetOrCreateQuestProgress(instance);
    progress.Start(kDay);
    progress.AddProgress(0, 1);

    // The time is passed in, so these answers do not depend on the clock, which stands at 10:00.
    EXPECT_EQ(quests.GetState(instance, kDay.AddHours(11)), QuestState::InProgress);
    // The end itself is already too late: at 12:00 sharp, with 1 of 2 done, the quest has failed.
    EXPECT_EQ(quests.GetState(instance, kDay.AddHours(12)), QuestState::Failed);
    progress.AddProgress(0, 1);
    // Completion outweighs the end time, so the same moment gives Completed once the count is 2.
    EXPECT_EQ(quests.GetState(instance, kDay.AddHours(12)), QuestState::Completed);

    QuestConfig& empty = AddQuest("empty", QuestType::Story);
    QuestProgressionData started;
    started.Start(kDay);
    // A quest without objectives has nothing left to do and is complete as soon as it is started.
    // The null instance shows that state can be worked out from a record and a config alone.
    EXPECT_EQ(quests.GetState(nullptr, &started, empty, kDay), QuestState::Completed);
}

TEST_F(Quests, ListsBySeenFlagAndState) {
    const QuestInstancePtr quest = Instance("upgrades");
    EXPECT_TRUE(quests.IsQuestNew(*quest));
    quests.SetQuestSeen(quest);
    EXPECT_TRUE(quests.IsQuestSeen(*quest));
    quests.StartQuest(quest, false);
    EXPECT_EQ(quests.GetActiveQuests(), QuestInstanceList{quest});
    const QuestInstanceList& active = quests.GetActiveQuestsNoAllocations();
    // Both calls return the same list object, so a held reference is not a snapshot; a caller that
    // must keep the contents over a later call has to copy them.
    EXPECT_EQ(&quests.GetActiveQuestsNoAllocations(), &active);
    // The running story quest is left out by its type, and the daily is listed although it has not
    // been started.
    EXPECT_EQ(quests.GetAllQuests(QuestType::Daily), QuestInstanceList{Instance("daily_raids")});

    quest->progress->AddProgress(0, 2);
    quests.ClaimQuest(quest);
    EXPECT_TRUE(quests.IsQuestSeen(*quest));
    EXPECT_EQ(quests.GetFinishedQuestsNoAllocations(), QuestInstanceList{quest});
    // A reset with null leaves this quest marked as seen, as the claim before it did.
    quests.ResetSeenQuests(nullptr);
    EXPECT_TRUE(quests.IsQuestSeen(*quest));
}

TEST(QuestsProgressionData, SignsObjectivesByWhatTheyAskFor) {
    auto play = Objective<PlayQuestObjectiveConfig>(3);
    LocationConfig l1;
    l1.id = "l1";
    LocationConfig l2;
    l2.id = "l2";
    LocationConfig l3;
    l3.id = "l3";
    // Allowed places are joined by commas in list order, and excluded ones follow with NOT in
    // front. With neither, the text is ANY, so it is not empty for this kind of objective.
    play->locations = {&l1, &l2};
    play->excludedLocations = {&l3};
    EXPECT_EQ(QuestsProgressionData::GetObjectiveSignature(play.get()), "l1,l2, NOT l3");
    play->locations.clear();
    EXPECT_EQ(QuestsProgressionData::GetObjectiveSignature(play.get()), "NOT l3");
    play->excludedLocations.clear();
    EXPECT_EQ(QuestsProgressionData::GetObjectiveSignature(play.get()), "ANY");

    const auto raid = Objective<RaidQuestObjectiveConfig>(3);
    const auto upgrade = Objective<UpgradeUnitQuestObjectiveConfig>(3);
    EXPECT_EQ(QuestsProgressionData::GetObjectiveSignature(raid.get()), "");
    // The two have the same target and differ in kind, which is enough to make them unequal;
    // below, two of the same kind differ through their targets, 3 and 4.
    EXPECT_FALSE(QuestsProgressionData::AreObjectivesEqual(*raid, *upgrade));
    EXPECT_TRUE(QuestsProgressionData::AreObjectivesEqual(*raid, *Objective<RaidQuestObjectiveConfig>(3)));
    EXPECT_FALSE(QuestsProgressionData::AreObjectivesEqual(*raid, *Objective<RaidQuestObjectiveConfig>(4)));

    auto spell = Objective<UseSpellQuestObjectiveConfig>(1);
    spell->spellFilters = FiltersConfig{{FilterConfig{.tags = {"fire"}}}};
    EXPECT_EQ(QuestsProgressionData::GetObjectiveSignature(spell.get()), "fire");
    // No value at all is a different answer from the empty text that a raid objective gives, so
    // callers must tell the two apart.
    EXPECT_EQ(QuestsProgressionData::GetObjectiveSignature(Objective<LevelDamageQuestObjectiveConfig>(1).get()),
              std::nullopt);
    // The number in the id is the index plus one, padded to two digits: index 2 gives 03.
    EXPECT_EQ(QuestsProgressionData::GetLadderQuestInstanceId("ladder", QuestConfig{.sequenceIndex = 2}), "ladder_03");
}

TEST(StandardQuestInstances, TheRulesFindTheClientsStandardQuestsAndLeaveTheBackEndsOutWithoutAWarning) {
    GameConfig content;
    // The flag beside each id says whether the client makes an instance of the quest; all_dailies
    // has a config but gets no instance here.
    for (const auto& [id, client] : {std::pair{"tutorial", true}, {"all_dailies", false}, {"world1", true}}) {
        QuestConfig& quest = content.Add(content.quests, id);
        quest.type = QuestType::Daily;
        quest.clientInstantiated = client;
    }
    content.standardQuests.dailyQuestTutorialQuest = content.quests.at("tutorial");
    content.standardQuests.completeAllDailyQuestsQuest = content.quests.at("all_dailies");
    content.standardQuests.endOfWorldQuests = {content.quests.at("world1"), content.quests.at("all_dailies")};
    GameConfigQuestInstances instances;
    // The instances must be built before the standard quests are looked up among them.
    instances.Init(content);
    StandardQuestInstances standard;
    standard.Init(content, instances);

    ASSERT_NE(standard.dailyQuestTutorialQuest, nullptr);
    EXPECT_EQ(standard.dailyQuestTutorialQuest->questId, "tutorial");
    EXPECT_EQ(standard.completeAllDailyQuestsQuest, nullptr) << "the back end makes it";
    // A quest without an instance keeps its place in the list as null, so positions still match
    // the configured order and readers must check each entry.
    ASSERT_EQ(standard.endOfWorldQuests.size(), 2u);
    ASSERT_NE(standard.endOfWorldQuests[0], nullptr);
    EXPECT_EQ(standard.endOfWorldQuests[0]->questId, "world1");
    EXPECT_EQ(standard.endOfWorldQuests[1], nullptr);
    EXPECT_FALSE(TestLog::Contains("Missing quest instance")) << "each start would warn of the back end's quests";
}

}  // namespace
}  // namespace grix
