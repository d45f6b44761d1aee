/*
 * Drives the item select view and the pickable card through their own members and checks what ends
 * up on screen and which callbacks run. The fixture fills a test progression, builds the menus
 * from it and instantiates the view from the menu setup. A test then calls Show with an item type
 * and callbacks, steps a frame so that the grid can be read, and selects, applies or dismisses by
 * direct call. The card needs no player, so its test works on a bare UI stage.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/Item.h"
#include "engine/assets/Assets.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "progress/items/ItemProgressionData.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/picking/PickableItem.h"
#include "ui/widgets/picking/SelectItemView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A select view on the menu canvas, over a player who owns two of three pieces of gear.
class SelectItemViewTest : public testing::Test {
protected:
    SelectItemViewTest() {
        for (const char* id : {"spell_fire", "spell_ice", "spell_wind"}) {
            ItemConfig& item = progression.Test().AddItem(id, ItemType::Equipment);
            // Each Item sits in its own heap allocation, so the address stored in item.asset stays
            // valid when the vector grows.
            Item& look = *looks.emplace_back(std::make_unique<Item>());
            look.id = id;
            item.asset = &look;
        }
        // The player holds five of these, so their absence from the offered lists shows that the
        // item type decides, not ownership alone.
        progression.Test().AddItem("gold_bar", ItemType::Currency);
        progression.Test().Bind();
        progression.Player().items.AddItem(progression.Content().GetItem("spell_fire"), 1);
        progression.Player().items.AddItem(progression.Content().GetItem("spell_ice"), 2);
        progression.Player().items.AddItem(progression.Content().GetItem("gold_bar"), 5);
        menus = std::make_unique<TestMenus>(progression.Make());

        const MenuSetup& setup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
        Node& node = engine::Instantiate(*setup.selectItemView, &menus->SafeCanvas());
        view = node.GetComponent<SelectItemView>();
        view->Init(setup, menus->Menus(), *progression.progression, progression.services.universe,
                   progression.Content(), "SelectTest");
        Step();
    }

    // Ids come back in the grid's child order, so a comparison with a list checks the order as
    // well as the contents.
    std::vector<std::string> Offered() const {
        std::vector<std::string> ids;
        for (int index = 0; index < view->grid->ChildCount(); ++index) {
            ids.push_back(view->grid->GetChild(index).GetComponent<ItemIcon>()->GetItem().config->id);
        }
        return ids;
    }

    ItemIcon& IconAt(int index) const { return *view->grid->GetChild(index).GetComponent<ItemIcon>(); }

    TestProgression progression;
    std::vector<std::unique_ptr<Item>> looks;
    // Made in the constructor's body because it needs the progression with its content and
    // holdings already filled in. Being declared after progression and looks, it is destroyed
    // before them.
    std::unique_ptr<TestMenus> menus;
    // Not owned here: the component sits on a node under the menus' canvas.
    SelectItemView* view = nullptr;
};

TEST_F(SelectItemViewTest, OffersTheOwnedItemsOfTheTypeAndReportsTheAppliedOne) {
    EXPECT_FALSE(view->GetNode().IsActive());
    const ItemConfig* applied = nullptr;
    view->Show(ItemType::Equipment, [&](const ItemConfig* item) { applied = item; }, {});
    Step();

    EXPECT_TRUE(view->GetNode().IsActive());
    // spell_wind is in the content but not owned, and gold_bar is owned but of another type, so
    // two of the four items remain.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"spell_fire", "spell_ice"}));
    EXPECT_FALSE(view->applyButton->IsInteractable());
    EXPECT_FALSE(view->IsItemSelect());

    // The back key leaves it open.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(view->GetNode().IsActive());

    // Index 1 is spell_ice, by the order checked above. The icon and the config are passed
    // separately, so they have to name the same item.
    view->SelectItem(IconAt(1), *progression.Content().GetItem("spell_ice"));
    EXPECT_TRUE(view->applyButton->IsInteractable());
    view->OnApply();
    EXPECT_FALSE(view->GetNode().IsActive());
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->id, "spell_ice");
}

TEST_F(SelectItemViewTest, AnUnavailableItemIsShownLockedAndCannotBeApplied) {
    std::vector<std::string> tapped;
    view->onSelectItem = [&](const ItemConfig& item) { tapped.push_back(item.id); };
    bool dismissed = false;
    view->Show(
        ItemType::Equipment, {}, [&] { dismissed = true; },
        [](const ItemConfig& item) {
            // Of the two owned pieces, spell_fire stays in the grid as unavailable and spell_ice
            // is dropped, which leaves one icon at index 0.
            return item.id == "spell_fire" ? SelectItemView::ItemFilterResult::ShowUnavailable
                                           : SelectItemView::ItemFilterResult::Hide;
        });
    Step();

    ASSERT_EQ(Offered(), std::vector<std::string>{"spell_fire"});
    EXPECT_TRUE(IconAt(0).IsLocked());
    view->SelectItem(IconAt(0), *progression.Content().GetItem("spell_fire"));
    EXPECT_EQ(tapped, std::vector<std::string>{"spell_fire"});
    // Selecting and being allowed to apply are separate states: the locked item is reported to
    // onSelectItem and counts as selected, yet the apply button stays off.
    EXPECT_FALSE(view->applyButton->IsInteractable());
    EXPECT_TRUE(view->IsItemSelect());

    view->OnDismiss();
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(view->GetNode().IsActive());
}

TEST_F(SelectItemViewTest, CheatModeOffersEveryItemOfTheContent) {
    // Set after Init has already run, so the view must not settle its cheat state there.
    progression.progression->settings.settingsData.cheats = true;
    view->Show(ItemType::Equipment, {}, {});
    Step();

    // spell_wind now appears although the player has none, while gold_bar is still left out by its
    // type.
    EXPECT_EQ(Offered(), (std::vector<std::string>{"spell_fire", "spell_ice", "spell_wind"}));
}

TEST(PickableItem, ShowsItsPickButtonOnlyWhenPickingIsAllowed) {
    UiStage stage;
    PickableItem& card = stage.Get<PickableItem>(stage.Show("ui/widgets/pickable_item.xml").Name());
    int picks = 0;

    card.Init([&] { ++picks; });
    // Init alone leaves the card unpickable, with its background in place of the button.
    // SetPickable(true) swaps the two and keeps the callback given to Init.
    EXPECT_FALSE(card.pickButton->GetNode().IsActive());
    EXPECT_TRUE(card.bg->IsActive());

    card.SetPickable(true);
    Step();
    stage.Click(card.pickButton->GetNode());
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(card.bg->IsActive());
}

}  // namespace
}  // namespace grix
