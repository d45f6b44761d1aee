/*
 * Casts a follow-up skill when the current split starts, hits or touches cells. Hits on units and
 * on the baseline meet in CastFromHit, touches go through OnTouch, and both ask ShouldDoIt for
 * each cell before DoIt builds the properties. Each follow-up gets a reduced copy of the split's
 * values, which is what makes a chain run out. Cast counts what was made, and HasBudget holds that
 * count against the limit.
 */
#include "battle/skills/behaviors/CreateSkillBehavior.h"

#include "battle/board/Board.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/definitions/UnitRules.h"
#include "battle/skills/SkillHelper.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

// The limit is fixed when the split is made, so evolve spent later does not change it. Without
// stats the definition's own limit holds.
CreateSkillBehavior::CreateSkillBehavior(Definition populated, SkillInstance& skill)
    : DefinedSkillBehavior(std::move(populated), skill),
      maxTimes(definition.evolveMaxTimes && skill.properties.skillStats ? skill.properties.skillStats->evolve
                                                                        : definition.maxTimes) {}

void CreateSkillBehavior::OnStart(const CellList&, Board&) {
    // There is no unit or hit yet, so a condition on a kill, a crit or a tag fails here.
    if (definition.onStart && ShouldDoIt(nullptr, nullptr)) {
        // Goes past DoIt, so the copied start position, source view and override targets stay as
        // they are.
        Cast(MakeReducedProperties(), GetListToShare());
    }
}

void CreateSkillBehavior::OnHit(const CellList& targets, Board& board, HitResult& hitResult, Vector2i sourcePosition) {
    CastFromHit(targets, board, &hitResult, sourcePosition);
}

void CreateSkillBehavior::OnBaselineHit(int column, Board& board) {
    const Vector2i cell = board.GetBaselinePosition(column);
    // No hit result exists for the baseline, so a follow-up that needs a crit is not cast from it.
    CastFromHit({cell}, board, nullptr, cell);
}

void CreateSkillBehavior::CastFromHit(const CellList& targets, Board& board, const HitResult* hitResult,
                                      Vector2i sourcePosition) {
    const bool reactsToHits = definition.onHit || definition.onLastHit || definition.onKill || definition.onCrit;
    if (!reactsToHits || definition.onTouchIfNotATarget) {
        return;
    }

    // Fetched once, before the loop, so that all casts from this hit are given the same list.
    const SharedCellList previouslyTargeted = GetListToShare();
    for (const Vector2i cell : targets) {
        // Rows count from 0, so on a board of 5 rows a y of 5 or more is the baseline.
        const bool onBaseline = cell.y >= board.size().y;
        if (onBaseline && !board.BaselineIsTargetable()) {
            continue;
        }
        // ShouldDoIt stands first because it may draw luck; with the baseline test in front, the
        // number of draws would change.
        if (ShouldDoIt(board.GetUnit(cell), hitResult) && !(definition.ifIsNotAtBaseline && onBaseline)) {
            DoIt(cell, board, previouslyTargeted, sourcePosition);
        }
    }
}

void CreateSkillBehavior::OnTouch(const CellList& targets, Board& board) {
    if (!definition.onTouch && !definition.onTouchIfNotATarget) {
        return;
    }

    const SharedCellList previouslyTargeted = GetListToShare();
    for (const Vector2i cell : targets) {
        // Cells that are targets are passed over before ShouldDoIt, so they draw no luck.
        if (definition.onTouchIfNotATarget && Contains(skill.GetTargets(), cell)) {
            continue;
        }
        if (ShouldDoIt(nullptr, nullptr) && !(definition.ifIsNotAtBaseline && skill.enemyBoard.IsBaseline(cell))) {
            // A touch has no separate source, so the touched cell serves as both target and hit
            // source.
            DoIt(cell, board, previouslyTargeted, cell);
        }
    }
}

// Asked anew for each cell, since a cast for an earlier cell may have used up the limit.
bool CreateSkillBehavior::ShouldDoIt(const Unit* unit, const HitResult* hitResult) {
    // Rolled even when another condition fails: replays depend on the number of draws.
    const bool luckOk = LuckOk();
    return luckOk && HasBudget() && MatchesHit(unit, hitResult);
}

bool CreateSkillBehavior::HasBudget() const {
    const SkillProperties& properties = skill.properties;
    const std::optional<UnitAbilityStats>& stats = properties.skillStats;

    // With a reduction of 2, a spell power of 3 leaves 1 and may cast. The follow-up then has 1,
    // which would leave -1, so the chain ends there.
    if (definition.ifHasSpellPower && properties.spellPower - definition.spellPowerReduction < 1) {
        return false;
    }
    if (definition.ifHasStrength && properties.strength < 1) {
        return false;
    }
    if (definition.ifHasEvolve && (!stats || stats->evolve - definition.evolveReduction < 1)) {
        return false;
    }
    if (definition.ifHasSkillPower && (!stats || stats->power - definition.skillPowerReduction < 1)) {
        return false;
    }
    return maxTimes == 0 || times < maxTimes;
}

bool CreateSkillBehavior::MatchesHit(const Unit* unit, const HitResult* hitResult) const {
    // DealDamageSkillBehavior clears canContinue as it spends the attack, so the last hit can be
    // told only after the damage has been dealt.
    if (definition.onLastHit && skill.properties.canContinue) {
        return false;
    }
    if (definition.onKill && (unit == nullptr || !(unit->IsDying() || unit->IsDead()))) {
        return false;
    }
    if (definition.onCrit && (hitResult == nullptr || !hitResult->crit)) {
        return false;
    }
    // Without a tag to ask for, an empty cell matches too.
    return definition.onlyIfTargetHasTag <= UnitTags::None ||
           (unit != nullptr && unit->HasTag(definition.onlyIfTargetHasTag));
}

// Draws nothing unless the definition asks for luck and the skill has stats. One successful roll
// is enough.
bool CreateSkillBehavior::LuckOk() {
    if (!definition.onlyIfLucky) {
        return true;
    }

    const std::optional<UnitAbilityStats>& stats = skill.skillData.skillStats;
    return stats && UnitCalculator::GetNumSuccessfulRolls(1, stats->luck, skill.gameRandom) > 0;
}

SharedCellList CreateSkillBehavior::GetListToShare() const {
    return definition.addTargetsToPreviouslyTargeted ? skill.GetPreviouslyTargeted() : ShareCells();
}

// The split's own values stay whole, so two cells of one hit both start from the same numbers: a
// power of 3 with a reduction of 1 gives each follow-up 2, not 2 and then 1.
SkillProperties CreateSkillBehavior::MakeReducedProperties() const {
    SkillProperties properties = skill.properties.Copy();
    if (properties.skillStats) {
        properties.skillStats->evolve -= definition.evolveReduction;
        properties.skillStats->power -= definition.skillPowerReduction;
    }
    properties.spellPower -= definition.spellPowerReduction;
    properties.direction = definition.direction;
    return properties;
}

void CreateSkillBehavior::DoIt(Vector2i target, const Board& board, SharedCellList previouslyTargeted,
                               Vector2i hitSourcePosition) {
    SkillProperties properties = MakeReducedProperties();
    // Targets forced on this split are not handed on to the follow-up.
    properties.overrideTargets = nullptr;
    properties.startPosition =
        CoordinateConverter::BoardToGame(definition.hitSourceAsStartPosition ? hitSourcePosition : target, board);

    // For a target at (2, 3) hit from (0, 1), the source becomes (2, 3), or (0, 3) with the
    // source's column. With only hitSourceAsStartPosition it is (0, 1), and with neither the
    // copied source stays.
    if (definition.targetAsSourcePosition) {
        properties.sourcePosition = {definition.butSourceAsSourceColumn ? hitSourcePosition.x : target.x, target.y};
    } else if (definition.hitSourceAsStartPosition) {
        properties.sourcePosition = hitSourcePosition;
    }
    if (!definition.keepSourceView) {
        properties.sourceView = nullptr;
    }
    if (const Unit* unit = board.GetUnit(target); unit != nullptr && definition.sourceSizeAsTargetSize) {
        properties.overrideSize = unit->size();
    }

    Cast(std::move(properties), std::move(previouslyTargeted));
}

void CreateSkillBehavior::Cast(SkillProperties properties, SharedCellList previouslyTargeted) {
    skill.friendlyBoard.skillHelper.CreateSkill(skill.MakeFollowUpData(definition.skill), std::move(properties),
                                                std::move(previouslyTargeted));
    ++times;
}

}  // namespace grix
