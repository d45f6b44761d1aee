#pragma once

#include <optional>

#include "base/Enum.h"
#include "base/Maybe.h"
#include "progress/cooldowns/GeneralCooldownData.h"

namespace grix {

GRIX_ENUM(CanActivateResult, Ok, HasMaxActivations, IsOnCooldown);

/// The arithmetic behind every limited action, in two models:
///
/// - Counted: at most `maxActivations` in each slot of the scheduler, each followed by a wait of `duration`.
/// - Buffered: one attempt comes back every `duration`, up to `maxBufferedAttempts`. Only `lastActivatedOn` is stored,
///   and the number of attempts follows from how long ago that is.
///
/// Any config, state, scheduler or bundle of the three may be missing.
namespace SchedulerAndCooldownManager {

using Config = Maybe<const CooldownConfig>;
using State = Maybe<const CooldownState>;
using Scheduler = Maybe<const SchedulerConfig>;
using Data = Maybe<const GeneralCooldownData>;

// Buffered attempts

int GetNumCurrentBufferedActivations(State state, Config config, DateTime clientNow);
TimeUntilTimerReady GetTimeUntilNextBuffer(State state, Config config, DateTime clientNow);
TimeUntilTimerReady GetTimeUntilNextBuffer(Data data, DateTime clientNow);
TimeUntilTimerReady GetTimeUntilAllBuffersAreRefreshed(State state, Config config, DateTime clientNow);

/// Does nothing for an action that was never used, which has its starting attempts.
void AddBufferedAttempts(Config config, Maybe<CooldownState> state, int numAttempts);
void AddBufferedAttempts(Maybe<GeneralCooldownData> data, int numAttempts);
void AddMaxBufferedAttempts(Maybe<GeneralCooldownData> data);

// Both models

/// Used in the current slot, reservations included.
int GetNumCurrentActivations(State state, Config config, Scheduler scheduler, DateTime serverNow);
int GetNumCurrentActivations(Data data, DateTime serverNow);
/// The attempts that are left.
int GetNumCurrentAttempts(State state, Config config, Scheduler scheduler, DateTime serverNow);
int GetNumCurrentAttempts(Data data, DateTime serverNow);

/// What to store as `lastActivatedOn` for an activation at that client time.
DateTime GetActivationDateAfterActivation(State state, Config config, DateTime activatedAt);

/// Whether `serverTime` lies in another slot than `time`.
bool IsNewInSlot(Scheduler scheduler, std::optional<DateTime> time, DateTime serverTime);

/// Never true for buffered attempts: ask GetNumCurrentAttempts about those.
bool HasMaxActivations(Config config, State state, Scheduler scheduler, DateTime serverTime);
bool HasMaxActivations(Data data, DateTime serverTime);
bool IsOnCooldown(Config config, State state, Scheduler scheduler, DateTime serverTime);

CanActivateResult CanActivateWithResult(Config config, State state, Scheduler scheduler, DateTime serverTime);
bool CanActivate(Config config, State state, Scheduler scheduler, DateTime serverTime);
bool CanActivate(Data data, DateTime serverTime);

TimeUntilTimerReady TimeUntilCooldownEnds(Scheduler scheduler, Config config, State state, DateTime serverTime);
TimeUntilTimerReady TimeUntilCooldownEnds(Data data, DateTime serverTime);
/// Until the next slot, once this one's activations are used up.
TimeUntilTimerReady TimeUntilNextNonBufferedAttempt(Scheduler scheduler, Config config, State state,
                                                    DateTime serverTime);
TimeUntilTimerReady TimeUntilNextNonBufferedAttempt(Data data, DateTime serverTime);
/// The first of the two above that runs.
TimeUntilTimerReady TimeUntilTimerIsAvailable(Scheduler scheduler, Config config, State state, DateTime serverTime);
TimeUntilTimerReady TimeUntilTimerIsAvailable(Data data, DateTime serverTime);

}  // namespace SchedulerAndCooldownManager

namespace SchedulerTools {

TimeUntilTimerReady GetTimeToNextSlotStart(Maybe<const SchedulerConfig> scheduler, DateTime serverTime);
TimeUntilTimerReady GetTimeToNextSlotStart(Maybe<const SchedulerConfig> scheduler, TimeSlot currentSlot,
                                           DateTime serverTime);
bool IsBothInSchedulerSlot(TimeSlot timeSlot, DateTime time1, DateTime time2);

}  // namespace SchedulerTools

}  // namespace grix
