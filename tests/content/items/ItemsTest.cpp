/*
 * Checks the rules for items: when they unlock and drop, how gems convert, how amounts and
 * variants merge and unpack, how loot caps are shared, what an item is worth, and which effect a
 * stack shows. The tests are independent and build small configs in place. Several of them feed
 * one object a series of calls, so the later expectations rest on the amounts or caps that the
 * earlier calls left behind.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/items/ChestOpeningVisualConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemAmountPools.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemValueConfigDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "support/TestLog.h"

namespace grix {
namespace {

TEST(ItemConfig, UnlocksJustAfterItsDateWhileAvailable) {
    const DateTime date(2030, 1, 10);
    ItemConfig item = {.unlocksOn = date, .available = true};

    // The unlock moment is exclusive: at the date itself the item is still locked, and one
    // millisecond later it is open.
    EXPECT_FALSE(item.UnlockedAtTime(date));
    EXPECT_TRUE(item.UnlockedAtTime(date + TimeSpan::FromMilliseconds(1)));
    // Nine days from 1 January reach the 10th, when the item is still locked; ten days go past it.
    EXPECT_TRUE(item.WontUnlockForDays(DateTime(2030, 1, 1), 9));
    EXPECT_FALSE(item.WontUnlockForDays(DateTime(2030, 1, 1), 10));

    item.available = false;
    EXPECT_FALSE(item.UnlockedAtTime(DateTime(2040, 1, 1)));
}

TEST(ItemConfig, DropsOnItsTrackFromItsDividedProgress) {
    const ItemConfig item = {.gameMode = GameMode::Bounties, .gameModeProgressId = "epic", .gameModeProgress = 7};

    // The item's progress is divided as an integer before the comparison: 7 / 2 gives 3. An empty
    // track id accepts the item's "epic" track.
    EXPECT_TRUE(item.IsDroppableInGameModeAtProgress(GameMode::Bounties, "", 3, 2));
    EXPECT_TRUE(item.IsDroppableInGameModeAtProgress(GameMode::Bounties, "epic", 0, 0));
    // The divided progress of 3 is a minimum here, and 2 falls short of it.
    EXPECT_FALSE(item.IsDroppableInGameModeFromProgress(GameMode::Bounties, "epic", 2, 2));
    // Progress 9 would be enough for 7, so the track alone refuses the item.
    EXPECT_FALSE(item.IsDroppableInGameModeFromProgress(GameMode::Bounties, "rare", 9, 1));
}

TEST(GemTransmutation, RoundsDownToConvertAndUpToCover) {
    using Result = GemTransmutationConfig::ConvertResult;
    const GemTransmutationConfig rates = {.gemAmounts = {5, 3}, .keyAmounts = {1}};

    // Results read as gems used, gems over and pieces. At 3 gems a piece, 7 gems make 2 pieces
    // from 6 and leave 1. Covering 7 the other way takes 3 pieces worth 9, which is 2 too many.
    EXPECT_EQ(rates.Convert(Rarity::Epic, 7), (Result{6, 1, 2}));
    EXPECT_EQ(rates.NegativeConvert(Rarity::Rare, 7), (Result{9, 2, 3}));
    EXPECT_EQ(rates.NegativeConvert(Rarity::Rare, 6), (Result{6, 0, 2}));
    // Without any rates nothing converts and all 6 gems come back, whereas a rarity that has no
    // place in the rates throws.
    EXPECT_EQ(GemTransmutationConfig().Convert(Rarity::Rare, 6), (Result{0, 6, 0}));
    EXPECT_THROW(rates.Convert(Rarity::Uncommon, 1), std::out_of_range);
}

TEST(ItemAmountUtil, MergesAmountsAndTheirProperties) {
    const ItemConfig helmet;
    std::vector<ItemAmountConfig> amounts;

    ItemAmountUtil::Add(amounts, &helmet, 5);
    // Negative amounts and null items are ignored, not subtracted or stored. The final 8 is
    // therefore 5 + 1 + 2.
    ItemAmountUtil::Add(amounts, &helmet, -2);
    ItemAmountUtil::Add(amounts, nullptr, 1);
    // The stack has no properties yet, so it takes these over unchanged, last flag included.
    ItemAmountUtil::Add(amounts, &helmet, 1, RewardItemProperties::Create(true, 0b100, true));
    ASSERT_EQ(amounts.size(), 1u);
    EXPECT_EQ(amounts[0].rewardItemProperties, RewardItemProperties::Create(true, 0b100, true));

    ItemAmountUtil::Add(amounts, &helmet, 2, RewardItemProperties::Create(false, 0b10000, false));
    // When both sides have properties, the first flag stays set if either has it, the variant bits
    // are united, and the last flag survives only if both have it.
    EXPECT_EQ(amounts[0], ItemAmountConfig(&helmet, 8, RewardItemProperties::Create(true, 0b10100, false)));
    // Bits 2 and 4 are set, and the higher one gives the index.
    EXPECT_EQ(amounts[0].GetRewardVariantIndex(), 4);
}

TEST(ItemVariantsConfig, UnpacksIntoTheItemAndItsVariants) {
    using Found = std::vector<std::pair<bool, int>>;
    // Bits of the mask stand for variants. Bit 0 is reported as the item itself, or as variant 0
    // when the flag is true. No config at all means just the item, while an empty mask yields
    // nothing. Index 63 needs the top bit of a 64-bit mask.
    const struct {
        std::optional<ItemVariantsConfig> config;
        Found expected;
    } cases[] = {
        {std::nullopt, {{true, 0}}},
        {ItemVariantsConfig{0, true}, {}},
        {ItemVariantsConfig{0b1001, false}, {{true, 0}, {false, 3}}},
        {ItemVariantsConfig{0b1001, true}, {{false, 0}, {false, 3}}},
        {ItemVariantsConfig::CreateVariant(63, false), {{false, 63}}},
    };

    for (const auto& c : cases) {
        Found found;
        ItemVariantsConfig::UnpackVariantsToItems(c.config,
                                                  [&](bool isItem, int index) { found.emplace_back(isItem, index); });
        EXPECT_EQ(found, c.expected);
    }
}

TEST(ItemAmountPools, ItemsOfAGroupShareItsCap) {
    ItemAmountPools pools(std::vector<MaxLootGroupConfigDto>{{{"a", "b"}, 3}, {{"a"}, 1}});

    // "a" is in both groups, so the tighter cap of 1 decides, and the unit taken counts against
    // both. That leaves 2 of the shared 3 for "b"; "c" is in no group and has no cap.
    EXPECT_EQ(pools.TryConsume("a", 2), 1);
    EXPECT_EQ(pools.TryConsume("b", 5), 2);
    EXPECT_EQ(pools.TryConsume("c", 7), 7);
}

TEST(ItemValues, AnItemsOwnWorthBeatsThatOfItsType) {
    // Worths are multiplied by the "diamonds" value of 2: an Epic idol gives 40 * 2 = 80, and
    // "own" gives 1.5 * 2 = 3, from the first of its two entries. "blank" has an entry without a
    // value and gets 0, not the 80 of its type.
    auto values = FromJson<ItemValueConfigDto>(R"({
        "itemValues": [{"key": "own", "value": ["1.5"]}, {"key": "own", "value": ["9"]}, {"key": "blank"}],
        "properties": [{"key": "diamonds", "value": ["2"]}, {"key": "item_type_idols", "value": ["10", "20", "40"]}]
    })");
    TestLog::ExpectError("ItemTypeValue is null");
    values.Init();

    TestLog::ExpectError("ItemTypeValues - Unknown ItemType: Currency - gold");
    const struct {
        const char* id;
        ItemType type;
        Rarity rarity;
        double value;
    } cases[] = {
        {"idol", ItemType::Idol, Rarity::Epic, 80},      {"idol", ItemType::Idol, Rarity::Legendary, 0},
        {"idol", ItemType::Idol, Rarity::Uncommon, 0},   {"own", ItemType::Idol, Rarity::Epic, 3},
        {"blank", ItemType::Idol, Rarity::Epic, 0},      {"mold", ItemType::IdolMold, Rarity::Epic, 0},
        {"gold", ItemType::Currency, Rarity::Common, 0},
    };
    for (const auto& c : cases) {
        const ItemConfig item = {.id = c.id, .itemType = c.type, .rarity = c.rarity};
        EXPECT_EQ(values.GetItemValue(&item), c.value) << c.id;
    }

    // The last property is the idol list; six values are more than Init has rarities for.
    values.properties.back().value.resize(6, "1");
    EXPECT_THROW(values.Init(), std::out_of_range);
}

TEST(ChestOpeningVisualConfig, SmallStacksGetTheLesserEffect) {
    const ItemConfig item = {.itemType = ItemType::Materials, .rarity = Rarity::Legendary};
    ChestOpeningVisualConfig visuals;
    EXPECT_EQ(visuals.GetRarityEffectForItem(item, 1), Rarity::Legendary);

    visuals.minRequireStackSizeForLegendary[ItemType::Materials] = 10;
    // The minimum is inclusive: 9 of 10 drops Legendary to Epic, and 10 keeps it.
    EXPECT_EQ(visuals.GetRarityEffectForItem(item, 9), Rarity::Epic);
    EXPECT_EQ(visuals.GetRarityEffectForItem(item, 10), Rarity::Legendary);

    // A minimum of -1 can't be met by any stack size, so even 1000 pieces get the lesser effect.
    visuals.minRequireStackSizeForLegendary[ItemType::Materials] = -1;
    EXPECT_EQ(visuals.GetRarityEffectForItem(item, 1000), Rarity::Epic);
}

}  // namespace
}  // namespace grix
