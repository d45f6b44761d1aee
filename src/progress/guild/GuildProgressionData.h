#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "content/world/LockConfig.h"
#include "messages/config/LockConfigDto.h"
#include "progress/ProgressRecord.h"
#include "progress/buffs/SimpleBuffEffect.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/cooldowns/TimeUntilTimerReady.h"
#include "progress/guild/GuildChatRedDotCalculator.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"

namespace grix {

struct BuffConfig;

/// Whether the player wants to, and may, take part in guild challenges.
struct GuildChallengePlayerProgressionData {
    bool optIn = true;
    /// As the server sent it.
    std::optional<LockConfigDto> eligibilityLock;
    /// Opted-in and eligible members that a guild needs for a challenge.
    int minEligibleGuildMembers = 0;
    /// Not saved: `eligibilityLock` resolved against the content.
    std::optional<LockConfig> eligibilityLockCache;

    void Describe(Archive& archive);
    void InitModel(const GameConfig& gameConfig);
};

/// What the player's progress knows of guilds: the membership, the positions in the four guild channels, the
/// player's own guild-boss state and guild-challenge settings, and, for the run only, the snapshot of the guild
/// itself that the guild service fetches. Part of UserProgressionData.
struct GuildProgressionData : ProgressRecord {
    /// The season length assumed when the current guild-boss season lacks a start or an end.
    static constexpr TimeSpan twoWeeks = TimeSpan::FromDays(14);

    /// Empty when the player is in no guild.
    std::string guildId;
    int numGuildChanges = 0;
    ChannelEventsProgressionData guildEvents;
    ChannelEventsProgressionData guildChatEvents;
    ChannelEventsProgressionData guildChallengeChatEvents;
    ChannelEventsProgressionData guildBossEvents;
    GuildBossPlayerProgressionData guildBoss;
    GuildChallengePlayerProgressionData guildChallenge;
    /// Guild, chat and guild-boss events; written as empty records and made anew over the root by OnLoad.
    GuildChatRedDotCalculator guildChatRedDotCalculator;
    GuildChatRedDotCalculator guildChallengeChatRedDotCalculator;

    // Not saved.
    /// Null until the guild service has fetched the guild in this run.
    std::shared_ptr<GuildState> guildState;
    /// The last synchronisation brought another guild id than the stored one.
    bool guildIdChanged = false;

    void Describe(Archive& archive);
    void OnLoad();
    void InitModel();
    void Reset();
    /// Without telling the listeners.
    void ResetGuildEvents();
    void LeaveGuild();

    // Membership
    GuildState* GetGuildState() const { return guildState.get(); }
    bool IsInGuild() const { return !guildId.empty(); }
    /// A guild state whose guild boss has a current season.
    bool HasGuildState() const;
    bool HasGuildStateAndGuildBossData() const;
    GuildMember* GetGuildMember(const std::string& userId) const;
    GuildMember* GetMyGuildMember() const;
    void SetGuildMemberRole(GuildMember& member, GuildMemberRole role) const;
    void SetNewLeader(GuildMember& member) const;
    void SetBulletin(std::optional<GuildBulletin> bulletin) const;
    /// Negative when more were made than the content allows.
    int GetNumGuildNameChangesLeft(const GameConfig& gameConfig) const;
    int GetNumNewGuildEvents() const;

    // Donations
    int GetTotalDonated() const;
    int GetGuildDonationIndex(const GameConfig& gameConfig) const;
    static int GetBuffLevel(int totalDonated, const GameConfig& gameConfig);
    const BuffConfig* GetGuildDonationBuffConfig(const GameConfig& gameConfig, int donationIndex) const;
    /// The effect of that level's buff; empty without one.
    SimpleBuffEffect GetGuildDonationBuff(const GameConfig& gameConfig, int donationIndex) const;
    bool IsDonateToGuildAvailable(const GameConfig& gameConfig) const;
    bool CanAffordToDonateToGuild(const GameConfig& gameConfig) const;
    TimeUntilTimerReady GetTimeUntilDonateIsAvailable(const GameConfig& gameConfig) const;

    // Guild challenge
    bool IsEligibleForGuildChallenge() const;
    bool IsGuildChallengeAvailable() const;
    bool IsEligibleForChallenge() const;
    /// Whether a finished challenge's results may be claimed: once the guild's points are there, or after waiting
    /// for them a while past the event's end.
    bool ShouldClaimUnclaimedGuildChallenge(const std::string& guildChallengeId,
                                            std::optional<DateTime> liveEventEndTime) const;

    // Guild boss
    GuildBossProgressionData* GetGuildBossState() const;
    const std::vector<GuildBossTier>* GetTiers() const;
    CurrentGuildBossSet* GetCurrentGuildBossSet() const;
    std::optional<std::string> GetCurrentGuildBossSetId() const;
    int GetCurrentGuildBossTier() const;
    int GetCurrentGuildBossSetIndex() const;
    GuildBossEncounterProgressionData* GetCurrentGuildBossEncounter(GuildBossEncounterType encounterType) const;
    TimeSpan GetTimeUntilSeasonEnds(DateTime serverNow) const;
    TimeSpan GetTimeUntilNextSeasonStarts(DateTime serverNow) const;
    TimeSpan GetCurrentSeasonLength() const;
    bool HasAvailableGuildBossReward() const;
    bool CanClaimBossReward() const { return HasAvailableGuildBossReward(); }
    bool HasUnclaimedSeasonReset() const;
    /// The reward belongs to a set that the guild has left behind.
    bool CanClaimOldBossReward() const;
    bool IsGuildBossUnlocked(const GameConfig& gameConfig) const;
    void CompleteGuildBossEncounter(int bossIndex, int enemyHpLeft, const std::string& setId, bool victory);
    /// The player's own battle, as it ends, in the member tables (`GuildState::CountOwnGuildBossBattle`).
    void CountOwnGuildBossBattle(int bossIndex, const std::string& setId, const std::string& gameRoundId,
                                 int damageDealt) const;

    // Guild-challenge chests
    bool IsOldestGuildChallengeLongTermChestClaimable() const;
    std::shared_ptr<const Reward> GetOldestGuildChallengeScoreReward() const;
    int GetOldestGuildChallengeScoreRewardParticipationPercentage() const;
    std::shared_ptr<const Reward> GetMaxParticipationChallengeScoreRewardForCurrentHeroLevel() const;
    void ClearNextClaimableChallengeScoreReward() const;
    int GetOldestGuildChallengeScore() const;
    int GetOldestGuildChallengeScoreNeeded() const;
    GuildChallengeRewardState* GetOldestGuildChallengeRewardState() const;
    bool WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward(
        const std::string& guildChallengeId) const;
    bool WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward() const;
};

}  // namespace grix
