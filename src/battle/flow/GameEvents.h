#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/definitions/BattleEnums.h"
#include "core/math/Fix64Vector2.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class GameLogic;
class SkillInstance;
class Unit;
struct AttackResult;
struct DamageProperties;
struct LootResult;
struct UnitConfig;
struct UnitTypeConfig;

/// The event bus of one battle, owned by `GameLogic`: how the rules tell mode rules, behaviours, views, sound and the
/// tutorial what happened. Subscribe to the fields; raise through the functions.
class GameEvents {
public:
    /// The board on turn has come to rest.
    Event<Board&> onStable;
    Event<ResultType, ResultReason> onGameResultDecided2;
    /// The victory sequence is over.
    Event<> onGameEnd;
    /// The victory sequence begins.
    Event<> onVictory;
    /// Loot drops without a death: whose loot, from which unit, whether that was killed, and where.
    Event<const UnitTypeConfig*, Unit&, bool, std::optional<Vector2i>> onFakeUnitLootDropped;
    /// The flag tells that the unit spent itself in its own attack.
    Event<Unit&, bool> onUnitDied;
    Event<Unit&> onUnitVanished;
    Event<Unit&, const AttackResult&, const DamageProperties&> onUnitDamaged;
    Event<Unit&, UnitForm> onUnitChangeForm;
    Event<Unit&> onUnitFused;
    /// The loot, the unit it came from, and its cell when that is not the unit's.
    Event<const LootResult&, Unit&, std::optional<Vector2i>> onLootDropped;
    /// The side, the turn and the moves it has.
    Event<Side, int, int> onStartTurn;
    /// The side that moved, and the moves it has left.
    Event<Side, int> onMove;
    Event<Side, int> onEndTurn;
    Event<Side, int, Board&> onStartAttacks;
    /// The flag asks for the damage to be shown as a number.
    Event<Board&, const AttackResult&, bool> onBaselineDamaged;
    /// The board and the column.
    Event<Board&, int> onBaselineHit;
    /// The unit has its slot but no type yet. Views attach here.
    Event<Unit&> onUnitSpawned;
    Event<Unit&> onUnitSpawnedAndInitialized;
    Event<Side, int> onWaveSpawned;
    /// The player's board comes first.
    Event<GameLogic&, Board&, Board&> onBoardsCreated;
    Event<> onGameRevive;
    Event<Board&> onBaselineDestroyed;
    Event<Board&> onBoardHpZero;
    /// The split, its target if any, the cell, the seconds until the hit, and the place in game coordinates.
    Event<SkillInstance&, Unit*, Vector2i, float, Fix64Vector2> onSkillAboutToHit;
    /// Whether it is for the final attack, and whether it is the initial one.
    Event<bool, bool> onPlayerReinforce;
    Event<bool, bool> onEnemyReinforce;
    /// The side and the slot of the spell.
    Event<Side, int> onSpellCast;
    /// The enemy's waves are generated and its obstacles stand.
    Event<> onBoardPopulated;
    Event<> onFirstEnemyWave;
    /// The side that was drawn to start.
    Event<Side> onCoinFlip;
    /// A unit whose death wins the level was killed.
    Event<> onForceWin;
    /// A subscriber fills in the units that the sacrifice takes.
    Event<std::vector<Unit*>&> onSacrifice;
    /// Drafted units join the line-up.
    Event<const std::vector<UnitConfig>&> onUnitsReplaced;
    /// A draft is needed: the elements to fill, and the ids of the sacrificed units.
    Event<const std::vector<UnitElement>&, const std::vector<std::string>&> onNeedsReplaceUnits;
    /// The element, the number of units on offer, and whether they may replace one of the line-up.
    Event<UnitElement, int, bool> onCreatureBoxTriggered;
    Event<const UnitTypeConfig&> onUnitTypeToBeSacrificed;

    void BoardStable(Board& board) { onStable(board); }
    void GameResultDecided2(ResultType result, ResultReason reason) { onGameResultDecided2(result, reason); }
    void GameEnd() { onGameEnd(); }
    void Victory() { onVictory(); }
    void DropUnitLoot(const UnitTypeConfig* lootUnit, Unit& source, bool killed,
                      std::optional<Vector2i> overridePosition) {
        onFakeUnitLootDropped(lootUnit, source, killed, overridePosition);
    }
    void UnitDied(Unit& unit, bool afterAttack) { onUnitDied(unit, afterAttack); }
    void UnitVanished(Unit& unit) { onUnitVanished(unit); }
    void UnitDamaged(Unit& unit, const AttackResult& attackResult, const DamageProperties& damageProperties) {
        onUnitDamaged(unit, attackResult, damageProperties);
    }
    void UnitChangeForm(Unit& unit, UnitForm intoForm);
    void UnitFused(Unit& unit) { onUnitFused(unit); }
    void LootDropped(const LootResult& loot, Unit& fromUnit, std::optional<Vector2i> overridePosition) {
        onLootDropped(loot, fromUnit, overridePosition);
    }
    void StartTurn(Side side, int turn, int movesToUse);
    void StartMove(Side side, int movesLeft) { onMove(side, movesLeft); }
    void EndTurn(Side side, int turn) { onEndTurn(side, turn); }
    void StartAttacks(Side side, int turn, Board& board) { onStartAttacks(side, turn, board); }
    void BaselineDamaged(Board& board, const AttackResult& attackResult, bool triggerNumberEffect) {
        onBaselineDamaged(board, attackResult, triggerNumberEffect);
    }
    void BaselineHit(Board& board, int column) { onBaselineHit(board, column); }
    void UnitSpawned(Unit& unit) { onUnitSpawned(unit); }
    void UnitSpawnedAndInitialized(Unit& unit) { onUnitSpawnedAndInitialized(unit); }
    void WaveSpawned(Side side, int turn) { onWaveSpawned(side, turn); }
    void BoardsCreated(GameLogic& gameLogic, Board& playerBoard, Board& enemyBoard) {
        onBoardsCreated(gameLogic, playerBoard, enemyBoard);
    }
    void GameRevive() { onGameRevive(); }
    void BaselineDestroyed(Board& board) { onBaselineDestroyed(board); }
    void BoardHpZero(Board& board) { onBoardHpZero(board); }
    /// Has the skill roll the damage of that hit first, so what is shown is what is then dealt.
    void SkillAboutToHit(SkillInstance& skill, Unit* target, Vector2i targetPos, float timeTilHit,
                         Fix64Vector2 gameCoords);
    void PlayerReinforce(bool finalAttack, bool initial) { onPlayerReinforce(finalAttack, initial); }
    void EnemyReinforce(bool finalAttack, bool initial) { onEnemyReinforce(finalAttack, initial); }
    void SpellCast(Side side, int spellIndex) { onSpellCast(side, spellIndex); }
    void BoardPopulated() { onBoardPopulated(); }
    void FirstEnemyWave() { onFirstEnemyWave(); }
    void CoinFlip(Side startingSide) { onCoinFlip(startingSide); }
    void ForceWin() { onForceWin(); }
    void Sacrifice(std::vector<Unit*>& affectedUnits) { onSacrifice(affectedUnits); }
    void UnitsReplaced(const std::vector<UnitConfig>& replacements) { onUnitsReplaced(replacements); }
    void NeedsReplaceUnits(const std::vector<UnitElement>& elements,
                           const std::vector<std::string>& sacrificedUnitIds) {
        onNeedsReplaceUnits(elements, sacrificedUnitIds);
    }
    void CreatureBoxTriggered(UnitElement element, int numUnits, bool canReplace) {
        onCreatureBoxTriggered(element, numUnits, canReplace);
    }
    void UnitTypeBeSacrificed(const UnitTypeConfig& unitType) { onUnitTypeToBeSacrificed(unitType); }

    /// Drops every subscriber.
    void Destroy();
};

}  // namespace grix
