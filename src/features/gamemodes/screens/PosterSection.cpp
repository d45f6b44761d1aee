/*
 * Fills a horizontal strip with posters for live events, store offers, reminders and one menu
 * link, and keeps it current frame by frame. OnFrame calls UpdatePosters, which gathers candidates
 * into one of two buffers, gives each a sort key, sorts them, and rebuilds the scene nodes when
 * forced or when the part of the list that can be shown has changed. Between rebuilds the existing
 * panels just receive new states and timers. Init has to run first, because an update without user
 * data or game config returns at once. The raw panel pointers kept here refer to nodes under the
 * strip's root, so they are dropped together with those nodes.
 */
#include "features/gamemodes/screens/PosterSection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/GmsNotifications.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/store/ProductContent.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuPanel.h"
#include "features/store/logic/StoreUtil.h"
#include "features/store/screens/GmsSpecialOfferPanel.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "platform/ads/AdsManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/AdsProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progress/store/StoreProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuLinkPanel.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/UIGradient.h"
#include "ui/widgets/locks/CollectionLock.h"
#include "ui/widgets/locks/CollectionLockMenuSetup.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

// This location has two special rules: reminders are added for no other location, and an event
// that lists no display locations of its own appears here and nowhere else.
const char* const kGameModesMenuLocation = "GameModesMenu";
const char* const kWellVisualId = "pv_mimirs_well_poster_panel";
const char* const kWellMenuLink = "storePopup.zereviVoru";
/// Named poster templates live in the bundle group that is always loaded.
const std::string kNamedBlueprintGroup = "always";
// Used in two ways: the strip is padded with teasers up to this many places, and named posters are
// inserted so that this many existing ones stay behind them.
constexpr int kMinVisiblePosters = 3;
constexpr float kFocusSeconds = 0.25f;
constexpr float kPageHysteresis = 0.05f;
// How far layout may round a width that exactly fits.
constexpr float kLayoutRounding = 0.5f;

// These spans are sort keys, not durations, and the smallest comes first. The order runs from the
// main chest offer at minus one day through season, linked, tutorial and playable events at 0 to 3
// seconds to configured posters at their priority in days. Offers sit just below 300 days and
// reminders at 1000 days and up.
const TimeSpan kSeasonKey = TimeSpan::Zero();
const TimeSpan kLinkedEventKey = TimeSpan::FromSeconds(1);
const TimeSpan kTutorialKey = TimeSpan::FromSeconds(2);
const TimeSpan kPlayableKey = TimeSpan::FromSeconds(3);
const TimeSpan kMainChestOfferKey = -TimeSpan::FromDays(1);
// The placement of an offer is subtracted in seconds, so a higher one comes earlier: placement 50
// gives 300 days less 50 seconds, ahead of placement 10. An event poster shares the scale in days,
// so priority 2 lands before the offers and priority 400 behind them.
const TimeSpan kOfferBaseKey = TimeSpan::FromDays(300);
const TimeSpan kPvpReminderKey = TimeSpan::FromDays(1000);
const TimeSpan kGuildBossReminderKey = TimeSpan::FromDays(1001);
const TimeSpan kHeroChallengeReminderKey = TimeSpan::FromDays(1002);
const TimeSpan kGuildChallengeReminderKey = TimeSpan::FromDays(1099);

// Both ends are excluded. With a limit of 24 hours, 23 hours passes, while 24 hours, zero and a
// negative span fail. The arena reminders rely on zero failing, because they use it for a season
// that has no end date.
bool Within(TimeSpan value, TimeSpan limit) {
    return value > TimeSpan::Zero() && value < limit;
}

}  // namespace

// Candidates

void PosterSection::PrioritizedLiveEvent::InitZereviVoru() {
    // Of the kinds that SetupPanels tests for, a fresh entry then has just the menu link.
    // SetGeneralPriority knows no key for it and gives it the largest one, and as it is also
    // appended last, the stable sort leaves it at the end.
    Reset();
    menuLinkPanelConfig =
        ProductDisplayLocationConfig::MenuLinkPanelConfig{.menuLink = kWellMenuLink, .visualId = kWellVisualId};
}

// Compares what is shown and leaves out the sort key, so a changed key that does not alter the
// order causes no rebuild. Events and products are compared by pointer: an event object replaced
// by a new one with the same id counts as a different poster.
bool PosterSection::PrioritizedLiveEvent::IsSame(const PrioritizedLiveEvent& other) const {
    return liveEvent == other.liveEvent && offerProduct == other.offerProduct &&
           pvpSeasonGmsNotification == other.pvpSeasonGmsNotification &&
           guildBossSeasonGmsNotification == other.guildBossSeasonGmsNotification &&
           heroChallengeGmsNotification == other.heroChallengeGmsNotification &&
           guildChallengeGmsNotification == other.guildChallengeGmsNotification &&
           gameModeLiveEvent == other.gameModeLiveEvent && menuLinkPanelConfig == other.menuLinkPanelConfig;
}

// The division drops the fraction: 999 of 1000 gives 99, and 5 of 1000 gives 0 although the boss
// still lives. A total of zero gives 0 instead of dividing by it.
int PosterSection::BossHpLeftInPercent(int hpLeft, int hp) {
    // In 64 bits: the product overflows an int above about 21 million HP.
    return hp != 0 ? static_cast<int>(static_cast<std::int64_t>(hpLeft) * 100 / hp) : 0;
}

// Tells whether two lists would show the same posters in the same places. Entries beyond
// maxNumPosters are ignored: with a limit of 3, lists of 5 and 4 entries are equal if their first
// three match, while lists of 3 and 2 are not.
bool PosterSection::ComparePosterListsEqual(const std::vector<PrioritizedLiveEvent>* left,
                                            const std::vector<PrioritizedLiveEvent>* right, int maxNumPosters) {
    // A missing list equals just another missing one, so the first real list compared with a null
    // one counts as a change.
    if (left == nullptr || right == nullptr) {
        return left == right;
    }
    size_t count = left->size();
    // Below 1 there is no limit, and the full lengths have to agree before the entries are
    // compared.
    if (maxNumPosters < 1) {
        if (left->size() != right->size()) {
            return false;
        }
    } else {
        const size_t limit = static_cast<size_t>(maxNumPosters);
        count = std::min(limit, left->size());
        if (count != std::min(limit, right->size())) {
            return false;
        }
    }
    // Entries are compared place by place, so the same posters in another order are a difference
    // and lead to a rebuild.
    for (size_t index = 0; index < count; ++index) {
        if (!(*left)[index].IsSame((*right)[index])) {
            return false;
        }
    }
    return true;
}

// Set-up

void PosterSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, liveEventsRoot, liveEventsLayoutElement, scrollContentLayoutElement, liveEventsEmtpyHeight,
                liveEventsNotEmptyHeight, scrollContentEmtpyHeight, scrollContentNotEmptyHeight, rainbowEventBlueprint,
                bossEventBlueprint, treasureEventBlueprint, bountyEventBlueprint, emberstonesEventBlueprint,
                pvpSeasonBlueprint, guildBossSeasonBlueprint, festivalTeaserBlueprint, offerPanelLWPBlueprint,
                eventTeaserBlueprint, headerGroup, scrollRect, pageIndicators, numElementsPerRow, scrollCover,
                connect2LiveEventsFrame, connect3LiveEventsFrame);
    GRIX_METHODS(archive, ToggleDebugShowPvpPanel, ToggleDebugShowGuildBossPanel);
}

// Stores the context and builds no posters; those come with the next UpdatePosters. The user data
// pointer refers to a member inside reference.userProgression, so that object has to outlive this
// section. Without it the pointer stays null and both OnFrame and UpdatePosters do nothing. A null
// ads manager is allowed and just leaves out the menu link poster.
void PosterSection::Init(const DisplayLocationConfig& config, const MenuReference& reference, AdsManager* ads,
                         bool showHeader, const std::string& group) {
    displayLocationConfig = config;
    menuReference = reference;
    adsManager = ads;
    userProgressionData =
        reference.userProgression != nullptr ? &reference.userProgression->userProgressionData : nullptr;
    assetBundleGroup = group;
    if (headerGroup) {
        headerGroup->SetActive(showHeader);
    }
}

// Looked up anew at each click instead of being stored, so the handlers built into the posters
// never hold a screen pointer. The result is null while the menus are missing, which each handler
// tests before it navigates.
GameModesMenu* PosterSection::MainScreen() const {
    MainNavigationMenus* navigation =
        menuReference.menuSystems != nullptr ? menuReference.menuSystems->MainNavigationMenus() : nullptr;
    return navigation != nullptr ? navigation->GetPlayArea() : nullptr;
}

// Each frame

void PosterSection::OnFrame() {
    if (userProgressionData == nullptr || menuReference.menuSystems == nullptr) {
        return;
    }
    // The list is left alone while a menu transition runs, so no rebuild falls into the middle of
    // it. The remembered parent id is passed on, which keeps a section opened for one parent event
    // on that event.
    if (autoUpdate && !menuReference.menuSystems->IsTransitionActive()) {
        UpdatePosters(parentLiveEventId, false);
    }
    // The index -1 means that no scroll is wanted. This stands after the update, so the request
    // that a rebuild makes is served in the same frame with the new children. Without a scroll
    // view the request just stays pending.
    if (focusOnProductIndex != -1 && scrollRect) {
        if (focusOnProductIndex < liveEventsRoot->ChildCount()) {
            const Node* target = &liveEventsRoot->GetChild(focusOnProductIndex);
            // Measured once laid out: the strip that a rebuild has just filled still has no width, which would put
            // its first poster half out of view.
            engine::Layout::Flush();
            const float to =
                UIUtils::GetNormalizedHorizontalScrollValue2(scrollRect.Get(), target, UIUtils::FocusOn::Middle, false);
            engine::ScrollView& scroll = *scrollRect;
            engine::Tweens::Value(scroll, scroll.HorizontalPosition(), to, kFocusSeconds,
                                  [view = &scroll](float position) { view->SetHorizontalPosition(position); })
                .Eased(engine::Ease::ExpoOut);
        }
        // Cleared even when the index had no child. Otherwise the tween would start again in each
        // frame, or an old request would later move the strip to an unrelated poster.
        focusOnProductIndex = -1;
    }
    UpdatePageIndicators();
}

// Keeps the page dots in step with the strip and runs each frame, after scrolling has been
// requested. A positive numElementsPerRow is required, since PostersPerPage returns at least that
// value and it becomes the divisor below.
void PosterSection::UpdatePageIndicators() {
    if (!pageIndicators || !scrollRect || numElementsPerRow <= 0) {
        return;
    }
    const int children = liveEventsRoot->ChildCount();
    const int perPage = PostersPerPage(children);
    // Division rounded up: 6 posters at 3 a page give 5 / 3 + 1 = 2 pages, and 7 give 6 / 3 + 1 =
    // 3. An empty strip is handled apart, because with one poster a page the formula would give it
    // 0 pages.
    const int pages = children == 0 ? 1 : (children - 1) / perPage + 1;
    // The dots are set up again only when their number changes, while the current page follows the
    // scroll position in each frame.
    if (pages != numPageIndicators) {
        pageIndicators->Setup(pages);
        numPageIndicators = pages;
    }
    // The dots are hidden when everything fits on one page, but they stay set up for when the
    // strip grows again.
    const bool visible = children > perPage;
    pageIndicators->GetNode().SetActive(visible);
    if (visible) {
        pageIndicators->SetCurrentPage(scrollRect->HorizontalPosition(), kPageHysteresis);
    }
}

// The template's count is what a phone shows whole; a wider screen holds more posters side by side, and a page dot
// for posters already in view would promise a page that is not there. Until the strip is laid out the template holds.
int PosterSection::PostersPerPage(int posters) const {
    const float viewportWidth = scrollRect->Viewport().Width();
    const engine::RectTransform* strip = liveEventsRoot->FindRect();
    const float stripWidth = strip != nullptr ? strip->Width() : 0;
    // Before layout the widths are zero, which would make the poster width zero and the division
    // below meaningless.
    if (posters == 0 || viewportWidth <= 0 || stripWidth <= 0) {
        return numElementsPerRow;
    }
    // The average share of the strip, so the gaps between posters are part of it. A strip of 1500
    // with 5 posters gives 300 each. A viewport of 899.8 then holds 900.3 / 300, rounded down to
    // 3, where without the added half unit it would count just 2.
    const float posterWidth = stripWidth / static_cast<float>(posters);
    const int inView = static_cast<int>(std::floor((viewportWidth + kLayoutRounding) / posterWidth));
    return std::max(numElementsPerRow, inView);
}

// Only records a request; the scrolling happens in a later OnFrame. The node has to be a direct
// child of the strip, and any other node leaves an earlier request as it was. A rebuild before the
// request is served replaces it with the first poster.
void PosterSection::FocusOnSceneNode(const Node& node) {
    for (int index = 0; index < liveEventsRoot->ChildCount(); ++index) {
        if (&liveEventsRoot->GetChild(index) == &node) {
            focusOnProductIndex = index;
            return;
        }
    }
}

// The update

void PosterSection::UpdatePosters(const std::string& parentId, bool forceRefresh) {
    if (userProgressionData == nullptr || menuReference.gameConfig == nullptr) {
        return;
    }
    // Kept because OnFrame repeats the update with the same parent. SetGeneralPriority also reads
    // it to find the chest offer of the parent event, so it has to be set before the priorities.
    parentLiveEventId = parentId;
    // This is the buffer that currentPosters does not point to, so the list shown before stays
    // intact for the comparison below.
    std::vector<PrioritizedLiveEvent>& posters = GetUnsortedPosterList();
    int numLinkedEvents = 0;
    // A non-empty parent id marks a section for the events of one parent, where cooldowns do not
    // lower an event's place.
    SetPosterPriorities(posters, numLinkedEvents, !parentLiveEventId.empty());
    SortPosters(posters);

    const int maxNumPosters = menuReference.gameConfig->maxNumGmsPosters;
    // Compared after sorting, since the places matter, and only up to the limit, so a change among
    // posters that would not be shown costs no rebuild.
    if (forceRefresh || !ComparePosterListsEqual(&posters, currentPosters, maxNumPosters)) {
        SetupPanels(posters, kMinVisiblePosters, maxNumPosters, numLinkedEvents);
        // A rebuilt strip has new children, so an index requested earlier may mean another poster.
        // The strip goes back to its first one.
        focusOnProductIndex = 0;
    }

    // Runs after a possible rebuild, so that new panels get their states and timers in the same
    // call and do not show the template's values for a frame.
    UpdateLiveEventState();
    UpdateNotifications();
    // Offers are refreshed at the pace of the scheduler instead of in each update, and then only
    // those that report a need.
    if (scheduler.IsScheduled(engine::Time::Delta())) {
        for (GmsSpecialOfferPanel* offer : offerPanels) {
            if (offer != nullptr && offer->NeedsUpdate()) {
                offer->ManuelUpdate();
            }
        }
    }
    // The buffers change roles only now, after the comparison. This happens without a rebuild too,
    // so the next call clears the older buffer and compares against the newest list.
    currentPosters = &posters;
}

// Stable, so that of several events of one key the strip shows the same ones from one update to the next, in the
// order of the player's events, where an unstable sort could let the posters in sight change places or be swapped
// for another of the same key.
void PosterSection::SortPosters(std::vector<PrioritizedLiveEvent>& posters) {
    std::ranges::stable_sort(posters, {}, &PrioritizedLiveEvent::timeUntilNextAttempt);
}

// Fills the spare buffer and returns a reference to it. The order of the steps matters, because
// the later sort is stable: with equal keys, events come before offers, offers before reminders,
// and the menu link last. A second call before currentPosters moves on would clear and refill the
// same buffer.
std::vector<PosterSection::PrioritizedLiveEvent>& PosterSection::GetUnsortedPosterList() {
    std::vector<PrioritizedLiveEvent>& posters = currentPosters == &posters1 ? posters2 : posters1;
    posters.clear();
    const Settings* settings = menuReference.settings;
    // Each settings switch hides one kind of poster, and without settings nothing is hidden.
    if (settings == nullptr || !settings->IsPosterSectionHideEvents()) {
        AddLiveEventPosters(posters);
    }
    if (settings == nullptr || !settings->IsPosterSectionHideOffers()) {
        AddOfferPosters(posters);
    }
    if (displayLocationConfig.productDisplayLocation == kGameModesMenuLocation &&
        (settings == nullptr || !settings->IsPosterSectionHideReminders())) {
        AddReminderPosters(posters);
    }
    AddWellPoster(posters);
    return posters;
}

// Decides whether an event may have a poster in this section at this moment. Since it runs in each
// update, an event that starts, ends or becomes unplayable enters or leaves the list by itself and
// so triggers the rebuild.
bool PosterSection::IsLiveEventCandidate(const LiveEventProgressionData& event) const {
    const std::string& location = displayLocationConfig.productDisplayLocation;
    // An event with its own list of locations appears only where that list says, which can leave
    // out the main menu. An event without one belongs to the main menu alone.
    if (event.displayLocations && !event.displayLocations->empty()) {
        if (std::ranges::find(*event.displayLocations, location) == event.displayLocations->end()) {
            return false;
        }
    } else if (location != kGameModesMenuLocation) {
        return false;
    }
    // The one case in which an event is let in before it has started. UpdateLiveEventState later
    // gives such a poster a countdown to the start instead of the end.
    const bool bossArenaSoon = displayLocationConfig.showCallToActionPosters &&
                               event.type == LiveEventType::BossArena && event.WillStartSoon();
    if (!event.IsActiveAndStarted() && !bossArenaSoon) {
        return false;
    }
    // A treasure hunt needs a location that can be started now by server time, so its poster goes
    // away while the location is closed.
    if (event.IsTreasureHunt()) {
        if (event.location == nullptr) {
            return false;
        }
        const std::shared_ptr<LocationState> state = userProgressionData->locationStateResolver.GetLocationState(
            *event.location, TimeManager::ServerTimeUtc(), false);
        if (state == nullptr || !state->canStart) {
            return false;
        }
    }
    // A season with a poster config is dropped when the config names a product visual that the
    // game config does not contain. One that names no visual passes. Without a poster config, only
    // a festival teaser passes.
    if (event.type == LiveEventType::Season) {
        if (event.posterConfig) {
            if (!event.posterConfig->productVisualId.empty() &&
                !menuReference.gameConfig->HasProductVisualization(event.posterConfig->productVisualId)) {
                return false;
            }
        } else if (!event.IsFestivalTeaserEvent()) {
            return false;
        }
    }
    // Hero challenges come as reminders.
    if (event.heroChallenge != nullptr) {
        return false;
    }
    return HasPanel(event);
}

// Has to agree with the branches of CreateLiveEventPanel: a kind accepted here but not built there
// would take one of the limited places and show nothing. A new kind of event therefore needs a
// change in both methods.
bool PosterSection::HasPanel(const LiveEventProgressionData& event) const {
    if (event.posterConfig) {
        // A team challenge poster needs a player who is eligible for the guild challenge; other
        // configured posters pass without a further condition.
        return event.posterConfig->gameMode != GameMode::TeamChallenge ||
               userProgressionData->guild.IsEligibleForGuildChallenge();
    }
    if (event.type == LiveEventType::Season) {
        return event.metaEvent2 && event.festival && !event.festival->posterPromotionalAssetId.empty();
    }
    return event.IsRainbow() || event.type == LiveEventType::BossArena || event.IsTreasureHunt() ||
           event.type == LiveEventType::Bounty || event.type == LiveEventType::TreasureCaves;
}

// The entry shares ownership of the event, so an event dropped from the player's data lives on at
// least until the buffers holding it are refilled.
void PosterSection::AddLiveEventPosters(std::vector<PrioritizedLiveEvent>& posters) {
    for (const std::shared_ptr<LiveEventProgressionData>& event : userProgressionData->liveEvents.liveEvents) {
        if (event != nullptr && IsLiveEventCandidate(*event)) {
            PrioritizedLiveEvent& poster = posters.emplace_back();
            poster.liveEvent = event;
        }
    }
}

void PosterSection::AddOfferPosters(std::vector<PrioritizedLiveEvent>& posters) {
    StoreUtil::Products products;
    StoreUtil::GetAllVisibleProductsForDisplayLocationSlow(products, displayLocationConfig.productDisplayLocation,
                                                           *menuReference.gameConfig, *userProgressionData, true);
    const DateTime now = TimeManager::ServerTimeUtc();
    StoreProgressionData& store = userProgressionData->store;
    for (const std::shared_ptr<const Product>& product : products) {
        // The lookup picks products by display location. This keeps those that can be bought now,
        // and an offer that first has to be unlocked gets no poster.
        if (product != nullptr && store.IsProductAvailableForPurchase(product.get()) &&
            !store.NeedsToUnlockProduct(product.get(), now)) {
            PrioritizedLiveEvent& poster = posters.emplace_back();
            poster.offerProduct = product;
        }
    }
}

// Adds at most one reminder for each of four game modes. Within a mode the configured reminders
// are tried in their order and the first match wins, so that order acts as their priority. The
// entries point straight into the universe's lists, which must therefore stay in place for as long
// as the posters are kept.
void PosterSection::AddReminderPosters(std::vector<PrioritizedLiveEvent>& posters) {
    const Universe* universe = menuReference.universe;
    const GameConfig& config = *menuReference.gameConfig;
    if (universe == nullptr) {
        return;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const UserProgressionData& record = *userProgressionData;

    // The arena.
    const PvpProgressionData& pvp = record.pvp;
    if (LockProgression::IsLocationUnlocked(record, config.standardLocations.pvp) && pvp.HasLeagueData()) {
        const std::optional<DateTime>& seasonEnd = pvp.GetSeasonState().seasonEndOn;
        // A season without an end date gives zero, which Within rejects, so none of the arena
        // reminders can match.
        const TimeSpan timeLeft = seasonEnd ? *seasonEnd - now : TimeSpan::Zero();
        // The distance to the end of the current tier. At 940 points of 1000 it is 60, which
        // matches a reminder with a limit of 100. At zero or less the tier is already complete and
        // CloseToNextRank does not match.
        const int pointsMissing = pvp.GetEndScore(pvp.GetActualTierIndex()) - pvp.GetActualScore();
        const std::optional<int64_t> position = pvp.GetCurrentPosition();
        const PvpLeagueDto* league = pvp.GetCurrentPvpLeagueConfigData();
        // A lower position is better. Position 13 with 10 as the last promoted place leaves 3
        // places to climb, while position 10 or better gives zero or less and no match. A missing
        // position or league also gives zero.
        const int64_t positionsToLeagueUp =
            position && league != nullptr ? *position - league->overPositionPromoted : 0;
        // The demotion limit itself is still safe from demotion: with a limit of 40, position 41
        // goes down and position 40 stays.
        const bool willLeagueDown = position && league != nullptr && *position > league->underPositionDemoted;
        for (const PvpSeasonGmsNotification& reminder : universe->pvpGmsNotifications) {
            // League -1 stands for any league. Every condition below also needs the season to end
            // within the reminder's own time window.
            if ((reminder.league != -1 && reminder.league != pvp.GetCurrentLeagueIndex()) ||
                !Within(timeLeft, reminder.timeBeforeSeasonEnd.GetTimeSpan())) {
                continue;
            }
            bool matches = false;
            switch (reminder.condition) {
                case PvpSeasonGmsNotification::Condition::SeasonAboutToEnd:
                    matches = true;
                    break;
                case PvpSeasonGmsNotification::Condition::CloseToNextRank:
                    matches = pointsMissing >= 1 && pointsMissing <= reminder.maxPointsToNextRank;
                    break;
                case PvpSeasonGmsNotification::Condition::CloseToNextLeague:
                    matches = positionsToLeagueUp >= 1 && positionsToLeagueUp <= reminder.maxPositionsToLeagueUp;
                    break;
                case PvpSeasonGmsNotification::Condition::WillLeagueDown:
                    matches = willLeagueDown;
                    break;
            }
            if (matches) {
                posters.emplace_back().pvpSeasonGmsNotification = &reminder;
                // This leaves the loop over the reminders, whereas the breaks further up only
                // leave the switch.
                break;
            }
        }
    }

    // The guild boss.
    const GuildProgressionData& guild = record.guild;
    if (LockProgression::IsLocationUnlocked(record, config.standardLocations.guildBoss) &&
        guild.HasGuildStateAndGuildBossData()) {
        const TimeSpan timeLeft = guild.GetTimeUntilSeasonEnds(now);
        const int tier = guild.GetCurrentGuildBossTier();
        const GuildBossEncounterProgressionData* boss =
            guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss);
        const int hp = boss != nullptr ? boss->enemyHp : 0;
        const int hpLeft = boss != nullptr ? boss->enemyHpLeft : 0;
        const int percentLeft = BossHpLeftInPercent(hpLeft, hp);
        for (const GuildBossSeasonGmsNotification& reminder : universe->guildBossGmsNotifications) {
            if ((reminder.tier != -1 && reminder.tier != tier) ||
                !Within(timeLeft, reminder.timeBeforeSeasonEnd.GetTimeSpan())) {
                continue;
            }
            // The absolute limit counts only when it is not zero, while the percentage is compared
            // in any case. With no absolute limit and 10 percent, a boss at 10.9 percent also
            // matches, since its percentage was rounded down to 10.
            const bool closeToDefeat = (reminder.maxBossHpLeft != 0 && hpLeft <= reminder.maxBossHpLeft) ||
                                       percentLeft <= reminder.maxBossHpLeftInPercent;
            // A reminder for the end of the season needs nothing beyond the time window tested
            // above; the others also need the boss to be close to defeat.
            if (reminder.condition == GuildBossSeasonGmsNotification::Condition::SeasonAboutToEnd || closeToDefeat) {
                posters.emplace_back().guildBossSeasonGmsNotification = &reminder;
                break;
            }
        }
    }

    // The hero challenge.
    const std::shared_ptr<LiveEventProgressionData> challenge = record.liveEvents.GetCurrentHeroChallengeEvent();
    if (challenge != nullptr && challenge->activeTimeSlot) {
        const TimeSpan untilEnd = challenge->activeTimeSlot->end - now;
        const TimeSpan sinceStart = now - challenge->activeTimeSlot->start;
        const bool joined = challenge->heroChallenge != nullptr && challenge->heroChallenge->HasJoined();
        for (const HeroChallengeGmsNotification& reminder : universe->heroChallengeGmsNotifications) {
            // The reminder for the end looks at the remaining time alone. The other kind is for
            // players who have not joined: with a window of 24 hours it shows 5 hours after the
            // start, and it stops on joining, after 24 hours or when the challenge is over.
            const bool matches =
                reminder.condition == HeroChallengeGmsNotification::Condition::ChallengeEndsSoon
                    ? Within(untilEnd, reminder.timeBeforeEventEnd.GetTimeSpan())
                    : untilEnd > TimeSpan::Zero() && sinceStart < reminder.timeAfterEventStart.GetTimeSpan() && !joined;
            if (matches) {
                PrioritizedLiveEvent& poster = posters.emplace_back();
                poster.heroChallengeGmsNotification = &reminder;
                // The event is stored apart from liveEvent, so that priorities and panels treat
                // the entry as a reminder. IsSame compares it too, so a new challenge under the
                // same reminder still leads to a rebuild.
                poster.gameModeLiveEvent = challenge;
                break;
            }
        }
    }

    // The guild challenge.
    const std::shared_ptr<LiveEventProgressionData> guildChallenge =
        userProgressionData->liveEvents.GetVisibleGuildChallengeEvent();
    // Spectators get no reminder. The active time slot is needed because the preparation reminder
    // counts from its start.
    if (guildChallenge != nullptr && guildChallenge->guildChallenge != nullptr &&
        !guildChallenge->guildChallenge->IsSpectator() && guildChallenge->activeTimeSlot) {
        const GuildChallengePhase phase = guildChallenge->guildChallenge->GetState().phase;
        for (const GuildChallengeGmsNotification& reminder : universe->guildChallengeGmsNotifications) {
            // Each reminder is tied to its phase and shows for a limited time: the fighting one
            // counts from startDuelEndsOn, the preparation one from the start of the time slot. An
            // hour into preparation with a window of two hours matches, and three hours in does
            // not.
            const bool matches =
                reminder.condition == GuildChallengeGmsNotification::Condition::FightingPhaseStarted
                    ? phase == GuildChallengePhase::Duels && now - guildChallenge->guildChallenge->startDuelEndsOn <
                                                                 reminder.timeToShowFightingPhase.GetTimeSpan()
                    : phase == GuildChallengePhase::Preparation &&
                          now - guildChallenge->activeTimeSlot->start < reminder.timeToShowSetupPhase.GetTimeSpan();
            if (matches) {
                PrioritizedLiveEvent& poster = posters.emplace_back();
                poster.guildChallengeGmsNotification = &reminder;
                poster.gameModeLiveEvent = guildChallenge;
                break;
            }
        }
    }
}

// Adds the link poster only while an ad can be watched, which takes attempts left and a video
// available at this moment. As both can change at any time, the poster comes and goes between
// updates, and the list comparison turns that into a rebuild.
void PosterSection::AddWellPoster(std::vector<PrioritizedLiveEvent>& posters) {
    if (!displayLocationConfig.showZereviVoruPoster || adsManager == nullptr) {
        return;
    }
    // The attempts are checked against client time, whereas the events and reminders in this
    // section use server time.
    if (!userProgressionData->ads.HasAdAttempts(TimeManager::CurrentClientTimeUtc()) ||
        !adsManager->IsVideoAvailable(false)) {
        return;
    }
    if ((menuReference.settings != nullptr && menuReference.settings->IsPosterSectionHideRavez()) ||
        !menuReference.gameConfig->HasProductVisualization(kWellVisualId)) {
        return;
    }
    posters.emplace_back().InitZereviVoru();
}

// Priorities

const LiveEventProgressionData* PosterSection::FindCreatureSeason() const {
    // Returns the first started creature season that has a meta event, or null. The pointer is
    // borrowed from the player's list of events, so it is for use within the current update and
    // not for keeping.
    for (const std::shared_ptr<LiveEventProgressionData>& event : userProgressionData->liveEvents.liveEvents) {
        if (event != nullptr && event->metaEvent != nullptr && event->seasonType == SeasonalEventType::Creature &&
            event->IsActiveAndStarted()) {
            return event.get();
        }
    }
    return nullptr;
}

// Gives each entry its key and counts the events linked to the creature season, a number that
// SetupPanels later uses to pick the connecting frame. It has to run before the sort, since fresh
// entries have no meaningful key yet.
void PosterSection::SetPosterPriorities(std::vector<PrioritizedLiveEvent>& posters, int& numLinkedEvents,
                                        bool isSubEvent) const {
    numLinkedEvents = 0;
    const LiveEventProgressionData* creatureSeason = FindCreatureSeason();
    for (PrioritizedLiveEvent& poster : posters) {
        // A false result means that the event has no special place, and it then gets its key from
        // SetGeneralPriority like the other kinds.
        if (poster.liveEvent != nullptr && SetLiveEventPriority(poster, creatureSeason, numLinkedEvents, isSubEvent)) {
            continue;
        }
        SetGeneralPriority(poster);
    }
}

// Tests the special places from the front of the strip to the back and stops at the first that
// fits, so an event that is both linked and playable gets the linked key. The linked count goes up
// only in that branch.
bool PosterSection::SetLiveEventPriority(PrioritizedLiveEvent& poster, const LiveEventProgressionData* creatureSeason,
                                         int& numLinkedEvents, bool isSubEvent) const {
    const LiveEventProgressionData& event = *poster.liveEvent;
    const bool running = event.IsActiveAndStarted();
    if (event.type == LiveEventType::Season && running && event.metaEvent2) {
        poster.timeUntilNextAttempt = kSeasonKey;
        return true;
    }
    // The link goes by config id, so each event made from a linked config counts, whatever its own
    // id is.
    if (creatureSeason != nullptr &&
        std::ranges::find(creatureSeason->metaEvent->linkedEvents, event.liveEventConfigId) !=
            creatureSeason->metaEvent->linkedEvents.end()) {
        poster.timeUntilNextAttempt = kLinkedEventKey;
        ++numLinkedEvents;
        return true;
    }

    // Used below without a null test: the update only gets this far with user data, which Init
    // takes from this same object.
    const UserProgression* progression = menuReference.userProgression;
    const WorldMenu* shell =
        menuReference.menuSystems != nullptr ? MenuOf(menuReference.menuSystems->worldMenu, false) : nullptr;
    const WorldFtueTutorialManager* director = shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
    using State = WorldFtueTutorialManager::TutorialState;
    const auto directorShows = [director](State state) {
        return director != nullptr && director->GetTutorialState() == state;
    };
    const LocationConfig* eventLocation = nullptr;
    const FtueProgression& ftue = *progression->ftueProgression;
    // Moves an event forward when a tutorial is due to point at its poster or is pointing at it
    // now. The second test of each pair holds the poster in its place while the tutorial is on
    // screen, because losing the key would re-sort and rebuild the strip beneath it.
    const bool pointedAt = (event.IsRainbow() && (ftue.ShowRainbowAppearedTutorial(eventLocation) ||
                                                  directorShows(State::ShowingRainbowAppearedOnGMSTutorial))) ||
                           (event.IsTreasureHunt() && (ftue.ShowTreasureAppearedTutorial(eventLocation) ||
                                                       directorShows(State::ShowingTreasureAppearedOnGMSTutorial))) ||
                           (event.type == LiveEventType::Bounty && running && !event.IsBountyEventCompleted() &&
                            (ftue.ShowBountyLiveEventAppearedTutorial(false) ||
                             directorShows(State::ShowingBountyLiveEventAppearedOnGMSTutorial)));
    if (pointedAt) {
        poster.timeUntilNextAttempt = kTutorialKey;
        return true;
    }

    // A bounty that is already completed has nothing left to play, so it is not moved forward as
    // playable.
    const bool completedBounty = event.type == LiveEventType::Bounty && event.IsBountyEventCompleted();
    if (running && !completedBounty && event.location != nullptr) {
        bool onCooldown = false;
        // In a section for one parent event the cooldown is not asked about, so a running event
        // with a location gets the playable key. Elsewhere an event on cooldown falls back to its
        // general priority. A missing location state counts as no cooldown.
        if (!isSubEvent) {
            const std::shared_ptr<LocationState> state = userProgressionData->locationStateResolver.GetLocationState(
                *event.location, TimeManager::ServerTimeUtc(), false);
            onCooldown = state != nullptr && state->showOnCooldown;
        }
        if (!onCooldown) {
            poster.timeUntilNextAttempt = kPlayableKey;
            return true;
        }
    }
    return false;
}

// Sets the key for entries without a special place. Offers are handled first and return early,
// reminders get a fixed key for their kind, and what is left over goes to the end.
void PosterSection::SetGeneralPriority(PrioritizedLiveEvent& poster) const {
    if (poster.offerProduct != nullptr) {
        const std::shared_ptr<LiveEventProgressionData> parent =
            parentLiveEventId.empty() ? nullptr
                                      : userProgressionData->liveEvents.GetLiveEvent(parentLiveEventId, false);
        if (parent != nullptr && parent->festival) {
            // The chest product is looked up on the main event of the festival if that still
            // exists, otherwise on the parent itself. The matching offer goes ahead of every
            // event, even a running season.
            const std::shared_ptr<LiveEventProgressionData> mainEvent = parent->festival->mainEvent.lock();
            const LiveEventProgressionData& chestEvent = mainEvent != nullptr ? *mainEvent : *parent;
            if (chestEvent.productsConfig && chestEvent.productsConfig->GetCurrentMainChestProduct(
                                                 *userProgressionData, chestEvent) == poster.offerProduct) {
                poster.timeUntilNextAttempt = kMainChestOfferKey;
                return;
            }
        }
        const ProductContentTier* tier = ProductExtension::GetContentTier(*poster.offerProduct, *userProgressionData);
        // An offer without a content tier has placement 0 and so the plain base key, behind all
        // offers with a positive placement.
        const int placement =
            tier != nullptr
                ? tier->presentations.GetProductPlacementPriority(displayLocationConfig.productDisplayLocation)
                : 0;
        poster.timeUntilNextAttempt = kOfferBaseKey - TimeSpan::FromSeconds(placement);
        return;
    }
    if (poster.pvpSeasonGmsNotification != nullptr) {
        poster.timeUntilNextAttempt = kPvpReminderKey;
    } else if (poster.guildBossSeasonGmsNotification != nullptr) {
        poster.timeUntilNextAttempt = kGuildBossReminderKey;
    } else if (poster.heroChallengeGmsNotification != nullptr) {
        poster.timeUntilNextAttempt = kHeroChallengeReminderKey;
    } else if (poster.guildChallengeGmsNotification != nullptr) {
        poster.timeUntilNextAttempt = kGuildChallengeReminderKey;
    } else if (poster.liveEvent != nullptr && poster.liveEvent->posterConfig) {
        // The configured priority is read as days, so a lower number comes first. Priority 1 sorts
        // behind a playable event at 3 seconds, while priority 0 ties with the season key and then
        // keeps its place from the player's list.
        poster.timeUntilNextAttempt = TimeSpan::FromDays(poster.liveEvent->posterConfig->priority);
    } else {
        poster.timeUntilNextAttempt = TimeSpan::MaxValue();
    }
}

// Panels

GameModesMenuPanel* PosterSection::InstantiatePoster(const Node* blueprint, bool named) {
    if (blueprint == nullptr) {
        return nullptr;
    }
    // Named posters and reminders stand before the last three places once there are three.
    const int children = liveEventsRoot->ChildCount();
    // With 5 children the index is 2, which leaves three posters behind the new one; with fewer
    // than three no place is given. The order in the strip can therefore differ from the sorted
    // list.
    const int index = named && children >= kMinVisiblePosters ? children - kMinVisiblePosters : -1;
    return RenderUtil::InstantiateBlueprint<GameModesMenuPanel>(blueprint, liveEventsRoot.Get(), index);
}

// Follows the same placement rule as InstantiatePoster, but finds the template by id and passes
// the number of children as the index when there are fewer than three. The callers test the result
// for null.
GameModesMenuPanel* PosterSection::InstantiateNamedPoster(const std::string& blueprintId, const MenuSetup& menuSetup) {
    const int children = liveEventsRoot->ChildCount();
    return UIUtils::TryInstantiateNamedBlueprint<GameModesMenuPanel>(
        blueprintId, *liveEventsRoot, children >= kMinVisiblePosters ? children - kMinVisiblePosters : children,
        kNamedBlueprintGroup, menuSetup);
}

// Builds a reminder that belongs to an event and registers its timer. The member function passed
// as open is called on whatever main screen exists at the moment of the click. The click handler
// shares ownership of the event, while the timer holds it weakly.
GameModesMenuPanel* PosterSection::AddLiveEventReminder(
    const std::shared_ptr<LiveEventProgressionData>& liveEvent, const std::string& blueprintId,
    void (GameModesMenu::*open)(std::shared_ptr<LiveEventProgressionData>),
    const AssetBundleBlueprintReference& customContent,
    std::function<TimeSpan(const LiveEventProgressionData&)> timeLeft, const MenuSetup& menuSetup) {
    GameModesMenuPanel* panel = InstantiateNamedPoster(blueprintId, menuSetup);
    if (panel == nullptr) {
        return nullptr;
    }
    AddReminderPanel(panel,
                     Bind(this,
                          [this, liveEvent, open] {
                              if (GameModesMenu* screen = MainScreen()) {
                                  (screen->*open)(liveEvent);
                              }
                          }),
                     customContent);
    panel->SetupFeaturedItems(liveEvent->meta ? &liveEvent->meta->featuredItemsCache : nullptr,
                              *menuReference.menuSystems, menuSetup);
    // The notification lets go of an event that the device has dropped.
    const std::weak_ptr<LiveEventProgressionData> shown = liveEvent;
    // The function is stored rather than a fixed time, so UpdateNotifications gets a fresh value
    // on each call. The panel pointer beside it is valid until the next rebuild.
    notificationPanels.push_back({[shown, timeLeft = std::move(timeLeft)] {
                                      const std::shared_ptr<LiveEventProgressionData> live = shown.lock();
                                      return live != nullptr ? timeLeft(*live) : TimeSpan::Zero();
                                  },
                                  panel});
    return panel;
}

// The common last step for all reminders. A null panel is passed through, so callers can hand over
// the result of an instantiation without testing it.
GameModesMenuPanel* PosterSection::AddReminderPanel(GameModesMenuPanel* panel, std::function<void()> onClicked,
                                                    const AssetBundleBlueprintReference& customContent) {
    if (panel == nullptr) {
        return nullptr;
    }
    panel->Setup(std::move(onClicked));
    panel->GetNode().SetActive(true);
    // The template's own content is removed only when a replacement is configured. The old
    // children go before the load, so a reference that yields no blueprint leaves the container
    // empty.
    if (panel->customContent && !AssetReferenceExtension::IsNullOrEmpty(&customContent)) {
        RenderUtil::DestroyChildren(panel->customContent.Get());
        if (const Node* content = GrixAssetExtensions::LoadBlueprint(customContent, assetBundleGroup)) {
            engine::Instantiate(*content, panel->customContent.Get());
        }
    }
    return panel;
}

// Empties the strip and builds it again from the sorted list. Despite its name,
// maxNumVisiblePosters is the number of places that teasers fill up to; the real upper limit is
// maxNumPosters. Pointers to panels taken before this call are no longer valid after it.
void PosterSection::SetupPanels(const std::vector<PrioritizedLiveEvent>& list, int maxNumVisiblePosters,
                                int maxNumPosters, int numLinkedEvents) {
    offerPanels.clear();
    if (connect2LiveEventsFrame) {
        connect2LiveEventsFrame->SetActive(false);
    }
    if (connect3LiveEventsFrame) {
        connect3LiveEventsFrame->SetActive(false);
    }
    // The old nodes have to leave the strip before the loop starts, because the number of children
    // decides where named posters go, how many teasers are added and which heights apply.
    RenderUtil::DestroyChildrenAndUnparent(liveEventsRoot.Get());
    liveEventPanels.clear();
    notificationPanels.clear();
    // These point at panels that have just been destroyed, so they must be cleared even if no new
    // poster takes their place.
    firstActiveRainbowEventPanel = nullptr;
    firstActiveTreasureEventPanel = nullptr;
    firstActiveBountyEventPanel = nullptr;

    const MenuSetup* menuSetup = menuReference.menuSetup;
    MenuSystems* menuSystems = menuReference.menuSystems;
    // A limit of 0 shows the whole list. Entries are counted, not panels, so an entry that yields
    // no panel still uses up one of the places.
    for (size_t index = 0; index < list.size() && (maxNumPosters == 0 || static_cast<int>(index) < maxNumPosters);
         ++index) {
        const PrioritizedLiveEvent& poster = list[index];
        if (poster.liveEvent != nullptr) {
            const std::shared_ptr<LiveEventProgressionData>& event = poster.liveEvent;
            GameModesMenuPanel* panel = CreateLiveEventPanel(event);
            // Stored even when the panel is null, as with a festival teaser; UpdateLiveEventState
            // skips such entries.
            liveEventPanels.push_back({event->liveEventId, panel});
            if (panel == nullptr) {
                continue;
            }
            // A rift comes as an event of encounters whose first is a rainbow, which the rainbow tutorial looks for.
            if (firstActiveRainbowEventPanel == nullptr &&
                (event->type == LiveEventType::Rainbow || event->IsRainbow())) {
                firstActiveRainbowEventPanel = panel;
            }
            if (firstActiveTreasureEventPanel == nullptr && event->IsTreasureHunt()) {
                firstActiveTreasureEventPanel = panel;
            }
            if (firstActiveBountyEventPanel == nullptr && event->type == LiveEventType::Bounty) {
                firstActiveBountyEventPanel = panel;
            }
            // The poster remains in the strip with the lock placed on top, so the player can see
            // what the event requires.
            if (menuSetup != nullptr && HasCollectionLock(*event, *userProgressionData)) {
                panel->SetHasCollectionLock(true);
                SetupCollectionLock(panel->GetNode(), *event, *userProgressionData, *menuSetup, false);
            }
        } else if (poster.offerProduct != nullptr) {
            auto* offer = RenderUtil::InstantiateBlueprint<GmsSpecialOfferPanel>(offerPanelLWPBlueprint.Get(),
                                                                                 liveEventsRoot.Get());
            if (offer == nullptr || menuSetup == nullptr || menuReference.universe == nullptr) {
                continue;
            }
            offerPanels.push_back(offer);
            const std::shared_ptr<const Product> product = poster.offerProduct;
            // The result decides whether the node is active. A hidden offer stays in offerPanels
            // and is still asked whether it needs an update.
            const bool shown = offer->Show(
                product, displayLocationConfig.productDisplayLocation, menuSystems, *menuSetup, *menuReference.universe,
                *menuReference.gameConfig, *menuReference.userProgression,
                [menuSystems, product] {
                    if (WorldMenu* shell = MenuOf(menuSystems->worldMenu, false)) {
                        shell->ShowStore({}, true, product);
                    }
                },
                menuReference.settings, assetBundleGroup);
            offer->GetNode().SetActive(shown);
        } else if (poster.pvpSeasonGmsNotification != nullptr) {
            // Unlike the reminders for events, this one and the guild boss one are not registered
            // in notificationPanels, so they get no running time from this class.
            AddReminderPanel(InstantiatePoster(pvpSeasonBlueprint.Get(), true),
                             Bind(this,
                                  [this] {
                                      if (GameModesMenu* screen = MainScreen()) {
                                          screen->ToPvp();
                                      }
                                  }),
                             poster.pvpSeasonGmsNotification->customPanelContentReference);
        } else if (poster.guildBossSeasonGmsNotification != nullptr) {
            AddReminderPanel(InstantiatePoster(guildBossSeasonBlueprint.Get(), true),
                             Bind(this,
                                  [this] {
                                      if (GameModesMenu* screen = MainScreen()) {
                                          screen->ToGuildBoss();
                                      }
                                  }),
                             poster.guildBossSeasonGmsNotification->customPanelContentReference);
        } else if (poster.heroChallengeGmsNotification != nullptr && poster.gameModeLiveEvent != nullptr &&
                   poster.gameModeLiveEvent->heroChallenge != nullptr && menuSetup != nullptr) {
            const std::shared_ptr<LiveEventProgressionData>& event = poster.gameModeLiveEvent;
            GameModesMenuPanel* panel = AddLiveEventReminder(
                event, event->heroChallenge->gmsPosterBlueprintId, &GameModesMenu::ToPvpTournament,
                poster.heroChallengeGmsNotification->customPanelContentReference,
                [](const LiveEventProgressionData& live) { return live.GetTimeUntilEnd().timeLeft; }, *menuSetup);
            if (panel != nullptr && event->heroChallenge->featuredCreature != nullptr) {
                panel->SetFeaturedCreature(event->heroChallenge->featuredCreature->GetUnitAsset(), *menuSetup,
                                           assetBundleGroup);
            }
        } else if (poster.guildChallengeGmsNotification != nullptr && poster.gameModeLiveEvent != nullptr &&
                   poster.gameModeLiveEvent->guildChallenge != nullptr && menuSetup != nullptr) {
            AddLiveEventReminder(
                poster.gameModeLiveEvent, poster.gameModeLiveEvent->guildChallenge->gmsPosterBlueprintId,
                &GameModesMenu::ToGuildChallenge, poster.guildChallengeGmsNotification->customPanelContentReference,
                [](const LiveEventProgressionData& live) {
                    if (live.guildChallenge == nullptr) {
                        return TimeSpan::Zero();
                    }
                    return GuildChallengePhaseExtensions::GetPhaseEndDate(live.guildChallenge->GetState().phase,
                                                                          &live) -
                           TimeManager::ServerTimeUtc();
                },
                *menuSetup);
        } else if (poster.menuLinkPanelConfig && menuSetup != nullptr) {
            if (auto* link = RenderUtil::InstantiateBlueprint<MenuLinkPanel>(menuSetup->menuLinkPanelPoster.Get(),
                                                                             liveEventsRoot.Get())) {
                link->Setup(*poster.menuLinkPanelConfig, *userProgressionData, *menuSystems, *menuReference.gameConfig,
                            *menuSetup, assetBundleGroup);
            }
        }
    }

    const LiveEventProgressionData* creatureSeason = FindCreatureSeason();
    // One linked event takes the frame for two posters, and two or more take the one for three.
    // Without linked events both stay hidden, as they were set at the start of this method.
    Node* connector = numLinkedEvents == 1  ? connect2LiveEventsFrame.Get()
                      : numLinkedEvents > 1 ? connect3LiveEventsFrame.Get()
                                            : nullptr;
    if (connector != nullptr) {
        connector->SetActive(true);
        UIGradient* gradient = connector->GetComponent<UIGradient>();
        const LiveEventVisuals* visuals = creatureSeason != nullptr && creatureSeason->metaEvent != nullptr
                                              ? creatureSeason->metaEvent->liveEventVisuals
                                              : nullptr;
        // Without visuals from the season, the frame keeps the colours it already has.
        if (gradient != nullptr && visuals != nullptr) {
            const EventConnectPanelColors& colors = visuals->connectPanelColors;
            gradient->SetColors(colors.topLeft, colors.topRight, colors.bottomLeft, colors.bottomRight);
        }
    }

    // Counted before the teasers go in, because they must not make the strip look filled. One
    // poster gets two teasers and the filled heights; no posters get three teasers and the empty
    // heights.
    const int shownPosters = liveEventsRoot->ChildCount();
    for (int place = shownPosters; place < maxNumVisiblePosters && eventTeaserBlueprint; ++place) {
        engine::Instantiate(*eventTeaserBlueprint, liveEventsRoot.Get());
    }
    if (liveEventsLayoutElement) {
        liveEventsLayoutElement->SetPreferredHeight(
            static_cast<float>(shownPosters == 0 ? liveEventsEmtpyHeight : liveEventsNotEmptyHeight));
    }
    if (scrollContentLayoutElement) {
        scrollContentLayoutElement->SetPreferredHeight(
            static_cast<float>(shownPosters == 0 ? scrollContentEmtpyHeight : scrollContentNotEmptyHeight));
    }
    if (menuSystems != nullptr) {
        menuSystems->modalManager.UpdateModalStack();
    }
}

// Picks the template by kind of event, and the first branch that fits wins: a rainbow event with a
// poster config still gets the rainbow template, as the config is tried last. A null result means
// that no state updates follow, not always that nothing was added, since a teaser is placed and
// null is returned.
GameModesMenuPanel* PosterSection::CreateLiveEventPanel(const std::shared_ptr<LiveEventProgressionData>& event) {
    const MenuSetup* menuSetup = menuReference.menuSetup;
    MenuSystems* menuSystems = menuReference.menuSystems;
    const GameConfig& config = *menuReference.gameConfig;
    if (menuSetup == nullptr || menuSystems == nullptr || menuReference.universe == nullptr) {
        return nullptr;
    }
    const Universe& universe = *menuReference.universe;
    // Copied so that the click handler needs only the id and does not keep the event alive.
    const std::string locationId = event->locationId;
    const auto toLocation = Bind(this, [this, locationId] {
        if (GameModesMenu* screen = MainScreen()) {
            screen->ToCampaign(locationId);
        }
    });
    // Holds the event by reference, which works because it is called only within this method and
    // never stored. An event without encounters counts as common.
    const auto firstRarity = [&event] {
        return !event->encounters.empty() && event->encounters.front() != nullptr ? event->encounters.front()->rarity
                                                                                  : Rarity::Common;
    };

    if (event->IsFestivalTeaserEvent()) {
        std::string promotionalAssetId = event->festival->posterPromotionalAssetId;
        const std::vector<UiComposerTargetCommand>* slots = nullptr;
        // The festival's own asset is the default. A visualization named by the meta event
        // supplies the slots, and it replaces the asset only when it names one itself.
        if (!event->metaEvent2->gmsPosterProductVisualId.empty()) {
            if (const ProductVisualizationConfig* visualization =
                    config.GetProductVisualization(event->metaEvent2->gmsPosterProductVisualId, false)) {
                slots = &visualization->slots;
                if (!visualization->promotionalAssetId.empty()) {
                    promotionalAssetId = visualization->promotionalAssetId;
                }
            }
        }
        StringReplaceParameters parameters;
        UIUtils::AddFestivalEventPromotionalAssetParameters(*event, parameters);
        GameModesMenuPanel* panel = InstantiatePoster(festivalTeaserBlueprint.Get(), false);
        if (panel != nullptr) {
            // Held weakly so that the poster does not prolong the event. A click after the event
            // has gone does nothing.
            const std::weak_ptr<LiveEventProgressionData> teaser = event;
            panel->Setup(
                promotionalAssetId, slots, &parameters,
                [menuSystems, teaser] {
                    const auto live = teaser.lock();
                    WorldMenu* shell = MenuOf(menuSystems->worldMenu, false);
                    if (live != nullptr && shell != nullptr) {
                        shell->GetPopupsController().TriggerStartPopup(*live);
                    }
                },
                event, *menuSetup, *menuSystems, assetBundleGroup, config);
        }
        // The teaser is no event of the strip's states.
        return nullptr;
    }
    if (event->IsRainbow()) {
        GameModesMenuPanel* panel = InstantiatePoster(rainbowEventBlueprint.Get(), false);
        if (panel != nullptr) {
            panel->Setup(toLocation);
            panel->SetupExtraRewards(*event, *menuSetup, universe, config);
            UIUtils::RarityLUT(panel->rarityImages, firstRarity(), *menuSetup, false);
        }
        return panel;
    }
    if (event->type == LiveEventType::BossArena) {
        GameModesMenuPanel* panel = InstantiatePoster(bossEventBlueprint.Get(), false);
        if (panel != nullptr) {
            panel->Setup(Bind(this, [this] {
                if (GameModesMenu* screen = MainScreen()) {
                    screen->ToBossEvent();
                }
            }));
        }
        return panel;
    }
    if (event->IsTreasureHunt()) {
        GameModesMenuPanel* panel = InstantiatePoster(treasureEventBlueprint.Get(), false);
        if (panel != nullptr) {
            panel->Setup(toLocation);
            panel->SetupExtraRewards(*event, *menuSetup, universe, config);
            UIUtils::RarityLUT(panel->rarityImages, firstRarity(), *menuSetup, false);
            panel->SetupTreasureHunt(*event, *menuSetup, *userProgressionData, config);
        }
        return panel;
    }
    if (event->type == LiveEventType::TreasureCaves) {
        GameModesMenuPanel* panel = InstantiatePoster(emberstonesEventBlueprint.Get(), false);
        if (panel != nullptr) {
            panel->Setup(Bind(this, [this] {
                if (GameModesMenu* screen = MainScreen()) {
                    screen->ToTreasureCavesLive();
                }
            }));
        }
        return panel;
    }
    if (event->type == LiveEventType::Bounty) {
        GameModesMenuPanel* panel = InstantiatePoster(bountyEventBlueprint.Get(), false);
        if (panel != nullptr) {
            panel->Setup(Bind(this, [this] {
                if (GameModesMenu* screen = MainScreen()) {
                    screen->ToBountyMob();
                }
            }));
            panel->SetupBounty(*event, *menuReference.userProgression, *menuSetup, universe, config);
        }
        return panel;
    }
    if (!event->posterConfig) {
        return nullptr;
    }
    const LiveEventPosterConfig& posterConfig = *event->posterConfig;
    GameModesMenuPanel* panel = InstantiateNamedPoster(posterConfig.panelBlueprintId, *menuSetup);
    if (panel == nullptr) {
        return nullptr;
    }
    // A product visual takes precedence over the game mode. A config with neither gets no click
    // handler here, just the featured items below.
    if (!posterConfig.productVisualId.empty()) {
        panel->Setup(event, config, *menuSystems, *userProgressionData, assetBundleGroup);
    } else if (posterConfig.gameMode == GameMode::TeamChallenge) {
        // The challenge is looked up at the click instead of when the poster is built, so the
        // player reaches the one that is visible at that time.
        panel->Setup(Bind(this, [this] {
            GameModesMenu* screen = MainScreen();
            if (screen != nullptr && userProgressionData != nullptr) {
                screen->ToGuildChallenge(userProgressionData->liveEvents.GetVisibleGuildChallengeEvent());
            }
        }));
        if (panel->message) {
            panel->message->SetText(LocalizationUtil::GetString(posterConfig.term));
        }
    }
    panel->SetupFeaturedItems(event->meta ? &event->meta->featuredItemsCache : nullptr, *menuSystems, *menuSetup);
    return panel;
}

// Between rebuilds

void PosterSection::UpdateLiveEventState() {
    const DateTime now = TimeManager::ServerTimeUtc();
    // Events are looked up again by id, so the panels follow the current objects even if the data
    // was replaced since the rebuild. A panel whose event is gone keeps its last state until the
    // list comparison removes it.
    for (const LiveEventPanel& shown : liveEventPanels) {
        const std::shared_ptr<LiveEventProgressionData> event =
            userProgressionData->liveEvents.GetLiveEvent(shown.id, false);
        if (event == nullptr || shown.panel == nullptr) {
            continue;
        }
        GameModesMenuPanel& panel = *shown.panel;
        const bool eligible = event->IsAvailableToPlay();
        // A boss arena that has not started counts down to its start. The cooldown is reset, and
        // the loop goes on to the next panel so that the active state and the time to the end do
        // not overwrite this.
        if (event->type == LiveEventType::BossArena && event->WillStartSoon()) {
            panel.SetState(GameModesMenuPanel::State::StartSoon);
            panel.UpdateCooldown(false, TimeUntilTimerReady::ReadyNow());
            panel.SetTimeUntilStart(event->GetTimeUntilStart());
            panel.SetEligible(eligible);
            continue;
        }
        panel.SetState(GameModesMenuPanel::State::Active);
        panel.SetEligible(eligible);
        if (event->location != nullptr) {
            const std::shared_ptr<LocationState> state =
                userProgressionData->locationStateResolver.GetLocationState(*event->location, now, true);
            // The progress comes from the resolved state where there is one, otherwise straight
            // from the stored locations, so a cooldown can be found in both cases.
            const std::shared_ptr<LocationProgressionData> progress =
                state != nullptr ? state->locationProgress
                                 : userProgressionData->locations.GetLocationProgress(event->location);
            const std::shared_ptr<GeneralCooldownData> cooldown =
                userProgressionData->locations.GetStartEncounterCooldown(event->location, {}, event.get(),
                                                                         progress.get());
            // No cooldown data means ready now, so the panel always receives a defined waiting
            // time.
            const TimeUntilTimerReady wait =
                cooldown != nullptr ? SchedulerAndCooldownManager::TimeUntilTimerIsAvailable(cooldown.get(), now)
                                    : TimeUntilTimerReady::ReadyNow();
            const bool completedBounty = event->type == LiveEventType::Bounty && event->IsBountyEventCompleted();
            // A completed bounty shows no cooldown, as waiting would not make it playable again.
            panel.UpdateCooldown(state != nullptr && state->showOnCooldown && !completedBounty, wait);
        }
        // Set for each started event, with or without a location, and on each update, so the
        // remaining time keeps running without a rebuild.
        panel.SetTimeUntilEnd(event->GetTimeUntilEnd().timeLeft);
    }
}

// Asks each stored function for its time and passes it to the panel. A reminder whose event no
// longer exists shows zero until the next rebuild takes it away.
void PosterSection::UpdateNotifications() {
    for (const NotificationPanel& reminder : notificationPanels) {
        if (reminder.panel != nullptr && reminder.timeLeft) {
            reminder.panel->SetTimeUntilEnd(reminder.timeLeft());
        }
    }
}

// Collection locks

bool PosterSection::HasCollectionLock(const LiveEventProgressionData& liveEvent, const UserProgressionData& record) {
    // The lock applies only to an event that has collection requirements and at least one
    // encounter, and only until the player has unlocked it. Both conditions are tested before the
    // lock id is taken from the event.
    return liveEvent.availabilityLockConfig && liveEvent.availabilityLockConfig->simpleCollectionRequirements &&
           !liveEvent.encounters.empty() &&
           !LockProgression::IsCollectionLockUnlocked(record, FtueProgressionData::GetCollectionLockId(&liveEvent));
}

// Places a lock on the given node without asking whether the player still needs it; the caller
// decides that with HasCollectionLock. Each call adds another lock, so it should run once for a
// freshly built panel.
void PosterSection::SetupCollectionLock(Node& panel, const LiveEventProgressionData& liveEvent,
                                        const UserProgressionData& record, const MenuSetup& menuSetup, bool small) {
    if (!liveEvent.availabilityLockConfig || !liveEvent.availabilityLockConfig->simpleCollectionRequirements ||
        menuSetup.collectionLockMenuSetup == nullptr) {
        return;
    }
    const CollectionLockConfig& requirements = *liveEvent.availabilityLockConfig->simpleCollectionRequirements;
    // The size only selects the template, and both variants are then set up from the same
    // requirements.
    const Node* blueprint = small ? menuSetup.collectionLockMenuSetup->GetSmallLock(requirements)
                                  : menuSetup.collectionLockMenuSetup->GetGmsLiveLock(requirements);
    if (auto* lock = RenderUtil::InstantiateBlueprint<CollectionLock>(blueprint, &panel)) {
        lock->Setup(requirements, record, menuSetup, false, {}, false);
    }
}

}  // namespace grix
