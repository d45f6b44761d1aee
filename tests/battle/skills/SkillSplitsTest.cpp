/*
 * Casts skills without behaviors and looks at the splits they create: how many there are, how much
 * strength each carries and which cell it aims at. The numbers come from the settings of the
 * skill's first rank, which are changed before the cast.
 */
#include <gtest/gtest.h>

#include "battle/skills/Skill.h"
#include "battle/skills/SkillInstance.h"
#include "support/logic/SmallBattle.h"

namespace grix {
namespace {

// Keeps the order of the instances, since it matters which split gets the larger share.
std::vector<int> SplitStrengths(const Skill& skill) {
    std::vector<int> strengths;
    for (const auto& instance : skill.instances) {
        strengths.push_back(instance->properties.strength);
    }
    return strengths;
}

TEST(SkillSplits, ShareOutStrengthTestingTheRemainderAgainstAllSplits) {
    // Shares needn't add up to the caster's 10: four splits carry 3 + 3 + 2 + 3 = 11. Without
    // division each split has the full 10.
    const struct {
        int splits;
        bool divide;
        std::vector<int> strengths;
    } cases[] = {{3, true, {4, 3, 3}}, {4, true, {3, 3, 2, 3}}, {3, false, {10, 10, 10}}};

    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} splits", c.splits));
        SmallBattle battle;
        SkillDefinition& definition = battle.AddSkill("volley", {});
        definition.skillRanks[0].splits.fixedNumSplits = c.splits;
        definition.skillRanks[0].splits.divideStrength = c.divide;
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 10);
        battle.Spawn(Side::Enemy, {0, 0}, 50);

        EXPECT_EQ(SplitStrengths(battle.Cast(definition, caster)), c.strengths);
    }
}

TEST(SkillSplits, ALargeCasterMakesNoSplitBeyondItsTargets) {
    const struct {
        CellList targets;
        int splits;
    } cases[] = {{{{0, 0}, {1, 0}}, 2}, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4}, {{}, 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.targets.size());
        SmallBattle battle;
        SkillDefinition& definition = battle.AddSkill("volley", {});
        SkillSplits& splits = definition.skillRanks[0].splits;
        // The multiplier and the addition push the count above the targets, for example 2 * 3/2 +
        // 1 = 4 for two cells, yet two splits are made. With no targets, the added one makes no
        // split either.
        splits.overrideTargetsNumSplits = true;
        splits.largeUnitMultiplier = Fix64::FromIntFraction(3, 2);
        splits.largeUnitAdded = 1;
        Unit& caster = battle.Spawn(Side::Player, {0, 0}, 10, UnitForm::Large2x2);

        const Skill& skill = battle.Cast(definition, caster, ShareCells(c.targets));
        // Has to stop the test on a mismatch, because the loop below indexes the target list by
        // split.
        ASSERT_EQ(skill.instances.size(), static_cast<size_t>(c.splits));
        for (size_t i = 0; i < skill.instances.size(); ++i) {
            EXPECT_EQ(skill.instances[i]->GetTargets(), CellList{c.targets[i]});
        }
    }
}

}  // namespace
}  // namespace grix
