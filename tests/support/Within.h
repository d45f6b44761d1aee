#pragma once

#include <chrono>
#include <thread>

namespace grix {

/// Whether `condition` comes within `limit`, asked again every few milliseconds: for what another thread does, which
/// no clock of the test's own can hurry.
template <typename Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
    constexpr std::chrono::milliseconds kBetweenLooks(5);
    for (const auto giveUp = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < giveUp;) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(kBetweenLooks);
    }
    return condition();
}

}  // namespace grix
