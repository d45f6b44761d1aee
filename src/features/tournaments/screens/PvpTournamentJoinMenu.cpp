/*
 * Lets a player enter the tournament, or tells why that isn't possible. Show picks one of three
 * groups from the player's units and the event's state, and OnFrame keeps the button in step with
 * a join under way. OnJoinButton repeats the checks that may have changed since, starts the join
 * and, once answered, resets the tournament state and asks the owner to refresh. Init must come
 * before the other calls, as they use the pointers it stores.
 */
#include "features/tournaments/screens/PvpTournamentJoinMenu.h"

#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

constexpr float kDeveloperNotificationSeconds = 10;

}  // namespace

void PvpTournamentJoinMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, joinButton, canJoinGroup, needCreaturesGroup, eventEndedGroup, standardRulesGroup,
                fastRulesGroup);
    GRIX_METHODS(archive, OnJoinButton);
}

// The references are stored as pointers and not owned, so they must outlive the menu. The menu
// starts hidden until Show.
void PvpTournamentJoinMenu::Init(const MenuSetup& newMenuSetup, const GameConfig& newGameConfig,
                                 UserProgression& newUserProgression, MenuSystems& newMenuSystems,
                                 SoundPlayer* /*soundPlayer*/, std::function<void()> newOnRefreshRequested) {
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    userProgression = &newUserProgression;
    menuSystems = &newMenuSystems;
    onRefreshRequested = std::move(newOnRefreshRequested);
    joinButton->SetAutoUpdateOnline(true, &newUserProgression.gameEventService);
    // Joining costs nothing: the button is a caption without a price.
    joinButton->HidePrice(true);
    if (joinButton->text) {
        joinButton->text->SetText(LocalizationUtil::GetString("term:tournament/tournament_join_button"));
    }
    GetNode().SetActive(false);
}

// A null event replaces the stored one but leaves the groups and visibility as they were;
// OnJoinButton then does nothing.
void PvpTournamentJoinMenu::Show(std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    liveEvent = std::move(newLiveEvent);
    if (liveEvent == nullptr) {
        return;
    }
    UserProgressionData& data = userProgression->userProgressionData;
    const bool canJoin = HeroChallengeProgressionData::HasEnoughUnitsToJoin(*gameConfig, data.units.units);
    // Ended is the starting assumption: an event that is no longer listed, or whose time is up by
    // the server's clock, keeps it.
    bool ended = true;
    // Looked up afresh by id, so the decision rests on the player's current progression and not on
    // the object handed in.
    const std::shared_ptr<LiveEventProgressionData> listed =
        data.liveEvents.GetLiveEvent(liveEvent->liveEventId, false);
    // An event still running counts as ended too once its rewards have all been claimed.
    if (listed != nullptr && !listed->HasEnded(TimeManager::ServerTimeUtc())) {
        ended = listed->IsAllHeroChallengeOverBecauseAllRewardsClaimed();
    }
    // The three conditions exclude each other, so exactly one group is on. Ended wins over too few
    // creatures: a player lacking units in an ended tournament sees only the ended group.
    canJoinGroup->SetActive(canJoin && !ended);
    needCreaturesGroup->SetActive(!ended && !canJoin);
    eventEndedGroup->SetActive(ended);
    // Join stands only where it can be taken: under "more creatures needed" or an ended tournament its tap was told
    // to developers alone.
    joinButton->GetNode().SetActive(canJoin && !ended);
    GetNode().SetActive(true);

    // Bouts of a single match are the fast rules: numMatches 1 shows the fast group, 3 the
    // standard one. A missing challenge or bout configuration also falls back to standard.
    const bool fastRules = liveEvent->heroChallenge != nullptr && liveEvent->heroChallenge->boutConfig &&
                           liveEvent->heroChallenge->boutConfig->numMatches == 1;
    fastRulesGroup->SetActive(fastRules);
    standardRulesGroup->SetActive(!fastRules);
}

void PvpTournamentJoinMenu::OnFrame() {
    // Frames may come before Init, when there is no progression to ask.
    if (userProgression == nullptr) {
        return;
    }
    // Polled each frame, so the button locks and spins during a join and frees itself afterwards,
    // whether the join succeeded or failed.
    const bool joining = userProgression->heroChallengeProgression->IsJoining();
    joinButton->SetInteractable(!joining);
    joinButton->EnableSpinner(joining);
}

void PvpTournamentJoinMenu::OnJoinButton() {
    if (liveEvent == nullptr) {
        return;
    }
    UserProgressionData& data = userProgression->userProgressionData;
    // Checked again because the units may have changed since Show chose the groups.
    if (!HeroChallengeProgressionData::HasEnoughUnitsToJoin(*gameConfig, data.units.units)) {
        ShowDeveloperError("Too few units");
        return;
    }
    HeroChallengeProgression& tournament = *userProgression->heroChallengeProgression;
    // The button is locked only by the next OnFrame, so a second press within the same frame is
    // stopped here.
    if (tournament.IsJoining()) {
        ShowDeveloperError("Already joining");
        return;
    }
    tournament.Join(liveEvent.get(),
                    Bind(this, [this](std::optional<std::vector<HeroChallengePickableBoutData>>, MaybeError error) {
                        // An error doesn't end the handler: state and screen are refreshed after a
                        // failed join as well. The bouts in the answer are not read here.
                        if (error) {
                            ShowDeveloperError(error->Message());
                        }
                        menuSystems->states.tournament.ResetTournamentState();
                        if (onRefreshRequested) {
                            onRefreshRequested();
                        }
                    }));
}

// The button must also be visible through its parents, so this is false while the screen around
// the menu is hidden.
bool PvpTournamentJoinMenu::CanJoinNow() const {
    return canJoinGroup->IsActive() && joinButton->GetNode().IsActiveInHierarchy();
}

bool PvpTournamentJoinMenu::IsInEndedState() const {
    return eventEndedGroup->IsActive();
}

void PvpTournamentJoinMenu::ShowDeveloperError(const std::string& text) const {
    if (NotificationView* notifications = menuSystems->NotificationView()) {
        notifications->ShowQaErrorNotification(text, kDeveloperNotificationSeconds);
    }
}

}  // namespace grix
