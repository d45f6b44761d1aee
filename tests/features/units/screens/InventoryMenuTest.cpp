/*
 * Runs the inventory menu over the sample content and checks what its sections list, how they are
 * ordered and how they follow the player's items. The fixture loads the content, makes the player
 * record and takes the menu from the registry; tests add items, call Open and look up a section by
 * item type. Sections exist while the menu is open and are gone after it closes, so they are
 * fetched after Open. Other tests drag across the screen to tell scrolling from swiping the sheet
 * away, and reopen the menu after the registry closed it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/units/screens/InventoryItemSection.h"
#include "features/units/screens/InventoryMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/client/TouchDrag.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/input/ZTInput.h"
#include "ui/widgets/layout/PanelBehaviours.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

/// The inventory of a running client over the sample game.
class InventoryMenuTest : public testing::Test {
protected:
    InventoryMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        menu = menus->Menus().GetInventoryMenu();
    }

    const ItemConfig* Item(std::string_view id) { return progression.Content().GetItem(std::string(id)); }
    ItemProgressionData& Items() { return progression.Player().items; }
    // Adds a material to the game content but not to the player. A price of 0 or less leaves the
    // item without a sell recipe, which the sorting test relies on.
    ItemConfig& AddMaterial(const std::string& id, int sellForGold) {
        GameConfig& content = progression.Content();
        ItemConfig& item = content.Add(content.items, id);
        item.itemType = ItemType::Materials;
        item.available = true;
        if (sellForGold > 0) {
            Recipe& sell = content.Make<Recipe>();
            sell.result = {ItemAmountConfig(content.standardItems.goldItem, sellForGold)};
            item.sellRecipe = &sell;
        }
        return item;
    }

    void Open() {
        menu->Show();
        // Half a second of frames runs after Show before the tests look at the sections.
        StepSeconds(0.5f);
    }
    // Finds the section by any of the types it covers, as one section may hold several. A type
    // without a section throws, so the test stops here instead of going on with a null section.
    // The reference must not be used after the menu closes.
    InventoryItemSection& Section(ItemType type) const {
        for (const Ref<InventoryItemSection>& section : menu->GetSections()) {
            if (std::ranges::find(section->ItemTypes(), type) != section->ItemTypes().end()) {
                return *section;
            }
        }
        throw std::runtime_error("no section for the type");
    }
    static std::string Header(const InventoryItemSection& section) { return section.headerLabel->Text(); }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    InventoryMenu* menu = nullptr;
};

TEST_F(InventoryMenuTest, ListsTheOwnedItemsOfEachSectionAndCountsThemInItsHeader) {
    // The rare dust is added before the common one, so the expected order can only come from
    // sorting and not from the order of adding.
    Items().AddItem(Item("item_ability_dust_rare"), 40);
    Items().AddItem(Item("item_ability_dust_common"), 100);
    ItemConfig& hidden = AddMaterial("item_hidden_material", 0);
    hidden.tags = {"hidefrominventory"};
    Items().AddItem(&hidden, 5);
    Open();

    ASSERT_EQ(menu->GetSections().size(), InventoryMenu::Sections().size());
    EXPECT_EQ(Section(ItemType::AbilityDust).PopulatedItems(),
              (std::vector<std::string>{"item_ability_dust_common", "item_ability_dust_rare"}))
        << "the lower rarity first";
    // The header sums amounts and not kinds of item: 40 + 100 = 140. The hidden material is left
    // out of its header too, which reads 0 although the player owns 5.
    EXPECT_EQ(Header(Section(ItemType::AbilityDust)), "Ability dust (140)");
    EXPECT_TRUE(Section(ItemType::Materials).PopulatedItems().empty()) << "the hidden item is never listed";
    EXPECT_EQ(Header(Section(ItemType::Materials)), "Crafting materials (0)");
    EXPECT_FALSE(Section(ItemType::Materials).collapsingPanel->IsExpanded()) << "an empty section folds away";

    menu->Close();
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(menu->GetSections().empty());
}

TEST_F(InventoryMenuTest, ADragUpAndDownTheListScrollsItAndBesideItSwipesTheSheetAway) {
    // Its destructor clears the touch state on every way out, also when a failed ASSERT returns
    // from the middle of the test.
    const struct ForgetTouches {
        ~ForgetTouches() { ZTInput::Reset(); }
    } forgetTouches;
    // A phone's screen, and more materials than it shows at once.
    menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
    for (int material = 0; material < 60; ++material) {
        Items().AddItem(&AddMaterial("material_" + std::to_string(material), 0), 1);
    }
    Open();
    StepSeconds(1);
    const engine::Camera& camera = Required(menus->Menus().menuCanvas.uiCamera.Get());
    const ScrollView& list = Required(Required(menu->GetNode().FindDescendant("List")).GetComponent<ScrollView>());
    const Rect view = ScreenRectOf(list.GetNode(), camera);
    ASSERT_GT(ScreenRectOf(list.Content().GetNode(), camera).height, view.height) << "the list is longer than its view";
    // Both points lie a quarter of the view's height from its centre, so the drag covers half the
    // view and starts and ends inside the list.
    const Vector2 low = view.Center() - Vector2(0, view.height / 4);
    const Vector2 high = view.Center() + Vector2(0, view.height / 4);
    // Position 1 is the top of the list, and the value falls as the rows below come into view.
    ASSERT_FLOAT_EQ(list.VerticalPosition(), 1) << "it opens at its top";

    // The screen's pixels count upwards from its foot: a drag up the list shows the rows below.
    TouchDrag::Drag(low, high);
    StepSeconds(1);
    ASSERT_TRUE(menu->IsOpen()) << "a drag up the list does not swipe the sheet away";
    const float scrolled = list.VerticalPosition();
    EXPECT_LT(scrolled, 1);
    // Back up the list: the finger moves down, the way that swipes a sheet away beside the list.
    TouchDrag::Drag(high, low);
    StepSeconds(1);
    ASSERT_TRUE(menu->IsOpen()) << "a drag down the list does not swipe the sheet away";
    // The drag back need not land exactly at the top; it is enough that the list moved up from
    // where the first drag left it.
    EXPECT_GT(list.VerticalPosition(), scrolled);

    const Rect title = ScreenRectOf(Required(menu->GetNode().FindDescendant("TitleRow")), camera);
    // The drag starts on the title, outside the list, and goes 400 pixels down, so the sheet gets
    // it and not the scroll view.
    TouchDrag::Drag(title.Center(), title.Center() - Vector2(0, 400));
    StepSeconds(1);
    EXPECT_FALSE(menu->IsOpen()) << "a swipe down beside the list closes the sheet";
}

TEST_F(InventoryMenuTest, ASectionFollowsTheInventory) {
    const ItemConfig* mold = Item("item_mold_muninn_left_common_1");
    Items().AddItem(Item("item_ability_dust_common"), 10);
    Open();
    EXPECT_TRUE(Section(ItemType::IdolMold).PopulatedItems().empty());

    // The item is added while the menu is open and checked without stepping a frame, so the
    // section has to rebuild during the call itself.
    Items().AddItem(mold, 1);
    EXPECT_EQ(Section(ItemType::IdolMold).PopulatedItems(), std::vector<std::string>{mold->id}) << "rebuilt";
    EXPECT_EQ(Header(Section(ItemType::IdolMold)), "Molds (1)");
    EXPECT_TRUE(Section(ItemType::IdolMold).nonEmptySectionGroup->IsActive());

    // An item already listed changes only its amount, so the header goes from 10 to 15.
    Items().AddItem(Item("item_ability_dust_common"), 5);
    EXPECT_EQ(Header(Section(ItemType::AbilityDust)), "Ability dust (15)") << "only recounted";

    // Consuming the last mold empties the section again and brings back the group for empty
    // sections.
    ASSERT_TRUE(Items().TryConsumeItem(mold, 1));
    EXPECT_TRUE(Section(ItemType::IdolMold).PopulatedItems().empty());
    EXPECT_TRUE(Section(ItemType::IdolMold).emptySectionGroup->IsActive());
}

TEST_F(InventoryMenuTest, ItemsOfASectionGoByTypeRarityAndSellValueAndIdolsByRarityThenRank) {
    Open();
    const InventoryItemSection& section = Section(ItemType::Materials);
    const ItemConfig& cheap = AddMaterial("item_cheap", 30);
    const ItemConfig& dear = AddMaterial("item_dear", 50);
    const ItemConfig& unsold = AddMaterial("item_unsold", 0);
    // The result works like a three-way comparison: below 0 puts the first item earlier, above 0
    // later, and 0 is a tie. The item selling for 30 thus comes before the one for 50.
    EXPECT_LT(section.SortByRarityAndSellValue(cheap, dear), 0);
    EXPECT_GT(section.SortByRarityAndSellValue(dear, cheap), 0);
    EXPECT_EQ(section.SortByRarityAndSellValue(unsold, dear), 0) << "without a sell recipe only type and rarity";

    const ItemConfig* rareRank3 = Item("item_idol_fenrir_left_rare_3");
    const ItemConfig* legendaryRank6 = Item("item_idol_sleipnir_left_legendary_6");
    const ItemConfig* commonRight = Item("item_idol_muninn_right_common_1");
    const ItemConfig* commonLeft = Item("item_idol_muninn_left_common_1");
    EXPECT_LT(section.SortByRarityAndSellValue(*rareRank3, *legendaryRank6), 0);
    // These two share rarity and rank, so the slot decides between them. In the next check the
    // common idol comes first although it is in the right slot, as rarity weighs more.
    EXPECT_LT(section.SortByRarityAndSellValue(*commonLeft, *commonRight), 0) << "the left slot first";
    EXPECT_LT(section.SortByRarityAndSellValue(*commonRight, *rareRank3), 0);
}

TEST_F(InventoryMenuTest, OpensAgainAfterTheRegistryClosedIt) {
    Items().AddItem(Item("item_ability_dust_common"), 10);
    Open();
    // The registry closes the menu here instead of the menu's own Close, and it is opened again
    // after just a tenth of a second.
    menus->Menus().CloseAllMiscMenus();
    StepSeconds(0.1f);
    Open();
    // Two more seconds give anything left over from the closing time to run; the menu must still
    // be open then, with one set of sections and not two.
    StepSeconds(2);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->GetSections().size(), InventoryMenu::Sections().size());
}

}  // namespace
}  // namespace grix
