#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Maybe.h"
#include "content/schedules/TimeSlot.h"
#include "content/tuning/BuffConfig.h"
#include "progress/ProgressRecord.h"

namespace grix {

struct GuildState;
struct LiveEventProgressionData;

/// One held buff: timed, or good for a number of battles.
struct BuffProgressionData {
    std::string buffId;
    int numUsagesLeft = 0;
    std::optional<TimeSlot> availableTime;

    void Set(const BuffProgressionData& data) { *this = data; }
    /// With `startTimeBuffer` a timed buff counts a few seconds early, in case our clock is behind the server's.
    bool IsBuffAvailable(const BuffConfig& buff, DateTime serverNow, bool startTimeBuffer) const;

    bool operator==(const BuffProgressionData&) const = default;
    void Describe(Archive& archive);
};

/// The buffs of one owner: the player, the guild or a live event. Only the player's record is attached to the root,
/// and answers for all three.
struct BuffsProgressionData : ProgressRecord {
    using Buffs = std::vector<const BuffConfig*>;
    using LiveEvents = std::vector<std::shared_ptr<LiveEventProgressionData>>;

    std::vector<BuffProgressionData> buffs;

    void Reset() { buffs.clear(); }

    // An entry is valid until the list next changes.
    BuffProgressionData* GetBuff(std::string_view buffId);
    BuffProgressionData& GetOrAddBuff(const std::string& buffId);
    BuffProgressionData& AddBuff(const std::string& buffId);
    bool RemoveBuff(std::string_view buffId);

    // The rest is for the player's record.

    void RemoveBuffsWithBuffGroupId(std::string_view buffGroupId);
    /// Stores what the server says about one of the player's own buffs.
    void SetBuffProgression(Maybe<const BuffProgressionData> newBuffProgressionData);
    /// Buying a timed buff while it runs extends it.
    void AddBuffsFromPurchase(const Buffs& boughtBuffs, DateTime serverActivationTime);

    /// The player's, the active live events' and the guild's, then the guild's donation buff. The location may be null;
    /// an empty group stands for all.
    Buffs GetAvailableBuffs(const LocationConfig* location, std::optional<GameMode> gameMode, DateTime serverNow,
                            std::string_view buffGroupId = {}) const;
    Buffs GetAvailableBuffs(const LiveEvents& liveEvents, const LocationConfig* location,
                            std::optional<GameMode> gameMode, DateTime serverNow) const;
    std::vector<BuffProgressionData> GetBuffsProgress(const LiveEvents& liveEvents) const;
    bool HasSpecialEffect(const LocationConfig* location, std::optional<GameMode> gameMode, DateTime serverNow,
                          SpecialBuffEffect specialBuffEffect) const;

    static bool IsBuffAvailableOnThisLocationOrGameMode(const BuffConfig* buff, Maybe<const BuffProgressionData> entry,
                                                        const LocationConfig* location,
                                                        std::optional<GameMode> gameMode, DateTime serverNow);
    /// Null without a guild, or before its first donation level.
    static const BuffConfig* GetGuildDonationBuff(const GameConfig& gameConfig, const GuildState* guildState);

    /// Spends one use of each counted buff that the starting encounter gets, whoever holds it.
    void UseBuffsAtStartEncounter(const Buffs& appliedBuffs);

    void Describe(Archive& archive);

private:
    /// The records of the given events, then the guild's.
    std::vector<BuffsProgressionData*> GetOtherOwners(const LiveEvents& liveEvents) const;
    void SpendUses(const Buffs& appliedBuffs);
};

}  // namespace grix
