/*
 * Checks a unit's icon in the collection with the sample's bear: the amount and strength it writes
 * and the model it loads. Show fills the texts at once, while the model arrives over later frames,
 * so the model's test has to wait before it looks.
 */
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "battle/definitions/UnitType.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/screens/UnitIcon.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// An icon of the sample's bear.
struct BearIcon {
    BearIcon() {
        RegisterClientTypes();
        GrixAssets::InitHeadless();
        bear.unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
        icon = &stage.Get<UnitIcon>(stage.Show("ui/collection/unit_icon.xml").Name());
        // Hidden first, so that the test proves that Show itself brings the icon up.
        icon->GetNode().SetActive(false);
    }

    void WaitForTheModel() const {
        // Update drives the bundle loads and Step the frame. The limit of 60 frames makes a load
        // that never ends fail in the test instead of hanging it.
        for (int frame = 0; frame < 60 && icon->menuUnitView->IsLoading(); ++frame) {
            GrixAssets::Update();
            Step();
        }
        Step();
    }

    UiStage stage;
    UnitType bear;
    UnitIcon* icon = nullptr;
};

TEST(UnitIcon, ShowsTheAmountAndStrengthOnlyWhenThereAreAny) {
    struct Case {
        int amount;
        int strength;
        const char* amountText;
    };
    // The two values are independent: an amount of 1 without strength still writes x1 but hides
    // the strength's root, and an amount of 0 leaves the text empty.
    for (const Case& c : {Case{3, 120, "x3"}, Case{0, 0, ""}, Case{1, 0, "x1"}}) {
        SCOPED_TRACE(c.amountText);
        BearIcon fixture;

        fixture.icon->Show("unit_icon_test", fixture.bear, c.amount, c.strength);

        EXPECT_TRUE(fixture.icon->GetNode().IsActiveInHierarchy());
        EXPECT_EQ(fixture.icon->amountText->Text(), c.amountText);
        EXPECT_EQ(fixture.icon->strengthRoot->IsActive(), c.strength > 0);
        if (c.strength > 0) {
            EXPECT_EQ(fixture.icon->strengthText->Text(), std::to_string(c.strength));
        }
    }
}

TEST(UnitIcon, LoadsTheModelWithItsAnimatorAtTheOrigin) {
    BearIcon fixture;

    fixture.icon->Show("unit_icon_test", fixture.bear, 2, 50);
    fixture.WaitForTheModel();

    UnitViewDefinition* unit = fixture.icon->menuUnitView->GetUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(unit->mainAnimator);
    EXPECT_EQ(unit->mainAnimator->GetNode().LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(fixture.icon->ShownUnit(), &fixture.bear);
}

}  // namespace
}  // namespace grix
