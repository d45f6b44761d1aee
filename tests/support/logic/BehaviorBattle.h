#pragma once

#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/behaviors/UnitBehavior.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "battle/units/Unit.h"
#include "support/logic/TinyBattle.h"

namespace grix {

class GameCommander;

/// A real battle on the tiny content whose boards start all but empty, for setting up units with behaviours and
/// driving them through their hooks.
class BehaviorBattle {
public:
    BehaviorBattle();
    ~BehaviorBattle();
    BehaviorBattle(const BehaviorBattle&) = delete;
    BehaviorBattle& operator=(const BehaviorBattle&) = delete;

    /// A creature of the tiny content, with strength 1 as it is and 3 as a column, carrying the behaviours in order.
    UnitType& AddType(const std::string& id, UnitElement element,
                      std::vector<const UnitBehaviorDefinition*> behaviors = {});
    /// Starts on a level of that size, where each side has one yellow creature in its last row, and waits for the
    /// player's first move.
    void Start(int sizeX = 5, int sizeY = 5, int seed = 7);

    Board& GetBoard(Side side) const;
    /// Spawns in place, and lets the unit land.
    Unit& Spawn(Side side, Vector2i cell, const UnitType& type, UnitForm form = UnitForm::Base,
                const WaveItemInstanceData* instanceData = nullptr);
    void Tick(int ticks = 1);
    /// The steps of one turn of the board, as the turn flow runs them, and a tick after each.
    void StartTurn(Side side);
    void EndTurn(Side side);
    /// Hits the unit as a skill would, from an attacker of `attackerElement`.
    AttackResult Hit(Unit& unit, int damage, int critDamage = 0, UnitElement attackerElement = UnitElement::NONE);
    int Draws() const;
    /// Appends a behaviour built in code to the unit: from the unit and `args`, or from `args` that name it.
    template <class Behavior, class... Args>
    static Behavior& Inject(Unit& unit, Args&&... args) {
        std::unique_ptr<Behavior> behavior;
        if constexpr (std::is_constructible_v<Behavior, Unit&, Args...>) {
            behavior = std::make_unique<Behavior>(unit, std::forward<Args>(args)...);
        } else {
            behavior = std::make_unique<Behavior>(std::forward<Args>(args)...);
        }
        Behavior& injected = *behavior;
        unit.InjectBehavior(std::move(behavior));
        return injected;
    }

    TinyBattle tiny;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::unique_ptr<GameCommander> commander;

private:
    std::deque<UnitType> types;
};

/// Notes the unit events and the hooks that reach it, by name, in order.
class HookLog final : public UnitBehavior {
public:
    explicit HookLog(Unit& unit) : UnitBehavior(unit) {}

    void OnEvent(std::string_view eventName) override { entries.emplace_back(eventName); }

    std::vector<std::string> entries;
};

}  // namespace grix
