/*
 * Checks the numbers and the text of the chest details. The first two tests call the static
 * helpers for percentages, chances and scrolling on hand-made values, with no menus. The fixture
 * then loads the sample content, sets the standard pictures and opens a sample chest through the
 * purchase popup and its info button. The visible labels are gathered into a list and searched for
 * whole texts.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/store/PurchaseContext.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "features/store/screens/PurchasePopup.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

TEST(ChestDetailsPopupNumbers, PercentsKeepTheirSignificantDigits) {
    // Trailing zeros go but small shares are not rounded away: 0.1 gives "10", 0.025 gives "2.5"
    // and 0.00125 gives "0.125".
    const std::vector<std::pair<double, std::string>> cases = {{0.25, "25"}, {0.1, "10"},        {0.025, "2.5"},
                                                               {0.02, "2"},  {0.00125, "0.125"}, {0.005, "0.5"}};
    for (const auto& [fraction, text] : cases) {
        EXPECT_EQ(ChestDetailsPopup::ToPercent(fraction), text) << fraction;
    }
    LootItemType stones{.min = 1, .max = 3, .mythical = 0.01F};
    // One to three stones are two on average, and 2 times 0.01 is 0.02. The tolerance allows for
    // the share being a float.
    EXPECT_NEAR(ChestDetailsPopup::ChanceOfOne(stones, Rarity::Mythical), 0.02, 1e-6);
    // Two stones at 0.6 would give 1.2, which is more than certain, so the result stops at 1.
    stones.mythical = 0.6F;
    EXPECT_EQ(ChestDetailsPopup::ChanceOfOne(stones, Rarity::Mythical), 1.0) << "capped";
}

TEST(ChestDetailsPopupNumbers, SeventeenLinesScrollAndSixteenDoNot) {
    Reward reward;
    reward.loot.emplace();
    // One type: its line, the mythical and legendary lines that count whatever their share, epic, rare, common.
    reward.loot->types.insert_or_assign(ItemType::AbilityDust,
                                        LootItemType{.min = 1, .max = 2, .rare = 0.2F, .epic = 0.1F});
    // Six lines so far: the type, mythical, legendary, epic, rare and common. Common has no field
    // set here; it is the rest, 1 - 0.2 - 0.1 = 0.7.
    EXPECT_FALSE(ChestDetailsPopup::ShouldScroll(nullptr, reward, nullptr));
    reward.loot->types.insert_or_assign(ItemType::CreatureStone,
                                        LootItemType{.min = 1, .max = 2, .rare = 0.2F, .epic = 0.1F});
    // Only common: its line, mythical, legendary and common.
    reward.loot->types.insert_or_assign(ItemType::Idol, LootItemType{.min = 1, .max = 1});
    // Sixteen lines still fit, so the limit itself does not scroll.
    EXPECT_FALSE(ChestDetailsPopup::ShouldScroll(nullptr, reward, nullptr)) << "6 + 6 + 4";
    // A fourth type takes the count past sixteen, the first point at which the list scrolls.
    reward.loot->types.insert_or_assign(ItemType::IdolSlotMaterial, LootItemType{.min = 1, .max = 1});
    EXPECT_TRUE(ChestDetailsPopup::ShouldScroll(nullptr, reward, nullptr)) << "and the slot material's line";
}

class ChestDetailsPopupTest : public testing::Test {
protected:
    ChestDetailsPopupTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        // The standard pictures of the types and rarities that the sample chest holds.
        looks.sunGemsItem = &stone;
        looks.commonGemItem = &stone;
        looks.rareGemItem = &stone;
        looks.epicGemItem = &stone;
        looks.legendaryGemItem = &stone;
        looks.mythicalGemItem = &stone;
        looks.abilityDust = &dust;
        // The content keeps a pointer to these looks, and they point to the two items. All three
        // are declared before the progression, so they are destroyed after it.
        progression.services.universe.standardItems = &looks;
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    PurchasePopup& Popup() { return Required(menus->Menus().GetPurchasePopup()); }
    // Gathers what a player could read: labels that are empty or sit under an inactive node are
    // left out, so text in hidden parts cannot satisfy a check.
    std::vector<std::string> Lines(const ChestDetailsPopup& details) {
        std::vector<std::string> texts;
        for (const engine::Label* label : details.GetNode().GetComponentsInChildren<engine::Label>()) {
            if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    }

    Item stone;
    Item dust;
    StandardItems looks;
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(ChestDetailsPopupTest, TheInfoButtonListsAChestsTypesSharesChancesItemsAndUpgrade) {
    Popup().Show(progression.Content().GetProduct("product_chest_epic", true), PurchaseContext::Store, {}, {}, "", 1);
    // The popup gets a frame to open before its info button is pressed.
    Step();
    Popup().Button_Info();
    StepSeconds(0.2f);

    ChestDetailsPopupHolder& holder = Required(Popup().chestDetailsGroup.Get());
    ASSERT_TRUE(holder.IsOpen());
    const std::vector<std::string> lines = Lines(Required(holder.GetPopup()));
    // Compares whole labels, so a text that merely contains the wanted words does not count.
    const auto has = [&lines](const std::string& text) { return std::ranges::find(lines, text) != lines.end(); };
    EXPECT_TRUE(has("Chest contents"));
    EXPECT_TRUE(has("Distributed as"));
    EXPECT_TRUE(has("10% Epic")) << testing::PrintToString(lines);
    EXPECT_TRUE(has("30% Rare"));
    EXPECT_TRUE(has("58% Common"));
    // The four shares are 10 + 30 + 58 + 2 = 100, with common and legendary at the two ends of the
    // range.
    EXPECT_TRUE(has("2% Legendary")) << "the shares add up to the whole";
    EXPECT_TRUE(has("Chance of at least one"));
    EXPECT_TRUE(has("12% for a legendary one")) << "0.02 of six stones on average";
    EXPECT_TRUE(has("10% chance that the chest upgrades"));

    // The key takes effect when the next frame runs. One press closes one layer, so the purchase
    // popup underneath has to stay open.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(holder.IsOpen()) << "back closes the details first";
    EXPECT_TRUE(Popup().IsOpen());
}

}  // namespace
}  // namespace grix
