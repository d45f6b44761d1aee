/*
 * Drives the guild challenge panel of the game modes screen. UpdateState derives one panel state
 * from guild membership, guild state, chest and challenge phase, and SwitchToState passes it to
 * the toggle, which activates the matching face, calls its OnShow and calls OnHide on the others.
 * Faces draw from the live event they are given; the duels face also listens for state changes
 * while it is shown. Init must come before Setup, and Clear hides the faces before the progression
 * records go. A debug state or a chosen challenge can replace the derived ones.
 */
#include "features/guildchallenge/screens/GuildChallengeSection.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "content/catalogue/Chest.h"
#include "content/world/DeepLink.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "features/debug/screens/DebugDropDown.h"
#include "features/debug/screens/GuildChallengeParticipationDebugView.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeProgressWidget.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

namespace {

/// The time left until the phase ends, never below zero.
TimeSpan UntilEndOf(GuildChallengePhase phase, const LiveEventProgressionData& liveEvent) {
    // Measured against server time, so a wrong clock on the device doesn't shift the countdown. A
    // phase that ended 5 s ago gives -5 s here and is returned as zero.
    const TimeSpan left =
        GuildChallengePhaseExtensions::GetPhaseEndDate(phase, &liveEvent) - TimeManager::ServerTimeUtc();
    return left < TimeSpan::Zero() ? TimeSpan::Zero() : left;
}

}  // namespace

// Adds the challenge's id to a drop-down entry; an entry without an id stands for no override.
struct GuildChallengeSection::GuildChallengeDebugOption : DebugOption {
    std::optional<std::string> guildChallengeId;
};

// The faces

void GuildChallengeGameModePanelStateBehaviour::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, state);
}

// Stores plain pointers, so the progression data and the setup have to outlive the face. The
// registry isn't needed here but is passed on for faces that override Init.
void GuildChallengeGameModePanelStateBehaviour::Init(LiveEventsProgressionData& liveEvents,
                                                     const GuildProgressionData& guild, const MenuSetup& setup,
                                                     MenuSystems& /*menus*/) {
    liveEventsProgressionData = &liveEvents;
    guildProgressionData = &guild;
    menuSetup = &setup;
}

// Compares just the two team scores. If either event or its challenge is missing there is nothing
// to compare, and the answer is no change.
bool GuildChallengeGameModePanelStateBehaviour::HasOwnScoreOrOpponentScoreChanged(
    const LiveEventProgressionData* currentLiveEvent, const LiveEventProgressionData* newLiveEvent) {
    if (currentLiveEvent == nullptr || newLiveEvent == nullptr || currentLiveEvent->guildChallenge == nullptr ||
        newLiveEvent->guildChallenge == nullptr) {
        return false;
    }
    const GuildChallengeProgressionData& current = *currentLiveEvent->guildChallenge;
    const GuildChallengeProgressionData& next = *newLiveEvent->guildChallenge;
    return current.ownTeam.score != next.ownTeam.score || current.opponentTeam.score != next.opponentTeam.score;
}

void GuildChallengeGameModePanelPhase1PreparationBehaviour::Describe(Archive& archive) {
    GuildChallengeGameModePanelStateBehaviour::Describe(archive);
    GRIX_FIELDS(archive, timer);
}

// Without a challenge the timer is left as it is, because there is no phase end to count to.
void GuildChallengeGameModePanelPhase1PreparationBehaviour::OnShow(
    const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    if (liveEvent != nullptr && liveEvent->guildChallenge != nullptr) {
        timer->ShowCountdown(UntilEndOf(GuildChallengePhase::Preparation, *liveEvent), CooldownClock::SingleLineFormat);
    }
}

// Also called on faces that weren't shown, so stopping a timer that isn't running has to be
// harmless.
void GuildChallengeGameModePanelPhase1PreparationBehaviour::OnHide() {
    timer->Stop();
}

void GuildChallengeGameModePanelPhase2DuelsBehaviour::Describe(Archive& archive) {
    GuildChallengeGameModePanelStateBehaviour::Describe(archive);
    GRIX_FIELDS(archive, guildChallengeProgressWidget, timer);
}

// The base Init has to run too: it stores the live events that OnShow subscribes to.
void GuildChallengeGameModePanelPhase2DuelsBehaviour::Init(LiveEventsProgressionData& liveEvents,
                                                           const GuildProgressionData& guild, const MenuSetup& setup,
                                                           MenuSystems& menus) {
    GuildChallengeGameModePanelStateBehaviour::Init(liveEvents, guild, setup, menus);
    guildChallengeProgressWidget->Init(setup, menus, false);
}

// Names the phase whose end OnShow's timer counts to. It is an int that OnShow casts back to the
// enum.
int GuildChallengeGameModePanelPhase2DuelsBehaviour::CountedPhase() const {
    return static_cast<int>(GuildChallengePhase::Duels);
}

// Answers with its own phase, so the time left is that of the ending and not of the duels before
// it.
int GuildChallengeGameModePanelPhase2DuelsEndingBehaviour::CountedPhase() const {
    return static_cast<int>(GuildChallengePhase::DuelsEnding);
}

// Can run several times without an OnHide between, since the toggle calls it again when the scores
// change.
void GuildChallengeGameModePanelPhase2DuelsBehaviour::OnShow(const std::shared_ptr<LiveEventProgressionData>& event) {
    liveEvent = event;
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    Refresh();
    if (liveEventsProgressionData != nullptr) {
        // Dropped before it is added, so a repeated OnShow leaves one subscription and a change
        // refreshes the widget once.
        liveEventsProgressionData->onGuildChallengeStateChanged.Unsubscribe(this);
        liveEventsProgressionData->onGuildChallengeStateChanged.Subscribe(this, [this] { Refresh(); });
        subscribed = true;
    }
    // The countdown is started here and not in Refresh, so a change of score by itself redraws the
    // widget and leaves the timer running.
    timer->ShowCountdown(UntilEndOf(static_cast<GuildChallengePhase>(CountedPhase()), *liveEvent),
                         CooldownClock::SingleLineFormat);
}

// Runs from OnShow and from the state event. The challenge may have gone from the event in the
// meantime, hence the check on each call.
void GuildChallengeGameModePanelPhase2DuelsBehaviour::Refresh() {
    if (liveEvent == nullptr || liveEvent->guildChallenge == nullptr) {
        return;
    }
    const GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    // Remembered for HasDataChanged: after a refresh by the state event the stored scores match
    // the record, and the next update doesn't show the face again.
    shownOwnScore = record.ownTeam.score;
    shownOpponentScore = record.opponentTeam.score;
    // Measured anew with each record: a state or a synchronisation replaces it with the line-ups' scores as they stand.
    guildChallengeProgressWidget->Init2(record.CalculateAverageScoreToGetFromAnyBattle());
    guildChallengeProgressWidget->Show(record);
}

void GuildChallengeGameModePanelPhase2DuelsBehaviour::OnHide() {
    timer->Stop();
    Unsubscribe();
}

// A face destroyed while shown gets its subscription removed here, as the handler holds this
// object.
void GuildChallengeGameModePanelPhase2DuelsBehaviour::OnDestroy() {
    Unsubscribe();
}

void GuildChallengeGameModePanelPhase2DuelsBehaviour::Unsubscribe() {
    // Only while shown: the section's Clear hides every face before the records can go.
    if (subscribed && liveEventsProgressionData != nullptr) {
        liveEventsProgressionData->onGuildChallengeStateChanged.Unsubscribe(this);
    }
    subscribed = false;
}

// The toggle asks this for the active face when nothing else has changed; a yes makes it call
// OnShow again.
bool GuildChallengeGameModePanelPhase2DuelsBehaviour::HasDataChanged(
    const std::shared_ptr<LiveEventProgressionData>& event) {
    // The record is replaced whole by each new message, so the scores shown are what is compared.
    if (event == nullptr || event->guildChallenge == nullptr) {
        return false;
    }
    // For another event object the two records are compared with each other.
    if (liveEvent != event) {
        return HasOwnScoreOrOpponentScoreChanged(liveEvent.get(), event.get());
    }
    // With the same event object both sides would be the same record and could not differ, so the
    // scores last drawn are used. Drawn at 10 to 8 and now 11 to 8, it answers yes.
    return event->guildChallenge->ownTeam.score != shownOwnScore ||
           event->guildChallenge->opponentTeam.score != shownOpponentScore;
}

void GuildChallengeGameModePanelGuildChallengeRewardAvailableBehaviour::Describe(Archive& archive) {
    GuildChallengeGameModePanelStateBehaviour::Describe(archive);
    GRIX_FIELDS(archive, chestLocator);
}

// Ignores the live event and takes the oldest unclaimed score reward from the guild, so it can
// show a chest when no challenge is running.
void GuildChallengeGameModePanelGuildChallengeRewardAvailableBehaviour::OnShow(
    const std::shared_ptr<LiveEventProgressionData>& /*liveEvent*/) {
    const std::shared_ptr<const Reward> reward =
        guildProgressionData != nullptr ? guildProgressionData->GetOldestGuildChallengeScoreReward() : nullptr;
    const Chest* chest = reward != nullptr ? RewardExtension::GetChestVisuals(*reward) : nullptr;
    // Without a reward or its visuals no model is built.
    if (chest == nullptr) {
        return;
    }
    // OnShow may run again without an OnHide, and the earlier model would then stand beside the
    // new one.
    RenderUtil::DestroyChildren(chestLocator.Get());
    chestSceneNode = RenderUtil::InstantiateBlueprint(chest->blueprintReference, assetBundleGroup, chestLocator.Get());
    if (chestSceneNode != nullptr) {
        chestSceneNode->SetActive(true);
        chestSceneNode->SetLocalScale(Vector3(1, 1, 1));
        chestSceneNode->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
}

// The models are destroyed and the pointer cleared before the group's assets are unloaded, so
// nothing made from them is left in the locator.
void GuildChallengeGameModePanelGuildChallengeRewardAvailableBehaviour::OnHide() {
    RenderUtil::DestroyChildren(chestLocator.Get());
    chestSceneNode = nullptr;
    GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
}

// The toggle

void GuildChallengeGameModePanelStateToggleBehaviour::Describe(Archive& archive) {
    Component::Describe(archive);
}

// Collects the faces from the node's children, so a face placed elsewhere in the template isn't
// switched. Must run before Show and Clear, which go through this list.
void GuildChallengeGameModePanelStateToggleBehaviour::Init(LiveEventsProgressionData& liveEvents,
                                                           const GuildProgressionData& guild, const MenuSetup& setup,
                                                           MenuSystems& menus) {
    stateSceneNodes = GetNode().GetComponentsInChildren<GuildChallengeGameModePanelStateBehaviour>(true);
    for (GuildChallengeGameModePanelStateBehaviour* behaviour : stateSceneNodes) {
        behaviour->Init(liveEvents, guild, setup, menus);
    }
    // None makes the first Show of a real state count as a change, even if its face's node is
    // already active.
    lastActiveState = GuildGameModePanelState::None;
}

// Going from face A to face B among A, B and C calls OnHide on A and C and OnShow on B. Inactive
// faces are hidden again on each change, so OnHide must bear being called without an OnShow before
// it.
void GuildChallengeGameModePanelStateToggleBehaviour::Show(
    GuildGameModePanelState activeState, const std::shared_ptr<LiveEventProgressionData>& challengeEvent) {
    // Carried through the loop: it starts as whether the state differs and turns true when a node
    // had to be switched, which affects the faces that come after it.
    bool changed = activeState != lastActiveState;
    for (GuildChallengeGameModePanelStateBehaviour* behaviour : stateSceneNodes) {
        Node& node = behaviour->GetNode();
        const bool active = behaviour->state == activeState;
        if (node.IsActive() != active) {
            node.SetActive(active);
            changed = true;
        }
        if (active) {
            // An unchanged state with unchanged data leaves the face alone, so frequent updates
            // don't restart its timer or rebuild its models.
            if (changed || behaviour->HasDataChanged(challengeEvent)) {
                behaviour->OnShow(challengeEvent);
                changed = true;
            } else {
                changed = false;
            }
        } else if (changed) {
            behaviour->OnHide();
        }
    }
    lastActiveState = activeState;
}

// Hides every face, shown or not, which ends timers and subscriptions. The nodes keep their active
// flags.
void GuildChallengeGameModePanelStateToggleBehaviour::Clear() {
    for (GuildChallengeGameModePanelStateBehaviour* behaviour : stateSceneNodes) {
        behaviour->OnHide();
    }
}

// The section

void GuildChallengeSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, debugPanel, debugSelectionDropDown, StateToggleBehaviour, participationDebugView, redDot);
    GRIX_METHODS(archive, HandleOnClicked, OnNoGuildButtonClicked, OnNoConnectionButtonClicked, OnPhaseIButtonClicked,
                 OnPhaseIIButtonClicked, OnPhaseIIEndingButtonClicked, OnDuelLimitReachedButtonClicked,
                 OnGuildChallengeRewardAvailableClicked, OnPhaseIIIButtonClicked, OnPhaseIVButtonClicked,
                 OnOpenChallengeChestContentPopupButtonClicked, OnOpenSeasonEndContentPopupButton);
}

// Starts from NoConnection until the first UpdateState. Without progression, registry or setup it
// stops early, and the methods that need them check for null.
void GuildChallengeSection::Init(const MenuReference& menuReference, const std::string& /*assetBundleGroup*/) {
    currentState = GuildGameModePanelState::NoConnection;
    userProgression = menuReference.userProgression;
    settings = menuReference.settings;
    menuSystems = menuReference.menuSystems;
    menuSetup = menuReference.menuSetup;
    if (userProgression == nullptr || menuSystems == nullptr || menuSetup == nullptr) {
        return;
    }
    // The executor opens the chest and reward popups and needs the game configuration; the rest of
    // the section works without it.
    if (menuReference.gameConfig != nullptr) {
        viewCommandExecutor.Init(menuReference.universe, *userProgression, *menuSystems, *menuSetup,
                                 *menuReference.gameConfig, settings);
    }
    UserProgressionData& record = userProgression->userProgressionData;
    StateToggleBehaviour->Init(record.liveEvents, record.guild, *menuSetup, *menuSystems);
    if (debugSelectionDropDown && settings != nullptr) {
        debugSelectionDropDown->Init(*settings);
        // The list is built each time the drop-down opens, so it offers the challenges active at
        // that moment.
        debugSelectionDropDown->onOptionsExpanded.Subscribe(this, [this] { UpdateDebugGuildChallengesList(); });
        debugSelectionDropDown->onOptionSelected.Subscribe(
            this, [this](const std::shared_ptr<const DebugOption>& option) { OnGuildChallengeSelected(option); });
    }
}

// Drops a debug state left from an earlier visit, then derives the real one.
void GuildChallengeSection::Setup() {
    hasDebugState = false;
    UpdateState();
}

void GuildChallengeSection::Clear() {
    StateToggleBehaviour->Clear();
}

bool GuildChallengeSection::IsInGuild() const {
    return userProgression != nullptr && userProgression->userProgressionData.guild.IsInGuild();
}

// Ready when the oldest chest can be claimed already or when the unclaimed points would fill it.
// Dereferences userProgression, so call it after IsInGuild has answered true, as GetCurrentState
// does.
bool GuildChallengeSection::IsChestReady() const {
    const GuildProgressionData& guild = userProgression->userProgressionData.guild;
    return guild.IsOldestGuildChallengeLongTermChestClaimable() ||
           guild.WouldClaimingNextPointsReachOrExceedScoreNeededForGuildChallengeScoreReward();
}

// May be called as often as needed: it derives the state anew, and the toggle skips the work when
// nothing has changed.
void GuildChallengeSection::UpdateState() {
    if (userProgression == nullptr) {
        return;
    }
    if (debugPanel) {
        debugPanel->SetActive(settings != nullptr && settings->IsCheatMode());
    }
    // The first update without a guild falls through to the last line. Later ones find NoGuild as
    // the current state, enter here and get the same answer from GetCurrentState.
    if (currentState == GuildGameModePanelState::NoGuild || IsInGuild()) {
        const std::shared_ptr<LiveEventProgressionData> event = GetGuildChallengeToDisplay();
        const GuildProgressionData& guild = userProgression->userProgressionData.guild;
        if (!hasDebugState) {
            // A debug state replaces the derived one, but it is applied only with a guild state
            // and an event to draw; without them the current face stays.
            SwitchToState(GetCurrentState(event), event);
        } else if (guild.HasGuildState() && event != nullptr) {
            SwitchToState(debugState, event);
        }
        if (participationDebugView) {
            participationDebugView->UpdateContent(&guild, event != nullptr ? event->guildChallenge.get() : nullptr,
                                                  false);
        }
        return;
    }
    SwitchToState(GuildGameModePanelState::NoGuild, nullptr);
}

std::shared_ptr<LiveEventProgressionData> GuildChallengeSection::GetGuildChallengeToDisplay() const {
    return userProgression != nullptr ? userProgression->userProgressionData.liveEvents.GetVisibleGuildChallengeEvent()
                                      : nullptr;
}

// The checks run from the broadest lack to the finest: guild, guild state, challenge, chest,
// phase. It isn't a mere query, because it can ask for missing challenges and updates the event as
// it goes.
GuildGameModePanelState GuildChallengeSection::GetCurrentState(const std::shared_ptr<LiveEventProgressionData>& event) {
    if (!IsInGuild()) {
        return GuildGameModePanelState::NoGuild;
    }
    // In a guild whose state isn't on the device yet, the panel shows the no-connection face.
    if (!userProgression->userProgressionData.guild.HasGuildState()) {
        return GuildGameModePanelState::NoConnection;
    }
    if (event == nullptr || event->guildChallenge == nullptr) {
        // A run that has started without its challenge on the device asks for it, and shows once it comes.
        userProgression->guildChallengeProgression->RequestMissingChallenges();
        // A chest earned in earlier challenges can be claimed without a current one, so it is
        // offered before the empty face.
        return IsChestReady() ? GuildGameModePanelState::GuildChallengeChestAvailable
                              : GuildGameModePanelState::NoChallenge;
    }
    // Brings the event up to date before its phase is read. The challenge is checked for null
    // again afterwards, as the update works on the same event.
    userProgression->guildChallengeProgression->UpdateGuildChallengeEvent(event.get());
    if (event->guildChallenge == nullptr) {
        return GuildGameModePanelState::NoChallenge;
    }
    const GuildChallengePhase phase = event->guildChallenge->GetState().phase;
    // A ready chest hides the phase faces, with one exception: in ChallengeClaimable the results
    // come first, and the chest face can follow once that challenge is no longer shown.
    if (IsChestReady()) {
        return phase == GuildChallengePhase::ChallengeClaimable ? GuildGameModePanelState::PhaseIVResultsAvailable
                                                                : GuildGameModePanelState::GuildChallengeChestAvailable;
    }
    switch (phase) {
        case GuildChallengePhase::Preparation:
            return GuildGameModePanelState::PhaseIPreparation;
        case GuildChallengePhase::DuelsStarting:
        case GuildChallengePhase::Duels:
            // With 1 attempt left the duels face stays; with 0 the limit face takes its place
            // until the phase changes.
            return event->guildChallenge->GetNumberOfAttemptsLeft(event.get(), TimeManager::ServerTimeUtc()) >= 1
                       ? GuildGameModePanelState::PhaseIIDuels
                       : GuildGameModePanelState::PhaseIIDuelLimitReached;
        case GuildChallengePhase::DuelsEnding:
            return GuildGameModePanelState::PhaseIIDuelsEnding;
        case GuildChallengePhase::ChallengeEnded:
            return GuildGameModePanelState::PhaseIIIEnded;
        case GuildChallengePhase::ChallengeClaimable:
            return GuildGameModePanelState::PhaseIVResultsAvailable;
        case GuildChallengePhase::Unknown:
            break;
    }
    // Reached by the Unknown phase and by a value outside the enum. It is logged, and the panel
    // still gets a face to show.
    GrixLogger::LogError("Unknown GuildChallenge Status - This should be fixed soon!");
    return GuildGameModePanelState::PhaseIVResultsAvailable;
}

void GuildChallengeSection::SwitchToState(GuildGameModePanelState newState,
                                          const std::shared_ptr<LiveEventProgressionData>& challengeEvent) {
    StateToggleBehaviour->Show(newState, challengeEvent);
    if (redDot) {
        redDot->InitGuildChallengeGMS(challengeEvent);
    }
    // UpdateState reads this on its next run to tell whether the panel already shows the no-guild
    // face.
    currentState = newState;
}

// In a guild it leads to the challenge screen; outside one it sends the player to the guild area
// instead.
void GuildChallengeSection::HandleOnClicked() {
    if (menuSystems == nullptr) {
        return;
    }
    if (IsInGuild()) {
        MainNavigationMenus* navigation = menuSystems->MainNavigationMenus();
        // Both the navigation and the play area may be absent, and the click then has no effect.
        if (GameModesMenu* screen = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
            screen->ToGuildChallenge(GetGuildChallengeToDisplay());
        }
        return;
    }
    // The target is set first, and the world menu, if there is one, is then told to act on it.
    ForceNavigation::ForceNavigate(DeepLink{.parts = {DeepLink::DeepLinkPart::Guild}});
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->OnForceNavigate();
    }
}

// Just stores the wish. The face changes with the next UpdateState, and Setup clears it.
void GuildChallengeSection::SetDebugState(GuildGameModePanelState state) {
    hasDebugState = true;
    debugState = state;
}

// The chest's content comes from the guild, not from the event; the event is merely required to
// exist.
void GuildChallengeSection::OnOpenChallengeChestContentPopupButtonClicked() {
    if (GetGuildChallengeToDisplay() == nullptr) {
        GrixLogger::LogWarning("No guild challenge claimable or running, can't open the popup :'(");
        return;
    }
    // The lock may still be held from a popup opened earlier, which would keep the button from
    // opening another.
    debugViewSemaphore.ReleaseIfLocked();
    viewCommandExecutor.ShowGuildChallengeChestRewardsPopup(&debugViewSemaphore,
                                                            &userProgression->userProgressionData.guild);
}

void GuildChallengeSection::OnOpenSeasonEndContentPopupButton() {
    const std::shared_ptr<LiveEventProgressionData> event = GetGuildChallengeToDisplay();
    if (event == nullptr) {
        GrixLogger::LogWarning("No guild challenge claimable or running, can't open the popup :'(");
        return;
    }
    debugViewSemaphore.ReleaseIfLocked();
    viewCommandExecutor.ShowGuildChallengeRewardsPopup(&debugViewSemaphore, event->guildChallenge.get());
}

// Rebuilds the whole list, and does so in cheat mode alone.
void GuildChallengeSection::UpdateDebugGuildChallengesList() {
    if (settings == nullptr || !settings->IsCheatMode() || !debugSelectionDropDown || userProgression == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<const DebugOption>> options;
    // Carries no id, so choosing it clears the override.
    auto useDefault = std::make_shared<GuildChallengeDebugOption>();
    useDefault->label = "Use default";
    options.push_back(useDefault);
    for (const std::shared_ptr<LiveEventProgressionData>& event :
         userProgression->userProgressionData.liveEvents.GetAllActiveGuildChallengeEvents(
             TimeManager::ServerTimeUtc())) {
        // Without a challenge there is neither an opponent to name nor an id to choose.
        if (event == nullptr || event->guildChallenge == nullptr) {
            continue;
        }
        auto option = std::make_shared<GuildChallengeDebugOption>();
        const std::string& opponent = event->guildChallenge->opponentTeam.displayName;
        // An event without an active time slot is still offered, with question marks in place of
        // its times.
        option->label = event->activeTimeSlot
                            ? fmt::format("{} - {}: {}", event->activeTimeSlot->start.ToString("hh:mm:ss dd/MM"),
                                          event->activeTimeSlot->end.ToString("hh:mm:ss dd/MM"), opponent)
                            : "?? - ??: " + opponent;
        option->guildChallengeId = event->guildChallenge->guildChallengeId;
        options.push_back(std::move(option));
    }
    debugSelectionDropDown->SetOptions(options);
}

// Both an id and its absence are valid choices; an option of another type is ignored.
void GuildChallengeSection::OnGuildChallengeSelected(const std::shared_ptr<const DebugOption>& option) {
    const auto* chosen = dynamic_cast<const GuildChallengeDebugOption*>(option.get());
    if (chosen == nullptr || userProgression == nullptr) {
        return;
    }
    if (chosen->guildChallengeId) {
        GrixLogger::LogDebug("Override current guild challenge with {}", *chosen->guildChallengeId);
    } else {
        GrixLogger::LogDebug("Clearing override for current guild challenge");
    }
    // Set before the display event is fetched on the next line, so that the lookup runs with the
    // new choice in place.
    userProgression->userProgressionData.liveEvents.debugOverrideCurrentGuildChallengeId = chosen->guildChallengeId;
    // Passing through NoConnection makes the next UpdateState a change of state, so the face is
    // drawn anew for the chosen challenge even if its phase and scores equal those of the last
    // one.
    SwitchToState(GuildGameModePanelState::NoConnection, GetGuildChallengeToDisplay());
}

}  // namespace grix
