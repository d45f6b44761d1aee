#pragma once

namespace grix {

/// A countdown that views step with their frame time.
struct Timer {
    float timeLeft = 0;

    void Set(float duration) { timeLeft = duration; }
    /// True exactly on the call that runs the countdown out.
    bool Update(float delta) {
        if (timeLeft <= 0) {
            return false;
        }
        timeLeft -= delta;
        return timeLeft <= 0;
    }
    bool IsRunning() const { return timeLeft > 0; }
    void Reset() { timeLeft = 0; }
};

}  // namespace grix
