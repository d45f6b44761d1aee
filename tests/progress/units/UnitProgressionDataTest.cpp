/*
 * Exercises the player's unit collection: adding units, filling rune slots and ranking up,
 * counting shards, saving and loading, and judging lineups. The fixture gives one unit three ranks
 * with two, three and one slots at 5, 10 and 20 shards a slot, and a summon price of 30, so
 * expected sums show what was counted. Tests change the collection through its methods or write to
 * its entries directly, and the direct writes do not refresh answers that the collection
 * remembers. A derived fixture fills the collection by colour for the lineup tests.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/lineups/LineupFiltersConfig.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

// Being Tracked lets the fixture itself own the subscriptions that a test makes to the
// collection's events.
class UnitCollection : public testing::Test, public Tracked {
protected:
    // Prices, slots and the summon price are all in place before Bind hands the content to the
    // player.
    UnitCollection() {
        UnitRankCostReward& prices = test.content.Make<UnitRankCostReward>();
        prices.costRewardAtRank = {{.slotInShardCost = 5}, {.slotInShardCost = 10}, {.slotInShardCost = 20}};
        fox.unitRankCostReward = &prices;
        // The slots carry no upgrade of their own, because the tests only depend on how many each
        // rank has.
        fox.upgradeTable.emplace().ranks = {{.slots = {{}, {}}}, {.slots = {{}, {}, {}}}, {.slots = {{}}}};
        test.content.Add(test.content.items, "unused");
        const_cast<ItemConfig&>(*fox.gem).gem->numGemsToUnlockUnit = 30;
        test.Bind();
    }

    // An owned unit keeps its entry, so calling this again overwrites rank and slots of the same
    // entry. Both are written directly, without ChangeRank and its clearing of the slots.
    UnitProgress& Own(const UnitTypeConfig& unit, int rank = 0, std::vector<int> filled = {}) {
        UnitProgress& owned = *units.AddUnit(&unit, false, false);
        owned.rank = rank;
        owned.filledRuneSlots = std::move(filled);
        return owned;
    }

    // Has to be declared first, since the two references below are initialised from it.
    TestPlayer test;
    UnitTypeConfig& fox = test.AddUnit("unit_fox", UnitElement::RED, Rarity::Rare);
    UnitProgressionData& units = test.player.units;
};

// The rank of 2 tells the kept entry from a fresh one. Both events must have fired exactly once
// after two calls, and a null unit gives null instead of an entry.
TEST_F(UnitCollection, AddingAnOwnedUnitReturnsItsEntryAndRaisesNothing) {
    int added = 0;
    int preAdded = 0;
    units.onUnitAdded.Subscribe(this, [&added] { ++added; });
    units.onPreUnitAdded.Subscribe(this, [&preAdded] { ++preAdded; });

    UnitProgress* first = units.AddUnit(&fox, true, true);
    first->rank = 2;
    EXPECT_EQ(units.AddUnit(&fox, true, true), first);
    EXPECT_EQ(first->rank, 2);
    EXPECT_EQ(first->unitConfig, &fox);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(preAdded, 1);
    EXPECT_EQ(units.AddUnit(nullptr, true, true), nullptr);
}

// A slot is priced by the rank it belongs to. With both slots of rank 0 filled the next slot lies
// on rank 1 and costs 10; rank 1 with slots 0 and 2 filled still has slot 1 free, also at 10.
TEST_F(UnitCollection, TheNextSlotAfterAFullRankIsPricedAtTheNextRank) {
    const struct {
        int rank;
        std::vector<int> filled;
        int shards;
    } cases[] = {
        {0, {}, 5},
        {0, {1}, 5},
        {0, {0, 1}, 10},
        {1, {0, 2}, 10},
        {2, {}, 20},
        // On the highest rank the table's last entry holds.
        {2, {0}, 20},
    };
    for (const auto& c : cases) {
        // Gives each case its own number in a failure message: rank 1 with two filled slots shows
        // as 12.
        SCOPED_TRACE(c.rank * 10 + std::ssize(c.filled));
        UnitProgress& owned = Own(fox);
        owned.rank = c.rank;
        owned.filledRuneSlots = c.filled;
        EXPECT_EQ(units.GetShardsNeededForUpgrade(&fox, nullptr), c.shards);
    }
    // For a unit that is not owned the price comes from the gem passed in, and without a gem it is
    // 0.
    units.RemoveUnit(&fox);
    EXPECT_EQ(units.GetShardsNeededForUpgrade(&fox, fox.gem), 30) << "the summon price";
    EXPECT_EQ(units.GetShardsNeededForUpgrade(&fox, nullptr), 0);
}

// What counts is that every slot of the rank is filled, not the order: 0, 2, 1 is as good as 0, 1,
// 2. A full rank 1 is not yet the end, because rank 2 follows.
TEST_F(UnitCollection, RanksUpOnlyAFullRankBelowTheTop) {
    Own(fox, 1, {0, 2});
    EXPECT_FALSE(units.CanRankUpUnit(&fox));
    units.GetUnitProgress(&fox)->filledRuneSlots.push_back(1);
    EXPECT_TRUE(units.CanRankUpUnit(&fox));
    EXPECT_FALSE(units.IsCreatureMaxedOut(&fox));

    // ChangeRank empties the filled slots, since their numbers refer to the rank just left. The
    // new rank is therefore not full until its single slot is filled.
    units.GetUnitProgress(&fox)->ChangeRank(2);
    EXPECT_TRUE(units.GetUnitProgress(&fox)->filledRuneSlots.empty());
    EXPECT_FALSE(units.CanRankUpUnit(&fox));
    // On the top rank a full set of slots means maxed out, and there is no further rank to go to.
    units.GetUnitProgress(&fox)->filledRuneSlots = {0};
    EXPECT_TRUE(units.IsCreatureMaxedOut(&fox));
    EXPECT_FALSE(units.CanRankUpUnit(&fox));
}

TEST_F(UnitCollection, CountsTheShardsThatWentInAndThoseStillNeeded) {
    Own(fox, 1, {2});
    // The summon, two slots of rank 0 and one of rank 1.
    EXPECT_EQ(units.GetGemsUsed(&fox), 30 + 2 * 5 + 1 * 10);

    // Two more slots of rank 1 and the one of rank 2.
    test.player.items.AddItem(fox.gem->id, 2 * 10 + 20 - 1, true);
    // One shard short of the 40 needed for everything, yet 39 easily pay for the next slot at 10.
    EXPECT_FALSE(units.HasEnoughGemsToMaxOut(&fox));
    EXPECT_TRUE(units.CanUpgradeUnit(&fox));
    test.player.items.AddItem(fox.gem->id, 1, true);
    EXPECT_TRUE(units.HasEnoughGemsToMaxOut(&fox));
}

// The second argument is the number of slots on the rank. A result of -1 means that none is free,
// which also holds for a rank without slots.
TEST_F(UnitCollection, FindsTheFirstFreeRuneSlot) {
    EXPECT_EQ(UnitProgressionData::GetFreeUpgradeSlot({0, 2}, 3), 1);
    EXPECT_EQ(UnitProgressionData::GetFreeUpgradeSlot({0, 1, 2}, 3), -1);
    EXPECT_EQ(UnitProgressionData::GetFreeUpgradeSlot({}, 0), -1);
}

TEST_F(UnitCollection, SavesIdolsByTheirSlotWithNullForAnEmptyOne) {
    UnitProgress& owned = Own(fox);
    owned.SetIdol(IdolSlot::Right, "idol_moon");
    owned.attackLevel = 3;

    const std::string text = ToJson(units, {.omitDefaults = true});
    // The position in the array tells the slot, so an empty left slot has to be written as null
    // even when defaults are left out. Without it the right idol would be read back into the left
    // slot.
    EXPECT_NE(text.find(R"("statues":[null,"idol_moon"])"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"rank\""), std::string::npos) << "a rank of 0 is left out";

    // This collection is never bound to content, so its entries are looked up by id. Writing it
    // out again must give the same text.
    UnitProgressionData read;
    ReadJson(text, read);
    EXPECT_EQ(ToJson(read, {.omitDefaults = true}), text);
    EXPECT_EQ(read.GetUnitProgress(fox.id)->GetIdol(IdolSlot::Right), "idol_moon");
    EXPECT_EQ(read.GetUnitProgress(fox.id)->GetIdol(IdolSlot::Left), "");
}

// The start rank is raised after the fixture's first Bind, so the second one has to lift a unit
// that is already owned. The slot filled on rank 0 is dropped with that rank.
TEST_F(UnitCollection, AContentLoadRaisesUnitsToTheirStartRankAndKeepsUnknownOnes) {
    Own(fox, 0, {1});
    UnitProgress& gone = units.units["unit_gone"];
    gone.unitId = "unit_gone";
    gone.rank = 1;
    fox.startRank = 1;

    // The expected error has to be announced before Bind, which logs it.
    TestLog::ExpectError("unit_gone");
    test.Bind();
    EXPECT_TRUE(TestLog::Contains("Couldnt find unitConfig for unitId: unit_gone"));

    EXPECT_EQ(units.GetUnitProgress(&fox)->rank, 1);
    EXPECT_TRUE(units.GetUnitProgress(&fox)->filledRuneSlots.empty());
    EXPECT_TRUE(units.HasCollectedUnit("unit_gone"));
    // The entry survives without a config, so code that walks the collection must allow for a null
    // unitConfig.
    EXPECT_EQ(units.GetUnitProgress("unit_gone")->unitConfig, nullptr);
}

class Lineups : public UnitCollection {
protected:
    // The counts follow the order red, yellow, green, purple. Units from earlier calls stay owned,
    // and the ids contain the colour's index, so a later call can top up another colour.
    void OwnPerColor(const std::vector<int>& counts) {
        const UnitElement colors[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};
        for (size_t color = 0; color < counts.size(); ++color) {
            for (int index = 0; index < counts[color]; ++index) {
                Own(test.AddUnit(fmt::format("unit_{}_{}", color, index), colors[color]));
            }
        }
        test.Bind();
    }
};

// Nine units in three colours are not enough; the second call adds only the missing purple ones to
// them.
TEST_F(Lineups, ThreeLineupsNeedThreeUnitsOfEveryColor) {
    OwnPerColor({3, 3, 3, 0});
    EXPECT_FALSE(units.HasEnoughUnitsForThreeLineups());
    OwnPerColor({0, 0, 0, 3});
    EXPECT_TRUE(units.HasEnoughUnitsForThreeLineups());
}

// The scarcest colour sets the number: two yellow units allow two lineups, however many red ones
// there are. Excluding both yellow units leaves none.
TEST_F(Lineups, CountsTheLineupsThatNeedNoUnitTwice) {
    OwnPerColor({5, 2, 4, 3});
    EXPECT_EQ(UnitProgressionData::GetNumAvailableLineups(test.content, units.units), 2);
    EXPECT_EQ(UnitProgressionData::GetNumAvailableLineups(test.content, units.units, {"unit_1_0", "unit_1_1"}), 0);
}

TEST_F(Lineups, AFullCampaignLineupNeedsOwnedUnits) {
    OwnPerColor({1, 1, 1, 1});
    const std::string campaign = GameModeLineups::GetDefaultLineupId();
    for (const auto& [id, owned] : units.units) {
        if (owned.unitConfig != nullptr && owned.unitConfig->id != fox.id) {
            units.lineups.UpdateLineup(owned.unitConfig->element, campaign, id);
        }
    }
    EXPECT_TRUE(units.ValidateFullCampaignLineupSet());

    // Erasing the entry directly leaves the lineup untouched, so it still names a unit that the
    // player no longer has.
    units.units.erase("unit_0_0");
    EXPECT_FALSE(units.ValidateFullCampaignLineupSet());
}

TEST_F(UnitCollection, RemembersACollectionAnswerUntilTheCollectionChanges) {
    LineupFiltersConfig requirement;
    LineupFilterConfig& anyUnit = requirement.lineupFilters.emplace_back();
    anyUnit.min = 1;
    // An empty list of unit filters lets any unit through, so one unit in the collection is enough
    // for the minimum of 1.
    anyUnit.unitFilters.emplace();
    EXPECT_FALSE(units.HasReachedCollectionRequirement(&requirement));

    // Writing to the map announces nothing, so the earlier answer of false remains until
    // TriggerUnitChanged drops it.
    units.units["unit_fox"].unitId = "unit_fox";
    EXPECT_FALSE(units.HasReachedCollectionRequirement(&requirement)) << "the answer is kept";
    units.TriggerUnitChanged(&fox);
    EXPECT_TRUE(units.HasReachedCollectionRequirement(&requirement));
    EXPECT_TRUE(units.HasReachedCollectionRequirement(nullptr));
}

// The "unit_" in front of each id is dropped and the rest is joined with a comma and a space.
TEST_F(UnitCollection, ShortensTheIdsOfDroppableUnits) {
    EXPECT_EQ(UnitProgressionData::GetDroppableUnitsString({"unit_a", "unit_b"}), "a, b");
    EXPECT_EQ(UnitProgressionData::GetDroppableUnitsString({}), "");
}

}  // namespace
}  // namespace grix
