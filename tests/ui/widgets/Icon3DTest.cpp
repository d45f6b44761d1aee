/*
 * Checks how an asset id becomes an icon under a locator node, and how a quest picks both the
 * asset and the slot to show it in. The instantiator takes a slot type, a locator and an id, looks
 * the id up, and replaces whatever the locator held. The slots component sits on top of it: it
 * derives the id and the slot from the quest's parameters and hides its node when there is nothing
 * to show. The fixture supplies one item and one unit known to the content, and one item known to
 * the universe alone.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/TestLog.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestPlayer.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/icons/Icon3DInstantiator.h"
#include "ui/widgets/icons/Icon3DSlots.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// Locators on a stage, a small content and a designed item that the content does not have.
class Icon3DTest : public testing::Test {
protected:
    Icon3DTest() {
        test.AddItem("item_gold");
        test.AddUnit("unit_fox", UnitElement::RED);
        test.Bind();
        visual.id = "visual_banner";
        universe.items.push_back(&visual);
    }

    /// Loaded after the test's own templates: adding a template forgets the templates loaded before it.
    static const MenuSetup& Menus() { return Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json")); }

    // Makes a quest with just the parameters that the icon choice reads. The config is held by a
    // shared pointer, so the returned quest keeps it alive. Without a challenge asset the id stays
    // empty and the unit id is used for a creature icon.
    static QuestInstanceConfig Quest(const std::string& iconId, const std::string& unitId,
                                     const std::string& challengeTypeAssetId = {}) {
        auto config = std::make_shared<QuestConfig>();
        config->parameters.iconId = iconId;
        config->parameters.unitId = unitId;
        config->parameters.challengeTypeAssetId = challengeTypeAssetId;
        QuestInstanceConfig quest;
        quest.config = config;
        return quest;
    }

    TestPlayer test;
    // Declared before universe, which stores a pointer to it, so that it is destroyed after the
    // universe.
    Item visual;
    Universe universe;
    UiStage stage;
};

TEST_F(Icon3DTest, AnItemIsFoundByItsIdOrByTheIdOfADesignedItem) {
    Node& locator = stage.ShowXml(R"(<Rect name="Locator" size="100 100" active="false"/>)");
    Icon3DInstantiator instantiator(test.content, Menus(), universe, "Icons");

    // This id is not among the content's items and is found through the universe. The locator
    // starts inactive, so the check that follows shows that Instantiate switches it on.
    instantiator.Instantiate(
        {.slotType = Icon3DInstantiator::SlotType::Item, .locator = &locator, .assetId = "visual_banner"});
    EXPECT_TRUE(locator.IsActive());
    ASSERT_EQ(locator.ChildCount(), 1);
    EXPECT_NE(locator.GetChild(0).GetComponent<ItemIcon>(), nullptr);

    // The locator still holds the banner icon, so a count of one means that the new icon replaced
    // it instead of joining it.
    instantiator.Instantiate(
        {.slotType = Icon3DInstantiator::SlotType::Item, .locator = &locator, .assetId = "item_gold"});
    EXPECT_EQ(locator.ChildCount(), 1);

    // An unknown item logs an error and leaves the locator empty; the gold icon must not stay as
    // if it belonged to the missing id. No frame runs before the count, so the old icon has to
    // leave the locator at once.
    TestLog::ExpectError("No Item or ItemVisual matching id item_missing");
    instantiator.Instantiate(
        {.slotType = Icon3DInstantiator::SlotType::Item, .locator = &locator, .assetId = "item_missing"});
    EXPECT_EQ(locator.ChildCount(), 0);
}

TEST_F(Icon3DTest, ACreatureGetsAUnitViewEvenWhenTheContentLacksIt) {
    Node& locator = stage.ShowXml(R"(<Rect name="Locator" size="100 100"/>)");
    Icon3DInstantiator instantiator(test.content, Menus(), universe, "Icons");

    // Unlike an unknown item, an unknown unit still gets its view, and that view must not wait for
    // a load that has nothing to deliver.
    instantiator.Instantiate(
        {.slotType = Icon3DInstantiator::SlotType::Creature, .locator = &locator, .assetId = "unit_missing"});

    ASSERT_EQ(locator.ChildCount(), 1);
    const MenuUnitView* view = locator.GetChild(0).GetComponent<MenuUnitView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->IsLoading());

    // Switched off first because the locator is already active by now. Otherwise the check could
    // not tell whether the call with the cast slot type had activated it.
    locator.SetActive(false);
    instantiator.Instantiate(
        {.slotType = static_cast<Icon3DInstantiator::SlotType>(7), .locator = &locator, .assetId = "x"});
    EXPECT_FALSE(locator.IsActive());
}

TEST_F(Icon3DTest, AQuestShowsItsChallengeAssetInTheSlotOfItsIcon) {
    stage.ShowXml(R"(<Row name="Slots">
                       <Rect name="CreatureLocator" size="100 100" active="false"/>
                       <Rect name="ItemLocator" size="100 100" active="false"/>
                       <Rect name="ItemHelper" size="10 10" active="false"/>
                     </Row>)");
    // The component is added in code, and its slots are filled in before Init is called.
    Icon3DSlots& slots = stage.Find("Slots").AddComponent<Icon3DSlots>();
    slots.slots = {
        {.slotIconId = "Creature", .locator = &stage.Find("CreatureLocator")},
        {.slotIconId = "Item", .locator = &stage.Find("ItemLocator"), .layoutHelperGroup = &stage.Find("ItemHelper")}};
    slots.Init(test.player, test.content, Menus(), universe, "Quests");

    // The quest has both a unit and a challenge asset, and the challenge asset wins. Without it,
    // as in the next call, the answer falls back to "unit_fox".
    const QuestInstanceConfig challenge = Quest("Creature", "unit_fox", "visual_banner");
    EXPECT_EQ(slots.Get3DIconAssetId(challenge), "visual_banner");
    EXPECT_EQ(slots.Get3DIconAssetId(Quest("Creature", "unit_fox")), "unit_fox");
    EXPECT_EQ(Icon3DSlots::IconIdToSlotType("Banner"), Icon3DInstantiator::SlotType::Item);
    slots.Show(challenge);
    // The icon id chooses the slot: the quest says "Creature", so the banner lands in the creature
    // locator although it is an item's look.
    EXPECT_TRUE(stage.Find("CreatureLocator").IsActive());
    EXPECT_EQ(stage.Find("CreatureLocator").ChildCount(), 1);

    // An item quest without a reward has no icon, and the whole element hides.
    slots.Show(Quest("Item", ""));
    EXPECT_FALSE(slots.GetNode().IsActive());
    // Switched on again because the quest without an icon hid the whole element.
    slots.GetNode().SetActive(true);
    // A banner counts as an item icon, so the unit id is no substitute for a missing asset and the
    // result is empty.
    EXPECT_EQ(slots.Get3DIconAssetId(Quest("Banner", "unit_fox")), "");

    QuestInstanceConfig chestWithAsset = Quest("Chest", "", "unit_fox");
    // None of the slots is named "Chest". The call has to run through, and Reset must then still
    // leave the slots empty.
    slots.Show(chestWithAsset);

    slots.Reset();
    EXPECT_EQ(stage.Find("CreatureLocator").ChildCount(), 0);
    EXPECT_FALSE(stage.Find("ItemHelper").IsActive());
}

}  // namespace
}  // namespace grix
