#pragma once

#include <cstdint>

namespace grix {

class ServerDatabase;

/// The back end's one clock: the device's time, moved on by the developers' time travel. Every player's rules and every
/// shared record (guild seasons, leaderboards, bots) read it, so a jump reaches all of them at once.
namespace ServerClock {

/// The back end's time now; the device's own without cheats allowed, which is when no travel counts.
int64_t NowMs(ServerDatabase& database, bool cheatsAllowed);
/// How far the clock is moved on, in seconds; 0 before any travel.
int64_t OffsetSeconds(ServerDatabase& database);
/// Moves the clock to that far ahead of the device's time; stored with the event that asked.
void SetOffsetSeconds(ServerDatabase& database, int64_t offsetSeconds);

/// The machine's own clock, which the time travel does not move and which times a battle's turns: the device's time,
/// run `rate` times as fast by a back end started for tools that play their battles that much faster than a device
/// draws them; at the device's pace without cheats allowed.
int64_t MachineNowMs(int rate, bool cheatsAllowed);

}  // namespace ServerClock

}  // namespace grix
