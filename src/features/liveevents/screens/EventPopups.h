#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/TimeSpan.h"
#include "base/Tracked.h"

namespace grix {

class AModal;
class ClaimRewardPopup;
class CostButton;
class GameConfig;
class LiveEventPopup;
class MenuSystems;
class SeasonalEventPopup;
class Settings;
class UserProgression;
class UserProgressionData;
class ViewSemaphore;
struct EventPopupRequest;
struct LiveEventProgressionData;
struct Reward;
struct RewardResult;
struct TradeInOffer;
struct Universe;

/// Decides which live-event popup opens and carries out what its buttons ask: the start popup of a seasonal event
/// or festival, the festival's reward popups, the end-of-event popup with its currency trade-in, and the data-driven
/// announcements. The world menu owns one beside its popups controller, whose chances it answers; every popup takes
/// the shared view lock, so the first that opens holds the rest back.
class EventPopups : public Tracked {
public:
    static constexpr float kReleaseShort = 0.25f;
    static constexpr float kReleaseLong = 0.5f;
    /// How long a trade-in that failed waits before it is tried again, at first and at most.
    static constexpr TimeSpan kFirstTradeInRetry = TimeSpan::FromSeconds(5);
    static constexpr TimeSpan kLongestTradeInRetry = TimeSpan::FromMinutes(5);

    void Init(ViewSemaphore& viewSemaphore, UserProgression& userProgression, const Universe& universe,
              MenuSystems& menuSystems, const GameConfig& gameConfig, const Settings& settings);
    /// What the popups controller asks for.
    void OnRequest(const EventPopupRequest& request);

    void TryShowSeasonalEventStarted(LiveEventProgressionData& liveEvent);
    void ShowSeasonalStartPopup(LiveEventProgressionData& liveEvent);
    /// True when the popup was shown.
    bool TryShowClaimDailyReward(LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void QueueDailyRewardsChanged(int position, std::shared_ptr<const Reward> oldReward,
                                  std::shared_ptr<const Reward> newReward);
    void TryShowDailyRewardsChanged(LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TryShowEndOfPhasePopup(LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TryShowChestAvailable(LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TryShowClaimMilestoneReward(LiveEventProgressionData& liveEvent, AModal* modalOwner,
                                     ViewSemaphore* contextViewSemaphore);
    void TryShowClaimBossReward(LiveEventProgressionData& liveEvent, AModal* modalOwner,
                                ViewSemaphore* contextViewSemaphore);
    /// A tier of a rainbow rift's lane that its quests' points reached.
    void TryShowClaimScoreTierReward(LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TryShowEndOfEventPopup(LiveEventProgressionData& liveEvent);
    void TryShowDynamicEventPopup(LiveEventProgressionData& liveEvent, bool onlyShowOnce);
    void TryShowProductDrivenEventPopup(bool isDirectlyAfterAppStart);

    bool IsTradeInInProgressOrDone() const { return tradeInInProgressOrDone; }
    bool HasQueuedDailyRewardsChange() const { return oldDailyReward != nullptr || newDailyReward != nullptr; }

private:
    using ClaimDone = std::function<void(std::shared_ptr<RewardResult>, const std::string& error)>;
    /// The claim popup's reward and the call that claims it. The claim is given the event as the player's record
    /// holds it when the button is pressed (a sync may have replaced the one shown), and `done` gets the result or
    /// the error.
    struct ClaimPopup {
        std::string headerTerm;
        std::string descriptionTerm;
        std::string promotionalAssetId;
        std::string trackingId;
        std::shared_ptr<const Reward> reward;
        std::function<void(LiveEventProgressionData& liveEvent, ClaimDone done)> claim;
        /// Whether the claim is the festival's, which an event that lost its festival record cannot make.
        bool ofFestival = true;
    };
    /// The view lock taken for one claim popup, given back once: by its close, its claim's answer, or the loot shown
    /// after it, whichever comes first.
    struct ClaimHold {
        bool holdsViewLock = true;
    };
    /// The trade-in that runs now.
    struct TradeIn {
        std::shared_ptr<LiveEventProgressionData> liveEvent;
        bool silent = false;
        int purchasesSent = 0;
        int answers = 0;
        bool failed = false;
    };

    std::shared_ptr<LiveEventProgressionData> Find(const LiveEventProgressionData& liveEvent) const;
    bool IsOnline() const;
    ClaimRewardPopup* ShowClaimPopup(LiveEventProgressionData& liveEvent, AModal* modalOwner, ClaimPopup popup);
    void OnClaimAnswer(ClaimRewardPopup& popup, const std::shared_ptr<ClaimHold>& hold,
                       std::shared_ptr<RewardResult> result, const std::string& error);
    void ReleaseClaimLock(ClaimHold& hold, float delay);

    void RunEndOfEventTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    void RunTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                    const std::optional<TradeInOffer>& offer, bool silent);
    void OnTradeInPurchaseAnswer(const std::vector<std::shared_ptr<RewardResult>>& results, bool failed);
    /// The end popup's close: completes the trade-in, or only hides the popup while the purchases are answered.
    void OnEndPopupClosed(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    void CompleteTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    /// A purchase of the trade-in was refused: the currency stays, and the trade-in is tried again later.
    void FailTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent);
    void ClaimEvent(LiveEventProgressionData& liveEvent);
    void HideEndPopup();
    /// Gives back the view lock when the end of event took it, and never another popup's hold.
    void ReleaseViewLock(float delay);

    ViewSemaphore* viewSemaphore = nullptr;
    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Settings* settings = nullptr;

    std::shared_ptr<const Reward> oldDailyReward;
    std::shared_ptr<const Reward> newDailyReward;
    int newPosition = -1;
    /// Set when a trade-in starts purchasing; never cleared.
    bool tradeInInProgressOrDone = false;
    int costOfLastShownChestPopup = 0;
    bool chestAvailableShownThisSession = false;

    /// The hold of the claim popup shown last, which its owner's close gives back.
    std::shared_ptr<ClaimHold> claimHold;
    /// Whether the end of event holds the view lock: taken for its popup or its silent trade-in.
    bool holdsViewLock = false;
    std::optional<TradeIn> tradeIn;
    /// By event id, when a trade-in that failed may run again, and how long the next failure waits.
    std::map<std::string, std::pair<DateTime, TimeSpan>> tradeInRetries;
};

}  // namespace grix
