/*
 * Sends unit events to the server handlers one at a time and checks both the outcome string of
 * each and the player state it leaves. The events of a test act on one player, so an answer can
 * depend on what earlier events in that test spent, filled or unlocked. A long ordered table takes
 * one bear from not owned through summoning, runes, training and idols, and two shorter tests use
 * cheats to jump to the top of a unit's range and check what happens there.
 */
#include <gmock/gmock.h>

#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

class UnitHandlersTest : public HandlerTest {};

// The doubled braces come out of fmt as single ones, so only the last pair is a placeholder. The
// slot goes in unchecked, which lets a case send Middle and see it refused.
std::string Idol(const std::string& slot) {
    return fmt::format(R"({{"unitId":"unit_bear","itemId":"item_idol_jormungandr_left_common_1","statueSlot":"{}"}})",
                       slot);
}

// The slot is written as a bare JSON number. The cases fill 0, 1 and 2, and use 7 as a slot that
// must be refused.
std::string Rune(int slot) {
    return fmt::format(R"({{"runeSlotPosition":{},"unitId":"unit_bear","statName":"growth"}})", slot);
}

TEST_F(UnitHandlersTest, UnitsAreSummonedRankedUpAndLevelledOnlyWhenOwnedAndPaidFor) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    // This copy is taken before the table runs, and the checks at the end measure gains and costs
    // against it.
    const HeroPlayerStateDto start = *raw.State(login).hero;
    // The summon case comes before the shard cheat, so its stones have to come from the start
    // state.
    ASSERT_GE(Held(start, "summon_shard_bear"), 10);

    struct Case {
        GameEvent event;
        std::string expected;
    };
    // The order is part of the test. The same request can appear twice with different answers
    // because of what ran in between: a rune slot takes one rune and then refuses, and the spell
    // is locked until the bear has been trained. Moving, adding or dropping a row can change the
    // expected outcome of the rows below it and the totals checked at the end.
    const std::vector<Case> cases = {
        {Plain("rune-unowned", "SET_RUNE", Rune(0)), "not_allowed"},
        {Plain("wrong-stone", "UNLOCK_UNIT_SUMMON_STONE", R"({"unitId":"unit_bear","itemId":"currency_gold"})"),
         "bad_request"},
        {Plain("enemy", "UNLOCK_UNIT_SUMMON_STONE", R"({"unitId":"unit_enemy_imp","itemId":"summon_shard_bear"})"),
         "bad_request"},
        {Plain("summon", "UNLOCK_UNIT_SUMMON_STONE", R"({"unitId":"unit_bear","itemId":"summon_shard_bear"})"),
         "SUCCESS"},
        {Plain("summon-again", "UNLOCK_UNIT_SUMMON_STONE", R"({"unitId":"unit_bear","itemId":"summon_shard_bear"})"),
         "not_allowed"},
        {Plain("rank-early", "COMPLETE_TRAIN_UNIT", R"({"unitId":"unit_bear"})"), "not_allowed"},
        {Plain("spell-early", "LEVEL_UP_UNIT_ABILITY", R"({"unitId":"unit_bear","ability":"Spell","abilityLevel":0})"),
         "locked"},
        {Plain("no-slot", "SET_RUNE", Rune(7)), "bad_request"},
        {Cheat(
             "shards", "CHEAT__GIVE_ITEMS",
             R"({"items":[{"itemId":"summon_shard_bear","amount":500},{"itemId":"currency_gold","amount":100000},{"itemId":"item_ability_dust_common","amount":1000}]})"),
         "SUCCESS"},
        {Plain("rune-0", "SET_RUNE", Rune(0)), "SUCCESS"},
        {Plain("rune-0-again", "SET_RUNE", Rune(0)), "not_allowed"},
        {Plain("rune-1", "SET_RUNE", Rune(1)), "SUCCESS"},
        {Plain("rune-2", "SET_RUNE", Rune(2)), "SUCCESS"},
        {Plain("rank", "COMPLETE_TRAIN_UNIT", R"({"unitId":"unit_bear"})"), "SUCCESS"},
        {Plain("spell-stale", "LEVEL_UP_UNIT_ABILITY", R"({"unitId":"unit_bear","ability":"Spell","abilityLevel":3})"),
         "bad_request"},
        {Plain("spell", "LEVEL_UP_UNIT_ABILITY", R"({"unitId":"unit_bear","ability":"Spell","abilityLevel":0})"),
         "SUCCESS"},
        {Cheat("idols", "CHEAT__GIVE_ITEMS",
               R"({"items":[{"itemId":"item_idol_jormungandr_left_common_1","amount":2},)"
               R"({"itemId":"currency_remove_idol_ticket","amount":1}]})"),
         "SUCCESS"},
        {Plain("idol-slot", "SET_STATUE", Idol("Middle")), "bad_request"},
        {Plain("idol", "SET_STATUE", Idol("Left")), "SUCCESS"},
        {Plain("idol-again", "SET_STATUE", Idol("Left")), "not_allowed"},
        {Plain("remove", "REMOVE_IDOL", R"({"unitId":"unit_bear","slot":"Left"})"), "SUCCESS"},
        {Plain("remove-no-ticket", "REMOVE_IDOL", R"({"unitId":"unit_bear","slot":"Left"})"), "not_enough"},
        {Plain("idol-back", "SET_STATUE", Idol("Left")), "SUCCESS"},
        {Plain("dismantle-worn", "DISMANTLE_EQUIPPED_IDOL", R"({"unitId":"unit_bear","slot":"Left"})"), "SUCCESS"},
        {Plain("dismantle-empty", "DISMANTLE_EQUIPPED_IDOL", R"({"unitId":"unit_bear","slot":"Left"})"), "not_allowed"},
        {Plain("dismantle", "DISMANTLE_IDOL", R"({"itemId":"item_idol_jormungandr_left_common_1"})"), "SUCCESS"},
        {Plain("dismantle-none", "DISMANTLE_IDOL", R"({"itemId":"item_idol_jormungandr_left_common_1"})"),
         "not_enough"},
        {Plain("no-ability", "LEVEL_UP_UNIT_ABILITY", R"({"unitId":"unit_bear","ability":"Dance","abilityLevel":0})"),
         "bad_request"},
    };
    for (const Case& entry : cases) {
        // A mismatch does not stop the loop, so one wrong outcome can make later rows fail too;
        // start from the first event id reported.
        EXPECT_EQ(OutcomeOf(entry.event), entry.expected) << entry.event.eventId;
    }

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    const UnitPlayerStateDto* bear = UnitOf(hero, "unit_bear");
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->rank, 1);
    // Slots 0, 1 and 2 were all filled before the training, so an empty list shows that ranking up
    // uses the runes up.
    EXPECT_TRUE(bear->filledRuneSlots.empty());
    // The abilityLevel in a request is the level the client believes the unit has, not the one it
    // wants. With the spell at 0, a request naming 3 was refused and one naming 0 raised it to 1.
    EXPECT_EQ(bear->spellLevel, 1);
    EXPECT_EQ(bear->statues->Left, "");
    // The two idols given are counted down through the table: fitting one leaves 1, removing it
    // gives 2 again, refitting leaves 1, dismantling the worn one keeps 1, and dismantling the
    // spare leaves 0. Had the removal destroyed the idol, the spare would have been missing and
    // that dismantle refused.
    EXPECT_EQ(Held(hero, "item_idol_jormungandr_left_common_1"), 0);
    // One mineral comes from the worn idol and one from the spare; the refused dismantles add
    // nothing.
    EXPECT_EQ(Held(hero, "item_material_mineral_common"), Held(start, "item_material_mineral_common") + 2);
    // The bound already allows for ten spent shards. With 10 at the start it is 500, so the check
    // passes only if more than ten went over the whole run.
    EXPECT_LT(Held(hero, "summon_shard_bear"), Held(start, "summon_shard_bear") - 10 + 500);
    EXPECT_LT(Held(hero, "currency_gold"), Held(start, "currency_gold") + 100000);
    // Level and experience are joined into one number because experience on a level can drop when
    // the level rises: level 1 with 90 gives 100090, level 2 with 5 gives 200005. This holds while
    // experience on a level stays below 100000.
    EXPECT_GT(hero.level * 100000 + hero.experienceOnLevel, start.level * 100000 + start.experienceOnLevel);
}

TEST_F(UnitHandlersTest, AnAbilityCheatPastTheTopLevelStopsThereAsOnTheClient) {
    ASSERT_EQ(OutcomeOf(Cheat("unlock", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_bear"]})")), "SUCCESS");
    const auto content = PackagedContent(true);
    const UnitTypeConfig& bear = *content->GetUnit("unit_bear");
    // Levels count from 0, so the top is the last index of the table: 11 entries give a top level
    // of 10. The cast comes before the subtraction so that the arithmetic is signed.
    const int topAttack = static_cast<int>(bear.attackStatsLevels.size()) - 1;
    const int topSpell = static_cast<int>(bear.spellStatsLevels.size()) - 1;
    // Level 2 is asked for further down and must lie below the top, or a level set as asked could
    // not be told from one that was capped.
    ASSERT_GT(topAttack, 2);

    // The collection's cheat asks for level 12 of every owned unit, whatever its top.
    ASSERT_EQ(OutcomeOf(Cheat("both", "CHEAT__SET_UNITS_ABILITY_LEVELS",
                              R"({"unitIds":["unit_bear"],"attackLevel":99,"spellLevel":99})")),
              "SUCCESS");
    const HeroPlayerStateDto topped = *raw.State(login).hero;
    const UnitPlayerStateDto* unit = UnitOf(topped, "unit_bear");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->attackLevel, topAttack);
    EXPECT_EQ(unit->spellLevel, topSpell);

    // A level within the table is set as asked.
    ASSERT_EQ(OutcomeOf(Cheat("one", "CHEAT__SET_UNIT_ABILITY_LEVELS",
                              R"({"unitId":"unit_bear","attackLevel":2,"spellLevel":99})")),
              "SUCCESS");
    // The state is read again because the earlier copy predates the second cheat, and unit has to
    // be looked up in the new copy.
    const HeroPlayerStateDto set = *raw.State(login).hero;
    unit = UnitOf(set, "unit_bear");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->attackLevel, 2);
    EXPECT_EQ(unit->spellLevel, topSpell);
}

TEST_F(UnitHandlersTest, TheStonesOfAUnitAtItsTopTurnIntoTheTransmutationItem) {
    ASSERT_EQ(OutcomeOf(Cheat("unlock", "CHEAT__UNLOCK_UNITS", R"({"unitIds":["unit_bear"]})")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("top", "CHEAT__SET_UNIT_RANK", R"({"unitId":"unit_bear","rank":99})")), "SUCCESS");
    // A cheat's stones stay stones, as on the client, until the inventory is transmuted.
    ASSERT_EQ(OutcomeOf(Cheat("stones", "CHEAT__GIVE_ITEM", R"({"itemId":"summon_shard_bear","amount":500})")),
              "SUCCESS");
    // No start state is claimed in this test, so the count is exactly the amount given. It also
    // shows that giving stones to a topped unit converts none of them.
    EXPECT_EQ(Held(*raw.State(login).hero, "summon_shard_bear"), 500);
    ASSERT_EQ(OutcomeOf(Plain("transmute", "TRANSMUTE_MAXED_OUT_CREATURES_GEMS", "{}")), "SUCCESS");

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    // Only the direction of the exchange is checked, so a changed rate, or stones left over from
    // it, does not break the test.
    EXPECT_LT(Held(hero, "summon_shard_bear"), 500);
    EXPECT_GT(Held(hero, "currency_gem_transmutation"), 0);
}

}  // namespace
}  // namespace grix
