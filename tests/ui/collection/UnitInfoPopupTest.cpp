/*
 * Opens the unit info popup through the menu registry and checks its texts, icons, idol slots and
 * closing. The fixture registers a unit and three idols, binds the content, starts the menus and
 * then builds the unit to show. Each test calls Show and steps a frame before it looks at the
 * popup.
 */
#include <memory>

#include <gtest/gtest.h>

#include "battle/definitions/UnitType.h"
#include "content/catalogue/Item.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/collection/UnitInfoPopup.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

namespace {

using engine::FrameLoop::Step;

/// The registry's unit info popup over a running client, for a unit with two left idols and a right one whose
/// template does not load.
class UnitInfoPopupTest : public testing::Test {
protected:
    // The order matters to the data: unit type and idols are added first, then Bind runs, then the
    // menus are made from the progression. The unit comes last, since it looks its idols up in the
    // content by id.
    UnitInfoPopupTest() {
        UnitTypeConfig& bear = progression.Test().AddUnit("unit_bear", UnitElement::GREEN, Rarity::Rare);
        bear.role = UnitRole::Tank;
        bear.race = UnitRace::Beasts;
        bear.baseStats->attackDelay = 3;
        for (Item* look : {&firstLook, &secondLook, &brokenLook}) {
            look->name = look == &firstLook ? "Old Idol" : look == &secondLook ? "New Idol" : "Broken Idol";
        }
        // Only the first two looks get a template. The third keeps a default reference, which is
        // what makes the right idol fail to load.
        firstLook.blueprintReference = AssetBundleBlueprintReference("ui/widgets/red_dot.xml");
        secondLook.blueprintReference = AssetBundleBlueprintReference("ui/widgets/red_dot.xml");
        const std::pair<const char*, std::pair<Item*, IdolSlot>> idols[] = {
            {"idol_old", {&firstLook, IdolSlot::Left}},
            {"idol_new", {&secondLook, IdolSlot::Left}},
            {"idol_broken", {&brokenLook, IdolSlot::Right}}};
        for (const auto& [id, look] : idols) {
            ItemConfig& idol = progression.Test().AddItem(id, ItemType::Idol, Rarity::Epic);
            idol.idol = IdolConfig{.slot = look.second};
            // The configs refer to the fixture's own Item members, so these must outlive whatever
            // reads them through the content.
            idol.asset = look.first;
        }
        progression.Test().Bind();
        menus = std::make_unique<TestMenus>(progression.Make());
        menus->SafeCanvas().GetOrAddComponent<RectTransform>().SetSize({540, 960});
        target = &Node::Create("Target", &menus->SafeCanvas()).GetOrAddComponent<RectTransform>();

        unit = *UnitConfig::CreateFixed(&bear, 1, 3, 2);
        // The order of this list decides the left slot: idol_old and idol_new both belong there,
        // and the later one is expected to show.
        for (const char* id : {"idol_old", "idol_new", "idol_broken"}) {
            unit.idols.push_back(progression.Content().GetItem(id));
        }
        Step();
    }

    // Fetches the popup from the registry at each call. It dereferences without a check, so the
    // menus must already exist.
    UnitInfoPopup& Popup() { return *menus->Menus().GetUnitInfoPopup(); }

    // Declared before the menus, which are made from it, and so destroyed after them. The three
    // items also outlive the menus for the same reason.
    TestProgression progression;
    Item firstLook;
    Item secondLook;
    Item brokenLook;
    std::unique_ptr<TestMenus> menus;
    RectTransform* target = nullptr;
    UnitConfig unit;
};

TEST_F(UnitInfoPopupTest, ShowsTheUnitsAttributesAndTheLastLoadableIdolOfEachSlot) {
    Popup().Show(unit, target, {}, "unit-info-test");
    Step();

    ASSERT_TRUE(Popup().IsOpen());
    const MenuSetup& setup = menus->Menus().menuSetup;
    EXPECT_EQ(Popup().raceText->Text(), "Race: " + setup.GetUnitRaceDisplayName(UnitRace::Beasts));
    EXPECT_EQ(Popup().roleText->Text(), "Role: " + setup.GetUnitRoleDisplayName(UnitRole::Tank));
    // The 3 is the attackDelay that the fixture wrote into the base stats of the unit type.
    EXPECT_EQ(Popup().holdText->Text(), "Hold: 3");
    // Without a designed race item, the race's icon is the menu setup's own.
    EXPECT_TRUE(Popup().raceIcon->GetNode().IsActive());
    EXPECT_EQ(Popup().raceIcon->GetSprite(), setup.GetUniRaceIcon(UnitRace::Beasts));
    EXPECT_TRUE(Popup().roleIcon->GetNode().IsActive());
    EXPECT_EQ(Popup().roleIcon->GetSprite(), setup.GetUnitRoleIcon(UnitRole::Tank));
    // Only the prefix is checked, so the test does not depend on how the power figure is worked
    // out.
    EXPECT_TRUE(Popup().subHeader->Text().starts_with("Power "));
    // The unit asset has no abilities: neither side shows a name or an icon.
    EXPECT_EQ(Popup().leftAbility.nameText->Text(), "");
    EXPECT_EQ(Popup().rightAbility.levelText->Text(), "");
    EXPECT_FALSE(Popup().leftAbility.defaultIcon->IsActive());
    EXPECT_FALSE(Popup().rightAbility.defaultIcon->IsActive());

    EXPECT_TRUE(Popup().leftIdol.equippedGroup->IsActive());
    EXPECT_FALSE(Popup().leftIdol.emptyGroup->IsActive());
    EXPECT_EQ(Popup().leftIdol.idolNameText->Text(), "New Idol");
    // One child, though two idols share the slot: the old idol's look must not remain beside the
    // new one.
    EXPECT_EQ(Popup().leftIdol.idolContainer->ChildCount(), 1);
    // An idol whose template does not load leaves its slot empty.
    EXPECT_TRUE(Popup().rightIdol.emptyGroup->IsActive());
    EXPECT_FALSE(Popup().rightIdol.equippedGroup->IsActive());
    EXPECT_EQ(Popup().rightIdol.idolContainer->ChildCount(), 0);
}

TEST_F(UnitInfoPopupTest, TheBackKeyClosesItAndTellsTheOpenerOnce) {
    int backs = 0;
    Popup().Show(unit, target, [&] { ++backs; }, "unit-info-test");
    Step();

    // The key press takes effect in the frame stepped after it, so the popup is checked only then.
    TestInput::PressKey(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_EQ(backs, 1);

    // Going back on the closed popup must not run the callback again, so the count stays at 1.
    Popup().Back();
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace grix
