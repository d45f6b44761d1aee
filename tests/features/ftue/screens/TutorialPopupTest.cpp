/*
 * Checks the tutorial popup, its arrows, the container that plays a tutorial of several steps, and
 * the spotlight's layout. The popup tests hand a Dialog to a popup loaded from its layout file,
 * call Show, run frames and then read panel alphas, positions and close counts. The container
 * tests go one level higher: a MetaTutorial supplies a dialog for each step, and callbacks count
 * the steps passed and the close. Nothing moves between frames, so an expectation about a fade, a
 * slide or a moved highlight needs Step or StepSeconds before it. Helpers at the top of each part
 * build the data, and tests change the fields they care about before handing it over.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/tutorials/Dialog.h"
#include "content/tutorials/MetaTutorial.h"
#include "core/assets/GrixAssets.h"
#include "core/text/LocalizationUtil.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/assets/Assets.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "support/ScreenSizes.h"
#include "support/client/MenuStack.h"
#include "support/engine/Pixels.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/popups/SimplePopups.h"
#include "ui/widgets/tutorial/HighlightHelper.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// The order matters: panel N of a made dialog shows the term at N modulo the size of this list,
// and tests compare texts by that index.
const std::vector<std::string> kTerms = {"tutorial/first_battle/welcome", "tutorial/first_battle/line_up",
                                         "tutorial/first_battle/attack_charges"};

// Builds one panel for each part, going round the terms again when there are more parts than
// terms: part 3 gets term 0. With closeButton false the dialog is one that the player can't
// dismiss by himself.
Dialog MakeDialog(int parts, bool closeButton) {
    Dialog dialog;
    dialog.closeButton = closeButton;
    for (int index = 0; index < parts; ++index) {
        dialog.parts.push_back(
            DialogPart{.text = kTerms[static_cast<size_t>(index) % kTerms.size()], .iconBlueprints = {}});
    }
    return dialog;
}

// With the default anchors the position counts from the middle of the canvas, y upwards, so {0,
// -150} lies 150 units below the middle.
Highlight MakeHighlight(Vector2 position, Vector2 size, Vector2 anchors = {0.5f, 0.5f}) {
    Highlight highlight;
    highlight.position = position;
    highlight.size = size;
    highlight.anchors = anchors;
    return highlight;
}

// Holds one stage for each test and the popup made last. A test that makes several popups in a
// loop destroys the node at the end of each turn, so that the next one stands on the stage alone.
class TutorialPopupTest : public testing::Test {
protected:
    // Each call loads a new popup and points the fixture's helpers at it; an earlier popup is not
    // removed here. The popup is initialised but not shown: the test calls Show itself, with its
    // own close callback or with none.
    TutorialPopup& Make(const Dialog& shown) {
        popup = RenderUtilInstantiate();
        popup->Init(shown, &menuSetup, nullptr, nullptr, MetaTutorial::StingerPosition::None, &parameters);
        return *popup;
    }

    TutorialPopup* RenderUtilInstantiate() {
        // The spotlight's vignette comes from a bundle of the menu setup.
        GrixAssets::InitHeadless();
        Node& node = stage.Show("ui/ftue/tutorial_popup.xml");
        return &Required(node.GetComponent<TutorialPopup>());
    }

    // Asks for the whole hierarchy, so a button inside a hidden panel counts as hidden too. The
    // index counts from zero and is not checked: it must be below Popups().size().
    bool CloseShown(int panel) const {
        const TutorialPopupPopup& shown = *popup->Popups()[static_cast<size_t>(panel)];
        return shown.closeButton->GetNode().IsActiveInHierarchy();
    }

    float PanelAlpha(int panel) const { return popup->Popups()[static_cast<size_t>(panel)]->canvasGroup->Alpha(); }

    UiStage stage;
    // The same setup asset serves the popup and the tests, so the fade test reads its delays from
    // here and goes on holding when the asset's timings change.
    const MenuSetup& menuSetup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    StringReplaceParameters parameters;
    // Not owned: it points at a component of the node that the stage loaded. After a test destroys
    // that node, the helpers may not be used until Make has run again.
    TutorialPopup* popup = nullptr;
};

// With several panels the close button belongs to the last one, so the player has been shown every
// part before he can close.
TEST_F(TutorialPopupTest, ADialogWithACloseButtonBlocksInputAndClosesOnceFromItsLastPanel) {
    const Dialog dialog = MakeDialog(3, true);
    TutorialPopup& shown = Make(dialog);
    int closes = 0;
    shown.Show([&] { ++closes; });
    // Long enough for the panels, which come in one after another, to have all appeared.
    StepSeconds(5);

    ASSERT_EQ(shown.Popups().size(), 3U);
    EXPECT_TRUE(shown.inputBlocker->IsActive());
    EXPECT_FALSE(CloseShown(0));
    EXPECT_FALSE(CloseShown(1));
    ASSERT_TRUE(CloseShown(2));
    EXPECT_EQ(shown.Popups()[1]->message->Text(), LocalizationUtil::GetString(kTerms[1]));

    // The joint to the panel above alternates sides.
    const Node& second = *shown.Popups()[1]->connector;
    // The first panel has nothing above it to be joined to, so its connector stays off; the second
    // one's sits left of the middle and the third one's right of it.
    const Node& third = *shown.Popups()[2]->connector;
    EXPECT_FALSE(shown.Popups()[0]->connector->IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_LT(second.LocalPosition().x, 0);
    EXPECT_GT(third.LocalPosition().x, 0);

    stage.Click(shown.Popups()[2]->closeButton->GetNode());
    // A second press straight after the first, made on the button itself and not through the
    // stage, must not call the owner back again.
    shown.Popups()[2]->closeButton->Click();
    EXPECT_EQ(closes, 1);
}

// Looks at the panels halfway between two starts, at the start delay plus 0.5, 1.5 and 2.5 gaps.
// Each time one more panel has begun to show and the next is still at zero, and half a gap of room
// on both sides keeps the length of a frame from deciding the result.
TEST_F(TutorialPopupTest, PanelsFadeInOneAfterAnother) {
    const Dialog dialog = MakeDialog(3, true);
    TutorialPopup& shown = Make(dialog);
    shown.Show({});
    const float start = menuSetup.tutorialPopupPartStartDelay;
    const float gap = menuSetup.tutorialPopupPartFadeInDelay;

    StepSeconds(start + gap * 0.5f);
    EXPECT_GT(PanelAlpha(0), 0);
    EXPECT_EQ(PanelAlpha(1), 0);
    StepSeconds(gap);
    EXPECT_GT(PanelAlpha(1), 0);
    EXPECT_EQ(PanelAlpha(2), 0);
    StepSeconds(gap);
    EXPECT_GT(PanelAlpha(2), 0);
}

// Without a close button the back key does nothing and the input blocker is off, since the player
// has to reach what the lesson asks for. Once the owner turns the button on, the same key closes
// the popup through it.
TEST_F(TutorialPopupTest, TheBackKeyPressesTheCloseButtonOnlyWhenItShows) {
    const Dialog forced = MakeDialog(1, false);
    int closes = 0;
    Make(forced).Show([&] { ++closes; });
    StepSeconds(1);
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(popup->inputBlocker->IsActive());

    popup->ShowCloseButtonOnCurrentTutorial();
    Step();
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(closes, 1);
}

// Hide has two ways out. One frame after Show there is hardly anything to fade, so the node goes
// inactive within the call; once the spotlight has come in, the node stays active through a fade
// and goes inactive at its end.
TEST_F(TutorialPopupTest, HideSoonAfterShowRemovesAtOnceAndLaterFadesOut) {
    const Dialog dialog = MakeDialog(1, true);
    TutorialPopup& shown = Make(dialog);
    shown.Show({});
    Step();
    shown.Hide();
    EXPECT_FALSE(shown.GetNode().IsActive());

    shown.Show({});
    StepSeconds(3);
    // Makes sure that the second Hide starts from a spotlight that is nearly all in, as otherwise
    // it could take the immediate way out and the next expectation would fail for the wrong
    // reason.
    ASSERT_GT(shown.Spotlight()->TransitionFraction(), 0.9f);
    shown.Hide();
    EXPECT_TRUE(shown.GetNode().IsActive());
    StepSeconds(3);
    EXPECT_FALSE(shown.GetNode().IsActive());
}

// A fading popup still uses its dialog after the caller has let go of it, so it has to keep one of
// its own and not a pointer to the caller's.
TEST_F(TutorialPopupTest, AFadingPopupOutlivesTheDialogItWasShown) {
    // The battle's move help hides its popup, lets it fade for a while and is gone itself at once.
    auto owner = std::make_unique<Dialog>(MakeDialog(1, true));
    TutorialPopup& shown = Make(*owner);
    shown.Show({});
    StepSeconds(3);
    shown.Hide();
    *owner = MakeDialog(3, false);
    owner.reset();
    StepSeconds(0.1f);
    ASSERT_TRUE(shown.GetNode().IsActive()) << "still fading";
    // The part count and the close flag are what tell the dialogs apart: one part with a close
    // button was shown, three parts without one were written over it before it was freed. The
    // first text is the same in both.
    ASSERT_EQ(shown.GetDialog()->parts.size(), 1u);
    EXPECT_EQ(shown.GetDialog()->parts[0].text, kTerms[0]);
    EXPECT_TRUE(shown.GetDialog()->closeButton);
    StepSeconds(3);
}

// Show during a fade has to call the hiding off as well as bring the panel back: a fade left
// running would switch the node off within the three seconds that follow.
TEST_F(TutorialPopupTest, FadedOutAndShownAgainItsPanelComesBack) {
    const Dialog dialog = MakeDialog(1, true);
    TutorialPopup& shown = Make(dialog);
    shown.Show({});
    StepSeconds(3);
    ASSERT_EQ(PanelAlpha(0), 1);
    shown.Hide();
    StepSeconds(0.1f);

    // Shown again while it fades, as a battle that pauses and resumes shows its lesson again.
    shown.Show({});
    StepSeconds(3);
    EXPECT_TRUE(shown.GetNode().IsActive());
    EXPECT_EQ(PanelAlpha(0), 1);
}

// A repeated Show must leave every panel at full alpha, not just the last. One part covers the
// panel that is first and last at once, three parts cover those that come in with a delay.
TEST_F(TutorialPopupTest, ShownAgainWhileShownItsPanelsStayInSight) {
    // As the popup shows itself again when its highlight moves, say once the screen below has laid itself out.
    for (const int parts : {1, 3}) {
        SCOPED_TRACE(parts);
        const Dialog dialog = MakeDialog(parts, true);
        TutorialPopup& shown = Make(dialog);
        shown.Show({});
        StepSeconds(5);
        // The last panel is the latest to come in, so its full alpha means that the first showing
        // is over before the second begins.
        ASSERT_EQ(PanelAlpha(parts - 1), 1);

        shown.Show({});
        StepSeconds(5);
        for (int panel = 0; panel < parts; ++panel) {
            EXPECT_EQ(PanelAlpha(panel), 1) << "panel " << panel;
        }
        shown.GetNode().DestroyNow();
    }
}

// A panel closer to the highlight than the minimum distance is put exactly that distance from it,
// on the side towards the middle of the canvas. With 300 as the minimum, a highlight at -150 sends
// the panel from -100 to -150 + 300 = 150, and one at 150 sends it from 100 to 150 - 300 = -150. A
// panel at 300 is 500 away from a highlight at -200 and stays.
TEST_F(TutorialPopupTest, KeepsClearOfTheFirstHighlight) {
    struct Case {
        float panelY;
        float highlightY;
        float expectedY;
    };
    // A canvas of height H with centred anchors: a highlight below the middle pushes the panel above it, one above
    // pushes it below, and a panel far enough stays where it was designed.
    for (const Case& test : {Case{-100, -150, 150}, Case{100, 150, -150}, Case{300, -200, 300}}) {
        Dialog dialog = MakeDialog(1, true);
        dialog.position = Vector3(0, test.panelY, 0);
        dialog.avoidCollisionWithHighlight = true;
        dialog.minVerticalDistanceFromHighlight = 300;
        dialog.highlights = {MakeHighlight({0, test.highlightY}, {100, 100})};
        TutorialPopup& shown = Make(dialog);
        shown.Show({});
        Step();
        EXPECT_NEAR(shown.popupTransform->AnchoredPosition().y, test.expectedY, 1e-3f) << test.panelY;
        shown.GetNode().DestroyNow();
    }
}

// The distance is measured from the designed place each time, not from where the last push left
// the panel; otherwise a panel once pushed to -300 would stay there after the highlight had gone.
TEST_F(TutorialPopupTest, KeepsClearOfTheHighlightFromItsDesignedPlaceOnceTheHighlightMoves) {
    // The highlight starts near the panel and is then moved onto its element, far from it: the panel goes back to
    // its designed place, and two designed places give two places.
    for (const float panelY : {-60.0f, 50.0f}) {
        Dialog dialog = MakeDialog(1, true);
        dialog.position = Vector3(0, panelY, 0);
        dialog.avoidCollisionWithHighlight = true;
        dialog.minVerticalDistanceFromHighlight = 300;
        dialog.highlights = {MakeHighlight({0, 0}, {100, 100})};
        TutorialPopup& shown = Make(dialog);
        shown.Show({});
        Step();
        // A highlight exactly in the middle counts as one above it, so the panel goes below: 0 -
        // 300 = -300 from both designed places.
        EXPECT_NEAR(shown.popupTransform->AnchoredPosition().y, -300, 1e-3f) << panelY;
        // At 400 the highlight is 460 away from a panel designed at -60 and 350 away from one at
        // 50, both beyond the minimum of 300.
        shown.SetHighlightPosition(Vector2(0, 400));
        Step();
        Step();
        EXPECT_NEAR(shown.popupTransform->AnchoredPosition().y, panelY, 1e-3f) << panelY;
        // Moved back close to the panel, it pushes it again by the same rule.
        shown.SetHighlightPosition(Vector2(0, panelY - 100));
        Step();
        // The highlight is now 100 below the designed place and below the middle in both turns, so
        // the panel goes above it: for -60 it is at -160 and the panel at 140, for 50 it is at -50
        // and the panel at 250.
        EXPECT_NEAR(shown.popupTransform->AnchoredPosition().y, panelY + 200, 1e-3f) << panelY;
        shown.GetNode().DestroyNow();
    }
}

// The angle is in degrees, with zero pointing straight up and positive values turning
// counterclockwise: from the left of the target the arrow points right at -90, from the right it
// points left at 90. Start and target in one place have no direction and give 0.
TEST(TutorialPopupArrowTest, PointsFromItsStartTowardsItsTarget) {
    EXPECT_FLOAT_EQ(TutorialPopupArrow::PointingRotation({0, -100}, {0, 0}), 0);
    EXPECT_FLOAT_EQ(TutorialPopupArrow::PointingRotation({-100, 0}, {0, 0}), -90);
    EXPECT_FLOAT_EQ(TutorialPopupArrow::PointingRotation({100, 0}, {0, 0}), 90);
    EXPECT_FLOAT_EQ(TutorialPopupArrow::PointingRotation({10, 10}, {10, 10}), 0);
}

// An anchored arrow takes its highlight's anchors and adds its own position to the highlight's.
// Here that gives -40 + 0 and 60 - 80, so {-40, -20} under the anchors {0.5, 0.2}.
TEST_F(TutorialPopupTest, ArrowsFollowTheirHighlightAndAppearAfterTheirDelay) {
    Dialog dialog = MakeDialog(1, false);
    dialog.highlights = {MakeHighlight({10, 20}, {50, 50}), MakeHighlight({-40, 60}, {50, 50}, {0.5f, 0.2f})};
    TutorialArrow arrow;
    arrow.anchorToHighlight = true;
    // Beyond the two highlights on purpose: an index too high falls back to the last one instead
    // of reading past the list.
    arrow.anchorHighlightIndex = 5;
    arrow.position = {0, -80};
    arrow.appearDelay = 1;
    arrow.appearDuration = 0.5f;
    // A copy of the arrow that differs in its icon, is not tied to a highlight and has neither
    // delay nor duration, so it is there at full alpha from the first frame.
    TutorialArrow hand = arrow;
    hand.icon = TutorialArrow::Icon::Hand;
    hand.anchorToHighlight = false;
    hand.appearDelay = 0;
    hand.appearDuration = 0;
    dialog.arrows = {arrow, hand};
    TutorialPopup& shown = Make(dialog);
    shown.Show({});
    Step();

    ASSERT_EQ(shown.ArrowPopups().size(), 2U);
    const TutorialPopupArrow& pointer = *shown.ArrowPopups()[0];
    EXPECT_EQ(pointer.CachedPosition().anchorMin, Vector2(0.5f, 0.2f));  // clamped to the second highlight
    EXPECT_EQ(pointer.CachedPosition().anchoredPosition, Vector2(-40, -20));
    EXPECT_EQ(pointer.canvasGroup->Alpha(), 0);
    EXPECT_EQ(shown.ArrowPopups()[1]->GetIcon(), TutorialArrow::Icon::Hand);
    EXPECT_EQ(shown.ArrowPopups()[1]->canvasGroup->Alpha(), 1);  // no timing: left as designed

    // The arrow fades from 1 s to 1.5 s, so this lands about halfway through; the bounds are wide
    // enough for the extra frame stepped before. Half a second later it has finished.
    StepSeconds(1.25f);
    EXPECT_GT(pointer.canvasGroup->Alpha(), 0.2f);
    EXPECT_LT(pointer.canvasGroup->Alpha(), 0.8f);
    StepSeconds(0.5f);
    EXPECT_NEAR(pointer.GetNode().FindRect()->AnchoredPosition().y, -20, 1e-2f);  // slid into place
}

// As a director's highlight that names a shell button is placed on it a few frames after its popup shows.
TEST_F(TutorialPopupTest, AnArrowFollowsItsHighlightMovedBeforeWhileOrAfterItSlidesIn) {
    // The slide runs from 0.4 s to 0.7 s after Show, so the three moments fall before it, within
    // it and after it. In each case the arrow must end at the moved highlight plus its own offset:
    // x -83, y -400 + 120 = -280.
    for (const float movedAfter : {0.1f, 0.55f, 1.5f}) {
        Dialog dialog = MakeDialog(1, true);
        dialog.highlights = {MakeHighlight({0, 0}, {130, 100})};
        TutorialArrow arrow;
        arrow.anchorToHighlight = true;
        arrow.position = {0, 120};
        arrow.appearDelay = 0.4f;
        arrow.appearDuration = 0.3f;
        dialog.arrows = {arrow};
        TutorialPopup& shown = Make(dialog);
        shown.Show({});
        StepSeconds(movedAfter);
        shown.SetHighlightPosition(0, {-83, -400});
        // Even after the earliest move this runs to 1.6 s, well past the end of the slide, so a
        // slide still heading for the old place would show in the positions.
        StepSeconds(1.5f);
        const RectTransform& rect = Required(shown.ArrowPopups().at(0)->GetNode().FindRect());
        EXPECT_NEAR(rect.AnchoredPosition().x, -83, 1e-2f) << "moved after " << movedAfter << " s";
        EXPECT_NEAR(rect.AnchoredPosition().y, -280, 1e-2f) << "moved after " << movedAfter << " s";
        shown.GetNode().DestroyNow();
    }
}

// The meta-tutorial container

MetaTutorial MakeTutorial(int steps) {
    // Each step has one panel with a close button, and tests that need a forced step switch the
    // button off afterwards. Zero steps leave the list of modals empty, which is the case of a
    // tutorial with nothing to play.
    MetaTutorial tutorial;
    tutorial.SetName("test_tutorial");
    for (int index = 0; index < steps; ++index) {
        MetaTutorial::Modal modal;
        modal.dialog = MakeDialog(1, true);
        tutorial.modals.push_back(modal);
    }
    return tutorial;
}

// Closing a step that has another after it calls the next callback, closing the last one calls the
// close callback instead: three steps give two nexts and one close.
TEST(BasicPopupContainerTest, PlaysItsStepsAndCallsItsOwnerBackOnce) {
    TestMenus menus;
    const MetaTutorial tutorial = MakeTutorial(3);
    BasicPopupContainer container(&tutorial, menus.Menus(), menus.Menus().menuSetup, nullptr, "map_raid_tutorial");
    int nexts = 0;
    int closes = 0;
    container.Show([&] { ++closes; }, [&] { ++nexts; });
    StepSeconds(3);
    ASSERT_TRUE(container.IsOpen());
    // The step has a close button, so it does not count as one that forces an action on the
    // player.
    EXPECT_FALSE(BasicPopupContainer::IsShowingForcedActionTutorial(&container));

    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(container.GetCurrentTutorialModalId(), step);
        TutorialPopup& popup = Required(container.GetTutorialPopup());
        popup.Popups().back()->closeButton->Click();
        StepSeconds(1);
    }
    EXPECT_EQ(nexts, 2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(container.IsOpen());
    EXPECT_EQ(container.GetCurrentModal(), nullptr);
    container.CloseAndTrack();  // hidden: nothing
    EXPECT_EQ(closes, 1);
}

TEST(BasicPopupContainerTest, ItsOwnerMayDestroyItFromTheCloseCallback) {
    TestMenus menus;
    const MetaTutorial tutorial = MakeTutorial(1);
    auto container =
        std::make_unique<BasicPopupContainer>(&tutorial, menus.Menus(), menus.Menus().menuSetup, nullptr, "");
    // The callback captures the owning pointer itself, so the container is deleted while its own
    // closing is still on the call stack. Whatever runs after the callback returns may not touch
    // the container's members.
    container->Show([&] { container.reset(); });
    StepSeconds(1);
    Required(container->GetTutorialPopup()).Popups().back()->closeButton->Click();
    EXPECT_EQ(container, nullptr);
    // Gives anything that the container left running time to act on it after its end, before the
    // menus are asked whether a tutorial still shows.
    StepSeconds(1);
    EXPECT_FALSE(menus.Menus().IsShowingTutorial());
}

// The owner waits for the close callback to go on, so a tutorial with nothing to show still has to
// call it, once, and must not stay open.
TEST(BasicPopupContainerTest, AMissingOrEmptyTutorialClosesAtOnce) {
    TestMenus menus;
    const MetaTutorial empty = MakeTutorial(0);
    // The cast gives both entries of the braced list one type, which the range-based loop needs to
    // deduce it.
    for (const MetaTutorial* tutorial : {static_cast<const MetaTutorial*>(nullptr), &empty}) {
        BasicPopupContainer container(tutorial, menus.Menus(), menus.Menus().menuSetup, nullptr, "");
        int closes = 0;
        container.Show([&] { ++closes; });
        Step();
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(container.IsOpen());
        EXPECT_FALSE(BasicPopupContainer::IsShowingForcedActionTutorial(&container));
    }
    // The check takes null, so an owner can ask about a container that it has not made yet.
    EXPECT_FALSE(BasicPopupContainer::IsShowingForcedActionTutorial(nullptr));
}

// Without a close button the back key leaves the step standing, and it is the owner's
// CloseAndTrack that ends it, with the close callback. Destroy then takes the popup's screen away
// as well.
TEST(BasicPopupContainerTest, AForcedActionStepHoldsThePlayerUntilTheOwnerMovesOn) {
    TestMenus menus;
    MetaTutorial tutorial = MakeTutorial(1);
    tutorial.modals[0].dialog.closeButton = false;
    tutorial.modals[0].dialog.highlights = {MakeHighlight({0, 0}, {80, 80})};
    BasicPopupContainer container(&tutorial, menus.Menus(), menus.Menus().menuSetup, nullptr, "");
    int closes = 0;
    container.Show([&] { ++closes; });
    StepSeconds(1);
    EXPECT_TRUE(BasicPopupContainer::IsShowingForcedActionTutorial(&container));
    TestInput::PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(closes, 0);
    container.CloseAndTrack();
    EXPECT_EQ(closes, 1);
    container.Destroy();
    EXPECT_EQ(container.GetScreen(), nullptr);
}

// A slot deep in a screen, pivoted on its corner under a moved and scaled panel, on a safe area with insets: the
// spotlight that its owner puts on the slot each frame cuts its hole over the slot's middle, and the arrow stands
// beside it where the dialog asks, at both sizes of screen.
TEST(BasicPopupContainerTest, ItsSpotlightStandsOnTheNodeItIsPutOn) {
    engine::Assets::AddFile("spotlit_panel.xml", R"(
        <Rect name="SpotlitScreen" anchor="fill">
          <Rect name="Panel" anchor="bottom" pivot="0.5 0" at="20 120" width="300" height="200" scale="0.9 0.9 1">
            <Rect name="Slot" anchor="left" pivot="0 1" at="70 -30" width="64" height="64"/>
          </Rect>
        </Rect>)");
    for (const auto [width, height] : kScreenSizes) {
        SCOPED_TRACE(width);
        // Done at the top of each turn, before the menus are made, so that their canvas is built
        // for this size.
        engine::Screen::SetSize(width, height);
        TestMenus menus;
        // A notch above and a bar below.
        menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>().SetOffsets({0, 40}, {0, -70});
        Node& screen =
            engine::Instantiate(Required(engine::Assets::Load<Node>("spotlit_panel.xml")), &menus.SafeCanvas());
        const Node& slot = Required(screen.FindDescendant("Slot"));
        MetaTutorial tutorial = MakeTutorial(1);
        tutorial.modals[0].dialog.closeButton = false;
        tutorial.modals[0].dialog.highlights = {MakeHighlight({0, 0}, {100, 100})};
        TutorialArrow arrow;
        arrow.anchorToHighlight = true;
        arrow.position = {-100, 0};
        arrow.size = {72, 72};
        tutorial.modals[0].dialog.arrows = {arrow};
        BasicPopupContainer container(&tutorial, menus.Menus(), menus.Menus().menuSetup, nullptr, "");
        container.Show({});
        // Puts the spotlight on the slot again in every frame, as an owner does, which lets it
        // follow the layout and leaves time for it to come in before anything is measured.
        for (int frame = 0; frame < 60; ++frame) {
            container.SetHighlightPositionFromRectTransform(slot.GetRect());
            Step();
        }

        const engine::Camera& camera = Required(Required(slot.GetComponentInParent<engine::Canvas>()).FindCamera());
        // The middle is not the slot's own position: its pivot is a corner, 32 units from the
        // middle on each axis and 28.8 after the panel's scale of 0.9. A spotlight put on the
        // pivot would miss by far more than the one pixel allowed.
        const Vector2 target = ScreenRectOf(slot, camera).Center();
        const Node& hole = Required(container.GetScreen()->GetNode().FindDescendant("Hole1"));
        ASSERT_TRUE(hole.IsActiveInHierarchy());
        const Rect holeRect = ScreenRectOf(hole, camera);
        EXPECT_NEAR(holeRect.Center().x, target.x, 1);
        EXPECT_NEAR(holeRect.Center().y, target.y, 1);
        const Node& canvas = menus.SafeCanvas();
        // Dialog sizes are in canvas units and the measured rectangles in pixels. On a canvas 360
        // units wide that covers 720 pixels the factor is 2, so the hole of 100 units is 200
        // pixels wide and the arrow stands 200 pixels left of the slot's middle.
        const float pixelsPerUnit = ScreenRectOf(canvas, camera).width / canvas.GetRect().Width();
        EXPECT_NEAR(holeRect.width, 100 * pixelsPerUnit, 2);
        const TutorialPopupArrow& pointer = *Required(container.GetTutorialPopup()).ArrowPopups()[0];
        const Vector2 arrowAt = ScreenRectOf(pointer.GetNode(), camera).Center();
        EXPECT_NEAR(arrowAt.x, target.x - 100 * pixelsPerUnit, 1);
        EXPECT_NEAR(arrowAt.y, target.y, 1);
    }
}

// A step that lights an element, points at it and asks for its tap, and has a close as well: the tap in the light
// reaches the element and ends the step as the close would, where the popup's own blocker took it; every other tap is
// still held, unless the owner keeps the popup's blockers off, and a drag that starts in the light, as a scroll of
// what lies under it, leaves the step standing. A light that nothing points at only shows what it lights.
TEST(BasicPopupContainerTest, AStepWithACloseThatPointsAtItsLightEndsByTheTapThere) {
    engine::Assets::AddFile("lit_element.xml", R"(
        <Rect name="LitScreen" anchor="fill">
          <HitArea name="Element" with="Button" anchor="center" at="60 -150" size="120 80"/>
          <HitArea name="Elsewhere" with="Button" anchor="center" at="-150 300" size="120 80"/>
        </Rect>)");
    // The pointed flag adds a hand on the light, which makes it one to tap; blockersOff is what
    // the owner passes to DisableInputBlocker.
    struct Case {
        const char* name;
        bool pointed;
        bool blockersOff;
    };
    for (const Case& test : {Case{"pointed at", true, false}, Case{"pointed at, blockers off", true, true},
                             Case{"lit alone", false, false}}) {
        SCOPED_TRACE(test.name);
        const bool pointed = test.pointed;
        TestMenus menus;
        // The safe area fills the screen, as the menu canvas's does.
        auto& safeArea = menus.SafeCanvas().GetOrAddComponent<engine::RectTransform>();
        safeArea.SetAnchors({0, 0}, {1, 1});
        safeArea.SetOffsets({0, 0}, {0, 0});
        Node& screen =
            engine::Instantiate(Required(engine::Assets::Load<Node>("lit_element.xml")), &menus.SafeCanvas());
        Node& element = Required(screen.FindDescendant("Element"));
        int elementTaps = 0;
        int elsewhereTaps = 0;
        element.GetComponent<engine::Button>()->onClick.Subscribe(&element, [&] { ++elementTaps; });
        Node& elsewhere = Required(screen.FindDescendant("Elsewhere"));
        elsewhere.GetComponent<engine::Button>()->onClick.Subscribe(&elsewhere, [&] { ++elsewhereTaps; });

        // A second step follows, so that ending the first shows as a move to step 1 and a call of
        // the next callback, not as a close.
        MetaTutorial tutorial = MakeTutorial(2);
        Dialog& dialog = tutorial.modals[0].dialog;
        // Twenty units wider and higher than the element, so the light reaches ten units past it
        // on each side and the whole element can be tapped through it.
        dialog.highlights = {MakeHighlight({0, 0}, {140, 100})};
        if (pointed) {
            TutorialArrow hand;
            hand.icon = TutorialArrow::Icon::Hand;
            hand.anchorToHighlight = true;
            hand.position = {30, -40};
            dialog.arrows = {hand};
        }
        // The answer comes from the dialog alone, before any popup exists. The close button and
        // the light are the same in all cases here, so the arrow is what decides it.
        EXPECT_EQ(TutorialPopup::TakesATapInItsLight(dialog), pointed);
        BasicPopupContainer container(&tutorial, menus.Menus(), menus.Menus().menuSetup, nullptr, "");
        int nexts = 0;
        container.Show({}, [&] { ++nexts; });
        container.DisableInputBlocker(test.blockersOff);
        // Steps frames of a sixtieth of a second and puts the light back on the element before
        // each one, as an owner does; plain stepping would leave the light where the dialog had
        // it.
        const auto settle = [&](float seconds) {
            for (float waited = 0; waited < seconds; waited += 1.0f / 60) {
                container.SetHighlightPositionFromRectTransform(element.GetRect());
                Step();
            }
        };
        settle(2);
        const engine::Camera& camera = Required(Required(element.GetComponentInParent<engine::Canvas>()).FindCamera());
        const Vector2 onElement = ScreenRectOf(element, camera).Center();

        TestInput::Click(ScreenRectOf(elsewhere, camera).Center());
        settle(0.2f);
        EXPECT_EQ(elsewhereTaps, test.blockersOff ? 1 : 0) << "outside the light a tap is held";
        // Starts on the element and moves 120 pixels up, so press and release are too far apart
        // for a tap. It must not end the step even where a tap in the same spot would.
        TestInput::Drag(onElement, onElement + Vector2(0, 120));
        settle(0.2f);
        EXPECT_EQ(container.GetCurrentTutorialModalId(), 0) << "a drag from the light ends nothing";

        TestInput::Click(onElement);
        settle(0.5f);
        if (pointed) {
            // One in total, so the drag before it did not count as a press of the element either.
            EXPECT_EQ(elementTaps, 1);
            EXPECT_EQ(container.GetCurrentTutorialModalId(), 1) << "the tap in the light ends its step";
            EXPECT_EQ(nexts, 1);
        } else {
            // With nothing pointing at the light the tap does not even reach the element: the
            // blocker holds it, and the step waits for its close button.
            EXPECT_EQ(elementTaps, 0);
            EXPECT_EQ(container.GetCurrentTutorialModalId(), 0);
        }
        container.Destroy();
        screen.DestroyNow();
    }
}

// Looks at the vignette's layout by itself, with no container or popup: the first hole and its
// blocker are switched on by hand, and a frame is run to lay them out.
TEST(BasicPopupContainerTest, AForcedActionStepTakesEveryTouchButThoseOnItsHighlight) {
    UiStage stage;
    Node& vignette = stage.Show("ui/widgets/tutorial_vignette.xml");
    const Node& hole = Required(vignette.FindDescendant("Hole1"));
    const Node& blocker = Required(hole.FindDescendant("InputBlocker"));
    Required(vignette.FindDescendant("Hole1")).SetActive(true);
    Required(vignette.FindDescendant("InputBlocker")).SetActive(true);
    Step();

    // Four clear panes around the spot take the touches; the spot itself, the highlight's hole, takes none.
    EXPECT_EQ(blocker.GetComponent<engine::Graphic>(), nullptr);
    // The blocker has just the size of the hole, so the panes that hang on it begin at the edge of
    // the spot and follow when the hole changes its size.
    EXPECT_EQ(blocker.GetRect().LocalRect().Size(), hole.GetRect().LocalRect().Size());
    for (const char* pane : {"BlockAbove", "BlockBelow", "BlockLeft", "BlockRight"}) {
        const Node& found = Required(blocker.FindDescendant(pane));
        EXPECT_TRUE(found.IsActiveInHierarchy()) << pane;
        EXPECT_TRUE(Required(found.GetComponent<engine::Graphic>()).IsRaycastTarget()) << pane;
        // A pane without area would be active and a raycast target and still catch no touch, so
        // its size is checked as well.
        EXPECT_FALSE(found.GetRect().LocalRect().IsEmpty()) << pane;
    }
}

}  // namespace
}  // namespace grix
