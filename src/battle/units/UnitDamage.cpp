/*
 * Applies damage and strength changes to a unit and takes it through death. Damage asks buffs and
 * behaviours first and falls back on DefaultDamage, which lowers strength or calls Kill. Kill ends
 * in Die, or for training units in Vanish, and both set State::Dying, whose timer later removes
 * the unit from the board. Death attacks fire before that state is set.
 */
#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/Skill.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

constexpr float kSuckedInSeconds = 0.4f;

// An empty total means that nobody handled the hit, which differs from a result of zero damage:
// only the former makes Damage use DefaultDamage.
void Collect(std::optional<AttackResult>& total, const std::optional<AttackResult>& share) {
    if (!total) {
        total = share;
    } else if (share) {
        total->Add(*share);
    }
}

}  // namespace

void Unit::SetStrength(int strength) {
    // The view is updated even for a unit without state.
    if (unitState) {
        unitState->stats.strength = strength;
    }
    view->OnSetStrength(strength);
}

bool Unit::AddStrength(int addStrength, const StrengthOptions& options) {
    if (!unitState) {
        return false;
    }

    // This also pulls a unit that is above its ceiling down to it.
    const int ceiling = unitState->stats.strengthCeiling;
    // With strength 8 and a ceiling of 10, adding 5 becomes 2; with strength 12, adding 1 becomes
    // -2. A ceiling of 0 or less sets no limit.
    if (ceiling > 0 && !options.ignoreStrengthCeiling) {
        addStrength = std::min(GetStrength() + addStrength, ceiling) - GetStrength();
    }

    if (addStrength > 0) {
        view->OnStrengthAdded(addStrength, options.lucky, options.quick, options.grow);
    } else if (addStrength < 0) {
        view->OnStrengthDecreased(addStrength);
    }
    if (addStrength != 0) {
        SetStrength(GetStrength() + addStrength);
    }

    // Queued skills carry the strength they were built with, so they get the same change, after
    // the ceiling has been applied.
    for (QueuedSkill& queued : queuedSkills) {
        queued.skillProperties.strength += addStrength;
    }
    return addStrength > 0;
}

AttackResult Unit::Damage(DamageProperties& damageProperties, bool sortBuffs) {
    // A unit whose active skill will end it takes no damage, so it cannot die twice.
    if (!unitState || IsDying() || IsDead() || IsEthereal() || IsAttackingAndWillDieAfter()) {
        return {};
    }

    if (sortBuffs) {
        SortBuffsBySourceStrength();
    }
    // The same buffs get OnDamage and AfterDamage, even if the hit removes some of them from the
    // unit in between.
    const std::vector<IBuff*> buffsAtHit = SnapshotBuffs();

    std::optional<AttackResult> collected;
    for (IBuff* buff : buffsAtHit) {
        Collect(collected, buff->OnDamage(damageProperties));
    }
    ForEachEnabledBehavior([&](UnitBehavior& behavior) {
        if (behavior.HandlesDamage()) {
            Collect(collected, behavior.Damage(damageProperties, 0));
        }
    });
    const AttackResult result = collected ? *collected : DefaultDamage(damageProperties);

    view->OnDamage(&result);
    // Immune means that a real hit neither hurt nor was blocked; a hit of 0 does not count.
    if (result.damage == 0 && result.blockedDamage == 0 && damageProperties.damage > 0) {
        view->OnImmune();
    }
    for (IBuff* buff : buffsAtHit) {
        buff->AfterDamage(result);
    }

    // The unit may have died anywhere above, so the state is read only now. A survivor may strike
    // back, and that happens before UnitDamaged is sent.
    if (IsDying()) {
        ForEachEnabledBehavior([](UnitBehavior& behavior) { behavior.OnKilled(); });
    } else {
        TryAttack(AttackTrigger::OnDamageTaken);
    }
    gameEvents.UnitDamaged(*this, result, damageProperties);
    return result;
}

void Unit::SortBuffsBySourceStrength() {
    // Strongest source first, buffs without a source last. The stable sort keeps equal ones in the
    // order they were added, so results can be repeated.
    std::ranges::stable_sort(buffs, [](const IBuff* first, const IBuff* second) {
        const Unit* firstSource = first->skillProperties.source;
        const Unit* secondSource = second->skillProperties.source;
        return firstSource != nullptr &&
               (secondSource == nullptr || firstSource->GetStrength() > secondSource->GetStrength());
    });
}

AttackResult Unit::DefaultDamage(const DamageProperties& damageProperties) {
    const AttackResult result(damageProperties, unitState ? &*unitState : nullptr, GetGameRandom());
    if (!unitState || unitState->doesNotTakeDamage || type == nullptr || IsDying()) {
        return result;
    }
    const bool immortal = type->data.immortal;
    // A unit already at 0 is not killed a second time.
    if (GetStrength() < 1 && !immortal) {
        return result;
    }

    // Strength 5 and damage 8 leave 0, which kills, while an immortal unit stays at 0. The result
    // still reports the full 8.
    const int strengthLeft = std::max(0, GetStrength() - result.damage);
    if (strengthLeft > 0 || immortal) {
        SetStrength(strengthLeft);
    } else {
        Kill();
    }
    return result;
}

int Unit::GetDamageToBaseline(int damage, int critDamage) {
    int total = 0;
    ForEachEnabledBehavior([&](UnitBehavior& behavior) {
        // Without a behaviour that handles damage the total is 0, whatever the unit's own
        // strength.
        if (behavior.HandlesDamage()) {
            total += behavior.GetDamageToBaseline(damage, critDamage);
        }
    });
    return total;
}

void Unit::Kill() {
    ForEachBuff([](IBuff& buff) { buff.OnParentUnitKilled(); });
    activeSkill = nullptr;
    // Listeners run while the unit still has its strength; it drops to 0 two lines further down.
    onDie(*this);
    stunnedTurns = 0;
    SetStrength(0);
    view->OnDamage(nullptr);

    if (IsTrainingLevelUnit()) {
        TriggerOnDeathAttacks(false);
        KillTrainingUnit();
    } else {
        Die(false);
    }
}

void Unit::Die(bool afterAttack) {
    ClearLinkedAttacks();
    TriggerOnDeathAttacks(afterAttack);
    gameEvents.UnitDied(*this, afterAttack);
    view->OnDie(afterAttack);
    diedThisFrame = true;
    // Set last, because a death skill cast above puts the unit into Attacking, and Dying has to
    // win.
    SetState(State::Dying);
}

void Unit::TriggerOnDeathAttacks(bool afterAttack) {
    if (!unitState) {
        return;
    }

    // A frozen unit is no wall here, and is not charging either: it dies without a parting shot.
    const bool diesAsWall = unitState->form == UnitForm::Wall || Required(type).data.alwaysWall;
    // OnWallDeath is left out when the unit dies by its own attack; it then fires
    // OnAfterAttackDeath if it is charging.
    if (!afterAttack && diesAsWall) {
        Attack(AttackTrigger::OnWallDeath);
    } else if (IsChargingAttack()) {
        Attack(afterAttack ? AttackTrigger::OnAfterAttackDeath : AttackTrigger::OnDeath);
    }
}

bool Unit::IsTrainingLevelUnit() const {
    return GetSide() == Side::Enemy && board.battleConfig.training;
}

void Unit::KillTrainingUnit() {
    view->OnTrainingUnitKilled();
    diedThisFrame = true;
    Vanish();
}

void Unit::Vanish() {
    // Only the last fifth of a second of the death delay is left to wait.
    const Fix64 skippedSeconds = Required(type).data.deathDelay2 - Fix64::FromIntFraction(1, 5);

    onDie(*this);
    stunnedTurns = 0;
    SetStrength(0);
    view->Vanish();
    ClearLinkedAttacks();
    // Starts the state's frame count part of the way in: a death delay of 1.2 seconds skips 1
    // second, turned into frames with targetFps.
    SetState(State::Dying, (skippedSeconds * Fix64Constants::targetFps).ToInt());
    gameEvents.UnitVanished(*this);
}

// Leaves state and strength alone, so Kamikaze can hide the unit while its skill runs on.
void Unit::Hide() {
    stunnedTurns = 0;
    view->Vanish();
    ClearLinkedAttacks();
}

void Unit::GetSuckedIn(Vector2 toPos) {
    StopActiveSkill(false);
    onDie(*this);
    SetStrength(0);
    view->GetSucked(toPos, kSuckedInSeconds);
    // Counts as a death after an attack, so OnWallDeath does not fire. Strength is already 0, and
    // any skill cast here is built with that.
    Die(true);
}

bool Unit::IsAttackingAndWillDieAfter() const {
    return activeSkill != nullptr && activeSkill->data->unitDiesAfterUse;
}

}  // namespace grix
