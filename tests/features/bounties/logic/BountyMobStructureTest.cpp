/*
 * Checks how encounters that require one another are sorted into a boss, a middle and a bottom
 * level. Chain builds an event from a list of requirements, and the static methods of
 * BountyProgression work on it for a given group of encounter indices. Rank follows from depth,
 * which counts requirement steps inside the group.
 */
#include <gtest/gtest.h>

#include "features/bounties/logic/BountyProgression.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "support/TestLog.h"

namespace grix {
namespace {

/// An event whose encounter at each position requires the ones listed for it.
std::unique_ptr<LiveEventProgressionData> Chain(const std::vector<std::vector<int>>& requirements) {
    auto made = std::make_unique<LiveEventProgressionData>();
    LiveEventProgressionData& liveEvent = *made;
    liveEvent.liveEventId = "mobs";
    for (const std::vector<int>& required : requirements) {
        auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
        encounter->requiredCompletedEncounters = required;
        liveEvent.encounters.push_back(encounter);
    }
    return made;
}

TEST(BountyMobStructure, AChainGivesItsTopAsBossAndTwoLevelsBelowIt) {
    // 0 requires 1, 1 requires 2, 2 requires 3: the deepest, 0, is the boss.
    const auto liveEvent = Chain({{1}, {2}, {3}, {}});
    const BountyProgression::Group group = BountyProgression::CalculateGangIndices(*liveEvent, {0, 1, 2, 3});
    // Depths are 3, 2, 1 and 0 for encounters 0 to 3. The boss is 0, the next two levels are 1 and
    // 2, and 3 lies too far below the boss to get a place.
    EXPECT_EQ(group.bossIndex, 0);
    EXPECT_EQ(group.middleIndices, std::vector<int>{1});
    EXPECT_EQ(group.bottomIndices, std::vector<int>{2});

    // Requirements outside the group do not count.
    EXPECT_EQ(BountyProgression::GetDependencyDepth(0, *liveEvent, {0, 2, 3}), 0);
    EXPECT_TRUE(BountyProgression::CalculateGangIndices(*liveEvent, {}).IsEmpty());
}

TEST(BountyMobStructure, TwoBossCandidatesAreLoggedAndTheLaterOneWins) {
    const auto liveEvent = Chain({{2}, {2}, {}});
    TestLog::ExpectError("more than one boss candidate in bounty live event");
    const BountyProgression::Group group = BountyProgression::CalculateGangIndices(*liveEvent, {0, 1, 2});
    // Encounters 0 and 1 both require 2, so both have depth 1 and compete for the same place.
    EXPECT_EQ(group.bossIndex, 1);
    EXPECT_EQ(group.middleIndices, std::vector<int>{2});
}

TEST(BountyMobStructure, ACycleOfRequirementsIsReportedInsteadOfRecursingForEver) {
    const auto liveEvent = Chain({{1}, {0}});
    TestLog::ExpectError("Cycle in the encounter dependencies of bounty live event mobs at encounter 0");
    // 0 requires 1 and 1 requires 0. The return to 0 ends the walk and adds nothing, so the depth
    // is the one step from 0 to 1.
    EXPECT_EQ(BountyProgression::GetDependencyDepth(0, *liveEvent, {0, 1}), 1);
}

TEST(BountyMobStructure, ListHelpersKeepTheFirstListsOrder) {
    const std::vector<int> first = {5, 3, 9, 3};
    // Both 3s stay and 5 goes: the second list says what to keep, and duplicates in the first are
    // not merged.
    EXPECT_EQ(BountyProgression::FilterList(&first, {3, 9}), (std::vector<int>{3, 9, 3}));
    EXPECT_TRUE(BountyProgression::FilterList(nullptr, {3}).empty());
    EXPECT_EQ(BountyProgression::FindIndexOf(first, 3), 1);
    EXPECT_EQ(BountyProgression::FindIndexOf(first, 4), -1);
}

}  // namespace
}  // namespace grix
