/*
 * Draws the duel view of a PvP tournament: the player and opponent cards, the duels of the current
 * bout, earlier bouts, rewards and the buttons to play or claim. Init must run first, as it makes
 * the cards and stores the menu references, callbacks and view semaphore that the rest relies on.
 * Show then takes a live event and rebuilds the view from its tournament record. UpdateDuelMenu
 * and OnFrame follow later changes by polling, and the semaphore keeps play, tooltip, streak count
 * and celebration from overlapping. Changes to the record go through the tournament progression,
 * after which the owner is asked to refresh.
 */
#include "features/tournaments/screens/PvpTournamentDuelMenu.h"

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
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/leaderboards/screens/TierRewardElement.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/profiles/logic/PlayerProfileProgression.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/pvp/screens/PvpTournamentPlayer.h"
#include "features/tournaments/logic/HeroChallengeDuels.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "features/units/screens/CollectionStatusWidget.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progress/units/ExhaustedCreatureCount.h"
#include "progress/units/PostGameHelper.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/progress/ScoreRewardProgressBar.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {
namespace {

constexpr const char* kHeaderTerm = "term:tournament/tournament_header_victory_reward";
constexpr const char* kProfileContext = "pickable_tournament_bout";
constexpr float kScrollSeconds = 0.25f;
constexpr float kPreGameReleaseSeconds = 0.5f;
constexpr float kTooltipReleaseSeconds = 0.5f;
// The streak's lock is released with 1.5 seconds against a count of 1 second, so the figure is
// given time to settle before other actions can take the lock. Keep the second value the larger
// when changing either.
constexpr float kStreakCountSeconds = 1;
constexpr float kStreakReleaseSeconds = 1.5f;

using CompletedStatus = PvpTournamentMatchElement::CompletedStatus;

using HeroChallengeDuels::BasePoints;

}  // namespace

void PvpTournamentCompletedBoutElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, opponentName, avatarLocator, result, score, boutWonGroup, boutLostGroup);
}

// Fills one row for a finished bout. Each widget is optional and is skipped when unassigned. The
// user id, name and progression data are kept because OnFrame looks the name up later if it is
// empty here.
void PvpTournamentCompletedBoutElement::Init(const std::string& newUserId, const std::string& opponentDisplayName,
                                             const std::string& avatarId, bool won, int gamesWon, int gamesPlayed,
                                             int points, const Universe& universe,
                                             UserProgressionData& newUserProgressionData) {
    userId = newUserId;
    displayName = opponentDisplayName;
    // Only the address is stored, so the progression data must outlive the row.
    userProgressionData = &newUserProgressionData;
    if (opponentName) {
        opponentName->SetTextAsTyped(displayName);
    }
    if (avatarLocator) {
        UIUtils::SetAvatar(*avatarLocator, universe.GetAvatarEntry(avatarId, false));
    }
    if (result) {
        // The numbers go in by name, so the translated text can place them freely. Two wins in
        // three games pass won = 2 and played = 3.
        StringReplaceParameters parameters;
        parameters.AddParameter("won", gamesWon);
        parameters.AddParameter("played", gamesPlayed);
        result->SetText(LocalizationUtil::GetString("term:tournament/tournament_completed_bout_result", parameters));
    }
    if (score) {
        score->SetText(std::to_string(points));
    }
    SceneNodeExtensions::SetActiveNullSafe(boutWonGroup.Get(), won);
    SceneNodeExtensions::SetActiveNullSafe(boutLostGroup.Get(), !won);
}

// Fills in a name that was missing when the row was made. The scheduler is asked first, so it
// receives the time of each frame even when the other tests would end the call. Once a name is
// set, the lookups stop.
void PvpTournamentCompletedBoutElement::OnFrame() {
    if (!displayNameUpdateScheduler.IsScheduled(engine::Time::Delta()) || !displayName.empty() || userId.empty() ||
        userProgressionData == nullptr) {
        return;
    }
    // If the profile is still unknown and this yields an empty string, the test above lets the
    // lookup run again at the next scheduled moment.
    displayName = userProgressionData->playerProfiles.GetDisplayName(userId);
    if (opponentName) {
        opponentName->SetTextAsTyped(displayName);
    }
}

DuelOutcomes PvpTournamentDuelMenu::GetDuelOutcomes(const HeroChallengeBoutData& bout) {
    return HeroChallengeDuels::GetDuelOutcomes(bout);
}

void PvpTournamentDuelMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, progressBar, boutRewardText, streakRewardText, leaderboardPosition, boutRewardSummaryText,
                boutRewardBgNotCompleted, boutRewardBgWon, boutRewardBgLost, menuRoot, activeBoutGroup,
                inactiveBoutGroup, tournamentEndedGroup, boutWonGroup, boutLostGroup, outOfCreaturesGroup,
                boutRewardSummaryGroup, cheatGroup, creatureWidgetLocator, playerContainer, battleContainer,
                previousBoutsContainer, textContainer, tierRewardListTooltip, playButtonBlueprint,
                continueButtonBlueprint, playerBlueprint, matchBlueprint, completedBoutBlueprint, scrollRect,
                boutWinEffect, boutWinEffectParent);
    GRIX_METHODS(archive, OnPlayButtonPressed, OnForfeitButtonPressed, OnContinueButtonPressed, OnTierTooltipPressed,
                 OnTierTooltipClose);
}

// One-time preparation before Show. It leaves the menu hidden, since there is no live event to
// draw yet; Show or ShowChallengeEnded turns it on.
void PvpTournamentDuelMenu::Init(const MenuReference& newMenuReference, std::function<void()> newRequestRefresh,
                                 std::function<void()> newRequestCloseMenu, ViewSemaphore& newViewSemaphore,
                                 const std::string& menuAssetBundleGroup) {
    menuReference = newMenuReference;
    requestRefresh = std::move(newRequestRefresh);
    requestCloseMenu = std::move(newRequestCloseMenu);
    // The semaphore belongs to the caller and is held by address, so it must live as long as this
    // menu. Methods that can run before this point test it for null.
    viewSemaphore = &newViewSemaphore;
    assetBundleGroup = menuAssetBundleGroup;
    // The three templates are loaded assets that every screen shares: they stay as they are, and each copy is shown
    // once it is made.
    player = RenderUtil::InstantiateBlueprint<PvpTournamentPlayer>(playerBlueprint.Get(), playerContainer.Get());
    opponent = RenderUtil::InstantiateBlueprint<PvpTournamentPlayer>(playerBlueprint.Get(), playerContainer.Get());
    for (const OptionalRef<PvpTournamentPlayer>* card : {&player, &opponent}) {
        if (*card) {
            (*card)->GetNode().SetActive(true);
        }
    }
    // Both buttons must be assigned, because they are used without a test; only their caption
    // label is optional.
    const std::pair<CostButton*, const char*> captions[] = {
        {playButtonBlueprint.Get(), "term:tournament/tournament_play_duel"},
        {continueButtonBlueprint.Get(), "term:tournament/tournament_claim_bout"}};
    for (const auto& [button, term] : captions) {
        // Playing and claiming cost nothing here: captions without a price.
        button->HidePrice(true);
        button->SetAutoUpdateOnline(true, &menuReference.userProgression->gameEventService);
        if (button->text) {
            button->text->SetText(LocalizationUtil::GetString(term));
        }
    }
    const MenuSetup& menuSetup = *menuReference.menuSetup;
    // Without a locator or a blueprint creatureWidget stays empty, and Show then leaves out the
    // exhausted creature display.
    if (creatureWidgetLocator && menuSetup.pvpCreatureWidgetBlueprint) {
        creatureWidget = RenderUtil::InstantiateBlueprint<CollectionStatusWidget>(
            menuSetup.pvpCreatureWidgetBlueprint.Get(), creatureWidgetLocator.Get());
        if (creatureWidget) {
            creatureWidget->GetNode().SetActive(true);
            creatureWidget->Init(*menuReference.userProgression, *menuReference.gameConfig, menuReference.soundPlayer);
        }
    }
    GetNode().SetActive(false);
}

// Gives the bonus factor for the record's current win streak. It needs a live event with a
// tournament record, which Show has checked before its callers run.
float PvpTournamentDuelMenu::StreakFactor() const {
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    return record.GetBoutWinStreakBonusFactor(record.GetBoutWinStreak());
}

// Rebuilds the whole view for a live event. The check for an event, a record and a bout is the
// precondition of the helpers called below, which dereference all three without testing. When it
// fails, the method returns without changing what is visible.
void PvpTournamentDuelMenu::Show(std::shared_ptr<LiveEventProgressionData> newLiveEvent) {
    // Stored before the check, so passing null also clears the previous event, and the polling
    // methods then skip their event-dependent work.
    liveEvent = std::move(newLiveEvent);
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr || !liveEvent->heroChallenge->bout) {
        return;
    }
    // A shared pointer copied into the bar's callbacks keeps the record alive as long as they
    // exist. They stay tied to this record: if the event gets another one, the bar follows it only
    // after the next Show.
    const std::shared_ptr<HeroChallengeProgressionData> record = liveEvent->heroChallenge;
    UserProgression& userProgression = *menuReference.userProgression;
    if (progressBar) {
        progressBar->Setup(
            liveEvent, 0, menuReference, [record] { return record->score.GetVisiblePoints(); },
            [record] { return record->score.points; }, [record](int) { record->ClaimPoints(); },
            Bind(this, [this] { ScrollTo(1); }), kHeaderTerm, [] {}, assetBundleGroup, true);
    }

    // Runs before anything is built, so whatever a forfeit changes at once in the record is
    // already seen by the encounter, the cards and the counts below. The result is not needed
    // here, as TryShowForfeitDialog asks again at the end.
    userProgression.heroChallengeProgression->TryAutoForfeitCurrentEncounter(liveEvent.get());
    userProgression.playerProfiles->RequestAndRefreshPlayerProfiles();
    // Must come before ShowDuels, which reads the opponent's team power from this encounter.
    CreateEncounter();
    if (creatureWidget) {
        // No value is treated as an empty list, so no creature is marked exhausted.
        const std::vector<std::string> exhausted =
            liveEvent->GetExhaustedUnitsNow().value_or(std::vector<std::string>());
        creatureWidget->Refresh(exhausted, {}, {});
        const ExhaustedCreatureCount count =
            PostGameHelper::CountExhaustedCreatures(liveEvent.get(), userProgression.userProgressionData);
        creatureWidget->SetNumExhaustedHeader(count.exhausted, count.total);
    }

    if (tierRewardListTooltip) {
        // Only the node is hidden. tooltipShown is left as it is, so that UpdateDuelMenu can
        // notice that an open tooltip has gone and give back its lock.
        tierRewardListTooltip->GetNode().SetActive(false);
        // Without score rewards in lane 0 there are no tiers to list, but the points are still
        // shown below.
        if (const ScoreRewardsProgressionData* lane = liveEvent->GetScoreRewards(0)) {
            tierRewardListTooltip->Init(kHeaderTerm, lane->tiers, record->score.points, *menuReference.menuSetup,
                                        *menuReference.menuSystems, false, assetBundleGroup);
        }
        tierRewardListTooltip->ShowHeroChallengePoints(record->score.points);
    }

    ShowPlayers();
    RefreshPlayerPointsAndPosition();
    ShowDuels();
    ShowPreviousBouts();
    UpdateBoutState();
    RenderUtil::DestroyChildren(textContainer.Get());
    GetNode().SetActive(true);

    // With an empty action this only checks for a duel to forfeit. It may call requestRefresh
    // before returning, so it comes after the view is fully drawn and active.
    TryShowForfeitDialog({});
    // The node was switched on above, but a parent may be inactive, or the refresh may have hidden
    // the menu. The routine is started only if the node is really active.
    if (GetNode().IsActiveInHierarchy()) {
        StartRoutine(ScrollToTopNextFrame());
    }
    TryShowBoutCelebration();
}

// Fills both cards and makes each open the matching profile. The click handlers copy the ids, so
// they do not depend on the profile or the bout still being there when the card is pressed.
void PvpTournamentDuelMenu::ShowPlayers() {
    const Universe& universe = *menuReference.universe;
    const MenuSetup& menuSetup = *menuReference.menuSetup;
    UserProgression& userProgression = *menuReference.userProgression;
    MenuSystems* menuSystems = menuReference.menuSystems;
    if (player) {
        // Without a profile service the player's card is still shown, with an empty name and empty
        // ids.
        const BasicPlayerProfile* own =
            userProgression.gameServices.playerProfileService != nullptr
                ? &userProgression.gameServices.playerProfileService->GetMyBasicPlayerProfile()
                : nullptr;
        const std::string userId = own != nullptr ? own->socialUser.userId : std::string();
        const std::string avatarId = own != nullptr ? own->socialUser.avatarId : std::string();
        player->Show(own != nullptr ? own->socialUser.displayName : std::string(),
                     menuSetup.GetPvpTitleName(userProgression.userProgressionData.pvp.titleId), true,
                     universe.GetAvatarEntry(avatarId, true), Bind(this, [menuSystems, userId, avatarId] {
                         if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
                             profile->Show(userId, avatarId, kProfileContext, true, {},
                                           PlayerProfileMenu::Context::None, std::nullopt);
                         }
                     }));
    }
    if (opponent) {
        const HeroChallengeOpponentData& rival = liveEvent->heroChallenge->bout->opponent;
        opponent->Show(rival.displayName, menuSetup.GetPvpTitleName(rival.pvpTitleId), false,
                       universe.GetAvatarEntry(rival.avatarId, false),
                       Bind(this, [menuSystems, userId = rival.userId, avatarId = rival.avatarId] {
                           if (PlayerProfileMenu* profile = menuSystems->GetPlayerProfileMenu()) {
                               profile->Show(userId, avatarId, kProfileContext, false, {},
                                             PlayerProfileMenu::Context::None, std::nullopt);
                           }
                       }));
    }
}

// Updates the figures that can change without redrawing the duels. The streak, position and tier
// are the visible values, which may lag behind the real ones until their change has been
// presented.
void PvpTournamentDuelMenu::RefreshPlayerPointsAndPosition() {
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    const HeroChallengeBoutData& bout = *record.bout;
    if (progressBar) {
        progressBar->SetupScore();
    }
    if (boutRewardText) {
        // With a bout reward of 100, a won bout shows 100 and a lost one 0. While the bout is open
        // the figure is what BasePoints makes of 100 and the streak factor.
        int points = 0;
        if (record.HasWonBout()) {
            points = bout.pointsReward;
        } else if (!record.IsBoutLost()) {
            points = BasePoints(bout.pointsReward, StreakFactor());
        }
        boutRewardText->SetText(std::to_string(points));
    }
    PvpTournamentState& state = menuReference.menuSystems->states.tournament;
    if (streakRewardText) {
        // Two fixed decimals match the count-up in UpdateDuelMenu: a factor of 1.5 reads "x1.50".
        streakRewardText->SetText("x" + fmt::format("{:.2f}", state.GetVisibleStreakValue(*liveEvent)));
    }
    if (leaderboardPosition) {
        leaderboardPosition->SetText(liveEvent->GetVisibleDisplayPosition());
    }
    if (PvpTournamentMenu* menu = menuReference.menuSystems->GetPvpTournamentMenu(false)) {
        menu->SetPlayerTier(state.GetVisibleTier(*liveEvent));
    }
}

// Builds the duel cards from the last duel to the first. With five duels, two of them completed
// and the bout open, the first loop makes cards for indices 4, 3 and 2, and the second for 1 and
// 0. Completed duels must therefore come first in the encounter list, since any index below the
// completed count is drawn as finished.
void PvpTournamentDuelMenu::ShowDuels() {
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    const HeroChallengeBoutData& bout = *record.bout;
    const UserProgressionData& data = menuReference.userProgression->userProgressionData;
    const GameConfig& gameConfig = *menuReference.gameConfig;
    const auto duels = static_cast<int>(bout.encounters.size());
    const int completed = bout.GetNumCompleted();
    // A bout can be decided before all its duels are fought; the remaining ones are then not
    // drawn.
    const bool decided = record.IsBoutWon() || record.IsBoutLost();
    const float factor = StreakFactor();

    RenderUtil::DestroyChildren(battleContainer.Get());
    const auto addCard = [&](const PvpTournamentMatchElement::Options& options) {
        auto* card =
            RenderUtil::InstantiateBlueprint<PvpTournamentMatchElement>(matchBlueprint.Get(), battleContainer.Get());
        if (card == nullptr) {
            return;
        }
        card->GetNode().SetActive(true);
        card->Init(*menuReference.menuSetup, *menuReference.menuSystems, *menuReference.userProgression, gameConfig);
        card->Show(options, true);
    };

    if (!decided && duels - completed > 0) {
        for (int index = duels - 1; index >= completed; --index) {
            PvpTournamentMatchElement::Options options;
            const HeroChallengeEncounterData& duel = bout.encounters[static_cast<size_t>(index)];
            // Index equal to the completed count is the next duel to play. It alone reveals the
            // opponent's units, team power and points, and only while the tournament is running
            // for this player; later duels show empty slots on both sides. Captions count from
            // one, so index 2 of five is passed as 3 and 5.
            if (index == completed && record.HasJoinedAndNotEnded(*liveEvent)) {
                options.Slots(Direction::Left);
                options.Middle_DuelInfoAndRewardPoints(index + 1, duels, BasePoints(duel.pointsReward, factor));
                // Each link of the encounter may be missing, in which case the power is given as
                // 0.
                const int teamPower = encounter != nullptr && encounter->heroChallenge != nullptr &&
                                              encounter->heroChallenge->match != nullptr
                                          ? encounter->heroChallenge->match->opponentTeamPower
                                          : 0;
                options.UnitsAndTeamPower(Direction::Right, duel.opponent.CreateUnitConfigs(data, gameConfig),
                                          assetBundleGroup, teamPower);
            } else {
                options.Slots(Direction::Left);
                options.Slots(Direction::Right);
                options.Middle_DuelInfo(index + 1, duels);
            }
            addCard(options);
        }
    }
    for (int index = completed - 1; index >= 0; --index) {
        const HeroChallengeEncounterData& duel = bout.encounters[static_cast<size_t>(index)];
        PvpTournamentMatchElement::Options options;
        // A duel can count as completed without having been started, and then there is no line-up
        // of the player to show.
        if (duel.HasStarted()) {
            options.Units(Direction::Left, gameConfig.GetUnits(duel.player.units, false), assetBundleGroup, true);
        } else {
            options.Slots(Direction::Left);
        }
        // This is the score recorded for the duel, taken as it stands, while the next duel above
        // shows its reward through BasePoints.
        options.Middle_RewardPoints(duel.score);
        options.Units(Direction::Right, duel.opponent.CreateUnitConfigs(data, gameConfig), assetBundleGroup, true);
        // Any other status leaves the card without a won or lost mark.
        if (duel.status == EncounterStatus::Win) {
            options.Additional_ShowAsCompleted(CompletedStatus::Won);
        } else if (duel.status == EncounterStatus::Loss) {
            options.Additional_ShowAsCompleted(CompletedStatus::Lost);
        }
        addCard(options);
    }
}

// Lists the bout history backwards, so the last entry gets the first row. The old rows are removed
// before the history is tested, which leaves the list empty when there is none.
void PvpTournamentDuelMenu::ShowPreviousBouts() {
    RenderUtil::DestroyChildren(previousBoutsContainer.Get());
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    if (!record.boutHistory) {
        return;
    }
    UserProgressionData& data = menuReference.userProgression->userProgressionData;
    for (auto it = record.boutHistory->rbegin(); it != record.boutHistory->rend(); ++it) {
        auto* row = RenderUtil::InstantiateBlueprint<PvpTournamentCompletedBoutElement>(completedBoutBlueprint.Get(),
                                                                                        previousBoutsContainer.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        row->Init(it->opponent.userId, it->opponent.displayName, it->opponent.avatarId, it->WasWin(), it->matchesWon,
                  it->matchesPlayed, it->score, *menuReference.universe, data);
    }
}

// Chooses the visible groups from the record. The end of the tournament outranks the bout's result
// in the main groups but not in the reward background: after a won bout in an ended tournament,
// tournamentEndedGroup and boutRewardBgWon are on while boutWonGroup is off. The groups set
// directly must be assigned; those set through the null-safe helper are optional.
void PvpTournamentDuelMenu::UpdateBoutState() {
    const HeroChallengeProgressionData& record = *liveEvent->heroChallenge;
    const bool inProgress = record.IsBoutInProgress(*liveEvent);
    const bool hasLineup = record.HasLineupForNextMatch();
    const bool lost = record.IsBoutLost();
    const bool won = record.IsBoutWon();
    // Counts as ended when all rewards are claimed, and also when the player has not joined or the
    // event is over for them.
    const bool ended =
        liveEvent->IsAllHeroChallengeOverBecauseAllRewardsClaimed() || !record.HasJoinedAndNotEnded(*liveEvent);

    activeBoutGroup->SetActive(inProgress && hasLineup);
    inactiveBoutGroup->SetActive(!(inProgress && hasLineup));
    // A special case of the inactive state: the bout goes on, but no line-up is left for the next
    // match, so both groups are on together.
    outOfCreaturesGroup->SetActive(inProgress && !hasLineup);
    tournamentEndedGroup->SetActive(ended);
    boutLostGroup->SetActive(lost && !ended);
    boutWonGroup->SetActive(won && !ended);
    SceneNodeExtensions::SetActiveNullSafe(boutRewardBgNotCompleted.Get(), !lost && !won);
    SceneNodeExtensions::SetActiveNullSafe(boutRewardBgWon.Get(), won);
    SceneNodeExtensions::SetActiveNullSafe(boutRewardBgLost.Get(), lost);
    SceneNodeExtensions::SetActiveNullSafe(boutRewardSummaryGroup.Get(), lost || won);

    if (won) {
        if (player && player->boutWonGroup) {
            player->boutWonGroup->SetActive(true);
        }
    } else if (lost) {
        if (opponent && opponent->boutWonGroup) {
            opponent->boutWonGroup->SetActive(true);
        }
        // Position 0 is the bottom of the list, opposite to the 1 used for the top.
        ScrollTo(0);
    }
    if (boutRewardSummaryText) {
        const HeroChallengeBoutData& bout = *record.bout;
        // The bout's own reward counts only when it is won, while the scores of won duels always
        // count. With a reward of 100 and duels of 30 won, 20 lost and 40 won, a won bout shows
        // 170 and a lost one 70.
        int points = won ? bout.pointsReward : 0;
        for (const HeroChallengeEncounterData& duel : bout.encounters) {
            if (duel.status == EncounterStatus::Win) {
                points += duel.score;
            }
        }
        boutRewardSummaryText->SetText(std::to_string(points));
    }
}

// The encounter is kept as a member because ShowDuels reads its team power and the play button
// hands it to the pre-game menu. It reflects the record as of this call, so it has to be made
// again when the record changes.
void PvpTournamentDuelMenu::CreateEncounter() {
    encounter = HeroChallengeDuels::CreateEncounter(*liveEvent, menuReference.userProgression->userProgressionData,
                                                    *menuReference.universe, *menuReference.gameConfig,
                                                    menuReference.menuSetup);
}

// Polls for changes and acts on the differences, so it can be called repeatedly. Init must have
// run, as the menu systems and buttons are used untested.
void PvpTournamentDuelMenu::UpdateDuelMenu() {
    // A missing semaphore counts as locked, which keeps both buttons disabled.
    const bool free = viewSemaphore != nullptr && !viewSemaphore->IsLocked();
    if (free != buttonsInteractable) {
        buttonsInteractable = free;
        playButtonBlueprint->SetInteractable(free);
        continueButtonBlueprint->SetInteractable(free);
    }
    const PvpTournamentMenu* tournament = menuReference.menuSystems->GetPvpTournamentMenu(false);
    // If the tournament menu or its modal cannot be found, nothing is considered to cover it and
    // the menu stays visible.
    const AModal* screen = tournament != nullptr ? tournament->GetModal() : nullptr;
    // Drawn only while no full screen stands over the tournament's.
    const bool covered = screen != nullptr && menuReference.menuSystems->modalManager.IsModalCoveredAbove(*screen);
    // The two values are equal exactly when the root is in the wrong state: visible although
    // covered, or hidden although uncovered. Otherwise nothing is touched.
    if (menuRoot->IsActive() == covered) {
        menuRoot->SetActive(!covered);
    }
    // The tooltip closes itself from its own button.
    if (tooltipShown && tierRewardListTooltip && !tierRewardListTooltip->GetNode().IsActive()) {
        OnTierTooltipClose();
    }
    if (progressBar && viewSemaphore != nullptr) {
        progressBar->CountupScoreIfChanged(*viewSemaphore, {});
    }
    if (liveEvent == nullptr || liveEvent->heroChallenge == nullptr) {
        return;
    }

    PvpTournamentState& state = menuReference.menuSystems->states.tournament;
    // Copied before lastSeenStreak is overwritten below, as it is the start of the count.
    const std::optional<int> lastSeen = state.lastSeenStreak;
    float streak = 1;
    // Lock comes last, so it is taken only when the streak has changed. If it is refused,
    // lastSeenStreak keeps its old value and a later call tries again.
    if (state.HasStreakValueChanged(*liveEvent, streak) && viewSemaphore != nullptr && viewSemaphore->Lock()) {
        const int to = PvpTournamentState::Hundredths(streak);
        if (streakRewardText) {
            // The count works in whole hundredths, a factor of 1.25 being 125. When no streak was
            // seen before, it starts and ends at the same number, so nothing appears to move.
            UIUtils::CountUpText2Decimals(*streakRewardText, lastSeen.value_or(to), to, kStreakCountSeconds, 0);
        }
        // Recorded even without a text to animate; otherwise the same change would take the lock
        // again on later calls.
        state.lastSeenStreak = to;
        viewSemaphore->Release(kStreakReleaseSeconds);
    }
}

void PvpTournamentDuelMenu::OnFrame() {
    const Settings* settings = menuReference.settings;
    SceneNodeExtensions::SetActiveNullSafe(cheatGroup.Get(), settings != nullptr && settings->IsCheatMode());
    if (scrollRect && battleContainer) {
        const engine::RectTransform& viewport = scrollRect->Viewport();
        // Asked on each frame because scrolling moves the cards relative to the viewport. Children
        // without the match component are passed over.
        for (Node* child : battleContainer->Children()) {
            if (auto* card = child->GetComponent<PvpTournamentMatchElement>()) {
                card->ShowUnitsInside(viewport);
            }
        }
    }
    if (!scheduler.IsScheduled(engine::Time::Delta()) || liveEvent == nullptr || liveEvent->heroChallenge == nullptr ||
        !liveEvent->heroChallenge->bout || !opponent || !opponent->name) {
        return;
    }
    // Names come once the profiles are fetched, and are the players' own text.
    opponent->name->SetTextAsTyped(liveEvent->heroChallenge->bout->opponent.displayName);
}

// Shows the ended state without reading the live event, so it also works when there is no bout and
// Show would return early. The groups match the ended case of UpdateBoutState, except that the
// reward summary is hidden.
void PvpTournamentDuelMenu::ShowChallengeEnded() {
    activeBoutGroup->SetActive(false);
    outOfCreaturesGroup->SetActive(false);
    boutLostGroup->SetActive(false);
    boutWonGroup->SetActive(false);
    SceneNodeExtensions::SetActiveNullSafe(boutRewardSummaryGroup.Get(), false);
    inactiveBoutGroup->SetActive(true);
    tournamentEndedGroup->SetActive(true);
    GetNode().SetActive(true);
    ScrollTo(1);
}

// Opens the pre-game menu, but only once TryShowForfeitDialog finds no duel that must be given up
// first. The lock is held while that menu is up.
void PvpTournamentDuelMenu::OnPlayButtonPressed() {
    TryShowForfeitDialog(Bind(this, [this] {
        if (encounter == nullptr || viewSemaphore == nullptr || !viewSemaphore->Lock()) {
            return;
        }
        PreGameMenu* preGame = menuReference.menuSystems->GetPreGameMenu();
        if (preGame == nullptr) {
            // The lock was taken just above, and without a pre-game menu no callback would ever
            // release it.
            viewSemaphore->Release();
            return;
        }
        preGame->Show(
            encounter,
            Bind(this, [this](std::shared_ptr<StartEncounterContext> context,
                              std::shared_ptr<Encounter> started) { OnPlay(std::move(context), std::move(started)); }),
            Bind(this, [this] { viewSemaphore->Release(kPreGameReleaseSeconds); }), {}, false, false);
    }));
}

void PvpTournamentDuelMenu::OnPlay(std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> started) {
    if (PvpTournamentMenu* menu = menuReference.menuSystems->GetPvpTournamentMenu(false)) {
        menu->Close();
    }
    WorldMap::LoadLevel(std::move(context), std::move(started));
}

void PvpTournamentDuelMenu::OnForfeitButtonPressed() {
    if (requestRefresh) {
        requestRefresh();
    }
}

// Once the event is claimed there is nothing left to continue with, so the owner is asked to
// close. Otherwise the bout is claimed first and the refresh follows, so that the view is redrawn
// from the record after the claim.
void PvpTournamentDuelMenu::OnContinueButtonPressed() {
    if (liveEvent == nullptr) {
        return;
    }
    if (liveEvent->claimed) {
        if (requestCloseMenu) {
            requestCloseMenu();
        }
        return;
    }
    menuReference.userProgression->heroChallengeProgression->ClaimBout(liveEvent.get());
    if (requestRefresh) {
        requestRefresh();
    }
}

void PvpTournamentDuelMenu::OnTierTooltipPressed() {
    if (tierRewardListTooltip && viewSemaphore != nullptr && viewSemaphore->Lock()) {
        // From here on the flag means that the tooltip holds one lock, which OnTierTooltipClose
        // must return.
        tooltipShown = true;
        tierRewardListTooltip->Show();
    }
}

// Reached from the tooltip's close handler and from UpdateDuelMenu. The flag makes a second call
// harmless: without it, a lock held by another action could be released.
void PvpTournamentDuelMenu::OnTierTooltipClose() {
    if (!tooltipShown) {
        return;
    }
    // Cleared before Close is called, so a call coming back here from the tooltip would end at the
    // test above.
    tooltipShown = false;
    if (viewSemaphore != nullptr) {
        viewSemaphore->Release(kTooltipReleaseSeconds);
    }
    if (tierRewardListTooltip) {
        tierRewardListTooltip->Close();
    }
}

// Decides whether continueAction may run now. It runs when the pre-game menu is open or no duel
// needs forfeiting. After an automatic forfeit, or when the player is asked, it is dropped, and
// the player has to press again. An empty action is allowed, but the live event must be set.
void PvpTournamentDuelMenu::TryShowForfeitDialog(std::function<void()> continueAction) {
    const PreGameMenu* preGame = menuReference.menuSystems->GetPreGameMenu(false);
    if (preGame != nullptr && preGame->IsOpen() && !preGame->IsClosing()) {
        if (continueAction) {
            continueAction();
        }
        return;
    }
    HeroChallengeProgression& tournament = *menuReference.userProgression->heroChallengeProgression;
    if (tournament.TryAutoForfeitCurrentEncounter(liveEvent.get())) {
        if (requestRefresh) {
            requestRefresh();
        }
        return;
    }
    if (HeroChallengeProgressionData::CanForfeitCurrentEncounterInProgress(*liveEvent)) {
        MessagePopup* popup = menuReference.menuSystems->GetMessagePopup();
        if (popup == nullptr) {
            return;
        }
        popup->Show(LocalizationUtil::GetString("term:tournament/tournament_warning_another_device"), true,
                    Bind(this,
                         [this] {
                             // The false extends the forfeit to a duel that was not started on
                             // this client, which is the case the warning describes. Cancelling
                             // has no callback, so the duel stays as it is and a later check can
                             // ask again.
                             menuReference.userProgression->heroChallengeProgression->ForfeitCurrentEncounter(
                                 liveEvent.get(), false);
                             if (requestRefresh) {
                                 requestRefresh();
                             }
                         }),
                    {}, true, "buttons/ok", "buttons/cancel");
        return;
    }
    if (continueAction) {
        continueAction();
    }
}

// Plays the celebration if the shared state asks for it and the bout is won. A bout that is not
// won clears the request. If the lock is refused, the request stays set for a later Show.
void PvpTournamentDuelMenu::TryShowBoutCelebration() {
    PvpTournamentState& state = menuReference.menuSystems->states.tournament;
    if (!liveEvent->heroChallenge->HasWonBout()) {
        state.showBoutWonEffect = false;
        return;
    }
    if (state.showBoutWonEffect && viewSemaphore != nullptr && viewSemaphore->Lock()) {
        StartRoutine(BoutCelebration());
    }
}

// Starts with the lock already taken by TryShowBoutCelebration, which is why the semaphore is used
// here without a test. Every path through the body ends by releasing it.
engine::Routine PvpTournamentDuelMenu::BoutCelebration() {
    // Waits until the loading screen has faded, so that the sound and effect do not play behind
    // it.
    co_await engine::Wait::Until([] { return Loader::IsLoadedAndFadedOut(); });
    if (menuReference.soundPlayer != nullptr) {
        menuReference.soundPlayer->OnTournamentBoutWon();
    }
    if (boutWinEffect && boutWinEffectParent) {
        if (Node* effect = RenderUtil::InstantiateBlueprint(boutWinEffect.Get(), boutWinEffectParent.Get())) {
            effect->SetActive(true);
        }
    }
    menuReference.menuSystems->states.tournament.showBoutWonEffect = false;
    viewSemaphore->Release();
}

engine::Routine PvpTournamentDuelMenu::ScrollToTopNextFrame() {
    // ScrollTo starts from the position it reads when called, so waiting a frame lets it start
    // from the list as it stands after the redraw.
    co_await engine::Wait::NextFrame();
    ScrollTo(1);
}

// Glides from the current position to the given one, where 1 is the top and 0 the bottom. The
// easing moves fast at first and slows towards the end.
void PvpTournamentDuelMenu::ScrollTo(float position) {
    if (!scrollRect) {
        return;
    }
    engine::ScrollView& scroll = *scrollRect;
    engine::Tweens::Value(scroll, scroll.VerticalPosition(), position, kScrollSeconds, [view = &scroll](float value) {
        view->SetVerticalPosition(value);
    }).Eased(engine::Ease::ExpoOut);
}

}  // namespace grix
