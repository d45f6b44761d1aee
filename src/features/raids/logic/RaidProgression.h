#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "sdk/web/Error.h"

namespace grix {

class GameConfig;
class GameEventService;
class Settings;
class UserProgression;
class UserProgressionData;
struct Encounter;
struct LocationConfig;
struct LocationProgressionData;
struct RaidLocationResponseDto;
struct RewardResult;

/// Raids: a beaten campaign location replayed at once for a raid ticket and the encounter's energy, the server rolling
/// the loot. Checks, spends and sends here, and applies or refunds on the answer. Owned by UserProgression for the run.
class RaidProgression : public Tracked {
public:
    enum class RaidLocationResult { NotEnoughEnergy = 0, NotEnoughRaidTickets = 1, MaxRaidsReached = 2, Ok = 3 };

    /// The experience gained, the loot and the error, none of them set after a refusal but the error.
    using RaidLocationCallback =
        std::function<void(int xpGained, const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error)>;
    using RestartRaidCallback =
        std::function<void(const std::shared_ptr<RewardResult>& rewardResult, const MaybeError& error)>;

    RaidProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                    const GameConfig& gameConfig, GameEventService& gameEventService, const Settings& settings);

    /// After a successful raid has been applied.
    Event<const std::shared_ptr<Encounter>&> onLocationRaided;

    /// The callback always runs: at once after a refusal, with the server's answer after Ok.
    RaidLocationResult RaidLocation(const std::shared_ptr<Encounter>& encounter, bool addDelayedLoot,
                                    RaidLocationCallback raidLocationCallback, bool cheatRaidTicketsAndEnergy);
    /// Buys a restart of the location's raid count; false when the purchase did not go ahead.
    bool RestartRaid(const LocationConfig* location, RestartRaidCallback callback);
    bool MaxNumRaidsReached(LocationProgressionData* locationProgress, DateTime serverTime) const;
    bool CheatingRaidTicketsAndEnergy(bool flag) const;

private:
    /// What a cheat raid tops up when the cost cannot be spent.
    static constexpr int kCheatEnergy = 35;

    void OnRaidLocationResponse(const std::shared_ptr<Encounter>& encounter, bool addDelayedLoot,
                                DateTime requestClientTime, const RaidLocationCallback& callback,
                                const std::optional<RaidLocationResponseDto>& answer, const MaybeError& error);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const GameConfig& gameConfig;
    GameEventService& gameEventService;
    const Settings& settings;
};

}  // namespace grix
