#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/Tracked.h"
#include "features/guildboss/logic/GuildBossBombProgression.h"
#include "features/guildboss/logic/GuildBossSeasonLeaderboardProgression.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
class GameServices;
class Settings;
class UserProgression;
class UserProgressionData;
struct ChannelEvent;
struct Encounter;
struct GuildBossEncounter;
struct GuildProgressionData;
struct GuildState;
struct RewardResult;
struct Universe;

/// The player's side of the guild boss raid: keeps the copy of the guild's raid state up to date from the guild
/// boss channel, builds the encounters of the current set, claims set and season-end rewards and answers the season
/// questions of the screens. The server decides everything; the client never advances tiers, sets or seasons.
class GuildBossProgression : public Tracked {
public:
    /// (success, the reward result or null).
    using OnClaimGuildBossReward = std::function<void(bool, const std::shared_ptr<RewardResult>&)>;

    GuildBossProgression(UserProgressionData& userProgressionData, UserProgression& userProgression,
                         GameServices& gameServices, const GameConfig& gameConfig, const Settings& settings);

    /// A batch of guild boss events has been processed, or the stored ones re-applied.
    Event<> onRefreshGuildBossState;
    /// The state of an encounter changed (HP, a battle started, a set reward claimed); one for the whole process.
    static inline StaticEvent<const GuildState&> onBossEncounterStateUpdated;
    static void InvokeOnBossEncounterStateUpdated(const GuildState& guildState) {
        onBossEncounterStateUpdated(guildState);
    }

    /// Every stored guild boss event again, after a fresh guild state arrived.
    void ApplyGuildBossEventsToGuildState();
    /// The member whose name equals the text, ignoring case; Battle for any other.
    static GuildBossBattleContributionType GetDamageType(const std::string& damageType);

    /// Null, reported, when the current set has no such encounter.
    std::shared_ptr<Encounter> CreateEncounter(const Universe& universe, GuildBossEncounterType encounterType);
    std::shared_ptr<GuildBossEncounter> GetGuildBossEncounter(const GuildBossEncounterProgressionData& data) const;
    int GetEncounterLevelIncrease(GuildBossEncounterType encounterType) const;
    /// A crystal's level cut for a team weaker than the encounter is tuned for: up to 60 %, in single precision,
    /// rounded half to even.
    static int GetReducedEnemyLevel(int enemyLevel, int teamPower, int power);
    void AddBattleContribution(const GuildBossBattleContribution& contribution, const std::string& encounterId,
                               bool boss, bool isStart);
    std::shared_ptr<const PlayerBattleContributions> GetBattleContributions(bool boss, int encounterIndex) const;
    static std::string GetError(const GuildProgressionData& guild);

    bool HasActiveSeason(DateTime serverNow) const;
    bool HasActiveSeasonStarted(DateTime serverNow) const;
    int GetSeasonNumber() const;
    bool HasSeasonResultsForLastSeason() const;
    std::optional<SimpleGuildSeasonResults> GetLastSeasonResults() const;
    int GetLastSeasonPosition() const;
    std::string GetCurrentGuildBossTierVisualId() const;
    const std::vector<GuildBossSeasonRewardConfig>& GetGuildBossSeasonRewards() const;
    int GetCurrentOrEndedLeaderboardPosition() const;
    int GetCurrentGuildBossSeasonRewardIndex() const;

    /// True when a claim was sent.
    bool ClaimBossReward(OnClaimGuildBossReward callback);
    bool IsClaimingBossReward() const { return isClaimingBossReward; }
    bool CanClaimOldBossReward() const;
    std::optional<OldGuildBossReward> GetClaimableOldBossReward() const;
    bool HasUnclaimedSeasonReset() const;
    std::optional<GuildSeasonResults> GetUnclaimedSeasonResults() const;
    void ClaimSeasonReset(OnClaimGuildBossReward callback);
    bool IsClaimingSeasonReset() const { return isClaimingSeasonEndReward; }

    void ToggleFakeHasNoSeason() { fakeNoActiveSeason = !fakeNoActiveSeason; }
    void ToggleFakeNoSeasonResult() { fakeNoSeasonResult = !fakeNoSeasonResult; }
    void ToggleFakeSeasonReset() { fakeSeasonReset = !fakeSeasonReset; }
    void ToggleFakeCanClaimOldBoss() { fakeCanClaimOldBoss = !fakeCanClaimOldBoss; }
    void Cheat_SetGuildBossState(int tierIndex, int setIndex);
    void Cheat_SetBossEncounterHp(GuildBossEncounterType encounterType, int percent, bool sync,
                                  EmptyEventCallback callback);

    GuildBossBombProgression bombProgression;
    GuildBossSeasonLeaderboardProgression leaderboardProgression;
    UserProgressionData& userProgressionData;
    UserProgression& userProgression;
    GameServices& gameServices;
    const GameConfig& gameConfig;

private:
    void OnGuildBossEvent(const ChannelEvent& channelEvent);
    void ApplyGuildBossEvent(const ChannelEvent& channelEvent, GuildState& guildState);
    void AddActivityToMember(const std::string& userId, DateTime time, GuildMemberActivityType type);
    void RequestGuildStateRefresh();
    std::shared_ptr<const Reward> GetSampleChestReward() const;

    bool isClaimingBossReward = false;
    bool fakeNoActiveSeason = false;
    bool fakeNoSeasonResult = false;
    bool fakeSeasonReset = false;
    bool fakeCanClaimOldBoss = false;
    bool isClaimingSeasonEndReward = false;
};

}  // namespace grix
