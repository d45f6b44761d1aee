/*
 * Rolls the fire's damage once when it is laid and keeps it in a damage record that every turn
 * start reuses. Each turn the effect first decides whether its cell is the one to burn the unit,
 * then counts down and removes itself at the end. The definition is read only during construction.
 */
#include "battle/buffs/GroundDamageTileEffect.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/UnitGrid.h"
#include "battle/board/UnitGridSlot.h"
#include "battle/definitions/UnitRules.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

namespace {

// Power, evolve and the roll count only when there are skill stats. The roll also needs a source,
// whose random numbers it uses; without one it is skipped.
int RollDamage(const GroundDamageTileEffectDefinition& definition, SkillProperties& properties) {
    const std::optional<UnitAbilityStats>& stats = properties.skillStats;
    int damage = definition.baseDamage + (definition.spellPower ? properties.spellPower : 0);
    if (stats) {
        damage += (definition.skillPower ? stats->power : 0) + (definition.evolve ? stats->evolve : 0);
    }

    if (definition.rollForExtraDamage && stats && properties.source != nullptr) {
        const int rolls =
            UnitCalculator::GetNumSuccessfulRolls(stats->roll, stats->luck, properties.source->GetGameRandom());
        damage += rolls;
        if (rolls > 0) {
            properties.luckyResult = true;
        }
    }
    return damage;
}

}  // namespace

void GroundDamageTileEffectDefinition::Describe(Archive& archive) {
    TileEffectDefinition::Describe(archive);
    GRIX_FIELDS(archive, duration, baseDamage, spellPower, skillPower, evolve, rollForExtraDamage);
}

GroundDamageTileEffect::GroundDamageTileEffect(const Definition& definition, UnitGridSlot& slot,
                                               SkillProperties properties)
    : ITileEffect(slot, definition.type, std::move(properties)),
      duration(definition.duration),
      startDuration(definition.duration) {
    const int damage = RollDamage(definition, skillProperties);
    damageProperties = DamageProperties(damage, 0, skillProperties.damageSource, slot.position, 0);
    damageProperties.damageType = DamageType::Fire;

    // A unit already on the cell will not enter it, so it is told here. The duration is set by
    // then, which IsDone needs.
    if (slot.unit != nullptr) {
        OnUnitEnter(*slot.unit);
    }
}

void GroundDamageTileEffect::OnUnitEnter(Unit& unit) {
    if (!IsDone() && !unit.IsEthereal()) {
        unit.OnInsideTileEffect(*this);
    }
}

void GroundDamageTileEffect::StepStartTurn() {
    // The null check has to come first, because ShouldDoDamage dereferences the slot's unit.
    if (slot.unit != nullptr && ShouldDoDamage()) {
        slot.unit->Damage(damageProperties);
    }
    // The hit comes before the countdown, so a duration of 2 burns at two turn starts and the
    // effect goes during the second.
    if (--duration <= 0) {
        Remove();
    }
}

// Each burning cell under a large unit makes the same choice and compares the winner with itself.
// For a 2 by 1 unit with fires of 4 at x = 3 and 6 at x = 4, only the one at x = 4 answers true.
// With two fires of 5, the larger x wins again.
bool GroundDamageTileEffect::ShouldDoDamage() const {
    if (IsDone()) {
        return false;
    }
    const Unit& unit = *slot.unit;
    const Vector2i size = unit.size();
    if (size == Vector2i(1, 1)) {
        return true;
    }

    // The burning cells under the unit, the strongest of them, and of those the one furthest right and back.
    const Vector2i position = unit.GetPosition();
    std::vector<const ITileEffect*> burning;
    for (int x = position.x; x < position.x + size.x; ++x) {
        for (int y = position.y; y < position.y + size.y; ++y) {
            const UnitGridSlot* cell = slot.unitGrid.GetSlot({x, y});
            if (cell == nullptr) {
                continue;
            }
            for (const ITileEffect* effect : cell->tileEffects) {
                if (effect->type == type) {
                    burning.push_back(effect);
                }
            }
        }
    }

    int strongest = 0;
    for (const ITileEffect* effect : burning) {
        strongest = std::max(strongest, effect->GetValue());
    }
    // Keeps all that tie for the strongest; the sort below then settles the tie by larger x, then
    // larger y.
    std::erase_if(burning, [strongest](const ITileEffect* effect) { return effect->GetValue() < strongest; });
    std::ranges::stable_sort(burning, [](const ITileEffect* first, const ITileEffect* second) {
        if (first->slot.position.x != second->slot.position.x) {
            return first->slot.position.x > second->slot.position.x;
        }
        return first->slot.position.y > second->slot.position.y;
    });
    return !burning.empty() && &burning.front()->slot == &slot;
}

void GroundDamageTileEffect::StackEffects(ITileEffect& tileEffect) {
    const auto* other = dynamic_cast<const GroundDamageTileEffect*>(&tileEffect);
    if (other == nullptr) {
        GrixLogger::LogError("Trying to stack tile effects with different types");
        return;
    }

    damageProperties.damage =
        std::min(skillProperties.potency, damageProperties.damage + other->damageProperties.damage);
    // The turns add up, but not beyond the longer starting duration: 1 and 3 left, both started at
    // 3, give 3, while 1 and 1 give 2.
    duration = std::min(duration + other->duration, std::max(startDuration, other->startDuration));
}

void GroundDamageTileEffect::DecreaseValue(int decreaseAmount) {
    damageProperties.damage = std::max(0, damageProperties.damage - decreaseAmount);
}

void GroundDamageTileEffect::Remove() {
    // Cleared before the event, so that listeners already find the effect done.
    duration = 0;
    OnRemoved();
}

}  // namespace grix
