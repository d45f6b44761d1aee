/*
 * Checks what the parser makes of sound or slightly odd input: values, defaults, and the links
 * between records. The first tests call the small text and schedule readers directly. Those on
 * `ParserTest` either lay changes over the sound config and look at `content`, or read a single
 * message with a reader function that uses the already parsed `content` for its lookups. An error
 * that a test neither takes nor expects from the unchanged config fails it at the end, so tests
 * without `TakeErrors` also check that nothing new was logged.
 */
#include <gmock/gmock.h>

#include "ParserFixture.h"
#include "base/Json.h"
#include "content/guilds/GuildConfig.h"
#include "content/heroes/HeroStatsTable.h"
#include "content/items/ChestOpeningVisualConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/LootNode.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/modes/BountiesConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/modes/PvpConfig.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/GameConfigParser.h"
#include "content/parser/QuestReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/ScheduleReaders.h"
#include "content/parser/TextReaders.h"
#include "content/parser/UnitReaders.h"
#include "content/store/Product.h"
#include "content/store/ProductVisualizationConfig.h"
#include "content/store/Recipe.h"
#include "content/store/StoreLayoutConfig.h"
#include "content/tuning/BuffConfig.h"
#include "content/tuning/OfferReTriggerConfig.h"
#include "content/tuning/ServiceConfigs.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/config/GameConfigWrapperDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using namespace GameConfigParser;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(TextReaders, GiveTheDefaultForWhatTheyCannotRead) {
    // Only the float is expected to log. The integers that cannot be read give their default
    // without an expected error.
    TestLog::ExpectError("Failed to parse float: abc");

    // Spaces around a number are accepted, but "4.2" is not cut down to 4, and 3000000000 is above
    // the 32-bit limit of 2147483647. Both give the default 7, while `GetLong` can hold the larger
    // number.
    EXPECT_EQ(GetInt(" 42 ", 7), 42);
    EXPECT_EQ(GetInt("4.2", 7), 7);
    EXPECT_EQ(GetInt("3000000000", 7), 7);
    EXPECT_EQ(GetLong("3000000000", 7), 3'000'000'000);
    // The comma counts as a separator of digit groups and is dropped, so "0,5" is 05 and not a
    // half.
    EXPECT_EQ(GetFloat("0,5", 1), 5);
    EXPECT_EQ(GetFloat("abc", 1), 1);
    EXPECT_EQ(GetDouble(std::nullopt, 2), 2);
    EXPECT_TRUE(GetBool("TRUE", false));
    // Case does not matter for a bool, but a space does, unlike for `GetInt`.
    EXPECT_FALSE(GetBool(" true", false));
    // An enum can be given by name in any case or by number. A number that belongs to no rarity
    // falls back to `Common`, whereas the nullable reader below tells a missing value apart from a
    // default.
    EXPECT_EQ(GetRarity("epic"), Rarity::Epic);
    EXPECT_EQ(GetRarity("5"), Rarity::Legendary);
    EXPECT_EQ(GetRarity("99"), Rarity::Common);
    EXPECT_EQ(ParseNullableEnum<Rarity>(""), std::nullopt);
}

TEST(ScheduleReaders, NameACooldownsPoolAfterItsConfigUnlessItHasAnId) {
    EXPECT_EQ(GetCooldown(std::nullopt).duration, std::nullopt);
    EXPECT_EQ(GetCooldown(CooldownConfigDto{.cooldownPoolConfigId = "pool"}).cooldownPoolId, "pool");
    // The config's id stands in only for an absent pool id. One that is present but empty is kept
    // as it is.
    EXPECT_EQ(GetCooldown(CooldownConfigDto{.cooldownPoolId = "", .cooldownPoolConfigId = "pool"}).cooldownPoolId, "");
}

TEST_F(ParserTest, LeavesTheContentAloneWithoutAConfig) {
    const GameConfigWrapperDto empty;
    // `content` already holds the config parsed by `SetUp`. Both calls have to log their own error
    // and return before they touch it, which the unchanged version shows.
    GameConfigParser::Parse(content, nullptr, "", "");
    GameConfigParser::Parse(content, &empty, "", "");

    EXPECT_THAT(TakeErrors(), ElementsAre("Failed to parse game config: null", "No game config found"));
    EXPECT_EQ(content.version, "VERSION");
}

TEST_F(ParserTest, ForgetsTheSectionsThatAReloadLacks) {
    // None of these sections is in the sound config, so the second parse has to empty them by
    // itself; a parser that only filled in what it found would keep the old ones.
    Parse(R"({"aiConfigs": {"easy": {"baseScores": {}}}, "referral": {"registerReferralReward": {}},
              "cooldownPools": {"cooldownPools": {"pool": {"resetSchedulerId": "daily"}}},
              "scorePools": {"scorePools": {"pool": {}}},
              "gameModes": {"pvp": {}, "treasureHunts": {"treasureHuntConfigs": {"hunt": {}}}}})");
    // Takes the errors of the first parse only. The reload has to get by with the usual ones.
    TakeErrors();
    // A reference into the first parse that is used again after the reload. It stays valid only if
    // the replaced pools, and the scheduler they point to, are kept alive.
    const CooldownPoolConfig& oldPool = content.cooldownPools->cooldownPools.at("pool");

    Parse();

    EXPECT_TRUE(content.aiConfigs.empty());
    EXPECT_TRUE(content.cooldownPools->cooldownPools.empty());
    EXPECT_TRUE(content.scorePools->scorePools.empty());
    EXPECT_TRUE(content.treasureHunts->treasureHuntConfigs.empty());
    EXPECT_FALSE(content.registerReferralReward);
    EXPECT_FALSE(content.pvpGameMode->pvpGameModeConfig);
    // Reads through the old pool to its scheduler, whose end is the 1.5e12 milliseconds of the
    // sound config.
    EXPECT_EQ(oldPool.resetScheduler->GetEndTime(), DateTime::FromUnixMilliseconds(1'500'000'000'000));
}

TEST_F(ParserTest, ReadsSettingsFromPropertiesWithTheirDefaults) {
    Parse(R"({"properties": {"translation_check_interval_minutes": "abc", "forum_url": "https://forum",
                             "offer_retrigger_max_old_offers_interval_minutes": "300",
                                 "crusade_sacrificer_level_offset": "15"},
              "listsOfInts": {"terms_of_service_version": [3], "ChestOpening_MinAmountForEffect_Currency": [500]}})");

    // "abc" is no number, so the interval falls back to its default of 20 minutes.
    EXPECT_EQ(content.translationCheckInterval, TimeSpan::FromMinutes(20));
    EXPECT_EQ(content.urls->forumUrl, "https://forum");
    EXPECT_EQ(content.tos->termsVersion, 3);
    // No property sets this, so it shows the default.
    EXPECT_TRUE(content.tracking->collectInstallAttribution);
    EXPECT_EQ(content.offerReTriggerConfig->longestHistoryNeeded, TimeSpan::FromMinutes(300));
    // The property counts in tenths: "15" becomes 1.5.
    EXPECT_EQ(content.crusades->sacrificerConfig.sacrificerLevelOffset, 1.5f);
    // The end of the list's name gives the item type, here `Currency`. Without a matching list the
    // map stays empty, as the one for legendary items does.
    EXPECT_EQ(content.chestOpeningVisualConfig->minRequireStackSizeForMythical.at(ItemType::Currency), 500);
    EXPECT_TRUE(content.chestOpeningVisualConfig->minRequireStackSizeForLegendary.empty());
    // The boundaries come from the sound config's "0-5, 6-10-99": the space after the comma is
    // skipped, and so is the third number of the second part.
    EXPECT_THAT(content.guild->dungeonPlacementFilterBoundaries,
                ElementsAre(testing::FieldsAre(0, 5), testing::FieldsAre(6, 10)));
}

TEST_F(ParserTest, LinksUnitsWithTheirGemsAndCosts) {
    // The list replaces the sound one with its 50 gold. The elevation cost is keyed by race, and
    // "beasts" matches the race of `unit_fox` in spite of its case.
    Parse(R"({"units": {"unitAbilityLevelUpCosts": {"Rare": [{"minRank": 1,
        "elevationCost": {"beasts": {"minRank": 3, "cost": [{"itemId": "gold", "amount": 70}]}}}]}}})");

    const UnitTypeConfig* fox = content.GetUnit("unit_fox");
    // `unit_troll` is parsed too but is not marked as a player unit, so it is missing here.
    EXPECT_THAT(content.playerUnits, ElementsAre(fox));
    // The slot names growth as well as strength but gives one upgrade, the strength of 2.
    EXPECT_THAT(fox->upgradeTable->ranks[0].slots, ElementsAre(testing::FieldsAre(UnitUpgrade::Strength, 2)));
    EXPECT_EQ(fox->attackStatsLevels[1].GetPower(), 20);
    // The spell row has only three numbers, whereas an attack row has five. A row may stop short,
    // and its third number is the luck.
    EXPECT_EQ(fox->spellStatsLevels[0].luck, 3);
    // The gem's own tags come first and those of its unit follow. "Rare" appears twice because
    // both have that rarity and the lists are joined without removing duplicates.
    EXPECT_THAT(fox->gem->allTags, ElementsAre("Item", "item_gem_red_fox", "Rare", "CreatureStone", "unit_fox",
                                               "Beasts", "Damage", "RED", "Rare"));
    ASSERT_EQ(fox->abilityLevelUpCosts.size(), 1u);
    // The level takes its minimum rank and its cost from the elevation entry for the race: rank 3
    // instead of the outer 1, and 70 gold.
    EXPECT_TRUE(fox->abilityLevelUpCosts[0].elevation);
    EXPECT_EQ(fox->abilityLevelUpCosts[0].minRank, 3);
    EXPECT_EQ(fox->abilityLevelUpCosts[0].cost.at(0).amount, 70);
}

TEST_F(ParserTest, KeepsEachCostOnItsVariantWhenOneIsSkipped) {
    // The second variant stands at position 1 but claims index 5, so it is skipped. The third
    // claims 2, its position in the message, and is kept although it moves up to position 1 in the
    // result.
    Parse(R"({"items": {"items": {"helmet": {"equipment": {"variants": [
        {}, {"variantIndex": 5, "cost": {"costs": {"gold": 5}}}, {"variantIndex": 2,
            "cost": {"costs": {"gold": 2}}}]}}}}})");

    EXPECT_THAT(TakeErrors(), ElementsAre("EquipmentVariantConfigDto.variantIndex does not match index in list."));
    const EquipmentItemConfig& helmet = *content.GetItem("helmet")->equipment;
    // Stops the test before the indexing below if the wrong number of variants was kept.
    ASSERT_EQ(helmet.variants.size(), 2u);
    EXPECT_TRUE(helmet.variants[0].notAvailable);
    // Must be the 2 gold of the third entry. Pairing the costs with the shortened list by position
    // would give it the skipped variant's 5.
    EXPECT_EQ(helmet.variants[1].cost->items.at(0).amount, 2);
    // The set's start "1000" is in milliseconds and so one second, and a missing end means no end
    // at all.
    EXPECT_EQ(helmet.set->activeTimeSlot, (TimeSlot{DateTime::FromUnixSeconds(1), DateTime::MaxValue()}));
}

TEST_F(ParserTest, GivesSpellLevelsTheirRecipes) {
    Parse(R"({"items": {"items": {"bolt": {"spell": {"levels": [{}, {"upgradeRecipeId": "up"}]}}}},
              "recipes": {"recipes": {"up": {"componentItems": [{"itemId": "gold", "amount": 4}]}}}})");

    const HeroSpellConfig& bolt = *content.GetItem("bolt")->heroSpell;
    // The spell names no game modes and is then available in 10 of them.
    EXPECT_EQ(bolt.availableGameModes.size(), 10u);
    // A level without a recipe id is no error and has a null recipe, so users of `upgradeRecipe`
    // have to check it.
    EXPECT_EQ(bolt.levels[0].upgradeRecipe, nullptr);
    EXPECT_EQ(bolt.levels[1].upgradeRecipe->components.at(0).amount, 4);
}

TEST_F(ParserTest, ReadsHeroStatsFromTablesListsAndBuffs) {
    // Gives every source an irregular shape: rows of five and six numbers, two tables of different
    // length, a potency list longer than the others, and a buff that has both a single effect and
    // a list of effects.
    Parse(R"({"hero": {"playerLevelStats": {"player_level_stats_table": {
                  "levelStats": [[1, 2, 3, 4, 5]], "levelStatsPercentage": [[0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 6]]}}},
              "listsOfInts": {"unit_hero_stat_rare_red_hp": [1], "unit_hero_stat_rare_red_mana": [2],
                  "unit_hero_stat_rare_red_spellpower": [3], "unit_hero_stat_rare_red_wall": [4],
                  "unit_hero_stat_rare_red_colorbomb": [5], "unit_hero_stat_rare_red_potency": [6, 7]},
              "buffs": {"buffs": {"might": {"buffEffect": {"playerHp": 1}, "buffEffects": [
                  {"playerHp": 2, "effect": "WeakEmberTrees, IncreaseMana"}, {"playerHp": 3}]}}}})");

    // The two tables are joined level by level. Level 0 has absolute values, with 0 for the
    // potency that its row lacks. Level 1 exists only in the percentage table, so its absolute
    // part stays at the default.
    EXPECT_THAT(content.heroStatsTable->levelStats, ElementsAre(HeroStatsChange{.absolute = {1, 2, 3, 4, 5, 0}},
                                                                HeroStatsChange{.percentage = {.potency = 6}}));
    // One rank is made from the first entry of each of the six lists. The second potency, 7, has
    // no partners in the other lists and is left out.
    EXPECT_THAT(content.unitsHeroStatIncreases->GetStatIncreasesForUnit(UnitElement::RED, Rarity::Rare)->ranks,
                ElementsAre(HeroStatsData{1, 2, 3, 4, 5, 6}));
    const BuffEffectConfig& might = *content.GetBuff("might")->buffEffect;
    // The first entry of the list wins with its 2, over both the single effect's 1 and the second
    // entry's 3.
    EXPECT_EQ(might.heroBuffEffect.statChange.absolute.health, 2);
    // The names separated by a comma are combined as flags, which gives a value with two bits set,
    // 8 + 1 = 9.
    EXPECT_EQ(ToInt(might.specialBuffEffects), 9);
}

TEST_F(ParserTest, DecodesUnitFiltersAndModifiers) {
    const auto dtos =
        FromJson<OrderedMap<std::string, UnitModifierConfigDto>>(R"({"giant": {"setStats": {"strength": 50},
        "unitFilterConfigs": [{"tags": ["unit_fox", "red", "Legendary"], "ints": [{"propertyName": "rank",
            "min": 2}]}]}})");

    // Looks up the ids in the order given. An unknown one is logged with the name of the user,
    // "event", and skipped, so `giant` ends up at position 0.
    const auto modifiers = GetUnitModifiers(content, {"gone", "giant"}, dtos, "event");

    EXPECT_THAT(TakeErrors(), ElementsAre("Failed to get unit modifier gone in event"));
    ASSERT_EQ(modifiers.size(), 1u);
    // Stats that the message leaves out are filled with a marker instead of 0, as a 0 would read
    // as a value to set.
    UnitStats expected = UnitStats::Filled(UnitStats::kKeepOwnValue);
    expected.strength = 50;
    EXPECT_EQ(modifiers[0].setStats->stats, expected);
    EXPECT_FALSE(modifiers[0].addStats);
    // The tags come in one mixed list and are sorted by what they name: a unit, a colour or a
    // rarity. A kind that no tag names, such as the classes, stays unset.
    const UnitFilterConfig& filter = modifiers[0].unitFilters->filters.at(0);
    EXPECT_THAT(GetUnitIds(*filter.units), ElementsAre("unit_fox"));
    EXPECT_THAT(GetUnitColors(*filter.colors), ElementsAre("RED"));
    EXPECT_THAT(GetRarities(*filter.rarities), ElementsAre("Legendary"));
    EXPECT_FALSE(filter.classes);
    EXPECT_EQ(filter.minRank, 2);
}

TEST_F(ParserTest, NeedsTheServerForRewardsThatChanceDecides) {
    // A reward needs the server as soon as its outcome is not fixed. A `max` of 1 below a `min` of
    // 2 is no range and stays offline, while a `max` of 2 alone is one, since `min` is 1 by
    // default. A chest with fixed items is offline, but a draft, a loot node or a chance of an
    // upgrade makes it online.
    const struct {
        const char* json;
        bool online;
    } cases[] = {
        {R"({"xp": 5, "items": {"gold": {"min": 2, "max": 1}}})", false},
        {R"({"chestReward": {"chestId": "wood", "items": {"gold": {}}}})", false},
        {R"({"online": true})", true},
        {R"({"items": {"gold": {"max": 2}}})", true},
        {R"({"items": {"gold": {"probability": "0.5"}}})", true},
        {R"({"types": {"gems": {}}})", true},
        {R"({"lootNodeId": "coins"})", true},
        {R"({"chestReward": {"draft": true}})", true},
        {R"({"chestReward": {"lootNodeId": "coins"}})", true},
        {R"({"chestReward": {"upgradeChance": "0.1", "upgradeChest": {}}})", true},
    };

    for (const auto& c : cases) {
        // The loop shares one line for all cases, so the JSON is added to the failure message.
        SCOPED_TRACE(c.json);
        EXPECT_EQ(GetReward(content, FromJson<RewardConfigDto>(c.json), "test")->requiresOnline, c.online);
    }
}

TEST_F(ParserTest, ChecksThatARewardCanGiveTheGemsThatItNames) {
    // Reads the reward, validates it and returns the errors of both steps, so an empty result also
    // means that the reward was read without complaint. The temporary that owns the reward lives
    // until the end of the statement, which covers the use of `get()`.
    const auto validate = [this](const char* json) {
        ValidateRewardFilter(GetReward(content, FromJson<RewardConfigDto>(json), "test").get(), "test");
        return TakeErrors();
    };

    // "Beasts" is the race of the unit and not a tag of the gem's own. It finds the gem because
    // gems carry the tags of their unit.
    EXPECT_THAT(validate(R"({"filters": ["Beasts"]})"), IsEmpty());
    // The filter asks for a Rare gem. It can be given when the gem type has an entry for that
    // rarity, and the case after this one, without the entry, is reported.
    EXPECT_THAT(validate(R"({"filters": ["item_gem_red_fox"], "types": {"gems": {"rare": "1"}}})"), IsEmpty());
    EXPECT_THAT(validate(R"({"filters": ["item_gem_red_fox"], "types": {"gems": {}}})"),
                ElementsAre("Reward does not contain any loot for rarity Rare, should contain filtered item: "
                            "item_gem_red_fox for test"));
}

TEST_F(ParserTest, FindsCappedItemsThroughNestedAndCircularLootNodes) {
    // `outer` and `ring` refer to each other, so a search that does not remember where it has been
    // would never end. The capped helmet lies one step beyond the circle in `gear`, and `coins`
    // comes from the sound config, which the merge keeps.
    Parse(R"({"loot": {"nodes": {
        "outer": {"rolls": [{"weight": 1, "lootNodeId": "ring"}]},
        "ring": {"rolls": [{"weight": 1, "lootNodeId": "outer"}, {"weight": 1, "lootNodeId": "gear"}]},
        "gear": {"rolls": [{"weight": 1, "itemId": "helmet", "minAmount": 2, "maxAmount": 3}, {"weight": 1,
            "lootNodeId": "coins"}]}}}})");

    EXPECT_TRUE(GetReward(content, RewardConfigDto{.lootNodeId = "outer"}, "test")->containsMaxOwnedItems);
    // The reverse check: `coins` holds only gold, which has no cap.
    EXPECT_FALSE(GetReward(content, RewardConfigDto{.lootNodeId = "coins"}, "test")->containsMaxOwnedItems);
    // The roll asks for 2 to 3 helmets, but the item's `maxOwned` of 1 limits the result.
    EXPECT_EQ(content.GetLootNode("gear")->rolls[0].result.max, 1);
}

TEST_F(ParserTest, GivesRewardTiersTheirPositionWhenThresholdsRunOut) {
    const auto dto =
        FromJson<TierRewardConfigDto>(R"({"rewardTiers": [{}, null, {}], "rewardTierThresholds": [10, 20]})");

    // The null tier is dropped together with its threshold of 20. The last tier keeps its position
    // 2 from the message, and as there are only two thresholds it gets that position as its own.
    EXPECT_THAT(GetRewards(content, dto, "test"),
                ElementsAre(testing::Field(&RewardTier::threshold, 10), testing::Field(&RewardTier::threshold, 2)));
}

TEST_F(ParserTest, TurnsARewardModifierBackIntoTheSameMessage) {
    const auto dto =
        FromJson<RewardModifierConfigDto>(R"({"type": "Multiply", "weightPercentage": 50, "unlocksItems": true,
        "filters": [{"tags": ["Rare"], "invert": true, "ints": [{"propertyName": "rank", "max": 3}]}],
            "parameters": {"a": "b"}})");

    // Compares the JSON of both messages, so a field lost or altered on the way there or back
    // shows up. This covers only the fields that the message above sets; a new field has to be
    // added there to be checked.
    EXPECT_EQ(ToJson(ToRewardModifierConfigDto(GetRewardModifier(content, dto))), ToJson(dto));
}

TEST_F(ParserTest, ReadsProducts) {
    // The tier is given both a single `cost` and a list of `costs`, and both presentations use the
    // same placement. The new list of tiers replaces the sound one, so the product's reward is
    // gone as well.
    Parse(R"({"store": {"appRealMoneyProducts": {"Shop": {"default": {"purse": "coins1"}}}, "products": {"purse": {
        "tags": ["Deal"], "schedulerId": "daily", "contentTiers": [{
            "cost": {"costs": {"gold": 1}}, "costs": [{"costs": {"gold": 5}}, {"costs": {"gold": 40}, "amount": 10}],
            "subscription": {"subscriptionDays": 7}, "additionalEffects": {"add_bounty_attempt": "2", "refill_hp": ""},
            "promotionalContents": [{"slotId": "creature", "content": "unit_fox"}],
            "presentations": [{"productPlacementId": "shelf", "productVisualizationId": "card"},
                              {"productPlacementId": "shelf",
                                  "productVisualizationId": "card_variant_purchased"}]}]}}}})");

    const Product& purse = *content.GetProduct("purse");
    // The bundle id that the fixture passes to the parser is put in front of the store's own id.
    EXPECT_EQ(content.realMoneyProducts.at("purse"), "com.grix.coins1");
    EXPECT_EQ(purse.type, ProductType::Product);
    EXPECT_EQ(purse.scheduler, content.GetScheduler("daily"));
    // The type comes first, then the id, then the tags from the message.
    EXPECT_THAT(purse.allTags, ElementsAre("Product", "purse", "Deal"));
    const ProductContentTier& tier = purse.content.contentTiers.at(0);
    // The list is used and the single cost of 1 gold is not added to it, or there would be three.
    ASSERT_EQ(tier.costs.size(), 2u);
    EXPECT_EQ(tier.costs[1].amountMultiplier, 10);
    EXPECT_FALSE(tier.costs[0].IsIncreasingCost());
    // The message gives no subscription id, so the id of the product is used.
    EXPECT_EQ(tier.subscription->subscriptionId, "purse");
    // "refill_hp" stands beside this effect without a number and is accepted without an error.
    EXPECT_EQ(tier.additionalEffects->numBountyAttempts, 2);
    EXPECT_EQ(tier.promotionalContents.at(0).unit, content.GetUnit("unit_fox"));
    // The placement `shelf` is turned into its display location "Shelf". The visualization whose
    // name ends in "_variant_purchased" does not become a second presentation but the purchased
    // variant of the first.
    EXPECT_THAT(tier.presentations.presentations.at("Shelf").variants.Keys(),
                ElementsAre(ProductState::Active, ProductState::ActivePurchased));
    EXPECT_TRUE(content.GetProductVisualization("card")->autoCycleDrafts);
}

TEST_F(ParserTest, NestsStoresInTabs) {
    // Two tabs open the same inner store, and the last opens the store it is part of. Following
    // that link while collecting the locations would not come to an end, and `inner` must not be
    // counted twice.
    Parse(R"({"store": {"storeLayouts": {
        "main": {"tabs": [
            {"tabId": "own", "sections": [{"displayLocations": ["A", "B"], "parameters": {"ShowRedDots": true,
                "FindItem": true}}]},
            {"tabId": "more", "sections": [], "parameters": {"storeId": "inner"}},
            {"tabId": "again", "sections": [], "parameters": {"storeId": "inner"}},
            {"tabId": "itself", "sections": [], "parameters": {"storeId": "main"}}]},
        "inner": {"tabs": [{"sections": [
            {"timer": "NONE", "displayLocations": ["C", "A"], "parameters": {"ShowRedDots": true,
                "FindItem": true}}]}]}}}})");

    const StoreLayoutConfig& main = *content.GetStoreLayoutConfig("main");
    // The tab holds the inner store itself and not just its id. "NONE" is read as the setting that
    // hides the timer.
    EXPECT_EQ(main.tabs[1].store->tabs[0].sections[0].timerVisibility, TimerVisibility::DontShowTimer);
    // Only the first location of each section gets a red dot, A from the outer store and C from
    // the inner one. The item search below takes all locations, A and B, then C, and lists the
    // repeated A once.
    EXPECT_THAT(main.redDotDisplayLocations, ElementsAre("A", "C"));
    EXPECT_THAT(content.findItemLocations, ElementsAre("A", "B", "C"));
}

TEST_F(ParserTest, ReadsLocationFlagsFromExactTags) {
    // The type is read in any case, but the flags need the exact spelling: "dev" does not set
    // `dev`, though it is still kept as a tag.
    Parse(
        R"({"world": {"locations": {"meadow": {"type": "campaignelite", "tags": ["Elite", "AreaStarter", "dev"]}}}})");

    const LocationConfig& meadow = *content.GetLocation("meadow");
    EXPECT_TRUE(meadow.elite && meadow.firstInArea && !meadow.dev);
    EXPECT_THAT(meadow.allTags, ElementsAre("Location", "CampaignElite", "Elite", "AreaStarter", "dev"));
    // The encounters are not part of the change and come from the sound config, where the
    // restriction `one_red` asks for at least one unit.
    EXPECT_EQ(meadow.encounters.at(0)->lineupRestriction->lineupFilters.at(0).min, 1);
}

TEST_F(ParserTest, NumbersSetsAcrossTiers) {
    // Sets are numbered straight through all tiers. In `mine` the first tier has sets 0 and 1, the
    // null tier adds none, and the set of the last tier is number 2.
    Parse(R"({"gameModes": {
        "bounties": {"bounties": {"wolf": {"tiers": [{"sets": [{"encounters": []}]}, {"sets": [{
            "encounters": [{"reward": {"items": {"gold": {"min": 10}}}}, {},
                {"reward": {"items": {"gold": {"min": 5}}}}],
            "reward": {"items": {"gold": {"min": 20}}}}]}]}}},
        "treasureCaves": {"treasureCaves": {"mine": {"simulationAvailableSet": 2, "tiers": [
            {"sets": [{"encounters": []}, {"encounters": [], "scoreTarget": 90}]}, null, {"sets": [{"encounters": [],
                "scoreTarget": 30}]}]}}}}})");

    const BountyConfig& wolf = *content.bounties->GetBounty("wolf");
    EXPECT_EQ(wolf.numSets, 2);
    EXPECT_EQ(wolf.GetBountySet(1, 0)->globalSetIndex, 1);
    // Adds up the rewards of the encounters and that of the set itself: 10 + 5 + 20 = 35. The
    // encounter without a reward adds nothing.
    EXPECT_THAT(wolf.GetBountySet(1, 0)->totalSetReward, ElementsAre(ItemAmountConfig(content.GetItem("gold"), 35)));
    const TreasureCaveConfig& mine = *content.treasureCaves->GetTreasureCave("mine");
    // Simulation is available from set number 2 on, so number 1 is still excluded. The position
    // inside the tier does not count, or the first set of the last tier would be excluded too.
    EXPECT_FALSE(mine.GetSet(0, 1)->canSimulate);
    // The null tier keeps its place, so the last tier is still reached with index 2.
    EXPECT_TRUE(mine.GetSet(2, 0)->canSimulate);
    EXPECT_EQ(mine.numSets, 3);
    // The target of 90 belongs to a set that cannot be simulated and does not count, which leaves
    // 30.
    EXPECT_EQ(mine.maxSimulationScore, 30);
}

// A crusade's products are read from their ids, but for its fight-on: the message's `egpProductId` stays unread, and
// the crusade holds no fight-on product of its own, so that a run's start resets none.
TEST_F(ParserTest, ReadsACrusadesProductsButNotItsFightOn) {
    // The ids of the other products already stand in the sound config and survive the merge, so
    // only the unread one is added here.
    Parse(R"({"gameModes": {"crusades": {"crusades": {"desert": {"egpProductId": "purse"}}}}})");

    const CrusadeConfig& desert = *content.crusades->crusades.at("desert");
    const Product* purse = content.GetProduct("purse").get();
    EXPECT_EQ(desert.extraCreatureBoxProduct.get(), purse);
    EXPECT_EQ(desert.hpRefillProduct.get(), purse);
    EXPECT_EQ(desert.startEncounterProduct.get(), purse);
    EXPECT_EQ(desert.endGamePurchaseProduct, nullptr);
}

TEST(QuestParameters, DeriveTheirLookFromTheChallenge) {
    // Having no parameters is not the same as the lowest challenge: the frame is then
    // `Difficulty_1` and the border that of Epic, while "veryeasy" gives `Difficulty_0` and
    // Common.
    const QuestParametersConfig none = GetQuestParameters(std::nullopt);
    EXPECT_EQ(none.iconId, "");
    EXPECT_EQ(none.iconFrameId, "Difficulty_1");
    EXPECT_EQ(none.borderColorId, "BorderColor_Epic");

    const QuestParametersConfig easy =
        GetQuestParameters(OrderedMap<std::string, std::string>{{"ChallengeLevel", "veryeasy"}});
    EXPECT_EQ(easy.iconId, "Generic");
    EXPECT_EQ(easy.iconFrameId, "Difficulty_0");
    EXPECT_EQ(easy.borderColorId, "BorderColor_Common");
}

TEST_F(ParserTest, GivesEachKindOfObjectiveItsTextsAndLink) {
    using Part = DeepLink::DeepLinkPart;
    // Each row gives one objective and the texts and link derived from it. With both `play` and
    // `daily` present, `daily` decides and the target is 1, not 3. A collection that asks for a
    // rank takes the rank 2 as its target, not the number of units. A description from the
    // parameters replaces the derived one for `levelDamage`, but not for `purchaseProduct` or
    // `otherPlayer`.
    const struct {
        const char* json;
        int targetValue;
        const char* description;
        const char* shortDescription;
        const char* targetDescription;
        // Null means that the objective has no link at all, while `Part::None` is a link whose
        // first part is `None`.
        std::optional<Part> link;
    } cases[] = {
        {R"({"play": {"numPlays": 3}, "daily": {}})", 1, "ui/quest_objective_all_daily_quests", "", "", Part::Quests},
        {R"({"play": {"numPlays": 3, "completeLocation": true, "locationIds": ["meadow"]}})", 3,
         "ui/quest_objective_win", "term:ui/quest_objective_win_short", "", Part::Encounter},
        {R"({"play": {"numPlays": 1, "locationIds": ["arena"], "useUnitsFilter": [{"tags": ["unit_fox"]}]}})", 1,
         "ui/quest_objective_play_with_creature", "term:menu_headers/play", "", Part::GameModesScreen},
        {R"({"play": {"numPlays": 1, "encounterFilters": [{"tags": ["Heroic"]}, {"tags": ["Elite"]}]}})", 1,
         "ui/quest_objective_play_target", "term:menu_headers/play", "ui/elite_campaign_heroic_header",
         Part::EliteCampaign},
        {R"({"levelDamage": {"damageAmount": 9, "encounterFilters": [{"tags": ["BountyMobs", "Bounties"]}]},
             "parameters": {"link": "link:Store", "description": "own", "shortDescription": ""}})",
         9, "own", "", "menu_headers/bounties", Part::Store},
        {R"({"purchaseProduct": {"numPurchases": 2}, "parameters": {"description": "own"}})", 2,
         "term:ui/quest_objective_open_chests", "#PRODUCT#", "", Part::None},
        {R"({"purchaseProduct": {"productFilters": [{"tags": ["GuildDonation"]}]}})", 0,
         "term:ui/quest_objective_donate_to_guild", "term:buttons/donate", "ui/guild_sub_header_donations",
         Part::Guild},
        {R"({"collection": {"collectionRequirements": [{"min": 1, "filters": [{"tags": ["unit_fox"]},
            {"ints": [{"propertyName": "rank", "min": 2}]}]}]}})",
         2, "ui/quest_objective_rank_up_creature", "buttons/rank_up", "", Part::Unit},
        {R"({"collection": {"collectionRequirements": [{"min": 1, "filters": [{"tags": ["RED"]}]}]}})", 1,
         "ui/quest_objective_get_creature", "buttons/collect", "", Part::Collection},
        {R"({"heroLevel": {"heroLevel": 8}})", 8, "ui/quest_objective_reach_level", "", "", std::nullopt},
        {R"({"obtainItems": {"numItems": 2, "itemsFilters": [{"tags": ["HeroSpell"]}]}})", 2,
         "ui/quest_objective_craft_spells", "buttons/buttons_craft", "disk_attunement/hero_profile_spells_button",
         Part::HeroSpellsCrafting},
        {R"({"consumeItems": {"numItems": 4, "items": ["ticket"]}})", 4, "ui/quest_objective_use_item", "buttons/raid",
         "Ticket", Part::Campaign},
        {R"({"obtainRewards": {"numRewards": 1, "rewardFilters": [{"tags": ["chest_reward"]}]}})", 1,
         "ui/quest_objective_open_chests", "buttons/collect", "ui/shop_header_chests", Part::Store},
        {R"({"crusadeRescue": {"numRescues": 2}})", 2, "ui/quest_objective_free_unit",
         "ui/quest_objective_free_unit_short", "", Part::Underworld},
        {R"({"levelDamage": {"encounterFilters": [{"tags": ["meadow"]}]}})", 0, "ui/quest_objective_damage_in_target",
         "ui/quest_objective_damage_short", "LevelId:meadow_1", Part::None},
        {R"({"useSpells": {"spellCount": 1, "useSpellsFilters": [{"tags": ["bolt"]}],
            "encounterFilters": [{"tags": ["Bounties"]}]}})",
         1, "ui/quest_objective_use_spell_at_location", "ui/quest_objective_use_spell_short", "Bolt",
         Part::GameModesScreen},
        {R"({"otherPlayer": {}, "parameters": {"description": "own"}})", 1, "", "", "", std::nullopt},
        {R"({"abilityLevel": {"minAbilityLevel": 5, "unitFilters": [{"tags": ["unit_fox"]}]}})", 5,
         "ui/quest_objective_rank_up_creature_ability", "", "", Part::Collection},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The returned list is a temporary, so the objective is copied out of it. `at` throws if
        // the objective could not be read, instead of reading past the end.
        const auto objective = GetQuestObjectives(content, {FromJson<QuestObjectiveDto>(c.json)}, "quest", false).at(0);
        EXPECT_EQ(objective->targetValue, c.targetValue);
        EXPECT_EQ(objective->description, c.description);
        EXPECT_EQ(objective->shortDescription, c.shortDescription);
        EXPECT_EQ(objective->targetDescription, c.targetDescription);
        // Compares only the first part of the link, and maps a missing link to null so that both
        // cases fit one check.
        EXPECT_EQ(objective->goLink ? std::optional(objective->goLink->parts.at(0)) : std::nullopt, c.link);
    }
}

TEST_F(ParserTest, KeepsAnObjectivesPositionAfterOneOfUnknownKind) {
    const auto dtos = FromJson<std::vector<QuestObjectiveDto>>(R"([{}, {"upgradeUnit": {}}])");

    const auto objectives = GetQuestObjectives(content, dtos, "quest", true);

    EXPECT_THAT(TakeErrors(), ElementsAre("Failed to parse quest objective for quest"));
    // The missing description is found in the log but not among the errors taken above, so it is
    // logged at a lower level and does not fail the parse.
    EXPECT_TRUE(TestLog::Contains("No description found for grix::UpgradeUnitQuestObjectiveConfig on quest"));
    ASSERT_EQ(objectives.size(), 1u);
    // The index is the position in the message, 1, and not the one in the shortened list, which
    // would be 0.
    EXPECT_EQ(objectives[0]->objectiveIndex, 1);
}

}  // namespace
}  // namespace grix
