/*
 * Drives a menu's unit view through whole model loads without a battle. The shared fixture puts
 * the view on a test stage and keeps two unit types beside it; a test starts a request with Init,
 * then steps frames and bundle updates together until the view stops loading. After that the tests
 * read the children under the model root, the unit's animator, its rotation and its renderers'
 * clip areas. The last test goes through instantiators that share the one view and start a load by
 * being enabled.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "battle/definitions/UnitType.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// Two creatures of the sample.
struct TwoUnits {
    TwoUnits() {
        // The units' templates are in the battle's bundle, which needs the battle views' types.
        RegisterClientTypes();
        GrixAssets::InitHeadless();
        bear.unitBlueprint2 = AssetBundleBlueprintReference("battle/units/bear.xml");
        // The two scales differ, so the scale of the model root tells which unit's request was
        // applied last.
        bear.menuScale = 2;
        raven.unitBlueprint2 = AssetBundleBlueprintReference("battle/units/raven.xml");
        raven.menuScale = 3;
        view = &stage.Get<MenuUnitView>(stage.Show("ui/widgets/menu_unit_view.xml").Name());
    }

    /// Steps frames, with the bundle loads that the composition root drives, until the view has its model.
    void WaitForTheModel() const {
        // The loop gives up after 60 frames, so a load that never ends shows up as a failed
        // expectation in the test instead of a hang.
        for (int frame = 0; frame < 60 && view->IsLoading(); ++frame) {
            GrixAssets::Update();
            Step();
        }
        // This frame is stepped even if the view was not loading when the wait began.
        Step();
    }

    // Lists the direct children of the model root in order, so an old model left beside the new
    // one would show as a second name.
    std::vector<std::string> Models() const {
        std::vector<std::string> names;
        Node& root = *view->unitModelRoot;
        for (int index = 0; index < root.ChildCount(); ++index) {
            names.push_back(root.GetChild(index).Name());
        }
        return names;
    }

    UiStage stage;
    UnitType bear;
    UnitType raven;
    MenuUnitView* view = nullptr;
};

TEST(MenuUnitView, ANewerRequestReplacesTheModelAndTakesItsMenuScale) {
    TwoUnits units;
    int bearsShown = 0;
    int ravensShown = 0;

    units.view->Init(&units.bear, "menu_test", false, false, [&] { ++bearsShown; });
    EXPECT_TRUE(units.view->IsLoading());
    // No frame has run since the bear was asked for, so this request overtakes one that is still
    // loading. The bear's callback must then stay silent for good.
    units.view->Init(&units.raven, "menu_test", false, false, [&] { ++ravensShown; });
    units.WaitForTheModel();

    EXPECT_EQ(units.Models(), std::vector<std::string>{"raven"});
    EXPECT_EQ(ravensShown, 1);
    EXPECT_EQ(bearsShown, 0);
    EXPECT_FALSE(units.view->IsLoading());
    // 3 is the raven's menuScale; a 2 here would mean that the overtaken bear had still set the
    // scale.
    EXPECT_FLOAT_EQ(units.view->unitModelRoot->LocalScale().x, 3);
    ASSERT_NE(units.view->GetUnit(), nullptr);

    // The same unit again loads again.
    units.view->Init(&units.raven, "menu_test", false, false, [&] { ++ravensShown; });
    units.WaitForTheModel();
    EXPECT_EQ(units.Models(), std::vector<std::string>{"raven"});
    EXPECT_EQ(ravensShown, 2);

    // An abort while loading stops at once, and the late template changes nothing. The bundle is let go of first, so
    // that the next request has to wait for it.
    units.view->AbortLoadingAndDestroyUnit();
    Step();
    GrixAssets::UnloadAssetBundleGroup("menu_test");
    units.view->Init(&units.bear, "menu_test", false, false, [&] { ++bearsShown; });
    // If the bundle were already there, the abort below would have nothing to stop and the rest of
    // the test would prove nothing.
    ASSERT_TRUE(units.view->IsLoading());
    units.view->AbortLoadingAndDestroyUnit();
    EXPECT_FALSE(units.view->IsLoading());
    // WaitForTheModel would not do here, because IsLoading is already false and its loop would end
    // at once. Thirty frames with bundle updates give the dropped load the chance to arrive late.
    for (int frame = 0; frame < 30; ++frame) {
        GrixAssets::Update();
        Step();
    }
    EXPECT_TRUE(units.Models().empty());
    EXPECT_EQ(units.view->GetUnit(), nullptr);
    EXPECT_EQ(bearsShown, 0);
}

TEST(MenuUnitView, TheExtendedControllerOfADirectReferenceDrivesTheModel) {
    TwoUnits units;
    // A controller of no states, which the model's own is not.
    const auto controller = std::make_unique<engine::AnimatorController>();
    units.bear.extendedUiController2.blueprint = controller.get();

    units.view->Init(&units.bear, "menu_test", true, true);
    units.WaitForTheModel();

    ASSERT_NE(units.view->GetUnit(), nullptr);
    // Compared by address: the animator has to run this very controller, not one that merely looks
    // like it.
    EXPECT_EQ(units.view->GetUnit()->mainAnimator->Controller(), controller.get());
}

TEST(MenuUnitView, TheModelFacesTheMenuWhateverTheBattleCameraLooksAt) {
    TwoUnits units;
    // The battle's camera, still there after the battle, looks down on the board at a slant.
    Node& cameraNode = Node::Create("Camera");
    cameraNode.SetTag("MainCamera");
    cameraNode.AddComponent<engine::Camera>();
    cameraNode.SetEulerAngles({60, 0, 0});

    units.view->Init(&units.bear, "menu_test", true, true);
    units.WaitForTheModel();
    ASSERT_NE(units.view->GetUnit(), nullptr);
    engine::FrameLoop::StepSeconds(0.5f);

    const Node& body = Required(units.view->GetUnit()->GetNode().FindDescendant("Body"));
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign carries no meaning since q and -q are the same rotation. A model still tilted by
    // the camera's 60 degrees would give cos 30, about 0.866, far outside the tolerance.
    const float alignment = std::abs(glm::dot(body.Rotation(), units.view->GetNode().Rotation()));
    EXPECT_NEAR(alignment, 1, 1e-4) << "the model's face lies in the menu's plane, not turned to the battle";
    // The camera was made without a parent, so the test removes it itself rather than leaving it
    // for later tests.
    cameraNode.Destroy();
    Step();
}

TEST(MenuUnitView, AModelInAMaskedListIsCutAtTheListsEdge) {
    TwoUnits units;
    // A list's viewport, and a row in it that is scrolled up above the viewport's top.
    Node& viewport = Node::Create("Viewport", units.view->GetNode().Parent());
    viewport.AddComponent<engine::RectTransform>();
    viewport.AddComponent<engine::RectMask>();
    Node& row = Node::Create("Row", &viewport);
    // The view hangs below the mask through the row, not directly, so the mask has to be found
    // further up than the parent.
    units.view->GetNode().SetParent(&row);

    units.view->Init(&units.bear, "menu_test", true);
    units.WaitForTheModel();
    ASSERT_NE(units.view->GetUnit(), nullptr);
    const auto renderers = units.view->GetUnit()->GetNode().GetComponentsInChildren<engine::Renderer>(true);
    // With no renderers the loop below would pass without checking anything.
    ASSERT_FALSE(renderers.empty());
    for (const engine::Renderer* renderer : renderers) {
        // The addresses are compared, so the clip area must be the viewport's own rect and not an
        // equal one of some other node.
        EXPECT_EQ(renderer->clipArea.Get(), &viewport.GetRect())
            << "the model is drawn over the screen beyond the list";
    }

    // A canvas of its own sorting within the list, such as a tooltip's shown over the screen, escapes the list's
    // mask as its panels do.
    Node& overlay = Node::Create("Overlay", &row);
    overlay.AddComponent<engine::RectTransform>();
    overlay.AddComponent<engine::Canvas>().overrideSorting = true;
    units.view->GetNode().SetParent(&overlay);
    units.view->Init(&units.raven, "menu_test");
    units.WaitForTheModel();
    ASSERT_NE(units.view->GetUnit(), nullptr);
    for (const engine::Renderer* renderer :
         units.view->GetUnit()->GetNode().GetComponentsInChildren<engine::Renderer>(true)) {
        EXPECT_FALSE(renderer->clipArea) << "the model is cut where the overlay's panels are not";
    }

    // Outside any list the model is not cut.
    units.view->GetNode().SetParent(&row);
    // From the row this climbs past the viewport to the viewport's parent, where the view first
    // stood. It has to leave before the viewport is destroyed, or it would go down with it.
    units.view->GetNode().SetParent(units.view->GetNode().Parent()->Parent()->Parent());
    viewport.Destroy();
    units.view->Init(&units.raven, "menu_test");
    units.WaitForTheModel();
    ASSERT_NE(units.view->GetUnit(), nullptr);
    for (const engine::Renderer* renderer :
         units.view->GetUnit()->GetNode().GetComponentsInChildren<engine::Renderer>(true)) {
        EXPECT_FALSE(renderer->clipArea);
    }
}

TEST(MenuUnitViewInstantiator, EachHasAGroupOfItsOwnAndShowsItsUnitWhileEnabled) {
    TwoUnits units;
    std::vector<MenuUnitViewInstantiator*> instantiators;
    for (int index = 0; index < 3; ++index) {
        Node& node = Node::Create("Instantiator", &units.view->GetNode());
        // The node is switched off before the component is added, so the view and the unit type
        // are set before the instantiator is first active.
        node.SetActive(false);
        auto& instantiator = node.AddComponent<MenuUnitViewInstantiator>();
        instantiator.menuUnitView = units.view;
        instantiator.unitType = &units.bear;
        instantiators.push_back(&instantiator);
    }
    // One is switched off before the next is switched on, so no two of them are active on the
    // shared view at once.
    for (MenuUnitViewInstantiator* instantiator : instantiators) {
        instantiator->GetNode().SetActive(true);
        instantiator->GetNode().SetActive(false);
    }

    const std::string first = instantiators[0]->GetAssetBundleGroup();
    ASSERT_TRUE(first.starts_with("MenuUnitViewInstantiator_"));
    // The first number is read, not assumed, because instantiators made earlier in the same
    // process may have used some up. If the first is 7, the others have to be 8 and 9.
    const int number = std::stoi(first.substr(std::string("MenuUnitViewInstantiator_").size()));
    EXPECT_EQ(instantiators[1]->GetAssetBundleGroup(), fmt::format("MenuUnitViewInstantiator_{}", number + 1));
    EXPECT_EQ(instantiators[2]->GetAssetBundleGroup(), fmt::format("MenuUnitViewInstantiator_{}", number + 2));

    instantiators[0]->GetNode().SetActive(true);
    units.WaitForTheModel();
    EXPECT_EQ(units.Models(), std::vector<std::string>{"bear"});
    instantiators[0]->GetNode().SetActive(false);
    Step();
    EXPECT_TRUE(units.Models().empty());
}

}  // namespace
}  // namespace grix
