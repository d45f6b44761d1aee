#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/client/ContentLessons.h"
#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

/// The lesson brought to its screen on a device of that size and passed there by the taps a player makes.
void ExpectPassedByTaps(const std::string& field, ScreenSize screen) {
    const Way* way = WayTo(field);
    const std::string* waiting = WaitingFor(field);
    if (way == nullptr) {
        if (waiting != nullptr) {
            GTEST_SKIP() << "no way reaches the lesson " << field << " yet: " << *waiting;
        }
        FAIL() << "no way is known to the lesson " << field << "'s screen";
    }
    EXPECT_EQ(waiting, nullptr) << "the way " << way->name
                                << " reaches the lesson, which is also listed as waiting for " << *waiting;
    SCOPED_TRACE(way->name);
    const WayResult& result = Walk(*way, screen);
    ASSERT_EQ(result.walk, "");
    ASSERT_TRUE(std::ranges::find(result.passed, field) != result.passed.end())
        << "the lesson did not show; the way passed " << testing::PrintToString(result.passed) << " and ended over "
        << result.end << ", the back key having closed " << testing::PrintToString(result.leftByTheBackKey);
    if (const auto faults = result.faults.find(field); faults != result.faults.end()) {
        for (const std::string& fault : faults->second) {
            ADD_FAILURE() << fault;
        }
    }
    for (const std::string& contradicting : way->notMet) {
        EXPECT_TRUE(std::ranges::find(result.passed, contradicting) == result.passed.end())
            << "the way met " << contradicting << ", whose words its screens contradict";
    }
    // The lessons of a way follow one another; each comes after the one before it.
    const auto mine = std::ranges::find(way->lessons, field);
    if (mine != way->lessons.begin()) {
        const auto before = std::ranges::find(result.passed, *(mine - 1));
        EXPECT_LT(before - result.passed.begin(), std::ranges::find(result.passed, field) - result.passed.begin())
            << "it comes after " << *(mine - 1);
    }
    if (field == way->lessons.back()) {
        EXPECT_EQ(result.blockedAfter, "") << "once the lessons have ended, the player's taps reach the screens";
        // A tap that the way makes after its last lesson, such as the purchase that a lesson asks for, is made.
        EXPECT_EQ(result.refused, "") << "the way's tap after its last lesson";
    }
}

class LessonOnItsScreen : public testing::TestWithParam<std::string> {};

// Each lesson of the content is brought to its screen as a player meets it, with the lesson not yet shown, and passed
// there by the taps a player makes: on each step's close, or in its light on what it lights. Its elements are all on
// the screen, its lights over all that the player sees of what they name, its bubbles and hands on the screen and clear
// of its light, a tap ends each step, and once it has ended the player's taps reach the screens again.
TEST_P(LessonOnItsScreen, IsPassedByTheTapsOfAPlayer) {
    ExpectPassedByTaps(GetParam(), kScreenSizes[0]);
}

INSTANTIATE_TEST_SUITE_P(TheContentsLessons, LessonOnItsScreen, testing::ValuesIn(ContentLessonFields()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// The lessons of the progress tutorials, which lead the player to a place's battle as a feature opens, known by their
// assets' names.
INSTANTIATE_TEST_SUITE_P(TheProgressLessons, LessonOnItsScreen, testing::ValuesIn(ContentProgressLessons()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(1, info.param.size() - 2);
                         });

/// A lesson of each kind of light that the layout places by the screen's shape: some fifteen ways of ten seconds each.
const std::vector<std::string> kOnATablet{"collectionTutorial",
                                          "goToFreeChestTutorial",
                                          "goToQuestMenuTutorial",
                                          "goToTutorialTabTutorial",
                                          "locationMarkerTutorial1",
                                          "gmsIntroOnMap",
                                          "heroChallengeOnGMS",
                                          "heroSpells_UpgradeToHeroProfileTutorial",
                                          "heroSpells_UpgradeOnHeroProfileTutorial",
                                          "heroSpells_FirstMoonSpellOnPreGameTutorial",
                                          "guildTutorial",
                                          "canRankUpAbilityOnUnitProfileTutorial",
                                          "guildChallenge_OpponentDefeatedTutorialShown",
                                          "canCraftIdolGoToIdolsTutorial",
                                          "heroGearFirstItemTutorial_ToEquipMenu",
                                          "guildGameModeStoreTutorial",
                                          "heroSpells_PostGameTutorial",
                                          "postGameMenuNavigationPromptTutorial"};

class LessonOnATablet : public testing::TestWithParam<std::string> {};

// The same on a tablet's screen, wider for its height than a phone's, for lessons whose lights stand on what the
// layout places by the screen's shape: the bottom bar's and the top bar's buttons, the map's places, the modes' list,
// the pre-game screen's slots, the profiles' and the guild's rows, the collection's tabs; and a bubble that must leave
// in sight what the screen, laid out by its shape, shows beside it (the guild store's, the post-game's). Every lesson
// at this size takes a quarter of an hour, which is a run of the first instantiation on the tablet's size.
TEST_P(LessonOnATablet, IsPassedByTheTapsOfAPlayer) {
    ExpectPassedByTaps(GetParam(), kScreenSizes[1]);
}

INSTANTIATE_TEST_SUITE_P(TheLessonsOnATablet, LessonOnATablet, testing::ValuesIn(kOnATablet),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace grix::lessons
