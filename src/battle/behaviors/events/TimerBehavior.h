#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

struct TimerBehaviorDefinition : UnitBehaviorDefinition {
    /// Seconds of battle time.
    float endTime = 0;
    bool looping = false;
    std::string startEvent;
    std::string stopEvent;
    std::string resetEvent;
    std::string pauseEvent;
    std::string unPauseEvent;
    /// Sent when the time is up.
    std::string onTimerEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, endTime, looping, startEvent, stopEvent, resetEvent, pauseEvent,
                        unPauseEvent, onTimerEvent);
};

/// A stopwatch on the battle's ticks that sends a unit event when its time is up. It runs only once started.
class TimerBehavior final : public DefinedBehavior<TimerBehaviorDefinition> {
public:
    TimerBehavior(Definition populated, Unit& unit)
        : DefinedBehavior(std::move(populated), unit), endTime(definition.endTime) {}

    void FixedUpdate() override;
    void OnEvent(std::string_view eventName) override;

    void Start() { running = true; }
    void Stop() { running = false; }
    void Pause() { paused = true; }
    void UnPause() { paused = false; }
    void Reset() { elapsedTime = 0; }

private:
    bool paused = false;
    bool running = false;
    /// Summed in single precision, as replays expect.
    float elapsedTime = 0;
    float endTime;
};

}  // namespace grix
