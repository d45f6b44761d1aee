#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "core/engine/IntervalScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

using TimeStringUtil::TimeFormat;

/// [days, hours, minutes, seconds] of a time span.
using TimeUnits = std::array<std::int32_t, 4>;

/// Whether the leading `numSignificantValues` units of `newTimeSpan` that are not zero differ from `lastTimeSpan`;
/// writes the new units into `currentTimeSpan`, and into `lastTimeSpan` when they differ.
bool HasTimeSpanChanged(TimeSpan newTimeSpan, TimeUnits& currentTimeSpan, TimeUnits& lastTimeSpan,
                        int numSignificantValues);

/// The time left of a cooldown, which its screen updates every frame: the two leading units, the next unit below, and
/// a fill that falls from 1 to 0. Texts are rebuilt only when the units they show change.
class CooldownClock : public Component {
public:
    void Describe(Archive& archive) override;

    void UpdateTime(const TimeUntilTimerReady& timeUntilTimerReady, const TimeFormat& format = {});
    void UpdateTime(TimeSpan timeLeft, TimeSpan duration, const TimeFormat& format = {});
    /// The primary text alone; `onlyIfChanged` false rebuilds it whatever it showed.
    void UpdateTime(TimeSpan timeLeft, const TimeFormat& format, bool onlyIfChanged);

    /// The first text alone, or both on two lines.
    static std::string DefaultFormat(const std::string& value1, const std::string& value2);
    /// The first text alone, or both with a blank between.
    static std::string SingleLineFormat(const std::string& value1, const std::string& value2);

    Ref<engine::Label> timeLeftText;
    OptionalRef<engine::Label> secondaryTimeLeftText;
    OptionalRef<engine::UiImage> coolDownProgressImage;

private:
    void WritePrimary(TimeSpan timeLeft, const TimeFormat& format);

    TimeUnits lastTimeLeft{-1, -1, -1, -1};
    TimeUnits currentTimeLeft{};
};

/// CooldownClock for a single text: the lock overlay of a game mode.
class CooldownClockLock : public Component {
public:
    void Describe(Archive& archive) override;

    /// Uses only the time left.
    void UpdateTime(const TimeUntilTimerReady& timeUntilTimerReady, const TimeFormat& format = {});
    void UpdateTime(TimeSpan timeLeft, const TimeFormat& format = {});
    void UpdateTime(TimeSpan timeLeft, const TimeFormat& format, bool onlyIfChanged);

    static std::string SingleLineFormat(const std::string& value1, const std::string& value2) {
        return CooldownClock::SingleLineFormat(value1, value2);
    }

    Ref<engine::Label> timeLeftText;

private:
    TimeUnits lastTimeLeft{-1, -1, -1, -1};
    TimeUnits currentTimeLeft{};
};

/// A clock that runs by itself, down from or up from a time span, in whole seconds of real time, and writes through a
/// CooldownClock. It runs while enabled; a count-down stays at zero.
class SimpleCooldownClock : public Component {
public:
    enum class Direction { CountDown = 0, CountUp = 1 };

    void Describe(Archive& archive) override;

    void ShowCountdown(TimeSpan timeLeft, TimeFormat formatTime = {});
    void ShowCountup(TimeSpan timeAlreadyPassed, TimeFormat formatTime = {});
    /// Stops the clock and shows the text as it is.
    void ShowText(const std::string& text);
    void Stop() { SetEnabled(false); }

    Ref<CooldownClock> cooldownClock;

protected:
    void OnFrame() override { Rebuild(false); }

private:
    void Start(TimeSpan value, TimeFormat formatTime, Direction countDirection);
    void Rebuild(bool force);

    TimeSpan startValue;
    std::int32_t startTime = 0;
    std::int32_t lastRebuild = -1;
    TimeFormat format;
    Direction direction = Direction::CountDown;
};

/// A text fed by a time-left function, optionally inside a localised frame text, that calls back at zero. It refreshes
/// every second in the last hour and every 30 s before.
class CountDownTextBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(std::function<TimeSpan()> getTimeLeft, std::function<void()> onTimeReachedZero = {},
              std::string localizationTerm = {}, std::string localizationParameter = {});

    Ref<engine::Label> timeText;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void UpdateText();
    void OnTimeTravel();

    std::function<TimeSpan()> getTimeLeft;
    std::function<void()> onTimeReachedZero;
    std::string localizationTerm;
    std::string localizationParameter;
    IntervalScheduler updateTimeScheduler{1};
    bool initialized = false;
};

/// A text that shows a span, or counts down to an end date in server time once a second.
class TimerWidget : public Component {
public:
    void Describe(Archive& archive) override;

    /// The event time text: days from two days on, else "hh:mm:ss".
    void ShowForEvent(TimeSpan time);
    /// "hh:mm:ss" within the day.
    void Show(TimeSpan time);
    void Show(const std::string& localizedTimeString);
    /// Counts down to it from now on; a later Show lasts until the next tick.
    void SetEndTime(DateTime endTime);

    Ref<engine::Label> timeText;
    OptionalRef<Node> timerIcon;

protected:
    void OnFrame() override;

private:
    void UpdateTime();

    std::optional<DateTime> endTime;
    IntervalScheduler scheduler{1};
};

}  // namespace grix
