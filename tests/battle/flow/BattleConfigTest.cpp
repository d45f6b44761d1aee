/*
 * Covers the configuration that a battle starts from: enemy levels, hero spells with charges, its
 * JSON form and its deep copy. Most tests edit a level, build a configuration for it and ask for
 * the resulting values. The last test goes one step further and shows what a round started from a
 * recording takes over from it.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/definitions/skills/SkillData.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/replay/ReplayData.h"
#include "progress/encounters/StartEncounterContext.h"
#include "support/TestLog.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

// Owns a tiny battle with one level in its content, which the tests may edit before they build a
// configuration from it.
class BattleConfigTest : public testing::Test {
protected:
    BattleConfigTest() : level(battle.AddLevel({})) {}

    // Builds a configuration without units on either side. The level id is set before Init, which
    // is handed the content that holds the level.
    std::shared_ptr<BattleConfig> Make(int enemyLevel) {
        auto config = std::make_shared<BattleConfig>(SerializableUnitConfigs(), SerializableUnitConfigs(), enemyLevel);
        config->levelId = level.data.id;
        config->Init(battle.universe, battle.content);
        return config;
    }

    TinyBattle battle;
    // Refers to the level that was added to the battle, so edits reach the configurations built
    // later. It is declared after the battle because members are initialised in that order.
    Level& level;
};

TEST_F(BattleConfigTest, StartsFromTheDefaultsOfAnEncounter) {
    const BattleConfig config;
    EXPECT_EQ(config.enemyMaxHp, -1);
    EXPECT_EQ(config.enemyStartHp, -1);
    EXPECT_EQ(config.movesAtStart, 3);
    EXPECT_EQ(config.lootScaling, 100);
    EXPECT_EQ(config.rarity, Rarity::Common);
    // Everything is unlocked unless stated otherwise, so stored data has to name only what is
    // locked.
    EXPECT_TRUE(config.battleUnlocks.delete_ && config.battleUnlocks.large && config.battleUnlocks.wall &&
                config.battleUnlocks.colorBomb && config.battleUnlocks.TL);
}

TEST_F(BattleConfigTest, ScalesEnemyLevelsAndAdjustsThemByType) {
    const struct {
        float scale;
        int level;
        int scaled;
    } scales[] = {{-1, 10, 10}, {0, 10, 10}, {1.5f, 10, 15}, {0.5f, 7, 3}};
    for (const auto& c : scales) {
        SCOPED_TRACE(fmt::format("{} x {}", c.scale, c.level));
        const auto config = Make(c.level);
        config->SetEnemyLevelScale(c.scale);
        EXPECT_EQ(config->GetEnemyLevel(), c.scaled);
    }

    // A percentage is taken of the level and the result is rounded: 10 less 15% is 8.5 and becomes
    // 9. Other adjustments are simply added, and neither kind goes below 0.
    const struct {
        int adjustment;
        bool percent;
        int level;
    } adjustments[] = {{-15, true, 9}, {-200, true, 0}, {3, false, 13}, {-30, false, 0}};
    for (const auto& c : adjustments) {
        SCOPED_TRACE(fmt::format("{}{}", c.adjustment, c.percent ? "%" : ""));
        level.enemyUnitAdjustments = {
            {.type = &battle.red, .enemyLevelAdjustment = c.adjustment, .isPercent = c.percent}};
        const auto config = Make(10);
        EXPECT_EQ(config->GetUnitLevel(&battle.red, Side::Enemy), c.level);
        EXPECT_EQ(config->GetUnitLevel(&battle.green, Side::Enemy), 10) << "only the named type";
    }
}

TEST_F(BattleConfigTest, WeakensUnitsThatALevelPlacesOnThePlayersSide) {
    // The share kept shrinks as levels rise: 70% at 50, 63% at 100 and half at 200, while 0 and 1
    // stay as they are.
    for (const auto& [unitLevel, playerLevel] : {std::pair{50, 35}, {100, 63}, {200, 100}, {1, 1}, {0, 0}}) {
        SCOPED_TRACE(unitLevel);
        EXPECT_EQ(Make(unitLevel)->GetUnitLevel(&battle.red, Side::Player), playerLevel);
    }
    // Without this flag the unit keeps the full level.
    level.legacyPlayerSideUnitScaling = false;
    EXPECT_EQ(Make(50)->GetUnitLevel(&battle.red, Side::Player), 50);
}

TEST_F(BattleConfigTest, ASpellThatRunsOutOfChargesGivesWayToTheDefault) {
    SkillDefinition skill;
    skill.skillRanks.emplace_back();
    // The spell data points at the local skill above, which outlives the configuration.
    const auto spell = [&](std::string id, int charges) {
        SpellConfig config;
        config.spellItemId = std::move(id);
        config.charges = charges;
        config.spellData = std::make_shared<SkillData>(&skill);
        return config;
    };

    BattleConfig config;
    config.playerHeroSpells = {spell("bolt", 2), spell("storm", 0)};
    config.defaultSpells = {spell("sun", -1), spell("moon", -1)};

    EXPECT_FALSE(config.ConsumeSpellCharge(Side::Player, 0));
    EXPECT_EQ(config.playerHeroSpells[0].charges, 1);
    // The last charge returns true, and the default of the same index, "sun", takes over the slot.
    EXPECT_TRUE(config.ConsumeSpellCharge(Side::Player, 0));
    EXPECT_EQ(config.playerHeroSpells[0].spellItemId, "sun");
    EXPECT_FALSE(config.ConsumeSpellCharge(Side::Player, 1)) << "a spell without charges is never used up";
    EXPECT_EQ(config.playerHeroSpells[1].spellItemId, "storm");

    // Index -1 is accepted and uses up nothing; the lookups below likewise answer null for it, for
    // an index past the end and for a side without spells.
    EXPECT_FALSE(config.ConsumeSpellCharge(Side::Player, -1));
    EXPECT_EQ(config.GetSpell(Side::Player, -1), nullptr);
    EXPECT_EQ(config.GetSpell(Side::Player, 2), nullptr);
    EXPECT_EQ(config.GetSpell(Side::Enemy, 0), nullptr);
}

TEST_F(BattleConfigTest, WritesLockedFeaturesAndNoOpeningMoves) {
    BattleConfig config;
    config.battleUnlocks.delete_ = false;
    // Zero differs from the default of 3, so it must be written even when defaults are omitted;
    // left out, it would be read back as 3.
    config.movesAtStart = 0;
    config.levelId = "tiny";

    const std::string json = ToJson(config, {.omitDefaults = true});
    // The JSON key lacks the underscore, which the member needs because delete is a C++ keyword.
    EXPECT_NE(json.find(R"("delete":false)"), std::string::npos) << json;
    const auto read = FromJson<BattleConfig>(json);
    EXPECT_FALSE(read.battleUnlocks.delete_);
    EXPECT_TRUE(read.battleUnlocks.wall);
    EXPECT_EQ(read.movesAtStart, 0);
    EXPECT_EQ(read.levelId, "tiny");
}

TEST_F(BattleConfigTest, ADeepCopySharesNothingThatTheBattleChanges) {
    auto config = Make(5);
    config->crusade = std::make_shared<CrusadeBattleConfig>();
    SkillDefinition skill;
    skill.skillRanks.emplace_back();
    SpellConfig spell;
    spell.charges = 2;
    spell.spellData = std::make_shared<SkillData>(&skill);
    config->playerHeroSpells = {spell};

    // Copied before the changes below, each of which touches something held by pointer or in a
    // list: the crusade state, the charges and the spell data.
    const auto copy = config->DeepCopy();
    config->crusade->state.numUnitsSacrificed = 3;
    config->ConsumeSpellCharge(Side::Player, 0);
    config->playerHeroSpells[0].spellData->manaCost = 9;

    EXPECT_EQ(copy->crusade->state.numUnitsSacrificed, 0);
    EXPECT_EQ(copy->playerHeroSpells[0].charges, 2);
    EXPECT_EQ(copy->playerHeroSpells[0].spellData->manaCost, 0);
    // The level is design data, so both configurations go on pointing to the same one.
    EXPECT_EQ(copy->level, config->level);
}

}  // namespace
}  // namespace grix

namespace grix {
namespace {

TEST(GameRoundValues, ARecordingStartsARoundOfItsOwnUnlessItResumesOne) {
    ReplayData replay;
    replay.battleConfig = std::make_shared<BattleConfig>();
    replay.startState.startEncounterContext = std::make_shared<StartEncounterContext>();
    replay.startState.startEncounterContext->gameRoundId = "round-1";

    // The last argument says whether the recorded round is resumed. If not, the round gets a
    // context of its own with an empty id, while the battle configuration is the recording's own
    // object.
    const GameRoundValues fresh(replay, nullptr, false);
    EXPECT_TRUE(fresh.replay);
    EXPECT_FALSE(fresh.resumableReplay);
    EXPECT_EQ(fresh.battleConfig, replay.battleConfig);
    EXPECT_EQ(fresh.startEncounterContext->gameRoundId, "");
    EXPECT_EQ(replay.startState.startEncounterContext->gameRoundId, "round-1") << "the recording keeps its round";

    const GameRoundValues resumed(replay, nullptr, true);
    EXPECT_EQ(resumed.startEncounterContext->gameRoundId, "round-1");

    // A recording may lack a context; a new one is then made, so callers can use it without a null
    // check.
    replay.startState.startEncounterContext = nullptr;
    EXPECT_EQ(GameRoundValues(replay, nullptr, false).startEncounterContext->gameRoundId, "");
}

}  // namespace
}  // namespace grix
