#include "server/ServerClock.h"

#include "server/ServerAnswers.h"
#include "server/ServerDatabase.h"

namespace grix {
namespace {

constexpr const char* kOffsetSetting = "clock_offset_seconds";

}  // namespace

int64_t ServerClock::OffsetSeconds(ServerDatabase& database) {
    auto query = database.Prepare("SELECT value FROM server_settings WHERE name = ?");
    return query.Bind(1, kOffsetSetting).Step() ? query.Integer(0) : 0;
}

int64_t ServerClock::NowMs(ServerDatabase& database, bool cheatsAllowed) {
    const int64_t deviceNowMs = ServerAnswers::NowMs();
    return cheatsAllowed ? deviceNowMs + OffsetSeconds(database) * 1000 : deviceNowMs;
}

int64_t ServerClock::MachineNowMs(int rate, bool cheatsAllowed) {
    const int64_t deviceNowMs = ServerAnswers::NowMs();
    // Counted from 1970, as the device's time is, so that a battle begun before a restart at the same rate is timed
    // on the same clock.
    return cheatsAllowed && rate > 1 ? deviceNowMs * rate : deviceNowMs;
}

void ServerClock::SetOffsetSeconds(ServerDatabase& database, int64_t offsetSeconds) {
    database.Prepare("INSERT OR REPLACE INTO server_settings (name, value) VALUES (?, ?)")
        .Bind(1, kOffsetSetting)
        .Bind(2, offsetSeconds)
        .Step();
}

}  // namespace grix
