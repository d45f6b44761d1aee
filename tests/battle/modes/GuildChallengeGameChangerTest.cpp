/*
 * Runs the guild challenge rules on a tiny battle and checks where the dragon ends up and which
 * damage is added to the tally. Start wires the rules, the PvP settings and the challenge settings
 * into one battle and plays it up to the player's first input. The tests then feed damage in by
 * two routes, through the board's DealDamage or straight into the UnitDamaged event, and read the
 * sum from the challenge state in the shared config.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/GuildChallengeGameChanger.h"
#include "battle/skills/AttackResult.h"
#include "battle/skills/DamageProperties.h"
#include "battle/units/Unit.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// A red dragon beside a green creature, on a board three columns wide.
class GuildChallengeTest : public testing::Test {
protected:
    void Start(int offensiveFortification) {
        battle.red.unitTags = UnitTags::Fortification;
        pvp.gcSuddenDeathUnit = &battle.yellow;
        pvp.suddenDeathUnitTurn = -1;
        battle.universe.pvpConfiguration = &pvp;

        Level& level = battle.AddLevel({.playerWaves = {{"rg"}}, .enemyWaves = {{"g.y"}}});
        level.gameChanger = &rules;
        config = battle.MakeConfig(level, 2);
        config->gameMode = GameMode::TeamChallenge;
        config->guildChallenge = std::make_shared<GuildChallengeBattleConfig>();
        config->guildChallenge->offensiveFortification = offensiveFortification;
        logic = battle.MakeLogic();
        logic->StartLevel(config, nullptr);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    Unit& Dragon() { return Required(logic->GetBoard(Side::Player).GetFirstUnitWithTag(UnitTags::Fortification)); }

    void HitBackLine(int column, int damage) {
        AttackResult hit;
        hit.damage = damage;
        // Row 1 is empty, as both player units stand in row 0, so the hit is placed by its point
        // of impact and not by a unit.
        hit.pointOfImpact = {column, 1};
        logic->GetBoard(Side::Player).DealDamage(hit, false);
    }

    TinyBattle battle;
    PvpConfiguration pvp;
    GuildChallengeGameChangerDefinition rules;
    std::shared_ptr<BattleConfig> config;
    std::unique_ptr<GameLogic> logic;
};

TEST_F(GuildChallengeTest, ALoneDragonGoesToAnInnerColumnAndPushesItsNeighbourAside) {
    Start(1);

    EXPECT_EQ(Dragon().GetPosition(), (Vector2i{1, 0}));
    EXPECT_EQ(DrawBoard(logic->GetBoard(Side::Player))[0], ".rg");
}

TEST_F(GuildChallengeTest, TalliesHitsNearTheDragonAsOffensiveDamage) {
    Start(1);
    const GuildChallengeEncounterState& state = config->guildChallenge->state;

    // The dragon stands in column 1, so columns 0 and 2 are its direct neighbours: 4 + 5 = 9.
    HitBackLine(0, 4);
    HitBackLine(2, 5);
    EXPECT_EQ(state.offensiveFortificationDamage, 9) << "from one column left to one right of the dragon";

    logic->gameEvents.UnitDamaged(Dragon(), AttackResult(), DamageProperties(3, 0, DamageSource(), {}, 0));
    EXPECT_EQ(state.offensiveFortificationDamage, 12);
    const std::vector<ScoreInGameEvent> scores = logic->gameStats.inGameEvents.GetEvents<ScoreInGameEvent>();
    // Two back line hits and one hit on the dragon give three score events, so index 2 is the
    // direct hit.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_TRUE(scores[2].player);
    EXPECT_EQ(scores[2].damageTarget, "red_imp");
}

TEST_F(GuildChallengeTest, WithoutOffensiveFortificationsBackLineHitsDoNotCount) {
    Start(0);

    // Column 1 lies within the span of 0 to 2 that the test above counts, yet these 4 points are
    // left out and the direct hit's 3 are all that remain.
    HitBackLine(1, 4);
    logic->gameEvents.UnitDamaged(Dragon(), AttackResult(), DamageProperties(3, 0, DamageSource(), {}, 0));

    EXPECT_EQ(config->guildChallenge->state.offensiveFortificationDamage, 3);
}

}  // namespace
}  // namespace grix
