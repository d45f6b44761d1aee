#pragma once

#include <string>

#include "base/Tracked.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
class GameServices;
class UserProgression;
class UserProgressionData;
struct UseGuildBossBombResponseDto;

/// The bombs that a guild member throws at an encounter of the current guild boss set: how many are left in the
/// bomb scheduler's slot, when the next comes, and the throw itself. The damage arrives as a channel event.
class GuildBossBombProgression : public Tracked {
public:
    GuildBossBombProgression(UserProgressionData& userProgressionData, UserProgression& userProgression,
                             GameServices& gameServices, const GameConfig& gameConfig);

    /// 0 when the content has no bomb cooldown.
    int GetMaxBombs() const;
    /// Reserved throws on their way included.
    int GetNumUsedBombs() const;
    int GetNumAvailableBombs() const;
    /// Brings the stored state into the slot that holds now first. True without a bomb config.
    bool CanActivateBomb();
    bool IsOnlineAndCanUseBomb();
    /// Ready now while a bomb is left, else until the next slot; ready now without a bomb scheduler.
    TimeUntilTimerReady TimeUntilBombAvailable() const;
    /// A refused throw calls back at once with the client-made "fake_error".
    void UseGuildBossBomb(const std::string& encounterId, const std::string& setId,
                          EventCallback<UseGuildBossBombResponseDto> callback, bool cheat);

    UserProgressionData& userProgressionData;
    UserProgression& userProgression;
    GameServices& gameServices;
    const GameConfig& gameConfig;
};

}  // namespace grix
