/*
 * Turns encounters into battle configs and recordings back into encounters, using sample content
 * with small hand-drawn levels. The fixture ties three things together: the content's records, the
 * battle's universe of levels and units, and a player bound to both. One test follows a campaign
 * encounter through GameRoundValues into a GameLogic and plays it until a result comes. The other
 * makes recordings by building a config and changing its mode, then checks which location and
 * which mode's part the rebuilt encounter gets.
 */
#include <gtest/gtest.h>

#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/replay/ReplayData.h"
#include "battle/units/Unit.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/BountyEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/pvp/PvpEncounter.h"
#include "progression/encounters/BattleConfigHelper.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// The sample content with the first campaign location's levels drawn small, and a player bound to both.
class SampleEncounter : public testing::Test {
protected:
    // The order matters: the content is loaded first, then given units and levels, and only then
    // bound to the catalogue and the player. The location is looked up last, from the finished
    // content.
    void SetUp() override {
        SampleContent::Load(content);
        for (UnitType* type : {&battle.red, &battle.green, &battle.yellow, &battle.matchFive}) {
            // Each small unit gets a content record under its own id, with the same element,
            // pointing back at the unit type. This lets a lookup by id from either side find the
            // other.
            UnitTypeConfig& config = content.Add(content.units, type->data.id);
            config.element = battle.content.GetUnit(type->data.id)->element;
            config.visuals = type;
        }
        for (const char* id : {"world1_ms_0010_1", "world1_ms_0010_2"}) {
            Level& level = battle.AddLevel({.id = id, .playerWaves = {{"rgr", "rg"}}, .enemyWaves = {{"g.y"}}});
            // The level is won once a single turn has been played, so the battle test needs no
            // real fight.
            level.data.gameEndConditions.winAfterTurns = 1;
        }
        // The small levels and units stand in for the battles of the sample's catalogue.
        battle.TakeSampleCatalogue(content, player);

        location = content.GetLocation("world1_ms_0010");
        ASSERT_NE(location, nullptr);
    }

    std::shared_ptr<BattleConfig> Build(const Encounter& encounter) {
        return BattleConfigHelper::CreateBattleConfig(encounter, universe, context, player, content);
    }

    TinyBattle battle;
    GameConfig content;
    // A reference into battle, which therefore has to be declared before it.
    const Universe& universe = battle.universe;
    UserProgressionData player;
    const LocationConfig* location = nullptr;
    // The two seeds differ, 11 for the battle and 12 for the loot, so a mix-up of the two would
    // show in the config.
    std::shared_ptr<StartEncounterContext> context = std::make_shared<StartEncounterContext>(
        "round", 11, 12, DateTime(), std::vector<std::string>(), std::vector<BuffConfig>(), false);
};

TEST_F(SampleEncounter, ACampaignEncounterPlaysItsBattleToTheEnd) {
    // Index 0 is the first encounter of the location, whose level is world1_ms_0010_1.
    const std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(*location, 0);
    ASSERT_NE(encounter->level, nullptr);
    EXPECT_EQ(encounter->totalEnergyCost, location->GetEnergyCost(0));
    EXPECT_EQ(encounter->power, location->GetEncountersInData().front()->enemyPower);

    // GameRoundValues builds the battle config itself, so this path does not go through the
    // fixture's Build.
    const GameRoundValues round(context, encounter, universe, player, content);
    const BattleConfig& config = *round.battleConfig;
    EXPECT_EQ(config.levelId, "world1_ms_0010_1");
    EXPECT_EQ(config.level, encounter->level);
    EXPECT_EQ(config.gameMode, GameMode::Campaign);
    EXPECT_EQ(config.battleSeed, 11);
    EXPECT_EQ(config.lootConfig.lootSeed, 12);
    EXPECT_EQ(config.enemyMaxHp, location->GetEncounterInData(0)->enemyHp)
        << "the location's record, with no power scale to say otherwise";
    EXPECT_EQ(config.enemyStartHp, config.enemyMaxHp);
    EXPECT_EQ(config.movesAtStart, 3);
    EXPECT_FALSE(config.randomSideStarts);
    EXPECT_TRUE(config.enemyAiId.empty());
    EXPECT_TRUE(config.enemyAiCanMakeWalls);
    EXPECT_EQ(config.enemySpecialBuffEffects, SpecialBuffEffect::None);
    EXPECT_EQ(config.enemyReinforcementPool, encounter->level->data.enemyReinforcementPool);
    EXPECT_EQ(config.lootScaling, 100);
    EXPECT_EQ(config.enemyHeroStats.stats.health, config.playerHeroStats.stats.health)
        << "without an opponent the enemy has the player's hero";
    EXPECT_EQ(config.defaultSpells.size(), 0u) << "the pre-game screen has set no line-up";

    GameLogic logic(battle.rules, battle.tweaks, universe, content, battle.settings);
    std::optional<ResultType> result;
    // An empty Tracked gives the subscription an owner that lives as long as the test's scope.
    struct Listener : Tracked {
    } listener;
    logic.gameEvents.onGameResultDecided2.Subscribe(&listener, [&](ResultType type, ResultReason) { result = type; });
    GameCommander commander(logic, nullptr);
    logic.StartLevel(round.battleConfig, nullptr);

    ASSERT_TRUE(TickUntilInput(logic, Side::Player));
    // The unit is looked up on the board at {2, 0} rather than by a fixed id, since Select wants
    // the id that the unit got in this battle.
    const Unit& unit = Required(logic.GetBoard(Side::Player).GetUnit({2, 0}));
    ASSERT_TRUE(commander.Select(unit.id, Side::Player));
    commander.DropUnit({0, 2}, Side::Player);
    ASSERT_TRUE(TickUntilInput(logic, Side::Player));
    // The turn is ended by command, so the test does not depend on how many of the three starting
    // moves are left after the drop.
    commander.EndTurn(Side::Player);
    // The limit of 6000 keeps a battle that never decides from hanging the test.
    ASSERT_TRUE(TickUntil(logic, [&] { return result.has_value(); }, 6000));
    EXPECT_EQ(result, ResultType::Victory);
}

TEST_F(SampleEncounter, ARecordingIsPlayedAgainWithItsGameModesPartAndABountyAtTheBountyLocation) {
    // Every recording starts as the same campaign battle and only its mode is changed. What
    // differs between the rebuilt encounters thus comes from the mode and from the start state set
    // for it.
    const auto recording = [&](GameMode mode) {
        auto replay = std::make_shared<ReplayData>();
        replay->battleConfig = Build(*EncounterUtil::CreateCampaignEncounter(*location, 0));
        replay->battleConfig->gameMode = mode;
        replay->battleConfig->enemyAiId = "ai_dumb";
        return replay;
    };
    const auto rebuild = [&](const ReplayData& replay) {
        return BattleConfigHelper::CreateReplayEncounter(replay, player, content, universe, nullptr);
    };

    // A campaign recording finds its location and level again and gets none of the parts of the
    // other modes checked here.
    const std::shared_ptr<Encounter> campaign = rebuild(*recording(GameMode::Campaign));
    EXPECT_EQ(campaign->location, location);
    EXPECT_EQ(campaign->level, universe.GetLevel("world1_ms_0010_1", false));
    EXPECT_EQ(campaign->bounty, nullptr);
    EXPECT_EQ(campaign->bossArenaEncounter, nullptr);

    std::shared_ptr<ReplayData> bountyReplay = recording(GameMode::Bounties);
    // A bounty's tier comes from the start state, since the config of the campaign battle
    // underneath knows nothing of it.
    bountyReplay->startState.bounty = BountyStartState{.tier = 2, .setIndex = 1, .villainId = ""};
    const std::shared_ptr<Encounter> bounty = rebuild(*bountyReplay);
    ASSERT_NE(content.standardLocations.bounty, nullptr);
    EXPECT_EQ(bounty->location, content.standardLocations.bounty) << "whatever location the recording names";
    ASSERT_NE(bounty->bounty, nullptr);
    EXPECT_EQ(bounty->bounty->bountyTier, 2);

    std::shared_ptr<ReplayData> arenaReplay = recording(GameMode::BossArena);
    arenaReplay->startState.bossArena =
        BossArenaStartState{.highestScore = 40, .bonusBoss = true, .highestDamageDealt = 7, .encounterId = "boss"};
    const std::shared_ptr<Encounter> arena = rebuild(*arenaReplay);
    // Unlike a bounty, a boss arena recording keeps the location that its battle was built from.
    EXPECT_EQ(arena->location, location);
    ASSERT_NE(arena->bossArenaEncounter, nullptr);
    EXPECT_EQ(arena->bossArenaEncounter->highestScore, 40);
    EXPECT_TRUE(arena->bossArenaEncounter->bonusBoss);
    EXPECT_EQ(arena->bossArenaEncounter->highestDamageDealt, 7);
    EXPECT_EQ(arena->bossArenaEncounter->encounterId, "boss");

    std::shared_ptr<ReplayData> raidReplay = recording(GameMode::GuildBoss);
    // Hit points, set and tier differ from each other, so each has to land in its own field of the
    // guild boss part.
    raidReplay->startState.guildBoss = GuildBossStartState{.currentHp = 900, .setId = "set", .currentTier = 3};
    const std::shared_ptr<Encounter> raid = rebuild(*raidReplay);
    ASSERT_NE(raid->guildBoss, nullptr);
    EXPECT_EQ(raid->guildBoss->currentHp, 900);
    EXPECT_EQ(raid->guildBoss->setId, "set");
    EXPECT_EQ(raid->guildBoss->currentTier, 3);
}

}  // namespace
}  // namespace grix
