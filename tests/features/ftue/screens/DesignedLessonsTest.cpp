#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/LogicTypes.h"
#include "content/tutorials/MetaTutorial.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/LessonPointers.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "support/client/ContentLessons.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/popups/SimplePopups.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

Vector2 ScreenPointOf(const Node& node) {
    const engine::Camera& camera = Required(Required(node.GetComponentInParent<engine::Canvas>()).FindCamera());
    return ScreenRectOf(node, camera).Center();
}

/// A button that a step's tap is meant for, standing where its screen would show it. Its screen ends a step without a
/// close once it has been tapped, as the screens that the lessons stand on do.
struct Target {
    Node* node = nullptr;
    int taps = 0;
    BasicPopupContainer* endsTheStepOf = nullptr;
};

/// Every lesson of the content, step by step, as a player passes it: a step with a close by a tap on it, and a step
/// that asks for a tap on what it lights by a tap in its light, which must reach the element there. No step may be left
/// without a tap that ends it, and a step that points at what it lights is passed by the tap there, never by its close.
/// Each hand on an element that a step names stands on it, its tip in the element's light, where the player taps; an
/// arrow, and a hand on what a screen lights without a name, may stop a little short. The element that a step names
/// stands here for its screen's: whether its screen shows and registers it, and the pointer on it there, are told by
/// the lesson's walk on that screen (`TheContentsLessons/LessonElements`).
TEST(DesignedLessons, EveryStepOfTheContentIsPassedByTheTapAPlayerMakes) {
    RegisterLogicTypes();
    TestProgression progression;
    TestMenus menus(progression.Make());
    TestScreen& screen = menus.AddScreen("LessonsScreen");
    screen.GetNode().SetActive(true);
    Node& element = Node::Create("Element", &screen.GetNode());
    element.AddComponent<engine::RectTransform>().SetSize({120, 80});
    element.AddComponent<engine::UiImage>();
    Target target{&element, 0};
    element.AddComponent<engine::Button>().onClick.Subscribe(&screen, [&target] {
        ++target.taps;
        if (target.endsTheStepOf != nullptr) {
            target.endsTheStepOf->CloseAndTrack();
        }
    });

    const std::vector<std::pair<std::string, std::string>> lessons = ContentLessons();
    ASSERT_GT(lessons.size(), 50U);
    for (const auto& [field, path] : lessons) {
        SCOPED_TRACE(field);
        const MetaTutorial& lesson = Required(engine::Assets::Load<MetaTutorial>(path), path.c_str());
        ASSERT_FALSE(lesson.modals.empty()) << path << " has no step";
        BasicPopupContainer container(&lesson, menus.Menus(), menus.Menus().menuSetup, nullptr, "");
        bool ended = false;
        container.Show([&ended] { ended = true; });
        for (size_t index = 0; index < lesson.modals.size(); ++index) {
            SCOPED_TRACE(index);
            const Dialog& dialog = lesson.modals[index].dialog;
            std::string named;
            for (const Highlight& highlight : dialog.highlights) {
                if (!highlight.anchorToObject.empty()) {
                    named = highlight.anchorToObject;
                }
            }
            // What it lights stands off the middle, as on a screen, and its light follows it there, by its name or as
            // its screen places it. Its light is the size of what it lights.
            element.GetRect().SetAnchoredPosition({0, 330});
            if (!dialog.highlights.empty()) {
                element.GetRect().SetSize(dialog.highlights.front().size);
            }
            // The screen ends a step without a close once its element is tapped; a step with a close that points at
            // its light ends by that tap itself.
            const bool tapInTheLight = TutorialPopup::TakesATapInItsLight(dialog);
            target.endsTheStepOf = dialog.closeButton ? nullptr : &container;
            for (int frame = 0; frame < 90; ++frame) {
                if (!named.empty()) {
                    container.FollowAnchors([&](const std::string&) -> const Node* { return &element; });
                } else if (!dialog.highlights.empty()) {
                    container.FollowElement(&element);
                }
                Step();
            }
            ASSERT_FALSE(container.IsMissingAnchor());
            const TutorialPopup& popup = Required(container.GetTutorialPopup());
            ASSERT_FALSE(popup.Popups().empty()) << "a step says something";
            // Without a light the whole screen stays the player's; with one, only what it lights.
            const Node* light =
                dialog.highlights.empty() ? &element : container.GetScreen()->GetNode().FindDescendant("Hole1");
            ASSERT_NE(light, nullptr);
            // Each arrow and hand that follows the light points at what it lights; the player taps where a hand on a
            // named element stands.
            std::optional<Vector2> handsTip;
            const engine::Camera& camera =
                Required(Required(element.GetComponentInParent<engine::Canvas>()).FindCamera());
            const Rect lit = ScreenRectOf(element, camera);
            for (size_t arrow = 0; arrow < dialog.arrows.size() && arrow < popup.ArrowPopups().size(); ++arrow) {
                if (!dialog.arrows[arrow].anchorToHighlight || dialog.arrows[arrow].anchorHighlightIndex > 0) {
                    continue;
                }
                const std::optional<Vector2> tip = PointerTipOf(*popup.ArrowPopups()[arrow]);
                ASSERT_TRUE(tip.has_value()) << "its pointer shows";
                const bool onTheNamed = !named.empty() && dialog.arrows[arrow].icon == TutorialArrow::Icon::Hand;
                EXPECT_TRUE(onTheNamed ? lit.Contains(*tip) : PointsAt(*popup.ArrowPopups()[arrow], lit))
                    << "its " << (onTheNamed ? "hand's" : "pointer's") << " tip, at " << tip->x << " " << tip->y
                    << ", points at " << (named.empty() ? "what it lights" : named) << ", from " << lit.x << " "
                    << lit.y << " to " << lit.Max().x << " " << lit.Max().y;
                if (onTheNamed && !handsTip) {
                    handsTip = tip;
                }
            }
            const int before = container.GetCurrentTutorialModalId();
            if (dialog.closeButton && !tapInTheLight) {
                const Node& close = popup.Popups().back()->closeButton->GetNode();
                ASSERT_TRUE(close.IsActiveInHierarchy()) << "its close shows";
                TestInput::Click(ScreenPointOf(close));
            } else {
                const int taps = target.taps;
                TestInput::Click(handsTip.value_or(ScreenPointOf(*light)));
                EXPECT_EQ(target.taps, taps + 1) << "the tap reaches what the step asks for";
            }
            Step();
            EXPECT_TRUE(container.GetCurrentTutorialModalId() > before || ended) << "the tap ends the step";
        }
        EXPECT_TRUE(ended) << "the last step's tap ends the lesson";
        container.Destroy();
        Step();
    }
}

}  // namespace
}  // namespace grix
