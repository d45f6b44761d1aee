#pragma once

#include <functional>

namespace grix {

/// Work done around every test, such as resetting process-wide state. Define one at namespace scope in the support
/// folder of the layer that it needs:
///
///     const TestHook resetClock({.before = [] { … }, .after = [] { … }});
class TestHook {
public:
    static constexpr int kOutermost = -100;
    /// For the logs and the device, which other hooks may still use while they clean up.
    static constexpr int kSurroundings = -10;

    struct Steps {
        /// Runs before the test's fixture is made.
        std::function<void()> before;
        /// Runs once the fixture is gone, in the reverse order of the hooks. It may still fail the test.
        std::function<void()> after;
        /// Hooks with a lower number start earlier and end later.
        int order = 0;
    };

    explicit TestHook(Steps steps);

    /// Called once by the test program's `main`.
    static void InstallAll();
};

}  // namespace grix
