/*
 * Checks the values that battle texts can quote by name: unit names by element and, in a skill
 * try-out, the numbers of the demonstrated ability. The fixture starts a small battle whose player
 * has a green and a red unit type, and the encounter it hands to the parameters decides whether
 * the try-out's numbers exist. A parameters object enters the global list when it is made and
 * leaves it on Destroy.
 */
#include <gtest/gtest.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "presentation/battle/GameLogicLocalizationParameters.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/SkillTutorialMetaData.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

class BattleTextParameters : public testing::Test {
protected:
    BattleTextParameters() {
        battle.green.displayName = "units/green_imp";
        battle.red.displayName = "units/red_imp";
        config = battle.MakeConfig(battle.AddLevel({.playerWaves = {{"rg"}}, .enemyWaves = {{"g"}}}), 7);
        // Only green and red are listed, which is why the purple names in the first test have no
        // value.
        config->playerUnitTypes = {*battle.content.units.Find("green_imp"), *battle.content.units.Find("red_imp")};
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        encounter = std::make_shared<Encounter>(nullptr, nullptr, 0);
    }

    // The result shares the fixture's encounter, so a test that sets skillTutorialMeta on it
    // before building the parameters has it in these values as well.
    GameRoundValues Values() const {
        GameRoundValues values;
        values.encounter = encounter;
        return values;
    }

    TinyBattle battle;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
    std::shared_ptr<Encounter> encounter;
    UserProgressionData player;
};

TEST_F(BattleTextParameters, NameThePlayersUnitOfAnElementInEachFormAndAreRegisteredUntilDestroyed) {
    {
        GameLogicLocalizationParameters parameters(*logic, Values(), player);
        EXPECT_EQ(parameters.GetParameterValue("red_unit"), battle.red.GetDisplayName());
        EXPECT_EQ(parameters.GetParameterValue("RED_UNIT"), battle.red.GetDisplayNameUpper());
        EXPECT_EQ(parameters.GetParameterValue("green_units"), battle.green.GetDisplayNamePlural());
        EXPECT_EQ(parameters.GetParameterValue("GREEN_UNITS"), battle.green.GetDisplayNamePluralUpper());
        EXPECT_EQ(parameters.GetParameterValue("Red_Unit"), std::nullopt) << "letter case matters";
        for (const char* purple : {"purple_unit", "PURPLE_UNIT", "purple_units", "PURPLE_UNITS"}) {
            EXPECT_EQ(parameters.GetParameterValue(purple), std::nullopt) << purple;
        }
        EXPECT_EQ(parameters.GetNumericParameterValue("red_unit"), std::nullopt);
        EXPECT_EQ(parameters.GetParameterValue("power"), std::nullopt) << "no skill try-out";
        EXPECT_EQ(parameters.GetNumericParameterValue("power"), std::nullopt);

        // The list is searched by address, so a count of 1 means that this very object registered,
        // and did so once.
        ASSERT_EQ(std::ranges::count(LocalizationUtil::globalLocalizationParameters, &parameters), 1);
        parameters.Destroy();
        EXPECT_EQ(std::ranges::count(LocalizationUtil::globalLocalizationParameters, &parameters), 0);
    }
    EXPECT_TRUE(LocalizationUtil::globalLocalizationParameters.empty());
}

TEST_F(BattleTextParameters, ASkillTryOutQuotesTheDemonstratedAbilitysValues) {
    UnitTypeConfig unit;
    unit.id = "tryout";
    // The try-out below names level index 1, so the second entry is quoted: power 4, not 1. Its
    // roll reads as the bonus, so max_power is 4 + 2 = 6 and max_evolve is 2 + 5 = 7.
    unit.spellStatsLevels = {{.power = 1}, {.power = 4, .roll = 2, .luck = 30, .evolve = 5}};
    encounter->skillTutorialMeta =
        std::make_shared<SkillTutorialMetaData>(SkillTutorialMetaData{&unit, UnitAbility::Spell, 1});

    GameLogicLocalizationParameters parameters(*logic, Values(), player);
    EXPECT_EQ(parameters.GetNumericParameterValue("power"), 4);
    EXPECT_EQ(parameters.GetParameterValue("power"), "4");
    EXPECT_EQ(parameters.GetNumericParameterValue("bonus"), 2);
    EXPECT_EQ(parameters.GetNumericParameterValue("evolve"), 5);
    EXPECT_EQ(parameters.GetNumericParameterValue("max_power"), 6);
    EXPECT_EQ(parameters.GetNumericParameterValue("max_evolve"), 7) << "the bonus and the evolve, not the power";
    EXPECT_EQ(parameters.GetNumericParameterValue("luck"), 30);
    EXPECT_NE(parameters.GetParameterValue("luck"), "30") << "luck reads as a percentage";
    EXPECT_EQ(parameters.GetParameterValue("luck_empty"), "");
    // A try-out adds its numbers to the unit names and does not replace them.
    EXPECT_EQ(parameters.GetParameterValue("red_unit"), battle.red.GetDisplayName());
}

}  // namespace
}  // namespace grix
