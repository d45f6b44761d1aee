#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "base/Tracked.h"
#include "content/units/UnitInfo.h"
#include "progress/guild/GuildChallengeTeamData.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class Error;
class GameConfig;
class IGuildChallengeSynchronizer;
class UserProgression;
class UserProgressionData;
struct ChallengeDefensiveLineupUpdatedGuildEventDto;
struct ChallengeEncounterEndedGuildEventDto;
struct ChallengeEncounterStartedGuildEventDto;
struct ChallengeEndedGuildEventDto;
struct ClaimTeamChallengeEndRewardResponseDto;
struct ChannelEvent;
struct GetGuildChallengeStateResponseDto;
struct GuildChallengeDto;
struct LiveEventProgressionData;
struct RewardResult;
struct StartBattlePhaseResponseDto;
struct UnitTypeConfig;

/// Keeps each guild challenge record in step with the server and carries out the player's challenge actions: the
/// phase steps, the start of the battle phase, state fetches after a wipe and at the end, the challenge's channel
/// events in strict order, defensive line-ups, forfeits of stale battles, and the end-reward and wipe claims. It has
/// no tick of its own: the challenge screens call UpdateGuildChallengeEvent while they are shown.
class GuildChallengeProgression : public Tracked {
public:
    GRIX_NESTED_ENUM(AutoForfeitResult, NoAction, NeedsConfirmation, DidForfeitEncounter);

    static constexpr int EXPECTED_NUM_LINEUPS = 3;
    static constexpr int EXPECTED_UNITS_PER_LINEUP = 4;

    using Lineup = std::vector<std::optional<UnitInfo>>;

    /// (success, end reward result, duel-win reward result).
    using OnClaimChallenge = std::function<void(bool, std::shared_ptr<RewardResult>, std::shared_ptr<RewardResult>)>;

    GuildChallengeProgression(UserProgression& userProgression, UserProgressionData& userProgressionData,
                              std::unique_ptr<IGuildChallengeSynchronizer> guildChallengeSynchronizer,
                              const GameConfig& gameConfig);
    ~GuildChallengeProgression();

    /// The per-frame step while a challenge screen is shown.
    void UpdateGuildChallengeEvent(LiveEventProgressionData* liveEvent);
    void SetLongPollingChannelsEnabled(const LiveEventProgressionData* liveEvent, bool isEnabled);
    void SetChannelEnabled(const std::string& channelId, bool isEnabled);
    void TryRequestGuildChallengeStateAfterWipe(LiveEventProgressionData* liveEvent);
    /// Replaces the live event's record with the one the message makes.
    void NewGuildChallengeDtoReceived(const std::string& liveEventId, const GuildChallengeDto* guildChallengeDto);
    AutoForfeitResult TryForfeitEncounter(LiveEventProgressionData* liveEventProgressionData,
                                          const std::string& myUserId, bool confirmForfeitingBattlesFromOtherDevices);
    /// Unit types that the player does not own become missing units, which the line-up rule refuses.
    void SetDefensiveLineups(LiveEventProgressionData* liveEvent,
                             const std::vector<std::vector<const UnitTypeConfig*>>& lineups);
    /// Sent and stored during the preparation only, and only when complete and changed. A missing unit is an empty
    /// optional.
    void SetDefensiveLineups(LiveEventProgressionData* liveEvent, const std::vector<Lineup>& lineups);
    /// Three line-ups of four units, none missing; else false with the reason.
    static bool IsCompleteLineup(const std::vector<Lineup>* lineups, std::string& detailedError);

    bool ShouldClaimChallenge(const LiveEventProgressionData* liveEvent) const;
    /// Calls back at once with false when there is nothing to claim.
    void ClaimChallenge(LiveEventProgressionData* liveEvent, OnClaimChallenge callback);
    /// Clears the record's unclaimed end reward as the claim goes out.
    void ClaimChallengeEndReward(LiveEventProgressionData* liveEvent,
                                 EventCallback<ClaimTeamChallengeEndRewardResponseDto> callback);
    bool IsClaimingChallenge() const { return isClaimingChallenge; }
    void ClaimPendingWipes(const std::string& liveEventId, int wipeIndex);

    // What the player has seen; each is true only when it changed something.
    bool SetRedDotFightingPhaseSeen(LiveEventProgressionData* liveEvent, bool seen);
    bool SetRedDotPreparationPhaseSeen(LiveEventProgressionData* liveEvent, bool seen);
    bool SetLastShownPhaseInTransitionPopup(LiveEventProgressionData* liveEvent, GuildChallengePhase currentPhase);

    void OnGuildChallengeEvent(const ChannelEvent& channelEvent);
    void ApplyChannelEventToState(const ChannelEvent& channelEvent);
    void OnEventBatchProcessed();
    void OnEncounterEndRefused(const std::string& gameRoundId);
    void HandleChallengeEndedEvent(const ChallengeEndedGuildEventDto* data);

    /// The player joined or founded a guild: a challenge run that it has no challenge of asks for its guild's.
    void JoinGuild();
    /// Each run of the challenge under way on the device's clock that has no challenge on the device asks for
    /// its guild's, at most once a minute: a run fetched before its start (or while the back end's clock stood
    /// before it) comes without one, and nothing else tells the device of the match. The game-modes panel calls it
    /// while it shows no challenge.
    void RequestMissingChallenges();
    /// The player left the guild: the challenge events go.
    void LeaveGuild();
    void RemoveGuildChallengeEvents();

    void Cheat_SetDefensiveFortification(LiveEventProgressionData* liveEvent, bool myTeam, int fortification);
    void Cheat_SetOffensiveFortification(LiveEventProgressionData* liveEvent, const std::string& userId,
                                         int fortification);

    static void LogWarning(std::string_view message);

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    std::unique_ptr<IGuildChallengeSynchronizer> guildChallengeSynchronizer;
    const GameConfig& gameConfig;

private:
    void OnDefensiveLineupRefused(const std::string& liveEventId, const std::string& challengeId,
                                  const std::vector<std::vector<UnitInfo>>& sent,
                                  const std::optional<std::vector<std::vector<UnitInfo>>>& previous,
                                  const Error& error);
    void OnStartBattlePhaseResponseReceived(const std::string& liveEventId,
                                            const std::optional<StartBattlePhaseResponseDto>& answer);
    void OnGetGuildChallengeStateResponseReceived(const std::string& liveEventId,
                                                  const std::optional<GetGuildChallengeStateResponseDto>& answer,
                                                  const MaybeError& error, const std::string& source);
    void RequestState(LiveEventProgressionData& liveEvent, const std::string& source);
    /// Asks for the duels while the challenge waits for them, one request at a time.
    void TryStartBattlePhase(LiveEventProgressionData& liveEvent);
    /// Asks for the challenge's state when an attempt of the player's has come back since the last look.
    void TryRequestGuildChallengeStateAfterAttemptBack(LiveEventProgressionData& liveEvent);
    void RequestAndRefreshPlayerProfiles();
    /// Null, with a warning, when the live event or its challenge record is missing.
    std::shared_ptr<LiveEventProgressionData> FindChallengeEvent(const std::string& liveEventId) const;
    void HandleChallengeEncounterStartedEvent(const ChallengeEncounterStartedGuildEventDto& data);
    void HandleChallengeEncounterCompletedEvent(const ChallengeEncounterEndedGuildEventDto& data);
    void HandleChallengeDefensiveLineupUpdatedEvent(const ChallengeDefensiveLineupUpdatedGuildEventDto& data);

    bool isClaimingChallenge = false;
    bool eventHasUpdatedState = false;
    /// Live events whose battle-phase start is on its way, and when each may be asked for again.
    std::set<std::string> startingBattlePhase;
    std::map<std::string, DateTime> battlePhaseRetryOn;
    /// Runs without a challenge, by when each may be asked for again.
    std::map<std::string, DateTime> missingChallengeAskOn;
    /// The player's own attempts left in each run's duels when last looked at.
    std::map<std::string, int> attemptsLeftSeen;
};

}  // namespace grix
