/*
 * Exercises the ability inventory popup, its dust strip, the list of eligible creatures, the unit
 * carousel and the planning of automatic conversions against sample content. The fixture builds a
 * player's progression and a set of menus on top of it, and the tests share both. Most tests
 * change the screen or the inventory, step the frame loop, and then read what the widgets show.
 * The conversion test needs no frames, because Plan gives its answer from the recipes and the
 * player's items alone.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/screens/AbilityInventoryPopup.h"
#include "features/units/screens/ConversionPopups.h"
#include "features/units/screens/DustInventory.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/UnitViewChanging.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A running client's menus over the sample game.
class AbilityInventoryTest : public testing::Test {
protected:
    // The order matters: the content is loaded and bound to its looks before Make hands the
    // progression to the menus, which are built from that content.
    AbilityInventoryTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        BindToSampleLooks(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    int Components(const AbilityInventoryPopup& popup) const { return static_cast<int>(popup.Icons().size()); }

    // Declared before the menus, so it is destroyed after them: members go in reverse order, and
    // the menus are built over this progression.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
};

TEST_F(AbilityInventoryTest, ShowsEveryComponentAndDustOnceHoweverOftenItOpens) {
    AbilityInventoryPopup& popup = *menus->Menus().GetAbilityInventoryPopup();
    EXPECT_EQ(AbilityInventoryPopup::GetComponentItemIds(Rarity::Legendary).size(), 8u);
    EXPECT_EQ(AbilityInventoryPopup::GetComponentItemIds(Rarity::Mythical).back(), "item_ability_component_m7");
    EXPECT_TRUE(AbilityInventoryPopup::GetComponentItemIds(Rarity::Uncommon).empty());

    popup.Show();
    Step();
    // The same 28 is expected after the close and second Show below, so a reopening that added to
    // the old icons instead of replacing them would fail there.
    EXPECT_EQ(Components(popup), 28);
    EXPECT_EQ(popup.dustInventory->Icons().size(), 5u);
    popup.Close();
    popup.Show();
    Step();
    EXPECT_EQ(Components(popup), 28);
    EXPECT_EQ(popup.dustInventory->Icons().size(), 5u);
    // A second fill of the strip while its icons exist adds none.
    popup.dustInventory->InstantiateDustInventoryItems();
    EXPECT_EQ(popup.dustInventory->Icons().size(), 5u);

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popup.Icons().empty());
}

TEST_F(AbilityInventoryTest, TheDustStripFollowsTheInventory) {
    AbilityInventoryPopup& popup = *menus->Menus().GetAbilityInventoryPopup();
    popup.Show();
    Step();
    const ItemConfig* dust = progression.Content().standardItems.abilityDustCommon;
    ASSERT_NE(dust, nullptr);
    // Read first, so that the test holds whatever amount the sample player starts with.
    const int before = progression.Player().items.GetAmountOf(dust);

    progression.Player().items.AddItem(dust, 7);
    Step();

    // Common dust has the first icon of the strip. With 5 held before, the label would have to
    // read 12 after the 7 are added.
    const ItemIconAmountText& amount = Required(popup.dustInventory->Icons().front()->GetAmountText());
    EXPECT_EQ(amount.amountText->Text(), std::to_string(before + 7));
}

TEST_F(AbilityInventoryTest, AnItemNoUnitCanUseListsNoCreatures) {
    Node& root = Node::Create("List", &menus->SafeCanvas());
    Node& element = Node::Create("Element", &root);
    auto& list = root.AddComponent<EligibleCreaturesList>();
    // The list's own node also serves as the container, and the blueprint element already sits in
    // it. The count of 0 below therefore shows that the blueprint is not taken for a creature.
    list.dynamicList = &root;
    list.elementBlueprint = &element.AddComponent<EligibleCreatureElement>();
    list.Init(menus->Menus().menuReference);

    list.Show(progression.Content().standardItems.goldItem);

    EXPECT_EQ(list.GetNumberOfCreatures(), 0);
}

TEST_F(AbilityInventoryTest, TheCarouselSkipsUnknownUnitsAndRotatesTheOthersInOrder) {
    // Announced ahead of Setup, the call that meets the unknown id.
    TestLog::ExpectError("Trying to instantiate missing unit unit_nobody into Unit Carousel.");
    Node& root = Node::Create("Carousel", &menus->SafeCanvas());
    Node& units = Node::Create("Units", &root);
    Node& items = Node::Create("Items", &root);
    auto& carousel = root.AddComponent<UnitViewChanging>();
    carousel.unitContainer = &units;
    carousel.itemContainer = &items;
    carousel.Setup({"unit_bear", "unit_nobody", "unit_landwight"}, menus->Menus(), menus->Menus().menuSetup,
                   progression.Content());
    // Indexes count the units that were made, not the ids passed in: unit_landwight is third in
    // the list but has index 1.
    ASSERT_EQ(carousel.Items().size(), 2u);

    Step();
    EXPECT_EQ(carousel.CurrentIndex(), 0);
    StepSeconds(2.5f);
    EXPECT_EQ(carousel.CurrentIndex(), 1);
    // With two items the second turn wraps from index 1 back to 0.
    StepSeconds(2.5f);
    EXPECT_EQ(carousel.CurrentIndex(), 0);
    EXPECT_NE(carousel.AssetBundleGroup().find(UnitViewChanging::kAssetBundleGroupPrefix), std::string::npos);
}

TEST_F(AbilityInventoryTest, AConversionReservesEachComponentOnceAndSkipsRecipesOfSeveralComponents) {
    TestLog::ExpectError(AutoConversionPopup::kUnsupportedRecipe);
    const GameConfig& content = progression.Content();
    const ItemConfig* dust = content.standardItems.abilityDustCommon;
    const ItemConfig* gold = content.standardItems.goldItem;
    const ItemConfig* gems = content.standardItems.hcItem;
    // Empties the player's dust before adding 12, so the plan below works from an exact amount and
    // not from the sample's starting items.
    progression.Player().items.TryConsumeItem(dust, progression.Player().items.GetAmountOf(dust));
    progression.Player().items.AddItem(dust, 12);
    // Of 12 dust at 5 a craft, 12 / 5 gives 2 whole crafts: cost 10, result 2 * 7 = 14 gold, and 2
    // dust left over.
    Recipe toGold{.id = "to_gold", .components = {ItemAmountConfig(dust, 5)}, .result = {ItemAmountConfig(gold, 7)}};
    Recipe toGems{.id = "to_gems", .components = {ItemAmountConfig(dust, 5)}, .result = {ItemAmountConfig(gems, 1)}};
    Recipe twoParts{.id = "two_parts",
                    .components = {ItemAmountConfig(dust, 1), ItemAmountConfig(gold, 1)},
                    .result = {ItemAmountConfig(gems, 1)}};

    // Recipes are served in the order given. The one with two components stands first, so passing
    // over it must not end the plan for those behind it.
    const std::vector<AutoConversionResult> results =
        AutoConversionPopup::Plan({&twoParts, &toGold, &toGems}, progression.Player());

    // Only toGold yields a result: the 2 dust that it leaves do not cover the 5 that toGems asks
    // for.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].cost.item, dust);
    EXPECT_EQ(results[0].cost.amount, 10);
    ASSERT_EQ(results[0].recipesUsed.size(), 1u);
    EXPECT_EQ(results[0].recipesUsed[0].recipe, &toGold);
    EXPECT_EQ(results[0].recipesUsed[0].craftTimes, 2);
    ASSERT_EQ(results[0].result.size(), 1u);
    EXPECT_EQ(results[0].result[0].amount, 14);
}

}  // namespace
}  // namespace grix
