#pragma once

namespace grix {

/// A countdown in seconds, which its owner steps.
struct Timer {
    void Set(float duration) { timeLeft = duration; }
    void Reset() { timeLeft = 0; }
    bool IsRunning() const { return timeLeft > 0; }

    /// True on the one step on which the time runs out.
    bool Update(float delta) {
        if (!IsRunning()) {
            return false;
        }
        timeLeft -= delta;
        return !IsRunning();
    }

    float timeLeft = 0;
};

}  // namespace grix
