#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tools/qa/lessons/LessonWalk.h"

namespace grix::lessons {
namespace {

class LessonStepLitByCode : public testing::TestWithParam<LessonStep> {};

// A step that its screen lights by its code, rather than by an element that it names, has the escape of a step whose
// named element is missing: met on its way with the element that it asks for gone from the screen, as a card scrolled
// off or a button that the screen's state hides, it offers its close, ends by it, and leaves the screen to the player,
// its lesson not coming back over it.
TEST_P(LessonStepLitByCode, OffersItsCloseAndLetsGoOnceItsElementIsGone) {
    const LessonStep& step = GetParam();
    const WayResult& result = WalkWithoutTheElement(step);
    ASSERT_EQ(result.walk, "");
    ASSERT_TRUE(result.tookAway) << "the way did not reach the step; it ended over " << result.end;
    if (const auto faults = result.faults.find(step.first); faults != result.faults.end()) {
        for (const std::string& fault : faults->second) {
            ADD_FAILURE() << fault;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TheWaysSteps, LessonStepLitByCode, testing::ValuesIn(StepsLitByCode()),
                         [](const testing::TestParamInfo<LessonStep>& info) {
                             return fmt::format("{}_{}", info.param.first, info.param.second);
                         });

}  // namespace
}  // namespace grix::lessons
