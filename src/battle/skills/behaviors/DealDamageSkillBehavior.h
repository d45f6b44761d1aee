#pragma once

#include <string_view>

#include "base/OrderedMap.h"
#include "battle/skills/behaviors/SkillBehavior.h"

namespace grix {

struct DealDamageSkillBehaviorDefinition : SkillBehaviorDefinition {
    // What the damage is made of, and so what a hit that does not pierce spends
    /// A crit then adds at most the strength that the caster's form began with.
    bool strength = true;
    bool spellPower = false;
    bool skillPower = false;
    bool evolve = false;
    bool rollForExtraDamage = false;
    /// Also all that the split has to spend, in place of the values above.
    int fixedDamage = 0;

    /// Hits spend nothing.
    bool piercing = true;
    /// The first hits, as many as the skill has evolve, spend nothing.
    bool piercingEvolveHits = false;

    bool canCrit = true;
    /// From 0 on, the crit chance against targets that meet the two conditions below.
    int fixedCrit = -1;
    /// The target is matched and carries one of these.
    UnitTags unitTags = UnitTags::None;
    /// The target has a buff of one of these groups.
    BuffGroup buffGroups{};

    /// Damages what the mover passes over, and not the targets.
    bool onTouchIfNotATarget = false;
    /// Lets the splits that follow see which units are as good as dead.
    bool markTargetsWithIncomingDamage = false;
    /// The damage is not announced before the hit.
    bool secret = false;

    // Against a stunned unit
    bool evolveExtraIfStunned = false;
    bool powerExtraIfStunned = false;
    int stunnedDamageMultiplier = 1;

    GRIX_EXPOSED_FIELDS(SkillBehaviorDefinition, strength, spellPower, skillPower, evolve, rollForExtraDamage,
                        fixedDamage, piercing, piercingEvolveHits, canCrit, fixedCrit, unitTags, buffGroups,
                        onTouchIfNotATarget, markTargetsWithIncomingDamage, evolveExtraIfStunned, powerExtraIfStunned,
                        secret, stunnedDamageMultiplier);
};

/// The damage of an attack. Unless it pierces, the attack spends itself on each unit and goes on with what is left.
class DealDamageSkillBehavior final : public DefinedSkillBehavior<DealDamageSkillBehaviorDefinition> {
public:
    /// Among a unit's custom ints: the damage that is on its way to it.
    static constexpr std::string_view flagWithDamageKey = "incoming_damage";

    DealDamageSkillBehavior(Definition populated, SkillInstance& skill);

    void OnStart(const CellList& targets, Board& board) override;
    void OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) override;
    void OnTouch(const CellList& targets, Board& board) override;
    void OnBaselineHit(int column, Board& board) override;
    const DamageProperties& GetDamageNextHit(Unit* target, Vector2i targetPos) override;

private:
    void DisableSecondaryEffects();

    /// The damage that was rolled ahead for the cell, or else a new roll that is not kept.
    DamageProperties GetOrRollDamage(Vector2i cell);
    DamageProperties CreateDamage(Vector2i cell);
    bool RollCrit(const Unit* unit, bool critAllowed);
    bool UsesFixedCrit(const Unit* unit) const;
    int GetBaseDamage(bool stunned) const;
    /// Takes what a hit used up from the split; false when that leaves it nothing to go on with.
    bool Spend(int used);

    void MarkUnit(Unit* unit) const;
    void UnmarkUnit(Unit& unit) const;

    /// Rolled ahead, for the next hit only.
    OrderedMap<Vector2i, DamageProperties> preDamageProperties;
    int totalDamageUsed = 0;
    int markedDamage = 0;
    int piercingHitsLeft = 0;
    bool disabled = false;
};

}  // namespace grix
