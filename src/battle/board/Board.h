#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "battle/board/BoardSelection.h"
#include "battle/board/DataDictionaries.h"
#include "battle/board/UnitGrid.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GrixRandom.h"
#include "content/tuning/BuffConfig.h"
#include "core/math/Fix64.h"
#include "progress/hero/HeroStats.h"

namespace grix {

class Baseline;
class BehaviorFactory;
class GameConfig;
class GameEvents;
class GameStats;
class MatchFinder;
class Settings;
class SkillHelper;
class UnitPool;
struct AttackResult;
struct BaselineDefinition;
struct BattleConfig;
struct DamageProperties;
struct GameLogicConfig;
struct TweakValues;
struct UnitConfig;
struct UnitStats;
struct UnitType;
struct UnitTypeConfig;
struct Universe;
struct Wave;
struct WaveItemInstanceData;

/// How the elements of the next reinforcement are weighted.
struct ReinforceProperties {
    /// By line-up slot (`LineupUtil::GetLineupIndex`).
    std::array<int, 4> elementWeights = {25, 25, 25, 25};
    bool forceAtLeastOfHighestWeight = false;
};

/// How a unit enters the board. What the pointers name is copied, and need only outlive the call.
struct SpawnOptions {
    int level = 0;
    /// The unit as its owner brought it to the battle; without one it gets the enemy stats of its level.
    const UnitConfig* unitConfig = nullptr;
    /// Drop in from behind the board, if the type falls at all.
    bool fall = false;
    bool fromMatch = false;
    /// Further rows to fall.
    Fix64 offsetY;
    /// `Invalid` stands for the type's starting form.
    UnitForm overrideForm = UnitForm::Invalid;
    const UnitStats* overrideUnitStats = nullptr;
    const WaveItemInstanceData* instanceData = nullptr;
    /// A unit in an attacking form tries its form skills as it lands. Only test set-ups that place units standing,
    /// as if they had always been there, turn this off.
    bool attackOnLanding = true;
};

/// The answer of `Board::GetRandomPosition`.
struct RandomPosition {
    Vector2i position;
    /// The area reaches into the back line.
    bool baselineHit = false;
    /// The position is that of a unit, not just any cell.
    bool foundTarget = false;
};

/// One side of a battle: its grid and units, its back line, and the hit points, shield and mana of its hero.
/// `GameLogic` owns the two boards and walks them through each turn.
class Board final : public IGameRandomProvider {
public:
    Board(GameStats& gameStats, const GameLogicConfig& gameLogicConfig, const Universe& universe,
          BattleConfig& battleConfig, Side side, GameEvents& gameEvents, IGameRandomProvider& gameRandomProvider,
          SkillHelper& skillHelper, const TweakValues& tweakValues, const GameConfig& gameConfig);
    ~Board() override;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    /// Makes the hero unit, the unit pool and the back line, once both boards exist.
    void Init(Board& otherBoard, BehaviorFactory& behaviorFactory, const Settings& settings);
    void Destroy();

    void SetHeroStats(const HeroStats& stats) { heroStats = stats; }
    IRandomIntGenerator& GetGameRandom() override { return gameRandomProvider.GetGameRandom(); }
    bool IsSpecialBuffEffectEnabled(SpecialBuffEffect effect) const;

    // Cells and their units

    /// The designed width and height.
    Vector2i size() const { return unitGrid.size(); }
    const UnitGrid& GetUnitGrid() const { return unitGrid; }
    /// The unit that covers the cell, spare rows included; null for an empty cell and outside the grid.
    Unit* GetUnit(int x, int y) const { return unitGrid.GetItem(x, y); }
    Unit* GetUnit(Vector2i point) const { return GetUnit(point.x, point.y); }
    /// The active unit with this id.
    Unit* GetUnit(int unitId) const;
    bool HasUnitInSlot(Vector2i position) const { return GetUnit(position) != nullptr; }
    bool TaunterExists() const;
    /// Searches from the back-line row to the front.
    Unit* GetLastUnitInColumn(int column, bool includeFallThrough) const;
    Unit* GetFirstUnitInColumn(int column, bool includeDying) const;
    /// The units that carry every bit of `tag`, in order of registration.
    std::vector<Unit*> GetAllUnitsWithTag(UnitTags tag) const;
    Unit* GetFirstUnitWithTag(UnitTags tag) const;
    /// Whether the cell lies in the designed rows.
    bool Contains(Vector2i position) const { return unitGrid.IsWithinBounds(position); }
    bool IsBaseline(Vector2i position) const { return position.y == size().y; }
    Vector2i GetBaselinePosition(int column) const { return {column, size().y}; }
    bool HasTileEffects() const { return unitGrid.HasTileEffects(); }

    // Designed waves; null past the end of their list

    static const Wave* GetWave(const std::vector<Wave>& waves, int index);
    const Wave* GetWave(int turn) const;
    const Wave* GetReinforcement(int number) const;

    // The back line

    bool BaselineTakesDamage() const;
    void SetBaselineTakesDamage(bool takesDamage);
    bool BaselineIsTargetable() const;
    /// Hands the hit to the back line, which decides what it does, and announces it.
    void HitBaseline(DamageProperties& properties);
    void GameEnded();
    void OnGameRevived();

    // Hit points, shield and mana

    bool CanTakeDamage() const { return canTakeDamage; }
    void SetCanTakeDamage(bool value) { canTakeDamage = value; }
    /// Takes the damage from the shield first, and writes that share into `attackResult`. Hit points may go below 0.
    void DealDamage(AttackResult& attackResult, bool triggerNumberEffect);
    /// Heals up to the ceiling. A beaten side does not heal.
    void AddHp(int amount);
    void AddMaxHp(int amount);
    void AddShield(int amount, int duration);
    int GetHp() const { return hp; }
    /// For test tools: sets the hit points as they are, with no ceiling and no events.
    void SetHp(int value) { hp = value; }
    int GetMaxHp() const { return maxHp; }
    int GetShield() const { return shield; }
    int GetMaxShield() const { return maxShield; }
    /// The turns that the shield still lasts.
    int GetShieldDuration() const { return shieldDuration; }

    void AddMana(int manaBonus, int turn);
    /// The caller has checked that the side can pay.
    void ConsumeMana(int manaCost);
    int GetMana() const { return mana; }
    int GetMaxMana() const;
    void SetFullMana();
    bool IsIncreaseManaEffectActive(int turn) const;
    int GetManaMultiplier(int turn) const;

    // Bringing units in, moving and removing them. Spawning gives null, with an error, on an occupied cell.

    /// Spawns in place, as from a match, with this side's level and unit config for the type.
    Unit* SpawnUnit(Vector2i spawnPoint, const UnitType& unitType, UnitForm form,
                    const WaveItemInstanceData* instanceData = nullptr);
    /// The same without a unit config.
    Unit* SpawnUnit(Vector2i spawnPoint, const UnitTypeConfig& unitTypeConfig, UnitForm form,
                    const WaveItemInstanceData* instanceData = nullptr);
    Unit* SpawnUnit(Vector2i spawnPoint, const UnitType& unitType, const SpawnOptions& options);
    Unit* SpawnUnit(Vector2i spawnPoint, const UnitTypeConfig& unitTypeConfig, const SpawnOptions& options);

    void MoveUnit(Vector2i from, Vector2i to, bool willMatch);
    void SwapUnits(Vector2i from, Vector2i to);
    /// Takes the unit off the grid and destroys it at once. Null is ignored.
    void RemoveUnit(Unit* unit, bool annihilate);
    /// The delete action: the unit leaves the grid now, plays its removal, and is destroyed later.
    void UserRemoveUnit(Unit& unit);
    void RemoveAll(bool annihilate);
    void RemoveDeadUnits();
    /// Removes the units that were left standing behind the designed rows.
    void KillOutSiders();
    /// Lets the units settle; true when any moved.
    bool Sort();
    /// Asks every spawner; true when any spawned.
    bool ActivateSpawners();
    void SetNextReinforceElementPercent(UnitElement element, int percent);

    /// The column of the latest move or delete, or -1.
    int GetLatestActionColumn() const { return latestActionColumn; }
    void ResetLatestActionColumn() { latestActionColumn = -1; }

    // The steps of a turn

    void StepStartTurn();
    /// True when any unit grew.
    bool Grow();
    bool AnyUnitWillGrow() const;
    /// Counts the attacks down; true when any countdown moved.
    bool DelayDown();
    void StepEndTurn();
    void PostStepEndTurn();

    /// One logic tick. Allocates nothing while the board is at rest.
    void FixedUpdate();
    /// Checks whether every unit has come to rest; true when the answer changed.
    bool UpdateStable();
    /// The answer of the last `UpdateStable`.
    bool IsStable() const { return stable; }
    /// Links the attacks of charging units that share element and countdown.
    void UpdateLinkedAttacks();

    // Picking a unit up

    /// Whether the unit is the last one of every column it covers.
    bool IsUnitOnTop(const Unit* unit) const;
    /// Picks the unit up and finds its landing cells; false when it cannot move.
    bool Select(Unit& unit);
    void Deselect();
    void UpdateSelectionTarget(bool hasTarget, Vector2i targetPosition);

    // Placement searches

    /// Where `unit` (or any 1 x 1 unit, when null) would land in the column: behind its last unit, or in the first
    /// gap that fits with `allowMoveToAnyFreeSpot`.
    std::optional<Vector2i> GetFirstEmptySlotInColumnThatCanFitUnit(int targetX, const Unit* unit,
                                                                    bool allowMoveToAnyFreeSpot) const;
    std::optional<Vector2i> GetFirstEmptySlotInColumn(int targetX) const;
    /// The anchor of a random free area within the rows `minY` to `maxY`. Draws once, unless there is none.
    std::optional<Vector2i> GetRandomPositionThatFitsSize(Vector2i areaSize, bool allowSpawners, int minY, int maxY,
                                                          bool allowUnits);
    /// A random unit (one draw) or, failing that, the anchor of a random area (two draws).
    RandomPosition GetRandomPosition(bool canBeEmpty, bool mustBeStunnableUnit, int aoeX, int aoeY,
                                     bool includeBaseline);

    const Side side;
    GameEvents& gameEvents;
    GameStats& gameStats;
    SkillHelper& skillHelper;
    BattleConfig& battleConfig;
    const GameLogicConfig& gameLogicConfig;
    const TweakValues& tweakValues;
    const Universe& universe;
    const GameConfig& gameConfig;

    UnitGrid unitGrid;
    BoardSelection selection;
    std::unique_ptr<UnitPool> unitPool;
    /// Stands for the hero as the caster of spells. Never on the grid.
    std::unique_ptr<Unit> heroUnit;
    std::unique_ptr<Baseline> baseline;
    HeroStats heroStats;
    DataDictionaries customData;

    /// The summed population cost of the units on the board.
    int population = 0;
    int hp = 1;
    int maxHp = 1;
    /// The signed distance from the last row to the back line, in cells.
    Fix64 boardOffset;
    /// Set by skills; the wave spawner clears it after the next reinforcement.
    std::optional<ReinforceProperties> nextReinforceProperties;

private:
    const BaselineDefinition& GetBaselineDefinition() const;
    /// Links `unit` with the like units from `cell` on, column by column.
    void LinkWithLaterUnits(Unit& unit, Vector2i cell);
    /// Whether no hole and no unit but `unit` lies in the area.
    bool IsAreaFreeFor(const Unit* unit, Vector2i anchor, Vector2i areaSize) const;
    std::vector<Vector2i> GetBlockedCells(bool allowSpawners, bool allowUnits) const;

    IGameRandomProvider& gameRandomProvider;
    /// Knows the column matches only: they alone allow a drop on a full column.
    std::unique_ptr<MatchFinder> columnFinder;
    SpecialBuffEffect specialBuffEffects = SpecialBuffEffect::None;
    int shield = 0;
    /// The shield after its last gain, for display.
    int maxShield = 0;
    int shieldDuration = 0;
    int mana = 0;
    int latestActionColumn = -1;
    bool stable = false;
    bool canTakeDamage = true;
};

}  // namespace grix
