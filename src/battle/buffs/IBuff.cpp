/*
 * Holds the default behaviour that buffs inherit, and the group and id lookups over a unit's
 * buffs. Hits and unit events are passed on to the buff's view through its events.
 */
#include "battle/buffs/IBuff.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "core/logging/GrixLogger.h"

namespace grix {

IBuff::IBuff(std::string id, Unit& target, SkillProperties skillProperties)
    : id(std::move(id)), skillProperties(std::move(skillProperties)), target(&target) {}

// For buffs that do not track contributions. It logs if either number is above 0, yet still
// answers true, so the unit drops the buff.
bool IBuff::RemoveContribution(int value) {
    if (value > 0 || GetValue() > 0) {
        GrixLogger::LogError("Unexpected RemoveContribution called on buff. Wants to remove {}, buff has value: {}",
                             value, GetValue());
    }
    return true;
}

// An override that does not call this raises no onTargetHit.
std::optional<AttackResult> IBuff::OnDamage(DamageProperties& properties) {
    onTargetHit(properties);
    return std::nullopt;
}

void IBuff::Notify(BuffEvent event) {
    switch (event) {
        case BuffEvent::TargetAttacked:
            onTargetAttack();
            break;
        case BuffEvent::StartAttack:
            onTargetStartAttack();
            break;
        case BuffEvent::Stable:
            onTargetBoardStable();
            break;
    }
}

void IBuff::OnRemoved() {
    OnRemovedInternal();
    target = nullptr;
}

bool UnitCalculator::HasAnyBuffOfGroup(const Unit* unit, BuffGroup buffGroups) {
    return unit != nullptr && std::ranges::any_of(unit->GetBuffs(), [buffGroups](const IBuff* buff) {
               // Groups are compared as bits, so one call can ask for several groups at once, and
               // a group without bits never matches.
               return (buff->GetGroup() & buffGroups) != BuffGroup{};
           });
}

bool UnitCalculator::HasBuff(const Unit* unit, std::string_view specificBuffId) {
    return unit != nullptr && std::ranges::any_of(unit->GetBuffs(), [specificBuffId](const IBuff* buff) {
               return buff->id == specificBuffId;
           });
}

}  // namespace grix
