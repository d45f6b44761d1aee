/*
 * Sends crafting events to a local back end and checks both the outcome answered and what the hero
 * holds afterwards. The first test walks one player through a list of refused and accepted events,
 * where a cheat gives the exact materials for one craft, and then checks that the refusals cost
 * nothing. The second converts a large amount in a single event. Both start by claiming the start
 * state, and measure gains against amounts read before the spending.
 */
#include <gmock/gmock.h>

#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

class CraftingHandlersTest : public HandlerTest {};

TEST_F(CraftingHandlersTest, RecipesAndSpellLevelsArePaidForInFullOrNotAtAll) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    const HeroPlayerStateDto start = *raw.State(login).hero;
    // The level check at the end follows the pointer that Find returns for this spell, so the
    // start state has to contain it.
    ASSERT_TRUE(start.spells->spells.contains("item_spell_sunspear"));

    const std::string idol = R"({"recipeId":"recipe_craft_idol_muninn_left_common_1","amount":1})";
    const std::string spell = R"({"spellItemId":"item_spell_sunspear"})";
    struct Case {
        GameEvent event;
        std::string expected;
    };
    // The order matters, as each event meets the state left by those before it. The gift covers
    // one idol: two are refused as not_enough, and the single one after it still succeeds, so the
    // refusal took nothing.
    const std::vector<Case> cases = {
        {Plain("no-recipe", "USE_RECIPE", R"({"recipeId":"recipe_nothing","amount":1})"), "bad_request"},
        {Plain("no-mold", "USE_RECIPE", idol), "not_enough"},
        {Cheat(
             "materials", "CHEAT__GIVE_ITEMS",
             R"({"items":[{"itemId":"item_mold_muninn_left_common_1","amount":1},)"
             R"({"itemId":"item_material_core_common","amount":2},{"itemId":"item_spell_dust","amount":20},{"itemId":"currency_gold","amount":2000}]})"),
         "SUCCESS"},
        {Plain("zero", "USE_RECIPE", R"({"recipeId":"recipe_craft_idol_muninn_left_common_1","amount":0})"),
         "bad_request"},
        {Plain("twice", "USE_RECIPE", R"({"recipeId":"recipe_craft_idol_muninn_left_common_1","amount":2})"),
         "not_enough"},
        {Plain("idol", "USE_RECIPE", idol), "SUCCESS"},
        {Plain("no-spell", "LEVEL_UP_HERO_SPELL", R"({"spellItemId":"currency_gold"})"), "bad_request"},
        {Plain("spell-locked", "LEVEL_UP_HERO_SPELL", spell), "locked"},
        // A hero whose level lets the attunement rise past the spell's next level.
        {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":2})"), "SUCCESS"},
        {Cheat("attune", "CHEAT__SET_ATTUNEMENT_LEVEL", R"({"level":2,"xp":0})"), "SUCCESS"},
        {Plain("spell", "LEVEL_UP_HERO_SPELL", spell), "SUCCESS"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(OutcomeOf(entry.event), entry.expected) << entry.event.eventId;
    }

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    EXPECT_EQ(Held(hero, "item_idol_muninn_left_common_1"), 1);
    EXPECT_EQ(Held(hero, "item_mold_muninn_left_common_1"), 0);
    EXPECT_EQ(Held(hero, "item_material_core_common"), 0);
    EXPECT_EQ(Held(hero, "item_spell_dust"), 0);
    // Of the 2000 given, the two accepted purchases, the idol and the spell level, take 300 and
    // 1000 together. A refused event that had kept its price would break this sum.
    EXPECT_EQ(Held(hero, "currency_gold"), Held(start, "currency_gold") + 2000 - 300 - 1000);
    EXPECT_EQ(hero.spells->spells.Find("item_spell_sunspear")->level, 1);
    // The recipe's attunement and the level-up's own both count, and none is kept as an item.
    EXPECT_GT(hero.spells->attunementLevel * 100000 + hero.spells->attunementXp, 200000);
    // The cheat set attunement level 2 with 0 xp, which the sum above weighs as 2 * 100000 + 0 =
    // 200000, so passing its strict bound needs xp gained after that.
    EXPECT_EQ(Held(hero, "currency_attunement_xp"), 0);
}

// The developers' currencies bring 100,000 mythical keys, which the device's conversion at the next start turns into
// transmutation keys with one use of the recipe for each key; the back end refuses only as many as would not fit a
// number.
TEST_F(CraftingHandlersTest, AConversionOfEveryKeyHeldIsOneEventHoweverManyKeys) {
    ASSERT_EQ(OutcomeOf(Plain("claim", "CLAIM_START_STATE", "{}")), "SUCCESS");
    ASSERT_EQ(OutcomeOf(Cheat("keys", "CHEAT__GIVE_ITEMS",
                              R"({"items":[{"itemId":"currency_mythical_key","amount":100000}]})")),
              "SUCCESS");
    const int64_t transmutationKeys = Held(*raw.State(login).hero, "currency_gem_transmutation");

    // Each key yields five, so 500000000 uses would make 2500000000, above the 2147483647 that a
    // signed 32-bit number holds. The answer is bad_request and not not_enough, although the
    // player has just 100000 keys.
    EXPECT_EQ(OutcomeOf(Plain("past-a-number", "USE_RECIPE",
                              R"({"recipeId":"mythical_key_conversion_keys","amount":500000000})")),
              "bad_request");
    EXPECT_EQ(OutcomeOf(Plain("all", "USE_RECIPE", R"({"recipeId":"mythical_key_conversion_keys","amount":100000})")),
              "SUCCESS");

    const HeroPlayerStateDto hero = *raw.State(login).hero;
    EXPECT_EQ(Held(hero, "currency_mythical_key"), 0);
    // 100000 uses at five each make 500000, added to what was held before the conversion.
    EXPECT_EQ(Held(hero, "currency_gem_transmutation"), transmutationKeys + 500000);
}

}  // namespace
}  // namespace grix
