/*
 * Runs the arena's screen inside the mode menus' frame. Init wires the duel, tier and leaderboard
 * panels to that frame and must come before Show, which relies on the pointers it stores. While
 * the screen is open, OnFrame calls UpdateState, which compares the progression data with a few
 * remembered flags and changes the screen to match. That polling is how a league's arrival, a
 * season's end and an unclaimed result reach the player. A result then goes from
 * CheckForSeasonReset through the popup's claim to OnSeasonResetClaimed.
 */
#include "features/pvp/screens/PvpMenu.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/Rarity.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "content/tutorials/MetaTutorials.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Toggle.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpLeagueStyle.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "features/pvp/screens/PvpTierMenu.h"
#include "features/store/screens/GameModeStorePopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/TextBehaviours.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopBarContext.h"

namespace grix {
namespace {

// Fills the season number into a text that needs no other value. The countdown carries time values
// as well, so UpdateSeasonEndTimer builds its own parameters.
std::string SeasonText(const std::string& term, int seasonNumber) {
    StringReplaceParameters parameters;
    parameters.AddParameter("season_num", seasonNumber);
    return LocalizationUtil::GetString(term, parameters);
}

}  // namespace

PvpMenu::PvpMenu() = default;

// Defined here and not in the header because destroying storeTutorial needs the complete
// BasicPopupContainer, which the header only forward-declares.
PvpMenu::~PvpMenu() = default;

void PvpMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    // gameModeMenu is not among the fields: Init takes it from the menu's own node.
    GRIX_FIELDS(archive, duelMenu, leaderboardMenu, duelToggle, leaderboardToggle, seasonClock, cheatNextSeasonButton,
                cheatPreviousSeasonButton, toolTipTextWithShop, toolTipTextWithoutShop, noStateGroup, noStateText,
                tabButtonsGroup, storeButton, tierMenu);
    GRIX_METHODS(archive, ShowDuelPanel, ShowLeaderboardPanel, OnDuelToggle, OnLeaderboardToggle, Back,
                 OnCheatNextSeasonButton, OnCheatPreviousSeasonButton, DebugTestSeasonReset);
}

void PvpMenu::Init(UserProgression& newUserProgression, MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                   const Universe& newUniverse, SoundPlayer* newSoundPlayer, Settings* newSettings,
                   const GameConfig& newGameConfig, HeroGearManager* newHeroGearManager) {
    userProgression = &newUserProgression;
    userProgressionData = &newUserProgression.userProgressionData;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    universe = &newUniverse;
    soundPlayer = newSoundPlayer;
    settings = newSettings;
    gameConfig = &newGameConfig;
    heroGearManager = newHeroGearManager;
    const std::pair<engine::Toggle*, const char*> captions[] = {{duelToggle.Get(), "pvp/duels_tab"},
                                                                {leaderboardToggle.Get(), "pvp/leaderboard_tab"}};
    for (const auto& [toggle, term] : captions) {
        engine::Label* caption =
            toggle != nullptr ? toggle->GetNode().GetComponentInChildren<engine::Label>(true) : nullptr;
        if (caption != nullptr) {
            Localize::Of(*caption).SetTerm(term);
        }
    }
    // The frame is set up before the panels because each of them takes its modal as owner below.
    gameModeMenu = GetNode().GetComponent<GameModeMenu>();
    gameModeMenu->Init(newMenuSystems, newSoundPlayer, Bind(this, [this] {
                           // Clearing the two flags lets the next visit write the season's text
                           // again, as UpdateState writes it only while they are false. The duel
                           // panel, an open season popup and the top bar's arena context are
                           // cleaned up along with them.
                           hadUnclaimedSeasonReset = false;
                           seasonWasEnding = false;
                           if (duelMenu) {
                               duelMenu->Close();
                           }
                           if (PvpSeasonResetPopup* popup = menuSystems->GetPvpSeasonResetPopup(false)) {
                               popup->Close();
                           }
                           if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
                               topBar->ResetContext();
                           }
                       }));
    duelMenu->Init(newUserProgression, newMenuSystems, newMenuSetup, newUniverse, newSettings,
                   Bind(this, [this](std::shared_ptr<Encounter> encounter) { OnPlay(std::move(encounter)); }),
                   newGameConfig, newHeroGearManager, kAssetBundleGroup);
    duelMenu->SetOwnerModal(gameModeMenu->GetModalComponent());
    tierMenu->Init(newGameConfig, newUserProgression, newMenuSystems, newMenuSetup, kAssetBundleGroup);
    tierMenu->SetOwnerModal(gameModeMenu->GetModalComponent());
    leaderboardMenu->Init(newUserProgression, newMenuSystems, newMenuSetup, newGameConfig, newSettings,
                          kAssetBundleGroup);
    leaderboardMenu->SetOwnerModal(gameModeMenu->GetModalComponent());
}

void PvpMenu::Show(std::function<void()> newOnClose) {
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->SetContext(TopBarContext::Pvp, Rarity::Common);
    }
    if (storeButton) {
        storeButton->Show(GameMode::Pvp, *gameConfig, *userProgressionData, *menuSetup, *menuSystems, kAssetBundleGroup,
                          Rarity::Poor);
    }
    const bool dailyRewards = gameConfig->pvpDailyRewardsEnabled;
    if (toolTipTextWithShop) {
        toolTipTextWithShop->SetActive(dailyRewards);
    }
    if (toolTipTextWithoutShop) {
        toolTipTextWithoutShop->SetActive(!dailyRewards);
    }
    onClose = std::move(newOnClose);
    // Only a snapshot: when it is false, UpdateState keeps looking for league data and sets it
    // once some arrives.
    hasState = userProgressionData->pvp.HasLeagueData();
    // The frame lives on this node, so its test of the back key cannot outlive the menu.
    gameModeMenu->Show(Bind(this, [this] { Back(); }), [this] { return CanBack(); });

    if (hasState) {
        ShowDuelMenu();
    } else {
        // Without a league the arena wears the first league's look.
        PvpLeagueStyle::UpdateStyle("league_0", false, GetNode(), *menuSetup, true);
        userProgression->pvpProgression->RequestPvpData(false, true);
    }
    // Forced, so that the countdown is written at once and does not wait for the scheduler's next
    // interval.
    UpdateState(true);
}

// Reached from Show when a league is already known, or from UpdateState in the frame one arrives.
// The first callback closes the arena without running onClose. The second opens it again with the
// same onClose, which still works after a Close because Close leaves that member alone.
void PvpMenu::ShowDuelMenu() {
    duelMenu->Show(Bind(this, [this] { Close(); }), Bind(this, [this] {
                       if (PvpMenu* menu = menuSystems->GetPvpMenu()) {
                           menu->Show(onClose);
                       }
                   }));
    duelToggle->SetOnSilently(true);
    ShowPanel(0);
    // Lets a result that is still unclaimed bring up its popup again on this opening.
    seasonIsReset = false;
    duelMenu->SetSeasonIsEndingState(false);
    // What shows now: the panels and popups that open later restyle themselves as they open.
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, false);
}

void PvpMenu::ShowTierList() {
    tierMenu->Setup();
    tierMenu->SetVisible(true);
    // Holds a Ref and tests it, so that the frame can still run this after the tier menu is gone.
    gameModeMenu->AddSubModal(tierMenu->GetNode(), [menu = Ref<PvpTierMenu>(tierMenu.Get())] {
        if (menu) {
            menu->SetVisible(false);
        }
    });
    // Comes after Setup and covers inactive nodes too, so whatever the list holds by now takes the
    // league's colours.
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, tierMenu->GetNode(), *menuSetup, true);
}

void PvpMenu::ShowPanel(int index) {
    shownPanel = index;
    duelMenu->SetVisible(index == 0);
    leaderboardMenu->SetVisible(index == 1);
}

void PvpMenu::ShowDuelPanel() {
    duelToggle->SetOnSilently(true);
    ShowPanel(0);
}

void PvpMenu::ShowLeaderboardPanel() {
    if (leaderboardToggle) {
        leaderboardToggle->SetOnSilently(true);
    }
    ShowPanel(1);
}

// A toggle going off is ignored, since the one that goes on in its place chooses the panel.
void PvpMenu::OnDuelToggle(bool on) {
    if (on) {
        ShowPanel(0);
    }
}

void PvpMenu::OnLeaderboardToggle(bool on) {
    if (on) {
        ShowPanel(1);
    }
}

// Answers whether the frame may go on to Back, and closes at most one layer for each press. With
// the reward tooltip and the tier list both open, the first press hides the tooltip, the second
// hides the list, and the third can leave the arena if no tutorial or popup stands in the way.
bool PvpMenu::CanBack() {
    // The tier rewards, the tier list and the popups of the arena take the back key first.
    if (duelMenu->HideTierRewardListTooltip()) {
        return false;
    }
    if (tierMenu->GetNode().IsActive()) {
        tierMenu->SetVisible(false);
        return false;
    }
    // The store's tutorial holds the player in the arena until it is read.
    if (storeTutorial != nullptr) {
        return false;
    }
    return !duelMenu->IsShowingPopups();
}

// Takes onClose out of the member before closing, so it runs once and only after the arena has
// closed. A callback that calls Show again can then store a new onClose without this call wiping
// it.
void PvpMenu::Back() {
    std::function<void()> closed = std::exchange(onClose, {});
    Close();
    if (closed) {
        closed();
    }
}

// Closes the screen but neither runs nor clears onClose: Back runs it, and the duel panel's
// reopening callback reuses it. The checks on the references let it run before Init has found the
// frame.
void PvpMenu::Close() {
    hadUnclaimedSeasonReset = false;
    seasonWasEnding = false;
    // The arena opens again on its duels, not on a tier list that was open as it was left.
    if (tierMenu && tierMenu->GetNode().IsActive()) {
        tierMenu->SetVisible(false);
    }
    // The store's lesson goes with the arena: it is marked shown as it shows, and one left behind would keep the next
    // visit from making its own.
    if (storeTutorial != nullptr) {
        storeTutorial->Destroy();
        storeTutorial.reset();
    }
    if (gameModeMenu) {
        gameModeMenu->Close();
    }
}

bool PvpMenu::IsOpen() const {
    return gameModeMenu && gameModeMenu->IsShowing();
}

void PvpMenu::OnMenuRelease() {
    duelMenu->OnMenuRelease();
    leaderboardMenu->OnMenuRelease();
}

void PvpMenu::OnPlay(std::shared_ptr<Encounter> encounter) {
    // The last callback has the duel panel get its encounters again.
    gameModeMenu->OnPlay(std::move(encounter), settings, *userProgression, {},
                         Bind(this, [this] { duelMenu->GetPvpEncounters(); }));
}

void PvpMenu::OnFrame() {
    // IsOpen is false until Init has found the frame, so no frame update reaches UpdateState with
    // unset pointers.
    if (IsOpen()) {
        UpdateState(false);
    }
}

// Picks one state for the screen, in this order: no league yet, no season to speak of, season
// ending, season running, result waiting. It runs every frame while the arena is open, so the
// steps that must happen once are guarded by flags, while the plain SetActive calls are repeated.
// `force` matters only to the countdown.
void PvpMenu::UpdateState(bool force) {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    noStateGroup->SetActive(!hasState);
    tabButtonsGroup->SetActive(hasState);
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    for (const OptionalRef<Node>& button : {cheatNextSeasonButton, cheatPreviousSeasonButton}) {
        if (button) {
            button->SetActive(cheats);
        }
    }
    UpdateStoreTutorial();
    if (!hasState) {
        // Both panels are hidden before the check for league data below, as ShowDuelMenu then
        // shows the duel panel again. In the other order the panel would vanish in the frame it
        // appeared.
        duelMenu->GetNode().SetActive(false);
        leaderboardMenu->SetVisible(false);
        // The arena asks the back end for a league only once a creature of each colour stands in the campaign's
        // line-up, which the line-up of its duels starts from.
        const bool lineupSet = userProgression->pvpProgression->ValidateFullCampaignLineupSet(false);
        noStateText->SetText(
            LocalizationUtil::GetString(lineupSet ? "term:pvp/no_state_body" : "term:pvp/no_state_needs_lineup"));
        // The groups at the top were set with the old hasState, so the waiting text gives way to
        // the tabs on the next update.
        if (pvp.HasLeagueData()) {
            hasState = true;
            ShowDuelMenu();
        } else {
            seasonClock->timeLeftText->SetText("");
        }
        return;
    }

    const PvpSeasonState& season = pvp.GetSeasonState();
    // With neither an end date nor a season number there is nothing to count down. A season
    // numbered 0 that has an end date still goes on to the states below.
    if (!season.seasonEndOn && season.season == 0) {
        seasonClock->timeLeftText->SetText("");
        return;
    }
    // An unclaimed result outranks the clock: the ending and running states are looked at only
    // when none waits.
    if (!pvp.HasUnclaimedSeasonReset()) {
        if (pvp.IsSeasonEnding()) {
            // The text is written once and stays until something else writes the clock; the duel
            // panel is told of the ending state on every update.
            if (!seasonWasEnding) {
                seasonWasEnding = true;
                seasonClock->timeLeftText->SetText(
                    SeasonText("term:pvp/pvp_season_is_ending", pvp.GetVisibleSeasonNumber()));
            }
            duelMenu->SetSeasonIsEndingState(true);
        } else {
            UpdateSeasonEndTimer(force);
            duelMenu->SetSeasonIsEndingState(false);
        }
        return;
    }
    // The popup has had its turn on this opening. The flag stays set until ShowDuelMenu clears it,
    // whatever becomes of the claim.
    if (seasonIsReset) {
        return;
    }
    if (!hadUnclaimedSeasonReset) {
        hadUnclaimedSeasonReset = true;
        seasonClock->timeLeftText->SetText(SeasonText("term:pvp/pvp_season_has_ended", pvp.GetVisibleSeasonNumber()));
    }
    // The result waits its turn behind the duel panel's popups and the store's lesson, whether
    // that is due or already on screen. The test is repeated every frame, so the popup follows as
    // soon as they are done.
    if (!duelMenu->IsShowingPopups() && !userProgression->ftueProgression->ShowPvpMenuStoreTutorial() &&
        storeTutorial == nullptr) {
        // Set before the popup opens, so the next frame stops at the check above and does not open
        // a second one.
        seasonIsReset = true;
        duelMenu->TriggerSeasonHasEnded();
        CheckForSeasonReset();
    }
}

void PvpMenu::UpdateSeasonEndTimer(bool force) {
    // The scheduler is asked first even when forced, so that it receives this frame's time in
    // either case.
    if (!updateScheduler.IsScheduled(engine::Time::Delta()) && !force) {
        return;
    }
    const PvpSeasonState& season = userProgressionData->pvp.GetSeasonState();
    if (!season.seasonEndOn) {
        return;
    }
    // Held at zero once the end has passed: with an end at 12:00:00 and server time 12:00:05, the
    // difference of minus five seconds becomes zero. Server time is used, so the device's clock
    // does not shift the countdown.
    const TimeSpan left = std::max(*season.seasonEndOn - TimeManager::ServerTimeUtc(), TimeSpan());
    const int seasonNumber = season.season;
    seasonClock->UpdateTime(
        left,
        [seasonNumber](const std::string& major, const std::string& minor) {
            StringReplaceParameters parameters;
            parameters.AddParameter("season_num", seasonNumber);
            parameters.AddParameter("major_time_value", major);
            // An empty minor value selects the text with a single time value, which leaves no gap
            // where the second would stand.
            if (minor.empty()) {
                return LocalizationUtil::GetString("term:pvp/pvp_season_ends_in_one_value", parameters);
            }
            parameters.AddParameter("minor_time_value", minor);
            return LocalizationUtil::GetString("term:pvp/pvp_season_ends_in_two_values", parameters);
        },
        true);
}

// Does nothing without an unclaimed result. Otherwise it shows the result in a popup whose claim
// button sends the request, and the answer comes back to OnSeasonResetClaimed.
void PvpMenu::CheckForSeasonReset() {
    const PvpProgressionData& pvp = userProgressionData->pvp;
    const PvpSeasonResult* result = pvp.GetUnclaimedSeasonResult();
    if (result == nullptr) {
        return;
    }
    // Looked up apart from the result shown, since a result may carry no reward. The popup then
    // gets a null reward and still shows the standings.
    const PvpSeasonResult* withReward = pvp.GetUnclaimedSeasonWithReward();
    std::shared_ptr<const Reward> reward =
        withReward != nullptr && withReward->rewardConfig
            ? GameConfigParser::GetReward(*gameConfig, withReward->rewardConfig, "Pvp menu, check for season reset.")
            : nullptr;
    PvpSeasonResetPopup* popup = menuSystems->GetPvpSeasonResetPopup();
    ModalComponent* owner = gameModeMenu ? gameModeMenu->GetModalComponent() : nullptr;
    if (popup == nullptr || owner == nullptr) {
        return;
    }
    const PvpTrophy* trophy =
        universe->pvpConfiguration != nullptr ? universe->pvpConfiguration->GetTrophy(result->trophyId) : nullptr;
    // The claim holds the reward by shared pointer, so it stays alive until the player presses the
    // button. The league change is the new index minus the old: from league 2 to league 3 gives 1,
    // and a drop gives a negative number.
    popup->Show(Bind(this,
                     [this, reward] {
                         userProgression->pvpProgression->ClaimSeasonReset(
                             Bind(this,
                                  [this](bool success, const std::shared_ptr<RewardResult>& claimed) {
                                      OnSeasonResetClaimed(success, claimed);
                                  }),
                             reward);
                     }),
                result->finalRating, result->finalPosition, result->finalTier, result->finalLeagueIndex,
                result->newLeagueIndex, result->newLeagueIndex - result->finalLeagueIndex, trophy, 0,
                result->titleUpgraded, result->finalTitleId, reward, *owner);
    gameModeMenu->AddSubModal(popup->GetNode(), [popup] { popup->Close(); });
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, popup->GetNode(), *menuSetup, true);
}

// Starts the store's lesson when it is due, ends it when the store opens or tutorials are
// suppressed, and otherwise keeps it pointing at the store button. Called on every update, because
// the button's node is handed over anew each time.
void PvpMenu::UpdateStoreTutorial() {
    FtueProgression& ftue = *userProgression->ftueProgression;
    if (storeTutorial == nullptr && ftue.ShowPvpMenuStoreTutorial() && !duelMenu->IsShowingPopups()) {
        const MetaTutorials* tutorials = universe->GetMetaTutorials().Get();
        const MetaTutorial* tutorial = tutorials != nullptr ? tutorials->pvpMenuStoreTutorial.Get() : nullptr;
        if (tutorial != nullptr) {
            // It names the medals held, which the store's own section of them sells for.
            StringReplaceParameters parameters;
            parameters.AddParameter("medals",
                                    userProgressionData->items.GetAmountOf(gameConfig->standardItems.pvpCurrency));
            storeTutorial = std::make_unique<BasicPopupContainer>(tutorial, *menuSystems, *menuSetup, heroGearManager,
                                                                  "pvp_menu_store", &parameters);
            storeTutorial->Show({});
            // Marked as soon as it shows, not when it is read, so leaving the arena halfway does
            // not bring it back.
            ftue.SetPvpMenuStoreTutorialShown();
        }
    }
    if (storeTutorial == nullptr) {
        return;
    }
    const GameModeStorePopup* store = MenuOf(menuSystems->gameModeStorePopup, false);
    if ((store != nullptr && store->IsOpen()) || (settings != nullptr && settings->IsSuppressingTutorials())) {
        storeTutorial->Destroy();
        storeTutorial.reset();
        return;
    }
    // The lesson lights the header's store button, which opens the arena's coin store; the map's tutorials know it
    // by its name as well.
    const Node* button = storeButton ? &storeButton->GetNode() : nullptr;
    // The world menu may not be there, in which case only the lesson below gets the anchor.
    // Without a store button the anchor is set to null.
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        if (WorldFtueTutorialManager* tutorials = worldMenu->GetWorldFtueTutorialManager()) {
            tutorials->SetNamedAnchor(kStoreTutorialAnchor, button);
        }
    }
    storeTutorial->FollowAnchors(
        [button](const std::string& name) { return name == kStoreTutorialAnchor ? button : nullptr; });
}

// Stands for a rise from league 0 to league 1, hence the change of 1, with final tier 3 and no
// trophy, title or reward.
void PvpMenu::DebugTestSeasonReset() {
    ModalComponent* owner = gameModeMenu ? gameModeMenu->GetModalComponent() : nullptr;
    PvpSeasonResetPopup* popup = menuSystems->GetPvpSeasonResetPopup();
    if (owner == nullptr || popup == nullptr) {
        return;
    }
    popup->Show([] {}, 0, 0, 3, 0, 1, 1, nullptr, 0, false, "", nullptr, *owner);
    gameModeMenu->AddSubModal(popup->GetNode(), [popup] { popup->Close(); });
}

// Closes the popup whether or not the claim succeeded.
void PvpMenu::OnSeasonResetClaimed(bool success, const std::shared_ptr<RewardResult>& result) {
    if (PvpSeasonResetPopup* popup = menuSystems->GetPvpSeasonResetPopup(false)) {
        popup->Close();
    }
    // The answer can arrive after the player has left the arena, so the loot opens only while the
    // arena is still showing.
    if (success && result != nullptr && IsOpen()) {
        if (LootOpeningMenu* loot = menuSystems->GetLootOpeningMenu()) {
            loot->Show(result, {}, true, true, ModalGroup::SlideUps, true, false);
        }
    }
    // The claim may have moved the player to another league, so the whole tree is restyled, hidden
    // panels included, as these would otherwise keep the old colours.
    PvpLeagueStyle::UpdateStyleWithCurrentLeague(*userProgressionData, GetNode(), *menuSetup, true);
}

// Changes only the progression data; an open arena picks that up at its next UpdateState.
void PvpMenu::OnCheatNextSeasonButton() {
    userProgressionData->pvp.Cheat_NextSeason();
}

void PvpMenu::OnCheatPreviousSeasonButton() {
    userProgressionData->pvp.Cheat_PreviousSeason();
}

}  // namespace grix
