#pragma once

#include "battle/definitions/BattleEnums.h"
#include "core/math/Vector2i.h"

namespace grix {

class IRandomIntGenerator;
struct GameLogicConfig;
struct SkillDefinition;
struct UnitType;
struct WaveItem;

/// The small rules of ranks, luck and the board that battles and menus share.
namespace UnitCalculator {

/// The ranks at which a creature gets its two abilities.
inline constexpr int kSpellUnlockRank = 1;
inline constexpr int kAttackUnlockRank = 2;

bool IsAbilityUnlockedAtRank(int rank, UnitAbility ability);
/// The rank of a skill for a unit of this rank; never above the skill's highest, when the skill is given.
int GetAttackRank(int unitRank, const SkillDefinition* attack = nullptr);
int GetSpellRank(int unitRank, const SkillDefinition* spell = nullptr);

/// How likely a lucky roll is to give `index + 1` successes.
int GetBonusWeight(int index);
/// The luck roll: nothing, or from 1 to `rolls` successes. Draws once when `luck` is above 0, and again on success.
int GetNumSuccessfulRolls(int rolls, int luck, IRandomIntGenerator& random);

int GetPopulationCost(UnitForm form, const GameLogicConfig& config);
int GetSpawnCost(const UnitType& type, const GameLogicConfig& config);
/// The type's designed size, else that of the form.
Vector2i GetSize(const UnitType* type, UnitForm form);
Vector2i GetSpawnSize(const UnitType& type);
/// (0, 0) for an empty placement.
Vector2i GetSpawnSize(const WaveItem* waveItem);
/// Walls sort in front of charging units, and those in front of the rest.
int GetSortOrder(bool isWall, bool isCharging, int y, int sortValue);
bool FormIsAttacking(UnitForm form);

}  // namespace UnitCalculator
}  // namespace grix
