#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "base/Owned.h"
#include "content/catalogue/Universe.h"
#include "core/engine/IntervalScheduler.h"
#include "ui/framework/EventPopupRequest.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/WorldMenuScreen.h"

namespace grix {

class AModal;
class AdsManager;
class GameEventService;
class GlobalInput;
class HeroGearManager;
class MilestoneRewardToasts;
class QuestNotifications;
class QuestPopups;
class ReferralPopups;
class Settings;
class SpecialOfferPopups;
class TutorialPopups;
class UserProgression;
class UserProgressionData;
struct LiveEventProgressionData;
struct Reward;

/// Decides when the automatic popups of the meta game may appear and in which order they are tried: quest toasts,
/// ended battle passes, live-event and festival popups, the daily login reward, gift and rating prompts, referral
/// prompts, product-driven event popups and special offers. Each family has its own presenter, which checks whether
/// there is something to show; the controller checks that the screen is free, and the order is the priority. The
/// world menu makes one, inits it and calls it every frame while it is up.
class PopupsController {
public:
    static constexpr float kPopupInterval1 = 0.1f;
    static constexpr float kPopupInterval2 = 0.15f;
    static constexpr std::string_view kDailyRewardsTrigger = "DailyRewards";
    /// How long the world menu waits before it offers the daily reward again.
    static constexpr double kDailyRewardsInterval = 21600;
    /// The same after the application regains focus or the world shows again.
    static constexpr double kDailyRewardsRecheckInterval = 5;

    PopupsController();

    void Init(const MenuReference& menuReference, GlobalInput* globalInput,
              GameEventService* gameEventService = nullptr, HeroGearManager* heroGearManager = nullptr,
              AdsManager* adsManager = nullptr);

    /// Whether a popup may come up now: no popup sequence holds the view lock, navigation is not blocked, the screen
    /// is free (unless `ignoreModalChecks`) and no scene is loading (unless `ignoreLoaderCheck`).
    bool CanShowPopup(bool ignoreModalChecks, bool ignoreLoaderCheck) const;
    bool IsOnline() const;
    void SaveTriggerTime(std::string_view timerId);
    /// Seconds since the trigger last showed something; the largest double when it never did.
    double GetTimeSinceTrigger(std::string_view timerId) const;

    /// Once per engine frame, however many menus call it: counts the view lock's release down.
    void Update();
    void OnWorldMenu(WorldMenuScreen currentScreen, const std::string& uiTrackingId, bool isDirectlyAfterAppStart);
    void OnFestivalGroundsMenu(AModal* modalOwner, bool blockOfferPopups, const std::string& uiTrackingId);
    void OnFestivalGroundsBossArenaMenu(bool blockOfferPopups, const std::string& uiTrackingId);
    void OnPvpMenu() { TriggerSpecialOfferPopup(); }
    void OnPostGameMenu() {
        TriggerQuestNotifications();
        TriggerMilestoneRewardToasts();
    }
    /// The world map became visible: what waits for it (the inbox, held-back experience, the daily reward) is shown
    /// as soon as the screen is free, once for each arrival however many roads report it.
    void OnShowWorld();
    /// The game came back to the front: the daily reward is offered again, and the inbox and held-back experience
    /// only when something came that the map has not told of yet, since coming back is no arrival of rewards.
    void OnApplicationFocusGained();

    void TriggerQuestNotifications();
    /// The toasts of what quests claimed by themselves gave.
    void TriggerMilestoneRewardToasts();
    MilestoneRewardToasts& GetMilestoneRewardToasts() { return *milestoneRewardToasts; }
    QuestNotifications& GetQuestNotifications() { return *questNotifications; }
    QuestPopups& GetQuestPopups() { return *questPopups; }
    void TriggerBattlePassEndedPopup();
    void TriggerLiveEventPopups(AModal* modalOwner, bool onlyShowEndedEvents);
    /// With `checkTime` at most once in six hours, else at most once in five seconds.
    void TriggerDailyRewards(bool checkTime);
    void TriggerGoldGiftPopup(const Universe::RateMeTrigger& rateMeTrigger);
    void TriggerRatePopup(const Universe::RateMeTrigger& rateMeTrigger);
    void TriggerDiamondGiveAwayPopup();
    void TriggerCreatureUnlockPopup() {}
    void TriggerReferralCTAPopup();
    void TriggerNewReferralChildNotification();
    void TriggerProductDrivenEventPopups(bool isDirectlyAfterAppStart);
    void TriggerSpecialOfferPopups(const std::string& uiTrackingId, bool ignoreModalChecks,
                                   bool isDirectlyAfterAppStart);
    /// The offer that QueueSpecialOfferPopup left.
    void TriggerSpecialOfferPopup();
    void TriggerReferralQuestRewardPopups();
    /// The store's re-trigger offer of Ravez's Well.
    void TriggerZereviVoruPopup();
    void TriggerDelayedLoopAndXP();
    void TriggerFestivalEventStarted(const LiveEventProgressionData& liveEvent);
    void TriggerClaimBossReward(const LiveEventProgressionData& festivalEvent, AModal* modalOwner,
                                ViewSemaphore* contextViewSemaphore);
    void TriggerShowClaimMilestoneReward(const LiveEventProgressionData& festivalEvent, AModal* modalOwner,
                                         ViewSemaphore* contextViewSemaphore);
    /// A rainbow rift's lane tier that its quests reached, running or over, until it is claimed.
    void TriggerClaimScoreTierReward(const LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TriggerDailyRewardsChanged(const LiveEventProgressionData& festivalEvent, AModal* modalOwner);
    void TriggerClaimDailyReward(const LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TriggerEndOfPhasePopup(const LiveEventProgressionData& liveEvent, AModal* modalOwner);
    void TriggerEndOfEventPopup(const LiveEventProgressionData& liveEvent);
    void TriggerDynamicEventPopup(const LiveEventProgressionData& liveEvent, bool onlyShowOnce);
    void TriggerShowChestAvailable(const LiveEventProgressionData& festivalEvent, AModal* modalOwner);
    void TriggerStartPopup(const LiveEventProgressionData& configLiveEvent);
    /// The festival player panel saw its daily reward change: the next chance of the popup shows the change.
    void QueueDailyRewardsChanged(int newPosition, std::shared_ptr<const Reward> oldReward,
                                  std::shared_ptr<const Reward> newReward);

    /// The live-event popups' chances, raised only while a popup may show; the event popups presenter answers.
    Event<const EventPopupRequest&> onEventPopupRequested;

    void QueueSpecialOfferPopup(const std::string& uiTrackingId);
    SpecialOfferPopups& GetSpecialOfferPopups() { return *specialOfferPopups; }

private:
    void UpdateCheats();
    /// Shows the daily login bonus, after the battle pass's download when needed; false when there is none to show.
    bool TryShowDailyRewards();
    /// The festival's own popups, then the dynamic popup of a started event.
    void TriggerLiveEventPopup(const LiveEventProgressionData& liveEvent, AModal* modalOwner, bool onlyShowEndedEvents);
    bool IsOfferPopupsHidden() const;
    /// Whether the inbox holds an item that the map has not yet been asked to show during this run.
    bool HasInboxItemsNotOffered() const;
    /// The same, or held-back experience beyond what the map was asked to show last.
    bool HasRewardsNotOffered();
    /// When a popup may come up: asks the map to show what waits in the inbox, and notes every item of it as offered.
    void OfferInboxItems();
    /// What an arrival at the map still has to show, each part once its gates open.
    void OfferWhatWaitsOnTheMap();

    MenuReference menuReference;
    UserProgressionData* userProgressionData = nullptr;
    GlobalInput* globalInput = nullptr;
    GameEventService* gameEventService = nullptr;
    Owned<SpecialOfferPopups> specialOfferPopups;
    Owned<ReferralPopups> referralPopups;
    Owned<QuestPopups> questPopups;
    Owned<QuestNotifications> questNotifications;
    Owned<MilestoneRewardToasts> milestoneRewardToasts;
    Owned<TutorialPopups> tutorialPopups;
    std::int64_t lastUpdateFrame = -1;
    /// The purchases of earlier runs whose loot the map has been asked to show.
    int restoredPurchasesShown = 0;
    /// The inbox items that the map has been asked to show once they were there. An item left unclaimed then (a
    /// message due again only the next day) waits for the next time the map opens.
    std::set<std::string> offeredInboxItems;
    /// The held-back experience when the map was last asked to show what waits; lowered as it is applied.
    int offeredDelayedXp = 0;
    /// An arrival at the map whose inbox and daily reward have not been offered yet.
    bool inboxOnArrivalDue = false;
    bool dailyRewardsOnArrivalDue = false;
    IntervalScheduler popupIntervalScheduler1{kPopupInterval1};
    IntervalScheduler popupIntervalScheduler2{kPopupInterval2};
    /// Only in memory: the first daily-reward check after a start is never held back.
    OrderedMap<std::string, DateTime> triggerTimes;
};

}  // namespace grix
