/*
 * Takes a decided battle through its end screens and on to another battle or out of it.
 * OnGameResultDecided starts ShowResult, which shows the victory outro, lets the EGP logic or a
 * hint step in, or goes straight to OnGameEnd. OnGameEnd sorts the round into its case: a win
 * waits for the loot in EndSequence, a loss is reported through OnLocationFailed, and a menu
 * follows. The callbacks of that menu lead to the pre-game menu or to quitting. `canRetry` and
 * `onlyContinue` are set in OnGameEnd and read when the post-game menu opens, so OnGameEnd has to
 * run first.
 */
#include "features/postgame/screens/PostGamePresenter.h"

#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/postgame/screens/DelayedRewardPopup.h"
#include "features/postgame/screens/EndGameSwipe.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "messages/client/LevelPlayData.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/hud/GameVictoryOutro.h"
#include "presentation/battle/hud/LootView.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationStateResolver.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

using engine::Wait;

/// Treasure caves, bounty, guild boss, boss arena, treasure hunt event and guild challenge.
constexpr unsigned kOnlyContinueTypes = 0x2658;
/// Treasure caves, guild boss, crusade, boss arena, treasure hunt event and guild challenge.
constexpr unsigned kDefeatToMenuTypes = 0x26C8;
constexpr int kLastLocationType = 13;

constexpr float kResultDelaySeconds = 1;
constexpr float kDefeatMenuDelaySeconds = 0.8f;
constexpr float kMixerTransitionSeconds = 0.5f;
/// The hero must have reached this level before a won campaign battle offers to play again.
constexpr int kPlayAgainHeroLevel = 15;

// Type 4 gives 0x2658 >> 4 = 0x265 with the low bit set, so it is in the continue-only set; 0x26C8
// >> 4 = 0x26C has that bit clear, so it is not in the defeat set. The range check comes first
// because shifting by a negative number is undefined, and TypeOf gives -1 for an encounter without
// a location.
bool InTypeSet(unsigned set, int locationType) {
    return locationType >= 0 && locationType <= kLastLocationType && ((set >> locationType) & 1U) != 0;
}

int TypeOf(const Encounter& encounter) {
    return encounter.location != nullptr ? static_cast<int>(encounter.location->type) : -1;
}

}  // namespace

bool PostGamePresenter::IsOnlyContinueType(int locationType) {
    return InTypeSet(kOnlyContinueTypes, locationType);
}

bool PostGamePresenter::IsDefeatToMenuType(int locationType) {
    return InTypeSet(kDefeatToMenuTypes, locationType);
}

// Keeps plain pointers, also to the arguments taken by reference, so these objects have to outlive
// their use here.
void PostGamePresenter::Init(MenuSystems* newMenuSystems, Main& newMain, UserProgression* newUserProgression,
                             Settings& newSettings, const GameConfig& newGameConfig, SoundPlayer* newSoundPlayer,
                             const SoundSetup* newSoundSetup, GameViews* newGameViews) {
    menuSystems = newMenuSystems;
    main = &newMain;
    userProgression = newUserProgression;
    settings = &newSettings;
    gameConfig = &newGameConfig;
    soundPlayer = newSoundPlayer;
    soundSetup = newSoundSetup;
    gameViews = newGameViews;
}

void PostGamePresenter::OnDestroy() {
    main = nullptr;
    gameViews = nullptr;
    Component::OnDestroy();
}

void PostGamePresenter::OnGameResultDecided(std::shared_ptr<GameEndData> data) {
    gameEndData = data;
    if (!data->freeEgp && main != nullptr) {
        main->DismissTutorial(true);
    }
    // The routine gets its own share of the data, so the round survives the wait even if
    // `gameEndData` is replaced.
    StartRoutine(ShowResult(std::move(data)));
}

// A win ends here with the outro; this routine does not call OnGameEnd for it. For a loss,
// OnGameEnd is called at once if no EGP is wanted, and otherwise only when neither ShowEgp nor
// ShowEGPHint takes over. Calling it in spite of a takeover would end the round under the open
// screen.
engine::Routine PostGamePresenter::ShowResult(std::shared_ptr<GameEndData> data) {
    co_await Wait::Seconds(kResultDelaySeconds);
    if (data->IsVictory()) {
        GameVictoryOutro* outro = menuSystems != nullptr ? menuSystems->GetGameVictoryOutro() : nullptr;
        if (outro != nullptr) {
            const BattleConfig* battleConfig = data->gameRoundValues.battleConfig.get();
            outro->Show(GameVictoryOutro::Event::Victory, "", "", 0, true, nullptr, nullptr,
                        battleConfig != nullptr && battleConfig->showBossOutro);
        }
        co_return;
    }
    if (!data->showEgp) {
        OnGameEnd(data);
        co_return;
    }
    EgpProgression* egp = userProgression != nullptr ? userProgression->egpProgression.get() : nullptr;
    if (egp != nullptr && egp->ShowEgp(*data)) {
        co_return;
    }
    if (!ShowEGPHint(data, false, EgpProgression::Hint::TreasureCaves)) {
        OnGameEnd(data);
    }
}

// Returns true once the swipe screen is up, whose first callback then calls OnGameEnd; on false
// the caller has to go on by itself. A forced hint replaces only the choice, not the search: if
// GetHint finds nothing, nothing is shown.
bool PostGamePresenter::ShowEGPHint(std::shared_ptr<GameEndData> data, bool overrideHint,
                                    EgpProgression::Hint debugForcedHint) {
    EgpProgression* egp = userProgression != nullptr ? userProgression->egpProgression.get() : nullptr;
    EgpProgression::Hint hint = EgpProgression::Hint::TreasureCaves;
    const bool found = egp != nullptr && egp->GetHint(*data, hint);
    if (overrideHint) {
        hint = debugForcedHint;
    }
    if (!found) {
        return false;
    }
    EndGameSwipe* swipe = menuSystems != nullptr ? menuSystems->GetEndGameSwipe() : nullptr;
    if (swipe == nullptr) {
        return false;
    }
    swipe->Show(hint,
                Bind(this,
                     [this, data] {
                         if (EndGameSwipe* shown = menuSystems->GetEndGameSwipe(false)) {
                             shown->Close();
                         }
                         OnGameEnd(data);
                     }),
                Bind(this, [this, data, hint] {
                    const bool control = engine::Input::GetKey(engine::KeyCode::LeftControl) ||
                                         engine::Input::GetKey(engine::KeyCode::RightControl);
                    // With Ctrl held the screen steps to the next hint of the enum; without it
                    // GetHint is asked again and picks.
                    if (control) {
                        ShowEGPHint(data, true, GetNextHint(hint));
                    } else {
                        ShowEGPHint(data, false, EgpProgression::Hint::TreasureCaves);
                    }
                }));
    if (data->gameResultReason == ResultReason::NoMoreTurns) {
        swipe->ShowTurnsRanOut();
    }
    return true;
}

// Counts up by enum value and wraps from ChangeLineup to TreasureCaves, so ChangeLineup has to
// stay the last value for the cast to stay in range.
EgpProgression::Hint PostGamePresenter::GetNextHint(EgpProgression::Hint hint) {
    if (hint == EgpProgression::Hint::ChangeLineup) {
        return EgpProgression::Hint::TreasureCaves;
    }
    return static_cast<EgpProgression::Hint>(static_cast<int>(hint) + 1);
}

// The order of the checks matters. The intro does nothing more, a replay that cannot be resumed
// goes to the menu without a report, training leaves the battle, and only then do win and loss
// part ways. If the replay check came later, watching a lost battle would report the defeat again.
void PostGamePresenter::OnGameEnd(std::shared_ptr<GameEndData> data) {
    if (GlobalGameData::testMode) {
        return;
    }
    gameEndData = std::move(data);
    // Cleared before the early return below, so that a round without an encounter does not keep
    // the last round's value.
    onlyContinue = false;
    const GameRoundValues& round = gameEndData->gameRoundValues;
    const std::shared_ptr<Encounter>& encounter = round.encounter;
    if (!encounter) {
        return;
    }

    // Cheat mode allows a retry in any case; otherwise the location has to be startable at the
    // present server time. Without a location or user progression there is no retry.
    if (settings != nullptr && settings->IsCheatMode()) {
        canRetry = true;
    } else if (encounter->location != nullptr && userProgression != nullptr) {
        const std::shared_ptr<LocationState> state =
            userProgression->userProgressionData.locationStateResolver.GetLocationState(
                *encounter->location, TimeManager::ServerTimeUtc(), false);
        canRetry = state != nullptr && state->canStart;
    } else {
        canRetry = false;
    }
    // Once set, this rules out both the retry in ShowPostGameMenu and the offer in
    // IsPlayAgainOffered, whatever `canRetry` says.
    onlyContinue =
        encounter->pvp != nullptr || encounter->heroChallenge != nullptr || IsOnlyContinueType(TypeOf(*encounter));

    if (round.battleConfig && round.battleConfig->isIntro) {
        return;  // the intro scene goes on by itself
    }
    if (round.replay && !round.resumableReplay) {
        ShowPostGameMenu();
        return;
    }
    // Training does not open the post-game menu. A lost one is still reported, without the
    // level-failed menu; a won one is not reported here.
    if (encounter->location != nullptr && encounter->location->training) {
        if (!gameEndData->IsVictory()) {
            OnLocationFailed(gameEndData, false);
        }
        Close();
        if (main != nullptr) {
            main->Quit();
        }
        return;
    }
    if (gameEndData->IsVictory()) {
        StartRoutine(EndSequence());
        return;
    }
    // The two type sets differ: without pvp or a hero challenge, a lost type 7 comes in here,
    // while a lost type 4 falls through to the level-failed menu. The report goes out before the
    // wait, so the answer can already arrive during those 0.8 seconds.
    if (encounter->pvp != nullptr || encounter->heroChallenge != nullptr || IsDefeatToMenuType(TypeOf(*encounter))) {
        OnLocationFailed(gameEndData, false);
        StartRoutine(ShowPostGameMenuLater(kDefeatMenuDelaySeconds));
        return;
    }
    OnLocationFailed(gameEndData, true);
}

// A stage whose object is missing is skipped, so the menu is still reached without a HUD or a
// board. The loot wait has no time limit: the menu stays away until the loot view says that its
// sequence is done.
engine::Routine PostGamePresenter::EndSequence() {
    GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud() : nullptr;
    if (hud != nullptr && hud->lootView) {
        LootView* lootView = hud->lootView.Get();
        co_await Wait::While([lootView] { return lootView->Debug_KeepVisible(); });
        co_await Wait::Until([lootView] { return lootView->IsLootSequenceDone(); });
    }
    if (soundPlayer != nullptr && soundSetup != nullptr) {
        soundPlayer->SetMixerSnapshot(soundSetup->defaultAudioMixerSnapshot, kMixerTransitionSeconds);
    }
    const BoardView* playerBoard = gameViews != nullptr ? gameViews->GetBoardView(Side::Player) : nullptr;
    if (playerBoard != nullptr) {
        const BaseLinePresenter* baseLine = playerBoard->GetBaselinePresenter();
        if (PlayerBaselineHero* hero = baseLine != nullptr ? baseLine->GetHero() : nullptr) {
            hero->GetNode().SetActive(false);
        }
    }
    ShowPostGameMenu();
}

engine::Routine PostGamePresenter::ShowPostGameMenuLater(float delay) {
    co_await Wait::Seconds(delay);
    ShowPostGameMenu();
}

// Reports a lost battle and, if asked to, opens the level-failed menu. It does not look at the
// result to decide this, so the caller has to have ruled out a victory. A round without an id, or
// without user progression, sends nothing and counts its loot as ready at once.
void PostGamePresenter::OnLocationFailed(const std::shared_ptr<GameEndData>& data, bool showPostGameScreen) {
    if (gameViews != nullptr) {
        gameViews->OnLocationFailed();
    }
    const GameRoundValues& round = data->gameRoundValues;
    const Encounter* encounter = round.encounter.get();
    const LevelPlayData playData(
        encounter != nullptr && encounter->level != nullptr ? encounter->level->data.id : std::string(), data);
    const std::string gameRoundId =
        round.startEncounterContext ? round.startEncounterContext->gameRoundId : std::string();
    if (gameRoundId.empty() || userProgression == nullptr) {
        ZTLogger::LogWarning(
            "GameRoundId not set when completing location. Hopefully the level was started in a cheaty way.");
        // Nothing is sent, so nothing is to come.
        data->isLootReady = true;
    } else {
        ZTLogger::LogDebug("OnLocationFailed, isVictory: {} levelEndReason: {}", data->IsVictory() ? "True" : "False",
                           EnumName(data->endReason));
        const EncounterEndData endData = EncounterEndData::OfBattle(*data, gameRoundId);
        // The post-game waits for the answer, which brings what a lost battle still gives, and then has all it shows.
        const std::shared_ptr<GameEndData> ended = data;
        // Serves as both callbacks of CompleteEncounter, so `isLootReady` is set on success and on
        // failure alike; without a response `rewardResult` becomes null. The lambda holds a share
        // of the data, which can therefore be written to after this method has returned.
        const auto answered = Bind(this, [ended](MaybeError, std::optional<CompleteEncounterResponse> response) {
            ended->isLootReady = true;
            ended->rewardResult = response ? response->rewardResult : nullptr;
        });
        userProgression->encounterProgression->CompleteEncounter(round.encounter, &playData, endData, answered,
                                                                 answered);
        // The round is marked right after the request is handed over, without waiting for the
        // answer.
        if (main != nullptr) {
            main->MarkRoundReported(gameRoundId);
        }
    }
    if (!showPostGameScreen) {
        return;
    }
    PreGameMenu* levelFailed = menuSystems != nullptr ? menuSystems->GetLevelFailedMenu() : nullptr;
    if (levelFailed == nullptr || main == nullptr) {
        return;
    }
    levelFailed->ShowLevelFailed(
        data,
        Bind(this,
             [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
                 main->LoadLevel(std::move(context), std::move(encounter));
             }),
        Bind(this, [this] { main->Quit(); }));
}

// Needs a round with an encounter, which ShowPostGameMenu checks before it calls. In a campaign a
// hero of level 15 gets the offer and one of level 14 does not, provided that the config shows the
// button and `onlyContinue` is off.
bool PostGamePresenter::IsPlayAgainOffered() const {
    const Encounter& encounter = *gameEndData->gameRoundValues.encounter;
    const bool heroReady =
        userProgression != nullptr && userProgression->userProgressionData.hero.level >= kPlayAgainHeroLevel;
    return encounter.GetGameMode() == GameMode::Campaign && heroReady && gameConfig != nullptr &&
           gameConfig->playAgainButtonVisible && !onlyContinue;
}

void PostGamePresenter::ShowPostGameMenu() {
    PostGameMenu* menu = menuSystems != nullptr ? menuSystems->GetPostGameMenu() : nullptr;
    if (menu == nullptr || !gameEndData || !gameEndData->gameRoundValues.encounter) {
        return;
    }
    PostGameMenu::Callbacks callbacks{.onRetryCallback = Bind(this, &PostGamePresenter::OnPostGameMenuRetry),
                                      .onContinueCallback = Bind(this, &PostGamePresenter::OnPostGameMenuContinue),
                                      .onNavigateCallback = Bind(this, &PostGamePresenter::OnPostGameMenuContinue),
                                      .onReplayCallback = Bind(this, &PostGamePresenter::OnPostGameMenuReplay)};
    const Encounter& encounter = *gameEndData->gameRoundValues.encounter;
    if (encounter.bounty != nullptr || encounter.pvp != nullptr || encounter.heroChallenge != nullptr) {
        // OnGameEnd sets `onlyContinue` for pvp and hero challenges, so a retry is left for
        // bounties, and there only if the location type is outside the continue-only set.
        menu->ShowBounty(gameEndData, !onlyContinue && canRetry, std::move(callbacks));
    } else {
        menu->ShowCampaign(gameEndData, IsPlayAgainOffered(), std::move(callbacks));
    }
}

void PostGamePresenter::OnPostGameMenuRetry() {
    ShowPreGame();
    if (TopBar* topBar = menuSystems != nullptr ? MenuOf(menuSystems->topBar, false) : nullptr) {
        topBar->Close();
    }
}

void PostGamePresenter::OnPostGameMenuReplay() {
    OnPostGameMenuRetry();
}

void PostGamePresenter::ShowPreGame() {
    if (gameEndData) {
        ShowPreGame(gameEndData->gameRoundValues.encounter);
    }
}

void PostGamePresenter::ShowPreGame(const std::shared_ptr<Encounter>& encounter) {
    PreGameMenu* preGame = menuSystems != nullptr ? menuSystems->GetPreGameMenu() : nullptr;
    if (preGame == nullptr || main == nullptr || encounter == nullptr) {
        return;
    }
    preGame->Show(encounter,
                  Bind(this,
                       [this](std::shared_ptr<StartEncounterContext> context, std::shared_ptr<Encounter> encounter) {
                           main->LoadLevel(std::move(context), std::move(encounter));
                       }),
                  Bind(this, [this] { main->Quit(); }), {}, true, false);
}

void PostGamePresenter::OnPostGameMenuContinue() {
    Close();
    if (main != nullptr) {
        main->Quit();
    }
}

// Takes down whatever end screens are up and brings the player back to the pre-game menu with a
// notice, or out of the battle if the end of a pvp round was refused. Close() does not cover the
// level-up, delayed-reward and level-failed menus, so they are closed one by one here.
void PostGamePresenter::OnStartRefused(const std::shared_ptr<Encounter>& encounter, bool endRefused) {
    // Has to come first: a pending EndSequence or ShowPostGameMenuLater would otherwise still open
    // the post-game menu over what is shown here.
    StopAllRoutines();
    if (menuSystems == nullptr) {
        return;
    }
    if (PostGameMenu* menu = menuSystems->GetPostGameMenu(false)) {
        menu->Abandon();
    }
    Close();
    if (LevelUpMenu* levelUp = menuSystems->GetLevelUpMenu(false); levelUp != nullptr && levelUp->IsOpen()) {
        levelUp->Close();
    }
    if (DelayedRewardPopup* popup = menuSystems->GetDelayedRewardPopup(false); popup != nullptr && popup->IsOpen()) {
        popup->Close();
    }
    if (PreGameMenu* levelFailed = menuSystems->GetLevelFailedMenu(false);
        levelFailed != nullptr && levelFailed->IsOpen()) {
        levelFailed->Close();
    }
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        // What the reveal held back from the counters is let go, so that they show the record, which the server's
        // state puts back as it was before the battle.
        topBar->FlushHiddenRewards();
    }
    if (endRefused && encounter != nullptr && encounter->pvp != nullptr) {
        LeaveForTheArena();
        return;
    }
    ShowPreGame(encounter);
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    // Fetched after ShowPreGame has set the menu up, since the notice belongs on the menu that is
    // now showing.
    if (PreGameMenu* preGame = menuSystems->GetPreGameMenu(false)) {
        if (endRefused) {
            preGame->ShowEndRefused();
        } else {
            preGame->ShowStartRefused();
        }
    }
}

// Relies on the caller having checked `menuSystems`. The popup's callback takes the same exit as
// Continue; without a popup that exit is taken at once, so the player is not left on an empty
// screen.
void PostGamePresenter::LeaveForTheArena() {
    if (TopBar* topBar = MenuOf(menuSystems->topBar, false)) {
        topBar->Close();
    }
    MessagePopup* popup = menuSystems->GetMessagePopup();
    if (popup == nullptr) {
        OnPostGameMenuContinue();
        return;
    }
    popup->Show(LocalizationUtil::GetString("term:ui/pre_game_end_refused"), false,
                Bind(this, [this] { OnPostGameMenuContinue(); }), {}, true, "buttons/ok");
}

// Leaves the top bar, the level-up menu and the level-failed menu alone and stops no routine, so a
// caller that must keep a delayed menu from opening has to stop the routines itself, as
// OnStartRefused does.
void PostGamePresenter::Close() {
    if (menuSystems == nullptr) {
        return;
    }
    if (PostGameMenu* menu = menuSystems->GetPostGameMenu(false)) {
        menu->Close();
    }
    if (GameVictoryOutro* outro = menuSystems->GetGameVictoryOutro(false)) {
        outro->Close();
    }
    if (EndGameSwipe* swipe = menuSystems->GetEndGameSwipe(false)) {
        swipe->Close();
    }
    if (PostGameHeroXpCircleSequence* circle = menuSystems->GetPostGameHeroXpCircleSequence(false)) {
        circle->GetNode().SetActive(false);
    }
    if (LootOpeningMenu* lootOpening = menuSystems->GetLootOpeningMenu(false)) {
        lootOpening->Close();
    }
}

}  // namespace grix
