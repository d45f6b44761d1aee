/*
 * Drives the cut scenes around a battle as a state machine. ShowBossIntro picks the first state,
 * and FixedUpdate moves from InitialDialogs through BossAnimation and PreGameDialogs to
 * ClosingCutScene and NoIntro, leaving out stages that have no dialogs. SkipIntro is the common
 * exit of the intro stages, whether reached by running out, by the skip button or by the back key.
 * One text player serves all dialog sets, each replacing the one before. The logic and views are
 * borrowed pointers, so Forget has to run before they are destroyed.
 */
#include "presentation/intro/InGameIntroSequence.h"

#include <optional>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/GameState.h"
#include "content/GameConfig.h"
#include "content/catalogue/LevelBackground.h"
#include "content/tutorials/MetaTutorial.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/audio/SoundEvent.h"
#include "core/engine/Util.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/Time.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/intro/CutSceneTextPlayer.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/encounters/Encounter.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"

namespace grix {
namespace {

// An empty reference gives null, which ShowBossIntro takes as leaving the music alone.
const SoundEvent* LoadSound(const AssetBundleReference& reference) {
    return reference.HasReference() ? GrixAssets::LoadAsset<SoundEvent>(reference, true) : nullptr;
}

}  // namespace

InGameIntroSequence::InGameIntroSequence(MenuSystems* menus, const MenuSetup* setup, SoundPlayer* sounds,
                                         const SoundSetup* soundSetup, const GameConfig& config,
                                         UserProgression* progression, HeroGearManager* gearManager)
    : menuSystems(menus),
      soundPlayer(sounds),
      soundSetup(soundSetup),
      gameConfig(config),
      cutSceneTextPlayer(std::make_unique<CutSceneTextPlayer>()),
      menuSetup(setup),
      heroGearManager(gearManager) {
    (void)progression;
    // Without menus or setup the text player has no skip callback and builds no popups, yet its
    // dialogs still elapse, so the sequence can still reach its end.
    if (menus != nullptr && setup != nullptr) {
        cutSceneTextPlayer->Init(*menus, *setup, gearManager, Bind(this, &InGameIntroSequence::SkipIntro));
    }
}

InGameIntroSequence::~InGameIntroSequence() = default;

// The running logic's level wins over the encounter's. After Forget neither is set and the result
// is null, which callers have to test for.
const Level* InGameIntroSequence::CurrentLevel() const {
    if (gameLogic != nullptr && gameLogic->level != nullptr) {
        return gameLogic->level;
    }
    return encounter ? encounter->level : nullptr;
}

bool InGameIntroSequence::IsBattleDecided() const {
    if (gameViews != nullptr && gameViews->HasStartedVictory()) {
        return true;
    }
    return gameLogic != nullptr && gameLogic->gameState != nullptr && gameLogic->gameState->IsEnding();
}

bool InGameIntroSequence::IsBattlePaused() const {
    return gameLogic != nullptr && gameLogic->IsPaused();
}

void InGameIntroSequence::SetupDialogs(const std::vector<IntroSetup::Dialog>& dialogs, const std::string& prefix) {
    cutSceneTextPlayer->SetupDialogs(dialogs, prefix);
}

void InGameIntroSequence::ShowHud(bool show) {
    GameHud* hud = menuSystems != nullptr ? menuSystems->GetGameHud(false) : nullptr;
    if (hud == nullptr) {
        return;
    }
    if (show) {
        // A battle decided under its intro (the developers' win) goes straight to its end: the victory has put the
        // HUD's play widgets away, and showing it again would bring them back over the post-game screen.
        if (!IsBattleDecided()) {
            hud->Show();
        }
    } else {
        hud->Close();
    }
}

void InGameIntroSequence::ShowConnectionStatus(bool show) {
    if (ConnectionStatusWidget* widget = menuSystems != nullptr ? menuSystems->ConnectionStatusWidget() : nullptr) {
        widget->SetVisible(show);
    }
}

// Drops state without finishing the intro: it neither resumes the battle nor brings the HUD back,
// unlike SkipIntro. With gameLogic null, FixedUpdate then returns at once.
void InGameIntroSequence::Forget() {
    cutSceneTextPlayer->Reset();
    if (unitIntroPopup) {
        unitIntroPopup->Destroy();
        unitIntroPopup.reset();
    }
    unitIntroClosed = false;
    introState = IntroState::NoIntro;
    gameLogic = nullptr;
    gameViews = nullptr;
    encounter.reset();
    battleConfig.reset();
}

bool InGameIntroSequence::ShowBossIntro(const GameRoundValues& roundValues, GameLogic& logic, GameViews& views) {
    // A round started over an intro that was still playing begins afresh.
    Forget();
    encounter = roundValues.encounter;
    battleConfig = roundValues.battleConfig;
    gameLogic = &logic;
    gameViews = &views;
    const bool bossIntro = battleConfig && battleConfig->showBossIntro;
    // Hidden for the length of a boss intro; SkipIntro decides whether it comes back.
    ShowConnectionStatus(!bossIntro);
    const Level* level = CurrentLevel();
    // The result stays false for a unit intro although IsCutScenePlaying is then true, so a caller
    // that must tell the two apart needs both.
    if (!bossIntro && level != nullptr && level->introUnit != nullptr) {
        ShowUnitIntro(*level);
    }
    if (!bossIntro || level == nullptr) {
        return false;
    }
    // The dialog stages test this pause before moving on, so it has to be in place before the
    // first tick.
    logic.SetPaused(true, true);
    ShowHud(false);
    // An empty list is never done, so entering InitialDialogs without dialogs would hold the
    // battle there for good. The animation stage ends by its own countdown and needs no dialogs.
    if (level->bossIntroStartDialogs.empty()) {
        // The views start the boss's camera animation themselves.
        introState = IntroState::BossAnimation;
        introDuration = level->bossIntroDuration;
        if (!level->bossIntroAnimationDialogs.empty()) {
            SetupDialogs(level->bossIntroAnimationDialogs, "boss_intro_animation");
        }
    } else {
        SetupDialogs(level->bossIntroStartDialogs, "boss_intro_");
        introState = IntroState::InitialDialogs;
    }
    if (soundPlayer != nullptr) {
        if (const SoundEvent* music = LoadSound(level->bossIntroMusic)) {
            soundPlayer->PlayMusic(music, true, false);
        }
    }
    return true;
}

void InGameIntroSequence::FixedUpdate() {
    if (gameLogic == nullptr) {
        return;
    }
    const float step = engine::Time::FixedDelta();
    const Level* level = CurrentLevel();
    switch (introState) {
        case IntroState::InitialDialogs:
            cutSceneTextPlayer->FixedUpdate(step);
            // The step above may have run SkipIntro through the back key. The battle is then no
            // longer paused, and this test keeps the boss animation from starting after the skip.
            if (cutSceneTextPlayer->IsDone() && IsBattlePaused() && level != nullptr) {
                if (gameViews != nullptr) {
                    gameViews->StartBossIntro(*level);
                }
                introDuration = level->bossIntroDuration;
                introState = IntroState::BossAnimation;
                if (!level->bossIntroAnimationDialogs.empty()) {
                    SetupDialogs(level->bossIntroAnimationDialogs, "boss_intro_animation");
                }
            }
            break;
        case IntroState::BossAnimation:
            // Stepped even when the animation has no dialogs, since the text player also watches
            // the back key.
            cutSceneTextPlayer->FixedUpdate(step);
            introDuration -= step;
            // The countdown alone ends the stage, even with dialogs still waiting. A duration of
            // 0.05 with steps of 0.02 runs 0.03, 0.01, -0.01 and ends on the third tick.
            if (introDuration < 0) {
                BossIntroStartPreGameDialogs();
            }
            break;
        case IntroState::PreGameDialogs:
            cutSceneTextPlayer->FixedUpdate(step);
            if (cutSceneTextPlayer->IsDone() && IsBattlePaused()) {
                SkipIntro();
            }
            break;
        case IntroState::ClosingCutScene:
            // Keeps IsCutScenePlaying true until the tick after the skip.
            introState = IntroState::NoIntro;
            break;
        case IntroState::UnitIntro:
            // The popup's callback just raises the flag; the popup is destroyed here, outside its
            // own callback.
            if (unitIntroClosed) {
                EndUnitIntro();
            }
            break;
        case IntroState::NoIntro:
        case IntroState::Outro:
            break;
    }
    // The outro stands outside the switch because it can begin from whatever state the intro left
    // behind, once the logic is in its victory sequence.
    if (gameLogic == nullptr || gameLogic->GetState() != GameState::State::VictorySequence || level == nullptr) {
        return;
    }
    if (gameLogic->ShouldInitOutro()) {
        SetupDialogs(level->bossOutroDialogs, "boss_outro_");
        introState = IntroState::Outro;
        if (gameViews != nullptr) {
            gameViews->BossOutro(*level);
        }
    }
    // Also reached in the tick that sets the outro up, so its first dialog starts counting at
    // once.
    if (introState == IntroState::Outro) {
        cutSceneTextPlayer->FixedUpdate(step);
        if (cutSceneTextPlayer->IsDone()) {
            cutSceneTextPlayer->Close();
            gameLogic->EndOutro();
            introState = IntroState::NoIntro;
        }
    }
}

// The caller has checked that introUnit is set; it is dereferenced here without a test.
void InGameIntroSequence::ShowUnitIntro(const Level& level) {
    introState = IntroState::UnitIntro;
    unitIntroClosed = false;
    const MetaTutorial* tutorial =
        gameViews != nullptr ? gameViews->GetGameViewSetup().introUnitTutorial.Get() : nullptr;
    if (menuSystems == nullptr || menuSetup == nullptr || tutorial == nullptr) {
        // Nothing to present it with: the battle starts as it would without.
        unitIntroClosed = true;
        return;
    }
    StringReplaceParameters parameters;
    parameters.AddParameter("unit", level.introUnit->GetDisplayName());
    unitIntroPopup = std::make_unique<BasicPopupContainer>(tutorial, *menuSystems, *menuSetup, heroGearManager,
                                                           "intro_unit_" + level.data.id, &parameters);
    // The views pause the battle after this call; the next tick ends that pause once the popup has closed.
    unitIntroPopup->Show(Bind(this, [this] { unitIntroClosed = true; }));
}

// Shared by the tick after the popup closes and by SkipIntro while it is still up, hence the popup
// is destroyed whether or not the player closed it.
void InGameIntroSequence::EndUnitIntro() {
    if (unitIntroPopup) {
        unitIntroPopup->Destroy();
        unitIntroPopup.reset();
    }
    unitIntroClosed = false;
    introState = IntroState::NoIntro;
    if (gameLogic != nullptr) {
        gameLogic->SetPaused(false, false);
    }
}

void InGameIntroSequence::BossIntroStartPreGameDialogs() {
    // A skip during the same tick has already left BossAnimation; without this guard the expired
    // countdown would bring up the pre-game dialogs after it.
    if (introState != IntroState::BossAnimation) {
        return;
    }
    const Level* level = CurrentLevel();
    if (level == nullptr || level->bossIntroPreGameDialogs.empty()) {
        // Has to run while the state is still BossAnimation, because SkipIntro chooses its work by
        // the state. The assignment to NoIntro below then replaces ClosingCutScene, so this path
        // ends the cut scene in the same tick.
        SkipIntro();
        if (gameViews != nullptr) {
            gameViews->StopBossIntro();
        }
        ShowHud(true);
        introState = IntroState::NoIntro;
        return;
    }
    SetupDialogs(level->bossIntroPreGameDialogs, "boss_intro_pre_game");
    // The PreGameDialogs stage ends only while the battle is paused, so the pause is set again
    // here.
    if (gameLogic != nullptr) {
        gameLogic->SetPaused(true, true);
    }
    introState = IntroState::PreGameDialogs;
}

// Each group of states has its own way out. In NoIntro and ClosingCutScene just the common tail
// runs: closing the text player and updating the connection status.
void InGameIntroSequence::SkipIntro() {
    const Level* level = CurrentLevel();
    const Encounter* current = encounter.get();
    if (introState == IntroState::InitialDialogs || introState == IntroState::BossAnimation ||
        introState == IntroState::PreGameDialogs) {
        if (gameLogic != nullptr) {
            gameLogic->SetPaused(false, false);
        }
        if (gameViews != nullptr) {
            gameViews->StopBossIntro();
        }
        ShowHud(true);
        introState = IntroState::ClosingCutScene;
        const bool elite = current != nullptr && current->location != nullptr && current->location->elite;
        const LevelBackground* background = level != nullptr ? level->levelBackground.Get() : nullptr;
        // Without background music the intro's music is left as it is and the start jingle is not
        // played either.
        if (background != nullptr && background->GetMusic(elite).HasReference() && soundPlayer != nullptr) {
            soundPlayer->StopPlaying(SoundCategory::Effect);
            if (soundSetup != nullptr) {
                soundPlayer->PlaySoundEvent(soundSetup->bossLevelStartJingle, true);
            }
            soundPlayer->PlayMusic(LoadSound(background->GetMusic(elite)), true, true);
        }
        // Play begins here, so the game speed is applied now; without menus or settings the time
        // scale stays unchanged.
        const Settings* settings = menuSystems != nullptr ? menuSystems->menuReference.settings : nullptr;
        if (settings != nullptr) {
            const bool abilityTutorial = current != nullptr && current->skillTutorial != nullptr;
            Util::SetTimeScale(
                settings->GetGameSpeedValue(gameConfig, abilityTutorial ? std::optional<int>(0) : std::nullopt), false);
        }
    } else if (introState == IntroState::Outro) {
        if (gameLogic != nullptr) {
            // The logic has to be told, as it is when the outro dialogs run out by themselves; the
            // text player does not do it.
            gameLogic->EndOutro();
        }
        introState = IntroState::NoIntro;
    } else if (introState == IntroState::UnitIntro) {
        EndUnitIntro();
    }
    cutSceneTextPlayer->Close();
    // The locations are compared by address. With no encounter or location the test is false and
    // the status is shown.
    const bool firstLocation = current != nullptr && current->location != nullptr &&
                               current->location == gameConfig.standardLocations.firstLocation;
    ShowConnectionStatus(!firstLocation);
}

}  // namespace grix
