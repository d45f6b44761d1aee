/*
 * Writes times into labels, for widgets that are handed a time and for others that run by
 * themselves. HasTimeSpanChanged splits a span into units, compares the leading ones with those
 * the caller remembers and updates that memory on a change. SimpleCooldownClock,
 * CountDownTextBehavior and TimerWidget keep going through OnFrame, each after a first call that
 * sets them up: ShowCountdown or ShowCountup, Init, and SetEndTime.
 */
#include "ui/widgets/timers/CooldownClock.h"

#include <cmath>

#include "base/Archive.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "core/time/TimeSpanExtensions.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {

// Counts a unit as significant when it is non-zero on either side, so a drop to zero still counts.
// With two units, {0,1,5,10} to {0,1,5,9} stops after the minutes and reports no change, while
// {0,0,5,10} to {0,0,5,9} reaches the seconds and reports one. A count below 1 reports no change.
bool HasTimeSpanChanged(TimeSpan newTimeSpan, TimeUnits& currentTimeSpan, TimeUnits& lastTimeSpan,
                        int numSignificantValues) {
    currentTimeSpan = {newTimeSpan.Days(), newTimeSpan.Hours(), newTimeSpan.Minutes(), newTimeSpan.Seconds()};
    bool changed = false;
    if (numSignificantValues >= 1) {
        int significant = 0;
        for (std::size_t unit = 0; unit < currentTimeSpan.size(); ++unit) {
            if (currentTimeSpan[unit] != 0 || lastTimeSpan[unit] != 0) {
                ++significant;
            }
            if (currentTimeSpan[unit] != lastTimeSpan[unit]) {
                changed = true;
                break;
            }
            if (significant >= numSignificantValues) {
                break;
            }
        }
    }
    if (changed) {
        // Both clocks start this memory at -1 in each unit, which no unit of a non-negative span
        // equals, so their first checked call reports a change.
        lastTimeSpan = currentTimeSpan;
    }
    return changed;
}

namespace {

constexpr int kSignificantUnits = 2;

TimeFormat OrDefault(const TimeFormat& format) {
    return format ? format : TimeFormat(&CooldownClock::DefaultFormat);
}

}  // namespace

void CooldownClock::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeLeftText, secondaryTimeLeftText, coolDownProgressImage);
}

std::string CooldownClock::DefaultFormat(const std::string& value1, const std::string& value2) {
    return value2.empty() ? value1 : value1 + "\n" + value2;
}

std::string CooldownClock::SingleLineFormat(const std::string& value1, const std::string& value2) {
    return value2.empty() ? value1 : value1 + " " + value2;
}

void CooldownClock::UpdateTime(const TimeUntilTimerReady& timeUntilTimerReady, const TimeFormat& format) {
    UpdateTime(timeUntilTimerReady.timeLeft, timeUntilTimerReady.duration, format);
}

void CooldownClock::UpdateTime(TimeSpan timeLeft, TimeSpan duration, const TimeFormat& format) {
    if (HasTimeSpanChanged(timeLeft, currentTimeLeft, lastTimeLeft, kSignificantUnits)) {
        WritePrimary(timeLeft, format);
    }
    if (secondaryTimeLeftText && HasTimeSpanChanged(duration, currentTimeLeft, lastTimeLeft, kSignificantUnits)) {
        secondaryTimeLeftText->SetText(TimeStringUtil::GetSecondaryTimeLeft(timeLeft));
    }
    // Guards the division: a zero or negative duration gives an empty fill. With 30 s left of 120
    // s the fill is 0.25.
    const float fill =
        duration > TimeSpan::Zero() ? static_cast<float>(timeLeft.TotalSeconds() / duration.TotalSeconds()) : 0.0f;
    if (coolDownProgressImage && coolDownProgressImage->FillAmount() != fill) {
        coolDownProgressImage->SetFillAmount(fill);
    }
}

void CooldownClock::UpdateTime(TimeSpan timeLeft, const TimeFormat& format, bool onlyIfChanged) {
    if (!onlyIfChanged || HasTimeSpanChanged(timeLeft, currentTimeLeft, lastTimeLeft, kSignificantUnits)) {
        WritePrimary(timeLeft, format);
    }
}

void CooldownClock::WritePrimary(TimeSpan timeLeft, const TimeFormat& format) {
    timeLeftText->SetText(TimeStringUtil::GetPrimaryTimeLeft(timeLeft, OrDefault(format), false));
}

void CooldownClockLock::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeLeftText);
}

void CooldownClockLock::UpdateTime(const TimeUntilTimerReady& timeUntilTimerReady, const TimeFormat& format) {
    UpdateTime(timeUntilTimerReady.timeLeft, format);
}

void CooldownClockLock::UpdateTime(TimeSpan timeLeft, const TimeFormat& format) {
    UpdateTime(timeLeft, format, true);
}

void CooldownClockLock::UpdateTime(TimeSpan timeLeft, const TimeFormat& format, bool onlyIfChanged) {
    if (!onlyIfChanged || HasTimeSpanChanged(timeLeft, currentTimeLeft, lastTimeLeft, kSignificantUnits)) {
        timeLeftText->SetText(TimeStringUtil::GetPrimaryTimeLeft(timeLeft, OrDefault(format), false));
    }
}

namespace {

// Floored to whole seconds, so that Rebuild can compare two readings for equality and work once
// per second unless forced.
std::int32_t WholeSecondsSinceStart() {
    return static_cast<std::int32_t>(std::floor(engine::Time::UnscaledNow()));
}

}  // namespace

void SimpleCooldownClock::Describe(Archive& archive) {
    archive.Field("CooldownClock", cooldownClock);
}

// The extra second makes up for the floored start. Begun at 10.9, the clock stores 10 and counts
// one second as gone at 11.0; 5 s stored as 6 then reach zero at 16.0, 5.1 s after the start,
// where plain 5 s would end after 4.1 s.
void SimpleCooldownClock::ShowCountdown(TimeSpan timeLeft, TimeFormat formatTime) {
    Start(timeLeft + TimeSpan::FromSeconds(1), std::move(formatTime), Direction::CountDown);
}

void SimpleCooldownClock::ShowCountup(TimeSpan timeAlreadyPassed, TimeFormat formatTime) {
    Start(timeAlreadyPassed, std::move(formatTime), Direction::CountUp);
}

void SimpleCooldownClock::Start(TimeSpan value, TimeFormat formatTime, Direction countDirection) {
    startValue = value;
    startTime = WholeSecondsSinceStart();
    format = std::move(formatTime);
    direction = countDirection;
    // Also revives a clock that ShowText or Stop disabled. The forced rebuild then writes the
    // first value even if this second was already drawn.
    SetEnabled(true);
    Rebuild(true);
}

void SimpleCooldownClock::ShowText(const std::string& text) {
    // Disabled first, as the next OnFrame could otherwise write a time over the text.
    SetEnabled(false);
    cooldownClock->timeLeftText->SetText(text);
}

void SimpleCooldownClock::Rebuild(bool force) {
    const std::int32_t now = WholeSecondsSinceStart();
    if (!force && now == lastRebuild) {
        return;
    }
    lastRebuild = now;
    const TimeSpan elapsed = TimeSpan::FromSeconds(now - startTime);
    TimeSpan value = direction == Direction::CountUp ? startValue + elapsed : startValue - elapsed;
    if (value < TimeSpan::Zero()) {
        value = TimeSpan::Zero();
    }
    cooldownClock->UpdateTime(value, format, true);
}

void CountDownTextBehavior::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeText);
}

// timeLeft must be callable, since UpdateText calls it right away without a check, whereas onZero
// may be empty. onZero can already run inside Init when no time is left, and again at each later
// refresh that still finds none.
void CountDownTextBehavior::Init(std::function<TimeSpan()> timeLeft, std::function<void()> onZero, std::string term,
                                 std::string parameter) {
    getTimeLeft = std::move(timeLeft);
    onTimeReachedZero = std::move(onZero);
    localizationTerm = std::move(term);
    localizationParameter = std::move(parameter);
    UpdateText();
    initialized = true;
    // Set up again, it keeps its one subscription.
    GlobalEvents::onTimeTravel.Unsubscribe(this);
    GlobalEvents::onTimeTravel.Subscribe(this, [this] { OnTimeTravel(); });
}

void CountDownTextBehavior::UpdateText() {
    const TimeSpan timeLeft = getTimeLeft();
    if (timeLeft <= TimeSpan::Zero()) {
        CallIfSet(onTimeReachedZero);
        return;
    }
    // Chosen anew at each refresh, so the pace changes on the way down: at 1:00:10 the next
    // refresh comes about 30 s later, at 59:40, and from there each second.
    updateTimeScheduler.SetInterval(timeLeft < TimeSpan::FromHours(1) ? 1.0f : 30.0f);
    std::string text = TimeStringUtil::GetPrimaryTimeLeft(timeLeft);
    if (!localizationTerm.empty()) {
        text = LocalizationUtil::GetString2(localizationTerm).Replace(localizationParameter, text);
    }
    timeText->SetText(text);
}

void CountDownTextBehavior::OnFrame() {
    if (initialized && updateTimeScheduler.IsScheduled(engine::Time::Delta())) {
        UpdateText();
    }
}

// After a jump in time a visible text refreshes at once instead of waiting up to 30 s. A hidden
// one stops and needs a new Init to run again.
void CountDownTextBehavior::OnTimeTravel() {
    if (GetNode().IsActiveInHierarchy()) {
        UpdateText();
    } else {
        initialized = false;
        GlobalEvents::onTimeTravel.Unsubscribe(this);
    }
}

void CountDownTextBehavior::OnDestroy() {
    GlobalEvents::onTimeTravel.Unsubscribe(this);
}

void TimerWidget::Describe(Archive& archive) {
    GRIX_FIELDS(archive, timeText, timerIcon);
}

void TimerWidget::ShowForEvent(TimeSpan time) {
    timeText->SetText(UIUtils::GetEventTimeString(time));
}

void TimerWidget::Show(TimeSpan time) {
    timeText->SetText(TimeSpanExtensions::FastHourMinuteSecondFormat(time));
}

void TimerWidget::Show(const std::string& localizedTimeString) {
    timeText->SetText(localizedTimeString);
}

void TimerWidget::SetEndTime(DateTime newEndTime) {
    endTime = newEndTime;
    UpdateTime();
}

void TimerWidget::UpdateTime() {
    if (!endTime) {
        return;
    }
    TimeSpan timeLeft = *endTime - TimeManager::ServerTimeUtc();
    // Server time can be past the end; the text then stays at zero, as nothing here clears
    // endTime.
    if (timeLeft < TimeSpan::Zero()) {
        timeLeft = TimeSpan::Zero();
    }
    ShowForEvent(timeLeft);
}

void TimerWidget::OnFrame() {
    if (endTime && scheduler.IsScheduled(engine::Time::Delta())) {
        UpdateTime();
    }
}

}  // namespace grix
