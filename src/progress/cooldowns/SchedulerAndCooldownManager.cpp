/*
 * Works out, from a stored date, the counts beside it and a config, how many attempts are left and
 * how long the player must wait. Nothing runs in the background: refills and slot changes are
 * derived anew from the time that the caller passes, and only adding buffered attempts alters a
 * state here. The overloads that take a data bundle settle the case of a missing bundle and unpack
 * the rest for the versions that do the work. Buffered questions take client time, as the stored
 * date does; the limit and cooldown checks take server time and convert the date.
 */
#include "progress/cooldowns/SchedulerAndCooldownManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/time/TimeManager.h"

namespace grix {

namespace {

using Config = SchedulerAndCooldownManager::Config;
using State = SchedulerAndCooldownManager::State;
using Scheduler = SchedulerAndCooldownManager::Scheduler;

// A missing duration reads as zero ticks, so callers test for zero before they divide.
int64_t DurationTicks(const CooldownConfig& config) {
    return config.duration ? config.duration->Ticks() : 0;
}

TimeSpan Duration(const CooldownConfig& config) {
    return config.duration.value_or(TimeSpan::Zero());
}

TimeUntilTimerReady Ready(Config config) {
    return config != nullptr ? TimeUntilTimerReady::ReadyNow(config->duration) : TimeUntilTimerReady::ReadyNow();
}

DateTime ToServer(DateTime clientTime) {
    return TimeManager::ConvertToServerTime(clientTime);
}

/// Whether both moments lie in the scheduler's slot that holds `serverTime`.
bool LastActivationInSlotOf(const SchedulerConfig& scheduler, DateTime lastActivatedOn, DateTime serverTime) {
    const TimeSlot slot = scheduler.GetTimeSlot(serverTime);
    return SchedulerTools::IsBothInSchedulerSlot(slot, serverTime, ToServer(lastActivatedOn));
}

}  // namespace

namespace SchedulerAndCooldownManager {

// Counts the whole durations since the stored date. With a duration of 10 minutes, a maximum of 3
// and a date 25 minutes ago, two attempts have come back; after 50 minutes the cap holds the
// refills at 3. Before the first use there is no date to count from, and the config's starting
// number applies.
int GetNumCurrentBufferedActivations(State state, Config config, DateTime clientNow) {
    if (config == nullptr) {
        return 0;
    }
    if (state == nullptr || !state->lastActivatedOn) {
        return config->startBufferedAttempts;
    }
    const int64_t duration = DurationTicks(*config);
    int64_t refills = 0;
    if (duration != 0) {
        refills = (clientNow - *state->lastActivatedOn).Ticks() / duration;
    }
    // The limit is applied in 64 bits, before the cast, so that a very old date with a short
    // duration cannot wrap to a negative number.
    const int capped = static_cast<int>(std::min<int64_t>(refills, std::numeric_limits<int32_t>::max()));
    return std::min(capped, config->maxBufferedAttempts) + state->numReservedActivations;
}

TimeUntilTimerReady GetTimeUntilNextBuffer(State state, Config config, DateTime clientNow) {
    if (config == nullptr || !config->duration) {
        return TimeUntilTimerReady::ReadyNow();
    }
    const TimeSpan duration = *config->duration;
    if (state == nullptr || !state->lastActivatedOn) {
        // No refill has a starting moment before the first use, so an action that starts below its
        // maximum shows one full duration.
        const bool refilling = config->startBufferedAttempts < config->maxBufferedAttempts;
        return {refilling ? duration : TimeSpan::Zero(), duration};
    }
    if (GetNumCurrentBufferedActivations(state, config, clientNow) >= config->maxBufferedAttempts) {
        return {TimeSpan::Zero(), duration};
    }
    const int64_t ticks = duration.Ticks();
    // Only the part since the latest refill counts: 25 minutes after the date, with a duration of
    // 10, the remainder is 5 and 5 are left. Exactly on a refill the remainder is 0, and the next
    // full duration begins.
    const int64_t remainder = ticks != 0 ? (clientNow - *state->lastActivatedOn).Ticks() % ticks : 0;
    return {TimeSpan::FromTicks(ticks - remainder), duration};
}

TimeUntilTimerReady GetTimeUntilNextBuffer(Data data, DateTime clientNow) {
    if (data == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return GetTimeUntilNextBuffer(data->state, data->config, clientNow);
}

TimeUntilTimerReady GetTimeUntilAllBuffersAreRefreshed(State state, Config config, DateTime clientNow) {
    if (config == nullptr || !config->HasDuration() || !config->IsUsingBufferedAttempts()) {
        return TimeUntilTimerReady::ReadyNow();
    }
    // The added one is the attempt now refilling, whose wait comes from GetTimeUntilNextBuffer.
    // With 1 of 3 attempts, a duration of 10 minutes and 5 left on the current one, `rest` is 10
    // and the total 15. When all are there, the cap makes both parts zero.
    const int buffered =
        std::min(GetNumCurrentBufferedActivations(state, config, clientNow) + 1, config->maxBufferedAttempts);
    const TimeSpan duration = Duration(*config);
    const TimeSpan rest = duration * (config->maxBufferedAttempts - buffered);
    return {rest + GetTimeUntilNextBuffer(state, config, clientNow).timeLeft, duration};
}

void AddBufferedAttempts(Config config, Maybe<CooldownState> state, int numAttempts) {
    if (config == nullptr || state == nullptr || !state->lastActivatedOn || !config->IsUsingBufferedAttempts() ||
        !config->HasDuration()) {
        return;
    }
    // An earlier date is the same as more attempts: 5 minutes ago becomes 15 with a duration of
    // 10, which is one refill more, and the 5 minutes of progress stay. The date may go back
    // further than the maximum needs, since the count is capped when read.
    state->lastActivatedOn = *state->lastActivatedOn - Duration(*config) * numAttempts;
}

void AddBufferedAttempts(Maybe<GeneralCooldownData> data, int numAttempts) {
    if (data == nullptr) {
        return;
    }
    AddBufferedAttempts(data->config, data->state, numAttempts);
}

void AddMaxBufferedAttempts(Maybe<GeneralCooldownData> data) {
    if (data == nullptr || !data->config) {
        return;
    }
    // Moving the date back by the whole maximum fills the buffer however many attempts were left.
    AddBufferedAttempts(data, data->config->maxBufferedAttempts);
}

int GetNumCurrentActivations(State state, Config config, Scheduler scheduler, DateTime serverNow) {
    if (state == nullptr || config == nullptr) {
        return 0;
    }
    // The old count stays in the state until something resets it, so a reader must treat a count
    // from another slot as zero.
    if (scheduler != nullptr && state->lastActivatedOn &&
        !scheduler->GetTimeSlot(serverNow).InSlot(ToServer(*state->lastActivatedOn))) {
        return 0;
    }
    return state->GetNumActivationsAndReserved();
}

int GetNumCurrentActivations(Data data, DateTime serverNow) {
    if (data == nullptr) {
        return 0;
    }
    return GetNumCurrentActivations(data->state, data->config, data->resetScheduler, serverNow);
}

int GetNumCurrentAttempts(State state, Config config, Scheduler scheduler, DateTime serverNow) {
    if (config == nullptr) {
        return 0;
    }
    // A new slot is tested before the buffered case, so with a scheduler it restores buffered
    // attempts too, whatever their refill date says.
    if (state != nullptr && scheduler != nullptr && state->lastActivatedOn &&
        !scheduler->GetTimeSlot(serverNow).InSlot(ToServer(*state->lastActivatedOn))) {
        return config->GetNumMaxActivations() - state->numReservedActivations;
    }
    if (config->IsUsingBufferedAttempts()) {
        // The buffered count compares with the stored date directly, hence the change back to
        // client time.
        return GetNumCurrentBufferedActivations(state, config, TimeManager::ConvertToClientTime(serverNow));
    }
    if (state == nullptr) {
        return config->maxActivations;
    }
    // With a maximum of 5, 2 used and 1 reserved, 2 are left.
    return config->maxActivations - state->GetNumActivationsAndReserved();
}

int GetNumCurrentAttempts(Data data, DateTime serverNow) {
    if (data == nullptr) {
        return 0;
    }
    return GetNumCurrentAttempts(data->state, data->config, data->resetScheduler, serverNow);
}

DateTime GetActivationDateAfterActivation(State state, Config config, DateTime activatedAt) {
    // With no buffer the date is simply the moment of use. The cases below instead choose a date
    // from which the refill count comes out one lower.
    if (config == nullptr || config->maxBufferedAttempts == 0) {
        return activatedAt;
    }
    const TimeSpan duration = Duration(*config);
    const int buffered = GetNumCurrentBufferedActivations(state, config, activatedAt);
    // Below the maximum a refill is already running, and one duration forward spends an attempt
    // without losing its progress: 25 minutes ago becomes 15 with a duration of 10, so 2 attempts
    // become 1 and the next is still 5 minutes away. Whether an attempt is left is for the caller
    // to check; with none, the date would land in the future.
    if (buffered < config->maxBufferedAttempts) {
        if (state != nullptr && state->lastActivatedOn) {
            return *state->lastActivatedOn + duration;
        }
        // On first use the date is set back by the starting attempts less the one spent: starting
        // with 2 and a duration of 10 minutes, it lies 10 minutes ago and 1 is left.
        return activatedAt - duration * (config->startBufferedAttempts - 1);
    }
    // A full buffer has no refill running, so time beyond the maximum is dropped and the next
    // refill starts now. With a maximum of 3 and a duration of 10 minutes, the date becomes 20
    // minutes ago, which leaves 2.
    return activatedAt - duration * (config->maxBufferedAttempts - 1);
}

// Both moments are compared as given, without conversion from client time. A missing scheduler or
// date never counts as a new slot.
bool IsNewInSlot(Scheduler scheduler, std::optional<DateTime> time, DateTime serverTime) {
    if (scheduler == nullptr || !time) {
        return false;
    }
    return !scheduler->GetTimeSlot(*time).InSlot(serverTime);
}

bool HasMaxActivations(Config config, State state, Scheduler scheduler, DateTime serverTime) {
    // A maximum below 1 means that there is no limit, not that nothing is allowed.
    if (config == nullptr || state == nullptr || config->IsEmpty() || config->IsUsingBufferedAttempts() ||
        config->maxActivations < 1) {
        return false;
    }
    if (scheduler != nullptr && state->lastActivatedOn &&
        !LastActivationInSlotOf(*scheduler, *state->lastActivatedOn, serverTime)) {
        return false;
    }
    // Reservations count as used, so requests still waiting for an answer cannot together exceed
    // the limit: 2 used and 1 reserved reach a maximum of 3.
    return state->GetNumActivationsAndReserved() >= config->maxActivations;
}

bool HasMaxActivations(Data data, DateTime serverTime) {
    if (data == nullptr) {
        return false;
    }
    return HasMaxActivations(data->config, data->state, data->resetScheduler, serverTime);
}

// This also fits buffered attempts, because their stored date lies at least one duration back
// while a refilled attempt is left. The comparison is strict, so the action opens at the very
// moment the duration has passed.
bool IsOnCooldown(Config config, State state, Scheduler scheduler, DateTime serverTime) {
    if (config == nullptr || state == nullptr || !config->HasDuration() || !state->lastActivatedOn) {
        return false;
    }
    if (scheduler != nullptr && !scheduler->skipResetCooldownForNewSlot &&
        !LastActivationInSlotOf(*scheduler, *state->lastActivatedOn, serverTime)) {
        return false;
    }
    return ToServer(*state->lastActivatedOn) + Duration(*config) > serverTime;
}

CanActivateResult CanActivateWithResult(Config config, State state, Scheduler scheduler, DateTime serverTime) {
    // When both limits apply, the used-up count is the one reported.
    if (HasMaxActivations(config, state, scheduler, serverTime)) {
        return CanActivateResult::HasMaxActivations;
    }
    if (IsOnCooldown(config, state, scheduler, serverTime)) {
        return CanActivateResult::IsOnCooldown;
    }
    return CanActivateResult::Ok;
}

bool CanActivate(Config config, State state, Scheduler scheduler, DateTime serverTime) {
    return CanActivateWithResult(config, state, scheduler, serverTime) == CanActivateResult::Ok;
}

bool CanActivate(Data data, DateTime serverTime) {
    // Missing data means no restriction here, although GetNumCurrentAttempts reports 0 attempts
    // for it.
    if (data == nullptr) {
        return true;
    }
    return CanActivate(data->config, data->state, data->resetScheduler, serverTime);
}

TimeUntilTimerReady TimeUntilCooldownEnds(Scheduler scheduler, Config config, State state, DateTime serverTime) {
    if (!IsOnCooldown(config, state, scheduler, serverTime)) {
        return Ready(config);
    }
    const TimeSpan duration = Duration(*config);
    // IsOnCooldown has returned true, which guarantees the config, the state and the date that are
    // dereferenced here.
    TimeSpan timeLeft = ToServer(*state->lastActivatedOn) + duration - serverTime;
    // A new slot ends the cooldown (above), so a countdown that ran past the slot's end would name a later moment
    // than the one at which the action opens again.
    if (scheduler != nullptr && !scheduler->skipResetCooldownForNewSlot) {
        // With 60 minutes of cooldown left and 20 to the next slot this gives 20, while the full
        // length returned for the progress bar stays that of the cooldown.
        timeLeft = std::min(timeLeft, SchedulerTools::GetTimeToNextSlotStart(scheduler, serverTime).timeLeft);
    }
    return {timeLeft, duration};
}

TimeUntilTimerReady TimeUntilCooldownEnds(Data data, DateTime serverTime) {
    if (data == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return TimeUntilCooldownEnds(data->resetScheduler, data->config, data->state, serverTime);
}

TimeUntilTimerReady TimeUntilNextNonBufferedAttempt(Scheduler scheduler, Config config, State state,
                                                    DateTime serverTime) {
    // Without a scheduler no later moment brings activations back, so the timer reads as ready
    // even when they are used up. CanActivate decides whether the action is allowed.
    if (scheduler != nullptr && HasMaxActivations(config, state, scheduler, serverTime)) {
        return SchedulerTools::GetTimeToNextSlotStart(scheduler, serverTime);
    }
    return Ready(config);
}

TimeUntilTimerReady TimeUntilNextNonBufferedAttempt(Data data, DateTime serverTime) {
    if (data == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return TimeUntilNextNonBufferedAttempt(data->resetScheduler, data->config, data->state, serverTime);
}

TimeUntilTimerReady TimeUntilTimerIsAvailable(Scheduler scheduler, Config config, State state, DateTime serverTime) {
    // The cooldown goes first even when the count is used up: with 5 minutes of cooldown and 2
    // hours to the next slot, the timer shows the 5 minutes and only then the wait for the slot.
    if (IsOnCooldown(config, state, scheduler, serverTime)) {
        return TimeUntilCooldownEnds(scheduler, config, state, serverTime);
    }
    if (scheduler != nullptr && HasMaxActivations(config, state, scheduler, serverTime)) {
        return TimeUntilNextNonBufferedAttempt(scheduler, config, state, serverTime);
    }
    return Ready(config);
}

TimeUntilTimerReady TimeUntilTimerIsAvailable(Data data, DateTime serverTime) {
    if (data == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return TimeUntilTimerIsAvailable(data->resetScheduler, data->config, data->state, serverTime);
}

}  // namespace SchedulerAndCooldownManager

namespace SchedulerTools {

TimeUntilTimerReady GetTimeToNextSlotStart(Maybe<const SchedulerConfig> scheduler, DateTime serverTime) {
    return GetTimeToNextSlotStart(scheduler, SchedulerConfig::GetSchedulerSlot(scheduler, serverTime), serverTime);
}

TimeUntilTimerReady GetTimeToNextSlotStart(Maybe<const SchedulerConfig> scheduler, TimeSlot currentSlot,
                                           DateTime serverTime) {
    const DateTime next = SchedulerConfig::GetNextSlot(scheduler, currentSlot).start;
    // The full length runs from start to start: at 18:00 in a slot that began at 00:00, with the
    // next at 00:00, 6 of 24 hours are left.
    return {next - serverTime, next - currentSlot.start};
}

bool IsBothInSchedulerSlot(TimeSlot timeSlot, DateTime time1, DateTime time2) {
    return timeSlot.InSlot(time1) && timeSlot.InSlot(time2);
}

}  // namespace SchedulerTools

}  // namespace grix
