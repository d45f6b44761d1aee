/*
 * Drives a stage on top of a running battle: OnCreate puts the chosen location into the global
 * encounter, OnFrame builds the stage once the battle waits for input, and Q starts a run. A run
 * is a routine that plays the sequence and then starts a second routine, which either repeats the
 * whole run or visits the player's units every second. RefreshPlayGround stops both and clears
 * didGo, which makes the stage fresh again. Work that needs the battle gets its driver from
 * BattleDriver, which is null until the battle is ready.
 */
#include "tools/qa/devscenes/UnitPlayground.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Archive.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/DamageProperties.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillProperties.h"
#include "battle/spawning/WaveSpawner.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitState.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/GameHud.h"
#include "presentation/battle/units/UnitViewPool.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/EffectsPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progress/units/UnitSpawnStats.h"
#include "progression/Globals.h"
#include "settings/GlobalGameData.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kMainNode = "Main";
constexpr const char* kGroundPlane = "GroundPlane";
constexpr const char* kUnitStatusLayer = "IngameHUD";
constexpr const char* kColorProperty = "_Color";

const engine::Vector3 kGroundScale{3, 1, 9};
const engine::Vector3 kGroundPosition{0, -0.1f, 0};
constexpr int kGroundSortingOrder = -1;

constexpr int kPrewarmEveryFrames = 10;
constexpr int kUnloadEveryFrames = 15;

constexpr float kLoopFirstCheckSeconds = 0.5f;
constexpr float kLoopCheckSeconds = 0.2f;
constexpr float kRepeatSeconds = 1;

}  // namespace

void UnitPlayground::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, defaultUnit, unitGreen, unitRed, unitPurple, unitYellow, enemyIndestructible, enemyWall,
                enemySmall, location, prewarmAllPlayerUnits, prewarmAllEnemyUnits, loopLoadUnloadOfDefaultUnit,
                attackLevel, spellLevel, config, debugShader, groundShader);
}

// Gives the battle something to play. Without a location, or with one that the content does not
// know, it returns before it touches the global data, so testMode is then not set either.
void UnitPlayground::OnCreate() {
    const Globals* root = Globals::GetDontCreate();
    if (location == nullptr || root == nullptr || root->gameConfig == nullptr) {
        GrixLogger::LogError("UnitPlayground: no location, or no game to play it in");
        return;
    }
    const LocationConfig* record = root->gameConfig->GetLocation(location->id);
    if (record == nullptr) {
        return;
    }
    // An encounter that is already there is kept; only its location and level are replaced.
    if (!GlobalGameData::encounter) {
        GlobalGameData::encounter = std::make_shared<Encounter>();
    }
    // A stage, not a battle of the game: no lesson plays over it and no result goes to the post-game screens.
    GlobalGameData::testMode = true;
    GlobalGameData::encounter->location = record;
    GlobalGameData::encounter->level = LocationConfigExtension::GetLevelAsset(*record, 0);
    GlobalGameData::startEncounterContext = std::make_shared<StartEncounterContext>(
        "", 0, 0, TimeManager::ServerTimeUtc(), std::vector<std::string>(), std::vector<BuffConfig>(), false);
}

void UnitPlayground::OnDestroy() {
    // Only the flag is taken back; the encounter and its start context stay in the global data.
    GlobalGameData::testMode = false;
}

void UnitPlayground::OnStart() {
    // The driver is looked up by node name, so its node must be called Main. If none is found,
    // main stays empty, BattleDriver keeps returning null and no stage is built.
    if (Node* mainNode = Node::FindInScenes(kMainNode)) {
        main = mainNode->GetComponent<Main>();
    }

    Node& plane = Node::Create(kGroundPlane);
    plane.SetLocalScale(kGroundScale);
    plane.SetLocalPosition(kGroundPosition);
    engine::MeshRenderer& renderer = plane.AddComponent<engine::MeshRenderer>();
    renderer.mesh = engine::PrimitiveMesh(engine::Primitive::Plane);
    renderer.sortingOrder = kGroundSortingOrder;
    renderer.SetMaterial(std::make_shared<engine::Material>(groundShader));
    // Kept so that ApplyLook can colour the plane and hide it.
    meshRenderer = &renderer;
}

void UnitPlayground::OnFrame() {
    ++frames;
    // The flags wait for the battle's driver and views: a prewarm asked for as the scene loads is not lost.
    if ((prewarmAllEnemyUnits || prewarmAllPlayerUnits) && BattleDriver() != nullptr) {
        Prewarm();
    }
    if (loopLoadUnloadOfDefaultUnit) {
        LoadUnloadDefaultUnit();
    }
    // The stage is built once the battle's start has placed the level's units and waits for the player; later
    // changes come through SetConfig or a repeated Go.
    const Main* driver = BattleDriver();
    if (!stageBuilt && driver != nullptr && driver->GetGameLogic()->GetState() == GameState::State::WaitForInput &&
        driver->GetGameLogic()->IsStable()) {
        // Set once and not cleared again, so the automatic build does not repeat when the battle
        // next waits for input.
        stageBuilt = true;
        RefreshPlayGround();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
        Go();
    }
}

// The driver once both its logic and its views exist, otherwise null. Callers use the logic and
// the views without a test of their own, so they must take the driver from here and not from main.
Main* UnitPlayground::BattleDriver() const {
    return main && main->GetGameLogic() != nullptr && main->GetGameViews() != nullptr ? main.Get() : nullptr;
}

// Relies on OnFrame having found a driver. Both flags are cleared before anything can return, so a
// request is tried once, even when there is no pool. If both flags are set, the player's one wins
// and units not marked as the player's are skipped.
void UnitPlayground::Prewarm() {
    const bool playerOnly = prewarmAllPlayerUnits;
    prewarmAllEnemyUnits = false;
    prewarmAllPlayerUnits = false;
    UnitViewPool* pool = BattleDriver()->GetGameViews()->GetUnitViewPool();
    const Globals* root = Globals::GetDontCreate();
    if (pool == nullptr || root == nullptr) {
        return;
    }
    for (const auto& [id, unit] : root->gameConfig->units) {
        if (unit == nullptr || (playerOnly && !unit->player)) {
            continue;
        }
        GrixLogger::LogDevDebug("Prewarming {}", id);
        pool->PrewarmUnit(unit->visuals);
        EffectPool::GetInstance().PrewarmUnit(unit);
    }
}

// Takes its rhythm from the frame counter: it prewarms on frames 10, 20 and 30 and unloads on 15,
// 30 and 45. On every 30th frame both happen, the prewarm first, so the unload meets assets that
// were only just asked for. The unload does not need a driver.
void UnitPlayground::LoadUnloadDefaultUnit() const {
    if (frames % kPrewarmEveryFrames == 0) {
        Main* driver = BattleDriver();
        if (UnitViewPool* pool = driver != nullptr ? driver->GetGameViews()->GetUnitViewPool() : nullptr) {
            pool->PrewarmUnit(defaultUnit);
        }
    }
    if (frames % kUnloadEveryFrames == 0) {
        GrixAssets::UnloadIngameAssets();
    }
}

void UnitPlayground::SetConfig(const UnitPlaygroundConfig& newConfig) {
    // An equal configuration leaves the stage and a run in progress alone.
    if (newConfig == config) {
        return;
    }
    // Stored before the rebuild, which reads its choices from config.
    config = newConfig;
    EffectsPlayer::disableEffects = config.disableEffects;
    RefreshPlayGround();
}

void UnitPlayground::RefreshPlayGround() {
    // The routines are stopped first, even when there is no battle, since one left running would
    // go on acting on a stage that is being replaced.
    didGo = false;
    running.Stop();
    repeating.Stop();
    Main* driver = BattleDriver();
    if (driver == nullptr) {
        return;
    }

    GameLogic& logic = *driver->GetGameLogic();
    logic.ResetTurnState(GameState::State::WaitForInput);
    SetUpPlayerBoard(logic.GetBoard(Side::Player));
    SetUpEnemyBoard(logic.GetBoard(Side::Enemy));
    // PlaceSequence adds nothing for Freestyle, so the player's units come from the level's wave.
    // The enemy's wave is spawned after the configured enemy layout has been placed.
    if (config.sequence == PlaygroundSequence::Freestyle) {
        // The level's own units, on both sides.
        logic.GetWaveSpawner().SpawnWave(logic.GetBoard(Side::Player), logic.GetTurn());
        logic.GetWaveSpawner().SpawnWave(logic.GetBoard(Side::Enemy), logic.GetTurn());
    }
    ApplyLook();
    SetUpHeroSpells();
}

// Applies the switches in both directions, so that a configuration with one turned off undoes what
// an earlier one did: the overdraw shader is taken off, the HUD is shown again and the status
// layer returns to the camera's mask.
void UnitPlayground::ApplyLook() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera != nullptr) {
        camera->backgroundColor = config.bgColor;
    }
    if (meshRenderer) {
        meshRenderer->OwnMaterial()->SetColor(kColorProperty, config.bgColor);
        meshRenderer->GetNode().SetActive(config.groundPlane);
    }
    OnToggleDebugShader(config.renderOverdraw);
    const Globals* root = Globals::GetDontCreate();
    if (GameHud* hud = root != nullptr && root->menuSystems ? root->menuSystems->GetGameHud(false) : nullptr) {
        hud->GetNode().SetActive(!config.disableUI);
    }
    if (camera != nullptr) {
        const int statusLayer = engine::Layers::FromName(kUnitStatusLayer);
        camera->cullingMask =
            config.disableUnitStatus ? camera->cullingMask.Without(statusLayer) : camera->cullingMask.With(statusLayer);
    }
}

void UnitPlayground::SetUpHeroSpells() const {
    const Globals* root = Globals::GetDontCreate();
    if (!GlobalGameData::encounter || root == nullptr) {
        return;
    }
    // The same spell goes in twice at the same level, so that StartSequence can cast from either
    // slot. With no spell item, or one that the content does not know, both lists stay empty and
    // are set like that.
    std::vector<const ItemConfig*> spells;
    std::vector<int> levels;
    if (config.spellItem != nullptr) {
        if (const ItemConfig* spell = root->gameConfig->GetItem(config.spellItem->id)) {
            spells = {spell, spell};
            levels = {config.spellLevel, config.spellLevel};
        }
    }
    GlobalGameData::encounter->SetPlayerSpells(spells, levels, {0, 0});
    ViewEvents::HeroSpellChanged();
}

void UnitPlayground::OnToggleDebugShader(bool enable) {
    engine::Camera* camera = engine::Camera::Main();
    // Without a debug shader the call does nothing, whether it is to switch on or off.
    if (camera == nullptr || debugShader == nullptr) {
        return;
    }
    // Every shader here is of one render type, so the replacement takes every draw.
    camera->replacementShader = enable ? debugShader : nullptr;
}

void UnitPlayground::SpreadFire() {
    Main* driver = BattleDriver();
    const Globals* root = Globals::GetDontCreate();
    if (driver == nullptr || root == nullptr || root->universe->randomFiresToOwnBoardSkill == nullptr) {
        return;
    }
    Board& board = driver->GetGameLogic()->GetBoard(Side::Player);
    // The hero is the one who casts the skill, so a board without a hero gets no fires.
    if (board.heroUnit == nullptr) {
        return;
    }
    board.skillHelper.CreateSkill(*root->universe->randomFiresToOwnBoardSkill, *board.heroUnit, 0, nullptr,
                                  std::nullopt, 0, -1);
}

// Used for repeated runs; a run on a fresh stage passes 0 to Run instead. With Stun, for example,
// a second press of Q rebuilds the stage at once and stuns the units 1.5 seconds later.
float UnitPlayground::GetGoDelay() const {
    switch (config.sequence) {
        case PlaygroundSequence::MatchToAttack:
        case PlaygroundSequence::EnemyAttack:
        case PlaygroundSequence::EnemyAttackMatched:
            return 0.1f;
        case PlaygroundSequence::Stun:
            return 1.5f;
        default:
            return 1;
    }
}

// A run

void UnitPlayground::Go() {
    // The stage has been played on, so it is rebuilt. That clears didGo, and the new run sets it
    // again.
    if (didGo) {
        RefreshPlayGround();
        running = StartRoutine(Run(GetGoDelay()), "UnitPlaygroundRun");
        return;
    }
    if (config.clearEffectPoolOnGo) {
        EffectPool::Clear();
    }
    running = StartRoutine(Run(0), "UnitPlaygroundRun");
}

engine::Routine UnitPlayground::Run(float delay) {
    // Set before the wait, so that a Go during the delay starts over on a rebuilt stage instead of
    // adding a second run beside this one.
    didGo = true;
    if (delay > 0) {
        co_await engine::Wait::Seconds(delay);
    }
    StartSequence();
    // Both follow-up routines are held in the same handle, so RefreshPlayGround stops whichever is
    // running.
    if (config.loop) {
        repeating = StartRoutine(LoopWhenStable(), "UnitPlaygroundLoop");
    } else {
        repeating = StartRoutine(RepeatActions(), "UnitPlaygroundActions");
    }
}

// Performs the single action that opens a run. Sequences that fall under default have none here;
// the blows, taps and selections come later from VisitPlayerUnits.
void UnitPlayground::StartSequence() {
    Main* driver = BattleDriver();
    if (driver == nullptr) {
        return;
    }
    GameLogic& logic = *driver->GetGameLogic();
    Board& board = logic.GetBoard(Side::Player);
    switch (config.sequence) {
        case PlaygroundSequence::IdleToAttack:
        case PlaygroundSequence::MatchToAttack:
        case PlaygroundSequence::MatchToAttackMulti:
        case PlaygroundSequence::Grow:
        case PlaygroundSequence::EnemyAttack:
        case PlaygroundSequence::EnemyAttackMatched:
            driver->GetGameCommander()->EndTurn(Side::Player);
            break;
        case PlaygroundSequence::Stun:
            for (Unit* unit : board.unitGrid.GetAllUnitsSnapshot()) {
                unit->Stun(1, false);
            }
            break;
        case PlaygroundSequence::Kamikaze:
            // The walk goes over a snapshot, as a skill may change the grid meanwhile. Only the
            // first kamikaze skill of each unit fires, with a strength of at least 1: a unit at 0
            // counts as 1, one at 3 as 3.
            for (Unit* unit : board.unitGrid.GetAllUnitsSnapshot()) {
                const auto& skills = unit->GetSkills(AttackTrigger::Kamikaze);
                if (!skills.empty()) {
                    board.skillHelper.CreateSkill(
                        skills.front(),
                        SkillProperties(*unit, std::max(unit->GetStrength(), 1), 1, 0, 0, std::nullopt, 0, -1));
                }
            }
            break;
        default:
            break;
    }
    // Comes on top of the sequence's own action and after it. Moon casts from slot 1 and any other
    // choice from slot 0; SetUpHeroSpells has filled both with the same spell.
    if (config.autoSpell) {
        const int slot = config.spellSlot == SpellSlotType::Moon ? 1 : 0;
        logic.DoAction(GameAction(Side::Player, GameActionType::SkillActivate, {0, 0}, slot, config.autoSpellElement));
    }
}

// Polls until the battle has settled, then plays again. A battle that settles after 0.8 seconds is
// noticed at about 0.9, after checks at 0.5 and 0.7. If the driver goes away, the loop ends.
engine::Routine UnitPlayground::LoopWhenStable() {
    co_await engine::Wait::Seconds(kLoopFirstCheckSeconds);
    while (true) {
        Main* driver = BattleDriver();
        if (driver == nullptr) {
            co_return;
        }
        if (driver->GetGameLogic()->IsStable()) {
            break;
        }
        co_await engine::Wait::Seconds(kLoopCheckSeconds);
    }
    // As didGo is still set, this rebuilds the stage and waits for GetGoDelay. A round of Tap thus
    // takes at least 0.5 + 1 = 1.5 seconds.
    Go();
}

engine::Routine UnitPlayground::RepeatActions() {
    // Lives here and is passed by reference, so that the alternation carries over between visits:
    // the one unit of SelectDeselect is selected, and a second later deselected.
    bool select = true;
    while (didGo) {
        VisitPlayerUnits(select);
        co_await engine::Wait::Seconds(kRepeatSeconds);
    }
}

void UnitPlayground::VisitPlayerUnits(bool& select) {
    const PlaygroundSequence sequence = config.sequence;
    const bool damages = sequence == PlaygroundSequence::InjuryDie || sequence == PlaygroundSequence::Block;
    const bool taps = sequence == PlaygroundSequence::Tap;
    const bool selects = sequence == PlaygroundSequence::SelectDeselect;
    Main* driver = BattleDriver();
    // Apart from InjuryDie, Block, Tap and SelectDeselect, a sequence has nothing to repeat, and
    // its visits end here.
    if (driver == nullptr || !(damages || taps || selects)) {
        return;
    }
    Board& board = driver->GetGameLogic()->GetBoard(Side::Player);
    for (Unit* unit : board.unitGrid.GetAllUnitsSnapshot()) {
        // A unit that is dying can still be on the grid, and must not be hit or tapped again.
        if (unit->IsDying()) {
            continue;
        }
        if (damages) {
            // The blow has the player's own hero as its source. InjuryDie thus gets one blow per
            // unit each second, and Block sets its block chance of 100 against the same blows.
            DamageProperties blow(1, 0, DamageSource(board.heroUnit.get()), unit->GetPosition(), 0);
            unit->Damage(blow);
        } else if (taps) {
            unit->view->OnTapped();
        } else {
            if (select) {
                board.Select(*unit);
            } else {
                board.Deselect();
            }
            // Flipped per unit and not per visit, so with several units on the board one is
            // selected and the next one clears the selection.
            select = !select;
            unit->view->OnTapped();
        }
    }
}

}  // namespace grix
