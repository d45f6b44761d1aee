/*
 * Feeds the static step runner small hand-made steps and checks what it calls, logs and keeps on
 * its stack. A step either answers inside the runner's call or keeps the runner's callback, so
 * that a test can hold the step open and end it later. The callback given for the whole list
 * counts its calls, which shows a list that reports twice. The stack belongs to the runner and not
 * to a test, so several tests also check that it is empty once their list has ended. The time-out
 * test moves the device clock by hand instead of waiting.
 */
#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "support/TestLog.h"
#include "tools/integration/IntegrationTest.h"

namespace grix {
namespace {

/// A step that records that it ran, and either ends at once with its outcome or waits to be ended by hand.
struct RecordedStep {
    std::string name;
    MaybeError outcome;
    bool endsAtOnce = true;
    int runs = 0;
    // Filled only when endsAtOnce is false, and not before the runner has started the step.
    TestCallback pending;

    // The returned step holds a pointer to this object, so the object must stay where it is for as
    // long as the runner may start the step.
    NamedTestMethod Method() {
        return {name, [this](TestCallback callback) {
                    ++runs;
                    if (endsAtOnce) {
                        callback(outcome);
                    } else {
                        pending = std::move(callback);
                    }
                }};
    }
};

struct ListOutcome {
    int calls = 0;
    MaybeError error;

    TestCallback Callback() {
        return [this](const MaybeError& e) {
            ++calls;
            error = e;
        };
    }
};

TEST(IntegrationTestRunner, AnEmptyListSucceedsAtOnce) {
    ListOutcome outcome;
    IntegrationTestRunner::RunTests({}, outcome.Callback());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
    EXPECT_TRUE(TestLog::Contains("TESTS - ALL TESTS COMPLETED SUCCESSFULLY"));
}

TEST(IntegrationTestRunner, TheFirstFailureAbortsTheListAndReachesItsCallback) {
    RecordedStep first{"First"};
    RecordedStep second{"Second", Error("VALIDATION_ERROR", "wrong")};
    RecordedStep third{"Third"};
    TestLog::ExpectError("VALIDATION_ERROR: wrong");
    TestLog::ExpectError("TESTS - FAILED: Void Second(grix.tests.TestCallback), ABORTING");

    ListOutcome outcome;
    // Each started step ends inside this call, so the checks need no waiting: First succeeds,
    // Second's error ends the list, and Third is not started.
    IntegrationTestRunner::RunTests({first.Method(), second.Method(), third.Method()}, outcome.Callback());

    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(third.runs, 0);
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ErrorCode(), "VALIDATION_ERROR");
    EXPECT_TRUE(TestLog::Contains("TESTS - SUCCEEDED: Void First(grix.tests.TestCallback)"));
    EXPECT_FALSE(TestLog::Contains("TESTS - SUCCEEDED: Void Second"));
    EXPECT_TRUE(IntegrationTestRunner::TestStack().empty());
}

TEST(IntegrationTestRunner, RunningStepsAreStackedByTheirDescriptions) {
    RecordedStep inner{"Inner", std::nullopt, false};
    RecordedStep outer{"TestAll", std::nullopt, false};
    ListOutcome outcome;
    IntegrationTestRunner::RunTests({{"TestAll",
                                      [&](TestCallback callback) {
                                          outer.pending = callback;
                                          // The outer step passes its own callback to the inner
                                          // list, so the end of Inner is also the end of TestAll.
                                          IntegrationTestRunner::RunTests({inner.Method()}, callback);
                                      }}},
                                    outcome.Callback());

    const std::vector<std::string> expected = {"Void TestAll(grix.tests.TestCallback)",
                                               "Void Inner(grix.tests.TestCallback)"};
    EXPECT_EQ(IntegrationTestRunner::TestStack(), expected);
    // "Void " has 5 characters, the name 7 and the bracketed parameter 25, which makes 37.
    EXPECT_EQ(expected[0].size(), 37u);
    EXPECT_EQ(IntegrationTestRunner::NameOf(expected[0]), "TestAll");

    // One call unwinds both levels: Inner ends, its list reports to TestAll's callback, and the
    // outer list then reports once.
    inner.pending(std::nullopt);
    EXPECT_TRUE(IntegrationTestRunner::TestStack().empty());
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.error);
}

TEST(IntegrationTestRunner, AStepWithoutProgressFailsWithItsNameAndALateEndIsIgnored) {
    // Set before the list starts, so that the step's idle time counts from a known moment.
    engine::DeviceClock::Set(DateTime(2026, 3, 1));
    RecordedStep waiting{"WaitForever", std::nullopt, false};
    RecordedStep after{"After"};
    ListOutcome outcome;
    IntegrationTestRunner::RunTests({waiting.Method(), after.Method()}, outcome.Callback());

    const TimeSpan limit = TimeSpan::FromSeconds(30);
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(29));
    IntegrationTestRunner::FailStalledStep(limit);
    EXPECT_EQ(outcome.calls, 0) << "not stalled yet";

    // Without this report the step would stand at 29 + 29 = 58 s at the next check and fail there.
    IntegrationTestRunner::ReportProgress();
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(29));
    IntegrationTestRunner::FailStalledStep(limit);
    EXPECT_EQ(outcome.calls, 0) << "progress restarts the limit";

    TestLog::ExpectError("step_timeout: WaitForever made no progress for 30 s");
    TestLog::ExpectError("TESTS - FAILED: Void WaitForever");
    // 29 + 2 = 31 s since the last progress, just over the limit of 30 s.
    engine::DeviceClock::Advance(TimeSpan::FromSeconds(2));
    IntegrationTestRunner::FailStalledStep(limit);
    ASSERT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ErrorCode(), "step_timeout");
    EXPECT_TRUE(IntegrationTestRunner::TestStack().empty());

    // The step still holds its callback after the time-out. Using it now must neither report the
    // list again nor start After.
    waiting.pending(std::nullopt);
    EXPECT_EQ(outcome.calls, 1) << "the step ended once, by its time-out";
    EXPECT_EQ(after.runs, 0);
}

class Suite : public IntegrationTest {};

TEST(IntegrationTest, CompletesWithTheFakeErrorAndKeepsAFailure) {
    MaybeError received;
    IntegrationTest::Complete([&](const MaybeError& error) { received = error; }, true);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->ErrorCode(), "fake_error");
    // An empty callback has to be accepted too, even when the fake error is asked for.
    IntegrationTest::Complete(TestCallback(), true);

    Suite suite;
    EXPECT_EQ(suite.GetStatus(), IntegrationTest::Status::WaitForConnect);
    TestLog::ExpectError("TESTS - TESTS FAILED IN ");
    // Passing true marks the run as failed. The failure comes first, so that the second call shows
    // that a later success is logged but does not turn the status back.
    suite.Finish(true);
    suite.Finish(false);
    EXPECT_EQ(suite.GetStatus(), IntegrationTest::Status::Failed);
    EXPECT_TRUE(TestLog::Contains("TESTS - TESTS COMPLETED SUCCESSFULLY IN "));
}

}  // namespace
}  // namespace grix
