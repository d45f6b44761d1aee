#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/units/Unit.h"
#include "content/units/UnitTypeConfig.h"
#include "support/logic/TinyBattle.h"

namespace grix {

/// A tiny battle with a boss of our own making: a unit type that carries one behaviour, placed by hand on the enemy
/// board once the player may act.
class BossBattle {
public:
    /// A unit type of the tiny content set with the behaviour; its strength as a base unit is `strength`.
    UnitType& AddType(const std::string& id, const UnitBehaviorDefinition* behavior, int strength = 5,
                      UnitElement element = UnitElement::NONE) {
        UnitType& type = types.emplace_back();
        type.data.id = id;
        type.data.baseStats.vanilla = {.strength = strength};
        type.data.baseStats.attack = {.strength = strength};
        type.data.baseStats.wall = {.strength = strength};
        type.attacks = {&battle.strike};
        if (behavior != nullptr) {
            type.behaviors.push_back({.name = id, .definition = behavior});
        }
        battle.universe.units.push_back(&type);
        UnitTypeConfig& config = battle.content.Add(battle.content.units, id);
        config.element = element;
        config.visuals = &type;
        return type;
    }

    /// Starts the level, and waits for the player's first input.
    void Start(const TinyLevelDrawing& drawing, int hp = 40) {
        config = battle.MakeConfig(battle.AddLevel(drawing), 3, hp);
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        TickUntilInput(*logic, Side::Player);
    }

    Board& Enemy() const { return logic->GetBoard(Side::Enemy); }
    Board& Player() const { return logic->GetBoard(Side::Player); }

    Unit& Spawn(const UnitType& type, Vector2i cell, const WaveItemInstanceData& placement = {}) {
        return Required(Enemy().SpawnUnit(cell, type, UnitForm::Invalid, &placement));
    }

    template <class Behavior>
    static Behavior& BehaviorOf(const Unit& unit) {
        return Required(unit.GetBehavior<Behavior>());
    }

    TinyBattle battle;
    std::deque<UnitType> types;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
};

/// A placement with these integer settings.
inline WaveItemInstanceData Ints(std::vector<WaveItemInstanceData::IntPair> ints) {
    WaveItemInstanceData data;
    data.ints = std::move(ints);
    return data;
}

}  // namespace grix
