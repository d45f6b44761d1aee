/*
 * Keeps a buff on the units in a rectangle around its target. A refresh rebuilds adjacentUnits
 * from the board, takes the buff back from units that are no longer listed, and gives it to those
 * that do not have it from this aura yet. It runs on a stable board, on a friendly change to an
 * attacking form inside the aura, and when a freeze ends. The contributions in affectedUnits are
 * what allows exactly the given amounts to be taken back later.
 */
#include "battle/buffs/AuraBuff.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

void AuraBuffDefinition::Describe(Archive& archive) {
    BuffDefinition::Describe(archive);
    GRIX_FIELDS(archive, buff, affectsWalls, ignoreUnitsWithTag, onlySameElement, canApplyToSelf, sizeLeft, sizeRight,
                sizeBack, sizeFront, evolveSizeLeft, evolveSizeRight, evolveSizeBack, evolveSizeFront,
                triggerAttackOnUnitMatchedInAura, attackTrigger);
}

AuraSize::AuraSize(const AuraBuffDefinition& definition, const std::optional<UnitAbilityStats>& skillStats) {
    // Each side chooses for itself: with a sizeLeft of 1, only evolveSizeRight set and an evolve
    // of 3, the aura reaches 1 to the left and 3 to the right.
    const int evolve = skillStats.value_or(UnitAbilityStats()).evolve;
    left = definition.evolveSizeLeft ? evolve : definition.sizeLeft;
    right = definition.evolveSizeRight ? evolve : definition.sizeRight;
    front = definition.evolveSizeFront ? evolve : definition.sizeFront;
    back = definition.evolveSizeBack ? evolve : definition.sizeBack;
}

AuraBuff::AuraBuff(const Definition& definition, Unit& target, SkillProperties properties, GameEvents& gameEvents)
    : IBuff(definition.id, target, std::move(properties)), definition(definition), gameEvents(gameEvents) {
    onTargetBoardStable.Subscribe(this, &AuraBuff::RefreshAuraStates);
    onTargetStartAttack.Subscribe(this, &AuraBuff::OnTargetStartAttack);
    gameEvents.onUnitChangeForm.Subscribe(this, &AuraBuff::OnUnitChangedForm);
    gameEvents.onUnitFused.Subscribe(this, &AuraBuff::OnUnitFused);
    listening = true;
}

void AuraBuff::RefreshAuraStates() {
    if (paused || definition.buff == nullptr) {
        return;
    }
    if (target != nullptr && target->unitState) {
        // The scan comes first, since both later steps work from adjacentUnits.
        RefreshAdjacentUnits();
        ClearBuffFromNoLongerAdjacent();
        AddBuffToAdjacent();
    }
}

void AuraBuff::RefreshAdjacentUnits() {
    adjacentUnits.clear();
    const Vector2i position = target->GetPosition();
    const Vector2i size = target->size();
    const AuraSize reach(definition, skillProperties.skillStats);

    // The offsets count from the target's position. A target 1 wide and 2 deep with a reach of 1
    // on every side scans columns -1 to 1 and rows -1 to 2, corners included.
    for (int i = -reach.left; i < size.x + reach.right; ++i) {
        for (int j = -reach.front; j < size.y + reach.back; ++j) {
            const bool ownCell = i >= 0 && i < size.x && j >= 0 && j < size.y;
            if (ownCell && !definition.canApplyToSelf) {
                continue;
            }

            Unit* unit = target->board.GetUnit(position.x + i, position.y + j);
            // A unit that covers several cells is met several times but listed once. Dying and
            // dead units stay out of the list, so the next step takes their buff back.
            if (unit == nullptr || !unit->unitState || std::ranges::find(adjacentUnits, unit) != adjacentUnits.end() ||
                unit->IsDying() || unit->IsDead()) {
                continue;
            }
            const bool takesAura = unit->IsChargingAttack() || (definition.affectsWalls && unit->IsWall());
            const bool ignored =
                definition.ignoreUnitsWithTag != UnitTags::None && unit->HasTag(definition.ignoreUnitsWithTag);
            const bool elementFits = !definition.onlySameElement || unit->GetElement() == target->GetElement();
            if (takesAura && !ignored && elementFits) {
                adjacentUnits.push_back(unit);
            }
        }
    }
}

void AuraBuff::ClearBuffFromNoLongerAdjacent() {
    // Entries are moved out of affectedUnits before any buff is removed, so the list is already up
    // to date while the units are being called.
    std::vector<std::pair<Unit*, BuffContribution>> left;
    std::erase_if(affectedUnits, [&](const std::pair<Unit*, BuffContribution>& entry) {
        const bool hasLeft = std::ranges::find(adjacentUnits, entry.first) == adjacentUnits.end();
        if (hasLeft) {
            left.push_back(entry);
        }
        return hasLeft;
    });
    for (const auto& [unit, contribution] : left) {
        unit->RemoveBuffContribution(contribution);
    }
}

bool AuraBuff::IsAffected(const Unit& unit) const {
    return std::ranges::find(affectedUnits, &unit, &std::pair<Unit*, BuffContribution>::first) != affectedUnits.end();
}

void AuraBuff::AddBuffToAdjacent() {
    const SkillProperties& p = skillProperties;
    // Over a copy: a buff that lands may change the board, and so the next refresh.
    for (Unit* unit : std::vector(adjacentUnits)) {
        // An affected unit is skipped, so staying inside does not stack the buff on every refresh.
        // The target is tested on each pass because CreateBuff calls out of this class in between.
        if (IsAffected(*unit) || target == nullptr) {
            continue;
        }

        const SkillProperties properties(*target, p.strength, p.spellPower, p.critChance, p.rank, p.skillStats,
                                         p.abilityLevel, p.sourceUnitRank);
        const BuffContribution given = target->board.skillHelper.CreateBuff(*definition.buff, *unit, properties);
        affectedUnits.emplace_back(unit, given);
    }
}

// A fusion asks for no refresh, so it has an effect only when triggerAttackOnUnitMatchedInAura is
// set.
void AuraBuff::OnUnitFused(Unit& unit) {
    if (unit.unitState) {
        UnitMatched(unit, unit.unitState->form, false);
    }
}

void AuraBuff::OnUnitChangedForm(Unit& unit, UnitForm form) {
    UnitMatched(unit, form, true);
}

void AuraBuff::UnitMatched(Unit& unit, UnitForm form, bool refreshAuraStates) {
    if (paused || (!definition.triggerAttackOnUnitMatchedInAura && !refreshAuraStates) || target == nullptr) {
        return;
    }
    if (unit.GetSide() != target->GetSide() || !UnitCalculator::FormIsAttacking(form)) {
        return;
    }
    // The size comes from the form that was passed in, not from the unit's own size.
    const Vector2i unitSize = UnitCalculator::GetSize(unit.type, form);
    if (!IsInside(unit.GetPosition(), unitSize)) {
        return;
    }

    if (definition.triggerAttackOnUnitMatchedInAura) {
        target->TryAttack(definition.attackTrigger, 100, false, false);
        OnActivate();
    }
    if (refreshAuraStates) {
        RefreshAuraStates();
    }
}

bool AuraBuff::IsInside(Vector2i unitPosition, Vector2i unitSize) const {
    const Vector2i position = target->GetPosition();
    const Vector2i size = target->size();
    const AuraSize reach(definition, skillProperties.skillStats);

    // One shared column is enough. With a target 1 wide in column 3 and a reach of 1, a unit 2
    // wide in column 1 overlaps, but in column 0 it does not.
    const bool columnsOverlap = unitPosition.x + unitSize.x - 1 >= position.x - reach.left &&
                                position.x + size.x - 1 + reach.right >= unitPosition.x;
    // Every row must fit. A target in rows 2 and 3 with a back reach of 1 allows rows up to 4, so
    // a unit 2 deep that starts in row 4 is outside.
    const bool rowsWithin = unitPosition.y >= position.y - reach.front &&
                            unitPosition.y + unitSize.y - 1 <= position.y + size.y - 1 + reach.back;
    return columnsOverlap && rowsWithin;
}

void AuraBuff::OnParentUnitFrozen(bool frozen) {
    // A repeated call with the same state must not end or restart the effect again.
    if (frozen == paused) {
        return;
    }

    // Changed before the work below: RefreshAuraStates returns at once while paused, so the flag
    // has to be false before the aura can hand out buffs again.
    paused = frozen;
    if (frozen) {
        RemoveAllBuffs(true);
        OnEffectEnd();
    } else {
        OnEffectRestart();
        RefreshAuraStates();
    }
}

void AuraBuff::RemoveAllBuffs(bool force) {
    // Runs over a copy, so the loop holds even if a removal leads to a change in affectedUnits.
    for (const auto& [unit, contribution] : std::vector(affectedUnits)) {
        if (force || !unit->AttackedAfterAttackDelayThisTurn()) {
            unit->RemoveBuffContribution(contribution);
        }
    }
    // Units that kept their buff are forgotten as well, so this aura will not take it back later.
    affectedUnits.clear();
}

void AuraBuff::Destroy() {
    RemoveAllBuffs(false);
    RemoveListening();
}

void AuraBuff::RemoveListening() {
    // Both Destroy and OnRemovedInternal come here, so a second call must do nothing.
    if (!listening) {
        return;
    }
    gameEvents.onUnitChangeForm.Unsubscribe(this, &AuraBuff::OnUnitChangedForm);
    gameEvents.onUnitFused.Unsubscribe(this, &AuraBuff::OnUnitFused);
    listening = false;
}

bool AuraBuff::RemoveContribution(int) {
    GrixLogger::LogError("RemoveContribution called on AuraBuff, what does this mean?");
    return false;
}

}  // namespace grix
