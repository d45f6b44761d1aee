/*
 * Gives hits special outcomes: no damage, a drain on spell power, a change to a board's hit
 * points, a multiplied blow or a spawned reward. Most handlers settle the hit with their own
 * AttackResult; the one that sets hit points acts and leaves it open. Unit events switch the spell
 * power and hit point behaviours between states. Board changes that belong to no skill go through
 * one helper, where the sign decides between harm and healing.
 */
#include <algorithm>

#include "base/Rounding.h"
#include "battle/behaviors/damage/SetHPBehavior.h"
#include "battle/behaviors/damage/SpellPowerBehavior.h"
#include "battle/behaviors/damage/TakeZeroDamageBehavior.h"
#include "battle/behaviors/damage/WallSmashHitBoxBehavior.h"
#include "battle/behaviors/damage/WeakSpotBehavior.h"
#include "battle/board/Board.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/ViewEvents.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// A multiplier above this is shown as double damage.
constexpr float kDoubledMultiplier = 1.9999f;

/// Deals `damage` to the board outside of any skill, with its number shown. A negative amount heals.
void DealToBoard(Board& board, int damage) {
    AttackResult result;
    result.damage = damage;
    board.DealDamage(result, true);
}

}  // namespace

std::optional<AttackResult> TakeZeroDamageBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // Built the normal way, so a rolled block stays in the result. Returning nullopt instead would
    // leave the hit open to do damage.
    AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom());
    result.damage = 0;
    return result;
}

// The spell power at this moment is what Reset restores later.
SpellPowerBehavior::SpellPowerBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit),
      initialSpellPower(unit.GetSpellPower()),
      showSpellPower(definition.showSpellPower) {}

void SpellPowerBehavior::FixedUpdate() {
    // Stops once hidden, so the status cleared by HideSpellPower is not written over.
    if (showSpellPower) {
        parentUnit.view->SetUnitStatusValue(parentUnit.GetSpellPower());
    }
}

void SpellPowerBehavior::OnEvent(std::string_view eventName) {
    // Separate tests, not a chain: one event name used for both resets first and then shows.
    if (eventName == definition.resetEvent) {
        Reset();
    }
    if (eventName == definition.showSpellPowerEvent) {
        ShowSpellPower();
    }
    if (eventName == definition.hideSpellPowerEvent) {
        HideSpellPower();
    }
}

std::optional<AttackResult> SpellPowerBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // Hidden spell power absorbs nothing; showSpellPower is the shield's switch as well as its
    // display flag.
    if (!definition.reduceWithDamage || !showSpellPower) {
        return std::nullopt;
    }

    AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom());
    int& spellPower = parentUnit.GetUnitStats().spellPower;
    // A hit of 8 on spell power 5 absorbs 5: the result reports 5, damageProperties keeps 3 and
    // the stat, changed through the reference, drops to 0.
    const int absorbed = std::min(result.damage, spellPower);
    damageProperties.damage -= absorbed;
    result.damage = absorbed;
    spellPower -= absorbed;

    if (spellPower <= 0) {
        const bool firstTime = !spellPowerZeroEventSent;
        if (firstTime) {
            // Set before sending, so a hit during the event cannot send it again and a Reset
            // during it is not undone.
            spellPowerZeroEventSent = true;
            parentUnit.SendEvent(definition.onSpellPowerZeroEvent);
        }
        // It was true on entry, so false here means the power was hidden meanwhile, as a listener
        // to the event may do. The stat, perhaps just reset, is then left alone, and the flag is
        // cleared so the next depletion sends the event again.
        if (showSpellPower) {
            parentUnit.GetUnitStats().spellPower = 0;
            parentUnit.view->SetUnitStatusValue(0);
        } else if (firstTime) {
            spellPowerZeroEventSent = false;
        }
    }
    return result;
}

void SpellPowerBehavior::Reset() {
    parentUnit.GetUnitStats().spellPower = initialSpellPower;
    spellPowerZeroEventSent = false;
}

void SpellPowerBehavior::HideSpellPower() {
    showSpellPower = false;
    if (definition.resetOnHide) {
        Reset();
    }
    parentUnit.view->ResetUnitStatusValue();
}

Board& SetHPBehavior::GetTargetBoard() const {
    return definition.mySide ? parentUnit.board : parentUnit.otherBoard;
}

// The first flag set wins: strength, spell power, then damage, each added to the board. Without a
// flag the hit points are set to a fixed value.
void SetHPBehavior::SetHP(int afflictedDamage) {
    Board& board = GetTargetBoard();
    if (definition.strengthToHp) {
        board.AddHp(parentUnit.GetStrength());
    } else if (definition.spellPowerToHp) {
        board.AddHp(parentUnit.GetSpellPower());
    } else if (definition.damageToHP) {
        board.AddHp(afflictedDamage);
    } else {
        // The difference is dealt as damage: from 30 to 10 deals 20, from 30 to 50 deals -20, a
        // heal.
        DealToBoard(board, board.GetHp() - definition.hp);
    }

    if (!definition.onHpSetSendEvent.empty()) {
        parentUnit.SendEvent(definition.onHpSetSendEvent);
    }
}

void SetHPBehavior::SetBoardVulnerable(bool vulnerable) {
    ViewEvents::SetBoardCanTakeDamage(GetTargetBoard(), vulnerable);
}

void SetHPBehavior::OnEvent(std::string_view eventName) {
    // Only the first matching name acts. Here no damage is known, so damageToHP adds 0.
    if (eventName == definition.setEvent) {
        SetHP(0);
    } else if (eventName == definition.setBoardVulnerableEvent) {
        SetBoardVulnerable(true);
    } else if (eventName == definition.setBoardInvulnerableEvent) {
        SetBoardVulnerable(false);
    }
}

std::optional<AttackResult> SetHPBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    if (definition.onDamage) {
        // Capped at the unit's strength before the hit lands: 8 damage on strength 5 counts as 5.
        SetHP(std::min(parentUnit.GetStrength(), damageProperties.damage));
    }
    return std::nullopt;
}

void WeakSpotBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, skill, health, damageMultiplier, damageMultiplierFontSize, damageMultiplierColor,
                critResistant);
}

void WeakSpotBehaviorDefinition::Expose(ObjectPopulator& populator) {
    UnitBehaviorDefinition::Expose(populator);
    GRIX_FIELDS(populator, skill, critResistant);
}

WeakSpotBehavior::WeakSpotBehavior(Definition populated, Unit& unit) : DefinedBehavior(std::move(populated), unit) {
    unit.view->SetUnitStatusMode(UnitStatusDisplayMode::Multiplier);
    unit.view->SetInvulnerableStatusForceActive(true);
    unit.view->ForceUpdateUnitStatus();
}

void WeakSpotBehavior::FixedUpdate() {
    // The display drops the fraction: 2.5 shows as 2, though Damage multiplies by 2.5.
    parentUnit.view->SetUnitStatusMultiplierValue(TruncateToInt(definition.damageMultiplier));
}

std::optional<AttackResult> WeakSpotBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    // The crit part is taken off first: 12 damage with 2 crit at 2.5 gives 25.
    const float baseDamage = static_cast<float>(damageProperties.damage - damageProperties.critDamage);
    const int strength = TruncateToInt(definition.damageMultiplier * baseDamage);
    if (definition.skill != nullptr) {
        parentUnit.board.skillHelper.CreateSkill(std::make_shared<SkillData>(definition.skill, 0, std::nullopt, 0, -1),
                                                 SkillProperties(parentUnit, strength, 0, 0, 0, std::nullopt, 0, -1));
    }

    // Filled by hand, so no block is rolled. `damage` holds the multiplied amount,
    // usedDamageFromAttack the hit's original one.
    AttackResult result;
    result.damageId = damageProperties.damageId;
    result.damage = strength;
    result.usedDamageFromAttack = damageProperties.damage;
    result.pointOfImpact = damageProperties.pointOfImpact;
    // The threshold lies just under 2, so 2 itself counts as doubled and 1.5 does not.
    result.isDoubled = definition.damageMultiplier > kDoubledMultiplier;
    return result;
}

void WallSmashHitBoxBehaviorDefinition::Describe(Archive& archive) {
    UnitBehaviorDefinition::Describe(archive);
    GRIX_FIELDS(archive, lowReward, mediumReward, highReward, lowRewardRange, mediumRewardRange, highRewardRange);
}

WallSmashHitBoxBehavior::WallSmashHitBoxBehavior(Definition populated, Unit& unit)
    : DefinedBehavior(std::move(populated), unit), myBoard(unit.board), gridSize(unit.board.size()) {
    // Leaves the board at 1 hit point: at 40 it deals 39. Hits then build it up again.
    DealToBoard(myBoard, myBoard.GetHp() - 1);
}

// Only the upper ends of the low and medium ranges decide, so they must ascend. With 10 and 20,
// damage 10 is low, 11 medium and 21 high.
const UnitType* WallSmashHitBoxBehavior::ChooseReward(int damage) const {
    if (damage <= definition.lowRewardRange.y) {
        return definition.lowReward;
    }
    if (damage <= definition.mediumRewardRange.y) {
        return definition.mediumReward;
    }
    return definition.highReward;
}

void WallSmashHitBoxBehavior::SpawnReward(int damage) {
    std::vector<Vector2i> freeCells;
    for (int x = 0; x < gridSize.x; ++x) {
        for (int y = 0; y < gridSize.y; ++y) {
            if (!myBoard.HasUnitInSlot({x, y})) {
                freeCells.emplace_back(x, y);
            }
        }
    }
    // A full board gives no reward; leaving here also keeps the draw below from an empty range.
    if (freeCells.empty()) {
        return;
    }

    const Vector2i cell =
        freeCells[static_cast<size_t>(myBoard.GetGameRandom().Next(static_cast<int>(freeCells.size())))];
    // A null reward spawns nothing, though the random number has been drawn by then.
    if (const UnitType* reward = ChooseReward(damage)) {
        myBoard.SpawnUnit(cell, *reward, UnitForm::Base);
    }
}

std::optional<AttackResult> WallSmashHitBoxBehavior::Damage(DamageProperties& damageProperties, int /*source*/) {
    const AttackResult result(damageProperties, &parentUnit.RequireState(), parentUnit.GetGameRandom());
    SpawnReward(result.damage);

    // The first hit adds one less: two hits of 6 add 5, then 6.
    parentUnit.AddStrength(isHit ? result.damage : result.damage - 1);
    isHit = true;
    parentUnit.view->TriggerAnimation("Hit");
    // Negated, so the hit heals the board by the damage left after the block.
    DealToBoard(myBoard, -result.damage);
    return result;
}

}  // namespace grix
