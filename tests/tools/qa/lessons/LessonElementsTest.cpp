#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/client/ContentLessons.h"
#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

class LessonElements : public testing::TestWithParam<std::string> {};

// Each element of a screen that a lesson's steps name, to light it and point at it, is one that the screen shows and
// registers with the world's tutorial director when the step stands over it, as the lesson's walk meets it: a name
// that no screen registers, or that its screen stopped registering, would light nothing.
TEST_P(LessonElements, AreRegisteredByTheirScreensAsTheirStepsShow) {
    const std::string& field = GetParam();
    const Way* way = WayTo(field);
    if (way == nullptr) {
        const std::string* waiting = WaitingFor(field);
        GTEST_SKIP() << "no way reaches the lesson " << field << " yet"
                     << (waiting != nullptr ? ": " + *waiting : std::string());
    }
    SCOPED_TRACE(way->name);
    const WayResult& result = Walk(*way);
    ASSERT_EQ(result.walk, "");
    const auto named = result.named.find(field);
    if (named == result.named.end()) {
        GTEST_SKIP() << "the way did not meet the lesson, which its own case tells";
    }
    const auto registered = result.registered.find(field);
    for (const std::string& element : named->second) {
        EXPECT_TRUE(registered != result.registered.end() && registered->second.contains(element))
            << "names " << element << ", which its screen did not register as its step stood there";
    }
}

INSTANTIATE_TEST_SUITE_P(TheContentsLessons, LessonElements, testing::ValuesIn(ContentLessonFields()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace grix::lessons
