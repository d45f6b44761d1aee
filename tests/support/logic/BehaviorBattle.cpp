/*
 * Builds a battle from unit types made in code and drives it tick by tick. AddType fills in the
 * types, Start creates the logic and runs it to the player's first input, and the rest act on that
 * logic, so they need Start first. Spawning and the turn steps tick the battle themselves; Hit
 * doesn't.
 */
#include "support/logic/BehaviorBattle.h"

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"

namespace grix {

BehaviorBattle::BehaviorBattle() = default;

// Destroy has to run here, while all members are alive: `types` is declared last and so goes
// first, before the logic. Without Start there is nothing to end.
BehaviorBattle::~BehaviorBattle() {
    if (logic != nullptr) {
        logic->Destroy();
    }
}

UnitType& BehaviorBattle::AddType(const std::string& id, UnitElement element,
                                  std::vector<const UnitBehaviorDefinition*> behaviors) {
    // A deque keeps earlier elements in place as it grows, so the pointers held by the universe
    // and the configs stay valid.
    UnitType& type = types.emplace_back();
    type.data.id = id;
    type.data.fall = true;
    type.data.matchable = true;
    type.data.baseStats.vanilla = {.strength = 1};
    type.data.baseStats.attack = {.strength = TinyBattle::kColumnStrength, .attackDelay = 0};
    type.data.baseStats.wall = {.strength = 2};
    type.attacks = {&tiny.strike};
    for (const UnitBehaviorDefinition* behavior : behaviors) {
        type.behaviors.push_back({.definition = behavior});
    }
    tiny.universe.units.push_back(&type);

    // The config carries the element and points to the type, under the same id.
    UnitTypeConfig& config = tiny.content.Add(tiny.content.units, id);
    config.element = element;
    config.visuals = &type;
    return type;
}

void BehaviorBattle::Start(int sizeX, int sizeY, int seed) {
    std::vector<std::string> rows(static_cast<size_t>(sizeY), std::string(static_cast<size_t>(sizeX), '.'));
    // A 5 by 5 board gets four rows of "....." and then "....y". Both sizes must be at least 1, or
    // there is no last cell to write to.
    rows.back().back() = 'y';
    const Level& level =
        tiny.AddLevel({.id = "behaviors", .sizeX = sizeX, .sizeY = sizeY, .playerWaves = {rows}, .enemyWaves = {rows}});
    config = tiny.MakeConfig(level, seed);
    logic = tiny.MakeLogic();
    commander = std::make_unique<GameCommander>(*logic, nullptr);
    logic->StartLevel(config, nullptr);
    TickUntilInput(*logic, Side::Player);
}

Board& BehaviorBattle::GetBoard(Side side) const {
    return logic->GetBoard(side);
}

Unit& BehaviorBattle::Spawn(Side side, Vector2i cell, const UnitType& type, UnitForm form,
                            const WaveItemInstanceData* instanceData) {
    // A spawn that yields no unit fails the test here.
    Unit& unit = Required(GetBoard(side).SpawnUnit(cell, type, form, instanceData), "the cell is free");
    Tick();
    return unit;
}

void BehaviorBattle::Tick(int ticks) {
    for (int tick = 0; tick < ticks; ++tick) {
        logic->FixedUpdate();
        logic->PostFixedUpdate();
    }
}

void BehaviorBattle::StartTurn(Side side) {
    GetBoard(side).StepStartTurn();
    Tick();
}

void BehaviorBattle::EndTurn(Side side) {
    Board& board = GetBoard(side);
    board.StepEndTurn();
    Tick();
    // The end of a turn has two parts, and the tick between them lets the effects of the first run
    // before the second.
    board.PostStepEndTurn();
    Tick();
}

AttackResult BehaviorBattle::Hit(Unit& unit, int damage, int critDamage, UnitElement attackerElement) {
    DamageSource source;
    source.unitElement = attackerElement;
    // The damage comes from the other side: a hit on an enemy unit counts as the player's.
    source.side = Opposite(unit.GetSide());
    DamageProperties properties(damage, critDamage, source, unit.GetPosition(), 0);
    return unit.Damage(properties);
}

// Reads the running count of the battle's random generator; compare it before and after an action.
int BehaviorBattle::Draws() const {
    return logic->GetGameRandom().GetCount();
}

}  // namespace grix
