/*
 * Runs one split of a cast: it finds targets, waits out its delay and then lets a mover and a set
 * of behaviors play the hit out. Init must come first, since it picks the targets and creates the
 * mover and behaviors; Start follows from Init or from the FixedUpdate in which the delay ends.
 * OnHit, OnTouch, OnBaselineHit and OnDone pass an event on to the behaviors in list order. Hits
 * are also recorded in the list shared with the cast and reported to the caster and the units
 * struck.
 */
#include "battle/skills/SkillInstance.h"

#include "battle/board/Board.h"
#include "battle/definitions/UnitRules.h"
#include "battle/skills/Skill.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/behaviors/SkillBehaviorFactory.h"
#include "battle/skills/movers/SkillMoverFactory.h"
#include "battle/skills/movers/TargetedProjectileSkillMover.h"
#include "battle/units/Unit.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/ZTLogger.h"

namespace grix {

// The properties parameter is moved into the member early on, so later initialisers read it
// through this->properties. They also rely on the order in which the members are declared.
SkillInstance::SkillInstance(Skill& skill, SkillProperties properties)
    : skill(skill),
      skillData(*skill.data),
      properties(std::move(properties)),
      friendlyBoard(Required(this->properties.source).board),
      enemyBoard(GetCaster().otherBoard),
      targetBoard(Skill::GetTargetBoard(Required(skillData.targeting), this->properties)),
      gameRandom(skill.gameRandom),
      targets(ShareCells()),
      targetedArea(this->properties.overrideTargetedArea ? this->properties.overrideTargetedArea : ShareCells()),
      delay(skillData.startDelay + this->properties.splitDelay),
      damageNextHit(DamageProperties()) {}

SkillInstance::~SkillInstance() = default;

void SkillInstance::Init(SkillMoverFactory& moverFactory) {
    const SkillTargetingData& targeting = *skillData.targeting;

    // Drawn before targeting, which may draw too, so the order must stay. One value from 0 to 99
    // serves all behaviors, which lets their ranges exclude each other: with one active below 30
    // and another from 30 up, exactly one passes this test.
    randomValue = gameRandom.Next(100);
    targets = Skill::CalculateTargets(skillData, properties, skill, *targetedArea);
    // A split that has nothing to aim at ends here, without mover or behaviors, and its delay
    // never holds the cast up.
    if (targets->empty() && !targeting.canStartSkillWithoutTargets) {
        hasTargets = false;
        forceDone = true;
        return;
    }

    const TargetSize size = targeting.targetSize.GetSize(properties.source, properties.skillStats);
    mover = moverFactory.CreateSkillMover(targeting.mover, targeting.data, *this, size);
    // Recorded before the start, so later splits of the cast can take these cells into account
    // even while this one still waits.
    AddRange(*skill.previouslyTargeted, *targets);
    // Without a mover the split counts as done and Start does nothing.
    if (mover == nullptr) {
        ZTLogger::LogError("Skill could not create mover, are you missing a mapping in mover factory?");
    }

    // The behaviors have to exist before Start, which may follow at once and calls them.
    CreateBehaviors();
    if (delay <= 0) {
        Start();
    }
}

void SkillInstance::CreateBehaviors() {
    for (const SkillBehaviorWrapper& wrapper : skillData.behaviors) {
        if (!IsActive(wrapper)) {
            continue;
        }

        if (std::unique_ptr<SkillBehavior> behavior = SkillBehaviorFactory::Get().CreateBehavior(wrapper, *this)) {
            behaviors.push_back(std::move(behavior));
        } else {
            ZTLogger::LogError("Skill could not create behavior \"{}\", are you missing a mapping in behavior factory?",
                               wrapper.definition->Name());
        }
    }
}

bool SkillInstance::IsActive(const SkillBehaviorWrapper& wrapper) const {
    if (wrapper.definition == nullptr) {
        return false;
    }

    const int rank = properties.sourceUnitRank;
    // With a requirement of 2 and disableAtRank 4, the behavior is active at ranks 2 and 3. A
    // disableAtRank below 1 switches nothing off.
    if (rank < wrapper.rankRequirement || (wrapper.disableAtRank >= 1 && rank >= wrapper.disableAtRank)) {
        return false;
    }
    // What a rank unlocks is part of the ability, and a locked ability has a negative level.
    if (wrapper.rankRequirement >= 1 && skillData.abilityLevel < 0) {
        return false;
    }
    // The lower bound is included and the upper one is not.
    if (randomValue < wrapper.activeIfRandomAtLeast || randomValue >= wrapper.activeIfRandomBelow) {
        return false;
    }
    if (properties.disableSecondaryEffects &&
        typeid(*wrapper.definition) != typeid(DealDamageSkillBehaviorDefinition)) {
        return false;
    }

    if (!properties.skillStats) {
        return true;
    }
    const bool belowLuck = randomValue < properties.skillStats->luck;
    // With luck 40, a value of 39 is below and 40 is not. A behavior with neither flag is active
    // both ways, and one with both flags is never active here.
    return belowLuck ? !wrapper.activeIfRandomAtLeastLuck : !wrapper.activeIfRandomBelowLuck;
}

void SkillInstance::Start() {
    if (mover == nullptr) {
        return;
    }

    // A copy, since whatever stops the split empties its list.
    const CellList startTargets = *targets;
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        behavior->OnStart(startTargets, targetBoard);
    }
    // The mover starts last, so the behaviors have had their OnStart before any hit it causes.
    mover->OnStart();
}

void SkillInstance::FixedUpdate() {
    if (delay > 0) {
        delay -= Fix64Constants::fixedDeltaTime;
        // The tick that ends the delay starts the split and then goes on to update it as well.
        if (delay <= 0) {
            Start();
        }
    }

    if (mover == nullptr) {
        return;
    }
    // Also runs while the delay lasts, so a mover can be updated before its OnStart.
    mover->FixedUpdate();
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        behavior->FixedUpdate();
    }
}

bool SkillInstance::IsDone() const {
    return forceDone || mover == nullptr || mover->IsDone();
}

void SkillInstance::Stop(bool skillDone) {
    if (mover != nullptr) {
        mover->Stop(skillDone);
    }
}

void SkillInstance::Destroy() {
    // Makes IsDone true whatever the mover says; the mover itself is kept.
    forceDone = true;
    behaviors.clear();
}

HitResult SkillInstance::OnHit(const CellList& hitTargets, Board& board, Vector2i hitSourcePosition) {
    HitResult hitResult;
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        const int maxActivations = behavior->baseDefinition().maxOnHitActivations;
        // numHits counts the hits of the split so far. A limit of 2 lets the behavior act on the
        // first two, and a limit below 1 means no limit.
        if (maxActivations < 1 || numHits < maxActivations) {
            // The behaviors share one hitResult, so a later one sees what an earlier one wrote.
            behavior->OnHit(hitTargets, board, hitResult, hitSourcePosition);
        }
    }
    AddRange(*skill.previouslyTargeted, hitTargets);
    ++numHits;

    GetCaster().OnSkillHit(skill, hitTargets, board, !properties.canContinue);
    for (const Vector2i cell : hitTargets) {
        // Looked up after the behaviors and the caster have acted, so a cell may hold no unit by
        // now.
        if (Unit* unit = board.GetUnit(cell)) {
            unit->WasHitBySkill(*this);
        }
    }
    return hitResult;
}

// A touch does not count as a hit: numHits and the previously targeted cells stay as they are.
void SkillInstance::OnTouch(const CellList& touched, Board& board) {
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        behavior->OnTouch(touched, board);
    }
    GetCaster().OnSkillTouch(skill, touched, board);
}

void SkillInstance::OnBaselineHit(int column, Board& board) {
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        behavior->OnBaselineHit(column, board);
    }
}

void SkillInstance::OnDone() {
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        behavior->OnDone();
    }
}

const DamageProperties* SkillInstance::GetDamageNextHit(Unit* target, Vector2i targetPos) {
    // Clears the last answer. The returned pointer leads to this member, so its content changes
    // with the next call.
    damageNextHit.reset();
    for (const std::unique_ptr<SkillBehavior>& behavior : behaviors) {
        // Every behaviour is asked, since asking is what has it roll.
        const DamageProperties& answer = behavior->GetDamageNextHit(target, targetPos);
        // The first answer with damage of at least 1 is kept: 0, 4 and 7 give 4. If none reaches
        // 1, the last answer stands.
        if (!damageNextHit || damageNextHit->damage < 1) {
            damageNextHit = answer;
        }
    }
    // Null when the split has no behaviors.
    return damageNextHit ? &*damageNextHit : nullptr;
}

const SharedCellList& SkillInstance::GetPreviouslyTargeted() const {
    return skill.previouslyTargeted;
}

bool SkillInstance::MovesAsTargetedProjectile() const {
    // A null mover makes the cast yield null, so the answer is false.
    return dynamic_cast<const TargetedProjectileSkillMover*>(mover.get()) != nullptr;
}

bool SkillInstance::MeetsStatsRequired(const UnitAbilityStats& statRequirement,
                                       const std::optional<UnitAbilityStats>& stats) {
    // A cast without stats passes whatever is required.
    return !stats || stats->MeetsRequired(statRequirement);
}

// Draws anew on each call, apart from the randomValue fixed in Init.
int SkillInstance::RollLuck() {
    const UnitAbilityStats stats = GetSkillStats();
    return UnitCalculator::GetNumSuccessfulRolls(stats.roll, stats.luck, gameRandom);
}

int SkillInstance::GetCritChanceAgainst(const Unit* target) const {
    const std::optional<AttackModifier> modifier = target != nullptr ? target->GetAttackModifier() : std::nullopt;
    // The target's modifier is added for this query alone; the stored chance does not change.
    return properties.critChance + (modifier ? modifier->increasedCritChance : 0);
}

std::shared_ptr<SkillData> SkillInstance::MakeFollowUpData(const SkillDefinition* definition) const {
    // Rank, stats and ability level carry over to the follow-up skill, but the source unit's rank
    // is not passed on.
    return std::make_shared<SkillData>(definition, skillData.rank, skillData.skillStats, skillData.abilityLevel);
}

}  // namespace grix
