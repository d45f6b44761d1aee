/*
 * Asks the widget instantiator for widgets by id and checks what ends up in a slot that already
 * holds a node. The part of the id before the first dot picks the widget, and the rest is read by
 * that widget's own rules. Where a refusal is expected, the tests check that the result is null
 * and the slot's old content is left in place. A frame is stepped before children are counted.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/widgets/popups/ToolTips.h"
#include "ui/widgets/reddots/RedDot.h"

namespace grix {
namespace {

/// A slot that already holds something, and the registry's instantiator. The menus come after the slot: adding a
/// template forgets the templates loaded before it.
struct Slot {
    UiStage stage;
    Node& locator = stage.ShowXml(R"(<Node name="Slot"><Node name="Old"/></Node>)");
    // The members are initialised in this order; the instantiator below is a reference into the
    // menus and can't come before them.
    std::unique_ptr<TestMenus> menus = std::make_unique<TestMenus>();
    const WidgetInstantiator& instantiator = *menus->Menus().widgetInstantiator;
};

// The part after the first dot may be a location's name or its number, so "RedDot.2.extra" reads 2
// as Collection and ignores what follows. Without a known location no widget is made.
TEST(WidgetInstantiator, ARedDotNeedsALocationByNameOrNumber) {
    const struct {
        const char* id;
        bool made;
        RedDot::RedDotLocation location;
    } cases[] = {
        {"RedDot", false, {}},
        {"RedDot.Nowhere", false, {}},
        {"RedDot.Guild", true, RedDot::RedDotLocation::Guild},
        {"RedDot.2.extra", true, RedDot::RedDotLocation::Collection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Slot slot;
        Node* widget = slot.instantiator.InstantiateWidget(c.id, slot.locator, "test");
        engine::FrameLoop::Step();

        // Has to be an ASSERT: if a widget were expected and missing, the lines below would go
        // through a null pointer.
        ASSERT_EQ(widget != nullptr, c.made);
        if (c.made) {
            ASSERT_EQ(slot.locator.ChildCount(), 1);
            EXPECT_EQ(widget->GetComponent<RedDot>()->location, c.location);
        } else {
            EXPECT_EQ(slot.locator.GetChild(0).Name(), "Old") << "the slot keeps what it held";
        }
    }
}

TEST(WidgetInstantiator, AToolTipTakesTheRestOfItsIdAndStartsHidden) {
    // Naming std::string as the type turns the literals into strings, without which "ToolTip." +
    // text would not compile.
    for (const std::string text : {"Hold to see more", ""}) {
        SCOPED_TRACE(text);
        Slot slot;
        Node* widget = slot.instantiator.InstantiateWidget("ToolTip." + text, slot.locator, "test");
        ASSERT_NE(widget, nullptr);
        ToolTipWidget& toolTip = *widget->GetComponent<ToolTipWidget>();
        // The text is taken as it stands, spaces included, since it is shown and not looked up.
        EXPECT_EQ(toolTip.text->Text(), text);
        EXPECT_FALSE(toolTip.toolTipGroup->IsActive());
    }
}

// Ids that can't be made into a widget give null and leave the slot alone. Filling a slot with
// unit views is different: it clears the slot first, so the old node goes although neither unit in
// the list exists.
TEST(WidgetInstantiator, UnknownIdsMakeNothing) {
    Slot slot;
    EXPECT_EQ(slot.instantiator.InstantiateWidget("Sparkles", slot.locator, "test"), nullptr);
    EXPECT_EQ(slot.instantiator.InstantiateWidget("Equipment", slot.locator, "test"), nullptr);
    EXPECT_EQ(slot.instantiator.InstantiateWidget("CreatureCarouselBig", slot.locator, "test"), nullptr);
    engine::FrameLoop::Step();
    EXPECT_EQ(slot.locator.ChildCount(), 1);

    slot.instantiator.InstantiateUnitViewSlot("unit_nobody, unit_nobody_else", slot.locator);
    engine::FrameLoop::Step();
    EXPECT_EQ(slot.locator.ChildCount(), 0) << "the slot is cleared even when no unit is known";
}

// The variant follows a colon and is 0 if absent. An unreadable one, as in "set_knight:red", is
// cut off the id and also gives 0, so a caller can't tell the two apart.
TEST(WidgetInstantiator, AnItemIdMayCarryAVariant) {
    const struct {
        const char* input;
        const char* id;
        int variant;
    } cases[] = {
        {"set_knight", "set_knight", 0}, {"set_knight:2", "set_knight", 2}, {"set_knight:red", "set_knight", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const auto [id, variant] = WidgetInstantiator::ParseItemIdWithVariant(c.input);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(variant, c.variant);
    }
}

}  // namespace
}  // namespace grix
