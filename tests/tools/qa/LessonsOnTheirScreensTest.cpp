#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/client/ContentLessons.h"
#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

class LessonOnItsScreen : public testing::TestWithParam<std::string> {};

// Each lesson of the content is brought to its screen as a player meets it, with the lesson not yet shown, and passed
// there by the taps a player makes: on each step's close, or in its light on what it lights. Its elements are all on
// the screen, a tap ends each step, and once it has ended the player's taps reach the screens again.
TEST_P(LessonOnItsScreen, IsPassedByTheTapsOfAPlayer) {
    const std::string& field = GetParam();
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
    const WayResult& result = Walk(*way);
    ASSERT_EQ(result.walk, "");
    ASSERT_TRUE(std::ranges::find(result.passed, field) != result.passed.end())
        << "the lesson did not show; the way passed " << testing::PrintToString(result.passed) << " and ended over "
        << result.end << ", the back key having closed " << testing::PrintToString(result.leftByTheBackKey);
    if (const auto faults = result.faults.find(field); faults != result.faults.end()) {
        for (const std::string& fault : faults->second) {
            ADD_FAILURE() << fault;
        }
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
    }
}

INSTANTIATE_TEST_SUITE_P(TheContentsLessons, LessonOnItsScreen, testing::ValuesIn(ContentLessonFields()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace grix::lessons
