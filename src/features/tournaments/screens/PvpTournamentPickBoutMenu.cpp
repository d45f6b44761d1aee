/*
 * Fills and drives the list of opponents offered between tournament bouts. Show draws it from the
 * live event's record, or first asks for opponents and runs again when they arrive. Drawing sorts
 * the bouts, builds the rows and fills the reward bar, tooltip and creature widget around them. A
 * press in a row travels through its stored callback to PickBout, which notes the index, starts
 * the selection and calls the owner's refresh request when it ends. About once a second OnFrame
 * renews the waiting state and the names. Init must run before Show, which reads the menu
 * reference stored there.
 */
#include "features/tournaments/screens/PvpTournamentPickBoutMenu.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/SceneNodeExtensions.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

constexpr float kScrollSeconds = 0.25f;
constexpr const char* kHeaderTerm = "term:tournament/tournament_header_victory_reward";
constexpr const char* kProfileContext = "pickable_tournament_bout";

/// Strongest first; equal powers keep the back end's order.
std::vector<HeroChallengePickableBoutData> OrderedBouts(const HeroChallengeProgressionData& tournament) {
    // Sorted on a copy, so the record keeps its own order. Powers 300, 500, 400 come out as 500,
    // 400, 300.
    std::vector<HeroChallengePickableBoutData> bouts = tournament.pickableBouts;
    std::stable_sort(bouts.begin(), bouts.end(),
                     [](const HeroChallengePickableBoutData& a, const HeroChallengePickableBoutData& b) {
                         return a.boutPower > b.boutPower;
                     });
    return bouts;
}

// Two decimals whatever the value, so 1.5 reads "1.50" and the streak line ends in "x1.50".
std::string FormatFactor(float factor) {
    return fmt::format("{:.2f}", factor);
}

}  // namespace

void PvpTournamentPickableBoutElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, avatarLocator, playerName, playerTitle, boutPower, boutReward, enemyLevelText,
                easiestPickGroup, hardestPickGroup, powerIsBoostedGroup, pickButtonBlueprint, lutImages);
    GRIX_METHODS(archive, OnPickButtonPressed, OnAvatarPressed);
}

// Stores the callbacks and references that the press handlers, SetDifficulty and OnFrame use
// later, then fills whichever optional labels the template has. The menu systems and menu setup
// are kept as plain pointers, so both must outlive the row.
void PvpTournamentPickableBoutElement::Init(const std::string& newPlayerName, const std::string& newPlayerTitle,
                                            const std::string& newAvatarId, const std::string& newPlayerId,
                                            int enemyLevel, int newBoutPower, int newBoutReward, bool isBoosted,
                                            Difficulty difficulty, std::function<void()> newOnPicked,
                                            const Universe& universe, MenuSystems& newMenuSystems,
                                            UserProgression& userProgression, const MenuSetup& newMenuSetup,
                                            std::function<void(CostButton&)> newUpdateButton) {
    onPicked = std::move(newOnPicked);
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    playerId = newPlayerId;
    avatarId = newAvatarId;
    updateButton = std::move(newUpdateButton);
    pickButtonBlueprint->SetAutoUpdateOnline(true, &userProgression.gameEventService);
    // A pick costs nothing: a caption without a price.
    pickButtonBlueprint->HidePrice(true);
    if (pickButtonBlueprint->text) {
        pickButtonBlueprint->text->SetText(LocalizationUtil::GetString("term:tournament/tournament_pick_button"));
    }

    SetPlayerName(newPlayerName);
    if (playerTitle) {
        // The title's node is switched off for a player without a title, and on again if a later
        // call brings one.
        playerTitle->GetNode().SetActive(!newPlayerTitle.empty());
        playerTitle->SetText(newPlayerTitle);
    }
    if (avatarLocator) {
        UIUtils::SetAvatar(*avatarLocator, universe.GetAvatarEntry(newAvatarId, false));
    }
    if (boutPower) {
        boutPower->SetText(std::to_string(newBoutPower));
    }
    if (boutReward) {
        boutReward->SetText(std::to_string(newBoutReward));
    }
    if (enemyLevelText) {
        enemyLevelText->SetText(GetHeroLevelString(enemyLevel));
    }
    // These two groups follow the mark passed in here, while the colour is set separately by
    // SetDifficulty. A Middle row shows neither group.
    SceneNodeExtensions::SetActiveNullSafe(easiestPickGroup.Get(), difficulty == Difficulty::Easiest);
    SceneNodeExtensions::SetActiveNullSafe(hardestPickGroup.Get(), difficulty == Difficulty::Hardest);
    SceneNodeExtensions::SetActiveNullSafe(powerIsBoostedGroup.Get(), isBoosted);
}

void PvpTournamentPickableBoutElement::SetPlayerName(const std::string& newPlayerName) {
    if (playerName) {
        // Another player's name, shown as typed.
        playerName->SetTextAsTyped(newPlayerName);
    }
}

// Gives the images in lutImages the gold, silver or bronze material for Hardest, Middle or
// Easiest. It reads menuSetup, which is null until Init, so Init has to come first.
void PvpTournamentPickableBoutElement::SetDifficulty(Difficulty difficulty) {
    const std::shared_ptr<engine::Material>& material = difficulty == Difficulty::Hardest ? menuSetup->goldLutMaterial
                                                        : difficulty == Difficulty::Middle
                                                            ? menuSetup->silverLutMaterial
                                                            : menuSetup->bronzeLutMaterial;
    for (const Ref<engine::UiImage>& image : lutImages) {
        image->SetMaterial(material);
    }
}

// Runs each frame, so the button follows the start and end of a selection without being told of
// either.
void PvpTournamentPickableBoutElement::OnFrame() {
    if (updateButton) {
        updateButton(*pickButtonBlueprint);
    }
}

void PvpTournamentPickableBoutElement::OnPickButtonPressed() {
    if (onPicked) {
        onPicked();
    }
}

void PvpTournamentPickableBoutElement::OnAvatarPressed() {
    // The menu systems pointer is null before Init and the profile menu itself may be absent; in
    // both cases the press does nothing.
    if (PlayerProfileMenu* profile = menuSystems != nullptr ? menuSystems->GetPlayerProfileMenu() : nullptr) {
        profile->Show(playerId, avatarId, kProfileContext, false, {}, PlayerProfileMenu::Context::None, std::nullopt);
    }
}

std::string PvpTournamentPickableBoutElement::GetHeroLevelString(int level) {
    StringReplaceParameters parameters;
    parameters.AddParameter("level", level);
    return LocalizationUtil::GetString("term:tournament/tournament_pick_opponent_level", parameters);
}

void PvpTournamentPickBoutMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, pickableBoutRoot, boutPower, streakText, leaderboardPosition, boutBlueprint, progressBar,
                allRewardsClaimedGroup, creatureWidgetLocator, tierRewardListTooltip, scrollRect, content,
                waitingForBouts, noConnection);
    GRIX_METHODS(archive, ScrollToTop, OnTierTooltipPressed, OnTierTooltipClose);
}

void PvpTournamentPickBoutMenu::Init(const MenuReference& newMenuReference, const std::string& newAssetBundleGroup) {
    menuReference = newMenuReference;
    assetBundleGroup = newAssetBundleGroup;
    // Stays hidden until Show has something to present, be it rows or the waiting state.
    GetNode().SetActive(false);
    const MenuSetup& menuSetup = *menuReference.menuSetup;
    // The widget needs both a place in the template and a blueprint in the menu setup. Lacking
    // either, creatureWidget stays empty and UpdateCreatureWidget returns at once.
    if (creatureWidgetLocator && menuSetup.pvpCreatureWidgetBlueprint) {
        creatureWidget = RenderUtil::InstantiateBlueprint<CollectionStatusWidget>(
            menuSetup.pvpCreatureWidgetBlueprint.Get(), creatureWidgetLocator.Get());
        if (creatureWidget) {
            creatureWidget->GetNode().SetActive(true);
            creatureWidget->Init(*menuReference.userProgression, *menuReference.gameConfig, menuReference.soundPlayer);
        }
    }
}

// Can run twice for one opening: if a request for opponents goes out, this call ends in the
// waiting state and the answer calls it again with the same power and refresh request. With no
// event or no tournament record it stops after clearing the rows, leaving the node's active state
// as it was.
void PvpTournamentPickBoutMenu::Show(int playerPower, std::shared_ptr<LiveEventProgressionData> newLiveEvent,
                                     std::function<void()> newOnRefreshRequest) {
    liveEvent = std::move(newLiveEvent);
    // Forgets the previous pick, so that no redrawn row matches it and shows a spinner.
    boutBeingPicked = -1;
    DestroyRows();
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr) {
        return;
    }
    UserProgression& userProgression = *menuReference.userProgression;
    HeroChallengeProgression& tournament = *userProgression.heroChallengeProgression;
    // While a pick is under way no new opponents are requested, and the rows are drawn from the
    // record as it stands.
    if (!tournament.IsSelectingOpponent()) {
        const bool asked = tournament.RefreshOpponents(
            liveEvent.get(),
            Bind(this, [this, playerPower, newOnRefreshRequest](
                           std::optional<std::vector<HeroChallengePickableBoutData>> bouts, MaybeError error) {
                // The answer may come after the player has left, so it redraws only while this
                // node is still active. After an error nothing is redrawn: the waiting state
                // remains and OnFrame keeps its connection notice current.
                if (bouts && !error && GetNode().IsActiveInHierarchy()) {
                    // Passes on the event held when the answer arrives, which is the newer one if
                    // Show has run again in the meantime.
                    Show(playerPower, liveEvent, newOnRefreshRequest);
                }
            }));
        if (asked) {
            DestroyRows();
            UpdateMenuState();
            GetNode().SetActive(true);
            return;
        }
    }

    onRefreshRequest = std::move(newOnRefreshRequest);
    // Starts the fetch of the opponents' profiles without waiting for it. The rows go up with the
    // names known now, and OnFrame replaces them later.
    userProgression.playerProfiles->RequestAndRefreshPlayerProfiles();
    if (boutPower) {
        StringReplaceParameters parameters;
        parameters.AddParameter("power", playerPower);
        boutPower->SetText(LocalizationUtil::GetString("term:tournament/tournament_pick_bout_subheader", parameters));
    }
    // Must precede UpdateMenuState below, which decides between the list and the waiting state by
    // counting the rows.
    UpdatePickableBouts();
    UpdateScoreRewards();
    if (streakText) {
        const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
        // The bonus factor is looked up for the current streak, so the text shows the multiplier
        // and not the number of wins.
        const float factor = record.GetBoutWinStreakBonusFactor(record.GetBoutWinStreak());
        streakText->SetText(LocalizationUtil::GetString("term:tournament/tournament_bout_streak_short") + " x" +
                            FormatFactor(factor));
    }
    if (leaderboardPosition) {
        leaderboardPosition->SetText(liveEvent->GetVisibleDisplayPosition());
    }
    UpdateMenuState();
    UpdateCreatureWidget();
    if (scrollRect) {
        // Position 1 is the top of the list, the same value that ScrollToTop moves towards.
        scrollRect->SetVerticalPosition(1);
    }
    GetNode().SetActive(true);
}

// Clears the pointer list together with the nodes, because pickableBouts doesn't own the rows and
// OnFrame would otherwise call into destroyed ones.
void PvpTournamentPickBoutMenu::DestroyRows() {
    RenderUtil::DestroyChildren(pickableBoutRoot.Get());
    pickableBouts.clear();
}

void PvpTournamentPickBoutMenu::UpdatePickableBouts() {
    const std::vector<HeroChallengePickableBoutData> bouts = OrderedBouts(*liveEvent->heroChallenge);
    DestroyRows();
    const MenuSetup& menuSetup = *menuReference.menuSetup;
    const auto count = bouts.size();
    for (size_t i = 0; i < count; ++i) {
        auto* row = RenderUtil::InstantiateBlueprint<PvpTournamentPickableBoutElement>(boutBlueprint.Get(),
                                                                                       pickableBoutRoot.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        pickableBouts.push_back(row);
        const HeroChallengePickableBoutData& bout = bouts[i];
        using Difficulty = PvpTournamentPickableBoutElement::Difficulty;
        // The first row is marked Hardest and the last Easiest, as the list runs from strong to
        // weak. A single opponent is Hardest, since the first test wins; four give Hardest,
        // Middle, Middle, Easiest.
        const Difficulty mark = i == 0           ? Difficulty::Hardest
                                : i == count - 1 ? Difficulty::Easiest
                                                 : Difficulty::Middle;
        // The row's position can't stand in for this index once the bouts are sorted. If the bout
        // with index 2 is the strongest, it sits in row 0 but must still be picked as 2.
        const int opponentIndex = bout.opponentIndex;
        row->Init(
            bout.displayName, menuSetup.GetPvpTitleName(bout.pvpTitleId), bout.avatarId, bout.userId, bout.level,
            bout.boutPower, bout.maxPointsReward, bout.boutPowerIsBoosted, mark,
            Bind(this,
                 [this, opponentIndex] {
                     PickBout(
                         menuReference.userProgression->userProgressionData.liveEvents.GetCurrentHeroChallengeEvent(),
                         opponentIndex);
                 }),
            *menuReference.universe, *menuReference.menuSystems, *menuReference.userProgression, menuSetup,
            Bind(this, [this, opponentIndex](CostButton& button) {
                const bool selecting = menuReference.userProgression->heroChallengeProgression->IsSelectingOpponent();
                // A running selection locks the buttons of all rows, but the spinner turns only on
                // the row whose index PickBout noted.
                button.SetInteractable(!selecting);
                button.EnableSpinner(selecting && opponentIndex == boutBeingPicked);
            }));
        // The colours go no further than the three marks: a fourth opponent and later ones wear the last.
        row->SetDifficulty(difficulties[std::min(i, difficulties.size() - 1)]);
    }
}

void PvpTournamentPickBoutMenu::PickBout(std::shared_ptr<LiveEventProgressionData> event, int boutIndex) {
    // Noted before the selection starts, so the buttons' next update can already put the spinner
    // on the right row.
    boutBeingPicked = boutIndex;
    menuReference.userProgression->heroChallengeProgression->SelectOpponent(
        event.get(), boutIndex, Bind(this, [this](std::optional<HeroChallengeBoutData>, MaybeError) {
            // The owner is told whether the pick succeeded or failed, as both result and error are
            // ignored here. What to show next is left to its refresh.
            if (onRefreshRequest) {
                onRefreshRequest();
            }
        }));
}

void PvpTournamentPickBoutMenu::UpdateScoreRewards() {
    // A shared pointer of its own, copied into the bar's callbacks below, so the record stays
    // alive for them even if liveEvent is replaced by a later Show.
    const std::shared_ptr<HeroChallengeProgressionData> record = liveEvent->heroChallenge;
    if (progressBar) {
        // The bar gets two readings, the visible points and the actual ones, as separate
        // functions, so it can ask for current values after this setup. The claim callback ignores
        // its argument and claims on the whole record.
        progressBar->Setup(
            liveEvent, 0, menuReference, [record] { return record->score.GetVisiblePoints(); },
            [record] { return record->score.points; }, [record](int) { record->ClaimPoints(); },
            Bind(this, [this] { ScrollToTop(); }), kHeaderTerm, [] {}, assetBundleGroup, true);
    }
    if (tierRewardListTooltip) {
        // Filled while hidden; OnTierTooltipPressed opens it. If the event has no rewards at index
        // 0, the tiers are not set up but the points are still passed on.
        tierRewardListTooltip->GetNode().SetActive(false);
        if (const ScoreRewardsProgressionData* lane = liveEvent->GetScoreRewards(0)) {
            tierRewardListTooltip->Init(kHeaderTerm, lane->tiers, record->score.points, *menuReference.menuSetup,
                                        *menuReference.menuSystems, false, assetBundleGroup);
        }
        tierRewardListTooltip->ShowHeroChallengePoints(record->score.points);
    }
}

// Switches between the list and the waiting state by the rows that exist, not by the bouts in the
// record. The connection notice is an addition to the waiting state: offline with no rows shows
// both, while offline with rows shows only the list. Missing game services count as offline.
void PvpTournamentPickBoutMenu::UpdateMenuState() {
    const bool hasRows = pickableBoutRoot->ChildCount() > 0;
    content->SetActive(hasRows);
    waitingForBouts->SetActive(!hasRows);
    const GameServices* services = menuReference.menuSystems->services.gameServices;
    noConnection->SetActive(!hasRows && (services == nullptr || !services->IsConnected()));
}

void PvpTournamentPickBoutMenu::UpdateCreatureWidget() {
    if (!creatureWidget) {
        return;
    }
    // A missing list of exhausted units is treated as empty, so the header then counts 0 out of
    // the units owned.
    const std::vector<std::string> exhausted = liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>());
    creatureWidget->Refresh(exhausted, {}, {});
    const auto owned = static_cast<int>(menuReference.userProgression->userProgressionData.units.units.size());
    creatureWidget->SetNumExhaustedHeader(static_cast<int>(exhausted.size()), owned);
}

void PvpTournamentPickBoutMenu::ScrollToTop() {
    if (!scrollRect) {
        return;
    }
    engine::ScrollView& scroll = *scrollRect;
    // Glides from the present position to 1 in a quarter of a second, fast at first and slowing
    // towards the end.
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), 1.0f, kScrollSeconds, [view = &scroll](float position) {
        view->SetVerticalPosition(position);
    }).Eased(engine::Ease::ExpoOut);
}

void PvpTournamentPickBoutMenu::OnTierTooltipPressed() {
    if (tierRewardListTooltip) {
        tierRewardListTooltip->Show();
    }
}

void PvpTournamentPickBoutMenu::OnTierTooltipClose() {
    if (tierRewardListTooltip) {
        tierRewardListTooltip->Close();
    }
}

void PvpTournamentPickBoutMenu::OnFrame() {
    // The scheduler comes last in the test, so its time advances only while there is an event with
    // a tournament record.
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr || !scheduler.IsScheduled(engine::Time::Delta())) {
        return;
    }
    UpdateMenuState();
    // Names come once the profiles are fetched.
    const std::vector<HeroChallengePickableBoutData> bouts = OrderedBouts(*liveEvent->heroChallenge);
    // Rows and bouts are matched by position, so this stops when the record holds fewer bouts than
    // there are rows; otherwise the loop would read past the end of the sorted list.
    if (pickableBouts.empty() || bouts.size() < pickableBouts.size()) {
        return;
    }
    for (size_t i = 0; i < pickableBouts.size(); ++i) {
        pickableBouts[i]->SetPlayerName(bouts[i].displayName);
    }
}

}  // namespace grix
