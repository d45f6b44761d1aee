/*
 * Looks up tutorials in a table that replaces a skill's own. An entry counts only when both skill
 * and level match, the first such entry wins, and null means that nothing replaces the skill's own
 * tutorial.
 */
#include <gtest/gtest.h>

#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SkillTutorialOverrides.h"

namespace grix {
namespace {

TEST(SkillTutorialOverrides, TheFirstEntryOfTheSameSkillAndLevelReplacesTheSkillsOwnTutorial) {
    SkillDefinition skill;
    SkillDefinition other;
    SkillTutorialOverrides table;
    table.overrides.resize(4);
    table.overrides[0] = {.skill = &skill, .skillLevel = 0, .skillTutorial = {.enemyLevel = 10}};
    table.overrides[1] = {.skill = &skill, .skillLevel = 1, .skillTutorial = {.enemyLevel = 11}};
    // Same skill and level as the entry before it, so it is never reached: the lookup gives 11,
    // not 12.
    table.overrides[2] = {.skill = &skill, .skillLevel = 1, .skillTutorial = {.enemyLevel = 12}};
    table.overrides[3] = {.skill = &other, .skillLevel = 2, .skillTutorial = {.enemyLevel = 13}};

    ASSERT_NE(table.GetSkillTutorial(&skill, 1), nullptr);
    EXPECT_EQ(table.GetSkillTutorial(&skill, 1)->enemyLevel, 11);
    EXPECT_EQ(table.GetSkillTutorial(&skill, 0)->enemyLevel, 10);
    // Level 2 is in the table, but only for the other skill.
    EXPECT_EQ(table.GetSkillTutorial(&skill, 2), nullptr) << "another level of the same skill is not replaced";
    EXPECT_EQ(table.GetSkillTutorial(&other, 1), nullptr);
    EXPECT_EQ(SkillTutorialOverrides().GetSkillTutorial(&skill, 0), nullptr);
}

}  // namespace
}  // namespace grix
