/*
 * Holds stateless helpers for bosses: casting extra skills, picking cells, splitting amounts,
 * choosing phases and rescaling stats. Random draws come from the generator passed in, so callers
 * decide which sequence is used up. The heart helpers chain: the size of a free-cell list bounds
 * DrawHeartCount, whose result can serve as the count for ShareAmongHearts.
 */
#include "battle/behaviors/bosses/BossUtil.h"

#include <cstdint>

#include "battle/board/Board.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/flow/GrixRandom.h"
#include "battle/skills/SkillProperties.h"
#include "battle/units/Unit.h"
#include "content/units/UnitStats.h"

namespace grix::BossUtil {

void SetSkill(Unit& unit, const SkillDefinition* skill, int delay) {
    unit.SetActiveSkill(skill, delay, -1, std::nullopt, 0);
}

void UseSkillQueued(Unit& unit, const SkillDefinition& skill, int rank, std::vector<Vector2i> targets) {
    const SecuredUnitStats& stats = unit.GetUnitStats();
    SkillProperties properties(unit, stats.strength, stats.spellPower, stats.critChance, rank, std::nullopt, 0, -1,
                               skill.sourceOffset);
    // An empty list leaves overrideTargets unset instead of overriding with no cells.
    if (!targets.empty()) {
        properties.overrideTargets = ShareCells(std::move(targets));
    }
    properties.overrideAttackLocator = -1;
    properties.targetElement = UnitElement::NONE;
    unit.UseSkillInternal(std::make_shared<SkillData>(&skill, rank), std::move(properties), true, true);
}

int HashName(std::string_view name) {
    // FNV-1a over the bytes of the name.
    uint32_t hash = 2166136261U;
    for (const char character : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<uint8_t>(character);
        hash *= 16777619U;
    }
    return static_cast<int>(hash);
}

std::vector<Vector2i> FreeCells(const Board& board, int minX, int maxX, int minY, int maxY) {
    std::vector<Vector2i> cells;
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            // Contains comes first, so the requested area may overhang the board without GetUnit
            // being asked about a cell outside it.
            if (board.Contains({x, y}) && board.GetUnit(x, y) == nullptr) {
                cells.push_back({x, y});
            }
        }
    }
    return cells;
}

int DrawHeartCount(IRandomIntGenerator& random, int freeCells, int minHearts, int maxHearts) {
    // With bounds 2 to 5 and 3 free cells the draw gets 2 and 3; with 1 free cell both bounds
    // become 1.
    const int low = freeCells >= minHearts ? minHearts : freeCells;
    const int high = freeCells >= maxHearts ? maxHearts : freeCells;
    return random.Next(low, high);
}

std::vector<int> ShareAmongHearts(IRandomIntGenerator& random, int total, int count) {
    // No heart, no share: the points are lost rather than divided by nothing.
    if (count <= 0) {
        return {};
    }
    std::vector<int> shares(static_cast<size_t>(count), total / count);
    // For 11 points and 4 hearts each starts at 2 and 3 are left over. Every leftover point is
    // drawn separately, so one heart may take several; the sum stays 11.
    const int rest = total - count * (total / count);
    for (int point = 0; point < rest; ++point) {
        ++shares[static_cast<size_t>(random.Next(count))];
    }
    return shares;
}

std::optional<int> PhaseByRule(int turnCounter, int turnsUntilPhase2, int turnsUntilPhase3, int hp, int initialHP,
                               float phase2HPFraction, float phase3HPFraction) {
    // A turn limit below 1 switches its test off. The later phase is tested first, since a counter
    // past both limits would otherwise stop at 1.
    if (turnsUntilPhase3 >= 1 && turnCounter >= turnsUntilPhase3) {
        return 2;
    }
    if (turnsUntilPhase2 >= 1 && turnCounter >= turnsUntilPhase2) {
        return 1;
    }
    const float hitPoints = static_cast<float>(hp);
    // The bounds are inclusive: with 200 initial points and a fraction of 0.5, exactly 100 already
    // qualifies.
    if (hitPoints <= phase3HPFraction * static_cast<float>(initialHP)) {
        return 2;
    }
    if (hitPoints <= phase2HPFraction * static_cast<float>(initialHP)) {
        return 1;
    }
    return std::nullopt;
}

void ApplyNewStats(Unit& unit, UnitStats newStats, bool keepSpellPower) {
    // Strength goes in as a difference, so going from 5 to 8 adds 3; it is measured before
    // SetStats replaces the stats.
    unit.AddStrength(newStats.strength - unit.GetStrength(), {});
    newStats.attackDelay = unit.GetAttackDelay();
    if (keepSpellPower) {
        newStats.spellPower = unit.GetSpellPower();
    }
    unit.RequireState().SetStats(newStats);
}

}  // namespace grix::BossUtil
