/*
 * Plays crusade battles on a tiny board and checks how creatures are lost, drafted again and
 * written to the record, and how boxes and coins appear. The fixture builds a crusade config,
 * starts the battle and logs the events that ask for a draft, a revive or a result. Tests raise
 * the sacrifice themselves or kill the player, tick until a draft is asked for, and answer it with
 * UnitsReplaced as a draft screen would. The crusade config holds the losses and counters and is
 * shared by battles started again within a test, while the progression record is also saved to
 * disk.
 */
#include <gtest/gtest.h>

#include "base/Tracked.h"
#include "battle/behaviors/DropLootOnDamageBehavior2.h"
#include "battle/board/Board.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/replay/BattleProgressionData.h"
#include "battle/skills/AttackResult.h"
#include "battle/units/Unit.h"
#include "content/catalogue/modes/CrusadeConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/LootResult.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "support/logic/TinyBattle.h"

namespace grix {
namespace {

/// What the crusade asks of the draft screens.
struct DraftLog : Tracked {
    explicit DraftLog(GameEvents& events) {
        events.onNeedsReplaceUnits.Subscribe(
            this, [this](const std::vector<UnitElement>& elements, const std::vector<std::string>& sacrificed) {
                drafts.push_back(elements);
                lastSacrificed = sacrificed;
            });
        events.onGameRevive.Subscribe(this, [this] { ++revives; });
        events.onGameResultDecided2.Subscribe(this, [this](ResultType type, ResultReason) { result = type; });
    }

    // Gathers one entry for each request, so its size tells how many drafts there have been. The
    // sacrificed list below keeps only the latest request's.
    std::vector<std::vector<UnitElement>> drafts;
    std::vector<std::string> lastSacrificed;
    int revives = 0;
    // Stays empty until a result is decided, which lets a test tell a defeat still on hold from
    // one that stands.
    std::optional<ResultType> result;
};

UnitConfig ConfigOf(const UnitTypeConfig* type) {
    UnitConfig config;
    config.unit = type;
    return config;
}

/// A crusade on the tiny board whose line-up is one red creature, with a second red, a green and a yellow in reserve.
class CrusadeTest : public testing::Test {
protected:
    void SetUp() override {
        red = battle.content.GetUnit("red_imp");
        green = battle.content.GetUnit("green_imp");
        yellow = battle.content.GetUnit("yellow_imp");
        // A second type with the same element, so that losing one red creature does not yet take
        // red out of the drafts.
        UnitTypeConfig& secondRed = battle.content.Add(battle.content.units, "red_imp_2");
        secondRed.element = UnitElement::RED;
        secondRed.visuals = &battle.red;
        red2 = &secondRed;
        battle.content.Add(battle.content.units, "unit_imaginary_unit_guaranteed_crusade_epic_1");

        // One creature is lost for each sacrifice and for each defeat, so the tests can count
        // losses one by one.
        configuration.creaturesPerSacrifice = 1;
        configuration.creaturesPerPlayerDeath = 1;
        configuration.minPlayableElements = 1;
        configuration.reinforceOnSacrifice = false;

        Level& level = battle.AddLevel({.playerWaves = {{"r.g"}}, .enemyWaves = {{"g.y"}}});
        level.gameChanger = &changerDefinition;
        config = battle.MakeConfig(level, 5);
        config->gameMode = GameMode::Crusade;
        // Only red stands in the line-up. The other three are merely unlocked below, and so are
        // what a draft can offer.
        config->AddPlayerUnit(ConfigOf(red));
        config->crusade = std::make_shared<CrusadeBattleConfig>();
        config->crusade->crusadeProgressId = "crusade_epic";
        config->crusade->crusadeConfiguration = &configuration;
        // Sacrifices and defeats count towards the same limit: one sacrifice and two defeats use
        // it up.
        config->crusade->maxSacrifices = 3;
        config->crusade->sacrificerBaseHealth = 50;
        config->crusade->SetUnlockedUnits({ConfigOf(red), ConfigOf(red2), ConfigOf(green), ConfigOf(yellow)});

        progression = std::make_shared<BattleProgressionData>();
        logic = battle.MakeLogic();
        // Subscribes before the level starts, so that no event raised during the start is missed.
        log = std::make_unique<DraftLog>(logic->gameEvents);
        logic->StartLevel(config, progression);
        ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    }

    // The cast gives null if the level runs another kind of game changer, so the pointer goes
    // through Required before it is used as a reference.
    CrusadeGameChanger& Changer() { return Required(dynamic_cast<CrusadeGameChanger*>(logic->GetGameChanger())); }

    /// What the sacrificer raises when it attacks.
    void SacrificerAttacks() {
        std::vector<Unit*> affected;
        logic->gameEvents.Sacrifice(affected);
    }

    void KillPlayer() {
        AttackResult hit;
        // The hit takes exactly the health that is left, whatever it is, and the end of the game
        // is then tried at once instead of waiting for a tick.
        hit.damage = logic->GetBoard(Side::Player).GetHp();
        logic->GetBoard(Side::Player).DealDamage(hit, false);
        logic->TryEndGame();
    }

    // The number is the total since SetUp, not the number of new drafts: a test that has seen one
    // must wait for 2.
    bool TickUntilDraft(size_t drafts) {
        return TickUntil(*logic, [&] { return log->drafts.size() >= drafts; });
    }

    // A reference into the config, so a test can also overwrite the losses to start from a later
    // point of the crusade.
    std::vector<std::string>& Sacrificed() { return config->crusade->sacrificedUnits; }

    TinyBattle battle;
    CrusadeGameChangerDefinition changerDefinition;
    CrusadeConfiguration configuration;
    const UnitTypeConfig* red = nullptr;
    const UnitTypeConfig* red2 = nullptr;
    const UnitTypeConfig* green = nullptr;
    const UnitTypeConfig* yellow = nullptr;
    std::shared_ptr<BattleConfig> config;
    std::shared_ptr<BattleProgressionData> progression;
    std::unique_ptr<GameLogic> logic;
    // Declared after the logic and so destroyed before it, while the events it subscribed to still
    // exist.
    std::unique_ptr<DraftLog> log;
};

TEST_F(CrusadeTest, ASacrificeTakesTheLineupCreatureAndADraftRefillsIt) {
    ASSERT_EQ(Changer().GetNextHelSacrifice(), (std::vector{red})) << "only the line-up's element can be taken";

    SacrificerAttacks();

    EXPECT_EQ(Sacrificed(), (std::vector<std::string>{"red_imp"}));
    // The creature leaves the line-up at once, whereas the draft that fills the gap comes only
    // after some ticks.
    EXPECT_TRUE(config->playerUnitTypes.empty());
    EXPECT_EQ(config->crusade->state.numUnitsSacrificed, 1);
    ASSERT_TRUE(TickUntilDraft(1));
    // The elements of the three creatures neither lost nor in the line-up: red_imp_2, yellow_imp
    // and green_imp. Purple is missing because the roster has none. The order is not the roster's,
    // where green comes before yellow.
    EXPECT_EQ(log->drafts[0], (std::vector{UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN}));
    EXPECT_EQ(log->lastSacrificed, (std::vector<std::string>{"red_imp"}));
    EXPECT_TRUE(Changer().IsInDraft());
    EXPECT_FALSE(Changer().CanEndGame()) << "a draft holds the battle";

    // The answer takes effect within the call: the draft closes and the line-up is filled without
    // a tick.
    logic->gameEvents.UnitsReplaced({ConfigOf(red2)});

    EXPECT_FALSE(Changer().IsInDraft());
    EXPECT_EQ(config->playerUnitTypes, (std::vector{red2}));
    // The next victim is chosen anew from the new line-up; the old choice is already lost.
    EXPECT_EQ(Changer().GetNextHelSacrifice(), (std::vector{red2}));
    const std::vector<CrusadeGameRoundEvent>& events = progression->crusade.events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, CrusadeGameRoundEventType::SacrificeUnits);
    EXPECT_EQ(events[1].type, CrusadeGameRoundEventType::ReplaceUnits);
    EXPECT_EQ(events[1].units, (std::vector<std::string>{"red_imp_2"}));
    // Reads the record back from disk, not from the object the battle holds.
    EXPECT_EQ(BattleProgressionData::Load().crusade.events.size(), 2u) << "the record is saved as it grows";
}

// The tools and the bots play crusade battles without the player's record: what such a battle keeps must never
// take the place of the player's file, which holds the battle the player left.
TEST_F(CrusadeTest, ABattleWithoutThePlayersRecordLeavesThePlayersFileAlone) {
    // A file with a recognisable round is put in place first, so that any save by the battle would
    // show as a changed id or as added events.
    BattleProgressionData players;
    players.battle.Init("location_of_the_player", "round_of_the_player");
    players.Save();

    // Starts the battle again on the same config, this time with no record. The sacrifice and the
    // draft that follow are the steps that are recorded and saved when there is one.
    logic->StartLevel(config, nullptr);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    SacrificerAttacks();
    ASSERT_TRUE(TickUntilDraft(1));
    logic->gameEvents.UnitsReplaced({ConfigOf(red2)});

    const BattleProgressionData onDisk = BattleProgressionData::Load();
    EXPECT_EQ(onDisk.battle.gameRoundId, "round_of_the_player");
    EXPECT_TRUE(onDisk.crusade.events.empty());
}

TEST_F(CrusadeTest, ADefeatCostsACreatureAndRevivesAfterTheDraftUntilTooFewAreLeft) {
    SacrificerAttacks();
    ASSERT_TRUE(TickUntilDraft(1));
    logic->gameEvents.UnitsReplaced({ConfigOf(red2)});

    KillPlayer();
    // KillPlayer has already tried to end the game, yet no result was raised, because a creature
    // can still be spent on a revive.
    EXPECT_EQ(log->result, std::nullopt) << "the defeat waits for the revive";
    ASSERT_TRUE(TickUntilDraft(2));
    EXPECT_EQ(Sacrificed(), (std::vector<std::string>{"red_imp", "red_imp_2"}));
    // Both red creatures are lost by now, so red is no longer offered.
    EXPECT_EQ(log->drafts[1], (std::vector{UnitElement::YELLOW, UnitElement::GREEN}));
    // The answer to the draft also completes the revive: health is full again and the game runs
    // on, with no tick before the checks.
    logic->gameEvents.UnitsReplaced({ConfigOf(yellow)});

    EXPECT_EQ(log->revives, 1);
    EXPECT_EQ(logic->GetBoard(Side::Player).GetHp(), logic->GetBoard(Side::Player).GetMaxHp());
    EXPECT_TRUE(logic->IsGameRunning());

    // The third sacrifice reaches the crusade's limit: this defeat stands.
    KillPlayer();
    ASSERT_TRUE(TickUntil(*logic, [&] { return log->result.has_value(); }));
    EXPECT_EQ(log->result, ResultType::Defeat);
    EXPECT_EQ(Sacrificed().size(), 3u);
    // The lost battle is recorded with no health left, and the last check shows that no second
    // revive took place.
    EXPECT_EQ(progression->crusade.playerHp, 0);
    EXPECT_EQ(log->revives, 1);
}

TEST_F(CrusadeTest, ARevivalWithNothingToDraftRevivesAtOnce) {
    // The whole roster but the line-up's red is already lost, so the revive's draft has nothing to offer.
    Sacrificed() = {"red_imp_2", "green_imp", "yellow_imp"};
    // Three creatures are already lost, which would meet the fixture's limit of 3. With 5, the
    // loss of the last red makes four and still allows a revive.
    config->crusade->maxSacrifices = 5;
    // After this defeat no element is left to play, so any higher minimum would count as too few.
    configuration.minPlayableElements = 0;
    // The victim was chosen when the battle started. The list of losses was written directly,
    // without an event, so the choice has to be worked out again.
    Changer().CalculateUnitsToSacrifice();

    KillPlayer();
    // Waits for either outcome, so that a defeat which wrongly stands ends the wait and is caught
    // by the checks below.
    ASSERT_TRUE(TickUntil(*logic, [&] { return log->revives > 0 || log->result.has_value(); }));

    EXPECT_EQ(log->revives, 1);
    EXPECT_EQ(log->result, std::nullopt);
    EXPECT_TRUE(log->drafts.empty());
    // The revive is not free: the last creature of the line-up has been spent on it.
    EXPECT_EQ(Sacrificed().back(), "red_imp");
}

TEST_F(CrusadeTest, AKilledCreatureBoxOffersItsElement) {
    CrusadeConfiguration::CreatureBox box{UnitElement::GREEN, &battle.green};
    configuration.creatureBoxes = {box};
    std::optional<UnitElement> offered;
    Tracked listener;
    logic->gameEvents.onCreatureBoxTriggered.Subscribe(&listener,
                                                       [&](UnitElement element, int, bool) { offered = element; });
    // SetUp has already started a battle without boxes, so the level is started again with the
    // changed configuration.
    logic->StartLevel(config, progression);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    // The enemy wave "g.y" puts a green unit at x 0, of the type the box is set up with.
    Unit& greenEnemy = Required(logic->GetBoard(Side::Enemy).GetUnit({0, 0}));
    greenEnemy.Kill();
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    EXPECT_EQ(offered, UnitElement::GREEN);
    // The box counts as a revived unit as soon as it is triggered, before any creature has been
    // chosen.
    EXPECT_EQ(config->crusade->state.numUnitsRevived, 1);
    ASSERT_FALSE(progression->crusade.events.empty());
    EXPECT_EQ(progression->crusade.events.back().type, CrusadeGameRoundEventType::KillBox);
}

TEST_F(CrusadeTest, KillingBothTombstonesBringsACreatureBoxThatTheNextBattleKeeps) {
    configuration.triggerUnit = &battle.green;
    // No turns of delay, so the tombstones are there by the time the player may first move.
    configuration.spawnTringgersAfterTurns = 0;
    configuration.creatureBoxes = {{UnitElement::RED, &battle.red}};
    config->crusade->willSpawnTombstones = true;
    logic->StartLevel(config, progression);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));
    ASSERT_TRUE(config->crusade->state.tombstoneSpawned);

    std::vector<Unit*> tombstones;
    for (Unit* unit : logic->GetBoard(Side::Enemy).unitGrid.GetAllUnits()) {
        // The enemy's ordinary green unit has the same type as the tombstones, and only being a
        // wall tells them apart. They are collected first and killed afterwards, so that no unit
        // dies while the grid's units are being walked.
        if (unit->type == &battle.green && unit->IsWall()) {
            tombstones.push_back(unit);
        }
    }
    ASSERT_FALSE(tombstones.empty());
    for (Unit* tombstone : tombstones) {
        tombstone->Kill();
    }
    // The box appears only once the battle comes to rest again, and ending the turn sets it in
    // motion.
    GameCommander(*logic, nullptr).EndTurn(Side::Player);

    // At the next rest; nothing is lost yet, so the box is of the first element.
    ASSERT_TRUE(TickUntil(*logic, [&] { return config->crusade->state.creatureBoxSpawned; }));
    // The file is read only when the player's next turn has come, after the box has been put on
    // the board.
    ASSERT_TRUE(TickUntil(*logic, [&] { return logic->GetTurn() == 1 && logic->GetTurnSide() == Side::Player; }));
    const std::vector<CrusadePersistentUnitData> persisted = BattleProgressionData::Load().crusade.persistedUnits;
    ASSERT_EQ(persisted.size(), 1u);
    EXPECT_EQ(persisted[0].unitId, "red_imp");
    EXPECT_GE(persisted[0].hp, 1);
}

TEST_F(CrusadeTest, EnemiesDropCoinsAtRatesScaledToTheRewardsMaximum) {
    const ItemConfig& coin = battle.content.Add(battle.content.items, "currency_crusade_epic");
    battle.content.crusades = std::make_unique<CrusadesConfig>();
    battle.content.crusades->ingameLootConfig = {.crusadeLootChanceGeneric = 10,
                                                 .crusadeLootChanceUrns = 30,
                                                 .crusadeLootAmountSmallUrn = 2,
                                                 .crusadeLootSacrificerHit = 10};
    auto reward = std::make_shared<Reward>();
    // The reward is looked up by the coin's id, and its maximum of 50 is what the drop rates are
    // scaled to.
    reward->loot.emplace().items["currency_crusade_epic"] = LootItem{.item = &coin, .probability = 1, .max = 50};
    CrusadeEncounterConfig encounter{.reward = reward};
    config->crusade->crusadeEncounterConfig = &encounter;
    // Makes the yellow unit at (2, 0) a small urn, while the green one at (0, 0) keeps the generic
    // rates.
    changerDefinition.smallUrnType = &battle.yellow;
    logic->StartLevel(config, progression);
    ASSERT_TRUE(TickUntilInput(*logic, Side::Player));

    // Up to 50 coins: a ratio of 2.5, so urns drop twice their amount and chances grow by a quarter, rounded to even.
    const auto ruleOf = [&](Vector2i cell) {
        return Required(logic->GetBoard(Side::Enemy).GetUnit(cell)).GetBehavior<DropLootOnDamageBehavior2>();
    };
    // A unit without the rule gives null, so both are checked before they are read.
    ASSERT_TRUE(ruleOf({0, 0}) && ruleOf({2, 0}));
    EXPECT_EQ(ruleOf({0, 0})->definition.lootUnitsOnKill, 1);
    EXPECT_EQ(ruleOf({0, 0})->definition.lootChanceOnKill, 12) << "12.5 rounds to even";
    // The urn's amount is 2 * 2 = 4 and its chance 30 * 1.25 = 37.5. The generic chance above is
    // 10 * 1.25 = 12.5. Both halves go to the even neighbour, hence 38 but 12.
    EXPECT_EQ(ruleOf({2, 0})->definition.lootUnitsOnKill, 4);
    EXPECT_EQ(ruleOf({2, 0})->definition.lootChanceOnKill, 38) << "37.5 rounds to even";
    // The rule is put on enemies only.
    EXPECT_EQ(Required(logic->GetBoard(Side::Player).GetUnit({0, 0})).GetBehavior<DropLootOnDamageBehavior2>(),
              nullptr);

    LootResult three;
    three.Add(&coin, 3);
    LootResult two;
    two.Add(&coin, 2);
    // The drops are raised directly, so the count does not hang on chance. Coins from a unit and
    // from the enemy's hero go into the same total: 3 + 2 = 5.
    logic->gameEvents.LootDropped(three, Required(logic->GetBoard(Side::Enemy).GetUnit({0, 0})), std::nullopt);
    logic->gameEvents.LootDropped(two, *logic->GetBoard(Side::Enemy).heroUnit, std::nullopt);
    EXPECT_EQ(config->crusade->state.numCoinsDropped, 5);
}

}  // namespace
}  // namespace grix
