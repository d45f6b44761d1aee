#pragma once

#include <cstdint>
#include <optional>

#include "battle/definitions/BattleEnums.h"
#include "content/units/UnitStats.h"
#include "core/math/Vector2i.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "tools/qa/devscenes/UnitPlaygroundConfig.h"

namespace grix {

namespace engine {
class MeshRenderer;
class Shader;
}  // namespace engine

class Board;
class Main;
class Unit;
struct Location;
struct UnitTypeConfig;

/// A developer's stage for one unit, in a scene that also holds the battle scene's driver: it clears both boards of
/// the running battle, places the chosen unit in the arrangement that one of its sequences needs against one of the
/// enemy's layouts, and on Q plays the sequence (the turn ended so that attacks charge and fire, a stun, kamikaze
/// skills, a hero spell, taps, selections, blows), once or in a loop. It also prewarms unit views and effects,
/// loads and unloads a unit's assets over and over, and puts a debug shader on the camera.
class UnitPlayground : public Component {
public:
    void Describe(Archive& archive) override;

    /// Another configuration than the current one is kept, switches effects as it says and rebuilds the stage.
    void SetConfig(const UnitPlaygroundConfig& newConfig);
    const UnitPlaygroundConfig& Config() const { return config; }
    /// Plays the sequence; after an earlier run, on a stage built again and after `GetGoDelay`.
    void Go();
    /// Rebuilds both boards and the scene's look from the configuration.
    void RefreshPlayGround();
    void OnToggleDebugShader(bool enable);
    /// Fires the catalogue's random-fires skill from the player's hero onto the player's own board.
    void SpreadFire();
    /// Before a run that follows another.
    float GetGoDelay() const;
    /// A run was started since the last refresh.
    bool DidGo() const { return didGo; }
    /// The stage was first built, once the battle had started.
    bool StageBuilt() const { return stageBuilt; }

    /// The unit that the load and unload stress loop prewarms.
    const UnitType* defaultUnit = nullptr;
    /// Not read: the configuration has its own.
    const UnitType* unitGreen = nullptr;
    const UnitType* unitRed = nullptr;
    const UnitType* unitPurple = nullptr;
    const UnitType* unitYellow = nullptr;
    /// The enemies of the `Indestructible` layout, of the enemy's wall, and of every other layout.
    const UnitType* enemyIndestructible = nullptr;
    const UnitType* enemyWall = nullptr;
    const UnitType* enemySmall = nullptr;
    /// The location whose first encounter the battle plays.
    const Location* location = nullptr;
    /// One-shot: every player unit's (or every unit's) view and effects made ready.
    bool prewarmAllPlayerUnits = false;
    bool prewarmAllEnemyUnits = false;
    /// Prewarms `defaultUnit` every 10 frames and unloads the battle's assets every 15.
    bool loopLoadUnloadOfDefaultUnit = false;
    /// Not read.
    std::int32_t attackLevel = 0;
    std::int32_t spellLevel = 0;
    /// The replacement shader of `renderOverdraw`, and the ground plane's.
    const engine::Shader* debugShader = nullptr;
    const engine::Shader* groundShader = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// A unit to place, and how.
    struct Placement {
        const UnitTypeConfig* unit = nullptr;
        Vector2i cell;
        UnitForm form = UnitForm::Invalid;
        std::optional<UnitStats> stats;
        bool fall = false;
        int heightOffset = 0;
    };

    Main* BattleDriver() const;
    void Prewarm();
    void LoadUnloadDefaultUnit() const;
    void ApplyLook();
    void SetUpHeroSpells() const;

    void SetUpPlayerBoard(Board& board);
    void PlaceSequence(Board& board, const UnitTypeConfig& unit);
    void PlaceWaitingSupport(Board& board, const UnitTypeConfig& unit);
    void PlaceRandomReinforce(Board& board, const UnitTypeConfig& unit);
    void PlaceSpellLineup(Board& board);
    void SetUpEnemyBoard(Board& board);
    void PlaceEnemyLayout(Board& board, const UnitTypeConfig& enemy, const UnitStats& stats);

    /// The main unit at the playground's level and with its rank's fixed configuration.
    Unit* PlaceUnit(Board& board, const Placement& placement) const;
    /// An enemy at level 0, with no unit configuration.
    Unit* PlaceEnemy(Board& board, const UnitTypeConfig& unit, Vector2i cell, UnitForm form,
                     const std::optional<UnitStats>& stats) const;
    /// The configured form: `Column`, or `Large2x2` for a large unit.
    UnitForm ColumnOrLarge() const;
    /// Spawn stats of the main unit in column form, with its strength and attack delay set.
    UnitStats SpawnStats(const UnitTypeConfig& unit, int strength, int attackDelay) const;
    int UnitLevel(const UnitTypeConfig& unit) const;
    /// The content's record of a designed unit; null for none.
    const UnitTypeConfig* Content(const UnitType* type) const;

    engine::Routine Run(float delay);
    engine::Routine LoopWhenStable();
    engine::Routine RepeatActions();
    void StartSequence();
    void VisitPlayerUnits(bool& select);

    UnitPlaygroundConfig config;
    bool didGo = false;
    bool stageBuilt = false;
    OptionalRef<engine::MeshRenderer> meshRenderer;
    std::int32_t frames = 0;
    Ref<Main> main;
    engine::RoutineHandle running;
    engine::RoutineHandle repeating;
};

}  // namespace grix
