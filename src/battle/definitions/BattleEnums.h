#pragma once

#include <cstddef>

#include "base/Enum.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitEnums.h"

// The vocabulary that all parts of a battle share. Replays and the server see these numbers: they must not change.
namespace grix {

GRIX_ENUM(Side, Enemy, Player);

constexpr Side Opposite(Side side) {
    return side == Side::Player ? Side::Enemy : Side::Player;
}

/// `Base` is an unmatched unit. `Column`, `TorL` and `Large2x2` are the forms that charge an attack.
GRIX_ENUM(UnitForm, Invalid, Base, Wall, Column, TorL, Large2x2);

GRIX_FLAGS(UnitTags, None = 0, Boss = 1, Construct = 2, Wall = 4, Weakspot = 8, CannotTransferDamage = 16, HasHead = 32,
           Permanent = 64, Fortification = 128);

/// The occasions on which a unit's skills fire. `AfterAttackDelay` is the main attack, at the end of the countdown.
GRIX_ENUM(AttackTrigger, AfterAttackDelay, OnAttackForm, OnWallForm, OnFuse, OnEndTurn, OnDeath, OnWallDeath, Kamikaze,
          OnDamageTaken, OnDeathByTargetedSkill, OnAfterAttackDeath, OnEndTurnBeforeAttacks);
inline constexpr size_t kNumAttackTriggers = ToInt(AttackTrigger::OnEndTurnBeforeAttacks) + 1;

GRIX_ENUM(BoardDirection, Forward, Back, Left, Right, None);

GRIX_FLAGS(BuffTypes, Buff = 1, Debuff = 2, Dot = 4, Aura = 8);

/// A buff's stacking key, and the mask by which skills pick buffs. `None` is a bit like any other; the empty mask is
/// `BuffGroup{}`.
GRIX_FLAGS(BuffGroup, None = 1, StrengthBuff = 2, StrengthDebuff = 4, CritBuff = 8, CritDebuff = 16, BlockBuff = 32,
           BlockDebuff = 64, SkillBuff = 128, AbsorbBuff = 256, Dot = 512, Taunt = 1024, Aura = 2048,
           TransferDamage = 4096, AttackStrength = 8192, Resistance = 16384, SetForm = 32768, GrowthBuff = 65536,
           DieBuff = 131072);

GRIX_ENUM(TileEffectType, Damage, Stun);

/// As an argument, `None` asks for the result to be decided.
GRIX_ENUM(ResultType, Victory, Defeat, Continue, None);
GRIX_ENUM(ResultReason, HpAtZero, TargetsKilled, NoMoreTurns, PlayerQuit, None);

/// What the number plate of a unit shows.
GRIX_ENUM(UnitStatusDisplayMode, None, Strength, Wall, SpellPower, SpellPowerBig, Multiplier);

/// How an effect that a unit triggers is played.
GRIX_ENUM(EffectType, OneShot, Stoppable, Singleton);

}  // namespace grix
