#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/Owned.h"
#include "base/TimeSpan.h"
#include "base/Tracked.h"
#include "content/items/ItemType.h"
#include "content/units/UnitElement.h"
#include "features/liveevents/logic/ScoreRewardsLiveEventProgression.h"
#include "progress/events/LiveEventType.h"
#include "sdk/events/PlayerEventSender.h"

namespace grix {

class IClientAPI;
class GameConfig;
class GameEventService;
class TreasureCavesLiveEventProgression;
class UserProgression;
class UserProgressionData;
struct CheatStartLiveEventResponseDto;
struct ClaimableReward;
struct Encounter;
struct ListLiveEventsResponseDto;
struct LocationConfig;
struct GetLiveEventsResponseDto;
struct LiveEventProgressionData;
struct RewardResult;
struct UnitTypeConfig;
struct Universe;

/// The player's timed events after the first synchronisation: drops those whose visibility passed, starts seasonal
/// events whose slot has begun, claims ended events whose quests are settled, fetches events that the server
/// announces, claims encounter completion rewards, keeps per-event line-ups and stores client flags of events on the
/// server. Everything lives in the player record; the server hears of each change through a game event.
class LiveEventsProgression : public Tracked {
public:
    /// (the reward result, or null and the error).
    using OnClaimReward = std::function<void(std::shared_ptr<RewardResult>, const MaybeError&)>;
    /// The first applied event, or null.
    using OnLiveEventsApplied = std::function<void(std::shared_ptr<LiveEventProgressionData>)>;
    /// The purchase's result and error.
    using PurchaseCallback = std::function<void(const std::shared_ptr<RewardResult>&, const MaybeError&)>;

    LiveEventsProgression(UserProgression& userProgression, const Universe& universe, const GameConfig& gameConfig,
                          IClientAPI* clientApi);

    /// Reports every event not yet tracked.
    void Init();
    /// Once a frame.
    void Update();

    /// Sends "CLAIM_LIVE_EVENT" when the record lets the event be claimed.
    void ClaimLiveEvent(LiveEventProgressionData* liveEvent);
    /// The server refused the claim of an event that the device had marked claimed, and let go where it had ended:
    /// the mark stands on the device until its record is fetched again. The event is not claimed again by the tick
    /// in this run.
    Event<const std::string&, const Error&> onClaimRefused;
    /// An error drops the answer and the callback is not called.
    void NewLiveEventsAvailable(const std::vector<std::string>& liveEventIds, bool refresh,
                                OnLiveEventsApplied callback);
    void ApplyLiveEventsResponse(const GetLiveEventsResponseDto& answer, bool refresh, OnLiveEventsApplied callback);

    /// The first claimable encounter completion reward of the event's children; false, after calling back (null,
    /// none), when there is none.
    bool ClaimNextClaimableReward(const LiveEventProgressionData* liveEvent, OnClaimReward callback);
    void ClaimClaimableReward(const std::string& liveEventId, const ClaimableReward* claimableReward,
                              OnClaimReward callback);

    /// Decides and records whether the seasonal popup shows now.
    bool TryShowSeasonalEventPopup(LiveEventProgressionData* liveEvent);
    bool SetPopupShown(LiveEventProgressionData* liveEvent, bool popupShown);
    bool SetNonEligiblePopupShown(LiveEventProgressionData* liveEvent, bool nonEligiblePopupShown);
    void SetLiveEventProperty(LiveEventProgressionData* liveEvent, LiveEventClientProperties property,
                              std::optional<bool> value);
    void SetLiveEventProperty(LiveEventProgressionData* liveEvent, LiveEventClientProperties property,
                              std::optional<int> value);
    void SetLiveEventProperty(LiveEventProgressionData* liveEvent, LiveEventClientProperties property,
                              std::optional<std::string> value);
    void SetLiveEventProperties(LiveEventProgressionData* liveEvent,
                                const OrderedMap<std::string, std::optional<std::string>>& properties);

    void UpdateLineup(UnitElement unitElement, LiveEventProgressionData* liveEvent, const std::string& newUnitId,
                      bool save);
    void SetLineup(const std::vector<const UnitTypeConfig*>& units, LiveEventProgressionData* liveEvent, bool save);
    void UpdateLineupSpell(SpellSlotType spellSlotType, LiveEventProgressionData* liveEvent,
                           const std::string& newSpellItemId, bool save);

    ScoreRewardsLiveEventProgression scoreRewards;
    /// Each buys a standard product with in-game currency and, when the purchase reports no error, changes the local
    /// cooldowns; returns what the purchase returns.
    bool ResetBossArenaCooldown(const Encounter& encounter, PurchaseCallback callback);
    bool ResetRainbowEventAttempts(PurchaseCallback callback, const LocationConfig* location,
                                   const std::string& liveEventId);
    bool ResetRainbowEventCooldown(PurchaseCallback callback, const LocationConfig* location,
                                   const std::string& liveEventId);

    // Developer cheats; each sends a cheat game event.
    void Cheat_EndSeasonalEvent60SecondsAgo(LiveEventProgressionData* liveEvent);
    /// Only backwards: a positive span is refused.
    void Cheat_MoveLiveEvent(LiveEventProgressionData* liveEvent, TimeSpan timeSpan, EmptyEventCallback callback);
    void Cheat_UpdateEventScore(const std::string& liveEventId, int score);
    void Cheat_ResetCooldowns(const std::string& liveEventId);
    void Cheat_ResetBossArena();
    void Cheat_ListLiveEvents(EventCallback<ListLiveEventsResponseDto> callback);
    void Cheat_StartLiveEvent(const std::string& liveEventConfigId, const std::string& liveEventScheduleId,
                              DateTime startTime, DateTime endTime,
                              EventCallback<CheatStartLiveEventResponseDto> callback);
    void Cheat_GetAllMobs(std::function<void(std::nullptr_t)> callback);
    void Cheat_RemoveLiveEvent(const std::string& liveEventConfigId);
    void Cheat_RemoveAllLiveEvents();
    void Cheat_ResetGuildChallenge(const std::string& liveEventId);

    UserProgression& userProgression;
    const Universe& universe;
    const GameConfig& gameConfig;
    GameEventService& gameEventService;
    UserProgressionData& userProgressionData;
    IClientAPI* clientApi;
    /// The developer cheats of the treasure-caves event.
    Owned<TreasureCavesLiveEventProgression> treasureCaves;

    /// How long a start that failed waits before it is sent again, at first and at most: each failure doubles it.
    static constexpr TimeSpan kFirstStartRetry = TimeSpan::FromSeconds(5);
    static constexpr TimeSpan kLongestStartRetry = TimeSpan::FromMinutes(5);

private:
    /// When a start that failed may be sent again, and how long the next failure waits.
    struct StartRetry {
        DateTime notBefore;
        TimeSpan nextWait;
    };

    void StartLiveEvent(LiveEventProgressionData& liveEvent);
    void SendClaim(const std::string& liveEventId);
    void TrackUntrackedLiveEvents();

    /// By event id, the starts that failed; forgotten once one succeeds.
    std::map<std::string, StartRetry> startRetries;
    /// The events whose automatic claim the record has refused and logged; later refusals of the tick are not
    /// logged again.
    std::set<std::string> claimRefusalsLogged;
    /// The events whose claim the server refused in this run.
    std::set<std::string> refusedClaims;
};

}  // namespace grix
