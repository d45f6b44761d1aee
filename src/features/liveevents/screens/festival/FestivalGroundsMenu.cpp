/*
 * Runs the festival screen: one of three bodies, overview, boss arena or leaderboard, is up inside
 * a frame component on the same node. Init wires the parts once, Show fills them for an event, and
 * OnFrame then rereads that event each frame and backs out when it has ended. Which body is up is
 * read from the nodes' active flags, while the last opened phase and world live in the registry's
 * shared festival state. Leaderboard answers arrive through a subscription that Show makes and the
 * frame's closing callback ends. Init must come before Show, which returns early without menu
 * systems.
 */
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixCrashlytics.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/screens/BlockScrollerOnTutorial.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/leaderboards/screens/LeaderboardMenu.h"
#include "features/liveevents/screens/festival/FestivalBossArenaOverview.h"
#include "features/liveevents/screens/festival/FestivalOverviewMenu.h"
#include "features/liveevents/screens/festival/FestivalPlayerPanel.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/units/screens/UnitViewChanging.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalBossArenaDataParser.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/FestivalEventHelper.h"
#include "progress/events/LiveEventPresentationConfigs.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/leaderboards/LeaderboardProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PeriodProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuStates.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/PopupsController.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/UIGradient.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/TimeStringUtil.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr const char* kVisibilityAfterEndProperty = "live_event_visibility_after_end_minutes_season";
// Used only when the property is missing: 86400 minutes / 1440 gives 60 days in the tooltip.
constexpr int kMissingVisibilityMinutes = 86400;
constexpr int kMinutesPerDay = 1440;
constexpr float kLeaderboardCacheSeconds = 30;
// Node paths looked up from this menu's own node. If a node on a path is renamed, the title or
// info text is quietly skipped, and the tutorial blocker gets a null back button.
constexpr std::string_view kFrameTitle = "Header/Title";
constexpr std::string_view kFrameInfo = "ToolTip/Bubble/Info";
constexpr std::string_view kFrameBackButton = "Header/BackButton";
constexpr const char* kLeaderboardError = "FestivalGroundsMenu: Leaderboard not populated";

}  // namespace

// Covers the template's references and handlers; run-time state such as the event, the back
// callback and the pool stays out of the archive.
void FestivalGroundsMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, tutorialInputBlocker, headerText, toolTipText, mainToggle, leaderboardToggle, overviewTab,
                leaderboardTab, leaderboardMenu, timeLeftText, promotedCreatures, playerPanel, backgroundGradient,
                headerBannerRoot, bossArenaContainer, poolNewInstances, poolUnusedInstances);
    GRIX_METHODS(archive, OnShowMainButton, OnShowLeaderboardButton, OnMainToggle, OnLeaderboardToggle);
}

BlueprintInstancePool* FestivalGroundsMenu::OwnInstancePool(IInitializationHelper* initializationHelper) {
    // Both pool nodes are needed. After the first success the helper argument is ignored, and the
    // same pointer comes back each time; it points at a member, so it must not be used after this
    // menu is gone.
    if (!ownPoolReady && poolNewInstances && poolUnusedInstances) {
        ownPool.Init(initializationHelper, *poolNewInstances, *poolUnusedInstances);
        ownPoolReady = true;
    }
    return ownPoolReady ? &ownPool : nullptr;
}

void FestivalGroundsMenu::Init(const MenuReference& reference, BlueprintInstancePool* blueprintInstancePool,
                               AdsManager* ads) {
    menuReference = reference;
    const auto frameLabel = [this](std::string_view path) {
        Node* node = GetNode().Find(path);
        return node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
    };
    // A label set by the template wins; the frame is searched only for a missing one. If neither
    // has it, the reference stays empty and the later text setters skip it.
    if (!headerText) {
        headerText = OptionalRef<engine::Label>(frameLabel(kFrameTitle));
    }
    if (!toolTipText) {
        toolTipText = OptionalRef<engine::Label>(frameLabel(kFrameInfo));
    }
    adsManager = ads;
    // The frame decides whether the screen counts as open. Without it the overview is not
    // initialised, IsOpen stays false and OnFrame does nothing.
    gameModeMenu = OptionalRef<GameModeMenu>(GetNode().GetComponent<GameModeMenu>());
    if (gameModeMenu && reference.menuSystems != nullptr) {
        // CleanupAfterClosing is handed to the frame here and is not called directly by this
        // class, so sound, assets, subscription and top bar are put back by the frame's closing,
        // whichever path led to it.
        gameModeMenu->Init(*reference.menuSystems, reference.soundPlayer,
                           Bind(this, [this] { CleanupAfterClosing(); }));
    }
    // Both toggles are dereferenced unchecked, so the template must supply them; a toggle without
    // a label below it just keeps no caption.
    const std::pair<engine::Toggle*, std::string_view> captions[] = {
        {mainToggle.Get(), "events/event_festival_tab_festival"},
        {leaderboardToggle.Get(), "events/event_festival_tab_leaderboard"}};
    for (const auto& [toggle, term] : captions) {
        if (auto* caption = toggle->GetNode().GetComponentInChildren<engine::Label>(true)) {
            Localize::Of(*caption).SetTerm(term);
        }
    }
    if (tutorialInputBlocker && reference.menuSystems != nullptr) {
        tutorialInputBlocker->Init(*reference.menuSystems, GetNode().Find(kFrameBackButton));
    }
    if (gameModeMenu) {
        overviewTab->Init(menuReference, &*gameModeMenu, assetBundleGroup, blueprintInstancePool, adsManager);
    }
    if (leaderboardMenu && reference.userProgression != nullptr && reference.universe != nullptr) {
        leaderboardMenu->panelLocation = "event_leaderboard";
        leaderboardMenu->panelLocationTop = "event_leaderboard_top";
        leaderboardMenu->Init(reference.userProgression->userProgressionData, *reference.universe, *reference.menuSetup,
                              *reference.gameConfig, *reference.menuSystems, reference.settings, assetBundleGroup,
                              reference.viewSemaphore, "event-leaderboard");
    }
    bossArenaContainer->Init(menuReference);
}

// Needs non-null menu systems. Show returns before any body opens when they are missing, which
// keeps the callers on the normal path within that rule.
FestivalEventState& FestivalGroundsMenu::State() const {
    return menuReference.menuSystems->states.festival;
}

ModalComponent* FestivalGroundsMenu::GetModal() const {
    // The cast only drops the constness this const method puts on the frame; nothing is changed
    // here.
    return gameModeMenu ? const_cast<GameModeMenu&>(*gameModeMenu).GetModalComponent() : nullptr;
}

// Looks the event up again by the id of the one held, so callers get the progression's present
// object and not the one Show was given. Null means no event was shown, there is no progression,
// or the event is no longer listed.
std::shared_ptr<LiveEventProgressionData> FestivalGroundsMenu::ReadEvent() const {
    if (mainEvent == nullptr || menuReference.userProgression == nullptr) {
        return nullptr;
    }
    return menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(mainEvent->liveEventId, false);
}

void FestivalGroundsMenu::Show(std::shared_ptr<LiveEventProgressionData> liveEvent, std::function<void()> back) {
    if (liveEvent == nullptr || menuReference.menuSystems == nullptr) {
        return;
    }
    mainEvent = std::move(liveEvent);
    onBack = std::move(back);
    if (LeaderboardProgression* leaderboards = menuReference.userProgression != nullptr
                                                   ? menuReference.userProgression->leaderboardProgression.get()
                                                   : nullptr) {
        // Unsubscribing first keeps a single subscription when Show runs again without a close in
        // between; otherwise each answer would be handled twice.
        leaderboards->onGetLeaderboard.Unsubscribe(this, &FestivalGroundsMenu::OnGetLeaderboard);
        leaderboards->onGetLeaderboard.Subscribe(this, &FestivalGroundsMenu::OnGetLeaderboard);
        subscribedToLeaderboard = true;
    }

    if (TopBar* topBar = menuReference.menuSystems->TopBar()) {
        topBar->SetContext(TopBarContext::EventOverview, Rarity::Poor);
    }
    if (menuReference.soundPlayer != nullptr) {
        menuReference.soundPlayer->OnFestivalScreenEnter();
    }
    playerPanel->Setup(mainEvent, menuReference, menuReference.menuSystems->services.gameServices, {},
                       assetBundleGroup);
    SetupBanner();
    if (backgroundGradient && mainEvent->metaEvent2) {
        const MetaEvent2& visuals = *mainEvent->metaEvent2;
        backgroundGradient->SetColors(visuals.bgTopLeftColor, visuals.bgTopRightColor, visuals.bgBottomLeftColor,
                                      visuals.bgBottomRightColor);
    }
    SetupToolTip();

    // All bodies go down first because OnShowMainButton opens one only when neither overview nor
    // arena is active. If one were left up from an earlier show, it would keep the old event's
    // content.
    overviewTab->GetNode().SetActive(false);
    bossArenaContainer->GetNode().SetActive(false);
    leaderboardTab->SetActive(false);
    // The toggles are only brought in line with the body; the explicit call below is what opens
    // it, picking overview or arena from the stored state.
    mainToggle->SetOnSilently(true);
    leaderboardToggle->SetOnSilently(false);
    OnShowMainButton();

    if (gameModeMenu) {
        // The frame lives on this menu's node, so its tests never outlive the menu.
        gameModeMenu->Show(Bind(this, [this] { Back(); }), [this] { return CanBack(); });
    }
    if (promotedCreatures && mainEvent->festival && menuReference.userProgression != nullptr &&
        menuReference.gameConfig != nullptr && menuReference.menuSetup != nullptr) {
        const std::vector<FestivalEvent::PromotedItem> promoted = mainEvent->festival->GetPromotedCreatures();
        // The same node serves every show, so it is switched both ways: hidden for a festival that
        // promotes nothing, shown again for one that does.
        promotedCreatures->GetNode().SetActive(!promoted.empty());
        if (!promoted.empty()) {
            promotedCreatures->SetupWithUnitCard(promoted, *menuReference.userProgression, *menuReference.gameConfig,
                                                 *menuReference.menuSetup, *menuReference.menuSystems);
        }
    }
    if (headerText) {
        headerText->SetText(mainEvent->GetDisplayName());
    }
    // Fills the countdown at once, since OnFrame rewrites it only when its scheduler fires.
    UpdateTimeLeft();
}

int FestivalGroundsMenu::TooltipDays(const GameConfig& gameConfig) {
    const std::optional<std::string> property = gameConfig.GetProperty(kVisibilityAfterEndProperty, false);
    int minutes = kMissingVisibilityMinutes;
    if (property) {
        // From here a property that exists but does not parse yields 0 and not the 60 days of a
        // missing one.
        minutes = 0;
        const char* end = property->data() + property->size();
        int parsed = 0;
        const auto [stop, error] = std::from_chars(property->data(), end, parsed);
        // The whole text must be a number. "4320" gives 4320 / 1440 = 3 days, "4320m" stops before
        // the end and gives 0, and "2000" gives 1 because the division drops the remainder.
        if (error == std::errc() && stop == end) {
            minutes = parsed;
        }
    }
    return minutes / kMinutesPerDay;
}

// Runs once per Show, so the text does not follow later changes of the event while the screen is
// up. An event without a currency item gets an empty currency name.
void FestivalGroundsMenu::SetupToolTip() {
    if (!toolTipText || menuReference.gameConfig == nullptr) {
        return;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("currency_name",
                            mainEvent->currencyItem != nullptr ? mainEvent->currencyItem->GetDisplayName() : "");
    parameters.AddParameter("event_claim_time_constraint_d", std::to_string(TooltipDays(*menuReference.gameConfig)));
    // The text receives one less than the phase count: a festival of 4 phases shows 3.
    parameters.AddParameter("phase_nr", std::to_string(FestivalEventHelper::GetNumPhases(mainEvent.get()) - 1));
    toolTipText->SetText(LocalizationUtil::GetString("term:events/event_festival_grounds_tooltip_text", parameters));
}

void FestivalGroundsMenu::SetupBanner() {
    if (!headerBannerRoot || !mainEvent->metaEvent2 || menuReference.universe == nullptr) {
        return;
    }
    // The banner of the last show stays while the festival names the same one: made anew, its asset would be read
    // again each time, since closing lets the screen's assets go.
    const std::string& bannerId = mainEvent->metaEvent2->festivalGroundsHeaderPromotionalAssetId;
    // The child count is checked besides the id, so a root that has been emptied gets its banner
    // again even when the id is unchanged.
    if (bannerId == shownBannerId && headerBannerRoot->ChildCount() > 0) {
        return;
    }
    UIUtils::SetupPromotionalAsset(bannerId, *headerBannerRoot, *menuReference.universe, assetBundleGroup);
    shownBannerId = bannerId;
}

void FestivalGroundsMenu::UpdateTimeLeft() {
    if (mainEvent == nullptr || !mainEvent->activeTimeSlot) {
        return;
    }
    // Clamped because the server clock can pass the end before the screen leaves: an end 5 seconds
    // ago would give -5 seconds and is shown as zero. An event without an active slot leaves the
    // text as it was.
    const TimeSpan left = std::max(TimeSpan::Zero(), mainEvent->activeTimeSlot->end - TimeManager::ServerTimeUtc());
    StringReplaceParameters parameters;
    parameters.AddParameter("time_left", TimeStringUtil::GetPrimaryTimeLeft(left));
    timeLeftText->SetText(LocalizationUtil::GetString("term:events/events_event_ends_in_timer", parameters));
}

// The three checks read the nodes directly and there is no separate field for the current body, so
// switching a body's node on or off is what changes the state the rest of the class sees.
bool FestivalGroundsMenu::IsOverviewActive() const {
    return overviewTab->GetNode().IsActive();
}

bool FestivalGroundsMenu::IsBossArenaActive() const {
    return bossArenaContainer->GetNode().IsActive();
}

bool FestivalGroundsMenu::IsLeaderboardActive() const {
    return leaderboardTab->IsActive();
}

// The stored phase chooses the body: -1 means the overview, anything else the arena of that phase
// and world. This is how a player returning from a battle or from the leaderboard lands in the
// arena left before.
void FestivalGroundsMenu::OnShowMainButton() {
    if (!IsOverviewActive() && !IsBossArenaActive()) {
        const FestivalEventState& state = State();
        if (state.lastOpenPhase == -1) {
            ToOverview();
        } else {
            ToBossArena(state.lastOpenPhase, state.lastOpenWorld);
        }
    }
    // Outside the condition, so the leaderboard goes down even when overview or arena was already
    // active and nothing had to be opened.
    leaderboardTab->SetActive(false);
}

void FestivalGroundsMenu::OnMainToggle(bool on) {
    if (on) {
        OnShowMainButton();
    }
}

// The toggle going off needs no work, as the handler of the one coming on takes the other bodies
// down itself.
void FestivalGroundsMenu::OnLeaderboardToggle(bool on) {
    if (on) {
        OnShowLeaderboardButton();
    }
}

// Leaves the arena's node alone; a caller coming from the arena must close that too, as CanBack
// does. The early return keeps a second call from showing the overview again.
void FestivalGroundsMenu::ToOverview() {
    if (IsOverviewActive()) {
        return;
    }
    overviewTab->GetNode().SetActive(true);
    overviewTab->Show(mainEvent);
}

void FestivalGroundsMenu::ToBossArena(int phase, int worldIndex) {
    FestivalEventState& state = State();
    // Reopening the arena of one of the two keeps what was last played there, for its result sequence.
    if (phase != state.lastOpenPhase && worldIndex != state.lastOpenWorld) {
        state.lastOpenPhase = phase;
        state.lastOpenWorld = worldIndex;
        state.lastPlayedBossInfo.reset();
    }
    overviewTab->GetNode().SetActive(false);
    bossArenaContainer->GetNode().SetActive(true);
    // The event is read anew so the arena starts from present progress. If it is gone, nothing is
    // shown in the arena, and OnFrame, reading the same null, then backs out.
    const std::shared_ptr<LiveEventProgressionData> current = ReadEvent();
    if (current == nullptr || menuReference.userProgression == nullptr) {
        return;
    }
    mainEvent = current;
    // The parser turns the event and the player's progression into the data of one phase. A null
    // result leaves the arena without a new Show.
    const std::shared_ptr<FestivalBossArenaPhaseViewData> data = FestivalBossArenaDataParser::ParseLiveEventData(
        current, phase, menuReference.userProgression->userProgressionData);
    if (data != nullptr) {
        bossArenaContainer->Show(data, worldIndex, current);
    }
}

void FestivalGroundsMenu::OnShowLeaderboardButton() {
    if (IsLeaderboardActive()) {
        return;
    }
    overviewTab->GetNode().SetActive(false);
    // The stored phase and world are not touched here, so with phase 1 and world 2 open, switching
    // back to the main tab calls ToBossArena(1, 2).
    bossArenaContainer->Close();
    // Must come before the request below, because OnGetLeaderboard drops every answer that arrives
    // while this tab is inactive.
    leaderboardTab->SetActive(true);
    if (leaderboardMenu) {
        leaderboardMenu->Show();
    }
    if (mainEvent != nullptr && menuReference.userProgression != nullptr &&
        menuReference.userProgression->leaderboardProgression) {
        menuReference.userProgression->leaderboardProgression->RequestLeaderboard(
            mainEvent->leaderboardId, TimeSpan::FromSeconds(kLeaderboardCacheSeconds));
    }
    if (menuReference.viewSemaphore != nullptr) {
        menuReference.viewSemaphore->ReleaseIfLocked();
    }
}

// Takes the ranking from the answer but the rewards per place from the player's progression data,
// and hands both to the leaderboard menu. Each failed check returns before the stored rewards are
// touched, so those of the last good answer stay.
void FestivalGroundsMenu::OnGetLeaderboard(const std::string& leaderboardId,
                                           const std::shared_ptr<PvpLeaderboard>& leaderboard) {
    if (!IsLeaderboardActive() || leaderboard == nullptr) {
        return;
    }
    if (mainEvent == nullptr) {
        GrixCrashlytics::TrackError(kLeaderboardError, "mainEvent == null");
        return;
    }
    // The service answers every screen that asks; another screen's board is not this festival's.
    if (leaderboardId != mainEvent->leaderboardId) {
        return;
    }
    const LeaderboardProgressionData* data =
        menuReference.userProgression->userProgressionData.leaderboards.GetLeaderboardProgression(
            mainEvent->leaderboardId);
    if (data == nullptr) {
        GrixCrashlytics::TrackError(kLeaderboardError, "leaderboardData == null");
        return;
    }
    if (!data->period) {
        GrixCrashlytics::TrackError(kLeaderboardError, "leaderboardData.period == null");
        return;
    }
    // A period whose message carried no places reads back with an empty list.
    if (data->period->GetPositionRewards().empty()) {
        GrixCrashlytics::TrackError(kLeaderboardError, "leaderboardData.period.positionRewards == null");
        return;
    }
    // Answers can come repeatedly while the tab is up; without the clear the places would pile up.
    buffsAndRewards.clear();
    for (const PositionRewardProgressionData& positionReward : data->period->GetPositionRewards()) {
        // The reference is good only until the next emplace_back, which may move the elements, so
        // it is used within this pass alone.
        FestivalLeaderboardReward& reward = buffsAndRewards.emplace_back();
        reward.position = positionReward.position;
        // A place without a reward still keeps its entry with no items, so each position reaches
        // the menu.
        if (positionReward.reward != nullptr) {
            for (const auto& [id, item] : positionReward.reward->GetItems()) {
                reward.items.push_back(item);
            }
        }
    }
    if (leaderboardMenu) {
        // The festival's places pay by the day.
        std::vector<LeaderboardReward> bands;
        for (const FestivalLeaderboardReward& reward : buffsAndRewards) {
            std::vector<ItemAmountConfig> items;
            for (const LootItem& item : reward.items) {
                // Loot entries that name no item are left out of the band, though they stay in the
                // stored rewards; the others are listed with their minimum amount.
                if (item.item != nullptr) {
                    items.emplace_back(item.item, item.min);
                }
            }
            bands.push_back({.position = reward.position, .dailyReward = std::move(items)});
        }
        leaderboardMenu->Populate(leaderboard, &bands, mainEvent);
    }
}

// The arena is the fallback: its id is also returned when no body is active.
std::string FestivalGroundsMenu::CurrentTrackingId() const {
    if (IsOverviewActive()) {
        return "FestivalGrounds";
    }
    if (IsLeaderboardActive()) {
        return "FestivalGroundsLeaderboard";
    }
    return "FestivalGroundsBossArena";
}

void FestivalGroundsMenu::OnFrame() {
    if (mainEvent == nullptr || menuReference.menuSystems == nullptr || !IsOpen()) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> current = ReadEvent();
    // Checked against server time on every frame. The pre-game screen lies on top, so it goes back
    // first, and the return keeps the rest of the frame from working on an ended event.
    if (current == nullptr || !current->IsActive(TimeManager::ServerTimeUtc())) {
        // The festival is over: the screen leaves, and the pre-game screen over it too.
        if (PreGameMenu* preGame = menuReference.menuSystems->GetPreGameMenu(false);
            preGame != nullptr && preGame->IsOpen()) {
            preGame->Back();
        }
        if (gameModeMenu) {
            gameModeMenu->Back();
        }
        return;
    }
    // From here the panels and the other methods work on the progress just read, not on that of
    // the opening.
    mainEvent = current;
    const float deltaTime = engine::Time::Delta();
    if (menuReference.viewSemaphore != nullptr) {
        menuReference.viewSemaphore->Update(deltaTime);
    }
    if (IsBossArenaActive()) {
        bossArenaContainer->ManualUpdate();
    }
    if (WorldMenu* shell = MenuOf(menuReference.menuSystems->worldMenu, false)) {
        const ModalManager& modals = menuReference.menuSystems->modalManager;
        // Offers are held back while a modal of one of these three groups is showing. The result
        // is passed on each frame, so the hold ends with the modal.
        const bool blockOfferPopups = modals.IsModalShowingInGroup(ModalGroup::SlideUps) ||
                                      modals.IsModalShowingInGroup(ModalGroup::SlideDowns) ||
                                      modals.IsModalShowingInGroup(ModalGroup::Popups);
        // The arena has its own call, which takes no modal; overview and leaderboard share the
        // other and differ only by tracking id.
        if (IsBossArenaActive()) {
            shell->GetPopupsController().OnFestivalGroundsBossArenaMenu(blockOfferPopups, CurrentTrackingId());
        } else {
            shell->GetPopupsController().OnFestivalGroundsMenu(GetModal(), blockOfferPopups, CurrentTrackingId());
        }
    }
    if (scheduler.IsScheduled(deltaTime)) {
        UpdateTimeLeft();
    }
    // The panel's changed values are applied only with the overview up; changes made while another
    // body shows wait until the player is back there.
    if (IsOverviewActive() && menuReference.viewSemaphore != nullptr) {
        playerPanel->UpdateChangedValues(*menuReference.viewSemaphore);
    }
}

// The frame's test for leaving, given to it in Show, but not a pure query: with the arena up it
// moves the player to the overview and answers false. Calling it just to ask would close the
// arena.
bool FestivalGroundsMenu::CanBack() {
    if (!IsBossArenaActive()) {
        return true;
    }
    // Back from the arena leads to the overview, not out of the festival.
    FestivalEventState& state = State();
    // With -1 stored, the main tab and the next Show open the overview, and the next ToBossArena
    // of a real phase and world records its choice and drops the last played boss.
    state.lastOpenPhase = -1;
    state.lastOpenWorld = -1;
    ToOverview();
    bossArenaContainer->Close();
    return false;
}

void FestivalGroundsMenu::Back() {
    FestivalEventState& state = State();
    state.lastOpenPhase = -1;
    state.lastOpenWorld = -1;
    // The callback is moved out before it runs, so it fires at most once per Show, and one that
    // sets a new callback by calling Show does not have it cleared afterwards.
    std::function<void()> back = std::move(onBack);
    onBack = {};
    if (back) {
        back();
    }
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

void FestivalGroundsMenu::CleanupAfterClosing() {
    if (menuReference.soundPlayer != nullptr) {
        menuReference.soundPlayer->OnFestivalScreenExit();
    }
    // Banner, player panel, overview and leaderboard are all set up with this one group name, so
    // this releases the assets of the whole screen.
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    if (subscribedToLeaderboard && menuReference.userProgression != nullptr &&
        menuReference.userProgression->leaderboardProgression) {
        menuReference.userProgression->leaderboardProgression->onGetLeaderboard.Unsubscribe(
            this, &FestivalGroundsMenu::OnGetLeaderboard);
        subscribedToLeaderboard = false;
    }
    // OnFrame stops updating the semaphore once the screen is closed, so a lock still held is
    // released here.
    if (menuReference.viewSemaphore != nullptr) {
        menuReference.viewSemaphore->ReleaseIfLocked();
    }
    bossArenaContainer->Close();
    if (menuReference.menuSystems != nullptr) {
        if (TopBar* topBar = MenuOf(menuReference.menuSystems->topBar, false)) {
            topBar->ResetContext();
        }
    }
}

// Unlike Back, this neither runs the back callback nor resets the stored phase and world, so after
// a close from the arena the next Show opens that arena again.
void FestivalGroundsMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

// No flag of its own: the frame's state is the only record, so a menu without a frame never counts
// as open.
bool FestivalGroundsMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

}  // namespace grix
