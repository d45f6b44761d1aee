/*
 * Turns the events of one battle into views and steps those views every frame. The constructor
 * subscribes the handlers; the boards event then builds the coordinate converter, board views and
 * attack views, and each spawn event adds a unit view to lists that Update steps and prunes.
 * Handlers read the stored round values, so SetGameRoundValues has to run before the boards are
 * created and before OnStartLevel. Destroy undoes it all, views before the pool they were made
 * from, and can be called repeatedly.
 */
#include "presentation/battle/GameViews.h"

#include <algorithm>
#include <array>

#include "battle/board/Board.h"
#include "battle/board/BoardHints.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/flow/ViewEvents.h"
#include "battle/units/Unit.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/IRoutineStarter.h"
#include "core/engine/RenderUtil.h"
#include "core/engine/Util.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "presentation/battle/GameViewSetup.h"
#include "presentation/battle/attacks/AttackViews.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/battle/board/TileIndicatorViews.h"
#include "presentation/battle/board/UnitGridViewUtils.h"
#include "presentation/battle/board/UnitSlotView.h"
#include "presentation/battle/camera/GameCameraController.h"
#include "presentation/battle/camera/GameCameraMover.h"
#include "presentation/battle/hud/GameVictoryOutro.h"
#include "presentation/battle/units/UnitView.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectHandle.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/effects/Materials.h"
#include "presentation/effects/behaviours/animation/SceneNodeContainer.h"
#include "presentation/effects/behaviours/motion/CameraShaker.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// The announcement of who starts waits for the boards to have come in.
constexpr float kStartingSideAnnouncementDelay = 1;

using UnitViewList = std::vector<std::pair<Unit*, std::shared_ptr<UnitView>>>;

// Searches for the unit first, so a list holds at most one entry per unit. A second spawn of the
// same unit replaces its view in place and drops this list's hold on the old one.
void Put(UnitViewList& list, Unit* unit, std::shared_ptr<UnitView> view) {
    for (auto& [key, value] : list) {
        if (key == unit) {
            value = std::move(view);
            return;
        }
    }
    list.emplace_back(unit, std::move(view));
}

// Empty references are skipped, so a list with gaps in it can still be switched.
void SetNodesActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        if (node) {
            node->SetActive(active);
        }
    }
}

// Does nothing for a unit that is not in the list, which lets Update call it on the friendly list
// for enemy units too.
void Remove(UnitViewList& list, const Unit* unit) {
    std::erase_if(list, [unit](const auto& entry) { return entry.first == unit; });
}

}  // namespace

// The references are kept for the object's whole life, so what they refer to must outlive it; the
// game logic is needed even in the destructor, which unsubscribes from its events. The editor
// state and the menu canvas are pointers, and a null canvas is handled below.
GameViews::GameViews(const GameViewSetup& gameViewSetup, GameLogic& gameLogic, LevelEditorState* levelEditorState,
                     MenuCanvas* menuCanvas, GameCameraMover& cameraMover, const Universe& universe,
                     const TweakValues& tweakValues, const GameConfig& gameConfig)
    : cameraMover(cameraMover),
      gameViewSetup(gameViewSetup),
      gameLogic(gameLogic),
      levelEditorState(levelEditorState),
      universe(universe),
      tweakValues(tweakValues),
      gameConfig(gameConfig) {
    unitViewPool = std::make_shared<UnitViewPool>(gameViewSetup);
    gameCameraController = std::make_unique<GameCameraController>(cameraMover, gameLogic.gameEvents, tweakValues);
    cameraShaker = std::make_unique<CameraShaker>(cameraMover);

    // Each subscription here needs its counterpart in Unsubscribe, or an event would keep calling
    // a destroyed object. The camera shake request matters most: it belongs to ViewEvents and not
    // to this battle's logic, so it does not go away with the battle.
    GameEvents& events = gameLogic.gameEvents;
    events.onUnitSpawned.Subscribe(this, &GameViews::OnUnitSpawned);
    events.onUnitSpawnedAndInitialized.Subscribe(this, &GameViews::OnUnitSpawnedAndInitialized);
    events.onBoardsCreated.Subscribe(this, &GameViews::OnBoardsCreated);
    events.onBaselineDamaged.Subscribe(this, &GameViews::OnBaselineDamaged);
    ViewEvents::onRequestCameraShake.Subscribe(this, &GameViews::OnRequestCameraShake);
    events.onSkillAboutToHit.Subscribe(this, &GameViews::OnSkillAboutToHit);
    events.onBaselineDestroyed.Subscribe(this, &GameViews::OnBaselineDestroyed);
    events.onGameRevive.Subscribe(this, &GameViews::OnGameRevive);
    events.onStartTurn.Subscribe(this, &GameViews::OnStartTurn);
    events.onCoinFlip.Subscribe(this, &GameViews::OnCoinFlip);
    events.onGameResultDecided2.Subscribe(this, &GameViews::OnGameResultDecided);
    subscribed = true;

    // Without a canvas both the root and the camera stay null. No trail is then made, and Update
    // skips placing it.
    if (menuCanvas != nullptr) {
        uiRoot = &menuCanvas->GetNode();
        uiCamera = menuCanvas->uiCamera.Get();
    }
    if (const EffectRepository* repository = gameViewSetup.effectRepository;
        repository != nullptr && repository->selectionTrail && uiRoot) {
        Node& trail = engine::Instantiate(*repository->selectionTrail, nullptr);
        trail.SetParent(uiRoot.Get(), engine::Keep::Local);
        RenderUtil::SetLayerRecursive(trail, engine::Layers::kUi);
        // Stored before the call below, because SetTrailActive returns early without an effect and
        // the particles would be left emitting.
        selectTrailEffect = &trail;
        SetTrailActive(false);
    }
    // Keeps the first control with this tag, the one that SetVignetteHighlightEnabled switches. If
    // none is found the reference stays null and the vignette calls do nothing. OnStartLevel, in
    // contrast, sets up every control in the scene.
    for (GlobalMaterialControl* control : engine::Scene::FindComponents<GlobalMaterialControl>()) {
        if (control->GetNode().Tag() == "GlobalMaterialController") {
            globalMaterialController = control;
            break;
        }
    }
    levelStarted = false;
    if (gameViewSetup.immuneEffect) {
        EffectPool::GetInstance().Prewarm(gameViewSetup.immuneEffect.Get(), 3);
    }
}

// Does nothing more if Destroy was already called, since Destroy checks what is left to tear down.
GameViews::~GameViews() {
    Destroy();
}

// Null until the boards event has been handled and again after DestroyBoards, so callers must
// check. Every side other than the player's gives the enemy's view.
BoardView* GameViews::GetBoardView(Side side) const {
    return side == Side::Player ? playerBoardView.get() : enemyBoardView.get();
}

UnitView* GameViews::GetUnitView(const Unit* unit) const {
    if (unit == nullptr) {
        return nullptr;
    }
    for (const auto& [key, view] : unitViews) {
        if (key == unit) {
            return view.get();
        }
    }
    return nullptr;
}

// False when there is no battle config, so a battle without one gets the normal speed and camera
// handling.
bool GameViews::IsIntroBattle() const {
    return gameRoundValues.battleConfig && gameRoundValues.battleConfig->isIntro;
}

// An intro battle leaves the time scale as it is, and so does a run without globals or settings.
void GameViews::SetGameSpeed() {
    if (IsIntroBattle()) {
        return;
    }
    const Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || globals->settings == nullptr) {
        return;
    }
    // Stays empty for an ordinary battle, so the settings get no override. A skill tutorial or a
    // boss intro passes 0 instead, whatever the player has chosen.
    std::optional<int> overrideSetting;
    const bool skillTutorial = gameRoundValues.encounter && gameRoundValues.encounter->skillTutorial != nullptr;
    const bool bossIntro = gameRoundValues.battleConfig && gameRoundValues.battleConfig->showBossIntro;
    if (skillTutorial || bossIntro) {
        overrideSetting = 0;
    }
    Util::SetTimeScale(globals->settings->GetGameSpeedValue(gameConfig, overrideSetting), false);
}

// The order matters. The old views go first, while the converter they were built with still
// exists; then comes the new converter, then the board views that take it, and last the attack
// views, which take both board views.
void GameViews::OnBoardsCreated(GameLogic& logic, Board& board, Board& enemyBoard) {
    DestroyBoards();
    coordinateConverter = std::make_unique<CoordinateConverter>(board, enemyBoard);
    tileIndicatorViews = std::make_unique<TileIndicatorViews>(gameViewSetup, *coordinateConverter);
    if (attackViews) {
        attackViews->Destroy();
        attackViews.reset();
    }
    const Encounter* encounter = gameRoundValues.encounter.get();
    // Points at the encounter's own equipment without copying it. Null means that the encounter,
    // if there is one, sets none for this side.
    const EquipmentMap* playerEquipment =
        encounter != nullptr && encounter->playerEquipment ? &*encounter->playerEquipment : nullptr;
    const EquipmentMap* opponentEquipment =
        encounter != nullptr && encounter->opponentEquipment ? &*encounter->opponentEquipment : nullptr;
    playerBoardView = std::make_unique<BoardView>(&logic, &gameRoundValues, board, gameViewSetup, levelEditorState,
                                                  *coordinateConverter, universe, tweakValues, playerEquipment);
    enemyBoardView = std::make_unique<BoardView>(&logic, &gameRoundValues, enemyBoard, gameViewSetup, levelEditorState,
                                                 *coordinateConverter, universe, tweakValues, opponentEquipment);
    attackViews =
        std::make_unique<AttackViews>(*coordinateConverter, *logic.skillHelper, *playerBoardView, *enemyBoardView);
    SetGameSpeed();
}

// A unit spawned while there are no board views gets no view, so the boards event has to come
// before the spawn events.
void GameViews::OnUnitSpawned(Unit& unit) {
    BoardView* boardView = GetBoardView(unit.GetSide());
    if (boardView == nullptr) {
        return;
    }
    const Encounter* encounter = gameRoundValues.encounter.get();
    const bool training = encounter != nullptr && encounter->location != nullptr && encounter->location->training;
    std::shared_ptr<UnitView> view = UnitView::Create(unit, *boardView, gameViewSetup, training, *unitViewPool);
    if (unit.GetSide() == Side::Player) {
        Put(friendlyUnitViews, &unit, view);
    }
    // The friendly list is filled first because this call moves the pointer away; the other way
    // round it would store an empty view. A player's unit thus shares one view between both lists.
    Put(unitViews, &unit, std::move(view));
}

// Applies only to a unit with the boss tag in a guild boss encounter. The tier's look is put on
// the model that the unit's view already shows, so a unit without a view or a model is passed
// over.
void GameViews::OnUnitSpawnedAndInitialized(Unit& unit) {
    const Encounter* encounter = gameRoundValues.encounter.get();
    if (encounter == nullptr || encounter->guildBoss == nullptr || !unit.HasTag(UnitTags::Boss)) {
        return;
    }
    if (Node* model = unit.view != nullptr ? unit.view->GetSceneNode() : nullptr) {
        ShowGuildBossTier(*model, encounter->guildBoss->currentTier);
    }
}

int GameViews::GuildBossVariantIndex(int tier) {
    // The tiers cycle through five looks, starting at the third.
    constexpr std::array<int, 5> kVariantByTier = {2, 3, 0, 1, 4};
    // In C++ the remainder takes the sign of the tier, so a negative one is shifted back into
    // range. Tier 7 leaves 2 and gives variant 0; tier -1 leaves -1, becomes 4 and gives variant
    // 4.
    const int remainder = tier % static_cast<int>(kVariantByTier.size());
    return kVariantByTier.at(remainder < 0 ? remainder + static_cast<int>(kVariantByTier.size()) : remainder);
}

void GameViews::ShowGuildBossTier(Node& model, int tier) {
    const std::size_t index = GuildBossVariantIndex(tier);
    if (const SceneNodeContainer* variants = model.GetComponentInChildren<SceneNodeContainer>(true)) {
        // Index 4 needs five lists. With fewer the whole method ends here, so neither nodes nor
        // materials change and the model is not left half dressed.
        if (variants->containers.size() < index + 1) {
            return;
        }
        // The chosen list is shown last, so that a node in two lists stays visible.
        for (std::size_t list = 0; list < variants->containers.size(); ++list) {
            if (list != index) {
                SetNodesActive(variants->containers[list].sceneNodes, false);
            }
        }
        SetNodesActive(variants->containers[index].sceneNodes, true);
    }
    for (const MaterialContainer* tierMaterials : model.GetComponentsInChildren<MaterialContainer>(true)) {
        if (tierMaterials->materials.size() < index + 1 || !tierMaterials->sceneNodeToSet) {
            break;
        }
        RenderUtil::SetRendererMaterial(tierMaterials->sceneNodeToSet.Get(), tierMaterials->materials[index], true);
    }
}

void GameViews::OnRequestCameraShake(float duration, float strength) {
    cameraShaker->Shake(duration, strength);
}

// The wait displays are refreshed for the units of both sides, but only when a player's turn after
// turn 0 begins. The attack views hear of every turn.
void GameViews::OnStartTurn(Side side, int turn, int moves) {
    (void)moves;
    if (side == Side::Player && turn > 0) {
        for (const auto& [unit, view] : unitViews) {
            view->UpdateWait();
        }
    }
    if (attackViews) {
        attackViews->OnStartTurn(side, turn);
    }
}

void GameViews::OnCoinFlip(Side startingSide) {
    // The routine runs on the shared starter and may outlast this object, so it is given a life
    // token to check.
    RoutineStarter::Shared().StartChildRoutine(AnnounceStartingSide(Life(), startingSide == Side::Player));
}

Routine GameViews::AnnounceStartingSide(LifeToken life, bool playerStarts) {
    co_await engine::Wait::Seconds(kStartingSideAnnouncementDelay);
    // The views can be destroyed during the wait. The token is the routine's own copy and can
    // still be asked, while touching a member before this check could reach a dead object.
    if (!life.IsAlive()) {
        co_return;
    }
    // Looked up only after the wait, so the announcement uses the menus that exist at that moment
    // and is dropped if there are none.
    Globals* globals = Globals::GetDontCreate();
    if (globals == nullptr || globals->menuSystems == nullptr) {
        co_return;
    }
    if (GameVictoryOutro* outro = globals->menuSystems->GetGameVictoryOutro()) {
        ShowStartingSide(*outro, playerStarts);
    }
}

// Works with partial data: no battle config counts as 0 moves, and an encounter that is not a PvP
// match gives an empty opponent name and no opponent avatar.
void GameViews::ShowStartingSide(GameVictoryOutro& outro, bool playerStarts) const {
    const int moves = gameRoundValues.battleConfig ? gameRoundValues.battleConfig->movesAtStart : 0;
    const PvpMatch* match = gameRoundValues.encounter ? gameRoundValues.encounter->GetPvPMatch() : nullptr;
    const std::string movesText =
        LocalizationUtil::StringProxy("term:game_hud/game_hud_num_moves").Replace("num", moves).ToString();
    const std::string starterText =
        playerStarts ? LocalizationUtil::GetString("term:game_hud/game_hud_you_start")
                     : LocalizationUtil::StringProxy("term:game_hud/game_hud_opponent_starts")
                           .Replace("opponent_name",
                                    engine::RichText::Escape(match != nullptr ? match->opponentName : std::string()))
                           .ToString();

    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    const engine::Sprite* ownAvatar = globals != nullptr && globals->userProgressionData != nullptr
                                          ? universe.GetAvatar(globals->userProgressionData->hero.avatar, true)
                                          : nullptr;
    const engine::Sprite* opponentAvatar = match != nullptr ? match->opponentAvatar : nullptr;
    // The starter's portrait is the winner's, so the player's own avatar goes in the player's slot.
    outro.Show(GameVictoryOutro::Event::CoinFlip, movesText, starterText, 0, playerStarts, ownAvatar, opponentAvatar,
               false);
}

// Expects the round values to be set and the boards to exist, since it reads the level from the
// former and the board sizes from the latter.
void GameViews::OnStartLevel(const Node* introFocus, float introZoomDistance,
                             std::shared_ptr<UnitViewPool> prewarmedPool) {
    // A pool made in advance replaces the constructor's pool, which is destroyed first. If both
    // are the same pool it must not be destroyed, hence the comparison. Without one, the own pool
    // is warmed up for this battle now.
    if (prewarmedPool) {
        if (unitViewPool && unitViewPool != prewarmedPool) {
            unitViewPool->Destroy();
        }
        unitViewPool = std::move(prewarmedPool);
    } else {
        unitViewPool->Prewarm(gameRoundValues);
    }
    const Level* currentLevel = gameRoundValues.encounter ? gameRoundValues.encounter->level : nullptr;
    if (currentLevel != nullptr) {
        // A level without a reference yields null, which is still assigned to every control below,
        // so that no config from an earlier level stays behind; elite content is then switched
        // off.
        const GlobalMaterialControllerConfig* config =
            currentLevel->gmcc.HasReference()
                ? GrixAssets::LoadAsset<GlobalMaterialControllerConfig>(currentLevel->gmcc, true)
                : nullptr;
        for (GlobalMaterialControl* control : engine::Scene::FindComponents<GlobalMaterialControl>()) {
            control->gmcc = config;
            control->SetTintColors();
            control->SetFogColors();
            control->InitSnow();
            control->ShowEliteContent(config != nullptr);
            control->SetGroundMaterial();
            control->AddWeatherEffects();
            control->SwapWater();
            control->InitSky(true);
        }
    }
    EffectPool::Prewarm(gameRoundValues, gameViewSetup);
    if (ShowsBossIntro() && currentLevel != nullptr) {
        SetupBossIntro(*currentLevel);
    }
    if (!IsIntroBattle() && gameRoundValues.encounter && gameRoundValues.encounter->level != nullptr) {
        const Level& level = *gameRoundValues.encounter->level;
        const Board& player = gameLogic.GetBoard(Side::Player);
        const Board& enemy = gameLogic.GetBoard(Side::Enemy);
        const int rows = player.size().y + enemy.size().y;
        const bool narrow = UIUtils::IsNarrowDevice();
        const bool wideArena = enemy.size().x > 7 && gameRoundValues.encounter->bossArenaEncounter != nullptr;
        const float arenaOffset = wideArena ? (narrow ? -35.0f : -10.0f) : 0.0f;
        // Each row beyond 8 takes 9 off the distance, except on narrow devices. Two boards of 5
        // rows make 10, so 18 comes off; an arena 8 columns wide takes another 10, 28 in all. A
        // narrow device ignores the rows and takes 35 for the arena plus the fixed 60, 95 in all.
        const float rowsOffset = rows > 8 && !narrow ? -9.0f * static_cast<float>(rows - 8) : 0.0f;
        float distance = level.cameraRestingDistance + rowsOffset + arenaOffset;
        if (narrow) {
            distance -= 60;
        }
        const Vector3 focus = introFocus != nullptr ? introFocus->Position() : Vector3(0);
        gameCameraController->Intro(focus, introZoomDistance, distance);
    }
    // Also applies to an intro battle, which skipped the camera block above. The battle stays
    // paused when this method returns, so resuming it is up to other code.
    if (gameRoundValues.encounter && gameRoundValues.encounter->level != nullptr &&
        gameRoundValues.encounter->level->introUnit != nullptr) {
        gameLogic.SetPaused(true, true);
    }
    // Set last: until then Over ignores the pointer, so no drop target can be chosen while the
    // level is being set up.
    levelStarted = true;
}

void GameViews::Update() {
    // Destroy resets the pool, so a null pool marks the whole object as torn down and a late frame
    // does nothing.
    if (!unitViewPool) {
        return;  // destroyed
    }
    unitViewPool->Update(engine::Time::Delta());
    cameraShaker->Update();
    if (!IsIntroBattle()) {
        gameCameraController->Update();
    }
    if (playerBoardView && enemyBoardView) {
        if (attackViews) {
            attackViews->Update();
        }
        playerBoardView->Update(nullptr);
        // Only the enemy's board gets hints, and the pointer may be null, just as the player's
        // board is given null.
        enemyBoardView->Update(gameLogic.enemyBoardHints.get());
        UpdatePadCursor();
        const Unit* selected = playerBoardView->GetBoard().selection.selectedUnit;
        if (selected != nullptr && engine::Input::GetMouseButton(engine::MouseButton::Left)) {
            // Switches the trail only when the state changes, so the particle systems are not
            // searched and recoloured on every frame of a drag.
            if (!selectionActive) {
                SetTrailActive(true);
            }
            if (selectTrailEffect && uiCamera) {
                const Vector2 pointer = engine::Input::MousePosition();
                selectTrailEffect->SetPosition(uiCamera->ScreenToWorldPoint(Vector3(pointer.x, pointer.y, 5)));
            }
        } else if (selectionActive) {
            SetTrailActive(false);
        }
    }
    // Finished units are collected first and erased afterwards, because erasing inside the loop
    // would invalidate its iterators. They leave both lists, as a view left in one would be kept
    // alive by it. The buffer is a member to reuse its memory, and is emptied again so that it
    // keeps no old unit pointers.
    removes.clear();
    for (const auto& [unit, view] : unitViews) {
        view->Update();
        if (view->IsDone()) {
            removes.push_back(unit);
        }
    }
    for (const Unit* unit : removes) {
        Remove(unitViews, unit);
        Remove(friendlyUnitViews, unit);
    }
    removes.clear();
    UpdateEndGameSequence();
}

void GameViews::FixedUpdate() {
    if (playerBoardView && enemyBoardView) {
        playerBoardView->FixedUpdate();
        enemyBoardView->FixedUpdate();
    }
}

void GameViews::SetTrailActive(bool active) {
    // Recorded even when there is no trail effect; otherwise Update would see the state as
    // unchanged and call this again on each frame of a drag.
    selectionActive = active;
    if (!selectTrailEffect) {
        return;
    }
    for (engine::ParticleSystem* system : selectTrailEffect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Only the emission is switched and the node stays active, so particles already in the air
        // can finish when the drag ends.
        system->emitting = active;
    }
    // The colour is looked up only when switching on, from the art colour of the unit just picked
    // up. Switching off leaves the last colour in place.
    const Unit* selected = active && playerBoardView ? playerBoardView->GetBoard().selection.selectedUnit : nullptr;
    if (const UnitType* type = selected != nullptr ? selected->type : nullptr) {
        RenderUtil::ColorChildrenParticleEffects(selectTrailEffect.Get(), type->artColor);
    }
}

void GameViews::UpdatePadCursor() {
    const Board& board = playerBoardView->GetBoard();
    const BoardSelection& selection = board.selection;
    // An empty column has no unit to take, but the cursor still shows which column it is on.
    const Vector2i cell(selection.pickupColumn, std::max(selection.pickupRow, 0));
    const bool shown = selection.selectedUnit == nullptr && cell.x >= 0 && cell.x < board.size().x &&
                       cell.y < board.size().y && !LevelEditorState::_enabled;
    if (!shown) {
        if (padCursor) {
            padCursor->SetActive(false);
        }
        return;
    }
    Node* slot = playerBoardView->GetUnitSlotView(cell).GetSceneNode();
    if (slot == nullptr) {
        return;
    }
    // Made on first use and coloured once, then hidden and shown again as needed. If it cannot be
    // made, the next frame tries again.
    if (!padCursor) {
        padCursor = RenderUtil::InstantiateBlueprint(gameViewSetup.tileEditorSelection.Get(), slot);
        if (!padCursor) {
            return;
        }
        RenderUtil::ColorSpriteChildren(padCursor.Get(), gameViewSetup.editorSelectionColor, true);
    }
    if (padCursor->Parent() != slot) {
        padCursor->SetParent(slot, engine::Keep::Local);
        padCursor->SetLocalPosition(Vector3(0));
        padCursor->SetRotation(engine::FromEuler(Vector3(90, 0, 0)));
        padCursor->SetLocalScale(Vector3(tweakValues.gridSpacingX, tweakValues.gridSpacingY, 1));
    }
    padCursor->SetActive(true);
}

void GameViews::SetVignetteHighlightEnabled(bool enabled) {
    if (globalMaterialController) {
        globalMaterialController->SetVignetteHighlightEnabled(enabled);
    }
}

void GameViews::Over(const Node* node, Side side) {
    // Once the victory sequence has started, hovering changes nothing and the last drop target is
    // left as it was.
    if (!levelStarted || hasStartedVictory || node == nullptr) {
        return;
    }
    const UnitGridSlot* slot = UnitGridViewUtils::GetGridSlot(GetBoardView(side), node);
    // A node that is not one of the board's cells clears the target, so dragging off the board
    // does not leave the previous cell chosen.
    if (slot != nullptr) {
        gameLogic.UpdateSelectionTarget(true, slot->position);
    } else {
        gameLogic.UpdateSelectionTarget(false, {0, 0});
    }
}

// Has none of the checks in Over, so a release clears the target even before the level starts or
// during the victory sequence.
void GameViews::Up() {
    gameLogic.UpdateSelectionTarget(false, {0, 0});
}

void GameViews::DestroyUnitViews() {
    // The battle may outlive these views: each unit gets a listener that shows nothing.
    for (const auto& [unit, view] : unitViews) {
        view->Detach();
    }
    unitViews.clear();
    friendlyUnitViews.clear();
}

// Tears down what depends on the boards before the boards themselves, and resets the victory state
// so that the next battle starts fresh. Each part is checked for null, so this also works before
// the first boards exist. The converter is kept until OnBoardsCreated replaces it.
void GameViews::DestroyBoards() {
    if (tileIndicatorViews) {
        tileIndicatorViews->Destroy();
        tileIndicatorViews.reset();
    }
    hasStartedVictory = false;
    ResetPrediction();
    // The cursor hangs under a cell of the player's board view, so it goes before that view does.
    // Clearing the reference makes UpdatePadCursor build a new one for the next boards.
    if (padCursor) {
        padCursor->Destroy();
        padCursor = nullptr;
    }
    DestroyUnitViews();
    if (attackViews) {
        attackViews->Destroy();
        attackViews.reset();
    }
    // Loops over the addresses of the two members so that each pointer is reset in place; a loop
    // over copies is impossible with unique pointers.
    for (std::unique_ptr<BoardView>* view : {&playerBoardView, &enemyBoardView}) {
        if (*view) {
            (*view)->Destroy();
            view->reset();
        }
    }
}

// The flag makes a second call harmless. The list has to match the subscriptions in the
// constructor entry by entry, and the game logic must still be alive here.
void GameViews::Unsubscribe() {
    if (!subscribed) {
        return;
    }
    subscribed = false;
    GameEvents& events = gameLogic.gameEvents;
    events.onUnitSpawned.Unsubscribe(this, &GameViews::OnUnitSpawned);
    events.onUnitSpawnedAndInitialized.Unsubscribe(this, &GameViews::OnUnitSpawnedAndInitialized);
    events.onBoardsCreated.Unsubscribe(this, &GameViews::OnBoardsCreated);
    events.onBaselineDamaged.Unsubscribe(this, &GameViews::OnBaselineDamaged);
    ViewEvents::onRequestCameraShake.Unsubscribe(this, &GameViews::OnRequestCameraShake);
    events.onSkillAboutToHit.Unsubscribe(this, &GameViews::OnSkillAboutToHit);
    events.onBaselineDestroyed.Unsubscribe(this, &GameViews::OnBaselineDestroyed);
    events.onGameRevive.Unsubscribe(this, &GameViews::OnGameRevive);
    events.onStartTurn.Unsubscribe(this, &GameViews::OnStartTurn);
    events.onCoinFlip.Unsubscribe(this, &GameViews::OnCoinFlip);
    events.onGameResultDecided2.Unsubscribe(this, &GameViews::OnGameResultDecided);
}

void GameViews::Destroy() {
    // Both conditions hold only after a full teardown, which makes repeated calls, such as the
    // destructor's, return at once.
    if (!subscribed && !unitViewPool) {
        return;
    }
    // The unit views were created from the pool and show loaded assets, so they go before the
    // assets are unloaded and the pool is destroyed.
    DestroyBoards();
    GrixAssets::UnloadIngameAssets();
    if (unitViewPool) {
        unitViewPool->Destroy();
        unitViewPool.reset();
    }
    GrixAssets::UnloadSoundEvents();
    if (gameCameraController) {
        // The controller is shut down but not released, so the reference returned by
        // GetCameraController stays valid until this object itself is gone.
        gameCameraController->Destroy();
    }
    Unsubscribe();
    StopBossIntro();
    gameResultIsDecided = false;
    if (selectTrailEffect) {
        selectTrailEffect->Destroy();
        selectTrailEffect = nullptr;
    }
}

}  // namespace grix
