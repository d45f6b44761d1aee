#pragma once

#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"

namespace grix {

class Archive;

/// The numbers are recorded in replays and must not change.
GRIX_ENUM(GameActionType, Select = 0, Deselect = 1, Drop = 2, Delete = 3, Reinforce = 4, EndTurn = 5, SkillActivate = 6,
          SkillTarget = 7, KillUnit = 8, AddMove = 9, PokeUnit = 10, StunUnit = 11);

/// One thing that a player, a bot, a tutorial or a replay does to a battle. Nothing else changes it from outside.
struct GameAction {
    GameAction() = default;
    GameAction(Side side, GameActionType type, Vector2i target, int value, UnitElement element)
        : side(side), type(type), target(target), value(value), element(element) {}

    Side side = Side::Enemy;
    GameActionType type = GameActionType::Select;
    /// The cell of a `Drop` or a `SkillTarget`.
    Vector2i target;
    /// A unit id, or the slot of a spell.
    int value = 0;
    /// The element that a spell is aimed at.
    UnitElement element = UnitElement::NONE;

    void Set(Side newSide, GameActionType newType, Vector2i newTarget, int newValue, UnitElement newElement) {
        *this = GameAction(newSide, newType, newTarget, newValue, newElement);
    }

    bool operator==(const GameAction&) const = default;
    void Describe(Archive& archive);
};

/// An outside say in which actions are allowed, as the tutorial has.
class IGameActionValidator {
public:
    virtual ~IGameActionValidator() = default;

    /// `turn` and `moves` count from 1.
    virtual bool IsValidAction(int turn, int moves, const GameAction& action) = 0;
};

}  // namespace grix
