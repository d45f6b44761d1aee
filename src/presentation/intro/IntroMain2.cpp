#include "presentation/intro/IntroMain2.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Bind.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameState.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayManager.h"
#include "content/GameConfig.h"
#include "content/catalogue/ReplayDataAsset.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/audio/SoundEvent.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/TimeScaler.h"
#include "core/logging/GrixLogger.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/units/logic/UnitProgression.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/intro/IntroHero.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/units/GameModeLineups.h"
#include "progression/GlobalData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/GlobalGameData.h"
#include "settings/Settings.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/status/ConnectionStatusWidget.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

using engine::Wait;

constexpr std::string_view kDialogPrefix = "intro2_dialog_";
/// During a skip of the dragon's part, each dialog closes this long after its delay.
constexpr float kSkippedDialogSeconds = 2;
constexpr float kFastForwardScale = 8;
constexpr float kFastForwardPitch = 1.7f;
/// Of game time, after the dragon's turn, before a skip of the first part hands back.
constexpr float kFirstSkipTail = 9;

FtueTrackingService* FtueTracking(Globals* globals) {
    return FtueTrackingOf(globals != nullptr ? globals->gameServices.get() : nullptr);
}

bool IsDeveloperBuild(const Globals* globals) {
    const BuildSettings* build = globals != nullptr ? globals->buildSettings() : nullptr;
    return build != nullptr && (build->buildType == BuildType::Dev || build->buildType == BuildType::Qa);
}

}  // namespace

void IntroMain2::Dialog::Describe(Archive& archive) {
    GRIX_FIELDS(archive, metaTutorial, delay, duration);
}

IntroMain2::IntroMain2() = default;

IntroMain2::~IntroMain2() = default;

void IntroMain2::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestOpeningDialog, main, debugTextVisualTimer, debugTextSceneTime, debugTextDialogTime,
                debugTextStep, debugTextState, globalMaterialController, sequenceEffects, cameraAnimator, gameCamera,
                gameCameraCanvas, enemyBaselineSpawnLocator, bossDragonContainer, fullScreenOverlay, skipButton,
                cheatRoot);
    GRIX_METHODS(archive, OnSkipButton, OnMegaCheatButton, OnIntroCheatButton, OnDebugEvent);
}

BasicPopupContainer* IntroMain2::GetDialog(int index) const {
    if (index < 0 || index >= static_cast<int>(tutorialPopups.size())) {
        return nullptr;
    }
    return tutorialPopups[static_cast<size_t>(index)].get();
}

// Waking and starting

void IntroMain2::OnCreate() {
    waitFor.Reset();
    globals = Globals::Get();
    introSetup = globals->universe != nullptr ? globals->universe->introSetup : nullptr;
    const ReplayDataAsset* replayAsset = globals->universe != nullptr ? globals->universe->introReplayAsset : nullptr;
    if (introSetup == nullptr || replayAsset == nullptr || globals->gameConfig == nullptr) {
        GrixLogger::LogError("The intro has no setup or no recorded battle");
        return;
    }
    const float started = engine::Time::UnscaledNow();
    std::shared_ptr<ReplayData> replay =
        ReplayManager::LoadReplayJson(*globals->gameConfig, *globals->universe, replayAsset->replayJsonData);
    if (replay != nullptr && replay->battleConfig != nullptr) {
        replay->battleConfig->isIntro = true;
        GlobalGameData::activeReplay = replay;
    } else {
        GrixLogger::LogError("The intro's recorded battle cannot be read");
    }
    ZTLogger::LogDebug("Intro replay read in {:.0f} ms", (engine::Time::UnscaledNow() - started) * 1000);
}

void IntroMain2::OnStart() {
    const float started = engine::Time::UnscaledNow();
    Settings::SetAllowSleep(false);
    main->SetAutoStart(false);
    main->SetAllowSleepControl(false);
    main->hideGameHudFromStart = true;
    if (introSetup == nullptr || !GlobalGameData::activeReplay) {
        // Nothing to play: the player goes straight on to the chest and the first battle.
        StartChestSequence();
        return;
    }
    mainRoutine = StartRoutine(IntroRoutine());

    MenuSystems* menus = globals->menuSystems.get();
    const MenuSetup* menuSetup = globals->menuSetup();
    for (size_t index = 0; index < introSetup->dialogs.size(); ++index) {
        const MetaTutorial* tutorial = introSetup->dialogs[index].metaTutorial.Get();
        if (menus == nullptr || menuSetup == nullptr) {
            tutorialPopups.push_back(nullptr);
            continue;
        }
        tutorialPopups.push_back(std::make_unique<BasicPopupContainer>(tutorial, *menus, *menuSetup, nullptr,
                                                                       fmt::format("{}{}", kDialogPrefix, index)));
    }
    TimeScaler::Get().FastForward(1.2f, 1);

    const Level* level = GlobalGameData::activeReplay->battleConfig->level;
    const GameViewSetup* viewSetup =
        globals->globalData != nullptr ? globals->globalData->gameViewSetup.Get() : nullptr;
    if (level != nullptr && viewSetup != nullptr) {
        EffectPool::GetInstance().PrewarmLevel(*level);
        unitViewPool = std::make_shared<UnitViewPool>(*viewSetup);
        unitViewPool->PrewarmLevel(*level);
    }
    EffectPool::disablePrewarm = true;
    if (menus != nullptr) {
        menus->GetPostGameMenu();
    }

    const AssetBundleBlueprintReferences* references =
        menuSetup != nullptr ? menuSetup->assetBundleBlueprintReferences : nullptr;
    if (references != nullptr) {
        if (Node* hero = RenderUtil::InstantiateBlueprint(references->zozazIntro, GrixAssets::kIngameGroup)) {
            zozaz = hero->GetComponent<IntroHero>();
            if (zozaz) {
                zozaz->Init(globals->userProgression.get(), globals->heroGearManager.Get());
            }
        }
        if (Node* boss = RenderUtil::InstantiateBlueprint(references->dragonIntro, GrixAssets::kIngameGroup,
                                                          bossDragonContainer.Get())) {
            dragon = boss->GetComponent<IntroBossDragon>();
        }
    }
    if (sequenceEffects) {
        for (const char* effect : {"KillThese", "Snow", "SFX_ForestAmbience"}) {
            sequenceEffects->PlayEffectSingleton(effect);
        }
    }
    if (cheatRoot) {
        cheatRoot->SetActive(!globals->gameConfig->newFtueFlowEnabled && IsDeveloperBuild(globals));
    }
    ZTLogger::LogDebug("Intro started in {:.0f} ms", (engine::Time::UnscaledNow() - started) * 1000);
}

void IntroMain2::OnDestroy() {
    EffectPool::disablePrewarm = false;
    Settings::SetAllowSleep(true);
    if (unitViewPool) {
        unitViewPool->Destroy();
        unitViewPool.reset();
    }
    tutorialPopups.clear();
    chestPopup.reset();
    GrixAssets::UnloadIngameAssets();
}

// The battle under the intro

bool IntroMain2::HasLogic() const {
    return main && main->GetGameLogic() != nullptr;
}

int IntroMain2::BattleTurn() const {
    return HasLogic() ? main->GetGameLogic()->GetTurn() : 0;
}

bool IntroMain2::IsPlayersTurn() const {
    return HasLogic() && main->GetGameLogic()->GetTurnSide() == Side::Player;
}

void IntroMain2::SetPaused(bool paused) {
    if (HasLogic()) {
        main->GetGameLogic()->SetPaused(false, paused);
    }
}

void IntroMain2::SetCameraTrigger(const char* trigger) {
    if (cameraAnimator) {
        cameraAnimator->SetTrigger(trigger);
    }
}

void IntroMain2::SetBaselineReinforcementsVisible(bool visible) {
    GameViews* views = main ? main->GetGameViews() : nullptr;
    BoardView* board = views != nullptr ? views->GetBoardView(Side::Player) : nullptr;
    BaseLinePresenter* baseline = board != nullptr ? board->GetBaselinePresenter() : nullptr;
    if (PlayerBaselineHero* hero = baseline != nullptr ? baseline->GetHero() : nullptr) {
        hero->SetReinforcementsVisible(visible);
    }
}

void IntroMain2::ShowConnectionStatus(bool show) {
    MenuSystems* menus = globals != nullptr ? globals->menuSystems.get() : nullptr;
    if (ConnectionStatusWidget* widget = menus != nullptr ? menus->ConnectionStatusWidget() : nullptr) {
        widget->SetVisible(show);
    }
}

void IntroMain2::StopEffect(const char* name) {
    if (sequenceEffects) {
        sequenceEffects->StopEffect(name);
    }
}

Routine IntroMain2::IntroRoutine() {
    SoundPlayer* sound = globals->soundPlayer.Get();
    if (sound != nullptr) {
        sound->Manager().SetIntroPlaying(true);
    }
    if (skipButton) {
        skipButton->SetInteractable(false);
    }
    ShowConnectionStatus(false);
    co_await waitFor.Seconds(1);

    if (sound != nullptr) {
        sound->OnStartIntro();
    }
    if (skipButton) {
        skipButton->SetInteractable(true);
    }
    co_await waitFor.Seconds(introSetup->delayBeforeStart - 1);

    main->StartCutScene(GlobalGameData::activeReplay, unitViewPool);
    ReplayManager* replayManager = main->GetReplayManager();
    if (replayManager != nullptr) {
        replayManager->SetValidationEnabled(false);
    }
    SetBaselineReinforcementsVisible(false);
    SetPaused(true);
    if (GameLogic* logic = main->GetGameLogic()) {
        logic->gameEvents.onBoardPopulated.Subscribe(this, &IntroMain2::OnBoardPopulated);
        logic->gameEvents.onFirstEnemyWave.Subscribe(this, &IntroMain2::OnFirstEnemyWave);
    }
    if (replayManager != nullptr && introSetup->stepDelaySeconds.size() > 1) {
        std::vector<int> delays;
        for (size_t index = 1; index < introSetup->stepDelaySeconds.size(); ++index) {
            delays.push_back(static_cast<int>(introSetup->stepDelaySeconds[index] * 60));
        }
        replayManager->SetStepDelays(std::move(delays));
    }
    if (dragon) {
        dragon->GetNode().SetActive(false);
    }
    if (zozaz) {
        zozaz->GetNode().SetActive(false);
    }
    main->SetAutoStart(true);
    visualTimer = 0;
    co_await waitFor.Seconds(introSetup->delayBeforeEnemiesInPortal);

    SetPaused(false);
    StopEffect("KillThese");
    SetCameraTrigger("PortalOpen");
    co_await waitFor.Seconds(introSetup->delayBeforeCloseUp);

    SetPaused(true);
    SetCameraTrigger("CloseUp");
    co_await waitFor.Seconds(introSetup->closeUpDuration);

    SetBaselineReinforcementsVisible(true);
    SetPaused(false);
    SetCameraTrigger("Play");
    co_await waitFor.Condition([this] { return firstEnemyWaveDone; });

    if (ReplayManager* manager = main->GetReplayManager()) {
        manager->TogglePause();
    }
    co_await waitFor.Seconds(introSetup->stepDelaySeconds.empty() ? 0 : introSetup->stepDelaySeconds[0]);
    if (ReplayManager* manager = main->GetReplayManager()) {
        manager->TogglePause();
    }
    co_await waitFor.Condition([this] { return BattleTurn() > 1 && IsPlayersTurn(); });

    SetPaused(false);
    while (!(BattleTurn() >= introSetup->dragonTriggerTurn && IsPlayersTurn())) {
        co_await Wait::FixedStep();
    }
    SetCameraTrigger("Dragon");
    co_await waitFor.Seconds(introSetup->dragonDelay);

    if (dragon) {
        dragon->GetNode().SetActive(true);
    }
    visualTimer = 0;
    co_await waitFor.Seconds(introSetup->dragonSlowdownDelay);

    StopEffect("Snow");
    if (!skip && !isFirstSkip) {
        TimeScaler::Get().FastForward(1, 1);
        TimeScaler::Get().StartSlowMoSequence(introSetup->dragonSlowdownFactor, introSetup->dragonSlowdownDuration);
        co_await Wait::RealSeconds(introSetup->dragonSlowdownDuration);
    }
    SetBaselineReinforcementsVisible(false);
    waitFor.waitFor = engine::Time::SinceSceneLoad();
    co_await waitFor.Seconds(0.5f);
    co_await Wait::Until([this] { return !skip || !isFirstSkip; });
}

void IntroMain2::OnBoardPopulated() {
    StartRoutine(PauseFor(introSetup->delayBeforeEnemiesStepOutOfPortal, false));
}

void IntroMain2::OnFirstEnemyWave() {
    StartRoutine(PauseFor(introSetup->delayBeforeAttack, true));
}

Routine IntroMain2::PauseFor(float seconds, bool setFirstWaveDone) {
    SetPaused(true);
    co_await Wait::Seconds(seconds);
    if (chestSequenceStarted) {
        co_return;
    }
    SetPaused(false);
    if (setFirstWaveDone) {
        firstEnemyWaveDone = true;
    }
}

Routine IntroMain2::DebugPause() {
    SetPaused(true);
    co_await Wait::Seconds(5);
    if (chestSequenceStarted) {
        co_return;
    }
    SetPaused(false);
}

void IntroMain2::OnDebugEvent() {
    StartRoutine(DebugPause());
}

// Dialogs

void IntroMain2::UpdateDebugTexts() {
    visualTimer += engine::Time::FixedDelta();
    if (debugTextVisualTimer) {
        debugTextVisualTimer->SetText(fmt::format("Time {:.2f}", visualTimer));
    }
    if (debugTextSceneTime) {
        debugTextSceneTime->SetText(fmt::format("Time {:.2f}", engine::Time::SinceSceneLoad()));
    }
    if (debugTextDialogTime) {
        debugTextDialogTime->SetText(fmt::format("Time: {:.2f}", timeSpent));
    }
    ReplayManager* replayManager = main ? main->GetReplayManager() : nullptr;
    if (debugTextStep && replayManager != nullptr) {
        debugTextStep->SetText(fmt::format("Step {}", replayManager->CurrentStep()));
    }
    if (debugTextState && HasLogic()) {
        const GameState::State state = main->GetGameLogic()->GetState();
        if (state != GameState::State::Delay) {
            debugTextState->SetText(std::string(EnumName(state)));
        }
    }
}

void IntroMain2::OnFixedStep() {
    if (introSetup == nullptr) {
        return;
    }
    UpdateDebugTexts();
    UpdateDialogs(engine::Time::FixedDelta());

    if (IsDeveloperBuild(globals) && engine::Input::GetKeyDown(engine::KeyCode::R)) {
        if (BasicPopupContainer* popup = GetDialog(currentPopup)) {
            popup->Hide();
        }
        Loader::LoadScene("Intro_02", "dynamic_scenes");
    }
    if (globals->settings != nullptr && globals->settings->IsCheatMode() &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        currentPopup = static_cast<int>(introSetup->dialogs.size());
        if (!chestSequenceStarted) {
            StartChestSequence();
        }
    }
}

void IntroMain2::ShowDialog(int index) {
    shownPopup = index;
    BasicPopupContainer* popup = GetDialog(index);
    if (popup == nullptr) {
        // A dialog without a popup is closed at once, or the dialogs would stop here.
        OnDialogClicked();
        return;
    }
    popup->Show(Bind(this, &IntroMain2::OnDialogClicked));
    // The intro's Skip and developer buttons stand beside its dialogs, on the scene's canvas under the menus: the
    // dialog's own blocker would take their taps, and they may be tapped at any time they are shown.
    popup->DisableInputBlocker(true);
    SoundPlayer* sound = globals->soundPlayer.Get();
    const SoundSetup* sounds = globals->soundSetup();
    if (sound != nullptr && sounds != nullptr) {
        sound->PlaySoundEvent(sounds->tutorialPopupSFX, false);
    }
}

IntroMain2::DialogTick IntroMain2::TickDialog(const IntroSetup::Dialog& dialog, bool shown, bool skippingSecondPart,
                                              float step, float& timeSpent) {
    if (!shown) {
        // A dialog without delay, or whose delay the overrun of the one before has covered, shows at once.
        if (dialog.delay > 0 && timeSpent < dialog.delay) {
            timeSpent += step;
            if (timeSpent < dialog.delay) {
                return DialogTick::Wait;
            }
        }
        return DialogTick::Show;
    }
    if (dialog.duration > 0 || skippingSecondPart) {
        timeSpent += step;
        const bool timedOut = dialog.duration > 0 && timeSpent > dialog.delay + dialog.duration;
        const bool skipped = skippingSecondPart && timeSpent > dialog.delay + kSkippedDialogSeconds;
        if (timedOut || skipped) {
            return DialogTick::Close;
        }
    }
    return DialogTick::Wait;
}

float IntroMain2::CarryOver(const IntroSetup::Dialog& closed, float timeSpent) {
    return closed.duration == 0 ? 0 : timeSpent - (closed.delay + closed.duration);
}

void IntroMain2::UpdateDialogs(float step) {
    if (currentPopup >= static_cast<int>(introSetup->dialogs.size())) {
        return;
    }
    const IntroSetup::Dialog& dialog = introSetup->dialogs[static_cast<size_t>(currentPopup)];
    switch (TickDialog(dialog, shownPopup == currentPopup, skip && !isFirstSkip, step, timeSpent)) {
        case DialogTick::Show:
            ShowDialog(currentPopup);
            break;
        case DialogTick::Close:
            if (BasicPopupContainer* popup = GetDialog(currentPopup)) {
                popup->CloseAndTrack();
            }
            break;
        case DialogTick::Wait:
            break;
    }
}

void IntroMain2::OnDialogClicked() {
    const int count = static_cast<int>(introSetup->dialogs.size());
    if (currentPopup >= count) {
        return;
    }
    const IntroSetup::Dialog& closed = introSetup->dialogs[static_cast<size_t>(currentPopup)];
    // A dialog is shown once: its screen goes now, so that only the dialog on screen holds one.
    if (BasicPopupContainer* popup = GetDialog(currentPopup)) {
        popup->Destroy();
    }
    ++currentPopup;
    if (currentPopup >= count) {
        StartChestSequence();
        return;
    }
    timeSpent = CarryOver(closed, timeSpent);
    if (count - currentPopup == 3) {
        if (dragon) {
            dragon->FlyAway();
        }
        if (zozaz) {
            SetCameraTrigger("Zozaz");
            zozaz->Show();
            if (dragon) {
                dragon->ZozazIntro();
            }
            SoundPlayer* sound = globals->soundPlayer.Get();
            const SoundSetup* sounds = globals->soundSetup();
            if (sound != nullptr && sounds != nullptr && sounds->introPostSequenceMusic != nullptr) {
                sound->PlayMusic(sounds->introPostSequenceMusic, true, false);
            }
        }
    }
    if (currentPopup == count - 1) {
        StartRoutine(WeaponRoutine());
    }
}

Routine IntroMain2::WeaponRoutine() {
    if (skip) {
        co_return;
    }
    co_await Wait::Seconds(introSetup->zozazPickupWeaponDelay);
    if (zozaz && !chestSequenceStarted) {
        zozaz->TakeWeapon();
    }
}

// Skipping

void IntroMain2::OnSkipButton() {
    StartRoutine(SkipRoutine());
}

Routine IntroMain2::SkipRoutine() {
    const bool secondPart = HasLogic() && BattleTurn() >= introSetup->dragonTriggerTurn;
    if (FtueTrackingService* tracking = FtueTracking(globals)) {
        tracking->TrackTutorialSkipped(secondPart ? "intro2_part2" : "intro2_part1");
    }
    skip = true;
    if (skipButton) {
        skipButton->SetInteractable(false);
    }
    co_await Wait::Until([this] { return HasLogic(); });

    engine::UiImage* image =
        fullScreenOverlay ? fullScreenOverlay->GetComponentInChildren<engine::UiImage>(true) : nullptr;
    if (fullScreenOverlay) {
        fullScreenOverlay->SetActive(true);
    }
    if (image != nullptr) {
        image->SetEnabled(true);
    }
    const float target = introSetup->fastForwardOverlayDarkening;
    const float fade = std::max(introSetup->fastForwardTransitionDuration, 0.01f);
    float alpha = image != nullptr ? image->GetColor().a : 0;
    while (alpha < target) {
        const float x = target > 0 ? std::clamp(alpha / target, 0.0f, 1.0f) : 1;
        TimeScaler::Get().FastForward(1 + 7 * x * x * x, 1);
        alpha += target * engine::Time::UnscaledDelta() / fade;
        if (image != nullptr) {
            image->SetAlpha(std::min(alpha, target));
        }
        co_await Wait::NextFrame();
    }
    if (image != nullptr) {
        image->SetColor(Color(0, 0, 0, target));
    }
    TimeScaler::Get().FastForward(kFastForwardScale, kFastForwardPitch);

    if (BattleTurn() < introSetup->dragonTriggerTurn) {
        isFirstSkip = true;
        while (!(BattleTurn() >= introSetup->dragonTriggerTurn && IsPlayersTurn())) {
            co_await Wait::FixedStep();
        }
        co_await Wait::Seconds(kFirstSkipTail);
        skip = false;
        TimeScaler::Get().FastForward(1, 1);
        while (alpha > 0) {
            alpha -= target * engine::Time::UnscaledDelta() / fade;
            if (image != nullptr) {
                image->SetAlpha(std::max(alpha, 0.0f));
            }
            co_await Wait::NextFrame();
        }
        if (image != nullptr) {
            image->SetAlpha(0);
            image->SetEnabled(false);
        }
        TimeScaler::Get().FastForward(1, 1);
        if (skipButton) {
            skipButton->SetInteractable(true);
        }
        if (fullScreenOverlay) {
            fullScreenOverlay->SetActive(false);
        }
        co_return;
    }
    isFirstSkip = false;
    co_await Wait::Until([this] { return chestSequenceStarted; });
    TimeScaler::Get().FastForward(1, 1);
    if (globalMaterialController) {
        globalMaterialController->SetVignetteEnabled(false);
    }
    if (SoundPlayer* sound = globals->soundPlayer.Get()) {
        sound->StopPlaying(SoundCategory::Effect);
    }
    while (alpha > 0) {
        alpha -= engine::Time::UnscaledDelta();
        if (image != nullptr) {
            image->SetAlpha(std::max(alpha, 0.0f));
        }
        co_await Wait::NextFrame();
    }
    skip = false;
    if (image != nullptr) {
        image->SetEnabled(false);
    }
    if (fullScreenOverlay) {
        fullScreenOverlay->SetActive(false);
    }
}

// The chest and the first battle

void IntroMain2::StartChestSequence() {
    if (chestSequenceStarted) {
        return;
    }
    chestSequenceStarted = true;
    // A player who reads the dialogs quickly reaches the chest before the recorded battle is over: the intro's own
    // steps end here, so that none of them reaches the first battle that follows.
    mainRoutine.Stop();
    StartRoutine(ChestSequence());
}

void IntroMain2::StartFirstEncounter() {
    UserProgression* progression = globals->userProgression.get();
    const LocationConfig* location = globals->gameConfig->standardLocations.firstLocation;
    const Level* level = location != nullptr ? LocationConfigExtension::GetLevelAsset(*location, 0) : nullptr;
    if (progression == nullptr || level == nullptr) {
        GrixLogger::LogError("The first campaign location has no level to start");
        Loader::LoadWorld();
        return;
    }
    auto encounter = std::make_shared<Encounter>(location, level, 0);
    // With the line-up's spells once they are unlocked, as on the pre-game screen.
    CampaignLineup::Take(*encounter, *progression);
    progression->encounterProgression->StartEncounter(
        encounter,
        Bind(this, [this, encounter](std::optional<StartEncounterResponse> response,
                                     MaybeError error) { OnFirstEncounterStarted(encounter, response, error); }),
        nullptr, false, false, false);
}

void IntroMain2::OnFirstEncounterStarted(const std::shared_ptr<Encounter>& encounter,
                                         const std::optional<StartEncounterResponse>& response,
                                         const MaybeError& error) {
    if (error || !response) {
        // Without its start the first battle cannot be played: the player may try again.
        GrixLogger::LogWarning("The first battle could not be started: {}", error ? error->ToString() : "no answer");
        MenuSystems* menus = globals->menuSystems.get();
        MessagePopup* popup = menus != nullptr ? menus->GetMessagePopup() : nullptr;
        if (popup == nullptr) {
            return;
        }
        // A start that the device or the back end refused says why; one that reached nobody, or whose answer could
        // not be read, says so.
        const bool refused = error && !WebErrorExtension::FailedToGetResponse(*error) &&
                             error->ErrorCode() != ErrorCodes::unreadable_error &&
                             !(error->Message().empty() && error->ErrorCode().empty());
        const std::string text = refused ? (!error->Message().empty() ? error->Message() : error->ErrorCode())
                                         : LocalizationUtil::GetString("term:system/system_popup_server_unreachable");
        popup->Show(text, false, Bind(this, &IntroMain2::StartFirstEncounter), {}, true, "buttons/retry");
        return;
    }
    GlobalGameData::activeReplay.reset();
    GlobalGameData::LoadLevel(std::make_shared<StartEncounterContext>(*response), encounter);
    main->hideGameHudFromStart = false;
    // The intro's pauses end with it: the first battle starts on logic of its own, which its tutorial may pause.
    SetPaused(false);
    main->StartLevelFromApplicationModel();
    main->RestartLevel();
    if (gameCamera) {
        gameCamera->cullingMask = gameCamera->cullingMask.With(engine::Layers::FromName("IngameHUD"))
                                      .With(engine::Layers::FromName("GridLines"));
    }
    if (cameraAnimator) {
        cameraAnimator->SetBool("iPhoneX", UIUtils::IsNarrowDevice());
        cameraAnimator->SetTrigger("InGame");
        StartRoutine(DisableCameraAnimatorLater());
    }
}

Routine IntroMain2::DisableCameraAnimatorLater() {
    co_await Wait::Seconds(2);
    if (cameraAnimator) {
        cameraAnimator->SetEnabled(false);
    }
}

// Developer buttons

void IntroMain2::OnMegaCheatButton() {
    StopAllRoutines();
    if (UserProgression* progression = globals->userProgression.get()) {
        progression->debugProgression->CheatAll(5, 5, false);
    }
    GlobalGameData::activeReplay.reset();
    Loader::LoadWorld();
}

void IntroMain2::OnIntroCheatButton() {
    StopAllRoutines();
    if (globals->settings != nullptr) {
        globals->settings->SetCheatMode(true);
    }
    if (UserProgression* progression = globals->userProgression.get()) {
        progression->Cheat_Ftue();
        progression->ftueProgression->SetStepCompleted(FtueStep::FollowedDragonOnMap, true);
    }
    GlobalGameData::activeReplay.reset();
    Loader::LoadWorld();
}

}  // namespace grix
