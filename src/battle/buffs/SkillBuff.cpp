/*
 * Turns events on a unit into skill casts. Handlers decide whether an event counts; the cast then
 * goes through CreateEntireSkill with the buff's full properties, or, for hits and touches,
 * through CreateSkill at one cell or CastFrom a given unit. The turn steps count turnsLeft down
 * and end a limited buff when it runs out. A cast can lead to the buff's removal and a null
 * target, so Step and OnStable test target again after casting. Other ends are only noted in done,
 * which IsDone reports.
 */
#include "battle/buffs/SkillBuff.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"

namespace grix {

void SkillBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration, evolveDuration, stepStartTurn, stepEndTurn, turnsAsDelay, unitDiesAfterBuffSkill,
                unitVanishesAfterBuffSkill, skill, onMatchSkill, onStableSkill, matchSkillOnFuse, skillInstant,
                skillOnHit, skillOnFinalHit, skillOnStable, skillOnTouch, skillOnWasHit, skillHitOnlyIfDieAfterUse,
                setHitTargetAsTarget, setHitTargetAsSource, skillOnDeath, skillOnDelete, skillOnMatch, removeOnMatch,
                removeOnAnyActivation, transferrableToWalls, showSpellpower, showStrength, triggerAnimation,
                targetStrengthAsSkillStrength, capStrengthWithPower);
}

SkillBuff::SkillBuff(const Definition& definition, Unit& target, SkillProperties properties)
    : IBuff(definition.id, target, std::move(properties)), definition(definition) {
    transferrableToWalls = definition.transferrableToWalls;
    const UnitAbilityStats stats = skillProperties.skillStats.value_or(UnitAbilityStats());
    // Both start equal, but only turnsLeft moves later; duration stays as the mark of whether the
    // buff is limited at all. With evolveDuration and an evolve of 3, both start at 3 whatever
    // definition.duration says.
    turnsLeft = duration = definition.evolveDuration ? stats.evolve : definition.duration;

    // Destroy takes off these same three handlers, so a subscription added here needs its
    // counterpart there.
    onTransferred.Subscribe(this, &SkillBuff::Transferred);
    onActivate.Subscribe(this, &SkillBuff::OnActivated);
    onTargetBoardStable.Subscribe(this, &SkillBuff::OnStable);
}

std::shared_ptr<SkillData> SkillBuff::MakeSkillData(const SkillDefinition* skillDefinition, int abilityLevel) const {
    return std::make_shared<SkillData>(skillDefinition, skillProperties.rank, skillProperties.skillStats, abilityLevel,
                                       -1);
}

// Dereferences target, so the caller must have ruled out null. The set is built afresh from the
// named values, so the overrideTargets that CreateSkill stores in the buff is not passed on.
SkillProperties SkillBuff::MakeSkillProperties() const {
    const SkillProperties& p = skillProperties;
    return SkillProperties(*target, GetStrength(), p.spellPower, p.critChance, p.rank, p.skillStats, p.abilityLevel,
                           p.sourceUnitRank);
}

// Read at each cast, so with targetStrengthAsSkillStrength two casts can differ. A power of 20
// caps a strength of 30 to 20 and leaves 12 as it is.
int SkillBuff::GetStrength() const {
    int strength = definition.targetStrengthAsSkillStrength && target != nullptr ? target->GetStrength()
                                                                                 : skillProperties.strength;
    if (definition.capStrengthWithPower) {
        strength = std::min(strength, skillProperties.skillStats.value_or(UnitAbilityStats()).power);
    }
    return strength;
}

void SkillBuff::CreateEntireSkill(const SkillDefinition* skillDefinition) {
    target->board.skillHelper.CreateSkill(MakeSkillData(skillDefinition, skillProperties.abilityLevel),
                                          MakeSkillProperties());
    if (definition.removeOnAnyActivation) {
        done = true;
    }
}

void SkillBuff::OnActivated() {
    if (target != nullptr) {
        CreateEntireSkill(definition.skill);
    }
}

// Arrival needs matchSkillOnFuse to cast, while OnTargetChangeForm does not. Reads target without
// a null test.
void SkillBuff::Transferred() {
    if (definition.onMatchSkill != nullptr && target->IsMatched() && definition.matchSkillOnFuse) {
        CreateEntireSkill(definition.onMatchSkill);
    }
}

void SkillBuff::OnTargetChangeForm() {
    if (definition.onMatchSkill != nullptr && target->IsMatched()) {
        CreateEntireSkill(definition.onMatchSkill);
    }
}

void SkillBuff::OnStable() {
    // Stack clears hasBeenStable, so a refreshed buff can cast again on the next stable board.
    if (definition.skillOnStable && !hasBeenStable && target != nullptr) {
        const SkillDefinition* stableSkill =
            definition.onStableSkill != nullptr ? definition.onStableSkill : definition.skill;
        if (stableSkill != nullptr) {
            target->board.skillHelper.CreateSkill(*stableSkill, *target, skillProperties.rank, nullptr,
                                                  skillProperties.skillStats, 0, -1);
        }
        // A skill that the unit's death or the buff's own cast ended may have taken the buff off already.
        if (duration == 0 && target != nullptr) {
            // With duration 0 no turn count would end the buff, so the stable board does; a
            // limited buff stays for its remaining turns.
            target->RemoveBuff(*this);
        }
    }
    hasBeenStable = true;
}

// A dying or dead unit does not cast here; its death has a trigger of its own in
// OnParentUnitKilled.
void SkillBuff::AfterDamage(const AttackResult&) {
    if (definition.skillOnWasHit && target != nullptr && !target->IsDying() && !target->IsDead()) {
        CreateEntireSkill(definition.skill);
    }
}

void SkillBuff::OnParentUnitKilled() {
    if (definition.skillOnDeath && target != nullptr) {
        CreateEntireSkill(definition.skill);
    }
}

void SkillBuff::OnParentUnitDeleted() {
    if (definition.skillOnDelete && target != nullptr) {
        CreateEntireSkill(definition.skill);
    }
}

void SkillBuff::OnParentUnitMatched() {
    if (definition.skillOnMatch && target != nullptr) {
        CreateEntireSkill(definition.skill);
    }
}

void SkillBuff::OnAdded(Unit& unit) {
    // Set first, because Transferred and the checks below use target directly.
    target = &unit;
    OnTransferred();

    if (definition.skillInstant && target->IsMatched() && !target->IsAttackingAndWillDieAfter()) {
        // Goes through the unit's own UseSkill instead of the board's helper, and ends the buff
        // after this one use whatever removeOnAnyActivation says.
        target->UseSkill(MakeSkillData(definition.skill, skillProperties.abilityLevel), MakeSkillProperties(),
                         definition.triggerAnimation, false);
        done = true;
    }
}

void SkillBuff::StepStartTurn() {
    if (definition.stepStartTurn) {
        Step();
    }
}

// With both step flags set, one turn takes two steps off turnsLeft.
void SkillBuff::StepEndTurn() {
    if (definition.stepEndTurn) {
        Step();
    }
}

// A frozen unit neither casts nor loses a turn. With duration 3 and turnsAsDelay, the steps see
// previous as 3, 2 and 1, and only the third casts; without turnsAsDelay all three do.
void SkillBuff::Step() {
    if (target == nullptr || target->IsFrozen()) {
        return;
    }

    std::shared_ptr<SkillData> data = MakeSkillData(definition.skill, skillProperties.abilityLevel);
    SkillProperties properties = MakeSkillProperties();
    const int previous = turnsLeft;
    --turnsLeft;
    if (!definition.turnsAsDelay || previous == 1) {
        target->board.skillHelper.CreateSkill(std::move(data), std::move(properties));
    }

    // A buff with duration 0 must stop here: its turnsLeft sinks below 0 with each step, which
    // does not mean that it ran out.
    if (target == nullptr || duration <= 0 || turnsLeft >= 1) {
        return;
    }
    // Kept as a reference because target may be null after Kill or Vanish; the test below then
    // skips a second removal.
    Unit& unit = *target;
    if (definition.unitDiesAfterBuffSkill) {
        unit.Kill();
    } else if (definition.unitVanishesAfterBuffSkill) {
        unit.Vanish();
    }
    if (target != nullptr) {
        unit.RemoveBuff(*this);
    }
}

// Keeps the buff from answering its own skill, which could otherwise set off one cast after
// another. A null skill never reacts, so the hit and touch handlers can dereference
// definition.skill.
bool SkillBuff::ReactsTo(const Skill& skill) const {
    return definition.skill != nullptr && skill.data->id != definition.skill->id;
}

void SkillBuff::OnParentUnitSkillHit(Skill& skill, const CellList& targets, Board& targetBoard, bool finalHit) {
    const bool triggered = definition.skillOnHit || (definition.skillOnFinalHit && finalHit);
    if (!triggered || !ReactsTo(skill) || (definition.skillHitOnlyIfDieAfterUse && !skill.data->unitDiesAfterUse)) {
        return;
    }

    // Dead units stay in the list only when they may be the source of a cast.
    const CellList unique = GetUniqueTargets(targets, targetBoard, definition.setHitTargetAsSource);
    // Aiming at the hit units takes precedence if both flags are set.
    if (definition.setHitTargetAsTarget) {
        for (const Vector2i cell : unique) {
            CreateSkill(definition.skill, cell);
        }
        return;
    }
    if (definition.setHitTargetAsSource) {
        for (const Vector2i cell : unique) {
            CastFrom(*targetBoard.GetUnit(cell), skillProperties.skillStats);
        }
        return;
    }
    // With neither flag there is one cast from the buff's own unit, however many units were hit,
    // even none.
    if (target != nullptr) {
        CastFrom(*target, skillProperties.skillStats);
    }
}

void SkillBuff::OnParentUnitSkillTouch(Skill& skill, const CellList& targets, Board&) {
    if (!definition.skillOnTouch || !ReactsTo(skill)) {
        return;
    }

    // Unlike a hit, a touch uses the cells as given: repeated cells and cells without a unit get a
    // cast too, and setHitTargetAsSource plays no part.
    if (definition.setHitTargetAsTarget) {
        for (const Vector2i cell : targets) {
            CreateSkill(definition.skill, cell);
        }
        return;
    }
    if (target != nullptr) {
        CastFrom(*target, std::nullopt);
    }
}

void SkillBuff::CreateSkill(const SkillDefinition* skillDefinition, Vector2i cell) {
    if (target == nullptr) {
        return;
    }

    // Written into the buff's own properties and replaced by the next call. The cast takes the
    // stored strength, without the choices of GetStrength, and ability level 0.
    skillProperties.overrideTargets = ShareCells({cell});
    target->board.skillHelper.CreateSkill(MakeSkillData(skillDefinition, 0), skillProperties.Copy());
    if (definition.removeOnAnyActivation) {
        done = true;
    }
}

void SkillBuff::CastFrom(Unit& source, const std::optional<UnitAbilityStats>& skillStats) {
    source.board.skillHelper.CreateSkill(*definition.skill, source, skillProperties.rank, nullptr, skillStats, 0, -1);
    if (definition.removeOnAnyActivation) {
        done = true;
    }
}

// A unit that covers several cells counts once. With one unit on (2,0) and (3,0) and another on
// (5,1), the result is (2,0) and (5,1). Cells without a unit are dropped.
CellList SkillBuff::GetUniqueTargets(const CellList& targetPositions, const Board& targetBoard, bool allowDead) {
    CellList unique;
    std::vector<const Unit*> kept;
    for (const Vector2i cell : targetPositions) {
        const Unit* unit = targetBoard.GetUnit(cell);
        if (unit == nullptr || std::ranges::find(kept, unit) != kept.end()) {
            continue;
        }
        if (!allowDead && (unit->IsDead() || unit->IsDying())) {
            continue;
        }
        kept.push_back(unit);
        unique.push_back(cell);
    }
    return unique;
}

// A refresh never shortens the buff: 1 turn left and 3 offered give 3, and 3 left with 1 offered
// stay 3. Skill properties and duration remain those of the first buff.
void SkillBuff::Stack(IBuff& buff) {
    const auto* offered = dynamic_cast<const SkillBuff*>(&buff);
    if (offered == nullptr) {
        return;
    }
    turnsLeft = std::max(turnsLeft, offered->turnsLeft);
    hasBeenStable = false;
}

bool SkillBuff::Compare(const IBuff& other) const {
    const auto* skillBuff = dynamic_cast<const SkillBuff*>(&other);
    return skillBuff != nullptr && turnsLeft > skillBuff->turnsLeft;
}

bool SkillBuff::IsDone() const {
    // Looks at the unit's present state, so removeOnMatch needs no event to end the buff.
    if (target != nullptr && definition.removeOnMatch && target->IsMatched()) {
        return true;
    }
    return done || (duration >= 1 && turnsLeft < 1);
}

int SkillBuff::GetValue() const {
    if (definition.showSpellpower) {
        return skillProperties.spellPower;
    }
    if (definition.showStrength) {
        return skillProperties.strength;
    }
    return -1;
}

void SkillBuff::Destroy() {
    done = true;
    onTransferred.Unsubscribe(this, &SkillBuff::Transferred);
    onActivate.Unsubscribe(this, &SkillBuff::OnActivated);
    onTargetBoardStable.Unsubscribe(this, &SkillBuff::OnStable);
}

}  // namespace grix
