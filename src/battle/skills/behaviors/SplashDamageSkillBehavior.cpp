/*
 * Spreads a hit to the cells around its targets. OnHit first records what was struck directly,
 * then walks the offsets of the chosen shape around each target. Covers decides whether a cell
 * belongs to the splash, and Hit applies a skill or damage there, and a buff if there is one. A
 * Splash object carries the shared hit id, the units already dealt with and the avoided losses
 * from cell to cell, so the order of the cells can influence the outcome.
 */
#include "battle/skills/behaviors/SplashDamageSkillBehavior.h"

#include <algorithm>
#include <cstdlib>

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

/// Whether no target is nearer to the cell than `distance`.
bool IsClosestDistance(Vector2i cell, int distance, const CellList& targets) {
    // A cell at distance 2 from one target and 1 from another is refused for the first and
    // accepted for the second, so it takes the smaller loss. Equal distances pass for both.
    return std::ranges::none_of(
        targets, [&](Vector2i target) { return CellAreas::GetManhattanDistance(cell, target) < distance; });
}

}  // namespace

void SplashDamageSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult&, Vector2i) {
    // The flag must already be up to date here, so a behaviour that spends the split has to run
    // its OnHit before this one.
    if (definition.finalHit && skill.properties.canContinue) {
        return;
    }

    Splash splash{.board = board, .hitId = DamageProperties::NextHitId()};
    // All targets are recorded before any splash is dealt. Otherwise the splash of one target
    // could damage a neighbour that was itself hit directly.
    for (const Vector2i target : targets) {
        if (const Unit* unit = board.GetUnit(target)) {
            AddUnique(splash.alreadyHit, unit);
        }
        splash.didHitBaseline |= board.IsBaseline(target);
    }

    const CellList offsets = GetOffsets();
    for (const Vector2i target : targets) {
        for (const Vector2i offset : offsets) {
            // The larger of the two axis offsets counts, so a diagonal neighbour is at distance 1,
            // not 2.
            const int distance = std::max(std::abs(offset.x), std::abs(offset.y));
            if ((distance > 0 || definition.hitsMainTarget) && Covers(target + offset, distance, targets, board)) {
                Hit(splash, target + offset, distance);
            }
        }
    }
}

void SplashDamageSkillBehavior::OnBaselineHit(int, Board&) {
    skill.properties.canContinue = false;
}

CellList SplashDamageSkillBehavior::GetOffsets() const {
    const std::optional<UnitAbilityStats>& stats = skill.properties.skillStats;
    const int radius = definition.evolveRadius && stats ? stats->evolve : definition.radius;

    switch (definition.splash) {
        case SplashType::Row:
            // With a radius of 2 this is 5 cells wide, from -2 to 2.
            return CellAreas::Of({-radius, 0}, {2 * radius + 1, 1});
        case SplashType::Column:
            return CellAreas::Of({0, 0}, {1, radius + 1});
        case SplashType::Square:
            // The division rounds toward zero. A radius of 2 gives -1 to 1 on both axes, while a
            // radius of 1 gives 0 to 1, which is not centred on the target.
            return CellAreas::Of({-radius / 2, -radius / 2}, {radius + 1, radius + 1});
        case SplashType::RowAndColumn:
            return CellAreas::Of({-radius, 0}, {2 * radius + 1, radius + 1});
    }
    return {};
}

bool SplashDamageSkillBehavior::Covers(Vector2i cell, int distance, const CellList& targets, const Board& board) const {
    switch (definition.splash) {
        case SplashType::Square:
            // Target cells are left out here, so for a square hitsMainTarget makes no difference.
            return skill.targetBoard.Contains(cell) && !Contains(targets, cell);
        case SplashType::RowAndColumn:
            return board.Contains(cell);
        default:
            return IsClosestDistance(cell, distance, targets);
    }
}

void SplashDamageSkillBehavior::Hit(Splash& splash, Vector2i cell, int distance) {
    // The roll comes before the unit is recorded. A unit spared by a failed roll can still be hit
    // when the splash of another target reaches it.
    if (definition.luckChanceToActivate &&
        UnitCalculator::GetNumSuccessfulRolls(1, skill.GetSkillStats().luck, skill.gameRandom) < 1) {
        return;
    }

    Unit* unit = splash.board.GetUnit(cell);
    const bool firstHit = !Contains(splash.alreadyHit, unit);
    AddUnique(splash.alreadyHit, unit);

    if (definition.useSplashSkill) {
        if (firstHit) {
            CastSplashSkill(cell);
        }
    } else if (unit != nullptr) {
        // Damage is created only for a first hit, so a repeat makes no rolls and uses up no
        // avoided loss.
        if (auto damage = firstHit ? CreateDamage(splash, cell, distance) : std::nullopt) {
            unit->Damage(*damage);
        }
    } else if (definition.canHitBaseline && !splash.didHitBaseline && splash.board.IsBaseline(cell)) {
        // Reached only for a baseline cell without a unit, and only if no target lay on the
        // baseline itself.
        if (auto damage = CreateDamage(splash, cell, distance)) {
            splash.board.HitBaseline(*damage);
        }
    }

    // The splash skill may have taken the unit out of play.
    if (definition.splashBuff != nullptr && unit != nullptr && unit->active) {
        // Not tied to the first hit, so a unit that takes no splash damage can still get the buff.
        SkillProperties properties = skill.properties.Copy();
        properties.overrideTargets = nullptr;
        skill.friendlyBoard.skillHelper.CreateBuff(*definition.splashBuff, *unit, properties);
    }
}

void SplashDamageSkillBehavior::CastSplashSkill(Vector2i cell) {
    SkillProperties properties = skill.properties.Copy();
    // The follow-up skill is aimed at this one cell, whatever the split itself was aimed at.
    properties.overrideTargets = ShareCells({cell});
    skill.friendlyBoard.skillHelper.CreateSkill(skill.MakeFollowUpData(definition.splashSkill), std::move(properties));
}

std::optional<DamageProperties> SplashDamageSkillBehavior::CreateDamage(Splash& splash, Vector2i cell, int distance) {
    const int critChance = skill.GetCritChanceAgainst(splash.board.GetUnit(cell));
    const bool canCrit =
        critChance >= 1 && !splash.board.IsBaseline(cell) && !definition.skillPowerDamage && !definition.evolveDamage;
    // The draw is made only when a crit is possible. With a chance of 30, a draw below 30 is a
    // crit.
    const bool crit = canCrit && skill.gameRandom.Next(100) < critChance;

    const UnitAbilityStats stats = skill.GetSkillStats();
    // A negative fixed damage counts as 0 and does not weaken the other parts.
    int damage = std::max(definition.fixedDamage, 0);
    damage += definition.strengthDamage ? skill.properties.strength : 0;
    damage += definition.spellPowerDamage ? skill.properties.spellPower : 0;
    damage += definition.skillPowerDamage ? stats.power : 0;
    damage += definition.evolveDamage ? stats.evolve : 0;
    damage -= RollReduction(splash, distance);

    // Luck is added after the loss and can bring a hit back. A strength of 3 with a loss of 4
    // stands at -1, and a luck of 2 makes it 1.
    const int luck = definition.rollForExtraDamage ? skill.RollLuck() : 0;
    damage += luck;
    if (damage < 1) {
        return std::nullopt;
    }

    DamageProperties rolled = DamageProperties::Rolled(damage, crit, definition.strengthDamage,
                                                       skill.properties.damageSource, cell, luck, false);
    rolled.hitId = splash.hitId;
    return rolled;
}

int SplashDamageSkillBehavior::RollReduction(Splash& splash, int distance) {
    // At distance 3, with a start distance of 1 and 2 lost per step, the loss is 4.
    const int loss = std::max(0, distance - definition.reductionStartDistance) * definition.damageReductionPerDistance;
    if (loss < 1 || !definition.rollToSkipReduction) {
        return loss;
    }

    if (skill.gameRandom.Next(100) <= skill.GetSkillStats().luck) {
        ++splash.avoidReduction;
    }
    // Successes beyond the loss cancel it, and no more: the splash never hits harder than the hit itself.
    return std::max(0, loss - splash.avoidReduction);
}

}  // namespace grix
