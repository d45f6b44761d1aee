/*
 * Checks that the sample content and the asset catalogue fit together: items, locations, chests
 * and cave tiers must have visuals, the battle's tools must unlock in the first world, and hero
 * spells must resolve to skills. The fixture loads the content and the universe first and then
 * runs InitVisuals on both, so the tests see the state after that step. Most tests walk one of the
 * content's tables and report the id of the entry that fails. The currency, dust and buff tests
 * end with a minimum count, so a filter that matches nothing can't pass.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "battle/definitions/skills/SkillData.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/definitions/skills/SpellConfig.h"
#include "content/GameConfig.h"
#include "content/LogicTypes.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/items/ChestConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loading/GameConfigInitExtension.h"
#include "content/modes/TreasureCavesConfig.h"
#include "content/store/Product.h"
#include "content/store/ProductContent.h"
#include "content/tuning/BuffConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "support/TestLog.h"
#include "support/logic/SampleContent.h"

namespace grix {
namespace {

/// The sample's catalogue holds the assets of the content but the battle's: its units and levels come with those.
class SampleCatalogue : public testing::Test {
protected:
    void SetUp() override {
        SampleContent::Load(content);
        RegisterLogicTypes();
        universe = engine::Assets::Load<Universe>("content/catalogue/universe.json");
        // A fatal failure here ends SetUp before InitVisuals can use a null universe. GoogleTest
        // then skips the test body, so the tests may read universe without checking it.
        ASSERT_NE(universe, nullptr);

        // The allowances must be in place before InitVisuals runs, since that is the call they are
        // meant for.
        for (const char* battleSlot : {"Failed to find level: ", "Can't find unit type with id: ",
                                       "Unit exists in gameconfig but not as a unittype: "}) {
            TestLog::AllowErrors(battleSlot);
        }
        GameConfigInitExtension::InitVisuals(content, universe);
    }

    GameConfig content;
    // Null until SetUp has loaded it, and const, so a test can read the catalogue but not change
    // it.
    const Universe* universe = nullptr;
};

TEST_F(SampleCatalogue, GivesEveryItemLocationAndChestItsAsset) {
    for (const auto& [id, item] : content.items) {
        EXPECT_NE(item->asset, nullptr) << id;
    }
    for (const auto& [id, location] : content.locations) {
        EXPECT_NE(location->visuals, nullptr) << id;
    }
    for (const auto& [id, chest] : content.chests) {
        EXPECT_NE(chest->asset, nullptr) << id;
    }
    for (const auto& [id, cave] : content.treasureCaves->treasureCaves) {
        for (const TreasureCavesTierConfig& tier : cave->tiers) {
            ASSERT_NE(tier.visuals, nullptr) << id;
            // A pointer to some other tier's look would pass the null check, so the visuals must
            // also carry the id that the tier asked for.
            EXPECT_EQ(tier.visuals->visualId, tier.visualId);
        }
    }
}

// A price or a count of a currency shows its icon beside the figure: without one, "Replace 1" named nothing.
TEST_F(SampleCatalogue, GivesEveryCurrencyAnIcon) {
    int currencies = 0;
    for (const auto& [id, item] : content.items) {
        if (item->itemType != ItemType::Currency) {
            continue;
        }
        ++currencies;
        ASSERT_NE(item->asset, nullptr) << id;
        EXPECT_NE(item->asset->icon.Get(), nullptr) << id;
    }
    EXPECT_GE(currencies, 2);
}

TEST_F(SampleCatalogue, GivesEachAbilityDustAnIconOfItsOwn) {
    std::set<std::string> icons;
    int dusts = 0;
    for (const auto& [id, item] : content.items) {
        if (item->itemType != ItemType::AbilityDust) {
            continue;
        }
        ++dusts;
        ASSERT_NE(item->asset, nullptr) << id;
        EXPECT_NE(item->asset->icon.Get(), nullptr) << id;
        // insert().second is false when the path is already in the set. Of two dusts with the same
        // path the first goes in and the second is reported.
        EXPECT_TRUE(icons.insert(item->asset->icon.Path()).second) << id << " shares its icon";
    }
    EXPECT_GE(dusts, 2);
}

TEST_F(SampleCatalogue, OpensTheBattlesToolsWithinTheFirstWorld) {
    ASSERT_NE(universe->unlocks, nullptr);
    const std::vector<const LocationConfig*>& firstWorld = content.worldLocations.at(0);
    const Unlocks& unlocks = *universe->unlocks;
    for (const SimpleLock* lock :
         {&unlocks.unlockDelete, &unlocks.unlockGameSpeedSetting, &unlocks.unlockAutoPlay, &unlocks.unlockWalls,
          &unlocks.unlock2x2, &unlocks.unlockColorBomb, &unlocks.unlockTL}) {
        ASSERT_NE(lock->unlockAfterLocation, nullptr);
        EXPECT_EQ(lock->heroLevel, 0);
        // The lock holds an asset and the world's list holds content records, so the id leads from
        // one to the other. The count then compares addresses.
        const LocationConfig* after = content.GetLocation(lock->unlockAfterLocation->id);
        EXPECT_EQ(std::ranges::count(firstWorld, after), 1) << lock->unlockAfterLocation->id;
    }
    EXPECT_TRUE(content.autoPlayEnabled);
}

TEST_F(SampleCatalogue, GivesEveryHeroSpellASkillThatTheBattleCasts) {
    EXPECT_EQ(content.standardItems.sunSlotSpell, content.GetItem("item_spell_sunspear"));
    EXPECT_EQ(content.standardItems.moonSlotSpell, content.GetItem("item_spell_moonshield"));
    for (const auto& [id, item] : content.items) {
        if (!item->heroSpell) {
            continue;
        }
        // The spell knows only its item and level until Init resolves it against the content, so
        // Init must run before spellData is read.
        SpellConfig spell;
        spell.spellItemId = id;
        spell.level = 1;
        spell.Init(content);
        ASSERT_NE(spell.spellData, nullptr) << id;
        ASSERT_NE(spell.spellData->definition, nullptr) << id;
        EXPECT_FALSE(spell.spellData->definition->skillRanks.empty()) << id;
        // Level 1 is the second level because spell levels count from zero.
        EXPECT_EQ(spell.spellData->manaCost, 35) << id << ": the cost of its second level";
    }
}

// A buff's card shows the template of its look, and the booster beside its button the template of the booster: an
// item with only an icon leaves both wells empty.
TEST_F(SampleCatalogue, GivesEveryBuffAndTheBoosterThatBuysItALookForItsCard) {
    // Counts a buff once for each content tier that lists it, so one buff sold in two tiers adds
    // two.
    int buffs = 0;
    for (const auto& [productId, product] : content.products) {
        for (const ProductContentTier& tier : product->content.contentTiers) {
            for (const BuffConfig* buff : tier.buffs) {
                ++buffs;
                const Item* look = universe->GetItem(buff->visualId);
                ASSERT_NE(look, nullptr) << productId << ": " << buff->visualId;
                EXPECT_TRUE(look->blueprintReference.HasGuid()) << productId << ": " << buff->visualId;
                for (const ProductCost& cost : tier.costs) {
                    for (const ItemAmountConfig& booster : cost.items) {
                        ASSERT_NE(booster.item->asset, nullptr) << productId;
                        EXPECT_TRUE(booster.item->asset->blueprintReference.HasGuid())
                            << productId << ": " << booster.item->id;
                    }
                }
            }
        }
    }
    EXPECT_GE(buffs, 6);
}

}  // namespace
}  // namespace grix
