#pragma once

#include <memory>
#include <span>
#include <vector>

#include "battle/definitions/skills/SkillData.h"
#include "battle/skills/SkillProperties.h"

namespace grix {

class IRandomIntGenerator;
class SkillInstance;
class SkillMoverFactory;

/// One cast of a skill, which falls into splits that each find their own targets. Owned by the `SkillManager`, which
/// keeps it at its address until the battle is gone.
class Skill {
public:
    /// Makes no split yet: one without a delay hits as it is made, and whoever it hits may look at the cast.
    Skill(std::shared_ptr<SkillData> data, SkillProperties properties, SharedCellList previouslyTargeted,
          IRandomIntGenerator& gameRandom);
    ~Skill();
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    /// The second step of construction: counts the splits, shares strength and spell power out, and makes them.
    void CreateSplits(SkillMoverFactory& moverFactory);

    void FixedUpdate();
    /// Whether any split found something to do.
    bool HasTargets() const;
    bool IsDone() const;
    /// Asks the movers to stop.
    void Stop(bool skillDone);
    void Destroy();

    /// Runs the filter, its modifiers and the targeters. Override targets are returned as the very same list.
    static SharedCellList CalculateTargets(const SkillData& skillData, SkillProperties& properties, Skill& skill,
                                           CellList& targetedArea);
    static SharedCellList CalculateTargets(const SkillTargetingData& targeting,
                                           std::span<const TargetFilterModifier* const> filterModifiers,
                                           SkillProperties& properties, Skill& skill, CellList& targetedArea,
                                           SharedCellList overrideTargets);
    /// The caster's own board or the opposing one.
    static Board& GetTargetBoard(const SkillTargetingData& targeting, const SkillProperties& properties);

    const std::shared_ptr<SkillData> data;
    SkillProperties properties;
    IRandomIntGenerator& gameRandom;
    std::vector<std::unique_ptr<SkillInstance>> instances;
    /// The cells aimed at so far. Never null; a chain of skills shares one list.
    const SharedCellList previouslyTargeted;

private:
    struct SplitPlan {
        int count = 0;
        /// The last splits, which a luck roll added.
        int luckyCount = 0;
        /// One for each split; empty when the splits find their own.
        CellList targets;
        /// The count is that of `targets`, and may not rise above it.
        bool oneForEachTarget = false;
        SharedCellList targetedArea;
    };

    SplitPlan PlanSplits();
    int GetBaseSplitCount() const;
    int AdjustSplitCount(int count) const;

    /// Seconds that a cast without splits still holds the battle.
    Fix64 zeroInstanceDelay;
};

}  // namespace grix
