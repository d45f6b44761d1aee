#pragma once

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

class GameEvents;

struct TauntBuffDefinition : BuffDefinition {
    bool removedAfterBeingHit = false;

    void Describe(Archive& archive) override;
};

/// Marks its unit as a taunter, which enemy skills favour.
class TauntBuff final : public IBuff {
public:
    using Definition = TauntBuffDefinition;

    TauntBuff(const Definition& definition, Unit& target, SkillProperties skillProperties, GameEvents& gameEvents);

    BuffTypes GetTypes() const override { return BuffTypes::Buff; }
    BuffGroup GetGroup() const override { return BuffGroup::Taunt; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return done; }
    void Stack(IBuff&) override {}

    void OnAdded(Unit& unit) override;
    void Destroy() override { done = true; }
    void AfterDamage(const AttackResult& result) override;

    const Definition& definition;
    bool done = false;
    GameEvents& gameEvents;

protected:
    /// Also runs for a second taunt that was merged into this one, and so clears the mark while this one stays.
    void OnRemovedInternal() override;
};

}  // namespace grix
