/*
 * Keeps the list of buffs on a unit: adding with stacking, removal, transfer from another list and
 * events. AddBuff merges a newcomer into buffs of its group or appends it, and the other methods
 * take buffs out through RemoveBuff or ClearBuffs. Buffs may change the list while they are
 * called, so several loops run over a snapshot.
 */
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

AddBuffResult Unit::AddBuff(IBuff& buff) {
    AddBuffResult result = {.added = true};

    // Every buff of the group absorbs the new one, not only the first.
    ForEachBuff([&](IBuff& existing) {
        if (existing.GetGroup() == buff.GetGroup() && !existing.ShouldAddInsteadOfStack(buff)) {
            const int valueBefore = existing.GetValue();
            existing.Stack(buff);
            // The value is the gain and not the total: a buff that goes from 3 to 5 reports 2. If
            // several buffs absorb the new one, the last of them is reported.
            result = {.added = false, .actualBuff = &existing, .value = existing.GetValue() - valueBefore};
        }
    });

    view->OnBuffAdded(buff);
    if (result.added) {
        buffs.push_back(&buff);
        buff.OnAdded(*this);
        result.actualBuff = &buff;
        result.value = buff.GetValue();
    } else {
        // An absorbed buff gets OnRemoved without ever having had OnAdded. Callers should go on
        // with actualBuff.
        buff.OnRemoved();
    }

    ForEachEnabledBehavior([&](UnitBehavior& behavior) {
        // A refusal changes only the reported result; the list is not touched here.
        if (!behavior.OnBuffAdded(buff)) {
            result.added = false;
        }
    });
    return result;
}

void Unit::RemoveBuff(IBuff& buff) {
    // Taken off the list first, so OnRemoved already sees the unit without it.
    RemoveFirst(buffs, &buff);
    buff.OnRemoved();
}

void Unit::RemoveBuffContribution(const BuffContribution& buffContribution) {
    if (buffContribution.buff != nullptr && buffContribution.buff->RemoveContribution(buffContribution.contribution)) {
        RemoveBuff(*buffContribution.buff);
    }
}

void Unit::RemoveAllBuffs() {
    for (IBuff* buff : SnapshotBuffs()) {
        RemoveBuff(*buff);
    }
}

void Unit::ClearBuffs() {
    // Here the list is still full while the buffs are told, unlike in RemoveAllBuffs.
    ForEachBuff([](IBuff& buff) { buff.OnRemoved(); });
    buffs.clear();
}

void Unit::TransferBuffs(const std::vector<IBuff*>& newBuffs) {
    for (IBuff* buff : newBuffs) {
        bool allowed = !IsWall() || buff->transferrableToWalls;
        // The order of the tests matters, because ReplaceWeakerBuffs removes buffs: it must run
        // only for a unit that is not charging and a buff that cannot go to walls.
        if (!IsChargingAttack() && !buff->transferrableToWalls && !ReplaceWeakerBuffs(*buff)) {
            allowed = false;
        }
        if (allowed) {
            AddBuff(*buff);
        }
    }
}

/// Removes the buffs of the same id that `offered` should replace. False when one of that id stays.
bool Unit::ReplaceWeakerBuffs(IBuff& offered) {
    // Stays true if no buff has the id. With one weaker and one stronger buff, the weaker is
    // removed and the result is still false.
    bool replacedAll = true;
    for (IBuff* existing : SnapshotBuffs()) {
        if (existing->id != offered.id) {
            continue;
        }
        if (offered.Compare(*existing)) {
            RemoveBuff(*existing);
        } else {
            replacedAll = false;
        }
    }
    return replacedAll;
}

void Unit::NotifyBuffs(BuffEvent event) {
    // The snapshot lets a buff remove itself during the event; one removed by an earlier buff is
    // still notified.
    for (IBuff* buff : SnapshotBuffs()) {
        buff->Notify(event);
    }
}

std::optional<AttackModifier> Unit::GetAttackModifier() const {
    std::optional<AttackModifier> total;
    for (const IBuff* buff : buffs) {
        const std::optional<AttackModifier> modifier = buff->GetAttackModifier();
        if (!total) {
            total = modifier;
        } else if (modifier) {
            total->Add(*modifier);
        }
    }
    return total;
}

void Unit::RemoveFinishedBuffs() {
    // The index stands still after a removal, as the next buff moves into its place. Moving on
    // would skip the second of two finished neighbours.
    for (size_t i = 0; i < buffs.size();) {
        if (buffs[i]->IsDone()) {
            RemoveBuff(*buffs[i]);
        } else {
            ++i;
        }
    }
}

}  // namespace grix
