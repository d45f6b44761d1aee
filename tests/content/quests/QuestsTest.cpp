/*
 * Builds quest configs directly in memory and checks what they pay, what their validation rejects,
 * which encounters count and how the members of a sequence find each other. Objectives are shared
 * objects, so a test can go on changing one after a quest holds it. Where a rejection logs an
 * error, its text is registered with TestLog before the call that logs it, so that order must
 * stay.
 */
#include <gtest/gtest.h>

#include "content/quests/QuestInstanceConfig.h"
#include "content/world/LocationConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

template <typename Kind>
std::shared_ptr<Kind> MakeObjective(int targetValue) {
    auto objective = std::make_shared<Kind>();
    objective->targetValue = targetValue;
    return objective;
}

TEST(QuestConfig, PaysTheLastTierReachedAndAsksMoreWithEachClaim) {
    QuestConfig quest{
        .objectives = {MakeObjective<RaidQuestObjectiveConfig>(2), MakeObjective<DailyQuestsObjectiveConfig>(3)}};
    // The xp equals the threshold, so an expected xp names the tier that paid.
    for (const int threshold : {1, 5, 10}) {
        quest.rewardTiers.push_back({threshold, std::make_shared<Reward>(Reward{.xp = threshold})});
    }

    // By default the first argument picks the tier: 0 reaches none and gives null, 4 is past 1 but
    // short of 5. The 7 must not matter, though it would reach the tier at 5.
    EXPECT_EQ(quest.GetReward(0, 7), nullptr);
    EXPECT_EQ(quest.GetReward(4, 7)->xp, 1);
    EXPECT_EQ(quest.GetReward(5, 0)->xp, 5);
    // Now the second argument decides: 12 is past the last threshold, so the tier at 10 pays.
    quest.rewardTierType = RewardTierType::TimesClaimed;
    EXPECT_EQ(quest.GetReward(0, 12)->xp, 10);
    // The objectives ask for 2 + 3 = 5 together, and after two claims for 5 * (2 + 1) = 15.
    EXPECT_EQ(quest.GetTargetValue(2), 15);
    EXPECT_TRUE(quest.IsDailyChestQuest());
}

TEST(QuestConfig, AVisibleQuestNeedsGoLinksAndAPlaceToBeShown) {
    // Only the pointer is const. Setting goLink through it below also changes the objective inside
    // the quest.
    const auto objective = MakeObjective<RaidQuestObjectiveConfig>(1);
    QuestConfig quest{.id = "raid", .type = QuestType::ReferralReward, .objectives = {objective}};
    EXPECT_TRUE(quest.Validate());

    // The type alone turns the valid quest into one that needs a go link. Each repair then
    // uncovers the next check.
    quest.type = QuestType::Story;
    TestLog::ExpectError("Quest objective has no go link raid 0");
    EXPECT_FALSE(quest.Validate());

    objective->goLink = DeepLink::Create(GameMode::Campaign);
    TestLog::ExpectError("Quest config with no presentations: raid");
    EXPECT_FALSE(quest.Validate());

    // A start location is enough without presentations. The quest keeps its address, so it must
    // outlive the quest.
    const LocationConfig start;
    quest.startLocation = &start;
    EXPECT_TRUE(quest.Validate());
}

TEST(QuestObjective, LevelsAndCollectionsHaveRulesOfTheirOwn) {
    EXPECT_TRUE(MakeObjective<HeroLevelQuestObjectiveConfig>(3)->Validate("grow", true));
    TestLog::ExpectError("Hero level quest (grow) with bad level requirement: 0.");
    EXPECT_FALSE(MakeObjective<HeroLevelQuestObjectiveConfig>(0)->Validate("grow", true));

    CollectionQuestObjectiveConfig collection;
    TestLog::ExpectError("Collection quest objective has no requirements: own 0");
    EXPECT_FALSE(collection.Validate("own", false));

    // One lineup filter satisfies the first check, so validation gets as far as the rank limit
    // inside it.
    collection.collectionRequirements.lineupFilters = {{.unitFilters = UnitFiltersConfig{{{.maxRank = 2}}}}};
    TestLog::ExpectError("Collection quest objective with max rank: own 0");
    EXPECT_FALSE(collection.Validate("own", false));
}

TEST(PlayObjective, CountsAnOutcomeByWhetherItAsksForWins) {
    // Quitting overrides a victory. A raid counts only for the objective that asks for wins, and
    // only when won.
    const struct {
        bool victory;
        bool quit;
        bool raid;
        bool countsAsPlayed;
        bool countsAsWon;
    } cases[] = {
        {true, false, false, true, true}, {false, false, false, true, false}, {true, true, false, false, false},
        {true, false, true, false, true}, {false, false, true, false, false},
    };

    // Neither objective has filters, so the empty arguments in the loop match and only the outcome
    // decides.
    PlayQuestObjectiveConfig play;
    PlayQuestObjectiveConfig win;
    win.completeLocation = true;
    for (const auto& c : cases) {
        EXPECT_EQ(play.IsRelevantEncounterCompletion({}, {}, {}, 0, c.victory, c.quit, c.raid), c.countsAsPlayed);
        EXPECT_EQ(win.IsRelevantEncounterCompletion({}, {}, {}, 0, c.victory, c.quit, c.raid), c.countsAsWon);
    }
}

TEST(PlayObjective, CountsOnlyTheEncountersThatItNames) {
    const LocationConfig glade{.id = "glade"};
    const LocationConfig swamp{.id = "swamp"};
    PlayQuestObjectiveConfig play;
    // The null entry must be tolerated. Swamp is both listed and excluded, and the exclusion wins.
    play.locations = {nullptr, &glade, &swamp};
    play.excludedLocations = {&swamp};
    play.encounterFilters = {{{.tags = {"Elite"}}}};
    play.useUnitFilters = {{{.tags = {"fox"}}}};
    play.encounterIndices = {1};
    // Fixes the outcome as a plain victory, so a refusal below comes from the location, tags, unit
    // or index.
    const auto counts = [&](const LocationConfig& location, const char* tag, const char* unit, int index) {
        return play.IsRelevantEncounterCompletion(location, {tag}, {unit}, index, true, false, false);
    };

    EXPECT_TRUE(counts(glade, "Elite", "fox", 1));
    EXPECT_FALSE(counts(swamp, "Elite", "fox", 1));
    EXPECT_FALSE(counts({.id = "peak"}, "Elite", "fox", 1));
    // Refused as a training location although it carries the id of a listed one.
    EXPECT_FALSE(counts({.id = "glade", .training = true}, "Elite", "fox", 1));
    EXPECT_FALSE(counts(glade, "Boss", "fox", 1));
    EXPECT_FALSE(counts(glade, "Elite", "owl", 1));
    EXPECT_FALSE(counts(glade, "Elite", "fox", 0));
}

TEST(QuestInstanceConfig, IsAvailableFromItsStartUntilJustBeforeItsEnd) {
    const DateTime start(2024, 5, 1);
    const QuestInstanceConfig quest{.startsOn = start, .endsOn = start.AddDays(1)};

    // One tick is the smallest step of time, so this pins the start as inclusive; the end is
    // exclusive.
    EXPECT_FALSE(quest.IsAvailableAtTime(start.AddTicks(-1)));
    EXPECT_TRUE(quest.IsAvailableAtTime(start));
    EXPECT_FALSE(quest.IsAvailableAtTime(start.AddDays(1)));
}

TEST(QuestSequencesHelper, LinksTheInstancesOfEachGroupWithoutKeepingThemAlive) {
    // The quests point back to this object while it owns them, so it must outlive their use.
    QuestSequenceConfig ladder{.id = "climb", .sequenceType = QuestSequenceType::Ladder};
    for (int index = 0; index < 3; ++index) {
        ladder.questConfigs.push_back(
            std::make_shared<QuestConfig>(QuestConfig{.sequence = &ladder, .sequenceIndex = index}));
    }
    const auto offer = [&](int index, const std::string& group) {
        return std::make_shared<QuestInstanceConfig>(
            QuestInstanceConfig{.questGroupInstanceId = group, .config = ladder.questConfigs[index]});
    };
    const auto second = offer(1, "may");
    const auto otherGroup = offer(0, "june");
    auto third = offer(2, "may");

    // The list is out of order on purpose: position comes from sequenceIndex. The count is 3, from
    // the config, though "may" has only two instances. Its slot 0 stays null because the only
    // instance with index 0 belongs to "june".
    QuestSequencesHelper::InitQuestSequences({third, otherGroup, second});

    EXPECT_FALSE(second->isPartOfChain());
    EXPECT_EQ(second->ladder.displayIndex(), 2);
    EXPECT_EQ(second->ladder.count(), 3);
    EXPECT_EQ(second->ladder.GetQuest(0), nullptr);
    EXPECT_EQ(second->ladder.GetQuest(2), third);
    EXPECT_EQ(QuestSequencesHelper::GetQuestSequenceId(*otherGroup), "climb-june");
    EXPECT_EQ(third->config->GetNextInSequence(), nullptr);

    // Drops the last owner. The link in second must then give null, which an owning pointer would
    // not.
    third.reset();
    EXPECT_EQ(second->ladder.GetQuest(2), nullptr);
}

}  // namespace
}  // namespace grix
