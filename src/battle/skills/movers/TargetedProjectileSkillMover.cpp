/*
 * Moves a projectile to the centre of its targets by raising a fraction of the way from 0 to 1,
 * and hits them all when it gets to 1. OnStart has to come first; after that each tick adds to the
 * fraction, sends one warning near the end and then the hit. At instant speed the fraction is 1
 * from the constructor on, and OnStart does both itself.
 */
#include "battle/skills/movers/TargetedProjectileSkillMover.h"

#include <algorithm>
#include <utility>

#include "battle/board/Board.h"
#include "battle/flow/GameEvents.h"
#include "battle/skills/SkillHelper.h"
#include "battle/skills/SkillInstance.h"
#include "battle/skills/targeting/CellAreas.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"

namespace grix {

namespace {

constexpr int kInstantSpeed = 10;

/// The middle of the targets, each unit counting with all of its cells.
Fix64Vector2 GetCenterOfUnits(const CellList& targets, const Board& board) {
    CellList cells;
    for (const Vector2i target : targets) {
        if (const Unit* unit = board.GetUnit(target)) {
            // A 2x2 unit that is targeted by one cell weighs in with four. Adding uniquely keeps a
            // unit that is targeted by several cells from counting more than once.
            AddRangeUnique(cells, CellAreas::Of(unit->GetPosition(), unit->size()));
        } else {
            AddUnique(cells, target);
        }
    }
    return SkillHelper::GetTargetCenter(cells, board);
}

}  // namespace

TargetedProjectileSkillMover::TargetedProjectileSkillMover(const TargetedProjectileSkillMoverDefinition& definition,
                                                           SkillInstance& skill, const TargetSize& targetSize,
                                                           GameEvents& gameEvents)
    : IProjectileSkillMover(skill, targetSize, gameEvents),
      targets(skill.targets),
      touchTargets(targets->empty() ? CellList() : CellAreas::Of(targets->front(), size)),
      fraction(skill.skillData.speed >= kInstantSpeed ? Fix64::One : Fix64::Zero),
      targetPosition(GetCenterOfUnits(*targets, skill.targetBoard)),
      startGamePosition(definition.targetAsStartPosition ? targetPosition : skill.properties.startPosition) {}

void TargetedProjectileSkillMover::OnStart() {
    isStarted = true;
    // FixedUpdate would never get to this hit, since IsDone is true as soon as an instant
    // projectile has started.
    if (!targets->empty() && fraction >= 1) {
        SendFaceWarning();
        Hit();
    }
}

void TargetedProjectileSkillMover::FixedUpdate() {
    if (stopped || !isStarted || IsDone()) {
        return;
    }

    // At speed 3 the fraction runs through 0.3, 0.6 and 0.9 to 1: the warning goes out in the
    // third tick and the hit in the fourth. The cap keeps the position from overshooting the
    // target.
    fraction = Fix64::Min(1, fraction + skill.skillData.speed * Fix64::OneTenth);
    if (fraction > Fix64::FromIntFraction(8, 10)) {
        SendFaceWarning();
    }
    if (fraction >= 1) {
        Hit();
    }
}

bool TargetedProjectileSkillMover::IsDone() const {
    // An empty list counts as done because that is how Stop ends the mover for good. Nothing is
    // done before the start, not even an instant projectile.
    return isStarted && (fraction >= 1 || targets->empty());
}

Fix64Vector2 TargetedProjectileSkillMover::GetPosition() const {
    return startGamePosition + (targetPosition - startGamePosition) * fraction;
}

void TargetedProjectileSkillMover::Stop(bool skillDone) {
    stopped = true;
    if (skillDone) {
        targets->clear();
    }
}

void TargetedProjectileSkillMover::SendFaceWarning() {
    if (std::exchange(hasSentFaceWarning, true)) {
        return;
    }

    // At speed 2 a tick covers a fifth of the way, which makes this one tick. A speed of 0 does
    // not get here to divide by, as its fraction stays at 0.
    const Fix64 ticksForLastFifth = Fix64::FromIntFraction(2, 10) / (skill.skillData.speed * Fix64::OneTenth);
    const float seconds = (ticksForLastFifth * Fix64Constants::fixedDeltaTime).ToFloat();
    const Board& board = skill.targetBoard;

    // Over a copy, here and in the hit: whoever hears of it may stop the skill, which empties the list.
    bool baselineWarned = false;
    for (const Vector2i target : CellList(*targets)) {
        if (target.y >= board.size().y) {
            if (!std::exchange(baselineWarned, true)) {
                gameEvents.SkillAboutToHit(skill, nullptr, target, seconds, GetPosition());
            }
        } else if (Unit* unit = board.GetUnit(target); unit != nullptr && !unit->IsEthereal()) {
            gameEvents.SkillAboutToHit(skill, unit, target, seconds, GetPosition());
        }
    }
}

void TargetedProjectileSkillMover::Hit() {
    Board& board = skill.targetBoard;
    skill.OnTouch(touchTargets, board);

    // The copy also keeps the back line test below working after OnHit, when the shared list may
    // already be empty.
    const CellList hitTargets = *targets;
    const HitResult result = skill.OnHit(hitTargets, board, skill.properties.sourcePosition);
    onHit(hitTargets, Vector3(), false, result.specialHit);

    onDone(std::ranges::any_of(hitTargets, [&](Vector2i target) { return target.y >= board.size().y; }));
    skill.OnDone();
}

}  // namespace grix
