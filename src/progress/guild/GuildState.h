#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "progress/channels/LongPollingChannelData.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildMember.h"
#include "progress/guildboss/GuildBossProgressionData.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct BuffsProgressionData;

GRIX_ENUM(GuildChallengeLevel, Easy, Medium, Hard);

/// A snapshot of the player's guild as the guild service last fetched it, with its members, channels, buffs,
/// guild boss and guild-challenge chests. Never saved; held by the guild record, which drops it on every start.
struct GuildState {
public:
    static constexpr std::string_view guildChannel = "guild";
    static constexpr std::string_view guildChatChannel = "guildchat";
    static constexpr std::string_view guildChallengeChatChannel = "guildchallengechat";
    static constexpr std::string_view guildBossChannel = "guildboss";

    std::string guildTag;
    std::string guildName;
    int numNameChanges = 0;
    std::string guildDescription;
    std::optional<GuildBulletin> bulletin;
    std::string guildIcon;
    std::string guildLanguage;
    std::string countryCode;
    int minLevelCriteria = 0;
    int maxNumMembers = 0;
    int activityScorePct = 0;
    std::optional<int> lastSeasonDungeonPlacement;
    GuildChallengeLevel guildChallengeLevel = GuildChallengeLevel::Easy;
    int totalDonated = 0;
    int guildRank = 0;
    LongPollingChannelData guildChannelData{.channelId = std::string(guildChannel)};
    LongPollingChannelData guildChatChannelData{.channelId = std::string(guildChatChannel)};
    LongPollingChannelData guildChallengeChatChannelData{.channelId = std::string(guildChallengeChatChannel)};
    LongPollingChannelData guildBossChannelData{.channelId = std::string(guildBossChannel)};
    /// In server order; the list itself never changes.
    std::vector<std::shared_ptr<GuildMember>> guildMembers;
    /// Never null.
    std::shared_ptr<BuffsProgressionData> buffs;
    /// Null when the server sent none.
    std::shared_ptr<GuildBossProgressionData> guildBoss;
    GuildChallengeGuildState guildChallengeGuildState;
    /// Of the last guild-state answer.
    std::vector<GuildMemberActivity> memberActivity;

    GuildState(UserProgressionData& root, const GameConfig* content);

    void InitModel(const GameConfig& content) { gameConfig = &content; }

    // Members
    static std::shared_ptr<GuildMember> CreateGuildMember(
        const std::string& userId, const std::string& displayName, const std::string& avatarId, int heroLevel,
        GuildMemberRole role, int contributionAmount, bool me, DateTime lastActivityOn,
        std::optional<OrderedMap<std::string, int>> seasonBuffContributions, bool guildChallengeOptIn,
        bool guildChallengeEligible, std::vector<GuildMemberActivity> activity);
    std::shared_ptr<GuildMember> AddGuildMember(const std::string& userId, const std::string& displayName,
                                                const std::string& avatarId, int heroLevel, GuildMemberRole role,
                                                int contributionAmount, bool me, DateTime lastActivityOn,
                                                std::optional<OrderedMap<std::string, int>> seasonBuffContributions,
                                                bool guildChallengeOptIn, bool guildChallengeEligible,
                                                std::vector<GuildMemberActivity> activity);
    GuildMember* GetGuildMember(const std::string& userId) const;
    bool RemoveGuildMember(const std::string& userId);
    bool SetGuildMemberRole(const std::string& userId, GuildMemberRole role);
    /// The former leaders become officers.
    void SetNewLeader(GuildMember& newLeader);
    /// Null when the donor is no member; the guild's total grows all the same.
    GuildMember* AddDonation(const std::string& userId, int amount);
    void UpdateInfo(const std::string& newGuildName, const std::string& newGuildDescription, const std::string& icon,
                    const std::string& newGuildLanguage, const std::string& newCountryCode, int newMinLevelCriteria,
                    const std::string& newGuildChallengeLevel);
    /// Copies the hero's name, avatar, level and gear level into the player's member.
    void UpdateMyGuildMember();
    GuildMember* GetMyGuildMember();
    void AddActivityToMember(const GuildMemberActivity& activity);

    // Guild boss
    GuildBossEncounterProgressionData* GetEncounter(GuildBossEncounterType encounterType) const;
    GuildBossEncounterProgressionData* GetBossEncounter(const std::string& encounterId) const;
    bool ValidateSet(const std::string& setId) const;
    void CompleteGuildBossEncounter(int encounterIndex, int hpLeft, const std::string& setId);
    /// The player's own battle of round `gameRoundId` in the member tables as it ends, as the boss's health takes it
    /// at once; the server's word of the battle later counts only what it adds to that.
    void CountOwnGuildBossBattle(int encounterIndex, const std::string& setId, const std::string& gameRoundId,
                                 int damageDealt, DateTime time);
    /// The percent still standing; 0 for an encounter without hit points.
    double GetCrystalStrength(GuildBossEncounterType encounterType) const;
    double GetCrystalDamage(GuildBossEncounterType encounterType) const;
    bool HasEncounterType(GuildBossEncounterType encounterType, int& percent) const;
    std::vector<GuildBossCrystalState> GetCrystalState() const;
    int GetAmountOfBombsUsedDaysAgo(const GuildMember* guildMember, int daysAgo) const;
    int GetAmountOfGuildBossAttemptsUsedDaysAgo(const GuildMember* guildMember, int daysAgo) const;

    // Guild-challenge chests
    int GetNumGuildMembersOptedInAndEligibleForGuildChallenge() const;
    GuildChallengeRewardState* GetCurrentGuildChallengeReward() const;
    GuildChallengeRewardState* GetOldestGuildChallengeLongTermChest() const;
    bool IsOldestGuildChallengeLongTermChestClaimable() const;
    std::shared_ptr<const Reward> GetOldestGuildChallengeScoreReward() const;
    int GetOldestGuildChallengeScore() const;
    int GetOldestGuildChallengeScoreNeeded() const;
    std::shared_ptr<const Reward> GetMaxParticipationChallengeScoreRewardForCurrentHeroLevel() const;
    void ClearNextClaimableChallengeScoreReward();

private:
    const SchedulerConfig* GetBombScheduler() const;

    std::shared_ptr<GuildMember> myGuildMember;
    const GameConfig* gameConfig = nullptr;
    UserProgressionData* userProgressionData = nullptr;
};

}  // namespace grix
