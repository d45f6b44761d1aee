#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/math/Vector2i.h"

namespace grix {

class Board;
class IRandomIntGenerator;
class Unit;
struct SkillDefinition;
struct UnitStats;

/// What the scripted bosses share.
namespace BossUtil {

/// Gives the unit this one skill; a delay of 0 or more becomes its countdown, -1 keeps the countdown. Null clears it.
void SetSkill(Unit& unit, const SkillDefinition* skill, int delay);

/// Casts an extra skill with the unit's current stats, after the skill that is running, if any.
void UseSkillQueued(Unit& unit, const SkillDefinition& skill, int rank, std::vector<Vector2i> targets);

/// The id under which a name reaches the unit's view and its hit boxes: the same for the same name on every device.
int HashName(std::string_view name);

/// The free cells of the area on the board, bounds included, x outer and y inner.
std::vector<Vector2i> FreeCells(const Board& board, int minX, int maxX, int minY, int maxY);

/// How many hearts share a drained amount: a draw between the designed bounds, each cut to the free cells there are.
int DrawHeartCount(IRandomIntGenerator& random, int freeCells, int minHearts, int maxHearts);

/// Shares `total` among `count` hearts: each gets its part, and the rest goes a point at a time to drawn hearts.
std::vector<int> ShareAmongHearts(IRandomIntGenerator& random, int total, int count);

/// The phase (0 to 2) that turns or the board's hit points call for, by the world 3 boss's rule: turn counts first,
/// then the hit-point fractions. None when no test holds.
std::optional<int> PhaseByRule(int turnCounter, int turnsUntilPhase2, int turnsUntilPhase3, int hp, int initialHP,
                               float phase2HPFraction, float phase3HPFraction);

/// The stats that a level rescale gives a boss, without resetting a running charge: the strength is added, the
/// countdown kept, and the spell power kept when `keepSpellPower`.
void ApplyNewStats(Unit& unit, UnitStats newStats, bool keepSpellPower);

}  // namespace BossUtil

}  // namespace grix
