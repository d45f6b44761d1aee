#pragma once

namespace grix {

/// A repeating timer that its owner feeds once per frame. It is due at the first step, and then once per interval.
class IntervalScheduler {
public:
    explicit IntervalScheduler(float interval) : interval(interval), now(interval) {}

    /// A long step is made up for one interval per call.
    bool IsScheduled(float delta) {
        if (isPaused) {
            return false;
        }
        now += delta;
        if (now <= interval) {
            return false;
        }
        now -= interval;
        return true;
    }

    /// A new interval makes it due at the next step.
    void SetInterval(float newInterval) {
        if (newInterval != interval) {
            interval = newInterval;
            now = newInterval;
        }
    }

    /// A whole interval must pass from now.
    void Reset() { now = 0; }
    void Pause() { isPaused = true; }
    void UnPause() { isPaused = false; }

private:
    float interval;
    float now;
    bool isPaused = false;
};

}  // namespace grix
