/*
 * Collects hooks as they are constructed, then runs them around each test from a GoogleTest
 * listener.
 */
#include "support/TestHook.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace grix {
namespace {

// A function's static is made on first use, so hooks in other files can register during static
// initialisation in whatever order.
std::vector<TestHook::Steps>& Hooks() {
    static std::vector<TestHook::Steps> hooks;
    return hooks;
}

class HookRunner : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        for (const TestHook::Steps& hook : Hooks()) {
            if (hook.before) {
                hook.before();
            }
        }
    }

    void OnTestEnd(const testing::TestInfo&) override {
        for (auto hook = Hooks().rbegin(); hook != Hooks().rend(); ++hook) {
            if (hook->after) {
                hook->after();
            }
        }
    }
};

}  // namespace

TestHook::TestHook(Steps steps) {
    Hooks().push_back(std::move(steps));
}

void TestHook::InstallAll() {
    // Hooks of equal order keep their registration order; -100 runs before -10, and -10 before 0.
    std::ranges::stable_sort(Hooks(), {}, &Steps::order);

    // The listener list takes ownership.
    testing::UnitTest::GetInstance()->listeners().Append(new HookRunner);
}

}  // namespace grix
