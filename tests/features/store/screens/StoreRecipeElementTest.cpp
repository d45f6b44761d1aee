/*
 * Exercises a store recipe tile through its texts, its price colour and its buy button. The
 * fixture loads sample content, builds a recipe of 5 stones for 200 gold and instantiates the tile
 * from its blueprint, but leaves the tile unbound. Each test first adjusts the player's gold or
 * the recipe, then calls Init, and afterwards reads the tile's state. Purchases are observed only
 * through a callback that raises a counter.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/engine/RenderUtil.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/StoreRecipeElement.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {
namespace {

/// A creature stone for gold, on a tile of the store's template.
class StoreRecipeElementTest : public testing::Test {
protected:
    StoreRecipeElementTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        const GameConfig& content = progression.Content();
        // Takes the first stone whose gem unlocks something. If none matches, stone stays null and
        // the Required call below has to deal with it.
        for (const ItemConfig* item : content.GetItemsOfType(ItemType::CreatureStone)) {
            if (item != nullptr && item->gem && item->gem->unlocks != nullptr) {
                stone = item;
                break;
            }
        }
        recipe.components.emplace_back(content.standardItems.goldItem, 200);
        recipe.result.emplace_back(&Required(stone, "a creature stone"), 5);
        element = RenderUtil::InstantiateBlueprint<StoreRecipeElement>(
            AssetBundleBlueprintReference("ui/store/store_recipe_element.xml"), "StoreMenu", &menus->SafeCanvas());
        Required(element, "the recipe template");
    }

    // Kept out of the constructor so that a test can change the recipe or the gold before the tile
    // sees them. The buy callback captures this, so it must not run after the fixture is gone.
    void Init() {
        element->Init(
            recipe, "Festival", menus->Menus().menuSetup, menus->Menus(), *progression.progression, nullptr, nullptr,
            [this] { ++buys; }, nullptr, "StoreMenu");
    }
    ItemProgressionData& Items() { return progression.Player().items; }

    // Declared before menus, so it is destroyed after them.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    const ItemConfig* stone = nullptr;
    Recipe recipe;
    StoreRecipeElement* element = nullptr;
    int buys = 0;
};

TEST_F(StoreRecipeElementTest, APayablePriceBuysAndAnUnpayableOneSaysSoInItsColour) {
    const ItemConfig* gold = progression.Content().standardItems.goldItem;
    // Clears any starting gold, so the balance is exactly 100 against a price of 200.
    Items().ConsumeAll(gold);
    Items().AddItem(gold, 100);
    Init();
    EXPECT_EQ(element->nameText->Text().empty(), false);
    EXPECT_EQ(element->subHeaderText->Text(), "Festival");
    EXPECT_EQ(element->costText->Text(), "200");
    EXPECT_FALSE(element->CanAfford());
    EXPECT_EQ(element->costText->GetColor(), menus->Menus().menuSetup.costTextColorCantAfford);

    element->OnBuyButton();
    // Runs one frame before the popup is checked.
    engine::FrameLoop::Step();
    EXPECT_EQ(buys, 0);
    EXPECT_TRUE(Required(menus->Menus().GetMessagePopup(false)).IsOpen()) << "the player is told";

    // 100 + 100 = 200 matches the price exactly, which tests the boundary: an equal balance must
    // count as affordable.
    Items().AddItem(gold, 100);
    element->UpdateState();
    EXPECT_TRUE(element->CanAfford());
    EXPECT_EQ(element->costText->GetColor(), menus->Menus().menuSetup.costTextColorCanAfford);
    element->OnBuyButton();
    EXPECT_EQ(buys, 1);
}

TEST_F(StoreRecipeElementTest, ARecipeWithoutComponentsShowsOnlyItsSubHeader) {
    // Must come before Init, which is handed the recipe.
    recipe.components.clear();
    Init();
    EXPECT_EQ(element->subHeaderText->Text(), "Festival");
    // With no price to pay, a press must still not reach the buy callback.
    element->OnBuyButton();
    element->UpdateState();
    EXPECT_EQ(buys, 0);
}

}  // namespace
}  // namespace grix
