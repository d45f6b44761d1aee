/*
 * Checks how GameConfig looks up, caches and drops its records, plus the validation of treasure
 * hunts. Content is filled by hand and Init is not called, so lists that a lookup depends on, such
 * as the chest token products, are set directly. The lookups differ in how they treat an unknown
 * or empty id, and the tests pin down those differences.
 */
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/loot/ScorePoolsConfig.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "content/tuning/AiConfig.h"
#include "support/TestLog.h"

namespace grix {
namespace {

// Pointers taken before a reload are still read after two resets, so Reset may take records out of
// the lookups but must not free them.
TEST(GameConfig, AReloadDropsTheOldContentButKeepsItsRecordsReadable) {
    GameConfig content;
    const ItemConfig& gold = content.Add(content.items, "gold");
    content.standardItems.goldItem = &gold;
    content.Add(content.aiConfigs, "ai_easy");
    content.gameSpeeds = {1, 2};
    content.guild->guildChallenge.emplace().fortifications["keep"].maxPoints = 59;
    const FortificationConfig* keep = content.guild->guildChallenge->GetFortificationConfig("keep");

    content.Reset();
    content.Reset();

    EXPECT_TRUE(content.items.empty());
    EXPECT_TRUE(content.aiConfigs.empty());
    EXPECT_TRUE(content.gameSpeeds.empty());
    EXPECT_EQ(content.standardItems.goldItem, nullptr);
    EXPECT_FALSE(content.guild->guildChallenge);
    EXPECT_EQ(gold.id, "gold");
    EXPECT_EQ(keep->maxPoints, 59);
}

// An empty item id is silent even when the item is required, while an empty product id is reported
// if required. An unknown buff id logs no error. A required item that is missing leaves a null in
// the list, so positions are kept.
TEST(GameConfig, LogsOnlyTheMissesThatMatter) {
    const GameConfig content;
    content.GetItem("", true);
    content.GetItem("optional", false);
    content.GetProduct("", false);
    content.GetBuffs({"gone"});
    EXPECT_TRUE(TestLog::Lines(TestLog::Level::Error).empty());

    TestLog::ExpectError("Failed to get item: sword");
    EXPECT_EQ(content.GetItems({"sword"}, true), std::vector<const ItemConfig*>{nullptr});
    TestLog::ExpectError("Missing required product in gameconfig: null");
    EXPECT_EQ(content.GetProduct("", true), nullptr);
    TestLog::ExpectError("Unit filter in game config is empty or null: ");
    EXPECT_EQ(content.GetUnitFilters(""), nullptr);
    TestLog::ExpectError("Missing required property 'key'");
    // A required property that is missing yields empty text, not the default passed in.
    EXPECT_EQ(content.GetProperty("key", true, "default"), "");
}

TEST(GameConfig, KeepsTextAndIntPropertiesApart) {
    GameConfig content;
    content.stringProperties = {{"text", "5"}, {"on", "TRUE"}, {"vague", "yes"}};
    content.listsOfInts = {{"list", {1, 2}}};

    // The flag and the default swap places between these two calls, and since bool and int convert
    // to each other, a mix-up would compile. GetPropertyAsInt parses text, whereas GetIntProperty
    // takes the first number of a list and gives the default 7 for a key that exists only as text.
    EXPECT_EQ(content.GetPropertyAsInt("text", false, 7), 5);
    EXPECT_EQ(content.GetIntProperty("text", 7, false), 7);
    EXPECT_EQ(content.GetIntProperty("list", 7, false), 1);
    EXPECT_TRUE(content.GetPropertyAsBool("on", false, false));
    EXPECT_FALSE(content.GetPropertyAsBool("vague", false, false));
    EXPECT_EQ(content.GetListOfListsOfInts("list"), (std::vector<std::vector<int>>{{1, 2}}));
}

// The content is const, yet the lookup stores the pool it makes, so the second call returns the
// same object.
TEST(GameConfig, AnUnknownScorePoolIsMadeOnce) {
    const GameConfig content;
    const ScorePoolConfig& pool = content.GetScorePoolConfig("new");

    EXPECT_EQ(pool.scorePoolType, ScorePoolType::Highest);
    EXPECT_EQ(&content.GetScorePoolConfig("new"), &pool);
}

TEST(GameConfig, ListsSpellsAsAttunementUnlocksThem) {
    GameConfig content;
    const auto addSpell = [&](const char* id, SpellSlotType slot, std::vector<SpellLevelConfig> levels) {
        ItemConfig& spell = content.Add(content.items, id);
        spell.available = true;
        spell.heroSpell = {.slotType = slot, .levels = std::move(levels)};
        return content.GetItem(id);
    };
    const ItemConfig* late = addSpell("late", SpellSlotType::Sun, {{.minAttunementLevel = 9}});
    // Spells are sorted by the attunement level they need, 1 before 9; one without levels has none
    // to compare and goes last.
    const ItemConfig* unfinished = addSpell("unfinished", SpellSlotType::Sun, {});
    const ItemConfig* early = addSpell("early", SpellSlotType::Sun, {{.minAttunementLevel = 1}});
    addSpell("moon", SpellSlotType::Moon, {{}});

    EXPECT_EQ(content.GetAllSpellsOf(SpellSlotType::Sun), (std::vector{early, late, unfinished}));
}

TEST(GameConfig, CachesTheProductsOfOneRewardTier) {
    GameConfig content;
    content.featureToggleCacheGameConfigProducts = true;
    Product& offer = content.Add(content.products, "offer");
    offer.content.contentTiers.resize(2);
    offer.content.contentTiers[1].presentations.presentations["Main"] = {};
    content.products["refused"] = nullptr;
    const auto count = [&](int rewardTier) {
        std::vector<std::shared_ptr<const Product>> shown;
        content.GetProductsForProductDisplayLocation("Main", shown, rewardTier);
        return shown.size();
    };

    EXPECT_EQ(count(0), 0u);
    EXPECT_EQ(count(1), 1u);
    // With the products gone, tier 1 can be answered only from the cache. Tier 2 gives 0, so what
    // was cached for one tier is not handed out for another.
    content.products.clear();
    EXPECT_EQ(count(1), 1u);
    EXPECT_EQ(count(2), 0u);
}

TEST(GameConfig, BuysEnoughTokenPacksToCoverACost) {
    GameConfig content;
    const ItemConfig& token = content.Add(content.items, "token");
    Product& pack = content.Add(content.products, "pack");
    pack.content.rewardTiers = content.rewardTiers.get();
    pack.content.contentTiers.emplace_back().reward = Reward::CreateFromItemAmounts({{&token, 10}});
    content.directChestTokenPurchaseProducts = {content.GetProduct("pack")};

    // A pack holds 10 tokens: 25 tokens need 3 packs, as the count is rounded up, and 20 need
    // exactly 2. A token that no pack offers gives no result.
    EXPECT_EQ(content.GetConversionProductsForChestToken({&token, 25}, 1)->amount, 3);
    EXPECT_EQ(content.GetConversionProductsForChestToken({&token, 20}, 1)->amount, 2);
    EXPECT_FALSE(content.GetConversionProductsForChestToken({&content.Add(content.items, "other"), 1}, 1));
}

TEST(TreasureHuntsConfig, NeedsTiersNumberedInOrderAndAnIndexedRarity) {
    const TreasureHuntConfig hunt = {
        .tiers = {{0, 1, 1}, {1, 1, 1}}, .treasureHuntConfigId = "id", .treasureHuntGroupId = "group"};
    const TreasureHuntsConfig valid = {{hunt}, 1, 1, 1, 1};
    EXPECT_TRUE(valid.Validate());

    // Each copy gets a single fault, so that one rule cannot hide the failure of another. The last
    // has tiers numbered 0 and 2, which leaves a gap.
    std::vector broken(3, valid);
    broken[0].endAfterTurns = 0;
    broken[1].treasureHuntConfigs[0].rarity = Rarity::Uncommon;
    broken[2].treasureHuntConfigs[0].tiers[1].tier = 2;
    for (const TreasureHuntsConfig& hunts : broken) {
        EXPECT_FALSE(hunts.Validate());
    }
}

}  // namespace
}  // namespace grix
