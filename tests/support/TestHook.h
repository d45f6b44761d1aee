#pragma once

#include <functional>

namespace grix {

/// Work done around every test, such as resetting process-wide state. Define one at namespace scope in the support
/// folder of the layer that it needs:
///
///     const TestHook resetClock({.before = [] { … }, .after = [] { … }});
class TestHook {
public:
    struct Steps {
        /// Runs before the test's fixture is made.
        std::function<void()> before;
        /// Runs once the fixture is gone, in the reverse order of the hooks. It may still fail the test.
        std::function<void()> after;
    };

    explicit TestHook(Steps steps);

    /// Called once by the test program's `main`.
    static void InstallAll();
};

}  // namespace grix
