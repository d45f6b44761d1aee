#pragma once

#include <string>

#include "battle/behaviors/UnitBehavior.h"

namespace grix {

class Board;

struct SetHPBehaviorDefinition : UnitBehaviorDefinition {
    /// Sets the board's hit points.
    std::string setEvent;
    std::string setBoardVulnerableEvent;
    std::string setBoardInvulnerableEvent;
    /// What `setEvent` sets them to, unless one of the flags below gives an amount to add instead.
    int hp = 0;
    /// Every hit on the unit acts as `setEvent`, with the damage.
    bool onDamage = false;
    bool damageToHP = false;
    bool strengthToHp = false;
    bool spellPowerToHp = false;
    /// The unit's own board, else the opposing one.
    bool mySide = false;
    /// Carried with the data.
    bool otherSide = false;
    std::string onHpSetSendEvent;

    GRIX_EXPOSED_FIELDS(UnitBehaviorDefinition, setEvent, setBoardVulnerableEvent, setBoardInvulnerableEvent, hp,
                        onDamage, damageToHP, strengthToHp, spellPowerToHp, mySide, otherSide, onHpSetSendEvent);
};

/// Moves a board's hit points on events or hits, and makes a board take damage or not.
class SetHPBehavior final : public DefinedBehavior<SetHPBehaviorDefinition> {
public:
    using DefinedBehavior::DefinedBehavior;

    void OnEvent(std::string_view eventName) override;
    bool HandlesDamage() override { return true; }
    std::optional<AttackResult> Damage(DamageProperties& damageProperties, int source) override;

    void SetHP(int afflictedDamage);
    void SetBoardVulnerable(bool vulnerable);

private:
    Board& GetTargetBoard() const;
};

}  // namespace grix
