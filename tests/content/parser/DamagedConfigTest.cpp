/*
 * Lays one damaging change at a time over the sound config of `ParserTest` and checks how the
 * parser answers: it logs an error and still loads, it throws an exception that names the broken
 * part, or it silently leaves a record out. `At` and the `With...` functions write the changes as
 * JSON, the tables pair them with a message, and `ExpectLogged` or `ExpectRefused` parses them.
 * The cases of a test share one `content`, which is parsed over again each time. Every check also
 * has to take the errors it causes, since the fixture fails a test that leaves some behind.
 */
#include <gmock/gmock.h>

#include "ParserFixture.h"

namespace grix {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The helpers return void because a failing `ASSERT_` macro leaves its function with a plain
// return. That ends the one case, and the loop over the table goes on with the next.
class DamagedConfig : public ParserTest {
protected:
    /// Whatever the parser lets through must be safe to initialise.
    void ExpectLogged(const std::string& changes, std::string_view error) {
        // All cases of a table fail at the same line, so the changes have to be put into the
        // failure message to tell which one it was.
        SCOPED_TRACE(changes);
        // An exception ends the case here, so that `Init` is not run on content that was only
        // partly parsed.
        ASSERT_NO_THROW(Parse(changes));
        // One whole line has to equal `error`, not just contain it. Other errors may stand beside
        // it, as one damaged record can upset those that refer to it.
        EXPECT_THAT(TakeErrors(), Contains(error));
        EXPECT_NO_THROW(content.Init(nullptr));
        // Drops what `Init` has logged, so that it is neither counted for the next case nor found
        // by `TearDown`.
        TakeErrors();
    }

    // The counterpart of `ExpectLogged` for damage that stops the parse. `content` may be left
    // half filled, so it is not initialised here; the next case parses the whole config again.
    void ExpectRefused(const std::string& changes, std::string_view reason) {
        SCOPED_TRACE(changes);
        // The thrown message needs only to contain `reason`, so the tables can give just the part
        // that names the broken record.
        EXPECT_THAT([&] { Parse(changes); }, testing::ThrowsMessage<std::exception>(HasSubstr(std::string(reason))));
        // Errors logged before the exception are not checked, but they have to be taken all the
        // same.
        TakeErrors();
    }
};

/// The changes that put a value at a path such as "items.items.gold".
std::string At(std::string_view path, std::string_view value) {
    // Works from the outside in, one key for each call: `At("a.b", "1")` wraps the result of
    // `At("b", "1")`, which is `{"b": 1}`, and gives `{"a": {"b": 1}}`. A key that itself holds a
    // dot cannot be reached this way.
    const size_t dot = path.find('.');
    // `value` goes in as raw JSON, so a string has to bring its own quotes, as in `R"("gone")"`,
    // while `null`, `[]` and numbers are written bare.
    const std::string inner = dot == path.npos ? std::string(value) : At(path.substr(dot + 1), value);
    // Without a dot, `substr(0, npos)` takes the whole of `path` as the last key. The doubled
    // braces stand for single ones in the output.
    return fmt::format(R"({{"{}": {}}})", path.substr(0, dot), inner);
}

std::string WithReward(std::string_view reward) {
    // The sound config has no referral section, so the reward under test is the whole of it and
    // nothing is merged into its fields.
    return At("referral.registerReferralReward", reward);
}

std::string WithObjective(std::string_view objective) {
    // A list replaces the one in the sound config instead of being merged with it, so this
    // objective is the only one the quest has.
    return At("quests.quests.quest.objectives", fmt::format("[{}]", objective));
}

std::string WithProductTier(std::string_view tier) {
    // The sound tier with its cost and reward goes away as the list is replaced. That is why an
    // empty tier already lacks a cost.
    return At("store.products.purse.contentTiers", fmt::format("[{}]", tier));
}

// One row of a table. `changes` owns its text because `At` builds it at run time, whereas
// `message` only points at a literal. `ExpectLogged` takes `message` as a whole line,
// `ExpectRefused` as a part of one.
struct Damage {
    std::string changes;
    std::string_view message;
};

TEST_F(DamagedConfig, IsLoggedAndStillLoads) {
    // A message that the unchanged config gives as well could not be tested here, because
    // `TakeErrors` drops it. The match is on the whole line, so "Failed to get item: silver" comes
    // through even though errors with that beginning count as usual. Some rows rest on defaults:
    // gems with a `max` of 1 fail because `min` is 1 when left out. The missing recipe is written
    // out in full since it changes two sections and `At` reaches only one path.
    const Damage cases[] = {
        {At("units.units.unit_fox.upgradeTable.ranks", R"([{"slots": [{}]}])"), "Failed to parse UnitUpgradeAmount"},
        {At("units.units.unit_fox.spell", "[[10,0,0,0,100], [20,0,0,0,100], [15,0,0,0,100]]"),
         "Spell Ability Power for unit unit_fox is lower on level 2 than 1"},
        {At("units.unitAbilityLevelUpCosts.Rare", "[]"), "Failed to get ability level up cost: Beasts 0"},
        {At("units.unitAbilityLevelUpCosts.Rare", "[{}]"),
         "Failed to find unit ability level up cost at level 0 for unit_fox"},
        {At("units.unitAbilityLevelUpCosts.Rare", R"([{"elevationCost": {"beasts": {}}}])"),
         "Failed to find unit ability elevation cost for Beasts at level 0 for unit_fox"},
        {At("items.items.g", R"({"type": "CreatureStone", "gem": {"unitId": "unit_fox"}})"),
         "Missmatching Unit and Gem name suffix for unit: unit_fox with gem: g"},
        {At("filters.red", "[{}]"), "Failed to validate unit filter config in GameConfig.units.unitFilters"},
        {At("filters.red", "[]"), "Failed to validate lineup filters: gameConfigDto.units.lineupFilters"},
        {At("units.lineupFilters.one_red", "null"), "Missing lineup filter in game config: one_red"},
        {At("items.items.gold.type", R"("77")"), "Unknown ItemType: 77 for gold"},
        {At("items.items.item_gem_red_fox.gem.unitId", R"("unit_owl")"), "Missing unit in game config: unit_owl"},
        {At("items.items.bolt.spell.levels", "null"), "Spell levels missing for : bolt"},
        {At("items.startItems", R"([{"itemId": "gold"}])"), "items contained: 0 gold StartItems"},
        {R"({"recipes": {"recipes": {}}, "items": {"items": {"bolt": {"spell": {"levels":
            [{"upgradeRecipeId": "r"}]}}}}})",
         R"(Missing upgradeRecipe "r" for spell bolt level 0)"},
        {At("recipes.recipes.r", R"({"autoConversionPopup": true, "parameters": {}})"),
         "Recipe has autoConversionPopup but no GroupId set. RecipeId: r"},
        {At("loot.nodes.coins.rolls", R"([{"weight": 1, "lootNodeId": "gone"}])"),
         "Failed to find loot node: 'gone' referenced from 'coins'"},
        {At("schedulers.schedulers.daily.closedDuration.hours", "1"), "Scheduler using closed duration, not supported"},
        {WithReward(R"({"items": {"gold": {"probability": "0"}}})"), "Probability <= 0 gold"},
        {WithReward(R"({"items": {"gold": {"probability": ""}}})"), "Failed to parse float: "},
        {WithReward(R"({"items": {"gold": {"min": 0}}})"), "min <= 0 && max <= 0 gold"},
        {WithReward(R"({"items": {"gold": {"min": 2, "max": 2}}})"), "min == max gold"},
        {WithReward(R"({"items": {"silver": {}}})"), "Failed to get item: silver"},
        {WithReward(R"({"types": {"hats": {}}})"), "Failed to parse item type: hats"},
        {WithReward(R"({"types": {"gems": {"max": 1}}})"),
         "LootItemTypeDto min is equal to max. ItemType: CreatureStone ItemType.min: 1"},
        {WithReward(R"({"chestReward": {"chestId": "wood", "upgradeChance": "0.5"}})"),
         "Failed to validate chest reward"},
        {WithReward(R"({"chestReward": {"chestId": "wood"}, "lootNodeId": "coins"})"),
         "Both reward and chest reward for ReferralRegisterReward"},
        {WithReward(R"({"filters": ["Epic", "Wyrms"]})"), "No items found by filter Epic,Wyrms"},
        {At("rewardModifierSchedules", "[{}]"), "RewardModifierSchedule missing rewardModifiers"},
        {WithProductTier("{}"), "Failed to get product cost for: purse"},
        {WithProductTier(R"({"cost": {"amount": 0}})"), "Cost amount is <= 0 for: purse"},
        {WithProductTier(R"({"cost": {"costs": {"silver": 1}}})"), "Can't find item silver for purse"},
        {WithProductTier(R"({"additionalEffects": {"fly": "1"}})"), "Unknown product additional effect: fly:1"},
        {WithProductTier(R"({"presentations": [{"productPlacementId": "shelf", "productVisualizationId": "gone"}]})"),
         "Failed to find product visualization: gone"},
        {At("store.products.purse.activeTimeSlot.start", R"("1")"), "Failed to parse TimeSlot for: product purse"},
        {At("store.productVisualizations.card.parameters.RequireAssetBundleGroupId", R"("Moon")"),
         "Failed to parse enum: Moon"},
        {At("store.storeLayouts.main.tabs", R"([{"sections": [null]}])"), "StoreSection is null"},
        {At("quests.quests.quest.startLocationId", R"("gone")"), "Failed to get location 'gone'"},
        {WithObjective("{}"), "Failed to parse quest objective for quest"},
        {WithObjective(R"({"play": {}})"), "PlayQuestObjectiveConfigDto.NumPlays needs to be > 0"},
        {WithObjective(R"({"play": {"locationIds": ["gone"], "useUnitsFilter": [{"tags": ["RED", "GREEN"]}]}})"),
         "Secondary filter for play objective needs to be a unitId"},
        {WithObjective(R"({"levelDamage": {"encounterFilters": [{}]}})"),
         "Found objective filter with 0 tags for quest"},
        {WithObjective(R"({"spellLevel": {}})"), "Spell item not found for quest objective."},
        {WithObjective(R"({"abilityLevel": {}})"), "Failed to get unit from filter for ability objective"},
        {At("gameModes.crusades.crusades.desert.tiers",
            R"([{"sets": [{"encounters": [{"crusadeLevelId": "gone"}]}]}])"),
         "Failed to find crusade level config: gone"},
        {At("gameModes.treasureHunts.treasureHuntConfigs", "{}"), "Failed to validate TreasureHuntsConfig"},
        {At("ads", "null"), "AdsConfigDto is null"},
        {At("ads.viewCooldown", "null"), "AdsConfigDto.viewCooldown is null"},
    };

    for (const Damage& damage : cases) {
        ExpectLogged(damage.changes, damage.message);
    }
}

TEST_F(DamagedConfig, IsRefusedWithoutARequiredSection) {
    // Outer and inner sections are listed separately because each level has its own check:
    // `chests` can be there while the `chests` inside it is null.
    const std::string_view paths[] = {
        "chests",
        "chests.chests",
        "items",
        "items.equipmentSets",
        "store.productPlacements",
        "store.productVisualizations",
        "store.storeLayouts",
        "quests.questSequences",
        "gameModes",
        "gameModes.treasureCaves",
    };

    for (const std::string_view path : paths) {
        // The formatted text is a temporary, but it lives until the end of this statement and so
        // outlasts the call that views it.
        ExpectRefused(At(path, "null"), fmt::format("lacks {}", path));
    }
}

// Unlike the logged cases, these leave the parser nothing to go on with. The same list can fall on
// either side: a rank whose slot is empty is logged, while a rank that is null is refused.
TEST_F(DamagedConfig, IsRefusedWithTheNameOfWhatIsBroken) {
    // Several rows give two keys that come out as the same value and would overwrite each other:
    // "Fuse" and "FUSE" differ only in case, "gems" and "creaturestone" both mean `CreatureStone`,
    // and "a" and "b" are both read as `Uncommon`. Others stop short: the hero table row has four
    // numbers, the boundaries "0-5," end in an empty part, and "7" has no second number. With only
    // the hp list given, the missing mana list is the one named.
    const Damage cases[] = {
        {At("chests.chests.wood", "null"), "the record of wood"},
        {At("loot.nodes.coins", "null"), "the record of coins"},
        {At("loot.nodes.coins.rolls", "[null]"), "a roll of coins"},
        {At("buffs.buffs.might", "null"), "the record of might"},
        {At("units.units.unit_fox.attack", "null"), "attack of unit_fox"},
        {At("units.units.unit_fox.upgradeTable.ranks", "[null]"), "a rank of unit_fox"},
        {At("units.rankCostRewards.Rare", "{}"), "costRewardAtRank"},
        {At("units.rankCostRewards", R"({"a": {"costRewardAtRank": []}, "b": {"costRewardAtRank": []}})"),
         "Uncommon twice"},
        {At("items.items.helmet.equipment.variants", "[null]"), "a variant of helmet"},
        {At("items.items.gold.droppable.unlocksOn", R"("soon")"), R"(Cannot parse "soon")"},
        {At("items.equipmentSets.knight.activeTimeSlot.end", R"("")"), "a time of knight"},
        {At("recipes.recipes.r.autoConversionPopup", "true"), "parameters of r"},
        {At("aiConfigs.easy", "{}"), "baseScores of easy"},
        {At("aiConfigs.easy.baseScores", R"({"Fuse": 1, "FUSE": 2})"), "Fuse twice in easy"},
        {At("hero.playerLevelStats.player_hero_gear_table.levelStats", "[[1, 2, 3, 4]]"),
         "level 0 of player_hero_gear_table"},
        {At("listsOfInts.unit_hero_stat_rare_red_hp", "[1]"), "unit_hero_stat_rare_red_mana"},
        {At("schedulers.schedulers.daily.activeTimeSlot.end", "null"), "activeTimeSlot of scheduler daily"},
        {At("cooldownPools", "{}"), "cooldownPools.cooldownPools"},
        {At("scorePools", "{}"), "scorePools.scorePools"},
        {WithReward(R"({"types": {"gems": {}, "creaturestone": {}}})"), "CreatureStone twice"},
        {At("store.storeLayouts.main", "{}"), "tabs of main"},
        {At("store.storeLayouts.main.tabs", R"([{"tabId": "chests"}])"), "sections of chests"},
        {At("quests.quests.quest.presentations", R"([{"displayLocation": "A"}, {"displayLocation": "A"}])"),
         "A twice in quest"},
        {WithObjective(R"({"collection": {}})"), "collectionRequirements of quest"},
        {WithObjective(R"({"useSpells": {"spellCount": 1}})"), "the spell to use of quest"},
        {WithObjective(R"({"abilityLevel": {"unitFilters": [{"tags": ["unit_owl"]}]}})"), "the unit unit_owl of quest"},
        {At("gameModes.crusades.levels", "null"), "crusades.levels"},
        {At("gameModes.crusades.crusades.desert.tiers", R"([{"sets": [{}]}])"), "encounters of desert"},
        {At("gameModes.bounties.bounties.wolf.tiers", "[{}]"), "sets of wolf"},
        {At("gameModes.treasureCaves.treasureCaves.mine.tiers", "[null]"), "the last set of mine"},
        {At("gameModes.treasureHunts", "{}"), "treasureHuntConfigs"},
        {At("gameModes.guildChallenge.fortifications",
            R"([{"fortificationConfigId": "keep"}, {"fortificationConfigId": "keep"}])"),
         "keep twice"},
        {At("properties.guild_dungeon_placement_filter_boundaries", R"("0-5,")"), "malformed dungeon placement"},
        {At("properties.guild_dungeon_placement_filter_boundaries", R"("7")"), "malformed dungeon placement"},
    };

    for (const Damage& damage : cases) {
        ExpectRefused(damage.changes, damage.message);
    }
}

TEST_F(DamagedConfig, LeavesOutAbsentRecords) {
    // For these kinds of record null means absent, whereas a null chest, buff or loot node is
    // refused. The list of encounter rewards mixes a null with an empty object, and its location
    // has to survive both.
    Parse(R"({"units": {"units": {"unit_troll": null}}, "items": {"items": {"bolt": null}}, "aiConfigs": {"easy": null},
              "world": {"locations": {"arena": null, "meadow": {"encounterRewards": [null, {}]}}}})");
    // Comes before `Init`, because the claim is that the parse itself says nothing about the
    // absent records.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    EXPECT_FALSE(content.units.contains("unit_troll"));
    EXPECT_FALSE(content.items.contains("bolt"));
    EXPECT_FALSE(content.aiConfigs.contains("easy"));
    // `arena` is in the sound config, so its absence shows that null took the record away and did
    // not merely leave it unchanged.
    EXPECT_THAT(content.locations.Keys(), testing::ElementsAre("meadow"));
    // Nothing left in the content may still count on the unit, item and location that are gone.
    EXPECT_NO_THROW(content.Init(nullptr));
    TakeErrors();
}

}  // namespace
}  // namespace grix
