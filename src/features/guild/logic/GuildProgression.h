#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/Event.h"
#include "base/Tracked.h"
#include "progress/guild/GuildMember.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class GameConfig;
class GameEventService;
class GameServices;
class IGuildSynchronizer;
class LogAutoUploadManager;
class PlayerEventService;
class Settings;
class UserProgression;
class UserProgressionData;
struct ChannelEvent;
struct ChannelEventsProgressionData;
struct GetGuildStateResponseDto;
struct GuildChallengeGameModeDto;
struct GuildChallengeGuildState;
struct GuildChallengeProgressionRewardDto;
struct GuildChallengeProgressionRewardEntryDto;
struct GuildChallengeProgressionScoreEntry;
struct GuildChallengeRewardState;
struct GuildBossGameModeDto;
struct GuildBossProgressionData;
struct GuildConfig;
struct LongPollingChannelData;
struct GuildEventsStateDto;
struct GuildMemberDto;
struct GuildState;
struct GuildStateDto;
struct HeroGuildStateDto;
struct CurrentGuildBossSet;
struct CurrentGuildBossSetDto;
struct DungeonPlacementFilter;
struct ListGuildsResponseDto;
struct RewardResult;
struct SendGuildChatMessageResponseDto;
struct SocialPlayerDto;
class GuildDonationProgression;

/// Keeps the player's guild snapshot in step with the server, by whole refreshes and by the events of the guild
/// channels, applied strictly in the order of their ids, and carries every guild operation of the player.
class GuildProgression : public Tracked {
public:
    struct GuildErrors {
        static constexpr std::string_view notGuildMember = "NOT_GUILD_MEMBER";
    };
    using OnClaimGuildBossReward = std::function<void(bool success, const std::shared_ptr<RewardResult>&)>;
    using ErrorCallback = std::function<void(const MaybeError&)>;
    using ViewGuildCallback =
        std::function<void(std::shared_ptr<GuildState>, std::optional<std::string> guildId, const MaybeError&)>;
    using OnClaimChest = std::function<void(bool success, const std::shared_ptr<RewardResult>&)>;

    GRIX_NESTED_ENUM(LeaveGuildResult, Ok, Error, ErrorLeaderNotLastMember);
    /// `UnshowableText`: the name or description holds what the back end refuses in a text that others read
    /// (PlayerTexts::Refusal).
    GRIX_NESTED_ENUM(CreateGuildResult, Ok, GuildNameTooShort, GuildNameTooLong, Error, NotInGuild, UnshowableText);

    GuildProgression(UserProgressionData& userProgressionData, UserProgression& userProgression,
                     GameServices& gameServices, const GameConfig& gameConfig, const Settings& settings,
                     LogAutoUploadManager& logAutoUploadManager, std::unique_ptr<IGuildSynchronizer> guildSynchronizer);
    ~GuildProgression();

    /// Whenever the snapshot may have changed.
    Event<> onRefreshGuildState;
    /// After every answer to a join or a create.
    Event<> onJoinGuild;
    /// After the player has left the guild on this device.
    Event<> onLeaveGuild;

    std::unique_ptr<GuildDonationProgression> guildDonationProgression;
    /// Owned: the facade hands over the server one, tests and offline play a stand-in.
    std::unique_ptr<IGuildSynchronizer> guildSynchronizer;
    UserProgressionData& userProgressionData;
    UserProgression& userProgression;
    GameServices& gameServices;
    GameEventService& gameEventService;
    PlayerEventService& playerEventService;
    const GameConfig& gameConfig;
    const Settings& settings;

    // Keeping in step

    /// Once a frame: the guild channels are polled exactly while the player is in a guild, and those of a guild that
    /// the player is no longer in are let go of.
    void Update();
    /// Leaves the guild on this device only.
    void LeaveGuild();
    /// Starts a whole refresh when one is wanted and none is on its way; says whether it took a step.
    bool RefreshGuildStateIfNeeded();
    bool NeedsRefresh() const;
    void SetRefreshNeeded() { needsRefresh = true; }
    void RefreshHeroGuildState();
    /// `bombsSentBefore`: the guild boss bombs sent before the state was asked for, which it counts.
    void SetGuildState(const GetGuildStateResponseDto& guildStateResponse, bool save,
                       std::optional<int64_t> bombsSentBefore = std::nullopt);
    void ApplyHeroGuildState(const HeroGuildStateDto* heroGuildState,
                             std::optional<int64_t> bombsSentBefore = std::nullopt);
    void ResetGuildEvents(bool save);
    void SetGuildEventsSeen();
    void SetGuildChallengeEventsSeen();
    std::string GetGuildId() const;
    std::optional<SocialPlayerDto> GetMySocialUser() const;
    TimeSpan GetCurrentSeasonLength() const;

    // The snapshot from a server message

    /// Leaves the snapshot as it was when the message holds a time that is not a number.
    static void ApplyGuildState(GuildState& guildState, const GuildStateDto& guildStateDto,
                                const GuildEventsStateDto& guildEventsStateDto, const GameConfig& gameConfig,
                                UserProgressionData& userProgressionData, const std::string& myUserId);
    static void ParseGuildMembers(GuildState& guildState, const std::vector<GuildMemberDto>* members,
                                  const std::string& myUserId);
    static void ParseGuildChallengeGameModeState(const GameConfig& gameConfig, GuildState* guildState,
                                                 const GuildChallengeGameModeDto* dto);
    static GuildChallengeGuildState GetGuildChallengeGameModeState(const GameConfig& gameConfig,
                                                                   const GuildChallengeGameModeDto* dto);
    static std::optional<std::vector<std::shared_ptr<GuildChallengeRewardState>>> GetGuildChallengeRewards(
        const GameConfig& gameConfig, const std::vector<GuildChallengeProgressionRewardDto>* rewards);
    static std::shared_ptr<GuildChallengeRewardState> CreateGuildChallengeReward(
        const GameConfig& gameConfig, const GuildChallengeProgressionRewardDto& dto);
    static std::shared_ptr<GuildChallengeProgressionScoreEntry> GetGuildChallengeProgressionRewardEntry(
        const GuildChallengeProgressionRewardEntryDto& dto);
    static std::shared_ptr<GuildBossProgressionData> ParseGuildBossGameMode(const GuildBossGameModeDto* dto,
                                                                            const GameConfig& gameConfig,
                                                                            UserProgressionData& userProgressionData);
    static std::shared_ptr<CurrentGuildBossSet> GetCurrentGuildBossSet(const CurrentGuildBossSetDto* dto,
                                                                       const GameConfig& gameConfig,
                                                                       UserProgressionData& userProgressionData);

    // Operations of the player

    int64_t ListGuilds(const std::string& countryCode, const std::optional<std::string>& guildNameOrTag,
                       std::optional<int> minDungeonPlacement, std::optional<int> maxDungeonPlacement,
                       EventCallback<ListGuildsResponseDto> callback);
    int64_t ViewGuild(const std::string& guildId, const std::string& guildTag, ViewGuildCallback callback);
    CreateGuildResult CreateGuild(const std::string& rawGuildName, const std::string& description,
                                  const std::string& icon, const std::string& language, const std::string& countryCode,
                                  int minLevelCriteria, ErrorCallback callback);
    CreateGuildResult EditGuild(const std::string& rawGuildName, const std::string& description,
                                const std::string& icon, const std::string& language, const std::string& countryCode,
                                int minLevelCriteria, const std::string& guildChallengeLevel, ErrorCallback callback);
    /// Whether the cleaned name has an allowed length.
    static bool TestCreateGuildParameters(const std::string& rawGuildName, const GuildConfig& guildConfig);
    void JoinGuild(const std::string& guildId, ErrorCallback callback);
    LeaveGuildResult LeaveGuild(ErrorCallback callback);
    bool SetGuildMemberRole(const std::string& memberUserId, GuildMemberRole role, ErrorCallback callback);
    void KickUser(const std::string& userId, ErrorCallback callback);
    bool SendGuildChatMessage(std::string message, EventCallback<SendGuildChatMessageResponseDto> callback);
    bool SendGuildChallengeChatMessage(std::string message, EventCallback<SendGuildChatMessageResponseDto> callback);
    bool SetGuildBulletin(const std::optional<std::string>& message, ErrorCallback callback, bool clear);
    void ClearBulletin(ErrorCallback callback);
    void ClaimOldestGuildChallengeChest(OnClaimChest callback);
    bool IsClaimingGuildChallengeChest() const { return claimingGuildChallengeChest; }
    std::shared_ptr<GuildChallengeProgressionScoreEntry> TryClaimGuildRewardPoints(const std::string& guildChallengeId);
    void TryClaimNextGuildRewardPointsForOldestScoreState();
    void TryClaimNextGuildRewardPointsForAnyScoreState();
    std::shared_ptr<GuildChallengeProgressionScoreEntry> TryClaimNextAvailableGuildRewardPointsWithoutAChallenge();
    void ClaimAllNextOrphanedGuildRewardPointsUnlessItReachesMaxNeeded();
    bool HasNextClaimableGuildChallengeScoreAnAssociatedLiveEvent() const;
    /// `onAnswered` runs once the server has answered, whether or not it changed the chests.
    void GetGuildChallengeGuildState(std::function<void()> onAnswered = {});
    void SetGuildChallengeOptIn(bool optIn);

    // The guild content's limits

    int GetHighActivityPct() const;
    int GetMediumActivityPct() const;
    int GetMaxNameLength() const;
    int GetMaxDescriptionLength() const;
    int GetMaxBulletinLength() const;
    int GetMaxChatMessageLength() const;
    int minGuildNameLength() const;
    int maxGuildNameLength() const;
    int maxDescriptionLength() const;
    int maxBulletinLength() const;
    int maxChatMessageLength() const;
    const std::vector<DungeonPlacementFilter>& dungeonPlacementFilterBoundaries() const;

    // Text cleaning

    static std::string RemoveNewLines(std::string text);
    static std::string FilterDescription(const std::string& description, const GuildConfig& guildConfig);
    std::optional<std::string> FilterBulletin(const std::optional<std::string>& message) const;
    /// Cuts and trims the message in place; false when nothing is left.
    bool FilterChatMessage(std::string& message) const;

    // For developers

    void DebugKick();
    void Cheat_SetGuildMemberData(const std::string& userId, DateTime lastActivityOnServerTime,
                                  std::optional<int> totalDonated);
    void Cheat_AddGuildScore(int score, bool zeroParticipation);
    void Cheat_ClearGuildScore();

private:
    void OnGuildEvent(const ChannelEvent& channelEvent);
    void OnGuildChatEvent(const ChannelEvent& channelEvent);
    void OnGuildChallengeChatEvent(const ChannelEvent& channelEvent);
    void OnAllChannelEventsProcessed();
    using AppliedLogFormat = fmt::format_string<const int64_t&, const std::string&>;
    using TooNewLogFormat = fmt::format_string<const int64_t&, const int64_t&>;
    void UpdateChannel(std::string_view channelId, bool enabled);
    void LetGoOfAnotherGuildsChannels();
    /// The ordering rule of each channel: only the event right after the snapshot's counter takes effect.
    void ApplyGuildEventToGuildState(const ChannelEvent& channelEvent);
    void ApplyGuildChatEventToGuildState(const ChannelEvent& channelEvent);
    void ApplyGuildChallengeChatEventToGuildState(const ChannelEvent& channelEvent);
    void ApplyInChannelOrder(LongPollingChannelData& channelData, const ChannelEvent& channelEvent,
                             AppliedLogFormat appliedLog, TooNewLogFormat tooNewLog);
    bool ApplyAGuildEventToGuildState(const ChannelEvent& channelEvent);
    void ApplyGuildEventsToGuildState();
    void SetChannelEventsSeen(ChannelEventsProgressionData& store);
    void InvokeRefreshGuildState() { onRefreshGuildState(); }
    void ExhaustGuildRelatedThingsOnJoin(const GetGuildStateResponseDto& answer, int numGuildChanges);
    /// The guild-boss bomb and the donation used up for the day, as the back end counts them for a newcomer.
    void UseUpTheFirstDayInAGuild();
    void AddLocalGuildEvent(ChannelEventsProgressionData& store, int type, int64_t eventId,
                            std::optional<SocialPlayerDto> source, std::optional<SocialPlayerDto> target,
                            const std::string& content);
    CreateGuildResult CleanGuildName(const std::string& rawGuildName, std::string& guildName) const;
    const GuildConfig& GetGuildConfig() const;

    /// The guild whose channels the poller's numbers, the stores and the challenges' records are of; none before the
    /// first frame.
    std::optional<std::string> channelsGuildId;
    bool waitingForGuildState = false;
    bool claimingGuildChallengeChest = false;
    bool needsRefresh = false;
    /// A refresh that the server refused is asked for again, each time after twice the wait of the last, so that a
    /// failing server is not asked every frame; a refresh answered resets the wait.
    static constexpr TimeSpan kFirstRetryWait = TimeSpan::FromSeconds(2);
    static constexpr TimeSpan kLongestRetryWait = TimeSpan::FromSeconds(60);
    TimeSpan retryWait = kFirstRetryWait;
    std::optional<DateTime> retryNotBefore;
};

}  // namespace grix
