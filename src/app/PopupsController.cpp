/*
 * Decides when popups, toasts and notifications may come up over the game's menus and hands each
 * one to the helper or listener that shows it. Menus call in through OnWorldMenu, the festival
 * methods, OnShowWorld and OnApplicationFocusGained; these run the Trigger methods, most of which
 * ask CanShowPopup before they pass the request on. Offers, referrals, quests and tutorials go to
 * owned helpers, live event popups go out through onEventPopupRequested. Init has to run before
 * the rest, as it supplies the menus and progression data. Trigger times, interval schedulers and
 * the record of what was offered keep popups from repeating.
 */
#include "ui/framework/PopupsController.h"

#include <algorithm>
#include <limits>

#include "core/engine/KeyboardInputUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Time.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/screens/TutorialPopups.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/MilestoneRewardToasts.h"
#include "features/quests/screens/QuestNotifications.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestPopups.h"
#include "features/rating/screens/RatePopup.h"
#include "features/referral/screens/ReferralPopups.h"
#include "features/schedules/logic/RewardScheduleProgression.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/screens/SpecialOfferPopups.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/MessagePopup.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/utils/UIUtilsPopups.h"

namespace grix {

// The helpers exist from here on, so the trigger methods call them without a null check. They
// receive their menus and data only in Init.
PopupsController::PopupsController()
    : specialOfferPopups(MakeOwned<SpecialOfferPopups>()),
      referralPopups(MakeOwned<ReferralPopups>()),
      questPopups(MakeOwned<QuestPopups>()),
      questNotifications(MakeOwned<QuestNotifications>()),
      milestoneRewardToasts(MakeOwned<MilestoneRewardToasts>()),
      tutorialPopups(MakeOwned<TutorialPopups>()) {}

// Each helper is initialised only if everything it takes by reference is there; those that accept
// the whole MenuReference check for themselves or need no check here. A MenuReference that lacks,
// say, the universe leaves the special offers without their Init while the quest popups still get
// theirs.
void PopupsController::Init(const MenuReference& newMenuReference, GlobalInput* newGlobalInput,
                            GameEventService* newGameEventService, HeroGearManager* heroGearManager,
                            AdsManager* adsManager) {
    menuReference = newMenuReference;
    // Points into the UserProgression object and does not own it, so that object must outlive this
    // controller's use of it. After a change of progression, Init has to run again. It is non-null
    // exactly when userProgression is, which is why the offers' Init below can dereference it.
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    globalInput = newGlobalInput;
    gameEventService = newGameEventService;
    if (menuReference.viewSemaphore != nullptr && menuReference.gameConfig != nullptr &&
        menuReference.universe != nullptr && menuReference.userProgression != nullptr &&
        menuReference.menuSystems != nullptr) {
        specialOfferPopups->Init(*menuReference.viewSemaphore, *menuReference.gameConfig, *menuReference.universe,
                                 *menuReference.userProgression, *userProgressionData, *menuReference.menuSystems,
                                 adsManager);
    }
    if (menuReference.viewSemaphore != nullptr) {
        referralPopups->Init(*menuReference.viewSemaphore, menuReference);
    }
    questPopups->Init(menuReference);
    if (menuReference.viewSemaphore != nullptr && menuReference.menuSystems != nullptr &&
        userProgressionData != nullptr) {
        questNotifications->Init(*menuReference.viewSemaphore, *menuReference.menuSystems, userProgressionData->quests,
                                 userProgressionData->questsDataView);
    }
    if (menuReference.viewSemaphore != nullptr && menuReference.menuSystems != nullptr &&
        menuReference.userProgression != nullptr) {
        milestoneRewardToasts->Init(*menuReference.viewSemaphore, *menuReference.menuSystems,
                                    *menuReference.userProgression->questsProgression);
    }
    tutorialPopups->Init(menuReference, heroGearManager);
}

// The common gate for popups. A locked view semaphore or blocked navigation refuses in any case;
// the two flags waive only the check for other modals and the check for a running load. A
// dependency that is null counts as no obstacle. CanShowPopup(false, true), for example, lets
// inbox loot come up during a load but not over another modal.
bool PopupsController::CanShowPopup(bool ignoreModalChecks, bool ignoreLoaderCheck) const {
    if (menuReference.viewSemaphore != nullptr && menuReference.viewSemaphore->IsLocked()) {
        return false;
    }
    if (globalInput != nullptr && globalInput->IsNavigationBlocked()) {
        return false;
    }
    if (!ignoreModalChecks && menuReference.menuSystems != nullptr &&
        !UIUtils::CanShowPopup(*menuReference.menuSystems)) {
        return false;
    }
    if (!ignoreLoaderCheck && Loader::IsLoading()) {
        return false;
    }
    return true;
}

bool PopupsController::IsOnline() const {
    return gameEventService != nullptr && gameEventService->IsOnline();
}

// Stamped with the client's clock, the same one GetTimeSinceTrigger subtracts from; mixing in
// server time would shift every interval by the difference between the clocks.
void PopupsController::SaveTriggerTime(std::string_view timerId) {
    triggerTimes[timerId] = TimeManager::CurrentClientTimeUtc();
}

double PopupsController::GetTimeSinceTrigger(std::string_view timerId) const {
    const DateTime* triggered = triggerTimes.Find(timerId);
    // A timer that was never saved counts as infinitely old, so a test such as "elapsed <
    // interval" fails and the first trigger goes through at once.
    if (triggered == nullptr) {
        return std::numeric_limits<double>::max();
    }
    return (TimeManager::CurrentClientTimeUtc() - *triggered).TotalSeconds();
}

void PopupsController::Update() {
    // The world, festival and arena menus all call this; the lock must count down once a frame.
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == lastUpdateFrame) {
        return;
    }
    lastUpdateFrame = frame;
    if (menuReference.viewSemaphore != nullptr) {
        menuReference.viewSemaphore->Update(engine::Time::Delta());
    }
    UpdateCheats();
}

void PopupsController::UpdateCheats() {
    const bool cheatMode = menuReference.settings != nullptr && menuReference.settings->IsCheatMode();
    if (cheatMode || !KeyboardInputUtil::GetKey(KeyboardInputUtil::KeyCode::E)) {
        return;
    }
    const QuestOverviewMenu* overview =
        menuReference.menuSystems != nullptr ? menuReference.menuSystems->GetQuestOverviewMenu(false) : nullptr;
    if (overview == nullptr || !overview->IsOpen() || userProgressionData == nullptr) {
        return;
    }
    if (const std::shared_ptr<LiveEventProgressionData> battlePass =
            userProgressionData->liveEvents.GetCurrentBattlePassEvent()) {
        constexpr bool kDebugShow = true;
        questPopups->ShowBattlePassEndedPopup(battlePass->liveEventId, kDebugShow);
    }
}

// Goes from the most to the least urgent popup. The guild screen gets only the quest notifications
// and milestone toasts, and a notice about a refused start or a lost battle ends the call, so
// nothing further is tried in that round. The schedulers are fed the frame's time here, which is
// why the method belongs in a per-frame update.
void PopupsController::OnWorldMenu(WorldMenuScreen currentScreen, const std::string& uiTrackingId,
                                   bool isDirectlyAfterAppStart) {
    // Every trigger checks the gates again, and a popup that comes up makes the screen busy, so the first one to
    // show holds back all that follow: the order is the priority.
    TriggerQuestNotifications();
    TriggerMilestoneRewardToasts();
    if (currentScreen == WorldMenuScreen::Guild) {
        return;
    }
    // A refused start that no screen told of, which an earlier run sent or which came once the player had gone on
    // to the map, is told here: the server's state has given back what the start took.
    EncounterProgression* encounters =
        menuReference.userProgression != nullptr ? menuReference.userProgression->encounterProgression.get() : nullptr;
    if (currentScreen == WorldMenuScreen::Play && encounters != nullptr && encounters->HasUntoldStartRefusal() &&
        CanShowPopup(false, true)) {
        // Marked as told before the popup is fetched, so the notice is not tried again on each
        // following call if no popup is available.
        encounters->StartRefusalTold();
        if (MessagePopup* popup = menuReference.menuSystems->GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString("term:ui/pre_game_start_refused"), false, {}, {}, true,
                        "buttons/ok");
        }
        return;
    }
    // A battle that the closing of the game cut short counted as lost at this start: what its start took (the
    // energy, the mode's attempt) is gone, and the player hears why, in the words of the battle's mode.
    if (currentScreen == WorldMenuScreen::Play && encounters != nullptr &&
        !encounters->GetUntoldCutShortBattle().empty() && CanShowPopup(false, true)) {
        // The text is fetched while the battle still counts as untold, since the next call settles
        // it and the wording depends on that battle's mode.
        const std::string notice = encounters->GetCutShortNotice();
        encounters->CutShortBattleTold();
        if (MessagePopup* popup = menuReference.menuSystems->GetMessagePopup()) {
            popup->Show(LocalizationUtil::GetString(notice), false, {}, {}, true, "buttons/ok");
        }
        return;
    }
    // A purchase that the game sent before it was closed may have its answer only after the map came up at this
    // start: its loot is shown once it is there, as the map shows what waits in the inbox when it opens.
    const ProductProgression* products =
        menuReference.userProgression != nullptr ? menuReference.userProgression->productProgression.get() : nullptr;
    // Compares counts, not purchases: if the count goes from 0 to 2 between two calls, a single
    // offer covers both. While the gate is closed the stored count stays behind, so the test
    // succeeds again on a later call.
    if (currentScreen == WorldMenuScreen::Play && products != nullptr &&
        products->GetRestoredPurchasesHandedOut() != restoredPurchasesShown && CanShowPopup(false, true)) {
        restoredPurchasesShown = products->GetRestoredPurchasesHandedOut();
        OfferInboxItems();
    }
    // What reaches the inbox while the map is up (a gift, a reward that a full state brings) is shown as it arrives,
    // as what waited there is when the map opens.
    if (currentScreen == WorldMenuScreen::Play && HasInboxItemsNotOffered()) {
        // OfferInboxItems records the items only when the gate is open. Until then they still
        // count as not offered, and this branch is taken again on the next call.
        OfferInboxItems();
    }
    if (currentScreen == WorldMenuScreen::Play) {
        OfferWhatWaitsOnTheMap();
    }

    const float delta = engine::Time::Delta();
    // The festival methods feed this same scheduler, so time spent on those screens and on the map
    // runs on one interval.
    if (popupIntervalScheduler1.IsScheduled(delta)) {
        TriggerBattlePassEndedPopup();
        constexpr bool kOnlyShowEndedEvents = true;
        TriggerLiveEventPopups(nullptr, kOnlyShowEndedEvents);
    }
    constexpr bool kCheckTime = true;
    TriggerDailyRewards(kCheckTime);
    if (menuReference.universe != nullptr && userProgressionData != nullptr && menuReference.gameConfig != nullptr) {
        if (const Universe::RateMeTrigger* trigger = RatePopup::IsAtTriggerPoint(
                menuReference.universe->rateMeTriggers, *userProgressionData, *menuReference.gameConfig)) {
            // The gift is tried before the request for a rating. TriggerRatePopup asks the gate
            // again, so a gift popup that came up holds the rating back.
            TriggerGoldGiftPopup(*trigger);
            TriggerRatePopup(*trigger);
        }
    }
    TriggerDiamondGiveAwayPopup();
    TriggerReferralCTAPopup();
    TriggerNewReferralChildNotification();
    // A second, separate interval for the product and offer popups, so that they do not depend on
    // when the ended-event checks fall due.
    if (popupIntervalScheduler2.IsScheduled(delta)) {
        TriggerProductDrivenEventPopups(isDirectlyAfterAppStart);
        constexpr bool kIgnoreModalChecks = false;
        TriggerSpecialOfferPopups(uiTrackingId, kIgnoreModalChecks, isDirectlyAfterAppStart);
        TriggerReferralQuestRewardPopups();
        TriggerZereviVoruPopup();
    }
}

// Live event popups go first and are tried on every call, while offers wait for their interval.
// Here running seasons count as well, not just ended ones as on the world menu.
void PopupsController::OnFestivalGroundsMenu(AModal* modalOwner, bool blockOfferPopups,
                                             const std::string& uiTrackingId) {
    constexpr bool kOnlyShowEndedEvents = false;
    TriggerLiveEventPopups(modalOwner, kOnlyShowEndedEvents);
    OnFestivalGroundsBossArenaMenu(blockOfferPopups, uiTrackingId);
}

void PopupsController::OnFestivalGroundsBossArenaMenu(bool blockOfferPopups, const std::string& uiTrackingId) {
    // The scheduler is asked before blockOfferPopups is looked at, so it receives the frame's time
    // even while offers are blocked. Swapping the two operands would stop its clock during a
    // block.
    if (popupIntervalScheduler1.IsScheduled(engine::Time::Delta()) && !blockOfferPopups) {
        // Waives only the check for other modals, so an offer can come up over an open one; the
        // semaphore, navigation and loader checks still apply.
        constexpr bool kIgnoreModalChecks = true;
        constexpr bool kIsDirectlyAfterAppStart = false;
        TriggerSpecialOfferPopups(uiTrackingId, kIgnoreModalChecks, kIsDirectlyAfterAppStart);
    }
}

// Goes by item id, so an item that stays in the inbox after it was offered once does not count
// again. Without progression data there is nothing to offer.
bool PopupsController::HasInboxItemsNotOffered() const {
    return userProgressionData != nullptr &&
           std::ranges::any_of(userProgressionData->inbox.items, [this](const InboxItemData& item) {
               return !offeredInboxItems.contains(item.inboxItemId);
           });
}

bool PopupsController::HasRewardsNotOffered() {
    if (userProgressionData == nullptr) {
        return false;
    }
    const int delayedXp = userProgressionData->inbox.PeekDelayedXp();
    // Lowers the mark once the waiting XP has been collected. Say 50 was offered and a check then
    // finds 0: the mark drops to 0, and a later 30 counts as new. With the mark still at 50, those
    // 30 would go unnoticed. This write is why the method is not const.
    offeredDelayedXp = std::min(offeredDelayedXp, delayedXp);
    return HasInboxItemsNotOffered() || delayedXp > offeredDelayedXp;
}

void PopupsController::OfferInboxItems() {
    // The same flags as in TriggerDelayedLoopAndXP. They have to stay alike: if this gate were the
    // looser one, items would be recorded as offered although the loot was then held back.
    if (!CanShowPopup(false, true)) {
        return;
    }
    if (userProgressionData != nullptr) {
        // Everything in the inbox is recorded before the loot is shown, because showing it may
        // change the inbox.
        for (const InboxItemData& item : userProgressionData->inbox.items) {
            offeredInboxItems.insert(item.inboxItemId);
        }
        offeredDelayedXp = userProgressionData->inbox.PeekDelayedXp();
    }
    TriggerDelayedLoopAndXP();
}

// Each arrival on the map makes both offers due, even for items offered before, so that what the
// player left in the inbox comes up again.
void PopupsController::OnShowWorld() {
    inboxOnArrivalDue = true;
    dailyRewardsOnArrivalDue = true;
    OfferWhatWaitsOnTheMap();
}

void PopupsController::OnApplicationFocusGained() {
    // Coming back to the app offers the inbox again only if something was added; otherwise each
    // switch between apps would reopen what the player has already seen. The daily rewards are
    // always checked, since a new day may have begun meanwhile.
    if (HasRewardsNotOffered()) {
        inboxOnArrivalDue = true;
    }
    dailyRewardsOnArrivalDue = true;
    OfferWhatWaitsOnTheMap();
}

void PopupsController::OfferWhatWaitsOnTheMap() {
    // An arrival while a screen still closes, or while the world loads, is not lost: it is offered once that is over.
    if (inboxOnArrivalDue && CanShowPopup(false, true)) {
        // Cleared before the offer, so one arrival leads to one offer. When the gate is closed the
        // flag stays set, and OnWorldMenu tries again through this method.
        inboxOnArrivalDue = false;
        OfferInboxItems();
    }
    // Asks the gate afresh after the inbox. If loot has just come up, this fails and the daily
    // rewards stay due until it is closed. Unlike the inbox, they also wait for a load to end.
    if (dailyRewardsOnArrivalDue && CanShowPopup(false, false)) {
        dailyRewardsOnArrivalDue = false;
        constexpr bool kCheckTime = false;
        // False does not drop the time check but picks kDailyRewardsRecheckInterval in its place.
        // The due flag is gone by now, so if the player is offline, it is the regular call in
        // OnWorldMenu that tries again.
        TriggerDailyRewards(kCheckTime);
    }
}

void PopupsController::TriggerQuestNotifications() {
    // Notifications may appear over an open modal, hence the waived modal check. The loot opening
    // menu is the exception and is tested for separately below.
    if (!CanShowPopup(true, false)) {
        return;
    }
    if (const LootOpeningMenu* loot =
            menuReference.menuSystems != nullptr ? menuReference.menuSystems->GetLootOpeningMenu(false) : nullptr;
        loot != nullptr && loot->IsOpen()) {
        return;
    }
    questNotifications->TryShowNotifications();
}

void PopupsController::TriggerMilestoneRewardToasts() {
    // Called even while navigation is blocked, with the block passed as an argument, so the toasts
    // can keep their own state up to date. Modals and loading do not hold them back here.
    milestoneRewardToasts->Update(globalInput == nullptr || !globalInput->IsNavigationBlocked());
}

void PopupsController::TriggerBattlePassEndedPopup() {
    if (!CanShowPopup(false, false) || userProgressionData == nullptr) {
        return;
    }
    LiveEventsProgressionData::LiveEvents ended;
    userProgressionData->liveEvents.GetAllEndedBattlePassEvents(ended);
    if (ended.empty()) {
        return;
    }
    constexpr bool kDebugShow = false;
    // Only the first ended event is shown, as one popup makes the screen busy for the next. Any
    // others have to wait for a later turn of the scheduler.
    questPopups->ShowBattlePassEndedPopup(ended.front()->liveEventId, kDebugShow);
}

void PopupsController::TriggerLiveEventPopups(AModal* modalOwner, bool onlyShowEndedEvents) {
    if (userProgressionData == nullptr) {
        return;
    }
    // A copy: a popup may change the list.
    const LiveEventsProgressionData::LiveEvents liveEvents = userProgressionData->liveEvents.liveEvents;
    // The copied shared pointers also keep each event alive while its popups are requested, even
    // if a popup removes it from the progression. The requests carry only raw pointers to it.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent != nullptr) {
            TriggerLiveEventPopup(*liveEvent, modalOwner, onlyShowEndedEvents);
        }
    }
}

// onlyShowEndedEvents limits just the block of season popups; score tier rewards and dynamic
// events are tried either way. The calls stand in order of priority, because each asks the gate
// anew and an earlier popup closes it.
void PopupsController::TriggerLiveEventPopup(const LiveEventProgressionData& liveEvent, AModal* modalOwner,
                                             bool onlyShowEndedEvents) {
    // The end of a season is judged by the server's clock, so changing the device's time does not
    // bring its end popups forward.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    if (liveEvent.type == LiveEventType::Season) {
        if (!onlyShowEndedEvents || liveEvent.HasEnded(serverNow)) {
            TriggerFestivalEventStarted(liveEvent);
            TriggerClaimBossReward(liveEvent, modalOwner, nullptr);
            TriggerShowClaimMilestoneReward(liveEvent, modalOwner, nullptr);
            TriggerDailyRewardsChanged(liveEvent, modalOwner);
            TriggerClaimDailyReward(liveEvent, modalOwner);
            TriggerEndOfPhasePopup(liveEvent, modalOwner);
            TriggerEndOfEventPopup(liveEvent);
        }
        // Reached by seasons still running too, so the world menu, which asks for ended events
        // only, can still announce the start of one.
        TriggerFestivalEventStarted(liveEvent);
    }
    if (liveEvent.IsRainbow()) {
        TriggerClaimScoreTierReward(liveEvent, modalOwner);
    }
    if (liveEvent.started) {
        constexpr bool kOnlyShowOnce = true;
        TriggerDynamicEventPopup(liveEvent, kOnlyShowOnce);
    }
}

// Needs a connection besides the usual gate. The flag chooses between two intervals, both measured
// from the last time the rewards were shown.
void PopupsController::TriggerDailyRewards(bool checkTime) {
    if (!CanShowPopup(false, false) || !IsOnline()) {
        return;
    }
    const double interval = checkTime ? kDailyRewardsInterval : kDailyRewardsRecheckInterval;
    if (GetTimeSinceTrigger(kDailyRewardsTrigger) < interval) {
        return;
    }
    // The time is saved only if something was shown. When no reward is due, the interval does not
    // start, and the next call looks again.
    if (TryShowDailyRewards()) {
        SaveTriggerTime(kDailyRewardsTrigger);
    }
}

// True means the popup was shown or will be once its download is done. The caller then starts the
// interval in both cases, which keeps a pending download from being requested on every call.
bool PopupsController::TryShowDailyRewards() {
    if (menuReference.settings != nullptr && menuReference.settings->IsPopupsHideDailyReward()) {
        return false;
    }
    if (menuReference.userProgression == nullptr || menuReference.menuSystems == nullptr ||
        !DailyRewardMenu::ShouldShow(*menuReference.userProgression->rewardScheduleProgression,
                                     menuReference.userProgression->userProgressionData)) {
        return false;
    }
    MenuSystems* menus = menuReference.menuSystems;
    // Captures the plain MenuSystems pointer, not this controller, since the lambda may run only
    // after a download. The menus have to exist until then.
    const auto show = [menus] {
        if (DailyLoginBonusPopup* popup = menus->GetDailyLoginBonusPopup()) {
            popup->Show();
        }
    };
    // WaitForDownload takes over the call to show when it returns true. On false there is nothing
    // to wait for, and show runs here, so the popup is asked for by one path only.
    if (!UIUtils::WaitForDownload(DownloadGroupId::BattlePass, show, {}, *menus)) {
        show();
    }
    return true;
}

void PopupsController::TriggerGoldGiftPopup(const Universe::RateMeTrigger& rateMeTrigger) {
    if (CanShowPopup(false, false)) {
        tutorialPopups->TryShowGoldGiftPopup(rateMeTrigger);
    }
}

void PopupsController::TriggerRatePopup(const Universe::RateMeTrigger& rateMeTrigger) {
    if (CanShowPopup(false, false)) {
        tutorialPopups->TryShowRarePopup(rateMeTrigger);
    }
}

void PopupsController::TriggerDiamondGiveAwayPopup() {
    if (CanShowPopup(false, false)) {
        tutorialPopups->TryShowDiamondGiveAway();
    }
}

void PopupsController::TriggerReferralCTAPopup() {
    if (CanShowPopup(false, false)) {
        referralPopups->TryShowReferralCTA();
    }
}

void PopupsController::TriggerNewReferralChildNotification() {
    // Like the quest notifications, this one may appear over an open modal, but not while the game
    // loads.
    if (CanShowPopup(true, false)) {
        referralPopups->TryShowNewReferralChildNotification();
    }
}

// Whether a popup really appears is up to the listener; this method only reports that the moment
// allows it.
void PopupsController::TriggerProductDrivenEventPopups(bool isDirectlyAfterAppStart) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::ProductDrivenEventPopup,
                               .isDirectlyAfterAppStart = isDirectlyAfterAppStart});
    }
}

void PopupsController::TriggerSpecialOfferPopups(const std::string& uiTrackingId, bool ignoreModalChecks,
                                                 bool isDirectlyAfterAppStart) {
    if (CanShowPopup(ignoreModalChecks, false) && !IsOfferPopupsHidden()) {
        specialOfferPopups->TryShowSpecialOfferPopups(uiTrackingId, isDirectlyAfterAppStart);
    }
}

// Shows what QueueSpecialOfferPopup put aside. Queuing itself asks no gate, so an offer can be
// noted while the screen is busy and brought up later by this call.
void PopupsController::TriggerSpecialOfferPopup() {
    if (CanShowPopup(false, false) && !IsOfferPopupsHidden()) {
        specialOfferPopups->TryShowQueuedSpecialOfferPopup();
    }
}

void PopupsController::TriggerReferralQuestRewardPopups() {
    if (CanShowPopup(false, false)) {
        referralPopups->TryShowReferralQuestRewardPopups();
    }
}

// The automatic showing, held back by the gate and by the setting that hides offers. A menu link
// calls ShowZereviVoruPopup on the helper directly and passes neither.
void PopupsController::TriggerZereviVoruPopup() {
    if (CanShowPopup(false, false) && !IsOfferPopupsHidden()) {
        specialOfferPopups->TryShowZereviVoruPopup();
    }
}

void PopupsController::TriggerDelayedLoopAndXP() {
    if (CanShowPopup(false, true)) {
        const MenuReference& menus = menuReference;
        if (menus.menuSystems != nullptr && menus.userProgression != nullptr && menus.universe != nullptr &&
            menus.gameConfig != nullptr) {
            WorldLootPresenter::TryShowDelayedLootAndXp(*menus.menuSystems, *menus.userProgression, *menus.universe,
                                                        *menus.gameConfig);
        }
    }
}

void PopupsController::TriggerFestivalEventStarted(const LiveEventProgressionData& liveEvent) {
    if (CanShowPopup(false, false)) {
        // The request points at the caller's event without owning it. A listener that needs the
        // event after this call has to secure it in another way; the same goes for the other
        // requests that carry a liveEvent.
        onEventPopupRequested({.kind = EventPopupRequest::Kind::SeasonalEventStarted, .liveEvent = &liveEvent});
    }
}

// The two optional pointers are handed on unchanged. TriggerLiveEventPopup passes no semaphore
// and, on the world menu, no modal owner either, so listeners have to cope with null in both.
void PopupsController::TriggerClaimBossReward(const LiveEventProgressionData& festivalEvent, AModal* modalOwner,
                                              ViewSemaphore* contextViewSemaphore) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::ClaimBossReward,
                               .liveEvent = &festivalEvent,
                               .modalOwner = modalOwner,
                               .contextViewSemaphore = contextViewSemaphore});
    }
}

void PopupsController::TriggerShowClaimMilestoneReward(const LiveEventProgressionData& festivalEvent,
                                                       AModal* modalOwner, ViewSemaphore* contextViewSemaphore) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::ClaimMilestoneReward,
                               .liveEvent = &festivalEvent,
                               .modalOwner = modalOwner,
                               .contextViewSemaphore = contextViewSemaphore});
    }
}

void PopupsController::TriggerClaimScoreTierReward(const LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested(
            {.kind = EventPopupRequest::Kind::ClaimScoreTierReward, .liveEvent = &liveEvent, .modalOwner = modalOwner});
    }
}

void PopupsController::TriggerDailyRewardsChanged(const LiveEventProgressionData& festivalEvent, AModal* modalOwner) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::DailyRewardsChanged,
                               .liveEvent = &festivalEvent,
                               .modalOwner = modalOwner});
    }
}

void PopupsController::TriggerClaimDailyReward(const LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested(
            {.kind = EventPopupRequest::Kind::ClaimDailyReward, .liveEvent = &liveEvent, .modalOwner = modalOwner});
    }
}

void PopupsController::TriggerEndOfPhasePopup(const LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested(
            {.kind = EventPopupRequest::Kind::EndOfPhase, .liveEvent = &liveEvent, .modalOwner = modalOwner});
    }
}

void PopupsController::TriggerEndOfEventPopup(const LiveEventProgressionData& liveEvent) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::EndOfEvent, .liveEvent = &liveEvent});
    }
}

// TriggerLiveEventPopup passes true for onlyShowOnce, as it runs again and again; menu links pass
// false because there the player asked for the popup.
void PopupsController::TriggerDynamicEventPopup(const LiveEventProgressionData& liveEvent, bool onlyShowOnce) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::DynamicEventPopup,
                               .liveEvent = &liveEvent,
                               .onlyShowOnce = onlyShowOnce});
    }
}

// No gate here, since a change must be noted even while the screen is busy or loading. The request
// takes shared ownership of both rewards, so they remain valid for as long as a queue holds on to
// it.
void PopupsController::QueueDailyRewardsChanged(int newPosition, std::shared_ptr<const Reward> oldReward,
                                                std::shared_ptr<const Reward> newReward) {
    onEventPopupRequested({.kind = EventPopupRequest::Kind::QueueDailyRewardsChanged,
                           .newPosition = newPosition,
                           .oldReward = std::move(oldReward),
                           .newReward = std::move(newReward)});
}

void PopupsController::TriggerShowChestAvailable(const LiveEventProgressionData& festivalEvent, AModal* modalOwner) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested(
            {.kind = EventPopupRequest::Kind::ChestAvailable, .liveEvent = &festivalEvent, .modalOwner = modalOwner});
    }
}

void PopupsController::TriggerStartPopup(const LiveEventProgressionData& configLiveEvent) {
    if (CanShowPopup(false, false)) {
        onEventPopupRequested({.kind = EventPopupRequest::Kind::StartPopup, .liveEvent = &configLiveEvent});
    }
}

void PopupsController::QueueSpecialOfferPopup(const std::string& uiTrackingId) {
    specialOfferPopups->QueueSpecialOfferPopup(uiTrackingId);
}

// Without settings, offers count as visible. The setting holds back the three offer triggers but
// not QueueSpecialOfferPopup, so queued offers can still appear once it is switched off.
bool PopupsController::IsOfferPopupsHidden() const {
    return menuReference.settings != nullptr && menuReference.settings->IsPopupsHideOffers();
}

}  // namespace grix
