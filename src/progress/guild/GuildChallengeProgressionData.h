#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "base/TimeSpan.h"
#include "messages/config/RewardConfigDto.h"
#include "progress/channels/LongPollingChannelData.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "progress/guild/Participation.h"

namespace grix {

class GameConfig;
class MenuSetupBase;
class UserProgressionData;
struct ChallengeDefensiveLineupUpdatedGuildEventDto;
struct ChallengeEncounterEndedGuildEventDto;
struct ChallengeEncounterStartedGuildEventDto;
struct Encounter;
struct ItemAmountConfig;
struct LiveEventProgressionData;
struct ParticipationRewardTierConfig;
struct ParticipationRewardTiersConfigs;
struct Reward;
struct Universe;

/// The phase of a challenge now and at the previous update.
struct GuildChallengeState {
    GuildChallengePhase phase = GuildChallengePhase::Unknown;
    GuildChallengePhase previousPhase = GuildChallengePhase::Unknown;
};

/// The wipes of both sides that the player has not seen yet.
struct GuildChallengeUnclaimedWipes {
    int numWipesOwnTeam = 0;
    int numWipesOpponentTeam = 0;
    int lastScoreReward = 0;
    int lastOffensiveFortificationPercentage = 0;
};

/// The client's record of one guild-versus-guild challenge: both sides with their bouts and members, the phase
/// timers, the challenge's channels, the running battles, results and rewards. Saved inside its live event, which
/// holds it shared; the guild-challenge service builds it from the server's message and feeds it channel events.
struct GuildChallengeProgressionData {
    std::string guildChallengeId;
    /// Line-ups may be set until then.
    DateTime preparationPhaseEndsOn;
    /// No battle may start after it.
    DateTime startDuelEndsOn;
    GuildChallengeTeamData ownTeam;
    GuildChallengeTeamData opponentTeam;
    std::shared_ptr<LongPollingChannelData> longPollingChannelData = std::make_shared<LongPollingChannelData>();
    /// How long a started battle keeps its encounter locked.
    TimeSpan encounterTimeout;
    bool isSpectator = false;
    std::string challengeWinRewardConfigId;
    std::string duelWinRewardConfigId;
    std::optional<RewardConfigDto> unclaimedChallengeWinReward;
    GuildChallengeResult result = GuildChallengeResult::Unknown;
    int winPoints = 0;
    int lossPoints = 0;
    std::optional<Participation> participation;
    std::string myUserId;
    std::optional<std::vector<GuildChallengeWipeData>> wipes;
    /// The last wipe that the player has seen.
    int wipeIndexClaimed = 0;
    std::string gmsPosterBlueprintId;
    std::string challengeStartedPopupPromotionalAssetId;
    bool redDotPreparationPhaseSeen = false;
    bool redDotFightingPhaseSeen = false;
    GuildChallengePhase lastShownPhaseInTransitionPopup = GuildChallengePhase::Unknown;
    std::string myTeamString;
    /// Null when level.
    std::optional<std::string> winningTeam;
    int numDuelsWonByGuild = 0;

    // Not saved.
    GuildChallengePhase currentPhase = GuildChallengePhase::Unknown;
    GuildChallengePhase lastPhase = GuildChallengePhase::Unknown;
    bool needsToSendStateUpdate = false;
    /// A side was wiped here, so the server's state must be fetched.
    bool needsToRequestWipeData = false;
    /// The bouts of both sides by encounter-set id.
    OrderedMap<std::string, GuildChallengeBoutData*> encounterSetToBoutDataCache;
    /// The opponent's line-ups are hidden during the preparation.
    bool areOpponentLineupsAvailable = false;

    GuildChallengeProgressionData() = default;
    GuildChallengeProgressionData(const GuildChallengeProgressionData&) = delete;
    GuildChallengeProgressionData& operator=(const GuildChallengeProgressionData&) = delete;

    void Describe(Archive& archive);

    // Set-up and teardown
    void OnLoad(UserProgressionData& root);
    void RebuildCaches();
    void RebuildBoutCache();
    void SetParentReferencesOnTeams();
    void CheckHasOpponentLineups();
    /// False, with an error, when the live event has no time slot.
    bool InitModel(const LiveEventProgressionData& liveEvent, const GameConfig& gameConfig);
    bool InitModel(std::optional<DateTime> liveEventEndDate, const GameConfig& gameConfig);
    void SetLongPollingChannel();
    void RemoveLongPollingChannel();
    void OnRemove() { RemoveLongPollingChannel(); }
    void SetEncounterTimeouts();
    static bool TryReset(GuildChallengeTeamData* team);
    static void LogWarning(std::string_view message);

    // Phases
    bool HasPreparationPhaseEnded(DateTime serverNow) const { return serverNow > preparationPhaseEndsOn; }
    bool HasBattleEndingPhaseStarted(DateTime serverNow) const { return serverNow > startDuelEndsOn; }
    static bool HasLiveEventEnded(std::optional<DateTime> endDate, DateTime serverNow);
    bool ShouldClaimChallenge(std::optional<DateTime> liveEventEndDate) const;
    bool AreResultsAvailableAndShouldClaimChallenge(std::optional<DateTime> liveEventEndDate) const;
    GuildChallengePhase GetCurrentPhase(std::optional<DateTime> liveEventEndDate, DateTime serverNow) const;
    GuildChallengePhase GetCurrentPhase(const LiveEventProgressionData* liveEvent, DateTime serverNow) const;
    /// Once a frame while a challenge screen shows; says whether listeners must hear of a change.
    void Update(const LiveEventProgressionData* liveEvent, bool& didStateChange);
    void UpdateState(const LiveEventProgressionData* liveEvent, DateTime serverNow);
    GuildChallengeState GetState() const { return {currentPhase, lastPhase}; }
    void SetDidUpdateState() { needsToSendStateUpdate = true; }
    /// Drops the battles whose lock has run out, and says whether any did.
    bool CheckEncounterTimeouts(DateTime now);

    // Teams, bouts and members
    GuildChallengeBoutData* GetBoutDataForEncounterSetId(const std::string& encounterSetId) const;
    static GuildChallengeTeamMemberData* GetTeamMemberData(GuildChallengeTeamData& team, const std::string& userId);
    GuildChallengeTeamMemberData* GetTeamMemberData(const std::string& userId, bool& isOwnTeam);
    GuildChallengeTeamMemberData* GetMyGuildTeamMemberData();
    GuildChallengeTeamData& GetTeam(const std::string& userId);
    GuildChallengeTeamData& GetTeam(bool myTeam) { return myTeam ? ownTeam : opponentTeam; }
    bool IsSpectator() const { return isSpectator; }
    /// The player's own defence.
    GuildChallengeBoutData* GetSelf(const std::string& playerUserId) const;

    // Attempts, time left, results and rewards
    int GetNumberOfAttemptsLeft(const LiveEventProgressionData* liveEvent, DateTime serverNow) const;
    int GetTotalNumberOfAttempts(const LiveEventProgressionData* liveEvent) const;
    static int GetMaxAttempts(const GuildChallengeTeamData& team, const LiveEventProgressionData* liveEvent);
    static int GetNumAttemptsLeft(const GuildChallengeTeamData& team, const LiveEventProgressionData* liveEvent);
    TimeSpan TimeUntilDuelsStart() const;
    TimeSpan TimeUntilBattlesEnd() const;
    static TimeSpan TimeUntilChallengeEnds(const LiveEventProgressionData* liveEvent);
    static TimeSpan ClampTimeSpan(TimeSpan timeSpan);
    int GetResultGuildPoints() const;
    const ParticipationRewardTiersConfigs* GetParticipationRewardConfig() const;
    const ParticipationRewardTiersConfigs* GetDuelWinParticipationRewardConfigs() const;
    bool HasUnclaimedReward() const { return unclaimedChallengeWinReward.has_value(); }
    void ClearReward() { unclaimedChallengeWinReward.reset(); }
    std::shared_ptr<const Reward> GetUnclaimedChallengeEndReward() const;
    /// One reward per duel-win tier of the hero's level, at full participation.
    std::vector<std::shared_ptr<const Reward>> GetDuelWinRewards() const;
    std::vector<ItemAmountConfig> GetTotalDuelWonItemAmountsEarned(bool fullParticipation) const;
    std::shared_ptr<const Reward> GetTotalDuelWonRewardEarned() const;
    int GetNumMatchesLeftToPlayBeforeEligibleForDuelWinReward() const;
    int CalculateAverageScoreToGetFromAnyBattle() const;

    // Wipes
    void InitUnclaimedWipes();
    bool HasUnclaimedWipes() const { return wipes.has_value() && !wipes->empty(); }
    bool HasUnclaimedWipe(int wipeIndex) const;
    std::optional<GuildChallengeUnclaimedWipes> GetUnclaimedWipes() const;
    int GetLastWipeIndex() const;
    bool ClaimWipe(int wipeIndex);
    /// Answers once for each wipe seen here.
    bool RequestGuildChallengeStateAfterWipe();

    // Battles and line-ups
    /// The battle against the bout's current line-up; null when CanCreateEncounter refuses it.
    std::shared_ptr<Encounter> CreateEncounter(const LiveEventProgressionData* liveEvent,
                                               const GuildChallengeBoutData& bout, DateTime serverNow,
                                               const MenuSetupBase* menuSetup, const Universe& universe, bool isCheat);
    /// The refusals of CreateEncounter, in their order; reports those that have a reason.
    bool CanCreateEncounter(const LiveEventProgressionData* liveEvent, const GuildChallengeBoutData& bout,
                            DateTime serverNow, bool isCheat) const;
    /// The player's own start was accepted by the server.
    void OnStartEncounter(const std::string& encounterSetId, const std::string& gameRoundId);
    /// With the event's units translated and sorted by colour by the caller.
    void OnEncounterStartedEventReceived(const ChallengeEncounterStartedGuildEventDto& event,
                                         const std::vector<UnitInfo>& attackerUnits);
    /// With the event's most-damage entry as the challenge parser reads it.
    void OnEncounterEndedEventReceived(const ChallengeEncounterEndedGuildEventDto& event,
                                       const std::optional<GuildChallengeEncounterMostDamageData>& mostDamageEntry);
    void UpdateEncounterAfterBattleEnded(GuildChallengeEncounterData* encounterData,
                                         GuildChallengeTeamData& scoringTeam,
                                         GuildChallengeTeamMemberData* scoringTeamMember, int newHp,
                                         bool updateMostDamage,
                                         const std::optional<GuildChallengeEncounterMostDamageData>& mostDamageEntry);
    /// With the event's encounters as the challenge parser reads them.
    void OnDefensiveLineupUpdatedEventReceived(const ChallengeDefensiveLineupUpdatedGuildEventDto& event,
                                               std::vector<std::shared_ptr<GuildChallengeEncounterData>> encounters);
    GuildChallengeEncounterData* GetEncounterRunningOnThisDevice(const std::string& userId) const;
    std::optional<DateTime> GetStartTimeForLocallyRunningEncounter(const std::string& userId) const;
    bool IsSameLineupAsExistingOne(std::vector<std::vector<UnitInfo>>& lineups) const;
    void SetDefensiveLineup(std::vector<std::vector<UnitInfo>> lineups);
    std::optional<std::vector<std::vector<UnitInfo>>> GetDefensiveLineup() const;
    void RefreshPlayerProfiles();

private:
    void HandleEncounterStarted(GuildChallengeTeamData& team, const ChallengeEncounterStartedGuildEventDto& event,
                                const std::vector<UnitInfo>& attackerUnits);
    void HandleEncounterEnded(GuildChallengeTeamData& damagedTeam, GuildChallengeTeamData& scoringTeam,
                              const ChallengeEncounterEndedGuildEventDto& event,
                              const std::optional<GuildChallengeEncounterMostDamageData>& mostDamageEntry);
    std::vector<const ParticipationRewardTierConfig*> GetDuelWinTiers() const;
    int GetHeroLevel() const;

    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
};

namespace GuildChallengePhaseExtensions {
/// When the phase's countdown ends; the device's local time for a phase without one.
DateTime GetPhaseEndDate(GuildChallengePhase phase, const LiveEventProgressionData* liveEvent);
}  // namespace GuildChallengePhaseExtensions

}  // namespace grix
