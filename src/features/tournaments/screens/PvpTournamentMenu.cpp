/*
 * Runs the tournament screen: builds four sub-menus (join, pick bout, duel, leaderboard) and shows
 * the one that fits the player's record and the chosen tab. RefreshState makes that choice, and
 * the button handlers, sub-menu callbacks and game state syncs lead back to it. While the screen
 * is open, UpdateFrame polls for tier changes, tier rewards, pending results and the end of the
 * tournament. These steps share one view semaphore, so a sequence starts only if it gets the lock,
 * and its last step or callback must release it. Init must run before Show, and the live event is
 * looked up again by id as the progression data changes.
 */
#include "features/tournaments/screens/PvpTournamentMenu.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/inbox/logic/InboxProgression.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pregame/screens/PreGameMenuUnitSelector.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/tournaments/screens/PvpTournamentDuelMenu.h"
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"
#include "features/tournaments/screens/PvpTournamentJoinMenu.h"
#include "features/tournaments/screens/PvpTournamentLeaderboardMenu.h"
#include "features/tournaments/screens/PvpTournamentPickBoutMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalComponent.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopBarContext.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {
namespace {

// Wait between taking the lock for a tier change and putting the new tier in the header.
constexpr float kTierChangeDelaySeconds = 1;
constexpr float kTierPunchSeconds = 0.75f;
constexpr float kTierPunchScale = 2;
// Longer than the 0.75 second punch, so the lock is still held when the header's animation ends.
constexpr float kTierReleaseSeconds = 1;
constexpr float kClaimErrorReleaseSeconds = 1;
constexpr float kLootReleaseSeconds = 0.5f;
constexpr float kCurrencyReleaseSeconds = 1;
constexpr float kEndedReleaseSeconds = 0.5f;
constexpr double kLeaderboardStateCacheSeconds = 1;
constexpr const char* kNoBreak = "<nobr>";

// Copies the blueprint under the container and returns the wanted component of the copy. The
// container is switched on even when no instance comes back.
template <class T>
T* InstantiateInto(const Ref<Node>& blueprint, const Ref<Node>& container) {
    // The blueprint is a loaded asset that others instantiate too, so only the copy is shown.
    T* instance = RenderUtil::InstantiateBlueprint<T>(blueprint.Get(), container.Get());
    if (instance != nullptr) {
        instance->GetNode().SetActive(true);
    }
    container->SetActive(true);
    return instance;
}

/// The rule's text without its leading bullet, which the tooltip draws itself.
std::string WithoutBullet(const std::string& text) {
    // The cut is two chars long and falls after the tag if there is one: "<nobr>- Win" gives
    // "<nobr>Win", and "- Win" gives "Win". Text with nothing behind the bullet gives the bare tag
    // or an empty string, so substr is not called with a position past the end.
    const std::string noBreak = kNoBreak;
    if (text.starts_with(noBreak)) {
        return text.size() > noBreak.size() + 2 ? noBreak + text.substr(noBreak.size() + 2) : noBreak;
    }
    return text.size() > 2 ? text.substr(2) : std::string();
}

}  // namespace

PvpTournamentMenu::PvpTournamentMenu() = default;
PvpTournamentMenu::~PvpTournamentMenu() = default;

void PvpTournamentMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, duelMenuBlueprint, duelMenuContainer, joinMenuBlueprint, joinMenuContainer,
                leaderboardMenuBlueprint, leaderboardMenuContainer, pickBoutMenuBlueprint, pickBoutMenuContainer,
                duelMenuHeaderGroup, duelMenuHeaderText, tournamentEndText, tournamentActiveGroup, tournamentEndedGroup,
                boutToggle, leaderboardToggle, tierInfoInTooltipText, extraTextOnTooltip, tierTooltip, storeButton);
    GRIX_METHODS(archive, OnShowLeaderboardButton, OnShowBoutButton, OnBoutToggle, OnLeaderboardToggle,
                 OnTierInfoButton, OnTierInfoClose, OnBackButton);
}

// Builds the sub-menus and wires their callbacks to RefreshState. Show, Close and the state
// queries rely on the pointers set here.
void PvpTournamentMenu::Init(const MenuReference& newMenuReference, HeroGearManager* newHeroGearManager) {
    menuReference = newMenuReference;
    // The screen's own copy of the reference carries its own semaphore, so the duel and pick bout
    // menus, which get this copy, share the lock with the sequences here. It must be set before
    // they are initialised.
    menuReference.viewSemaphore = &viewSemaphore;
    heroGearManager = newHeroGearManager;
    // Sits on the same node as this component. It is fetched first because its asset bundle group
    // is handed to the duel and pick bout menus below.
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    const std::string group = gameModeMenu->menuAssetBundleGroup;

    joinMenu = InstantiateInto<PvpTournamentJoinMenu>(joinMenuBlueprint, joinMenuContainer);
    joinMenu->Init(*menuReference.menuSetup, *menuReference.gameConfig, *menuReference.userProgression,
                   *menuReference.menuSystems, nullptr, Bind(this, [this] { RefreshState(false, false); }));
    leaderboardMenu = InstantiateInto<PvpTournamentLeaderboardMenu>(leaderboardMenuBlueprint, leaderboardMenuContainer);
    leaderboardMenu->Init(*menuReference.universe, *menuReference.menuSetup, *menuReference.menuSystems,
                          *menuReference.userProgression, menuReference.settings, viewSemaphore,
                          *menuReference.gameConfig);
    duelMenu = InstantiateInto<PvpTournamentDuelMenu>(duelMenuBlueprint, duelMenuContainer);
    // The duel menu gets two callbacks: the first picks the fitting view again, the second passes
    // forceClose and so leaves the whole screen.
    duelMenu->Init(menuReference, Bind(this, [this] { RefreshState(false, false); }),
                   Bind(this, [this] { RefreshState(false, true); }), viewSemaphore, group);
    pickBoutMenu = InstantiateInto<PvpTournamentPickBoutMenu>(pickBoutMenuBlueprint, pickBoutMenuContainer);
    pickBoutMenu->Init(menuReference, group);

    const std::pair<engine::Toggle*, const char*> captions[] = {
        {boutToggle.Get(), "tournament/tournament_tab_bouts"},
        {leaderboardToggle.Get(), "tournament/tournament_tab_leaderboard"}};
    for (const auto& [toggle, term] : captions) {
        if (auto* caption = toggle->GetNode().GetComponentInChildren<engine::Label>(true)) {
            Localize::Of(*caption).SetTerm(term);
        }
    }
    // The top bar goes back to its own look as the tournament closes.
    gameModeMenu->Init(*menuReference.menuSystems, menuReference.soundPlayer, Bind(this, [this] {
        if (TopBar* topBar = MenuOf(menuReference.menuSystems->topBar, false)) {
            topBar->ResetContext();
        }
    }));
    // Paired with the Unsubscribe in OnDestroy; without that, the event would go on calling a
    // destroyed screen.
    GlobalEvents::onGameStateSynced.Subscribe(this, &PvpTournamentMenu::OnGameStateSynchronized);
}

void PvpTournamentMenu::OnDestroy() {
    GlobalEvents::onGameStateSynced.Unsubscribe(this, &PvpTournamentMenu::OnGameStateSynchronized);
}

// Opens the screen on the bout tab for the given event. It also runs again after a loot sequence,
// so it resets the per-visit flags itself instead of counting on a fresh object.
void PvpTournamentMenu::Show(std::function<void()> newOnClose, std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    const GameConfig& gameConfig = *menuReference.gameConfig;
    UserProgressionData& data = menuReference.userProgression->userProgressionData;
    if (storeButton) {
        storeButton->GetNode().SetActive(gameConfig.pvpDailyRewardsEnabled);
    }
    liveEvent = std::move(newLiveEvent);
    onClose = std::move(newOnClose);
    waitingForResults = false;
    showRewardSequenceForTierUpReward = false;
    gameModeMenu->Show(Bind(this,
                            [this] {
                                // Moved into a local before the call, so a callback that shows
                                // this screen again can store a new onClose without destroying the
                                // function that is still running.
                                if (std::function<void()> closed = std::move(onClose)) {
                                    closed();
                                }
                            }),
                       [this] {
                           // Answers false only while the world menu exists and its tutorial
                           // manager is showing a tutorial; with no world menu or no manager it
                           // answers true.
                           const WorldMenu* worldMenu = MenuOf(menuReference.menuSystems->worldMenu, false);
                           const WorldFtueTutorialManager* tutorials =
                               worldMenu != nullptr ? worldMenu->GetWorldFtueTutorialManager() : nullptr;
                           const bool tutorialShowing = tutorials != nullptr && tutorials->IsShowingTutorial();
                           return !tutorialShowing;
                       });
    // RefreshState reads the tab from boutToggle, so both toggles must be set before the call
    // below.
    boutToggle->SetOnSilently(true);
    leaderboardToggle->SetOnSilently(false);
    if (storeButton && gameConfig.pvpDailyRewardsEnabled) {
        storeButton->Show(GameMode::HeroChallenge, gameConfig, data, *menuReference.menuSetup,
                          *menuReference.menuSystems, gameModeMenu->menuAssetBundleGroup, Rarity::Poor);
    }
    UpdateEndTime();
    RefreshState(false, false);
    // RefreshState goes back at once when the event is null, gone from the list or without a hero
    // challenge, and the rest of the set-up is then skipped.
    if (!IsOpen()) {
        return;
    }

    if (liveEvent != nullptr && liveEvent->heroChallenge != nullptr && HasLiveEventInList()) {
        if (TopBar* topBar = MenuOf(menuReference.menuSystems->topBar, false)) {
            topBar->SetContext(TopBarContext::HeroChallenge, Rarity::Common);
        }
        // The header starts with the tier that the tournament state deems visible, not one worked
        // out here. A later change goes through CheckTierChange, which asks the same state and
        // animates the label.
        SetPlayerTier(menuReference.menuSystems->states.tournament.GetVisibleTier(*liveEvent));
        if (tierInfoInTooltipText) {
            StringReplaceParameters parameters;
            parameters.AddParameter("num_tiers", kNumTiers);
            tierInfoInTooltipText->SetText(
                LocalizationUtil::GetString("term:tournament/tournament_tooltip_tier_description", parameters));
        }
        if (extraTextOnTooltip) {
            // Events whose bouts are a single match have their own wording. Without a bout config
            // the normal rule is used.
            const bool fast =
                liveEvent->heroChallenge->boutConfig && liveEvent->heroChallenge->boutConfig->numMatches == 1;
            extraTextOnTooltip->SetText(
                WithoutBullet(LocalizationUtil::GetString(fast ? "term:tournament/tournament_rules_rule_5_1_fast"
                                                               : "term:tournament/tournament_rules_rule_5_1")));
        }
        menuReference.userProgression->leaderboardProgression->RequestLeaderboardState(
            liveEvent->leaderboardId, TimeSpan::FromSeconds(kLeaderboardStateCacheSeconds));
    }
    // Runs the checks now, so a waiting reward or an ended tournament need not wait for the next
    // OnFrame.
    UpdateFrame();
}

bool PvpTournamentMenu::HasLiveEventInList() const {
    return liveEvent != nullptr && menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(
                                       liveEvent->liveEventId, false) != nullptr;
}

// Sets the countdown and swaps the active and ended groups. A null event counts as not running, so
// the ended group shows. Called from Show and then about once a second from UpdateFrame.
void PvpTournamentMenu::UpdateEndTime() {
    const DateTime now = TimeManager::ServerTimeUtc();
    const bool running = liveEvent != nullptr && !liveEvent->HasEnded(now);
    if (running && tournamentEndText) {
        // An event that has not ended but has no time slot shows a remaining time of zero.
        const TimeSpan left = liveEvent->activeTimeSlot ? liveEvent->activeTimeSlot->end - now : TimeSpan();
        StringReplaceParameters parameters;
        parameters.AddParameter("time", TimeStringUtil::GetPrimaryTimeLeft(left));
        tournamentEndText->SetText(LocalizationUtil::GetString("term:tournament/tournament_ends_in", parameters));
    }
    SceneNodeExtensions::SetActiveNullSafe(tournamentActiveGroup.Get(), running);
    SceneNodeExtensions::SetActiveNullSafe(tournamentEndedGroup.Get(), !running);
}

// Picks the view from the tab, the player's record and the event's state. `showEventEndedOnBout`
// shows the duel menu's ended notice instead, and `forceClose` leaves the screen. It may replace
// `liveEvent`, even with null, so callers must not keep references into the old event across this
// call.
void PvpTournamentMenu::RefreshState(bool showEventEndedOnBout, bool forceClose) {
    // Sub-menu and popup callbacks can arrive after the screen was hidden; they must not switch
    // views or go back then.
    if (!GetNode().IsActiveInHierarchy()) {
        return;
    }
    if (liveEvent == nullptr || forceClose) {
        gameModeMenu->Back();
        return;
    }
    const bool boutTab = boutToggle->IsOn();
    // The progression data may hold a different object for this event by now, or none. The lookup
    // by id gets the current one, which is why null is tested again below.
    liveEvent =
        menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    // Stands before the null test, so the ended notice can show even when the event has already
    // left the list.
    if (showEventEndedOnBout) {
        duelMenu->ShowChallengeEnded();
        return;
    }
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr) {
        gameModeMenu->Back();
        return;
    }
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    const bool joined = record.HasJoined();
    const bool activeBout = record.HasActiveBout();
    const bool claimed = liveEvent->claimed;
    // Over by the clock, or early because there are no rewards left to claim.
    const bool ended = liveEvent->HasEnded(TimeManager::ServerTimeUtc()) ||
                       liveEvent->IsAllHeroChallengeOverBecauseAllRewardsClaimed();

    if (boutTab) {
        leaderboardMenu->Close();
    }
    // With the bout tab on and the player joined, an active bout shows the duel menu, even after
    // the end. Without one the pick bout menu shows, but only while the event is unclaimed and
    // running.
    duelMenu->GetNode().SetActive(joined && boutTab && activeBout);
    SceneNodeExtensions::SetActiveNullSafe(duelMenuHeaderGroup.Get(), joined && boutTab);
    pickBoutMenu->GetNode().SetActive(joined && boutTab && !activeBout && !(claimed || ended));

    // The leaderboard tab does not depend on joined, claimed or ended, so it is settled before
    // those cases.
    if (!boutTab) {
        joinMenu->GetNode().SetActive(false);
        ShowLeaderboard();
        return;
    }
    if (!claimed && !ended) {
        if (joined) {
            joinMenu->GetNode().SetActive(false);
            if (activeBout) {
                ShowBouts();
            } else {
                ShowPickBoutMenu();
            }
        } else {
            joinMenu->GetNode().SetActive(true);
            ShowJoinMenu();
        }
        return;
    }
    // From here the event is claimed or ended. A joined player with an active bout sees the duel
    // menu; one without a bout whose result is unclaimed sees the join menu; one who never joined,
    // or who has claimed and has no bout, is sent back.
    joinMenu->GetNode().SetActive(!activeBout);
    if (joined && activeBout) {
        ShowBouts();
    } else if (joined && !claimed) {
        ShowJoinMenu();
    } else {
        gameModeMenu->Back();
    }
}

// Writes the tier into the duel header. The tier comes as text and goes into the localized string
// unchanged.
void PvpTournamentMenu::SetPlayerTier(const std::string& playerTier) {
    if (!duelMenuHeaderText) {
        return;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("number", playerTier);
    duelMenuHeaderText->SetText(
        LocalizationUtil::GetString("term:tournament/tournament_pick_bout_tier_header", parameters));
}

void PvpTournamentMenu::ShowJoinMenu() {
    joinMenu->Show(liveEvent);
}

void PvpTournamentMenu::ShowBouts() {
    boutToggle->SetOnSilently(true);
    leaderboardToggle->SetOnSilently(false);
    duelMenu->Show(liveEvent);
    SceneNodeExtensions::SetActiveNullSafe(duelMenuHeaderGroup.Get(), true);
}

// The potential power is worked out anew on each showing, since it depends on the player's current
// progression. The callback refreshes, so a newly picked bout leads on to the duel menu.
void PvpTournamentMenu::ShowPickBoutMenu() {
    const int power = HeroChallengeProgressionData::GetPotentialBoutPower(
        *menuReference.gameConfig, menuReference.userProgression->userProgressionData);
    pickBoutMenu->Show(power, liveEvent, Bind(this, [this] { RefreshState(false, false); }));
}

void PvpTournamentMenu::ShowLeaderboard() {
    viewSemaphore.ReleaseIfLocked();
    leaderboardMenu->Show(liveEvent);
}

bool PvpTournamentMenu::IsJoinMenuShowing() const {
    return joinMenu != nullptr && joinMenu->GetNode().IsActive();
}

// Narrower than IsJoinMenuShowing: the join menu also shows to joined players after the end, so
// the menu itself is asked whether joining is possible now.
bool PvpTournamentMenu::IsJoinOffered() const {
    return IsJoinMenuShowing() && joinMenu->CanJoinNow();
}

bool PvpTournamentMenu::IsPickBoutMenuShowing() const {
    return pickBoutMenu != nullptr && pickBoutMenu->GetNode().IsActive();
}

bool PvpTournamentMenu::IsBoutMenuShowing() const {
    return duelMenu != nullptr && duelMenu->GetNode().IsActive();
}

bool PvpTournamentMenu::IsLeaderboardShowing() const {
    return leaderboardMenu != nullptr && leaderboardMenu->GetNode().IsActive();
}

// Switches to the leaderboard tab. The toggles change first because RefreshState takes the tab
// from them; pressing again while the board shows does nothing.
void PvpTournamentMenu::OnShowLeaderboardButton() {
    if (IsLeaderboardShowing()) {
        return;
    }
    boutToggle->SetOnSilently(false);
    leaderboardToggle->SetOnSilently(true);
    RefreshState(false, false);
    // RefreshState can return before it reaches the line that hides the duel menu, so it is hidden
    // here as well.
    duelMenu->GetNode().SetActive(false);
}

// The early return covers only the duel menu. With the join or pick bout menu showing, a press
// runs the refresh again.
void PvpTournamentMenu::OnShowBoutButton() {
    if (IsBoutMenuShowing()) {
        return;
    }
    boutToggle->SetOnSilently(true);
    leaderboardToggle->SetOnSilently(false);
    RefreshState(false, false);
}

// Only the toggle being switched on acts. The one switched off is ignored, so one change of tab
// leads to one refresh.
void PvpTournamentMenu::OnBoutToggle(bool on) {
    if (on) {
        OnShowBoutButton();
    }
}

void PvpTournamentMenu::OnLeaderboardToggle(bool on) {
    if (on) {
        OnShowLeaderboardButton();
    }
}

void PvpTournamentMenu::OnTierInfoButton() {
    SceneNodeExtensions::SetActiveNullSafe(tierTooltip.Get(), true);
}

void PvpTournamentMenu::OnTierInfoClose() {
    SceneNodeExtensions::SetActiveNullSafe(tierTooltip.Get(), false);
}

void PvpTournamentMenu::OnBackButton() {
    gameModeMenu->Back();
}

// Does nothing before Init has found the game mode menu. The queries below test for the same case.
void PvpTournamentMenu::Close() {
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

// The const_cast lets this getter stay const while it calls GetModalComponent on the game mode
// menu.
const AModal* PvpTournamentMenu::GetModal() const {
    return gameModeMenu ? const_cast<GameModeMenu&>(*gameModeMenu).GetModalComponent() : nullptr;
}

bool PvpTournamentMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

void PvpTournamentMenu::OnFrame() {
    if (IsOpen()) {
        UpdateFrame();
    }
}

// The polling step, called by OnFrame while the screen is open and once by Show. The order
// matters: tier changes and rewards get their try at the lock before the wait for results and the
// end of the tournament.
void PvpTournamentMenu::UpdateFrame() {
    // Updated ahead of the loading test, so the delays given to Release go on counting while
    // something loads.
    viewSemaphore.Update(engine::Time::Delta());
    if (Loader::IsLoading()) {
        return;
    }
    if (IsBoutMenuShowing()) {
        duelMenu->UpdateDuelMenu();
    }
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr) {
        return;
    }
    // The countdown and the tier change need no more than a check a second; the reward and end
    // checks below run on every pass.
    if (oncePerSecond.IsScheduled(engine::Time::Delta())) {
        UpdateEndTime();
        CheckTierChange();
    }
    CheckTierReward();
    const HeroChallengeLeaderboardState state = liveEvent->heroChallenge->GetHeroChallengeLeaderboardState(*liveEvent);
    if (state == HeroChallengeLeaderboardState::CalculatingResult) {
        // The flag records that this wait owns the lock. If another sequence holds it, the flag
        // stays false and the next frame tries again; once the state is no longer
        // CalculatingResult, only a lock taken here is released.
        if (!waitingForResults && viewSemaphore.Lock()) {
            waitingForResults = true;
        }
    } else if (waitingForResults) {
        waitingForResults = false;
        viewSemaphore.Release();
    }
    CheckTournamentOver();
}

void PvpTournamentMenu::CheckTierChange() {
    std::string newTier;
    // The tier is tested first, so the lock is taken only when there is a change to show.
    // TierChangeSequence then owns the lock and releases it.
    if (!menuReference.menuSystems->states.tournament.HasTierChanged(*liveEvent, newTier) || !viewSemaphore.Lock()) {
        return;
    }
    StartRoutine(TierChangeSequence(newTier));
}

// The tier is taken by value because the coroutine outlives CheckTierChange, whose local string is
// gone by the time the wait ends.
engine::Routine PvpTournamentMenu::TierChangeSequence(std::string newTier) {
    co_await engine::Wait::Seconds(kTierChangeDelaySeconds);
    SetPlayerTier(newTier);
    if (duelMenuHeaderText) {
        // The punch is an amount on top of the normal scale, so a peak factor of 2 gives 2 - 1 = 1
        // on each axis.
        const float punch = kTierPunchScale - 1;
        engine::Tweens::PunchScale(duelMenuHeaderText->GetNode(), {punch, punch, punch}, kTierPunchSeconds);
    }
    viewSemaphore.Release(kTierReleaseSeconds);
}

// Offers the next claimable reward of the first score lane in the tier-up popup. The lock taken
// here stays held through the claim and is released in OnTierRewardClaimed or at the end of the
// loot sequence.
void PvpTournamentMenu::CheckTierReward() {
    const ScoreRewardsProgressionData* lane = liveEvent->GetScoreRewards(0);
    if (lane == nullptr || !lane->HasClaimableRewards()) {
        return;
    }
    TierUpPopup* popup = menuReference.menuSystems->PvpTournamentTierUpPopup();
    // Lock comes last in the condition, so a missing or already open popup does not leave the
    // semaphore locked.
    if (popup == nullptr || popup->IsOpen() || !viewSemaphore.Lock()) {
        return;
    }
    popup->Show(Bind(this, [this] { OnClaimTierReward(); }), {}, {}, lane->PeekClaim()->reward, GameMode::HeroChallenge,
                {}, 0, gameModeMenu->menuAssetBundleGroup, kTierUpTrackingId);
    if (popup->ratingText) {
        int pointsOnTier = 0;
        int tierIndex = 0;
        bool overflow = false;
        lane->GetPointsOnTier(liveEvent->heroChallenge->score.points, pointsOnTier, tierIndex, overflow);
        // The index is checked before use. With five tiers, index 2 shows the score of tiers[2];
        // an overflow, a negative index or index 5 shows "-".
        const bool inTiers = tierIndex >= 0 && tierIndex < static_cast<int>(lane->tiers.size());
        popup->ratingText->SetText(overflow || !inTiers
                                       ? std::string("-")
                                       : std::to_string(lane->tiers[static_cast<size_t>(tierIndex)].score));
    }
    gameModeMenu->AddSubModal(popup->GetNode(), [popup] { popup->Close(); });
}

void PvpTournamentMenu::OnClaimTierReward() {
    if (liveEvent == nullptr) {
        return;
    }
    // Set before the request, so that it is already in place when the answer comes. OnDisable and
    // Show clear it, which marks an answer from an earlier visit as not to be played.
    showRewardSequenceForTierUpReward = true;
    menuReference.userProgression->liveEventsProgression->scoreRewards.ClaimTierReward(
        *liveEvent, Bind(this, [this](std::shared_ptr<RewardResult> result, const MaybeError& error) {
            OnTierRewardClaimed(std::move(result), error.has_value());
        }));
}

// Closes the popup and plays the reward: loot opening for a chest or for items not led by the
// tournament currency, a top bar effect when the currency comes first. Each path past the flag
// test must release the lock, or no later sequence could start.
void PvpTournamentMenu::OnTierRewardClaimed(std::shared_ptr<RewardResult> result, bool failed) {
    MenuSystems& menuSystems = *menuReference.menuSystems;
    if (TierUpPopup* popup = MenuOf(menuSystems.pvpTournamentTierUpPopup, false)) {
        popup->Close();
    }
    // OnDisable drops the lock when it clears the flag, so an answer that comes after the screen
    // was hidden has nothing to release.
    if (!showRewardSequenceForTierUpReward) {
        return;
    }
    if (failed || result == nullptr) {
        // If the reward is still claimable after a failure, CheckTierReward offers it again once
        // the lock is free.
        viewSemaphore.Release(kClaimErrorReleaseSeconds);
        return;
    }
    const std::vector<ItemAmountConfig>& items = result->everything.items;
    const ItemConfig* pvpCurrency = menuReference.gameConfig->standardItems.pvpCurrency;
    // Only the first item decides. Currency alone gives true and skips the loot menu; a hero
    // followed by currency gives false and opens it. A chest opens it in either case.
    const bool currencyFirst = !items.empty() && items.front().item != nullptr && items.front().item == pvpCurrency;
    if (result->chestResult != nullptr || (!items.empty() && !currencyFirst)) {
        LootOpeningMenu* loot = menuSystems.GetLootOpeningMenu();
        if (loot == nullptr) {
            viewSemaphore.Release(kLootReleaseSeconds);
            return;
        }
        if (PostGameBackdrop* backdrop = menuSystems.GetPostGameBackdrop()) {
            backdrop->ShowModal(false, {}, std::nullopt, false, ModalGroup::SlideUps, 450);
        }
        if (TopBar* topBar = MenuOf(menuSystems.topBar, false)) {
            topBar->Close();
        }
        loot->Show(result,
                   Bind(this,
                        [this] {
                            // The lock is held for the whole loot sequence and released only as it
                            // closes, so no tier or end popup from this screen comes up over it.
                            viewSemaphore.Release(kLootReleaseSeconds);
                            MenuSystems& menus = *menuReference.menuSystems;
                            if (PostGameBackdrop* shown = menus.GetPostGameBackdrop(false)) {
                                shown->Close();
                            }
                            if (TopBar* bar = MenuOf(menus.topBar, false)) {
                                bar->Show();
                            }
                            // Reopens the screen from the start, on the bout tab. Both members are
                            // copied into the parameters first, so Show can assign to them while
                            // it runs.
                            Show(onClose, liveEvent);
                        }),
                   true, false, ModalGroup::SlideUps, true, false);
        return;
    }
    if (currencyFirst) {
        menuReference.userProgression->inboxProgression->ClaimRewardResult(result);
        TopBar* topBar = MenuOf(menuSystems.topBar, false);
        const TierUpPopup* popup = MenuOf(menuSystems.pvpTournamentTierUpPopup, false);
        if (topBar != nullptr && pvpCurrency->asset != nullptr) {
            // The effect starts from the popup's reward locator if there is one, otherwise from
            // this screen's node.
            const Node* from = popup != nullptr && popup->rewardLocator ? popup->rewardLocator.Get() : &GetNode();
            topBar->WillTriggerReward(*pvpCurrency->asset, items.front().amount);
            topBar->TriggerReward(*pvpCurrency->asset, items.front().amount, from->Position());
        }
    }
    // Reached by the currency path, with or without a top bar effect, and by a result with neither
    // chest nor items.
    viewSemaphore.Release(kCurrencyReleaseSeconds);
}

// Tells the player once that the tournament is over: by the ended popup, or by a message if the
// pre-game screen is open.
void PvpTournamentMenu::CheckTournamentOver() {
    if (liveEvent->claimed) {
        return;
    }
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    const ScoreRewardsProgressionData* lane = liveEvent->GetScoreRewards(0);
    const HeroChallengeLeaderboardState state = record.GetHeroChallengeLeaderboardState(*liveEvent);
    // CalculatingResult is not among these, so the end is held back until the board's result is
    // known or there is no board.
    const bool resultsKnown = state == HeroChallengeLeaderboardState::ResultReady ||
                              state == HeroChallengeLeaderboardState::ResultClaimed ||
                              state == HeroChallengeLeaderboardState::NoLeaderboard;
    // A claimable tier reward also holds back the end by the clock, so CheckTierReward pays it out
    // first. When all rewards are claimed, the end comes at once, whatever the clock or the board
    // says.
    const bool over = ((lane == nullptr || !lane->HasClaimableRewards()) && resultsKnown &&
                       liveEvent->HasEnded(TimeManager::ServerTimeUtc())) ||
                      liveEvent->IsAllHeroChallengeOverBecauseAllRewardsClaimed();
    if (over) {
        if (!record.HasJoined()) {
            // `record` points into the event that RefreshState may replace, so nothing may read it
            // after this call; hence the return.
            RefreshState(false, false);
            return;
        }
        MenuSystems& menuSystems = *menuReference.menuSystems;
        PreGameMenu* preGame = menuSystems.GetPreGameMenu(false);
        // A pre-game screen that is already closing counts as gone, so the popup is used and not
        // the message.
        const bool preGameOpen = preGame != nullptr && preGame->IsOpen() && !preGame->IsClosing();
        if (!preGameOpen) {
            PvpTournamentEndedPopup* popup = menuSystems.GetPvpTournamentEndedPopup();
            if (popup != nullptr && !popup->IsOpen() && viewSemaphore.Lock()) {
                // Read now and captured by value, since the event may have been replaced by the
                // time the popup closes. True makes the refresh show the duel menu's ended notice;
                // false lets it choose the view from the record.
                const bool hadBout = record.HasActiveBout();
                if (PurchasePopup* purchase = menuSystems.GetPurchasePopup(false);
                    purchase != nullptr && purchase->IsOpen()) {
                    purchase->Back(false);
                }
                if (PlayerProfileMenu* profile = menuSystems.GetPlayerProfileMenu(false);
                    profile != nullptr && profile->IsOpen()) {
                    profile->Back();
                }
                popup->Show(liveEvent, record.GetChallengeEndedReward(*liveEvent), Bind(this, [this, hadBout] {
                                viewSemaphore.Release(kEndedReleaseSeconds);
                                RefreshState(hadBout, false);
                            }));
            }
        } else if (MessagePopup* message = menuSystems.GetMessagePopup(); message != nullptr && !message->IsOpen()) {
            // The message stands alone over the pre-game screen, which its OK then sends back.
            if (UnitSelectMenu& picker = preGame->GetUnitSelector().GetUnitSelectMenu(); picker.IsOpen()) {
                picker.Back();
            }
            if (UnitInfoPopup* unitInfo = menuSystems.GetUnitInfoPopup(false);
                unitInfo != nullptr && unitInfo->IsOpen()) {
                unitInfo->Back();
            }
            message->Show(LocalizationUtil::GetString("term:tournament/tournament_status_inactive_message"), false,
                          Bind(this,
                               [this] {
                                   // Looked up again because the message may be answered much
                                   // later, when the pointer found above may no longer hold.
                                   if (PreGameMenu* shown = menuReference.menuSystems->GetPreGameMenu(false)) {
                                       shown->Back();
                                   }
                               }),
                          {}, true, "buttons/ok");
        }
    }
    // The arena's store lesson is not told here: it speaks of the arena's medals and trophies and of the arena's store,
    // while this screen's store sells for the tournament's coins, which its top bar counts, and its own lesson shows
    // in that store. The arena's screen tells it.
}

// After a sync the event is looked up by id again, so the screen does not go on showing an old
// object. A hidden screen skips this, as Show is given its event anew.
void PvpTournamentMenu::OnGameStateSynchronized() {
    if (!GetNode().IsActiveInHierarchy() || liveEvent == nullptr) {
        return;
    }
    liveEvent =
        menuReference.userProgression->userProgressionData.liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    // If the event has left the list, the pointer is null here and RefreshState goes back.
    RefreshState(false, false);
}

// Frees the lock of any sequence cut short by hiding, so that it does not block the next visit,
// and marks a pending tier claim as not to be played.
void PvpTournamentMenu::OnDisable() {
    viewSemaphore.ReleaseIfLocked();
    showRewardSequenceForTierUpReward = false;
}

}  // namespace grix
