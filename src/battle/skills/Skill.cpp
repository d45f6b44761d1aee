/*
 * Breaks a cast into splits and finds the cells they aim at. CreateSplits first has PlanSplits
 * settle the number of splits and any targets given to them, then builds and initialises the
 * SkillInstance objects in order. CalculateTargets serves both levels: the plan calls it when the
 * targets set the count, and the instances call it for their own aim. Splits share the
 * previouslyTargeted list and the random generator with the cast, so the order in which they are
 * made affects the outcome.
 */
#include "battle/skills/Skill.h"

#include <algorithm>

#include "battle/definitions/UnitRules.h"
#include "battle/skills/SkillInstance.h"
#include "battle/units/Unit.h"

namespace grix {

namespace {

/// The share of split `index` in what is left. The remainder is tested against all splits and not against those still
/// to come, so the shares can add up to more than the total. Replays depend on that.
int TakeShare(int& remaining, int index, int count) {
    // A total of 10 over 4 splits gives 3, 3, 2 and 3, which is 11, and leaves remaining at -1. A
    // total of 5 over 2 gives 3 and 2.
    const int share = remaining / (count - index) + (remaining % count != 0 ? 1 : 0);
    remaining -= share;
    return share;
}

}  // namespace

Skill::Skill(std::shared_ptr<SkillData> data, SkillProperties properties, SharedCellList previouslyTargeted,
             IRandomIntGenerator& gameRandom)
    : data(std::move(data)),
      properties(std::move(properties)),
      gameRandom(gameRandom),
      previouslyTargeted(previouslyTargeted != nullptr ? std::move(previouslyTargeted) : ShareCells()) {
    // The parameters have been moved from by now, so the check has to read the members.
    Require(this->data != nullptr && this->properties.source != nullptr, "a cast has a skill and a caster");
}

Skill::~Skill() = default;

void Skill::CreateSplits(SkillMoverFactory& moverFactory) {
    if (data->definition == nullptr) {
        return;
    }

    const SplitPlan plan = PlanSplits();
    // Without splits nothing else would keep the cast from being done at once, so it waits out the
    // start delay itself.
    if (plan.count == 0 && data->targeting->canStartSkillWithoutTargets) {
        zeroInstanceDelay = data->startDelay;
    }

    const SkillSplits& splits = *data->splits;
    int strengthLeft = properties.strength;
    int spellPowerLeft = properties.spellPower;
    for (int i = 0; i < plan.count; ++i) {
        SkillProperties split = properties.Copy();
        // Lucky splits come last: with 5 splits of which 2 are lucky, indexes 3 and 4 are marked.
        split.luckyResult = i >= plan.count - plan.luckyCount;
        // The first split gets no extra delay, and the fourth waits three times delayBetween on
        // top of the start delay.
        split.splitDelay = i * splits.delayBetween;
        if (!plan.targets.empty()) {
            split.overrideTargets = ShareCells({plan.targets.at(i)});
            // The area found while planning belongs to the whole cast, so the first split carries
            // it and the others start with an empty one.
            split.overrideTargetedArea = i == 0 ? plan.targetedArea : nullptr;
        }
        // Without division each split keeps the full strength that Copy gave it; the same goes for
        // spell power below.
        if (splits.divideStrength) {
            split.strength = TakeShare(strengthLeft, i, plan.count);
        }
        if (splits.divideSpellPower) {
            split.spellPower = TakeShare(spellPowerLeft, i, plan.count);
        }

        auto instance = std::make_unique<SkillInstance>(*this, std::move(split));
        // Init may already hit, and the split is not yet in instances while it does. Later splits
        // are built after that hit and see the cells it recorded.
        instance->Init(moverFactory);
        instances.push_back(std::move(instance));
    }
}

Skill::SplitPlan Skill::PlanSplits() {
    const SkillSplits& splits = *data->splits;
    const std::optional<UnitAbilityStats>& stats = properties.skillStats;

    SplitPlan plan;
    if (splits.rollForExtraSplits && stats) {
        // Drawn before any targets are sought and even when targets replace the count below.
        // Moving it would shift the later draws.
        plan.luckyCount = UnitCalculator::GetNumSuccessfulRolls(stats->roll, stats->luck, gameRandom);
    }
    plan.count = GetBaseSplitCount() + plan.luckyCount;

    // Targets handed to the cast win over targets it would find itself, and both replace the count
    // worked out above.
    if (splits.overrideTargetsNumSplits && properties.overrideTargets != nullptr) {
        plan.targets = *properties.overrideTargets;
        plan.count = static_cast<int>(plan.targets.size());
        plan.oneForEachTarget = true;
    } else if (splits.targetNumSplits) {
        plan.targetedArea = ShareCells();
        plan.targets = *CalculateTargets(*data, properties, *this, *plan.targetedArea);
        plan.count = static_cast<int>(plan.targets.size());
        plan.oneForEachTarget = true;
    }

    // A forced single split skips the adjustments and the cap by targets. If no target was found,
    // the list is empty and the split looks for its own.
    if (properties.forceSingleSplit) {
        plan.count = 1;
    } else {
        plan.count = AdjustSplitCount(plan.count);
        if (plan.oneForEachTarget) {
            // A large caster's extra splits would have nothing to aim at, also when no target was found.
            plan.count = std::min(plan.count, static_cast<int>(plan.targets.size()));
        }
    }
    // Checked last, so unmet stats cancel even a forced single split.
    if (!SkillInstance::MeetsStatsRequired(data->definition->statRequirement, stats)) {
        plan.count = 0;
    }
    return plan;
}

// The first setting that applies wins, from the fixed number down to power. The two that need
// stats are passed over when the cast has none.
int Skill::GetBaseSplitCount() const {
    const SkillSplits& splits = *data->splits;
    if (splits.fixedNumSplits > 0) {
        return splits.fixedNumSplits;
    }
    if (splits.spellPowerNumSplits) {
        return properties.spellPower;
    }
    if (splits.strengthNumSplits) {
        return properties.strength;
    }
    if (splits.skillEvolveNumSplits && properties.skillStats) {
        return properties.skillStats->evolve;
    }
    if (splits.skillPowerNumSplits && properties.skillStats) {
        return properties.skillStats->power;
    }
    return 1;
}

// The steps run in a fixed order: enlarge, divide, cap. For a large caster, 3 splits with
// multiplier 2 and 1 added become 7; a divider of 2 makes that 3, or 4 with the remainder added;
// an evolve of 2 then caps it at 2.
int Skill::AdjustSplitCount(int count) const {
    const SkillSplits& splits = *data->splits;
    if (properties.source->size().x >= 2) {
        count = (count * splits.largeUnitMultiplier).ToInt() + splits.largeUnitAdded;
    }
    if (splits.finalSplitsDivider >= 1) {
        const int remainder = splits.useDividerRemainder ? count % splits.finalSplitsDivider : 0;
        count = count / splits.finalSplitsDivider + remainder;
    }
    if (splits.capWithEvolve && properties.skillStats) {
        count = std::min(count, properties.skillStats->evolve);
    }
    return count;
}

void Skill::FixedUpdate() {
    if (zeroInstanceDelay > 0) {
        zeroInstanceDelay -= Fix64Constants::fixedDeltaTime;
    }
    for (const std::unique_ptr<SkillInstance>& instance : instances) {
        instance->FixedUpdate();
    }
}

bool Skill::HasTargets() const {
    return std::ranges::any_of(instances, &SkillInstance::HasTargets);
}

// With no instances the second test holds, so the delay alone decides.
bool Skill::IsDone() const {
    return zeroInstanceDelay <= 0 && std::ranges::all_of(instances, &SkillInstance::IsDone);
}

void Skill::Stop(bool skillDone) {
    for (const std::unique_ptr<SkillInstance>& instance : instances) {
        instance->Stop(skillDone);
    }
}

// The instances stay in the list; they are told to drop their behaviors and count as done.
void Skill::Destroy() {
    for (const std::unique_ptr<SkillInstance>& instance : instances) {
        instance->Destroy();
    }
}

// The choice is relative to the caster, so the same targeting data works for both sides.
Board& Skill::GetTargetBoard(const SkillTargetingData& targeting, const SkillProperties& properties) {
    const Unit& caster = Required(properties.source);
    const bool hitsEnemies = targeting.hitsEnemiesOrFriends == SkillTargetingData::EnemiesOrFriends::Enemies;
    return hitsEnemies ? caster.otherBoard : caster.board;
}

SharedCellList Skill::CalculateTargets(const SkillData& skillData, SkillProperties& properties, Skill& skill,
                                       CellList& targetedArea) {
    return CalculateTargets(Required(skillData.targeting), skillData.filterModifiers, properties, skill, targetedArea,
                            properties.overrideTargets);
}

SharedCellList Skill::CalculateTargets(const SkillTargetingData& targeting,
                                       std::span<const TargetFilterModifier* const> filterModifiers,
                                       SkillProperties& properties, Skill& skill, CellList& targetedArea,
                                       SharedCellList overrideTargets) {
    Board& board = GetTargetBoard(targeting, properties);
    TargetSize size = targeting.targetSize.GetSize(properties.source, properties.skillStats);
    if (properties.overrideSize != Vector2i::Zero) {
        size.size = properties.overrideSize;
    }

    const auto findCandidates = [&](const TargetFilter& filter, const SkillProperties& modifierProperties) {
        // The filter reads the properties passed in on both passes, while the modifiers get the
        // cast's own on the fallback pass.
        CellList cells = filter.Filter(board, *skill.previouslyTargeted, properties, size);
        for (const TargetFilterModifier* modifier : filterModifiers) {
            Required(modifier).Filter(board, cells, skill.properties.source, modifierProperties,
                                      *skill.previouslyTargeted);
        }
        return cells;
    };

    // The filters run even when the targets are fixed: seeking flames may draw.
    CellList cells = findCandidates(targeting.filter, properties);
    // Used when the main filter and its modifiers leave no cell. It may come out empty as well,
    // and the targeters then run on an empty list.
    if (cells.empty()) {
        cells = findCandidates(targeting.fallbackFilter, skill.properties);
    }
    if (overrideTargets != nullptr) {
        return overrideTargets;
    }

    // A chain: each targeter receives the cells the one before it returned, so their order
    // matters. They may also write to targetedArea.
    for (const SkillTargeter* targeter : targeting.targeters) {
        cells = Required(targeter).GetTargets(board, std::move(cells), properties.sourcePosition, size, properties,
                                              targetedArea);
    }
    return ShareCells(std::move(cells));
}

}  // namespace grix
