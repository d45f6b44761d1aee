/*
 * Checks how the text parameters of a live event become typed configs: creature events with
 * trade-in groups, stat boosts, presentation, popups, notifications and asset bundle downloads.
 * Creature events are resolved against the small GameConfig that the fixture fills, so ids in the
 * text turn into items and products from there. Values that cannot be used leave a default, an
 * empty optional or a shorter list behind, except for a malformed boost number, which throws. The
 * last test reads no text: it derives a tutorial step from an encounter's kind and rarity.
 */
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "support/TestLog.h"

namespace grix {
namespace {

/// Content with a seasonal currency, a creature, and products that cost the currency or something else.
class MetaEvents_ : public testing::Test {
protected:
    MetaEvents_() {
        const ItemConfig& acorns = content.Add(content.items, "acorns");
        const ItemConfig& gold = content.Add(content.items, "gold");
        content.Add(content.units, "fox");
        // Each product gets one tier with one cost. With acorns as the event currency, bad fails
        // for its item and free for its amount of 0, which leaves p1 to p3 for trading in.
        for (const auto& [id, item, amount] : {std::tuple{"p1", &acorns, 10},
                                               {"p2", &acorns, 20},
                                               {"p3", &acorns, 30},
                                               {"bad", &gold, 10},
                                               {"free", &acorns, 0}}) {
            Product& product = content.Add(content.products, id);
            product.productId = id;
            product.content.contentTiers.emplace_back().costs.push_back(ProductCost({{item, amount}}));
        }
        content.Add(content.products, "unlock-fox").productId = "unlock-fox";
    }

    static std::shared_ptr<LiveEventProgressionData> Season(OrderedMap<std::string, std::string> parameters) {
        auto event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = "season";
        event->liveEventConfigId = "season-config";
        event->type = LiveEventType::Season;
        event->parameters = std::move(parameters);
        return event;
    }

    GameConfig content;
};

TEST_F(MetaEvents_, GivesEachPromotedCreatureTheProductsOfItsGroup) {
    TestLog::ExpectError(
        "Invalid product in Creature Event: bad, trade in products can only have seasonal item as cost.");
    TestLog::ExpectError("Invalid product in Creature Event: free, trade in products can only have seasonal item as");
    TestLog::ExpectError("Unknown parameter \"currency_item\" in event: season-config");
    TestLog::ExpectError("Unknown parameter \"unlock_product\" in event: season-config");
    TestLog::ExpectError("Invalid promo_creature id wolf in event: season-config");
    // A semicolon separates groups and a comma the products in one; the groups go to the creatures
    // in order. So fox gets p1, p2 and bad, wolf gets p3, missing and free, and after filtering
    // p1, p2 and p3 remain. The id missing is not in the content and drops out with no error
    // expected for it.
    const auto event = Season({{"MainCreatures", "fox, wolf"},
                               {"currency_item", "acorns"},
                               {"unlock_product", "unlock-fox"},
                               {"trade_products", "p1, p2, bad; p3, missing, free"},
                               {"Currency", "acorns"}});

    const auto meta = MetaEvents::GetCreatureEvent(*event, content, nullptr, {});
    ASSERT_NE(meta, nullptr);
    ASSERT_TRUE(meta->tradeInConfigs.has_value());
    ASSERT_EQ(meta->tradeInConfigs->size(), 2);
    const auto ids = [](const std::vector<std::shared_ptr<const Product>>& products) {
        std::vector<std::string> result;
        for (const auto& product : products) {
            result.push_back(product->productId);
        }
        return result;
    };
    EXPECT_EQ(ids((*meta->tradeInConfigs)[0].tradeProducts), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(ids((*meta->tradeInConfigs)[1].tradeProducts), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(meta->GetUnlockProduct(0)->productId, "unlock-fox");
    // Index 5 lies past both creatures and gives null instead of reading out of range.
    EXPECT_EQ(meta->GetUnlockProduct(5), nullptr) << "the second creature has no unlock product of its own";
    EXPECT_EQ(meta->currencyItem, content.GetItem("acorns"));
    // There is no unit config for wolf, but that is only reported: it keeps its place here, and
    // its product group above keeps its position too.
    EXPECT_EQ(meta->promoCreatureIds, (std::vector<std::string>{"fox", "wolf"}));
}

TEST_F(MetaEvents_, OnlyASeasonEventHasOne) {
    const auto event = Season({{"not-a-key", "1"}});
    event->type = LiveEventType::BossArena;
    EXPECT_EQ(MetaEvents::GetCreatureEvent(*event, content, nullptr, {}), nullptr);
    // Without parameters the result is an empty optional, not an empty list, even when a creature
    // is named.
    EXPECT_FALSE(MetaEvents::GetTradeInConfigs({}, {"fox"}, content).has_value());
}

TEST(MetaEvents, ReadsABoostText) {
    // Entries are split at commas, and each needs a name, one + or = and a number.
    // attackAbilityLuck goes to the attack stats instead of the unit's own. The entry bad has no
    // sign and large+1+2 has two, so both are skipped and large stays 0.
    const MetaEvents::UnitBoost boost = MetaEvents::GetUnitBoost("strength+10,attackAbilityLuck=3,bad,large+1+2");
    EXPECT_EQ(boost.addedStats.strength, 10);
    EXPECT_EQ(boost.addedAttackStats.luck, 3);
    EXPECT_EQ(boost.addedStats.large, 0);
    // A well-formed entry whose value is not a number is not skipped but throws.
    EXPECT_THROW(MetaEvents::GetUnitBoost("strength+ten"), std::invalid_argument);
}

TEST(MetaEvents, ReadsPresentationFromParameters) {
    // The text yes is not accepted as a boolean: it is logged and isTeaser stays false, while TRUE
    // in capitals passes.
    TestLog::ExpectError("yes");
    const OrderedMap<std::string, std::string> festival = {{"festival_event", "TRUE"},
                                                           {"IsTeaser", "yes"},
                                                           {"BgTopLeftColor", "#FF102030"},
                                                           {"BgTopRightColor", "FF102030"}};
    const std::optional<MetaEvent2> meta = MetaEvent2::FromParameters(LiveEventType::Season, festival);
    ASSERT_TRUE(meta.has_value());
    EXPECT_FALSE(meta->isTeaser);
    // The colour text is alpha, red, green, blue in hex: in #FF102030, FF is alpha 255 / 255 = 1,
    // 10 is red 16 and 30 is blue 48.
    EXPECT_FLOAT_EQ(meta->bgTopLeftColor.r, 16 / 255.0f);
    EXPECT_FLOAT_EQ(meta->bgTopLeftColor.b, 48 / 255.0f);
    EXPECT_FLOAT_EQ(meta->bgTopLeftColor.a, 1);
    EXPECT_FLOAT_EQ(meta->bgTopRightColor.r, 0.1886f) << "without the number sign the default stays";
    EXPECT_FALSE(MetaEvent2::FromParameters(LiveEventType::Encounter, festival).has_value());
    EXPECT_FALSE(MetaEvent2::FromParameters(LiveEventType::Season, {{"festival_event", "false"}}).has_value());

    const std::optional<PopupConfig> popup = PopupConfig::FromParameters(
        {{"event_popup", "true"}, {"event_popup_segment", "None"}, {"event_popup_gamemode", "Nonsense"}});
    ASSERT_TRUE(popup.has_value());
    EXPECT_EQ(popup->segment, PopupConfig::Segment::None);
    // An unknown game mode leaves just this field empty and the popup still exists, whereas an
    // unknown asset bundle group below voids its whole config.
    EXPECT_FALSE(popup->gameMode.has_value());
    EXPECT_FALSE(popup->featuredCreatureIds.has_value());
    EXPECT_EQ(LocalEventNotificationConfig::FromParameters({{"local_notification", "true"}})->daysFromEventEnds, 1);
    EXPECT_FALSE(DownloadAssetBundleConfig::FromParameters({{"download_assetbundle_group", "Nowhere"}}).has_value());
}

TEST(LiveEventCollectionLocks, TakeTheirStepFromTheKindAndRarityOfTheFirstEncounter) {
    LockConfig collection;
    // An empty requirement block is enough for the lock to count as a collection lock.
    collection.collectionRequirements.emplace();
    // Poor shares the step of Common. Vanilla encounters have a lock but no step, and without an
    // encounter there is no kind or rarity to choose by.
    const struct {
        LiveEventEncounterType encounterType;
        Rarity rarity;
        bool withEncounter;
        FtueStep step;
    } cases[] = {
        {LiveEventEncounterType::Rainbow, Rarity::Epic, true, FtueStep::CollectionLockUnlocked_RainbowEpic},
        {LiveEventEncounterType::Rainbow, Rarity::Poor, true, FtueStep::CollectionLockUnlocked_RainbowCommon},
        {LiveEventEncounterType::TreasureHunt, Rarity::Mythical, true,
         FtueStep::CollectionLockUnlocked_TreasureMythical},
        {LiveEventEncounterType::Vanilla, Rarity::Epic, true, FtueStep::None},
        {LiveEventEncounterType::Rainbow, Rarity::Epic, false, FtueStep::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.encounterType));
        LiveEventProgressionData event;
        event.type = LiveEventType::Encounter;
        event.availabilityLockConfig = collection;
        if (c.withEncounter) {
            auto encounter = std::make_shared<LiveEventEncounterProgressionData>();
            encounter->encounterType = c.encounterType;
            encounter->rarity = c.rarity;
            if (c.encounterType == LiveEventEncounterType::TreasureHunt) {
                encounter->treasureHunt.emplace();
            }
            event.encounters = {encounter};
        }
        EXPECT_EQ(LiveEventsProgressionData::HasLiveEventCollectionLock(&event), c.withEncounter);
        EXPECT_EQ(LiveEventsProgressionData::GetLiveEventCollectionLockId(&event), c.step);
    }
    EXPECT_EQ(LiveEventsProgressionData::GetLiveEventCollectionLockId(nullptr), FtueStep::None);
}

}  // namespace
}  // namespace grix
