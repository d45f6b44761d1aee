/*
 * Turns popup requests into the live event popups of the menu: start and end popups, reward
 * claims, daily reward changes, chest offers and data-driven popups. Each request is dispatched to
 * a handler, which checks whether its popup may show, takes the shared view semaphore, fills a
 * popup from the menu systems and leaves the release of the semaphore to the popup's callbacks.
 * The claim handlers share one path that shows the popup, sends the claim when the button is
 * pressed and deals with the answer. The end of an event runs its own chain: end popup, currency
 * trade-in through product purchases, then completion, or a later retry if a purchase failed.
 * Requests do nothing until Init has supplied the services.
 */
#include "features/liveevents/screens/EventPopups.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/PurchaseContext.h"
#include "content/store/UiComposerCommands.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Routine.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/hero/logic/HeroProgression.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/items/logic/ItemProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/liveevents/screens/FestivalEventChestAvailablePopup.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/pvp/screens/PvpStatusUpdatedPopup.h"
#include "features/store/logic/ProductProgression.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/rewards/RewardUtil.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "settings/Settings.h"
#include "ui/framework/EventPopupRequest.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

constexpr std::string_view kCreatureLocator = "creature";
// In seconds. It counts from the moment the reward is sent flying, and the popup stays open until
// it has passed.
constexpr float kFlyToTopBarWait = 1;
// StartRoutine and StopRoutine both use this name. If the two differed, ShowClaimPopup could not
// stop the pending close of an earlier claim.
constexpr std::string_view kFlyRewardAndClose = "FlyRewardAndClose";

// Checked both when an event starts and again in ShowSeasonalStartPopup, because a StartPopup
// request reaches the latter directly, without the first check.
bool UsesStartPopup(const LiveEventProgressionData& liveEvent) {
    return liveEvent.IsFestivalEvent() || liveEvent.IsFestivalTeaserEvent();
}

/// The first item of a result flies from the popup to the top bar; the popup closes a second later.
Routine FlyRewardAndClose(Ref<ClaimRewardPopup> popup, Ref<TopBar> topBar, const Item* item, int amount) {
    // The raw item pointer is read only here, before the wait, so nothing depends on it once the
    // routine has been suspended.
    if (popup && topBar && item != nullptr) {
        topBar->TriggerReward(*item, amount, popup->itemRewardGroup->Position());
    }
    co_await Wait::Seconds(kFlyToTopBarWait);
    // Tested a second time because the popup may have gone away during the wait.
    if (popup) {
        popup->Close();
    }
}

/// The first promoted creature of the festival, as the creature widget of the art's "creature" place.
std::vector<UiComposerTargetCommand> CreatureSlot(const LiveEventProgressionData& liveEvent) {
    std::vector<UiComposerTargetCommand> slots;
    // An event without a festival, or a festival that promotes no creature, gives an empty list.
    // Callers can still append visualization slots to it or pass it on as it is.
    if (!liveEvent.festival) {
        return slots;
    }
    const std::vector<std::string> promoted = liveEvent.festival->GetPromotedCreatureIds();
    if (!promoted.empty()) {
        slots.push_back({.locatorId = std::string(kCreatureLocator),
                         .command = std::make_shared<GrixUiComposerCommand>(GrixUiComposerCommand::WidgetType::Creature,
                                                                            promoted.front())});
    }
    return slots;
}

// Returns a reference to one of its arguments, so both must outlive the use of the result; callers
// pass named strings and copy at once. FirstSet("", "a") gives "a" and FirstSet("b", "a") gives
// "b".
const std::string& FirstSet(const std::string& preferred, const std::string& fallback) {
    return preferred.empty() ? fallback : preferred;
}

}  // namespace

// Keeps plain pointers to everything passed in and owns none of it, so all of these objects must
// outlive this one. OnRequest takes a null userProgression to mean that this has not run yet.
void EventPopups::Init(ViewSemaphore& semaphore, UserProgression& progression, const Universe& catalogue,
                       MenuSystems& registry, const GameConfig& content, const Settings& options) {
    viewSemaphore = &semaphore;
    userProgression = &progression;
    userProgressionData = &progression.userProgressionData;
    universe = &catalogue;
    menuSystems = &registry;
    gameConfig = &content;
    settings = &options;
}

void EventPopups::OnRequest(const EventPopupRequest& request) {
    if (userProgression == nullptr) {
        return;
    }
    using Kind = EventPopupRequest::Kind;
    // This kind and the next are handled before the lookup below because neither needs a live
    // event in its request; the lookup would turn them away with a null event.
    if (request.kind == Kind::ProductDrivenEventPopup) {
        TryShowProductDrivenEventPopup(request.isDirectlyAfterAppStart);
        return;
    }
    if (request.kind == Kind::QueueDailyRewardsChanged) {
        QueueDailyRewardsChanged(request.newPosition, request.oldReward, request.newReward);
        return;
    }
    // The handlers work on the record currently stored under the event's id, not on the object the
    // caller passed. Holding it in a shared pointer keeps it alive for the whole handler, which
    // receives it by reference.
    const std::shared_ptr<LiveEventProgressionData> liveEvent =
        request.liveEvent != nullptr ? Find(*request.liveEvent) : nullptr;
    if (liveEvent == nullptr) {
        return;
    }
    switch (request.kind) {
        case Kind::SeasonalEventStarted:
            TryShowSeasonalEventStarted(*liveEvent);
            break;
        case Kind::StartPopup:
            ShowSeasonalStartPopup(*liveEvent);
            break;
        case Kind::ClaimDailyReward:
            TryShowClaimDailyReward(*liveEvent, request.modalOwner);
            break;
        case Kind::DailyRewardsChanged:
            TryShowDailyRewardsChanged(*liveEvent, request.modalOwner);
            break;
        case Kind::EndOfPhase:
            TryShowEndOfPhasePopup(*liveEvent, request.modalOwner);
            break;
        case Kind::ChestAvailable:
            TryShowChestAvailable(*liveEvent, request.modalOwner);
            break;
        case Kind::ClaimMilestoneReward:
            TryShowClaimMilestoneReward(*liveEvent, request.modalOwner, request.contextViewSemaphore);
            break;
        case Kind::ClaimBossReward:
            TryShowClaimBossReward(*liveEvent, request.modalOwner, request.contextViewSemaphore);
            break;
        case Kind::ClaimScoreTierReward:
            TryShowClaimScoreTierReward(*liveEvent, request.modalOwner);
            break;
        case Kind::EndOfEvent:
            TryShowEndOfEventPopup(*liveEvent);
            break;
        case Kind::DynamicEventPopup:
            TryShowDynamicEventPopup(*liveEvent, request.onlyShowOnce);
            break;
        // Both kinds have returned above. They are listed because the switch has no default, which
        // lets a compiler warn when a new kind is added without a case.
        case Kind::ProductDrivenEventPopup:
        case Kind::QueueDailyRewardsChanged:
            break;
    }
}

// Looks up by id and hands out shared ownership, which popups and callbacks need if they keep the
// event longer than the call. The result can be null once the event is no longer in the
// progression data.
std::shared_ptr<LiveEventProgressionData> EventPopups::Find(const LiveEventProgressionData& liveEvent) const {
    return userProgressionData->liveEvents.GetLiveEvent(liveEvent.liveEventId, false);
}

// The claim handlers ask this before they take the view semaphore, so being offline never leaves a
// claim popup half opened. The end-of-event trade-in starts only when this is true as well.
bool EventPopups::IsOnline() const {
    return userProgression->gameServices.gameEventService.IsOnline();
}

// Start popup

void EventPopups::TryShowSeasonalEventStarted(LiveEventProgressionData& liveEvent) {
    if (liveEvent.type != LiveEventType::Season || !UsesStartPopup(liveEvent) ||
        !liveEvent.IsActive(TimeManager::ServerTimeUtc())) {
        return;
    }
    // Asked last, after the cheap checks on type and time, so the progression is consulted only
    // for an event whose start popup could really show.
    if (userProgression->liveEventsProgression->TryShowSeasonalEventPopup(&liveEvent)) {
        ShowSeasonalStartPopup(liveEvent);
    }
}

// Checks the whole configuration before it locks the view, so the early returns above the lock
// have nothing to give back. Past the lock, each way out has to release it, either directly or
// through a popup callback.
void EventPopups::ShowSeasonalStartPopup(LiveEventProgressionData& liveEvent) {
    if (!UsesStartPopup(liveEvent) || settings->IsPopupsHideFestival() || !liveEvent.metaEvent2) {
        return;
    }
    const MetaEvent2& seasonal = *liveEvent.metaEvent2;
    const ProductVisualizationConfig* visualization = nullptr;
    // A configured visualization id must resolve: if it does not, the popup is dropped and there
    // is no falling back to the promotional asset. The asset is checked only when no visualization
    // id is set.
    if (!seasonal.startPopupProductVisualId.empty()) {
        visualization = gameConfig->GetProductVisualization(seasonal.startPopupProductVisualId, false);
        if (visualization == nullptr) {
            GrixLogger::LogError("Invalid start event product visualization configured for {}",
                                 liveEvent.liveEventConfigId);
            return;
        }
    } else if (!universe->HasPromotionalAssetBlueprint(seasonal.startPopupPromotionalAssetId)) {
        GrixLogger::LogError("Invalid start event promotional asset/product visualization configured for {}",
                             liveEvent.liveEventConfigId);
        return;
    }
    // The creature goes in first, so the slots of the visualization, if there is one, follow it in
    // the list.
    std::vector<UiComposerTargetCommand> slots = CreatureSlot(liveEvent);
    if (!viewSemaphore->Lock()) {
        return;
    }

    // These are the event's own texts and asset, used as they are when there is no visualization.
    // With one, each non-empty field replaces its counterpart: a visualization with a header but
    // no explanatory text changes the header and keeps the event's description.
    std::string header = liveEvent.name;
    std::string description = seasonal.startPopupBottomDescriptionTerm;
    std::string asset = seasonal.startPopupPromotionalAssetId;
    if (visualization != nullptr) {
        header = FirstSet(visualization->headerTerm, header);
        description = FirstSet(visualization->explanatoryText, description);
        asset = FirstSet(visualization->promotionalAssetId, asset);
        slots.insert(slots.end(), visualization->GetSlots().begin(), visualization->GetSlots().end());
    }
    // Lives on this stack frame and is passed by pointer, so the pointer is good only for the
    // duration of the Show call.
    StringReplaceParameters parameters;
    UIUtils::AddFestivalEventPromotionalAssetParameters(liveEvent, parameters);

    SeasonalEventPopup* popup =
        seasonal.isTeaser ? menuSystems->GetEventTeaserPopup() : menuSystems->GetEventStartPopup();
    // The view is already locked at this point and no callback will ever run for a popup that does
    // not exist, so the lock goes back here.
    if (popup == nullptr) {
        viewSemaphore->Release();
        return;
    }
    // Fetched as a shared pointer so that the callback which opens the event overview can keep the
    // event alive while the popup is open.
    const std::shared_ptr<LiveEventProgressionData> shown = Find(liveEvent);
    // The first callback is a plain close. The empty one takes the place where the end popup
    // passes its trade-in handler. The last one closes as well, then leads on to the event
    // overview, and it releases the view with the long delay instead of the short one.
    popup->Show(
        header, description, "", asset, slots, &parameters, shown,
        [this, popup] {
            viewSemaphore->Release(kReleaseShort);
            popup->GetNode().SetActive(false);
            menuSystems->modalManager.UpdateModalStack();
        },
        {},
        [this, popup, shown] {
            viewSemaphore->Release(kReleaseLong);
            popup->GetNode().SetActive(false);
            menuSystems->modalManager.UpdateModalStack();
            MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false);
            // Without navigation menus or a play area the popup still closes and the view is still
            // released; only the jump to the overview is left out.
            if (GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
                play->ToEventOverview(shown);
            }
        });
}

// Claim popups

ClaimRewardPopup* EventPopups::ShowClaimPopup(LiveEventProgressionData& liveEvent, AModal* modalOwner,
                                              ClaimPopup shown) {
    // Expects the caller to have locked the view and takes over that lock: it is released here if
    // there is no popup, otherwise through the ClaimHold created below. A null return therefore
    // means that the caller has nothing left to clean up.
    ClaimRewardPopup* popup = menuSystems->GetClaimDailyRewardPopup();
    if (popup == nullptr) {
        viewSemaphore->Release();
        return nullptr;
    }
    // Moved into shared storage so that each copy of the button callback refers to the same claim
    // function.
    auto claim = std::make_shared<decltype(shown.claim)>(std::move(shown.claim));
    auto hold = std::make_shared<ClaimHold>();
    // Each claim gets a hold of its own, and the member points at the newest one. The callbacks
    // below capture their own hold, so a late answer to an earlier claim cannot give back the lock
    // of a later one.
    claimHold = hold;
    Ref<ClaimRewardPopup> held(popup);
    // The id is captured instead of the event reference, which may no longer be valid when the
    // player presses the button.
    const std::string liveEventId = liveEvent.liveEventId;
    // The popup may still be open with the last claim's reward flying off, its hold given back already: that claim's
    // close, due a moment later, would close this claim instead and leave its hold on the screen for good.
    popup->StopRoutine(kFlyRewardAndClose);
    const bool ofFestival = shown.ofFestival;
    // The tracking id is the handler's prefix joined with the event id, so an event with id "e1"
    // reports its daily claim as "EventClaimDailyRewardPopup_e1".
    popup->Show(
        shown.promotionalAssetId, shown.headerTerm, shown.descriptionTerm, shown.reward,
        [this, held, claim, hold, liveEventId, ofFestival] {
            if (!held) {
                return;
            }
            held->buttonBlueprint->EnableSpinner(true);
            // Blocks a second press while the claim is under way. The button is not enabled again
            // on this path; the answer ends with the popup closing.
            held->buttonBlueprint->SetInteractable(false);
            // Runs when the claim has an answer. If the popup is gone by then, only the view lock
            // is left to settle; otherwise OnClaimAnswer decides how the popup ends.
            ClaimDone done = [this, held, hold](std::shared_ptr<RewardResult> result, const std::string& error) {
                if (held) {
                    held->buttonBlueprint->EnableSpinner(false);
                    OnClaimAnswer(*held, hold, std::move(result), error);
                } else {
                    ReleaseClaimLock(*hold, kReleaseShort);
                }
            };
            // Looked up now: a sync while the popup was open may have replaced the record it was shown for.
            const std::shared_ptr<LiveEventProgressionData> current =
                userProgressionData->liveEvents.GetLiveEvent(liveEventId, false);
            // A claim that goes through the festival would dereference it, so the festival must
            // still be there. The score tier claim sets ofFestival to false because its claim
            // function does not touch the festival.
            if (current == nullptr || (ofFestival && !current->festival)) {
                // Goes through the same callback as a real answer, so the spinner stops, the popup
                // closes, the lock is given back and the message is logged.
                done(nullptr, fmt::format("The live event {} is no longer there to claim from", liveEventId));
                return;
            }
            (*claim)(*current, std::move(done));
        },
        [this, hold] { ReleaseClaimLock(*hold, 0); }, shown.trackingId + liveEvent.liveEventId);
    if (modalOwner != nullptr) {
        // The owner keeps the first close action it was given for this popup, so the action gives back the hold of
        // whichever claim the popup shows when the owner closes.
        menuSystems->modalManager.AddSubModal(*modalOwner, popup->GetNode(), [this, held] {
            if (held && held->IsOpen()) {
                held->Close();
                if (claimHold != nullptr) {
                    ReleaseClaimLock(*claimHold, 0);
                }
            }
        });
    }
    return popup;
}

// Gives back a claim's view lock at most once. The close callback, the claim's answer and the
// owner's close action can all arrive here for the same hold; the first one releases and the rest
// do nothing. A second release could free the view while another popup holds it.
void EventPopups::ReleaseClaimLock(ClaimHold& hold, float delay) {
    if (!hold.holdsViewLock) {
        return;
    }
    // Cleared before the release, so that a call coming back in through Release would already find
    // the hold empty.
    hold.holdsViewLock = false;
    viewSemaphore->Release(delay);
}

// Ends a claim in one of three ways: a failed or empty answer closes the popup, a chest result
// passes to the loot presenter, and any other result is claimed at once while its first item flies
// to the top bar.
void EventPopups::OnClaimAnswer(ClaimRewardPopup& popup, const std::shared_ptr<ClaimHold>& hold,
                                std::shared_ptr<RewardResult> result, const std::string& error) {
    // A null result without an error text is a valid quiet ending: the phase claim answers that
    // way when nothing is left to claim. Only a real error text is logged.
    if (!error.empty() || result == nullptr) {
        popup.Close();
        ReleaseClaimLock(*hold, kReleaseShort);
        if (!error.empty()) {
            GrixLogger::LogError(error);
        }
        return;
    }
    // The claim popup makes way for the loot presenter here. The presenter's callback hides it
    // again and then gives back the view lock, if this claim still holds it.
    if (result->chestResult != nullptr) {
        popup.Close();
        WorldLootPresenter::Show(
            *menuSystems, result,
            [this, hold] {
                WorldLootPresenter::Hide(*menuSystems);
                ReleaseClaimLock(*hold, kReleaseShort);
            },
            {}, false, false, ModalGroup::SlideUps);
        return;
    }
    userProgression->inboxProgression->ClaimRewardResult(result);
    // The view is released while the popup is still open with its reward flying. Another claim may
    // therefore reuse the same popup before the routine ends, which is why ShowClaimPopup stops
    // that routine.
    ReleaseClaimLock(*hold, kReleaseShort);
    const std::vector<ItemAmountConfig>& items = result->everything.items;
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    // Only the first item is animated. With no item, no item asset or no top bar there is nothing
    // to fly, so the popup closes at once and does not wait out the second.
    if (items.empty() || items.front().item == nullptr || items.front().item->asset == nullptr || topBar == nullptr) {
        popup.Close();
        return;
    }
    const Item* item = items.front().item->asset;
    // The top bar is told of the coming amount before the routine starts, and the routine then
    // triggers the same item with the same amount.
    topBar->WillTriggerReward(*item, items.front().amount);
    popup.StartRoutine(
        FlyRewardAndClose(Ref<ClaimRewardPopup>(&popup), Ref<TopBar>(topBar), item, items.front().amount),
        kFlyRewardAndClose);
}

// Returns true only when the popup was really shown, and false when a check, the lock or the popup
// itself was missing.
bool EventPopups::TryShowClaimDailyReward(LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    // The order matters: the festival is dereferenced only after IsFestivalEvent has passed, and
    // the lock is tried last so that no failed check can leave the view locked. The other claim
    // handlers follow the same order.
    if (!liveEvent.IsFestivalEvent() || !IsOnline() || !liveEvent.festival->HasUnclaimedDailyReward(*userProgression) ||
        !viewSemaphore->Lock()) {
        return false;
    }
    FestivalEvent& festival = *liveEvent.festival;
    // A local copy lets the claim function capture just this pointer and not the whole object.
    UserProgression* progression = userProgression;
    return ShowClaimPopup(liveEvent, modalOwner,
                          {.headerTerm = "term:events/event_claim_daily_reward_header",
                           .descriptionTerm = "term:events/event_daily_reward_description",
                           .promotionalAssetId = liveEvent.metaEvent2->claimDailyRewardPromotionalAssetId,
                           .trackingId = "EventClaimDailyRewardPopup_",
                           .reward = festival.GetUnclaimedDailyReward(),
                           .claim = [progression](LiveEventProgressionData& current, ClaimDone done) {
                               // Claims on the record passed in at the press, not on the liveEvent
                               // of this call, which a sync may have replaced since.
                               current.festival->ClaimDailyReward(
                                   [done](std::shared_ptr<RewardResult> result, const MaybeError& error) {
                                       // Success is passed on as an empty error text, which is how
                                       // OnClaimAnswer tells it from a failure.
                                       done(std::move(result), error ? error->Message() : std::string());
                                   },
                                   *progression);
                           }}) != nullptr;
}

void EventPopups::TryShowEndOfPhasePopup(LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    if (!liveEvent.IsFestivalEvent() || !IsOnline() ||
        !liveEvent.festival->HasUnclaimedPhase(*userProgression->leaderboardProgression) ||
        settings->IsPopupsHideFestival() || !viewSemaphore->Lock()) {
        return;
    }
    const LeaderboardProgressionData* leaderboard = liveEvent.GetLeaderboard();
    // The phase serves as a zero-based index into the leaderboard's reward schedules: phase 1
    // reads the second one. With no phase the schedule stays null, the reward is null too, and the
    // result section below is left out.
    const std::optional<int> phase = liveEvent.festival->GetUnclaimedPhase(leaderboard);
    const LeaderboardRewardScheduleData* schedule =
        phase ? &leaderboard->leaderboardRewardSchedules[static_cast<size_t>(*phase)] : nullptr;
    std::shared_ptr<const Reward> reward =
        schedule != nullptr ? GameConfigParser::GetReward(*gameConfig, schedule->claimableReward,
                                                          "Phase reward for leaderboardId: " + liveEvent.leaderboardId)
                            : nullptr;
    LeaderboardProgression* leaderboards = &*userProgression->leaderboardProgression;
    ClaimRewardPopup* popup =
        ShowClaimPopup(liveEvent, modalOwner,
                       {.headerTerm = "term:events/event_claim_phase_reward_header",
                        .descriptionTerm = "term:events/event_claim_phase_reward_description",
                        .promotionalAssetId = liveEvent.metaEvent2->claimPhaseRewardPromotionalAssetId,
                        .trackingId = "EventClaimPhaseRewardPopup_",
                        .reward = std::move(reward),
                        .claim = [leaderboards](LiveEventProgressionData& current, ClaimDone done) {
                            // Claimed meanwhile: the popup closes on an empty answer rather than waiting for none.
                            if (!current.festival->GetUnclaimedPhase(current.GetLeaderboard())) {
                                done(nullptr, {});
                                return;
                            }
                            current.festival->ClaimPhaseReward(
                                [done](std::shared_ptr<RewardResult> result, const MaybeError& error) {
                                    done(std::move(result), error ? error->Message() : std::string());
                                },
                                *leaderboards);
                        }});
    // Added after Show, and only when there is a popup and a schedule to read the player's
    // position and score from.
    if (popup != nullptr && schedule != nullptr) {
        popup->ShowPhaseResultSection(static_cast<int>(schedule->position), static_cast<int>(schedule->score));
    }
}

void EventPopups::TryShowClaimMilestoneReward(LiveEventProgressionData& liveEvent, AModal* modalOwner,
                                              [[maybe_unused]] ViewSemaphore* contextViewSemaphore) {
    // The lock is tried last here as well, so a festival without a waiting milestone never touches
    // the view.
    if (!liveEvent.IsFestivalEvent() || !IsOnline() || !liveEvent.festival->HasUnclaimedMilestoneReward() ||
        !viewSemaphore->Lock()) {
        return;
    }
    const FestivalEvent& festival = *liveEvent.festival;
    ScoreRewardsLiveEventProgression* scoreRewards = &userProgression->liveEventsProgression->scoreRewards;
    ClaimRewardPopup* popup =
        ShowClaimPopup(liveEvent, modalOwner,
                       {.headerTerm = "term:events/event_claim_milestone_reward_header",
                        .promotionalAssetId = liveEvent.metaEvent2->claimPhaseRewardPromotionalAssetId,
                        .trackingId = "EventClaimMilestoneRewardPopup_",
                        .reward = festival.GetUnclaimedMilestoneReward(*gameConfig),
                        .claim = [scoreRewards](LiveEventProgressionData& current, ClaimDone done) {
                            current.festival->ClaimMilestoneReward(
                                [done](std::shared_ptr<RewardResult> result, const MaybeError& error) {
                                    done(std::move(result), error ? error->Message() : std::string());
                                },
                                *scoreRewards);
                        }});
    // The rest only adds progress towards the next tier. Without score data the popup stays up and
    // simply lacks that section.
    const ScoreRewardsProgressionData* lane = liveEvent.GetScoreRewards();
    if (popup != nullptr && lane != nullptr) {
        // The target is the tier after the one being claimed. With three tiers, an unclaimed tier
        // of 1 gives next = 2 and shows the total of tiers[2]; an unclaimed tier of 2 gives next =
        // 3, past the end, so the section gets 0 and the last-tier flag.
        const int next = festival.GetUnclaimedMilestoneRewardTier() + 1;
        const bool lastTier = next >= static_cast<int>(lane->tiers.size());
        popup->ShowMilestoneSection(liveEvent.GetEventScore(),
                                    lastTier ? 0 : lane->tiers[static_cast<size_t>(next)].totalScore, lastTier);
    }
}

void EventPopups::TryShowClaimBossReward(LiveEventProgressionData& liveEvent, AModal* modalOwner,
                                         [[maybe_unused]] ViewSemaphore* contextViewSemaphore) {
    if (!liveEvent.IsFestivalEvent() || !IsOnline() || !liveEvent.festival->HasUnclaimedBossReward() ||
        !viewSemaphore->Lock()) {
        return;
    }
    // Unlike the daily, phase and milestone claims, this one goes through the live events
    // progression and its next claimable reward, not through a method of the festival.
    LiveEventsProgression* liveEvents = &*userProgression->liveEventsProgression;
    // The result is not needed: a boss reward adds no section to the popup, and ShowClaimPopup has
    // already released the view if it returns null.
    ShowClaimPopup(liveEvent, modalOwner,
                   {.headerTerm = "term:events/event_claim_boss_defeated_reward_header",
                    .promotionalAssetId = liveEvent.metaEvent2->claimPhaseRewardPromotionalAssetId,
                    .trackingId = "EventClaimBossRewardPopup_",
                    .reward = liveEvent.festival->GetUnclaimedBossReward(*gameConfig),
                    .claim = [liveEvents](LiveEventProgressionData& current, ClaimDone done) {
                        liveEvents->ClaimNextClaimableReward(
                            &current, [done](std::shared_ptr<RewardResult> result, const MaybeError& error) {
                                done(std::move(result), error ? error->Message() : std::string());
                            });
                    }});
}

void EventPopups::TryShowClaimScoreTierReward(LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    const ScoreRewardsProgressionData* lane = liveEvent.GetScoreRewards(0);
    // Peeks without taking the reward off the lane, so a return further down leaves it waiting for
    // a later request.
    const ScoreReward* waiting = lane != nullptr ? lane->PeekClaim() : nullptr;
    // A waiting reward can only come from an existing lane, so testing it first makes the
    // dereference of lane that follows valid.
    if (!liveEvent.IsRainbow() || !IsOnline() || waiting == nullptr || !liveEvent.IsRewardsAvailable(*lane) ||
        !viewSemaphore->Lock()) {
        return;
    }
    // Copied before the popup shows: the claim takes the reward off the lane.
    const int tier = waiting->scoreTierIndex;
    // Shared ownership keeps the reward alive for the popup even after the claim has removed its
    // entry from the lane.
    std::shared_ptr<const Reward> reward = waiting->reward;
    ScoreRewardsLiveEventProgression* scoreRewards = &userProgression->liveEventsProgression->scoreRewards;
    ClaimRewardPopup* popup = ShowClaimPopup(
        liveEvent, modalOwner,
        {.headerTerm = "term:events/event_claim_score_tier_reward_header",
         .descriptionTerm = "term:events/event_claim_score_tier_reward_description",
         .promotionalAssetId =
             liveEvent.popupConfig ? liveEvent.popupConfig->simpleVisualization.promotionalAssetId : std::string(),
         .trackingId = "EventClaimScoreTierRewardPopup_",
         .reward = std::move(reward),
         .claim =
             [scoreRewards](LiveEventProgressionData& current, ClaimDone done) {
                 scoreRewards->ClaimTierReward(current, 0,
                                               [done](std::shared_ptr<RewardResult> result, const MaybeError& error) {
                                                   done(std::move(result), error ? error->Message() : std::string());
                                               });
             },
         .ofFestival = false});
    if (popup != nullptr) {
        // The score against the tier after the one claimed, as a festival's milestone shows it.
        const int next = tier + 1;
        // The tier index counts from zero. With five tiers, claiming index 4 gives next = 5, which
        // is not below the size, so the popup is told it is the last tier and gets 0 as the
        // target.
        const bool lastTier = next >= static_cast<int>(lane->tiers.size());
        popup->ShowMilestoneSection(liveEvent.GetEventScore(),
                                    lastTier ? 0 : lane->tiers[static_cast<size_t>(next)].totalScore, lastTier);
    }
}

// Daily rewards changed

void EventPopups::QueueDailyRewardsChanged(int position, std::shared_ptr<const Reward> oldReward,
                                           std::shared_ptr<const Reward> newReward) {
    // Holds a single change, not a list: a new one overwrites a change that has not been shown
    // yet. It waits here until a DailyRewardsChanged request can show it.
    newPosition = position;
    oldDailyReward = std::move(oldReward);
    newDailyReward = std::move(newReward);
}

// Shows the change stored by QueueDailyRewardsChanged. When it returns early the change stays
// stored, so a later request can still show it.
void EventPopups::TryShowDailyRewardsChanged(LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    if (!liveEvent.IsFestivalEvent() || !liveEvent.IsActive(TimeManager::ServerTimeUtc()) ||
        !HasQueuedDailyRewardsChange()) {
        return;
    }
    PvpStatusUpdatedPopup* popup = menuSystems->GetFestivalStatusUpdatedPopup();
    // The popup is fetched before the lock is tried, so a missing popup leaves no lock to give
    // back.
    if (popup == nullptr || !viewSemaphore->Lock()) {
        return;
    }

    const LeaderboardProgressionData* leaderboard =
        userProgressionData->leaderboards.GetLeaderboardProgression(liveEvent.leaderboardId);
    // Leaderboard, period and period result may each be absent. The popup then still shows, with a
    // default end time and, if the period is missing, without position rewards.
    const PeriodProgressionData* period =
        leaderboard != nullptr && leaderboard->period ? &*leaderboard->period : nullptr;
    const PeriodResultProgressionData* result = period != nullptr ? period->GetCurrentPeriodResult() : nullptr;
    const DateTime periodEnd = result != nullptr ? result->endTime : DateTime();
    std::optional<std::vector<PositionRewardProgressionData>> positionRewards;
    if (period != nullptr) {
        positionRewards = period->GetPositionRewards();
    }
    std::vector<ItemAmountConfig> newItems = RewardUtil::GetRewardAsMinList(newDailyReward.get());
    const std::vector<ItemAmountConfig> oldItems = RewardUtil::GetRewardAsMinList(oldDailyReward.get());
    // Has to be worked out before Show, because newItems is moved into that call and must not be
    // read afterwards.
    std::vector<ItemAmountConfig> change = UIUtils::GetItemAmountListDiff(&newItems, &oldItems);
    const std::string promotionalAssetId =
        liveEvent.metaEvent2 ? liveEvent.metaEvent2->dailyRewardChangedPromotionalAssetId : std::string();

    popup->Show(
        promotionalAssetId, newPosition, 0, -1, -1, std::nullopt, std::nullopt, TimeManager::CurrentClientTimeUtc(),
        std::move(newItems), std::move(change), periodEnd, std::nullopt, std::move(positionRewards), false,
        [this] {
            // The view stays locked until the popup closes. The flag cleared next belongs to the
            // FestivalEvent class and not to one event, so closing this popup clears it for all
            // festivals.
            viewSemaphore->Release(kReleaseLong);
            FestivalEvent::showDailyRewardChangedPopup = false;
        },
        "EventDailyRewardChangedPopup_" + liveEvent.liveEventId, PvpStatusUpdatedPopup::Style::Festival);
    if (modalOwner != nullptr) {
        Ref<PvpStatusUpdatedPopup> held(popup);
        // Ties the popup to its owner: when the owner closes, this popup goes back as well. The
        // handle is tested because the popup may be gone before its owner.
        menuSystems->modalManager.AddSubModal(*modalOwner, popup->GetNode(), [held] {
            if (held) {
                held->Back();
            }
        });
    }
    // Cleared only once the popup has been shown, so one stored change is not shown twice.
    oldDailyReward = nullptr;
    newDailyReward = nullptr;
}

// Chest available

void EventPopups::TryShowChestAvailable(LiveEventProgressionData& liveEvent, AModal* modalOwner) {
    // Shows at most one chest popup while the session flag is set. The flag is set after a popup
    // has shown, or when the settings hide festival popups, but not when a check below merely
    // fails.
    if (!liveEvent.IsFestivalEvent() || !liveEvent.productsConfig || chestAvailableShownThisSession) {
        return;
    }
    const std::shared_ptr<const Product> chest =
        liveEvent.productsConfig->GetCurrentMainChestProduct(*userProgressionData, liveEvent);
    // The hero level picks both the reward and the price, so the two must be read with the same
    // value.
    const int heroLevel = ProductExtension::GetHeroLevel(*userProgressionData);
    const std::shared_ptr<const Reward> reward = chest != nullptr ? chest->GetReward(heroLevel) : nullptr;
    // The popup announces a chest, so a product without a reward, or with a reward that holds no
    // chest, is passed over.
    if (reward == nullptr || !reward->chestReward) {
        return;
    }
    const CostAmount price = chest->GetCost(heroLevel, 1, 1).GetFirstCost();
    // A chest at the price announced last time is not announced again, so a change of price is
    // what makes it news.
    if (price.amount == costOfLastShownChestPopup) {
        return;
    }
    // With festival popups hidden the chest counts as announced for this session, which spares
    // later requests the work. The remembered price stays unchanged because nothing was shown.
    if (settings->IsPopupsHideFestival()) {
        chestAvailableShownThisSession = true;
        return;
    }
    if (userProgressionData->items.GetAmountOf(price.item) <= price.amount || !viewSemaphore->Lock()) {
        return;
    }
    FestivalEventChestAvailablePopup* popup = menuSystems->GetFestivalEventChestAvailablePopup();
    // The lock was taken just above and must go back. Neither the session flag nor the price has
    // been set yet, so a later request can try again.
    if (popup == nullptr) {
        viewSemaphore->Release();
        return;
    }
    popup->Show(Find(liveEvent), "EventChestAvailablePopup_" + liveEvent.liveEventId,
                liveEvent.metaEvent2->claimPhaseRewardPromotionalAssetId, [this] { viewSemaphore->Release(); });
    if (modalOwner != nullptr) {
        Ref<FestivalEventChestAvailablePopup> held(popup);
        menuSystems->modalManager.AddSubModal(*modalOwner, popup->GetNode(), [held] {
            if (held) {
                held->Back();
            }
        });
    }
    // Remembered only after the popup has been shown, for the price comparison further up.
    costOfLastShownChestPopup = price.amount;
    chestAvailableShownThisSession = true;
}

// End of event and trade-in

void EventPopups::TryShowEndOfEventPopup(LiveEventProgressionData& liveEvent) {
    // Read once, so that the end of the event and the retry time are judged against the same
    // moment.
    const DateTime now = TimeManager::ServerTimeUtc();
    bool ready = false;
    // A festival decides by its own rule, using the leaderboard. Any other event is ready once it
    // has ended, provided its products include a trade-in.
    if (liveEvent.festival) {
        ready = liveEvent.IsFestivalEvent() && liveEvent.festival->ReadyForEndPopup(liveEvent.GetLeaderboard());
    } else {
        ready = liveEvent.productsConfig && liveEvent.productsConfig->HasTradeIn() && liveEvent.HasEnded(now);
    }
    // While a trade-in still waits for answers, further requests are ignored; otherwise the same
    // currency could be spent twice.
    if (!ready || tradeIn) {
        return;
    }
    // After a failed trade-in FailTradeIn stores the earliest time for the next try. Requests
    // before that time are dropped here; events without an entry go straight on.
    const auto retry = tradeInRetries.find(liveEvent.liveEventId);
    if (retry != tradeInRetries.end() && now < retry->second.first) {
        return;
    }
    const bool inboxEmpty = !userProgressionData->inbox.HasInboxItem();
    IClientAPI* clientApi = userProgression->liveEventsProgression->clientApi;
    // With no client API there is no queue to wait for, so that counts as empty.
    const bool queueEmpty = clientApi == nullptr || clientApi->GetGameEventQueueSize() == 0;
    const std::shared_ptr<LiveEventProgressionData> shared = Find(liveEvent);
    if (shared == nullptr) {
        return;
    }
    if (IsOnline() && queueEmpty && inboxEmpty) {
        // An event that can still be played goes through the end popup and its trade-in. Any other
        // is completed directly, which discards leftover currency without an offer.
        if (LiveEventsProgressionData::IsLiveEventAvailableToPlay(&liveEvent)) {
            RunEndOfEventTradeIn(shared);
        } else {
            CompleteTradeIn(shared);
        }
    } else if (!inboxEmpty && !tradeInInProgressOrDone) {
        // Rewards waiting in the inbox are shown first. The event itself is left untouched, so a
        // later request picks up its ending once the inbox is empty.
        WorldLootPresenter::TryShowDelayedLoot(*menuSystems, *userProgression, *universe, false);
    }
}

void EventPopups::RunEndOfEventTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    // A festival can point to a main event that carries the products and the currency. The link is
    // weak and may have expired, in which case the event stands in for itself.
    const std::shared_ptr<LiveEventProgressionData> mainEvent =
        liveEvent->festival && liveEvent->festival->mainEvent.lock() != nullptr ? liveEvent->festival->mainEvent.lock()
                                                                                : liveEvent;
    // Worked out before the popup opens and captured by its callback, so the trade-in buys what
    // this offer listed.
    const std::optional<TradeInOffer> offer =
        mainEvent->productsConfig ? mainEvent->productsConfig->GetTradeInOffer(*userProgressionData, *mainEvent)
                                  : std::nullopt;
    const MetaEvent2* seasonal = liveEvent->metaEvent2 ? &*liveEvent->metaEvent2 : nullptr;
    const ProductVisualizationConfig* visualization =
        seasonal != nullptr && !seasonal->endPopupProductVisualId.empty()
            ? gameConfig->GetProductVisualization(seasonal->endPopupProductVisualId, false)
            : nullptr;
    const bool hasAsset =
        seasonal != nullptr && universe->HasPromotionalAssetBlueprint(seasonal->endPopupPromotionalAssetId);
    SeasonalEventPopup* popup = menuSystems->GetEventEndPopup();
    // A visualization or an asset can only have been found through the seasonal data, so passing
    // this test also means that seasonal is not null inside the block.
    if ((visualization != nullptr || hasAsset) && popup != nullptr) {
        // Nothing has changed yet when the lock fails, so the next EndOfEvent request starts again
        // from the beginning.
        if (!viewSemaphore->Lock()) {
            return;
        }
        std::vector<UiComposerTargetCommand> slots = CreatureSlot(*liveEvent);
        std::string header = liveEvent->name;
        std::string description = seasonal->endPopupTopDescriptionTerm;
        std::string callout = seasonal->endPopupBottomDescriptionTerm;
        std::string asset = seasonal->endPopupPromotionalAssetId;
        if (visualization != nullptr) {
            header = FirstSet(visualization->headerTerm, header);
            description = FirstSet(visualization->explanatoryText, description);
            callout = FirstSet(visualization->marketingCallout, callout);
            asset = FirstSet(visualization->promotionalAssetId, asset);
            slots.insert(slots.end(), visualization->GetSlots().begin(), visualization->GetSlots().end());
        }
        StringReplaceParameters parameters;
        UIUtils::AddFestivalEventPromotionalAssetParameters(*liveEvent, parameters);
        // Records that the lock belongs to the trade-in. It is set before Show, so that every
        // callback of the popup finds it in place for ReleaseViewLock.
        holdsViewLock = true;
        popup->Show(
            header, description, callout, asset, slots, &parameters, liveEvent,
            [this, liveEvent] { OnEndPopupClosed(liveEvent); },
            [this, popup, liveEvent, offer]([[maybe_unused]] int offerIndex) {
                // The popup is switched to its started state before the purchases go out, since
                // with nothing to buy RunTradeIn completes and hides the popup within the same
                // call.
                popup->SetTradeInStarted();
                RunTradeIn(liveEvent, offer, false);
            },
            {});
        // Holds one offer or none, which is why the callback above can ignore the index it
        // receives.
        std::vector<TradeInOffer> offers;
        if (offer) {
            offers.push_back(*offer);
        }
        // The event's own currency id wins, then the currency item of its meta event. If neither
        // is there, the popup gets an empty id.
        const std::string currencyItemId =
            !mainEvent->currencyItemId.empty()
                ? mainEvent->currencyItemId
                : (mainEvent->metaEvent != nullptr && mainEvent->metaEvent->currencyItem != nullptr
                       ? mainEvent->metaEvent->currencyItem->id
                       : std::string());
        popup->SetTradeOffers(offers, currencyItemId);
        return;
    }

    GrixLogger::LogError("live event visuals not configured for {}", liveEvent->liveEventConfigId);
    // Without visuals the trade-in still has to happen, so it runs silently: no end popup and no
    // loot display. It locks the view all the same, and CompleteTradeIn or FailTradeIn gives the
    // lock back.
    if (offer) {
        if (viewSemaphore->Lock()) {
            holdsViewLock = true;
            RunTradeIn(liveEvent, offer, true);
        }
        return;
    }
    // No visuals and nothing to trade, so only claiming the event is left.
    ClaimEvent(*liveEvent);
}

void EventPopups::OnEndPopupClosed(const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    // Closed while its purchases are on their way (offline): the last answer completes the trade-in, and until then
    // the currency stays where it is.
    if (tradeIn) {
        HideEndPopup();
        ReleaseViewLock(kReleaseLong);
        return;
    }
    // Closing without starting the trade-in ends the event just as a finished one does: the
    // remaining currency is discarded and the event is claimed.
    CompleteTradeIn(liveEvent);
}

// Gives back the trade-in's lock at most once. Closing the popup during the purchases releases it
// early, and the last answer then comes through here again without effect.
void EventPopups::ReleaseViewLock(float delay) {
    if (!holdsViewLock) {
        return;
    }
    holdsViewLock = false;
    viewSemaphore->Release(delay, false);
}

// Sends the purchases of an offer and returns without waiting; OnTradeInPurchaseAnswer counts the
// answers and finishes. An offer that is absent or has nothing to buy completes at once.
void EventPopups::RunTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                             const std::optional<TradeInOffer>& offer, bool silent) {
    if (!offer || offer->productPurchases.empty()) {
        if (!silent) {
            WorldLootPresenter::TryShowDelayedLoot(*menuSystems, *userProgression, *universe, false);
        }
        CompleteTradeIn(liveEvent);
        return;
    }
    // From here on TryShowEndOfEventPopup no longer opens the delayed loot for items waiting in
    // the inbox, since the trade-in shows its own.
    tradeInInProgressOrDone = true;
    // The presence of this value is the sign that a trade-in is running: it blocks a second one
    // and changes what closing the end popup does.
    tradeIn = TradeIn{.liveEvent = liveEvent, .silent = silent};

    // Every purchase goes out at once; the answers come back in their own time.
    struct Purchase {
        std::shared_ptr<const Product> product;
        int units = 1;
    };
    std::vector<Purchase> purchases;
    const int heroLevel = ProductExtension::GetHeroLevel(*userProgressionData);
    // Pairs products and counts by index and stops at the shorter list. Chests are bought one at a
    // time, other products in one go: a count of 3 becomes three purchases of 1 for a chest, but a
    // single purchase of 3 units otherwise.
    auto addSide = [&](const std::vector<std::shared_ptr<const Product>>& products, const std::vector<int>& counts) {
        for (size_t i = 0; i < products.size() && i < counts.size(); ++i) {
            const std::shared_ptr<const Product>& product = products[i];
            if (product == nullptr || counts[i] < 1) {
                continue;
            }
            const std::shared_ptr<const Reward> reward = product->GetReward(heroLevel);
            const bool showsAsChest = reward != nullptr && reward->chestReward && reward->GetChest() != nullptr;
            if (showsAsChest) {
                for (int unit = 0; unit < counts[i]; ++unit) {
                    purchases.push_back({product, 1});
                }
            } else {
                purchases.push_back({product, counts[i]});
            }
        }
    };
    addSide(offer->products, offer->productPurchases);
    addSide(offer->secondaryProducts, offer->secondaryProductPurchases);
    // Each entry was null or had a count below 1. No answer will ever come, so the running state
    // is cleared here and the event completed directly.
    if (purchases.empty()) {
        tradeIn.reset();
        CompleteTradeIn(liveEvent);
        return;
    }
    // Must be set before the first purchase is sent: an answer that arrives within the call is
    // compared with this number and would otherwise look like the last one.
    tradeIn->purchasesSent = static_cast<int>(purchases.size());
    const ProductProgression::PurchaseProductSettings purchaseSettings{.neverAge = true, .ignoreOnlineCheck = true};
    // Walks the local list and not the trade-in state, which the last answer clears.
    for (const Purchase& purchase : purchases) {
        userProgression->productProgression->PurchaseProductMulti(
            purchase.product, true, PurchaseContext::SeasonalEventTradeIn, purchase.units, nullptr, "",
            Bind(this, [this](const ProductProgression::RewardResults& results,
                              const MaybeError& error) { OnTradeInPurchaseAnswer(results, error.has_value()); }),
            purchaseSettings);
    }
}

void EventPopups::OnTradeInPurchaseAnswer(const std::vector<std::shared_ptr<RewardResult>>& results, bool failed) {
    // An answer without a running trade-in has nothing to count towards and is dropped.
    if (!tradeIn) {
        return;
    }
    ++tradeIn->answers;
    // One failed purchase marks the whole trade-in as failed, whatever the other answers say.
    tradeIn->failed = tradeIn->failed || failed;
    // A silent trade-in shows no loot, so each successful answer is claimed on arrival, even if
    // another purchase fails later.
    if (tradeIn->silent && !failed) {
        userProgression->inboxProgression->ClaimRewardResults(results);
    }
    // Answers may arrive in any order. With three purchases sent, the first two stop here and the
    // third carries on, whichever purchase it belongs to.
    if (tradeIn->answers < tradeIn->purchasesSent) {
        return;
    }
    // The state is moved out and cleared before anything else runs, so the calls below already see
    // the trade-in as over. The local copy keeps the event alive for them.
    const TradeIn done = std::move(*tradeIn);
    tradeIn.reset();
    // Runs after a failure too, so that the purchases which did go through are still shown.
    if (!done.silent) {
        WorldLootPresenter::TryShowDelayedLoot(*menuSystems, *userProgression, *universe, false);
    }
    if (done.failed) {
        FailTradeIn(done.liveEvent);
        return;
    }
    CompleteTradeIn(done.liveEvent);
}

// Unlike CompleteTradeIn, this neither discards the currency nor claims the event, so a later
// EndOfEvent request can run the trade-in again.
void EventPopups::FailTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    HideEndPopup();
    ReleaseViewLock(0);
    const DateTime now = TimeManager::ServerTimeUtc();
    // An existing entry is left as it is, so firstFailure is true only when this event had none.
    // The entry holds the time of the next try and the wait to use after another failure.
    auto [entry, firstFailure] = tradeInRetries.try_emplace(liveEvent->liveEventId, now, kFirstTradeInRetry);
    const TimeSpan wait = entry->second.second;
    // The wait doubles with each failure up to the cap. With a first wait of w, the tries come w,
    // then 2w, then 4w after the failures, until kLongestTradeInRetry limits them.
    entry->second = {now + wait, std::min(wait + wait, kLongestTradeInRetry)};
    GrixLogger::LogWarning("The trade-in of {} failed; the currency is kept and the trade-in tried again later",
                           liveEvent->liveEventId);
    // Told once: the tries after it run on their own until one goes through.
    if (firstFailure) {
        if (MessagePopup* message = menuSystems->GetMessagePopup()) {
            message->Show(LocalizationUtil::GetString("term:events/event_trade_in_failed"));
        }
    }
}

void EventPopups::HideEndPopup() {
    // Does nothing when the end popup is missing or not open, so silent trade-ins and repeated
    // calls can come through here too.
    if (SeasonalEventPopup* popup = menuSystems->GetEventEndPopup(false); popup != nullptr && popup->IsOpen()) {
        popup->GetNode().SetActive(false);
        menuSystems->modalManager.UpdateModalStack();
    }
}

// The common end of every trade-in that did not fail, and of events with nothing to trade.
// Leftover currency is removed before the event is claimed.
void EventPopups::CompleteTradeIn(const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    HideEndPopup();
    ReleaseViewLock(kReleaseLong);
    // Forgets earlier failures, so a later failure of the same event would start with the first
    // wait again and show its message once more.
    tradeInRetries.erase(liveEvent->liveEventId);
    if (liveEvent->metaEvent2 && liveEvent->metaEvent != nullptr && liveEvent->metaEvent->currencyItem != nullptr) {
        const ItemConfig* currency = liveEvent->metaEvent->currencyItem;
        const int left = userProgressionData->items.GetAmountOf(currency);
        if (left > 0) {
            // Products are bought whole, so a rest below the cheapest one's price is usual; the end popup told the
            // player of it.
            GrixLogger::LogWarning("Failed to trade in {} {}", left, currency->id);
            // Reached only on completion. After a failed trade-in the currency must survive,
            // because the next try spends it.
            userProgression->itemProgression->Cheat_TryDiscardItem(currency, left);
        }
    }
    ClaimEvent(*liveEvent);
}

void EventPopups::ClaimEvent(LiveEventProgressionData& liveEvent) {
    userProgression->liveEventsProgression->ClaimLiveEvent(&liveEvent);
    // Flagged after the claim, so that the refresh works with the event already claimed.
    userProgressionData->bounties.SetNeedsToRefreshBounties();
}

// Data-driven popups

void EventPopups::TryShowDynamicEventPopup(LiveEventProgressionData& liveEvent, bool onlyShowOnce) {
    if (!liveEvent.popupConfig) {
        return;
    }
    const PopupConfig& description = *liveEvent.popupConfig;
    // An event shows a second time only if the request allows it. The segment None switches the
    // popup off for everybody, whatever the game mode.
    if ((onlyShowOnce && liveEvent.seasonalEventPopupShown) || !liveEvent.IsActive(TimeManager::ServerTimeUtc()) ||
        description.segment == PopupConfig::Segment::None) {
        return;
    }
    // Another popup holds the screen: this one waits for its turn rather than being marked shown unseen.
    if (viewSemaphore->IsLocked()) {
        return;
    }
    // Without a game mode no audience is checked and the popup is open to everyone. The segment
    // narrows the audience only for the team challenge; guild boss and PvP have a condition of
    // their own.
    if (description.gameMode) {
        const GuildProgressionData& guild = userProgressionData->guild;
        switch (*description.gameMode) {
            case GameMode::TeamChallenge: {
                const bool eligible = guild.IsEligibleForGuildChallenge();
                bool shows = true;
                switch (description.segment) {
                    case PopupConfig::Segment::All:
                        break;
                    case PopupConfig::Segment::EligibleForGuildChallenge:
                        shows = eligible;
                        break;
                    case PopupConfig::Segment::NotEligibleForGuildChallenge:
                        shows = !eligible;
                        break;
                    case PopupConfig::Segment::IsParticipatingInGuildChallenge: {
                        const std::shared_ptr<LiveEventProgressionData> challenge =
                            userProgressionData->liveEvents.GetCurrentGuildChallengeEvent();
                        // Eligibility alone is not enough here: there must be a current challenge
                        // with guild data, and the player must not be a mere spectator in it.
                        shows = challenge != nullptr && challenge->guildChallenge != nullptr &&
                                !challenge->guildChallenge->IsSpectator() && eligible;
                        break;
                    }
                    case PopupConfig::Segment::None:
                        shows = false;
                        break;
                }
                if (!shows) {
                    return;
                }
                break;
            }
            case GameMode::GuildBoss:
                // A guild boss popup is of use only to a guild member. Likewise, the PvP case
                // below asks for league data.
                if (!guild.IsInGuild()) {
                    return;
                }
                break;
            case GameMode::Pvp:
                if (!userProgressionData->pvp.HasLeagueData()) {
                    return;
                }
                break;
            default:
                break;
        }
    }

    // From here on the event counts as shown. A request with onlyShowOnce will not come this far
    // again, even if one of the checks below stops the popup.
    userProgression->liveEventsProgression->SetPopupShown(&liveEvent, true);
    if (description.requiredFtueFlag != FtueStep::None &&
        !userProgressionData->ftue.IsStepCompleted(description.requiredFtueFlag)) {
        return;
    }
    HeroProgression& hero = *userProgression->heroProgression;
    // Any non-empty value of the property blocks the popup. This must be read before the property
    // is set below: if both settings name the same property, the first pass finds it empty, sets
    // it to "TRUE" and shows the popup, and the next pass stops here.
    if (!description.dontShowIfClientPropertySet.empty() &&
        !hero.GetClientPropertyAsString(description.dontShowIfClientPropertySet).empty()) {
        return;
    }
    if (!description.setClientProperty.empty()) {
        hero.SetClientProperty(description.setClientProperty, "TRUE");
    }
    // Tested after the property has been set, so hiding event popups does not keep the client
    // property from being written.
    if (settings->IsPopupsHideEvents()) {
        return;
    }
    const ProductVisualizationConfig* visualization =
        description.productVisualizationId.empty()
            ? nullptr
            : gameConfig->GetProductVisualization(description.productVisualizationId, false);
    // The visualization picks the popup template; without one an empty name is passed.
    LiveEventPopup* popup = menuSystems->GetLiveEventPopup(
        visualization != nullptr ? std::string_view(visualization->templateId) : std::string_view());
    // Fetching the popup comes first, so that a missing popup does not leave the view locked.
    if (popup == nullptr || !viewSemaphore->Lock()) {
        return;
    }
    popup->Show(Find(liveEvent), visualization, [this] { viewSemaphore->Release(kReleaseShort); });
}

void EventPopups::TryShowProductDrivenEventPopup(bool isDirectlyAfterAppStart) {
    std::shared_ptr<const Product> product;
    const Universe::OfferTrigger* trigger = nullptr;
    const ProductVisualizationConfig* visualization = nullptr;
    // Fills product, trigger and visualization on success. The trigger may stay null, which the
    // unlock below allows for; the other two are required.
    if (!StoreUtil::ShouldShowProductDrivenEventPopup(*universe, *userProgression, *gameConfig, isDirectlyAfterAppStart,
                                                      product, trigger, visualization, true) ||
        product == nullptr || visualization == nullptr) {
        return;
    }
    OfferReTriggerData& history = userProgressionData->store.reTriggerData;
    // A copy: a popup may change the list.
    const LiveEventsProgressionData::LiveEvents liveEvents = userProgressionData->liveEvents.liveEvents;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        // The offer is tied to a live event only through the visualization id, so events without a
        // popup configuration or with another visualization are skipped.
        if (liveEvent == nullptr || !liveEvent->popupConfig ||
            liveEvent->popupConfig->productVisualizationId != visualization->productVisualizationId) {
            continue;
        }
        // The product is unlocked before the settings and the lock are looked at, so the offer
        // becomes available even when its popup is hidden or has to wait.
        if (userProgressionData->store.NeedsToUnlockProduct(product, TimeManager::ServerTimeUtc())) {
            userProgression->productProgression->UnlockProduct(product, trigger != nullptr ? trigger->id : "", true);
        }
        if (settings->IsPopupsHideEvents()) {
            // A hidden popup is still entered in the offer history as shown, just like one the
            // player has seen.
            history.SetSpecialOfferPopupShown(*product, true);
            return;
        }
        // The lock is another popup's: this offer waits for the next pass.
        if (!viewSemaphore->Lock()) {
            return;
        }
        LiveEventPopup* popup = menuSystems->GetLiveEventPopup(std::string_view(visualization->customPopupId));
        // The offer is not marked as shown here, since no popup appeared; only the lock has to go
        // back.
        if (popup == nullptr) {
            viewSemaphore->Release();
            return;
        }
        popup->Show(liveEvent, visualization, [this] { viewSemaphore->Release(kReleaseShort); });
        history.SetSpecialOfferPopupShown(*product, true);
    }
}

}  // namespace grix
