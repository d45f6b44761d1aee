#pragma once

#include <utility>
#include <vector>

#include "battle/buffs/IBuff.h"
#include "battle/definitions/skills/BuffDefinition.h"

namespace grix {

class GameEvents;

struct AuraBuffDefinition : BuffDefinition {
    /// What the units inside receive.
    const BuffDefinition* buff = nullptr;
    bool affectsWalls = false;
    /// Units with any of these are never inside.
    UnitTags ignoreUnitsWithTag = UnitTags::None;
    bool onlySameElement = false;
    /// The aura's own cells count.
    bool canApplyToSelf = false;

    // The reach, in cells from the unit's footprint; each may be the skill's evolve instead
    int sizeLeft = 1;
    int sizeRight = 1;
    int sizeBack = 1;
    int sizeFront = 1;
    bool evolveSizeLeft = false;
    bool evolveSizeRight = false;
    bool evolveSizeBack = false;
    bool evolveSizeFront = false;

    /// A friendly attacking formation that forms inside makes the aura's unit attack.
    bool triggerAttackOnUnitMatchedInAura = false;
    AttackTrigger attackTrigger = AttackTrigger::AfterAttackDelay;

    void Describe(Archive& archive) override;
};

/// How far an aura reaches on each side of its unit. The views draw the aura from the same numbers.
struct AuraSize {
    AuraSize(const AuraBuffDefinition& definition, const std::optional<UnitAbilityStats>& skillStats);

    int left = 0;
    int right = 0;
    /// Towards the front row, so towards smaller rows.
    int front = 0;
    int back = 0;
};

/// Hands another buff to the friendly units in a rectangle around its unit, follows them in and out on every stable
/// board and change of form, and takes back what it gave. It pauses while its unit is frozen.
class AuraBuff final : public IBuff {
public:
    using Definition = AuraBuffDefinition;

    AuraBuff(const Definition& definition, Unit& target, SkillProperties skillProperties, GameEvents& gameEvents);

    BuffTypes GetTypes() const override { return BuffTypes::Aura; }
    BuffGroup GetGroup() const override { return BuffGroup::Aura; }
    bool Compare(const IBuff&) const override { return false; }
    bool IsDone() const override { return false; }
    /// A second aura is simply discarded.
    void Stack(IBuff&) override {}
    /// Not supported: logs, and keeps the aura.
    bool RemoveContribution(int value) override;

    void Destroy() override;
    void OnParentUnitFrozen(bool frozen) override;

    void RefreshAuraStates();
    /// Takes back every contribution; without `force`, units that have already attacked this turn keep theirs.
    void RemoveAllBuffs(bool force);
    /// The units inside at the last refresh, in the order of the scan.
    const std::vector<Unit*>& GetAdjacentUnits() const { return adjacentUnits; }

    const Definition& definition;

protected:
    /// The buffs handed out stay with their units.
    void OnRemovedInternal() override { RemoveListening(); }

private:
    void RemoveListening();
    void OnUnitFused(Unit& unit);
    void OnUnitChangedForm(Unit& unit, UnitForm form);
    void UnitMatched(Unit& unit, UnitForm form, bool refreshAuraStates);
    void OnTargetStartAttack() { OnEffectEnd(); }
    /// Whether a footprint lies inside for the attack trigger: overlapping columns, rows wholly within.
    bool IsInside(Vector2i unitPosition, Vector2i unitSize) const;
    void RefreshAdjacentUnits();
    void ClearBuffFromNoLongerAdjacent();
    void AddBuffToAdjacent();
    bool IsAffected(const Unit& unit) const;

    /// What this aura gave to whom, in the order it gave it.
    std::vector<std::pair<Unit*, BuffContribution>> affectedUnits;
    std::vector<Unit*> adjacentUnits;
    GameEvents& gameEvents;
    bool listening = false;
    bool paused = false;
};

}  // namespace grix
