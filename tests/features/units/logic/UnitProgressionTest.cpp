/*
 * Runs the unit, crafting, idol, spell and copies-cheat operations against a test player and
 * checks three things together: the return value, the inventory or unit progress, and the events
 * sent to the server. The fixture sets up one unit with small, exact prices, binds the content and
 * then builds the progression. Most tests first try an operation that must be refused and show
 * that it took nothing and sent nothing, then supply what was lacking and repeat it. Because the
 * state carries over inside a test, the amounts and event indexes depend on the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/crafting/logic/CraftingProgression.h"
#include "features/units/logic/UnitCopiesCheat.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/logic/UnitUtils.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

class UnitProgressionTest : public testing::Test {
protected:
    UnitProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        UnitRankCostReward& prices = Test().content.Make<UnitRankCostReward>();
        // The index is the unit's current rank. At rank 0 a slot costs 5 stones and 10 gold and
        // the rank-up 100 gold; at rank 1 the prices are 8, 20 and 200.
        prices.costRewardAtRank = {{.slotInShardCost = 5, .slotInGoldCost = 10, .rankUpGoldCost = 100},
                                   {.slotInShardCost = 8, .slotInGoldCost = 20, .rankUpGoldCost = 200}};
        fox.unitRankCostReward = &prices;
        // Rank 0 has two slots, of which the second raises crit; ranks 1 and 2 have one each. All
        // slots of a rank must be filled before a rank-up.
        fox.upgradeTable.emplace().ranks = {
            {.slots = {{}, {.upgrade = UnitUpgrade::Crit}}}, {.slots = {{}}}, {.slots = {{}}}};
        // The unit refers to its stone through a pointer to const, so the unlock price can be set
        // only by casting that away.
        const_cast<ItemConfig&>(*fox.gem).gem->numGemsToUnlockUnit = 10;
        // Four stat levels leave three steps between them, one for each of the three costs below.
        fox.attackStatsLevels.resize(4);
        fox.spellStatsLevels.resize(4);
        fox.abilityLevelUpCosts = {{.cost = {ItemAmountConfig(&dust, 3)}, .minRank = 1},
                                   {.cost = {ItemAmountConfig(&dust, 5)}, .minRank = 1},
                                   {.cost = {ItemAmountConfig(&dust, 7)}, .minRank = 2}};
        // Bind comes after the unit's tables are complete, and Make after Bind, so the progression
        // is built on finished content.
        Test().Bind();
        testProgression.Make();
    }

    TestPlayer& Test() { return testProgression.Test(); }
    UnitProgression& Units() { return *progression->unitProgression; }
    ItemProgressionData& Items() { return Test().player.items; }
    // Parsing the event text lets the tests compare JSON values instead of raw strings. An index
    // past the last sent event throws instead of reading out of range.
    JsonValue DataOf(size_t index) { return JsonValue::Parse(testProgression.Sent().at(index)->eventData.text); }

    // The order of these members matters: the player is reached through testProgression, and the
    // unit and the dust are added through the player.
    TestProgression testProgression;
    TestPlayer& test = testProgression.Test();
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
    ItemConfig& dust = test.AddItem("dust", ItemType::AbilityDust);
    // This refers to the owning pointer itself, not to the object in it, so it can be bound before
    // the constructor body calls Make and still shows the progression made there.
    std::unique_ptr<UserProgression>& progression = testProgression.progression;
};

TEST_F(UnitProgressionTest, ASummonSpendsTheStonesAndSendsTheUnlock) {
    // Nine stones are one short of the unlock price of 10, so the first summon must fail without
    // using them.
    Items().AddItem(fox.gem, 9);
    // The expected message is announced before the call that logs it.
    TestLog::ExpectError("Tried to summon unit that can not be summoned: unit_fox");
    EXPECT_FALSE(Units().SummonUnit(&fox, false, true));
    EXPECT_TRUE(testProgression.Sent().empty());

    Items().AddItem(fox.gem, 1);
    EXPECT_TRUE(Units().SummonUnit(&fox, false, true));
    EXPECT_EQ(Items().GetAmountOf(fox.gem), 0);
    EXPECT_TRUE(Test().player.units.HasCollectedUnit(&fox));
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"UNLOCK_UNIT_SUMMON_STONE"});
    EXPECT_EQ(DataOf(0), JsonValue::Parse(R"({"unitId":"unit_fox","itemId":"unit_fox_stone"})"));
}

TEST_F(UnitProgressionTest, SlotsThenARankUpTakeTheirCostsAndARefusalLeavesEverything) {
    Test().player.units.AddUnit(&fox, false, false);
    // Stones cover exactly two slots (2 x 5). The gold covers the same two slots and one rank-up
    // (2 x 10 + 100), so every balance ends at zero if each price is taken once.
    Items().AddItem(fox.gem, 10);
    Items().AddItem(&Test().gold, 120);

    EXPECT_TRUE(Units().UpgradeUnit(&fox, 1, false, false));
    EXPECT_FALSE(Units().UpgradeUnit(&fox, 1, false, false)) << "a filled slot";
    EXPECT_FALSE(Units().UpgradeUnit(&fox, 2, false, false)) << "outside the rank";
    TestLog::ExpectError("Tried to rank up unit when not possible: unit_fox");
    // Slot 0 is still empty here, so the rank-up is refused although 110 gold would pay for it.
    EXPECT_FALSE(Units().RankUp(&fox));
    EXPECT_TRUE(Units().UpgradeUnit(&fox, 0, false, false));
    // Slots are stored in the order they were filled, not sorted by position.
    EXPECT_EQ(Test().player.units.GetUnitProgress(&fox)->filledRuneSlots, (std::vector<int>{1, 0}));
    EXPECT_EQ(Items().GetAmountOf(fox.gem), 0);
    EXPECT_EQ(Items().GetAmountOf(&Test().gold), 100);

    EXPECT_TRUE(Units().RankUp(&fox));
    EXPECT_EQ(Test().player.units.GetUnitProgress(&fox)->rank, 1);
    // The filled slots belong to the rank just left, so the new rank starts with none.
    EXPECT_TRUE(Test().player.units.GetUnitProgress(&fox)->filledRuneSlots.empty());
    EXPECT_EQ(Items().GetAmountOf(&Test().gold), 0);
    EXPECT_EQ(testProgression.SentTypes(), (std::vector<std::string>{"SET_RUNE", "SET_RUNE", "COMPLETE_TRAIN_UNIT"}));
    // The position and the stat name both come from slot 1, the first to be filled and the one set
    // up with crit.
    EXPECT_EQ(DataOf(0), JsonValue::Parse(R"({"unitId":"unit_fox","runeSlotPosition":1,"statName":"crit"})"));

    // Without the gold of the next slot nothing changes and nothing is sent.
    Items().AddItem(fox.gem, 8);
    // At rank 1 the slot costs 8 stones and 20 gold. The stones are there but the gold is 0, and
    // the stones must not be taken before the gold is known to suffice.
    EXPECT_FALSE(Units().UpgradeUnit(&fox, 0, false, false));
    EXPECT_EQ(Items().GetAmountOf(fox.gem), 8);
    EXPECT_EQ(testProgression.Sent().size(), 3u);
}

TEST_F(UnitProgressionTest, ARankUpIsAffordableOnlyForAnOwnedUnit) {
    EXPECT_FALSE(UnitUtils::CanAffordToRankUp(&fox, *progression)) << "not owned";
    Test().player.units.AddUnit(&fox, false, false);
    // An exact balance is enough. The slots are still empty, so this answers whether the price can
    // be paid, not whether RankUp would go through.
    Items().AddItem(&Test().gold, 100);
    EXPECT_TRUE(UnitUtils::CanAffordToRankUp(&fox, *progression));
}

TEST_F(UnitProgressionTest, AnAbilityLevelUpSendsTheLevelBeforeIt) {
    Test().player.units.AddUnit(&fox, false, false)->rank = 1;
    // Eight dust pays for exactly the first two steps, 3 + 5.
    Items().AddItem(&dust, 8);
    int raised = 0;
    Tracked owner;
    // The event is static and outlives the test. The owner is declared after the counter, so it is
    // destroyed before the variable the handler refers to.
    UnitProgression::onAbilityUpgraded.Subscribe(&owner, [&raised] { ++raised; });

    EXPECT_TRUE(Units().LevelUpAbility(&fox, UnitAbility::Spell));
    EXPECT_TRUE(Units().LevelUpAbility(&fox, UnitAbility::Spell));
    EXPECT_FALSE(Units().LevelUpAbility(&fox, UnitAbility::Spell)) << "the third level needs rank 2";
    EXPECT_FALSE(Units().LevelUpAbility(&fox, UnitAbility::Attack)) << "the attack opens at rank 2";
    EXPECT_EQ(Test().player.units.GetAbilityLevel(&fox, UnitAbility::Spell), 2);
    EXPECT_EQ(Items().GetAmountOf(&dust), 0);
    // Four calls raise the event twice: refused level-ups do not notify.
    EXPECT_EQ(raised, 2);
    ASSERT_EQ(testProgression.Sent().size(), 2u);
    // The second level-up goes from 1 to 2 and sends 1, while the stored level is already 2.
    EXPECT_EQ(DataOf(1), JsonValue::Parse(R"({"unitId":"unit_fox","ability":"Spell","abilityLevel":1})"));
}

TEST_F(UnitProgressionTest, CraftingChangesTheInventoryOnlyWhenItCanAndThenTellsTheServer) {
    Recipe& recipe = Test().content.Add(Test().content.recipes, "recipe_dust");
    recipe.id = "recipe_dust";
    recipe.components = {ItemAmountConfig(fox.gem, 2)};
    recipe.result = {ItemAmountConfig(&dust, 1)};
    CraftingProgression& crafting = *progression->craftingProgression;

    Items().AddItem(fox.gem, 3);
    // Crafting twice needs 4 stones and 3 are held. The request is refused as a whole; the one
    // craft that could be paid for is not carried out.
    EXPECT_FALSE(crafting.Craft(&recipe, 2, false));
    EXPECT_EQ(Items().GetAmountOf(fox.gem), 3);
    EXPECT_TRUE(testProgression.Sent().empty());

    EXPECT_TRUE(crafting.Craft(&recipe, 1, false));
    EXPECT_EQ(Items().GetAmountOf(fox.gem), 1);
    EXPECT_EQ(Items().GetAmountOf(&dust), 1);
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"USE_RECIPE"});
}

TEST_F(UnitProgressionTest, IdolsArePlacedRemovedAndDismantledForTheirCostsAndARefusalLeavesEverything) {
    Recipe& payback = Test().content.Add(Test().content.recipes, "recipe_dismantle_owl");
    payback.result = {ItemAmountConfig(&dust, 4)};
    ItemConfig& owl = Test().AddItem("idol_owl", ItemType::Idol);
    owl.idol.emplace() = {.slot = IdolSlot::Right, .dismantleRecipe = &payback, .dismantleGoldCost = 30};
    ItemConfig& ticket = Test().AddItem("remove_idol_ticket");
    Test().content.standardItems.removeIdolTicketItem = &ticket;
    // Looks the progress up on each call and returns a copy of the slots, so a check sees the
    // current state. The unit must be owned by then, since the lookup result is dereferenced.
    const auto idols = [&] { return Test().player.units.GetUnitProgress(&fox)->idols; };

    // Not owned, not held: nothing changes and nothing is sent.
    Items().AddItem(&owl, 1);
    // First the idol is held but the unit is not owned; further down the unit is owned but the
    // idol has been used up. Each condition is refused by itself.
    EXPECT_FALSE(Units().ApplyIdol(&fox, IdolSlot::Right, &owl));
    Test().player.units.AddUnit(&fox, false, false);
    Items().ConsumeAll(&owl);
    EXPECT_FALSE(Units().ApplyIdol(&fox, IdolSlot::Right, &owl));
    EXPECT_TRUE(testProgression.Sent().empty());

    Items().AddItem(&owl, 2);
    ASSERT_TRUE(Units().ApplyIdol(&fox, IdolSlot::Right, &owl));
    // The slots are stored by position, Left at 0 and Right at 1, so an idol on the right leaves
    // an entry in front of it.
    EXPECT_EQ(idols(), (std::vector<std::string>{"", "idol_owl"}));
    EXPECT_EQ(Items().GetAmountOf(&owl), 1);
    EXPECT_FALSE(Units().ApplyIdol(&fox, IdolSlot::Right, &owl)) << "the slot is taken";
    EXPECT_EQ(Items().GetAmountOf(&owl), 1);

    // Taking it off needs a ticket, and gives the idol back.
    EXPECT_FALSE(Units().RemoveIdol("unit_fox", IdolSlot::Right, &owl, false));
    Items().AddItem(&ticket, 1);
    ASSERT_TRUE(Units().RemoveIdol("unit_fox", IdolSlot::Right, &owl, false));
    EXPECT_EQ(idols().at(1), "");
    EXPECT_EQ(Items().GetAmountOf(&owl), 2);
    EXPECT_EQ(Items().GetAmountOf(&ticket), 0);

    // The slot's idol comes back, whatever the caller names, and an empty slot spends no ticket.
    ItemConfig& bat = Test().AddItem("idol_bat", ItemType::Idol);
    bat.idol.emplace() = {.slot = IdolSlot::Right};
    Items().AddItem(&ticket, 1);
    EXPECT_FALSE(Units().RemoveIdol("unit_fox", IdolSlot::Right, &owl, true));
    EXPECT_EQ(Items().GetAmountOf(&ticket), 1);
    ASSERT_TRUE(Units().ApplyIdol(&fox, IdolSlot::Right, &owl));
    ASSERT_TRUE(Units().RemoveIdol("unit_fox", IdolSlot::Right, &bat, false));
    // Two were held, one was placed and the same one came back. The idol named in the call has no
    // influence on what is returned.
    EXPECT_EQ(Items().GetAmountOf(&owl), 2);
    EXPECT_EQ(Items().GetAmountOf(&bat), 0);
    EXPECT_EQ(Items().GetAmountOf(&ticket), 0);

    // Dismantling costs gold and pays back the recipe's result.
    Items().AddItem(&Test().gold, 29);
    EXPECT_FALSE(Units().DismantleIdol(&owl));
    EXPECT_EQ(Items().GetAmountOf(&owl), 2);
    Items().AddItem(&Test().gold, 1);
    ASSERT_TRUE(Units().DismantleIdol(&owl));
    // Dismantling takes an idol from the inventory, 2 - 1 = 1, and pays the 4 dust of the recipe.
    EXPECT_EQ(Items().GetAmountOf(&owl), 1);
    EXPECT_EQ(Items().GetAmountOf(&Test().gold), 0);
    EXPECT_EQ(Items().GetAmountOf(&dust), 4);

    // Five successful calls give five events, and the refused ones in between add none. The
    // indexes used below rely on this.
    EXPECT_EQ(testProgression.SentTypes(),
              (std::vector<std::string>{"SET_STATUE", "REMOVE_IDOL", "SET_STATUE", "REMOVE_IDOL", "DISMANTLE_IDOL"}));
    EXPECT_EQ(DataOf(0), JsonValue::Parse(R"({"unitId":"unit_fox","itemId":"idol_owl","statueSlot":"Right"})"));
    EXPECT_EQ(DataOf(1), JsonValue::Parse(R"({"unitId":"unit_fox","slot":"Right"})"));
    EXPECT_EQ(DataOf(4), JsonValue::Parse(R"({"itemId":"idol_owl"})"));
}

TEST_F(UnitProgressionTest, ALineupSpellIsKeptOnlyWhereItsModeAllowsIt) {
    const auto addSpell = [this](const std::string& id, std::vector<GameMode> modes) -> const ItemConfig* {
        ItemConfig& spell = Test().AddItem(id, ItemType::HeroSpell);
        spell.heroSpell.emplace() = {.slotType = SpellSlotType::Sun, .availableGameModes = std::move(modes)};
        return &spell;
    };
    const ItemConfig* flare = addSpell("flare", {GameMode::Pvp});
    const ItemConfig* bolt = addSpell("bolt", {GameMode::Campaign, GameMode::Pvp});
    // The standard spell must be allowed in both modes, or it could not replace flare in the
    // campaign.
    Test().content.standardItems.sunSlotSpell = bolt;
    LocationConfig& arena = Test().content.Add(Test().content.locations, "arena");
    arena.type = LocationType::Pvp;
    Test().Bind();
    // Both spells are held and unlocked, so the mode is the only thing left that can rule one out.
    for (const ItemConfig* spell : {flare, bolt}) {
        Items().AddItem(spell, 1);
        Test().player.heroSpells.spells[spell->id] = {};
    }
    // Flare is requested for the campaign line-up too, although it is not allowed there. The mode
    // is applied when the spell is read.
    for (const char* lineup : {"Pvp", "Campaign"}) {
        Units().RequestUpdateLineupSpells(SpellSlotType::Sun, lineup, "flare", false);
    }

    // The stored spell stands wherever the mode played allows it: the mode asked for, the mode that names the
    // line-up, or that of the encounter's location.
    const Encounter atArena(&arena, nullptr, 0);
    EXPECT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, GameMode::Pvp, "Pvp"), flare);
    EXPECT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, "Pvp"), flare);
    EXPECT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, nullptr, atArena), flare);
    // The sun slot is at index 1 of the returned line-up.
    EXPECT_EQ(Units().GetSpellLineup(GameMode::Pvp)[1], flare);
    EXPECT_EQ(Test().player.units.lineups.GetSpellInLineup(SpellSlotType::Sun, "Pvp"), "flare");

    // Elsewhere the slot's standard spell takes its place and is stored.
    EXPECT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, GameMode::Campaign, "Campaign"), bolt);
    EXPECT_EQ(Test().player.units.lineups.GetSpellInLineup(SpellSlotType::Sun, "Campaign"), "bolt");
    // Line-ups are stored by name, so the replacement in one leaves the other alone.
    EXPECT_EQ(Test().player.units.lineups.GetSpellInLineup(SpellSlotType::Sun, "Pvp"), "flare");
}

TEST_F(UnitProgressionTest, TheStandardSpellStandsInForASpentOneAsLongAsItIsOwned) {
    ItemConfig& bolt = Test().AddItem("bolt", ItemType::HeroSpell);
    bolt.heroSpell.emplace() = {.slotType = SpellSlotType::Sun, .availableGameModes = {GameMode::Campaign}};
    // A cast uses up one charge, and just one is held, so a single cast brings the amount to 0.
    bolt.heroSpell->consumptionAmount = 1;
    Test().content.standardItems.sunSlotSpell = &bolt;
    Test().Bind();
    Items().AddItem(&bolt, 1);
    Test().player.heroSpells.spells[bolt.id] = {};
    Units().RequestUpdateLineupSpells(SpellSlotType::Sun, "Campaign", "bolt", false);
    ASSERT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, "Campaign"), &bolt);

    // Its last charge is cast in a battle.
    ASSERT_TRUE(Items().TryConsumeItem(&bolt, 1));
    EXPECT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, "Campaign"), &bolt) << "the next battle still has it";

    // Removing the entry takes away the last sign of ownership, so even the standard spell is no
    // longer returned.
    Test().player.heroSpells.spells.clear();
    EXPECT_EQ(Units().GetSpellInLineup(SpellSlotType::Sun, "Campaign"), nullptr) << "neither held nor unlocked";
}

TEST_F(UnitProgressionTest, TheCopiesCheatOwnsThatManyUnitsLocallyAndOnlyWithCheatsOn) {
    UnitTypeConfig& owl = test.AddUnit("unit_owl", UnitElement::PURPLE);
    Test().player.units.AddUnit(&fox, false, false);
    BuildSettings build;
    // The build settings are captured by reference, so each later change of build type applies to
    // the next call.
    const auto own = [&] { return UnitCopiesCheat::OwnPlayerUnits(Test().content, *progression, build, 7); };

    // Each attempt meets just one of the two conditions: cheats on in a Qa build, then a Dev build
    // with cheats off. Both return 0 and leave the two original units alone.
    build.buildType = BuildType::Qa;
    Test().settings.SetCheatMode(true);
    EXPECT_EQ(own(), 0);
    build.buildType = BuildType::Dev;
    Test().settings.SetCheatMode(false);
    EXPECT_EQ(own(), 0);
    EXPECT_EQ(Test().content.playerUnits.size(), 2U);

    Test().settings.SetCheatMode(true);
    // The 7 is a total, not a number of copies. Two units exist, so five copies are added.
    EXPECT_EQ(own(), 7);

    EXPECT_EQ(Test().content.playerUnits.size(), 7U);
    EXPECT_EQ(Test().player.units.units.size(), 7U);
    const UnitTypeConfig* copy = Test().content.GetUnit("unit_owl_copy2", false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->element, UnitElement::PURPLE);
    EXPECT_EQ(copy->GetUnitAsset(), owl.GetUnitAsset()) << "the look of its original";
    ASSERT_NE(copy->gem, nullptr);
    EXPECT_NE(copy->gem, owl.gem);
    // Each copy has a stone of its own that unlocks the copy, not the original.
    EXPECT_EQ(copy->gem->gem->unlocks, copy);
    // Copies are dealt out in turn: five over two units gives fox three and owl two, so there is
    // no third copy of owl.
    EXPECT_NE(Test().content.GetUnit("unit_fox_copy3", false), nullptr);
    EXPECT_EQ(Test().content.GetUnit("unit_owl_copy3", false), nullptr);
    EXPECT_TRUE(testProgression.Sent().empty()) << "the back end knows no copy";

    EXPECT_EQ(own(), 7) << "a second time adds nothing";
    EXPECT_EQ(Test().content.playerUnits.size(), 7U);

    UnitCopiesCheat::RemoveCopies(Test().content, *progression);
    EXPECT_EQ(Test().content.playerUnits.size(), 2U);
    EXPECT_EQ(Test().content.GetUnit("unit_fox_copy1", false), nullptr);
    // Owl was not owned at the start. The cheat gave it to the player, and removing the copies
    // does not take it back.
    EXPECT_EQ(Test().player.units.units.size(), 2U) << "the originals stay owned";
}

}  // namespace
}  // namespace grix
