// The staging half of the battle's presentation: the predicted killing blow with its slow motion, the reactions to
// hits on the back lines, and the boss's intro and outro cut scenes.

#include <algorithm>
#include <cmath>

#include "battle/behaviors/attacks/VortexBehavior.h"
#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGrid.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/Unit.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/TimeScaler.h"
#include "core/engine/Util.h"
#include "core/logging/ZTLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/camera/GameCameraController.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/effects/behaviours/cameras/TriggerCameraShake.h"
#include "presentation/effects/behaviours/motion/CameraShaker.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/encounters/Encounter.h"
#include "progression/Globals.h"
#include "settings/Settings.h"

namespace grix {
namespace {

// The intro's container carries this tag, so SetupBossIntro can find a container that an earlier
// intro left in a loaded scene even when no handle points to it any more.
constexpr const char* kCutsceneTag = "Cutscene";
// Lead time assumed when the victory starts without a predicted hit: the board is already down or
// the result already decided.
constexpr float kFinalHitFallbackSeconds = 0.2f;
// Each further StartVictory call during a running victory adds this to yieldTime. Two more blows,
// for example, hold the slow motion 1.2 seconds longer.
constexpr float kSecondVictoryExtraWait = 0.6f;
// Floor for the hit's lead time. StartVictory tweens the time scale over half of it, so the tween
// lasts at least 0.025 seconds.
constexpr float kMinSecondsUntilHit = 0.05f;
constexpr float kTimeRestoreSeconds = 0.3f;
constexpr float kHeroZoomHeight = 5;

// Null when Globals does not exist or has no player, so callers check the result before use.
SoundPlayer* GetSoundPlayer() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->soundPlayer.Get() : nullptr;
}

// Depth-first search that stops at a match: the children of a tagged node are not listed, because
// the tagged node stands for its whole subtree.
void CollectTagged(Node& node, std::string_view tag, std::vector<Node*>& found) {
    if (node.Tag() == tag) {
        found.push_back(&node);
        return;
    }
    for (Node* child : node.Children()) {
        CollectTagged(*child, tag, found);
    }
}

// Collects first and destroys afterwards, so that no node list changes while it is being walked.
void DestroyTagged(std::string_view tag) {
    std::vector<Node*> found;
    for (engine::Scene* scene : engine::Scene::Loaded()) {
        for (Node* root : scene->Roots()) {
            CollectTagged(*root, tag, found);
        }
    }
    for (Node* node : found) {
        node->Destroy();
    }
}

// The wait is in real seconds, as the slow motion running at the same time must not stretch it.
// The controller belongs to the GameViews behind the life token, so the token is checked before
// the pointer is touched.
Routine StopFocusingOnFinalHitLater(GameCameraController* controller, LifeToken life, float wait) {
    co_await Wait::RealSeconds(wait);
    if (life.IsAlive()) {
        controller->StopFocusingOnFinalHit();
    }
}

}  // namespace

// Finds the time scale that makes the blow land at the designed impact moment. StartVictory spends
// the first half of the lead time tweening, so the second half of the hit's game time has to fill
// the real time that remains. With a hit due in 0.4 s and an impact designed for 1.2 s, half is
// 0.2, remaining is 1.0 and the scale is 0.2 before clamping.
float GameViews::FinalHitTimeScale(float secondsUntilHit, float secondsTilImpact) {
    const float half = secondsUntilHit / 2;
    const float remaining = secondsTilImpact - half;
    // A hit that is due after the designed impact would need an endless or backward time scale: it plays as fast
    // as allowed instead.
    if (!(remaining > 0)) {
        // The negated comparison also sends a NaN here. A hit due in 2 s with an impact at 1 s
        // leaves 0 seconds and takes this path too.
        return maxFinalHitTimeScale;
    }
    const float scale = (secondsUntilHit - half) / remaining;
    // std::clamp would pass a NaN through unchanged, so values that are not finite are caught
    // before it.
    if (!std::isfinite(scale)) {
        return maxFinalHitTimeScale;
    }
    return std::clamp(scale, minFinalHitTimeScale, maxFinalHitTimeScale);
}

// Decides by the share of the board's maximum health that the hit took, in whole percent. The
// limits are strict: on an enemy board of 100, 25 damage does not shake and 26 does; on the
// player's board it takes 31. Damage below 6 is ignored even on a tiny board.
bool GameViews::ShakesCamera(int damage, int maxHp, int otherMaxHp, bool playerBoard) {
    if (damage < 6) {
        return false;
    }
    int divisor = maxHp;
    // A maximum of 1 or less gives no useful share, so the other board's maximum stands in, and
    // 1000 if that is no better. With 1 and 200, a hit of 60 counts as 30 percent, which shakes
    // for the enemy board but not for the player's.
    if (divisor <= 1) {
        divisor = otherMaxHp > 1 ? otherMaxHp : 1000;
    }
    // The product is taken in 64 bits: in int it would overflow from a damage of 21474837.
    const long long share = static_cast<long long>(damage) * 100 / divisor;
    return share > (playerBoard ? 30 : 25);
}

// Null without an encounter, and also when the encounter has no level, so callers must handle
// both.
const Level* GameViews::CurrentLevel() const {
    return gameRoundValues.encounter ? gameRoundValues.encounter->level : nullptr;
}

bool GameViews::ShowsBossIntro() const {
    return gameRoundValues.battleConfig && gameRoundValues.battleConfig->showBossIntro;
}

bool GameViews::ShowsBossOutro() const {
    return gameRoundValues.battleConfig && gameRoundValues.battleConfig->showBossOutro;
}

// Goes from the enemy board's cell to game coordinates and from there to the world. Without a
// converter the answer is the world's origin.
Vector3 GameViews::EnemyCellToWorld(Vector2i cell) const {
    const Fix64Vector2 game = CoordinateConverter::EnemyBoardToGame(cell, tweakValues);
    return coordinateConverter ? coordinateConverter->GameToWorld(game) : Vector3(0);
}

void GameViews::SetVignette(bool enabled) {
    if (globalMaterialController) {
        globalMaterialController->SetVignetteEnabled(enabled);
    }
}

// The total is the sum of the entries in the queue, so the two are cleared together. Clearing one
// alone would leave later subtractions working on the wrong sum.
void GameViews::ResetPrediction() {
    queuedFaceDamage = 0;
    faceDamageTrackedQueue.clear();
}

void GameViews::HideUnitStatuses() {
    for (const auto& [unit, view] : unitViews) {
        view->HideUnitStatus();
    }
}

// Predicts the killing blow before it lands. Each announced hit on the enemy side is added to the
// damage still in flight, and once that covers health and shield together the victory staging
// starts with this skill as its last blow. OnBaselineDamaged takes the amounts out again as the
// hits land.
void GameViews::OnSkillAboutToHit(SkillInstance& skill, Unit* target, Vector2i targetPosition, float timeUntilHit,
                                  Fix64Vector2 gameCoordinates) {
    (void)targetPosition;
    const Board& enemyBoard = gameLogic.GetBoard(Side::Enemy);
    // Either sign is enough: the skill is aimed at the enemy board, or the unit that it hits
    // stands on the enemy side.
    const bool aimedAtEnemy =
        &skill.targetBoard == &enemyBoard || (target != nullptr && target->GetSide() == Side::Enemy);
    if (!aimedAtEnemy) {
        return;
    }
    // The battle rolled this hit ahead of the event; asking again could draw from its random source.
    if (!skill.damageNextHit) {
        return;
    }
    const DamageProperties& hit = *skill.damageNextHit;
    int damage = 0;
    if (target != nullptr) {
        // A unit in the way lets through just a part of the hit, and that part is what the
        // prediction counts.
        damage = target->GetDamageToBaseline(hit.damage, hit.critDamage);
    } else if (enemyBoard.BaselineTakesDamage()) {
        // With no unit in the way the full plain damage reaches the back line, provided that the
        // board takes baseline damage at all. Otherwise damage stays 0 and the hit is dropped
        // below.
        damage = hit.damage;
    }
    // A negative id could not be matched with the hit when it lands, and its damage would stay in
    // the total.
    if (damage < 1 || hit.damageId < 0) {
        return;
    }
    queuedFaceDamage += damage;
    // Hits that share an id add up in one entry, in step with the total.
    faceDamageTrackedQueue[hit.damageId] += damage;

    // The board is down already, so this hit cannot be the one that brings it down.
    if (enemyBoard.GetHp() < 1) {
        return;
    }
    // The board still has its health here, since the queued hits have not landed. With 50 health,
    // 10 shield and 35 queued, a further 25 reaches 60 and starts the victory; 24 would not.
    if (queuedFaceDamage < enemyBoard.GetHp() + enemyBoard.GetShield()) {
        return;
    }
    // An enemy unit with a VortexBehavior on the board holds the prediction back. If the blow does
    // kill, OnBaselineDamaged starts the victory once the health is gone.
    for (const Unit* unit : enemyBoard.GetUnitGrid().GetAllUnits()) {
        if (unit != nullptr && unit->GetBehavior<VortexBehavior>() != nullptr) {
            return;
        }
    }
    StartVictory(&skill, timeUntilHit, gameCoordinates);
}

// Reacts to a landed hit in three steps: it settles the prediction for the enemy board, starts the
// victory if nothing has predicted it, and then plays the hero's reaction and the camera shake for
// either side.
void GameViews::OnBaselineDamaged(Board& board, const AttackResult& attackResult, bool showNumber) {
    (void)showNumber;
    const Board& enemyBoard = gameLogic.GetBoard(Side::Enemy);
    const Board& playerBoard = gameLogic.GetBoard(Side::Player);
    if (&board == &enemyBoard) {
        if (const int* tracked = faceDamageTrackedQueue.Find(attackResult.damageId)) {
            // Copied out because tracked points into the queue and the entry is erased two lines
            // further down.
            const int predicted = *tracked;
            queuedFaceDamage -= predicted;
            faceDamageTrackedQueue.erase(attackResult.damageId);
            // The hit that brings the board down lands only what was left of it.
            const bool tookTheRest = attackResult.damage < predicted && enemyBoard.GetHp() <= 0;
            // A blow predicted at 40 against 25 remaining health lands as 25 and leaves the board
            // at 0, which is no mismatch. Doubled hits are exempt as well, since the prediction
            // did not include the doubling.
            if (predicted != attackResult.damage && !attackResult.isDoubled && !tookTheRest) {
                ZTLogger::LogError("queued facedamage mismatch");
            }
        } else {
            // A hit that was not predicted makes the running total unreliable, so the prediction
            // starts from nothing. Hits still in flight then arrive untracked and pass through
            // here too.
            ResetPrediction();
        }
        // The board fell without a predicted blow. The camera then aims at the column of the
        // impact, in row 2 of the enemy board.
        if (!hasStartedVictory && enemyBoard.GetHp() < 1) {
            StartVictory(nullptr, kFinalHitFallbackSeconds,
                         CoordinateConverter::EnemyBoardToGame({attackResult.pointOfImpact.x, 2}, tweakValues));
        }
    }

    const bool isPlayer = &board == &playerBoard;
    const int damage = attackResult.damage;
    bool justFell = false;
    // Runs for the hit that fells the player. playerDead keeps later hits on the fallen player out
    // of here until OnGameRevive clears it; they get the ordinary hit reaction below.
    if (isPlayer && board.GetHp() <= 0 && !playerDead) {
        playerDead = true;
        justFell = true;
        if (!IsIntroBattle()) {
            SetVignette(true);
        }
        if (PlayerBaselineHero* hero = playerBoardView ? playerBoardView->GetBaselinePresenter()->GetHero() : nullptr) {
            hero->Defeat();
        }
    } else {
        BoardView* view = isPlayer ? playerBoardView.get() : enemyBoardView.get();
        PlayerBaselineHero* hero = view != nullptr && view->GetBaselinePresenter() != nullptr
                                       ? view->GetBaselinePresenter()->GetHero()
                                       : nullptr;
        if (hero != nullptr) {
            // An enemy hero whose board has no health left falls. A player's hero that comes this
            // way is either alive or has fallen before, and so plays a hit.
            if (!isPlayer && board.GetHp() < 1) {
                hero->Defeat();
            } else {
                hero->Hit(damage);
            }
        }
    }
    const Board& other = isPlayer ? enemyBoard : playerBoard;
    // The player's fall shakes the camera whatever the size of the hit.
    if (justFell || ShakesCamera(damage, board.GetMaxHp(), other.GetMaxHp(), isPlayer)) {
        cameraShaker->Shake(0.3f, 1);
    }
}

void GameViews::OnGameResultDecided(ResultType result, ResultReason reason) {
    (void)reason;
    // Keeps UpdateEndGameSequence from counting down to an aborted victory: with a decided result
    // the staging stays.
    gameResultIsDecided = true;
    if (result == ResultType::Victory && !hasStartedVictory) {
        // No blow has started the staging, so there is no impact to aim at and the camera takes
        // the fixed cell (3, 2) of the enemy board.
        StartVictory(nullptr, kFinalHitFallbackSeconds, CoordinateConverter::EnemyBoardToGame({3, 2}, tweakValues));
    }
}

// Starts the staging of the win: camera focus, music, slow motion, cheering units and vignette.
// UpdateEndGameSequence ends it, and AbortVictory takes it back if the battle goes on after all. A
// null skill means that no caster is known.
void GameViews::StartVictory(SkillInstance* skill, float secondsUntilHit, Fix64Vector2 coordinates) {
    // The staging runs once. A further blow prolongs it and leaves focus, caster and time scale as
    // the first one set them.
    if (hasStartedVictory) {
        yieldTime += kSecondVictoryExtraWait;
        return;
    }
    if (gameHud != nullptr) {
        gameHud->EndGame();
    }
    // The hero zoom and the boss camera count down the same yieldTime that the victory is about to
    // set, so both pending moves are dropped.
    doHeroZoomIn = false;
    blendToBossCamera = false;
    const Vector3 impact = coordinateConverter ? coordinateConverter->GameToWorld(coordinates) : Vector3(0);
    gameCameraController->FocusOnFinalHit(impact);

    const float t = std::max(secondsUntilHit, kMinSecondsUntilHit);
    hasStartedVictory = true;
    if (SoundPlayer* soundPlayer = GetSoundPlayer()) {
        soundPlayer->OnStartVictory();
    }
    const float secondsTilImpact = tweakValues.finalHitSecondsTilImpact;
    // Lets go of the impact after it has been shown for the configured delay. The routine takes
    // the life token, as this object can be destroyed while it waits.
    RoutineStarter::Shared().StartChildRoutine(StopFocusingOnFinalHitLater(
        gameCameraController.get(), Life(), secondsTilImpact + tweakValues.finalHitZoomOutDelay));

    const bool crusade = gameRoundValues.battleConfig && gameRoundValues.battleConfig->crusade;
    // A fast win and a crusade battle keep their speed; the rest of the staging still runs for
    // them.
    if (!gameLogic.IsFastWin() && !crusade) {
        // The tween takes up the first half of the lead time, which is the split that
        // FinalHitTimeScale reckons with. Changing one without the other would move the impact.
        TimeScaler::Get().TweenTo(FinalHitTimeScale(t, secondsTilImpact), t / 2);
    }

    HideUnitStatuses();
    const Unit* caster = skill != nullptr ? skill->properties.source : nullptr;
    for (const auto& [unit, view] : friendlyUnitViews) {
        // The caster is still busy with the blow, and an unstable unit is in the middle of
        // something else, so neither is made to cheer.
        if (unit != caster && unit->IsStable()) {
            view->Cheer();
        }
    }
    if (caster != nullptr) {
        // The caster stays lit under the vignette.
        if (UnitView* casterView = GetUnitView(caster)) {
            if (Node* node = casterView->GetSceneNode()) {
                // Static, so the property's id is looked up once and not for every victory.
                static const engine::PropertyId vignetteColor("_GlobalVignetteColor");
                for (engine::Renderer* renderer : node->GetComponentsInChildren<engine::Renderer>(true)) {
                    renderer->OwnMaterial()->SetFloat(vignetteColor, 1);
                }
            }
        }
    }
    SetVignette(true);

    // Counted from startTime on the unscaled clock, which the slow motion does not affect. The
    // abort timer is armed here but runs down only after normal speed is back.
    yieldTime = secondsTilImpact + tweakValues.finalHitSecondsAfterImpact;
    startTime = engine::Time::UnscaledNow();
    abortTimer = abortVictoryAfterSeconds;
}

// Plays the end sequence as a chain of stages, at most one in each call: the slow motion, then the
// hero zoom, then the blend to the boss camera, then the wait for a result. Each stage returns
// early, so a pending camera move waits until the slow motion is over.
void GameViews::UpdateEndGameSequence() {
    if (gameLogic.IsFastWin()) {
        return;
    }
    if (hasStartedVictory && !unSlowMoed) {
        if (engine::Time::UnscaledNow() > startTime + yieldTime) {
            if (SoundPlayer* soundPlayer = GetSoundPlayer()) {
                soundPlayer->OnEndVictory();
            }
            // Goes back to a scale of 1 and not to the player's chosen speed; AbortVictory sets
            // that one if the battle continues.
            TimeScaler::Get().TweenTo(1, kTimeRestoreSeconds);
            // Ends the first stage for good and opens the way to the stages below on the following
            // calls.
            unSlowMoed = true;
            if (playerBoardView && playerBoardView->GetBaselinePresenter() != nullptr) {
                playerBoardView->GetBaselinePresenter()->Victory();
            }
            SetVignette(false);
        }
        return;
    }
    if (doHeroZoomIn) {
        yieldTime -= engine::Time::Delta();
        if (yieldTime <= 0) {
            // Without a hero the camera aims at the origin, raised by the same height.
            Vector3 heroPosition(0);
            if (playerBoardView && playerBoardView->GetBaselinePresenter() != nullptr) {
                if (PlayerBaselineHero* hero = playerBoardView->GetBaselinePresenter()->GetHero()) {
                    heroPosition = hero->GetNode().Position();
                }
            }
            // The hero's node is the starting point; the aim is lifted by 5 units above it before
            // the tuned offset is added.
            heroPosition.y += kHeroZoomHeight;
            gameCameraController->FocusOnPosition(heroPosition + tweakValues.zoomOnHeroFocusOffset,
                                                  tweakValues.zoomOnHeroDistance);
            doHeroZoomIn = false;
        }
        return;
    }
    if (blendToBossCamera) {
        yieldTime -= engine::Time::Delta();
        if (yieldTime <= 0) {
            gameCameraController->BlendToCustomCamera();
            if (bossCamera && cameraMover.GetCamera() != nullptr) {
                // The game camera itself travels to the pose of bossCamera, which SetupBossOutro
                // took from the clip's first frame. The boss camera stays inactive until BossOutro
                // switches it on, so the change between the two does not show as a jump.
                Node& gameCamera = cameraMover.GetCamera()->GetNode();
                const float duration = tweakValues.tweenToBossOutroCameraDuration;
                engine::Tweens::Position(gameCamera, bossCamera->Position(), duration);
                engine::Tweens::Rotation(gameCamera, bossCamera->Rotation(), duration);
            }
            blendToBossCamera = false;
        }
        return;
    }
    // The staged blow has not decided the battle. The countdown runs while no skill is running,
    // and a skill that starts only pauses it, as the timer is not set back.
    if (hasStartedVictory && unSlowMoed && !gameResultIsDecided && !gameLogic.AreSkillsRunning()) {
        abortTimer -= engine::Time::Delta();
        if (abortTimer <= 0) {
            AbortVictory();
        }
        HideUnitStatuses();
    }
}

// Undoes StartVictory for a battle that goes on. Both victory flags and the prediction are
// cleared, so that a later blow can be predicted and staged from the start.
void GameViews::AbortVictory() {
    hasStartedVictory = false;
    ResetPrediction();
    SetVignette(false);
    if (gameHud != nullptr) {
        gameHud->UnEndGame();
    }
    const Globals* globals = Globals::GetDontCreate();
    if (globals != nullptr && globals->settings != nullptr) {
        std::optional<int> overrideSetting;
        // A battle with a skill tutorial runs at the speed of setting 0, whatever the player has
        // chosen.
        if (gameRoundValues.encounter && gameRoundValues.encounter->skillTutorial != nullptr) {
            overrideSetting = 0;
        }
        // The slow motion ended at a scale of 1, so the chosen battle speed has to be set again
        // here.
        Util::SetTimeScale(globals->settings->GetGameSpeedValue(gameConfig, overrideSetting), false);
    }
    unSlowMoed = false;
    if (playerBoardView && playerBoardView->GetBaselinePresenter() != nullptr) {
        playerBoardView->GetBaselinePresenter()->UnVictory();
    }
}

void GameViews::OnBaselineDestroyed(Board& board) {
    if (board.side == Side::Player) {
        playerDead = true;
    }
    const Level* level = CurrentLevel();
    // The outro needs both the battle's flag and a level to read its assets from. Otherwise the
    // camera zooms to the player's hero after the tuned delay.
    if (ShowsBossOutro() && level != nullptr) {
        blendToBossCamera = true;
        // With no time left to wait, the first update that reaches the boss camera stage starts
        // the blend.
        yieldTime = 0;
        // Built right away, because the blend needs the boss camera's pose as its goal.
        SetupBossOutro(*level);
    } else {
        doHeroZoomIn = true;
        yieldTime = tweakValues.zoomOnHeroDelay;
    }
}

// Clears the marks of the defeat. With playerDead false, a second fatal hit plays the fall again,
// and with the result open the victory staging can be aborted again.
void GameViews::OnGameRevive() {
    if (playerBoardView && playerBoardView->GetBaselinePresenter() != nullptr) {
        if (PlayerBaselineHero* hero = playerBoardView->GetBaselinePresenter()->GetHero()) {
            hero->Revive();
        }
    }
    playerDead = false;
    gameResultIsDecided = false;
    SetVignette(false);
}

void GameViews::OnLocationFailed() {
    SetVignette(false);
}

// The boss's cut scenes

void GameViews::BuildCutSceneCamera(const Level& level, bool intro) {
    Node& container = Node::Create("BossIntroContainer");
    if (intro) {
        // The outro's container goes without the tag; it is destroyed through cutSceneContainer
        // alone, by StopBossIntro.
        container.SetTag(kCutsceneTag);
    }
    cutSceneContainer = &container;
    Node& cameraContainer = Node::Create("bossIntroCameraContainer", &container);
    Node& cameraNode = Node::Create("BossCamera", &cameraContainer);
    bossCamera = &cameraNode;
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    cameraNode.AddComponent<TriggerCameraShake>();

    engine::LayerMask mask = engine::LayerMask::All();
    // The intro hides the board's tiles and the general UI as well; the outro leaves them in view.
    const std::vector<std::string_view> hidden =
        intro
            ? std::vector<std::string_view>{"IngameHUD", "UI", "GridLines", "Units-Baseline", "Tiles", "Ignore Camera"}
            : std::vector<std::string_view>{"IngameHUD", "GridLines", "Units-Baseline"};
    for (std::string_view layer : hidden) {
        mask = mask.Without(engine::Layers::FromName(layer));
    }
    camera.cullingMask = mask;
    camera.farClip = 500;
    // After the game camera, which the battle scenes set at -1: both wipe what was drawn before them.
    camera.depth = -0.5f;
    // The battle scene's sky, which its game camera clears to.
    if (const engine::Camera* gameCamera = cameraMover.GetCamera()) {
        camera.backgroundColor = gameCamera->backgroundColor;
    }

    if (level.bossCameraOverlay.HasReference()) {
        if (Node* overlay =
                RenderUtil::InstantiateBlueprint(level.bossCameraOverlay, GrixAssets::kIngameGroup, &cameraNode)) {
            // The overlay may sit under a canvas or bring one below itself, so the search goes up
            // first and then down. The canvas is then tied to the new camera.
            engine::Canvas* canvas = overlay->GetComponentInParent<engine::Canvas>(true);
            if (canvas == nullptr) {
                canvas = overlay->GetComponentInChildren<engine::Canvas>(true);
            }
            if (canvas != nullptr) {
                canvas->camera = &camera;
            }
        }
    }
}

// Prepares the intro from a clean state: it removes any earlier cut scene, builds the camera,
// loads its clips and starts the effects. Without start dialogs the intro proper begins at once.
// With them the boss is only spawned here, and StartBossIntro has to be called afterwards.
void GameViews::SetupBossIntro(const Level& level) {
    DestroyTagged(kCutsceneTag);
    cutSceneContainer = nullptr;
    bossCamera = nullptr;
    cutSceneEffects = nullptr;
    // Cleared along with the handles, since SpawnBossIntroUnits would otherwise take the units of
    // the removed intro for the new one's and spawn none.
    bossIntroUnitsSpawned = false;
    BuildCutSceneCamera(level, true);

    engine::ClipPlayer& player = bossCamera->AddComponent<engine::ClipPlayer>();
    const engine::AnimationClip* introClip = nullptr;
    if (level.bossCameraAnimationClip.HasReference()) {
        introClip =
            GrixAssets::LoadAsset<engine::AnimationClip>(level.bossCameraAnimationClip, GrixAssets::kIngameGroup);
        if (introClip != nullptr) {
            // Only added here: StartBossIntro later plays the clip by its name on this same
            // player.
            player.AddClip(*introClip);
        }
    }
    bool established = false;
    if (level.bossEstablishingCameraAnimClip.HasReference()) {
        if (auto* clip = GrixAssets::LoadAsset<engine::AnimationClip>(level.bossEstablishingCameraAnimClip,
                                                                      GrixAssets::kIngameGroup)) {
            player.AddClip(*clip);
            player.Play(clip->Name());
            // Set once the clip has loaded. A reference that yields no clip falls through to the
            // first pose of the intro animation below.
            established = true;
        }
    }
    if (!established && introClip != nullptr && !level.bossIntroStartDialogs.empty()) {
        // The boss stands under its start dialogs: without an establishing shot the camera frames it from the
        // animation's first pose, where the animation later sets off, rather than from the scene's origin.
        player.Play(introClip->Name());
        // Advancing by zero applies the pose at the clip's start without moving on, and stopping
        // then leaves the camera there.
        player.Advance(0);
        player.Stop();
    }
    if (level.bossIntroEffectsReference.HasReference()) {
        if (Node* instance = RenderUtil::InstantiateBlueprint(level.bossIntroEffectsReference, GrixAssets::kIngameGroup,
                                                              cutSceneContainer.Get())) {
            cutSceneEffects = instance->GetComponent<Effects>();
            if (cutSceneEffects) {
                cutSceneEffects->PlayEffect("BossIntroStart");
            }
        }
    }
    if (level.bossIntroStartDialogs.empty()) {
        StartBossIntro(level);
    } else {
        // The start dialogs are the boss's own lines: it rises under the first and stands while it speaks, and the
        // animation then turns the camera to it.
        SpawnBossIntroUnits(level);
    }
}

void GameViews::SpawnBossIntroUnits(const Level& level) {
    // Both SetupBossIntro and StartBossIntro come here when there are start dialogs, and the flag
    // keeps the boss from appearing twice.
    if (bossIntroUnitsSpawned) {
        return;
    }
    bossIntroUnitsSpawned = true;
    for (const BossIntroSpawnUnits& entry : level.bossIntroSpawnUnits) {
        // The routine takes its own copy of the entry but only a pointer to the level, so the
        // level has to stay loaded until the last spawn delay is over.
        RoutineStarter::Shared().StartChildRoutine(SpawnBossIntroUnit(Life(), entry, &level));
    }
}

void GameViews::StartBossIntro(const Level& level, Effects* effects) {
    (void)effects;
    // The intro may have been stopped before its start dialogs were through; then there is nothing
    // left to play.
    if (!cutSceneContainer) {
        return;
    }
    engine::ClipPlayer* player = cutSceneContainer->GetComponentInChildren<engine::ClipPlayer>(true);
    if (player != nullptr && level.bossCameraAnimationClip.HasReference()) {
        if (auto* clip =
                GrixAssets::LoadAsset<engine::AnimationClip>(level.bossCameraAnimationClip, GrixAssets::kIngameGroup)) {
            player->Play(clip->Name());
        }
    }
    if (cutSceneEffects) {
        cutSceneEffects->PlayEffect("BossIntro");
    }
    SpawnBossIntroUnits(level);
    if (level.bossIntroBossLabel.HasReference()) {
        const Node* labelTemplate = GrixAssets::LoadBlueprint(level.bossIntroBossLabel, GrixAssets::kIngameGroup);
        // The clip player sits on the camera's node, so the label hangs from the camera and moves
        // with it. The container is the fallback.
        OptionalRef<Node> parent = player != nullptr ? &player->GetNode() : cutSceneContainer.Get();
        RoutineStarter::Shared().StartChildRoutine(ShowBossLabel(Life(), level.bossIntroBossLabelDelay, labelTemplate,
                                                                 level.bossIntroBossLabelText, parent,
                                                                 level.bossIntroBossLabelYPos));
    }
}

Routine GameViews::SpawnBossIntroUnit(LifeToken life, BossIntroSpawnUnits entry, const Level* level) {
    co_await Wait::RealSeconds(entry.spawnDelay);
    // The delay leaves time for the views or the cut scene to go away, so both are checked again
    // before anything is spawned.
    if (!life.IsAlive() || !cutSceneContainer) {
        co_return;
    }
    Node* spawned =
        RenderUtil::InstantiateBlueprint(entry.unitToSpawnBlueprint, GrixAssets::kIngameGroup, cutSceneContainer.Get());
    if (spawned == nullptr) {
        co_return;
    }
    Node& instance = *spawned;
    if (auto* legacy = instance.GetComponent<engine::ClipPlayer>()) {
        legacy->SetEnabled(false);
    }
    if (auto* definition = instance.GetComponent<UnitViewDefinition>()) {
        if (definition->mainAnimator && gameViewSetup.cutsceneOverrideController != nullptr) {
            engine::Animator& animator = *definition->mainAnimator;
            animator.SetController(gameViewSetup.cutsceneOverrideController);
            const int index = level != nullptr ? level->bossSpawnAnimationIndex : -1;
            // The index is checked against the clips of this unit: with two clips, 0 and 1 are
            // used, while -1 or 2 leaves the controller's own entry clip in place.
            if (index >= 0 && index < static_cast<int>(definition->bossIntroAnimationClips.size())) {
                animator.OverrideClip("Unit_Cutscene_EntrySpawn",
                                      definition->bossIntroAnimationClips[static_cast<size_t>(index)]);
            }
            if (definition->bossIntroIdleAnimationClip != nullptr) {
                animator.OverrideClip("Unit_Cutscene_EntryIdle", definition->bossIntroIdleAnimationClip);
            }
        }
        instance.SetPosition(entry.position);
        instance.SetEulerAngles(entry.rotation);
        instance.SetLocalScale(entry.scale);
        // Comes after the placement, so the unit already has its final position and scale when the
        // shadow is made.
        if (entry.spawnUnitShadow) {
            definition->SpawnShadow();
        }
    } else {
        instance.SetPosition(entry.position);
        instance.SetEulerAngles(entry.rotation);
        instance.SetLocalScale(entry.scale);
    }
}

// The key is taken by value because the routine outlives the call. The cut scene, the parent and
// the template are looked at after the wait, when the intro may have been stopped.
Routine GameViews::ShowBossLabel(LifeToken life, float delay, const Node* labelTemplate, std::string labelKey,
                                 OptionalRef<Node> parent, float yOffset) {
    co_await Wait::RealSeconds(delay);
    if (!life.IsAlive() || !cutSceneContainer || !parent || labelTemplate == nullptr) {
        co_return;
    }
    Node* label = RenderUtil::InstantiateBlueprint(labelTemplate, parent.Get());
    if (label == nullptr) {
        co_return;
    }
    label->SetLocalPosition(Vector3(0, yOffset, 0));
    if (auto* text = label->GetComponentInChildren<engine::Label>(true)) {
        text->SetText(LocalizationUtil::GetString(labelKey));
    }
}

// Destroying the container takes the camera, units and effects under it along; the handles are
// then cleared so that a new cut scene starts from nothing. It may be called with no intro
// showing, as SetupBossOutro does.
void GameViews::StopBossIntro() {
    if (cutSceneContainer) {
        cutSceneContainer->Destroy();
    }
    cutSceneContainer = nullptr;
    bossCamera = nullptr;
    cutSceneEffects = nullptr;
    bossIntroUnitsSpawned = false;
}

// Replaces whatever cut scene is left with the outro's camera, posed and waiting. The game camera
// blends to that pose, and BossOutro then takes over from there.
void GameViews::SetupBossOutro(const Level& level) {
    StopBossIntro();
    BuildCutSceneCamera(level, false);
    engine::ClipPlayer& player = bossCamera->AddComponent<engine::ClipPlayer>();
    if (level.bossOutroCameraAnimClip.HasReference()) {
        if (auto* clip =
                GrixAssets::LoadAsset<engine::AnimationClip>(level.bossOutroCameraAnimClip, GrixAssets::kIngameGroup)) {
            // The camera takes the clip's first pose and waits there.
            player.AddClip(*clip);
            player.Play(clip->Name());
            player.Advance(0);
            player.Stop();
        }
    }
    // Inactive for now, so the game camera goes on drawing the battle while it travels.
    bossCamera->SetActive(false);
}

void GameViews::BossOutro(const Level& level) {
    if (!level.bossOutroCameraAnimClip.HasReference()) {
        return;
    }
    // The blend normally has the camera ready; if the outro is asked for without it, the camera is
    // built on the spot.
    if (!bossCamera) {
        SetupBossOutro(level);
    }
    bossCamera->SetActive(true);
    if (auto* player = bossCamera->GetComponent<engine::ClipPlayer>()) {
        if (auto* clip =
                GrixAssets::LoadAsset<engine::AnimationClip>(level.bossOutroCameraAnimClip, GrixAssets::kIngameGroup)) {
            player->Play(clip->Name());
        }
    }
}

}  // namespace grix
