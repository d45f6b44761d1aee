/*
 * Exercises the UI helper functions: text popups, delayed calls, showing and hiding menus,
 * templates, counters, scroll positions and paging. Most tests put a small XML tree on a stage,
 * call one helper and then step frames or seconds by hand, so that timed behaviour is checked just
 * before and just after it is due. Helpers that count or wait report through callbacks, which
 * write into locals of the test. Several cases pin down what a helper gives for null, empty or
 * inactive input, since callers rely on those results.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/catalogue/modes/PvpConfiguration.h"
#include "content/loot/Reward.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventProgressionData.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsPopups.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

/// A container for the popups and the menu setup's text template, a plain label.
class UIUtilsTextChangePopup : public testing::Test {
protected:
    // The template stands on the stage like any other node, so it is switched off to leave only
    // its copies showing.
    UIUtilsTextChangePopup() {
        blueprint.SetActive(false);
        menuSetup.defaultTextPopupSetup.textBlueprint = &blueprint;
    }

    // The stage comes first because the initializers of the next two members load their XML
    // through it.
    UiStage stage;
    Node& container = stage.ShowXml(R"(<Node name="Texts"/>)");
    Node& blueprint = stage.ShowXml(R"(<Label name="Change"/>)");
    MenuSetup menuSetup;
};

TEST_F(UIUtilsTextChangePopup, TheDefaultPopupScalesInFromNothingOverItsAppearTime) {
    // Only the appear time is set here; the show and hide times keep their defaults.
    menuSetup.defaultTextPopupSetup.textAppearDuration = 0.5f;

    Node* popup = UIUtils::TextChangePopupPercent(Vector3(0), 0, -3, container, menuSetup);

    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Parent(), &container);
    // The percent variant adds the sign to the end of the number.
    EXPECT_EQ(popup->GetComponent<engine::Label>()->Text(), "-3%");
    // The popup starts at almost no size in the same call that makes it, so it does not flash at
    // full size before its first frame.
    EXPECT_LT(popup->LocalScale().x, 0.01f);
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(popup->LocalScale().x, 1);

    // Without a template the helper gives null, which a caller has to expect.
    menuSetup.defaultTextPopupSetup.textBlueprint = nullptr;
    EXPECT_EQ(UIUtils::TextChangePopup(Vector3(0), 0, 4, container, menuSetup), nullptr);
}

TEST_F(UIUtilsTextChangePopup, APopupWithAShowAndAHideTimeRisesShrinksAwayAndIsGone) {
    menuSetup.defaultTextPopupSetup.textAppearDuration = 0.2f;
    menuSetup.defaultTextPopupSetup.textShowDuration = 1;
    menuSetup.defaultTextPopupSetup.textHideDuration = 0.4f;

    // The Ref turns false once its node is destroyed; a plain pointer would be left dangling by
    // the end of this test.
    Ref<Node> popup = UIUtils::TextChangePopup(Vector3(0), 0, "+1", container, menuSetup);
    ASSERT_TRUE(popup);
    const float startY = popup->LocalPosition().y;
    // One second is past the 0.2 of appearing but before any shrinking, so the scale must be
    // exactly 1.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(popup->LocalScale().x, 1) << "it stays its show time";
    EXPECT_GT(popup->LocalPosition().y, startY);
    // Now 1.8 seconds have passed, more than 0.2 + 1 + 0.4 = 1.6.
    StepSeconds(0.8f);
    EXPECT_FALSE(popup) << "gone once it has shrunk away";
    EXPECT_EQ(container.ChildCount(), 0);
}

TEST(UIUtilsDelay, CallsLaterOnlyWhileItsOwnerLives) {
    UiStage stage;
    Node& owner = stage.ShowXml(R"(<Label name="Owner"/>)");
    auto& label = stage.Get<engine::Label>("Owner");
    int calls = 0;

    // A delay of 0 calls back before Delay() returns, so code after it may count on the effect.
    UIUtils::Delay(&label, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    UIUtils::Delay(&label, 0.5f, [&] { ++calls; });
    // Two steps of 0.3 stand on either side of the 0.5 delay.
    StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    StepSeconds(0.3f);
    EXPECT_EQ(calls, 2);

    UIUtils::Delay(&label, 0.5f, [&] { ++calls; });
    // The call is tied to the component: destroying its node drops it. Callbacks may therefore
    // capture the owner without checking that it still exists.
    owner.Destroy();
    StepSeconds(1);
    EXPECT_EQ(calls, 2);
}

TEST(UIUtilsDelay, CallsAtOnceAndWarnsOnAnInactiveOwner) {
    UiStage stage;
    stage.ShowXml(R"(<Label name="Sleeper"/>)");
    auto& label = stage.Get<engine::Label>("Sleeper");
    label.GetNode().SetActive(false);
    int calls = 0;

    // An inactive owner cannot wait, so the call is made at once instead of after 2 seconds and is
    // not lost. The warning names the owner's node.
    UIUtils::Delay(&label, 2, [&] { ++calls; });

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(TestLog::Contains("Trying start Delay action on a disabled component (Sleeper)"));
}

TEST(UIUtilsMenus, ShowingAndHidingAMenuFadesItsBackgrounds) {
    UiStage stage;
    Node& menu = Node::Create("Menu", &stage.CanvasNode());
    // The menu starts switched off, so that Show() is what brings it up.
    menu.SetActive(false);
    Node& shade = Node::Create("Shade", &menu);
    engine::UiImage& image = shade.AddComponent<engine::UiImage>();
    // The alpha set here is the one that the background fades in to and out from; it is not a fade
    // to full opacity.
    image.SetAlpha(0.8f);
    shade.AddComponent<FadingBackground>();
    engine::Component& screen = menu.AddComponent<engine::RectTransform>();

    UIUtils::Show(screen, Direction::Up);
    Step();
    EXPECT_LT(image.GetColor().a, 0.2f);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.8f);

    UIUtils::Hide(&screen, Direction::Up);
    // A moment into the hide the alpha is between its ends, which tells a fade from a jump.
    StepSeconds(0.1f);
    EXPECT_GT(image.GetColor().a, 0.2f);
    EXPECT_LT(image.GetColor().a, 0.8f);
    StepSeconds(1);
    // The menu's node goes off after the fade; doing it earlier would cut the fade short.
    EXPECT_FALSE(menu.IsActive());

    // Shown again before the hide has put it away: it stays.
    UIUtils::Show(screen, Direction::Up);
    UIUtils::Hide(&screen, Direction::Up);
    StepSeconds(0.3f);
    // The first hide still has its switching off ahead of it. The new Show() must cancel that, or
    // the menu would vanish a moment after it was asked for.
    UIUtils::Show(screen, Direction::Up);
    StepSeconds(1);
    EXPECT_TRUE(menu.IsActive());
}

TEST(UIUtilsDelay, CallsLaterWithoutAComponentToo) {
    int calls = 0;
    // This overload has no component to live or die with, and needs no stage; otherwise its timing
    // is the same.
    UIUtils::Delay(0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);

    UIUtils::Delay(0.5f, [&] { ++calls; });
    engine::FrameLoop::StepSeconds(0.4f);
    EXPECT_EQ(calls, 1);
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_EQ(calls, 2);
}

TEST(UIUtilsMenus, APopupMayComeUpOnlyWhileNoScreenIsShowing) {
    TestMenus menus;
    EXPECT_TRUE(UIUtils::CanShowPopup(menus.Menus()));

    MessagePopup& popup = *menus.Menus().GetMessagePopup();
    popup.Show("Your reward arrived.");
    // Showing and closing a popup both get a frame before the question is asked again.
    engine::FrameLoop::Step();
    EXPECT_FALSE(UIUtils::CanShowPopup(menus.Menus()));
    popup.Close();
    engine::FrameLoop::Step();
    EXPECT_TRUE(UIUtils::CanShowPopup(menus.Menus()));

    // A null reward and one with nothing in it both give false, so callers need no check of their
    // own.
    EXPECT_FALSE(UIUtils::ShouldShowLootNodeChestDetails(nullptr));
    const Reward chest;
    EXPECT_FALSE(UIUtils::ShouldShowLootNodeChestDetails(&chest));
}

TEST(UIUtilsMenus, ContentThatIsOnTheDeviceNeedsNoWaitForADownload) {
    TestMenus menus;
    int called = 0;

    // False means that there is nothing to wait for. Neither callback runs in that case, so the
    // caller has to carry on by itself.
    EXPECT_FALSE(UIUtils::WaitForDownload(
        {DownloadGroupId::PlayerUnits, DownloadGroupId::Pvp}, [&] { ++called; }, [&] { ++called; }, menus.Menus()));
    // Null callbacks are accepted, and a single group can be passed in place of a list.
    EXPECT_FALSE(UIUtils::WaitForDownload(DownloadGroupId::Bounties, nullptr, nullptr, menus.Menus()));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(menus.Menus().GetDownloadPopup(false), nullptr);
}

TEST(UIUtilsTemplates, AnAvatarReplacesWhatItsLocatorHeld) {
    UiStage stage;
    Node& locator = stage.ShowXml(R"(<Node name="Portrait"><Icon name="Old"/></Node>)");
    AvatarEntry troll{.id = "troll"};
    troll.blueprint = LazyBlueprint("ui/widgets/pill.xml");

    UIUtils::SetAvatar(locator, &troll);
    // The children are counted after a frame, by which time the replaced one is gone.
    engine::FrameLoop::Step();
    ASSERT_EQ(locator.Children().size(), 1u);
    EXPECT_NE(locator.Children()[0]->Name(), "Old");

    // A null entry clears the locator: it is not taken as a request to keep the avatar shown
    // before. The cast gives the null its pointer type.
    UIUtils::SetAvatar(locator, static_cast<const AvatarEntry*>(nullptr));
    engine::FrameLoop::Step();
    EXPECT_TRUE(locator.Children().empty());
}

TEST(UIUtilsTemplates, MakeANamedTemplateOfTheMenuSetupAtItsPlace) {
    GrixAssets::InitHeadless();
    UiStage stage;
    Node& root = stage.ShowXml(R"(<Node name="Root"><Node name="First"/></Node>)");
    AssetBundleBlueprintReferences references;
    references.namedReferences.push_back({"Pill", AssetBundleBlueprintReference("ui/widgets/pill.xml")});
    MenuSetup menuSetup;
    menuSetup.assetBundleBlueprintReferences = &references;

    // Index 0 puts the copy in front of the existing First, and the type argument picks the
    // component that is returned.
    auto* pill = UIUtils::TryInstantiateNamedBlueprint<engine::UiImage>("Pill", root, 0, "Widgets", menuSetup);
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(root.Children().front(), &pill->GetNode());
    // Names match by exact case: "pill" does not find "Pill". The result is then null and nothing
    // is added, so the root still has two children.
    EXPECT_EQ(UIUtils::TryInstantiateNamedBlueprint("pill", root, 0, "Widgets", menuSetup), nullptr);
    EXPECT_EQ(root.Children().size(), 2u);
}

TEST(UIUtilsTemplates, AFestivalsArtNamesTheEventAndItsPromotedCreatures) {
    UnitTypeConfig fox;
    fox.id = "fox";
    UnitTypeConfig owl;
    owl.id = "owl";
    LiveEventProgressionData liveEvent;
    liveEvent.name = "Harvest Moon";
    StringReplaceParameters parameters;
    // The parameters may be reused from an earlier event, so an old value has to be overwritten
    // even if there is nothing to put in its place.
    parameters.AddParameter("featured_creatures", "stale");

    UIUtils::AddFestivalEventPromotionalAssetParameters(liveEvent, parameters);
    EXPECT_EQ(parameters.GetParameterValue("liveevent_name"), "Harvest Moon");
    // An event without a festival gives an empty list.
    EXPECT_EQ(parameters.GetParameterValue("featured_creatures"), "");

    liveEvent.festival.emplace();
    liveEvent.festival->featuredCreatures = {&fox};
    liveEvent.festival->newCreatures = {&owl, &fox};
    UIUtils::AddFestivalEventPromotionalAssetParameters(liveEvent, parameters);
    // Featured creatures come first, then the new ones. The fox is in both lists and is named
    // once.
    EXPECT_EQ(parameters.GetParameterValue("featured_creatures"), "fox,owl");
}

TEST(UIUtilsObjects, SetActiveReportsWhetherAnythingChanged) {
    UiStage stage;
    stage.ShowXml(R"(<Label name="Root"><Node name="A"/><Node name="B" active="false"/></Label>)");
    // The null entry must be skipped without ending the loop, as B comes after it.
    std::vector<Node*> nodes{&stage.Find("A"), nullptr, &stage.Find("B")};

    // A is already active, so the true comes from B alone. The second call finds both active and
    // reports false, as does an empty list.
    EXPECT_TRUE(UIUtils::SetActive(nodes, true));
    EXPECT_FALSE(UIUtils::SetActive(nodes, true));
    EXPECT_TRUE(stage.Find("B").IsActive());
    EXPECT_FALSE(UIUtils::SetActive({}, false));
    auto& menu = stage.Get<engine::Label>("Root");
    EXPECT_TRUE(UIUtils::IsOpenAndExists(&menu));
    menu.GetNode().SetActive(false);
    EXPECT_FALSE(UIUtils::IsOpenAndExists(&menu));
}

// What a counter reports: the plain values in updates, and in calls the order in which different
// callbacks came.
struct CounterLog {
    std::vector<float> updates;
    std::vector<std::string> calls;
    bool done = false;
};

TEST(UIUtilsCounters, ReportTheStartTwiceAndEndOnExactlyTheTarget) {
    UiStage stage;
    stage.ShowXml(R"(<Label name="Count"/>)");
    auto& label = stage.Get<engine::Label>("Count");
    CounterLog log;

    // The numbers are start, target, duration and delay. With neither a duration nor a delay the
    // whole count runs inside this call, with the first value reported before the start callback.
    UIUtils::CountUp(
        label, 3, 7, 0, 0, [&] { log.calls.push_back("start"); },
        [&](float value) { log.calls.push_back(fmt::format("update {}", value)); },
        [&] { log.calls.push_back("done"); });
    EXPECT_EQ(log.calls, (std::vector<std::string>{"update 3", "start", "update 7", "done"}));

    int speedUp = 0;
    // The last callback is asked while the count runs; once it gives true the count hurries to its
    // end.
    UIUtils::CountUp(
        label, 0, 10, 1, 0, [] {}, [&](float value) { log.updates.push_back(value); }, [&] { log.done = true; },
        [&] { return speedUp > 0; });
    StepSeconds(0.5f);
    EXPECT_NEAR(log.updates.back(), 5, 0.6);
    EXPECT_FALSE(log.done);
    speedUp = 1;
    // Only 0.8 of the full second has passed here, so the end was reached through the speed-up.
    // The last value is still exactly 10.
    StepSeconds(0.3f);
    EXPECT_TRUE(log.done);
    EXPECT_EQ(log.updates.back(), 10);
}

TEST(UIUtilsCounters, RunToTheirEndWithoutAStartOrAnEndToTell) {
    UiStage stage;
    stage.ShowXml(R"(<Label name="Count"/>)");
    auto& label = stage.Get<engine::Label>("Count");
    std::vector<float> updates;

    // Both callbacks given as {} are empty and must be checked before a call. The first counter
    // ends at once, the second takes the path with a delay and frames in between.
    UIUtils::CountUp(label, 0, 4, 0, 0, {}, [&](float value) { updates.push_back(value); }, {});
    UIUtils::CountUp(label, 0, 10, 1, 0.5f, {}, [&](float value) { updates.push_back(value); }, {});
    // Two seconds cover the duration of 1 and the delay of 0.5.
    StepSeconds(2);

    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back(), 10);
}

TEST(UIUtilsCounters, ArriveOnLargeValues) {
    UiStage stage;
    stage.ShowXml(R"(<Label name="Count"/>)");
    auto& label = stage.Get<engine::Label>("Count");
    bool done = false;

    // A float beside 100 million cannot take a step of one frame's share of 5 units.
    UIUtils::CountUp(label, 100'000'000, 100'000'005, 10, 0, [] {}, [](float) {}, [&] { done = true; });

    StepSeconds(11);
    EXPECT_TRUE(done);
}

TEST(UIUtilsCounters, TruncateTowardZeroOnTheirWay) {
    UiStage stage;
    stage.ShowXml(R"(<Node><Label name="Up"/><Label name="Down"/></Node>)");
    auto& up = stage.Get<engine::Label>("Up");
    auto& down = stage.Get<engine::Label>("Down");

    UIUtils::CountUpText(up, 0, 10, 10, 0);
    UIUtils::CountDownText(down, 10, 0, 10, 0);
    Step();
    Step();
    // Just after the start the values are a little above 0 and a little below 10. Cutting off the
    // fraction gives 0 and 9, where rounding would give 0 and 10.
    EXPECT_EQ(up.Text(), "0");
    EXPECT_EQ(down.Text(), "9");
    StepSeconds(11);
    EXPECT_EQ(up.Text(), "10");
    EXPECT_EQ(down.Text(), "0");

    UIUtils::ChangeText(up, 4, 4, 1, 0);
    // Equal start and target mean no change, so the label keeps its text of "10" and does not
    // become "4".
    EXPECT_EQ(up.Text(), "10");
    UIUtils::CountUpText2Decimals(up, 150, 150, 0, 0);
    // The value is taken in hundredths: 150 becomes 1.50.
    EXPECT_EQ(up.Text(), "x1.50");
    // Zero counts as positive and gets a plus sign.
    EXPECT_EQ(UIUtils::SignedText(0), "+0");
    EXPECT_EQ(UIUtils::SignedText(-3), "-3");
    EXPECT_EQ(UIUtils::SignedPercentText(5), "+5%");
}

TEST(UIUtilsLayout, ScrollsAChildIntoView) {
    UiStage stage;
    stage.ShowXml(R"(
        <ScrollView name="View" anchor="center" size="300 400">
          <Node name="Content" anchor="top-edge" height="1400"><Node name="Child" anchor="top-left" size="10 10"/></Node>
        </ScrollView>)");
    auto& view = stage.Get<engine::ScrollView>("View");
    RectTransform& child = stage.Find("Child").GetRect();

    child.SetAnchoredPosition({0, -500});
    // A content of 1400 in a view of 400 can scroll by 1000, with 1 as the top. A child 500 down
    // gives 1 - 500 / 1000 = 0.5.
    EXPECT_FLOAT_EQ(UIUtils::GetNormalizedVerticalScrollValue(view, child, UIUtils::FocusOn::TopLeft), 0.5f);
    // Middle stops half a view, 200, earlier: 1 - (500 - 200) / 1000 = 0.7. The height of the
    // child is not counted.
    EXPECT_FLOAT_EQ(UIUtils::GetNormalizedVerticalScrollValue(view, child, UIUtils::FocusOn::Middle), 0.7f);
    child.SetAnchoredPosition({0, 0});
    EXPECT_FLOAT_EQ(UIUtils::GetNormalizedVerticalScrollValue(view, child, UIUtils::FocusOn::TopLeft), 1);

    // A content that fits its view has nowhere to scroll: it stays at its start.
    stage.Find("Content").GetRect().SetSizeDelta({0, 400});
    child.SetAnchoredPosition({0, -200});
    // The range is 0 here, which must not be divided by. The start is 1 for vertical scrolling and
    // 0 for horizontal.
    EXPECT_EQ(UIUtils::GetNormalizedVerticalScrollValue(view, child, UIUtils::FocusOn::Middle), 1);
    child.SetAnchoredPosition({150, 0});
    EXPECT_EQ(UIUtils::GetNormalizedHorizontalScrollValue(view, child, UIUtils::FocusOn::Middle, false), 0);

    // A row of a laid-out list, which the list stretches over itself: its place below the top counts, wherever its
    // anchors are.
    UiStage list;
    list.ShowXml(R"(
        <ScrollView name="View" anchor="center" size="300 400">
          <Column name="Rows" anchor="top-edge" fitHeight="true" spacing="0">
            <Node name="First" with="Rect" height="300"/>
            <Node name="Second" with="Rect" height="200" pivot="0.5 1"/>
            <Node name="Third" with="Rect" height="600"/>
          </Column>
        </ScrollView>)");
    // The rows get their places in the layout of this frame; measured before it, they would not be
    // stacked yet.
    Step();
    // The rows add up to 300 + 200 + 600 = 1100, which leaves 700 to scroll in a view of 400. The
    // second row starts 300 down.
    EXPECT_NEAR(UIUtils::GetNormalizedVerticalScrollValue(list.Get<engine::ScrollView>("View"),
                                                          list.Find("Second").GetRect(), UIUtils::FocusOn::TopLeft),
                1 - 300.0f / 700.0f, 1e-4f)
        << "the second row's top at the view's top";

    // The variants that take pointers log an error on a null view or child and fall back to the
    // start of the list.
    TestLog::AllowErrors("GetNormalizedVerticalScrollValue2");
    EXPECT_EQ(UIUtils::GetNormalizedVerticalScrollValue2(&view, nullptr, UIUtils::FocusOn::TopLeft, 0), 1);
    EXPECT_EQ(
        UIUtils::GetNormalizedHorizontalScrollValue2(nullptr, &stage.Find("Child"), UIUtils::FocusOn::Middle, false),
        0);
}

TEST(UIUtilsLayout, FindsTheTopOfANestedChildWhateverItsAnchors) {
    // A view of 400 over a content of 1400 has 1000 to scroll; the holder's top stands 300 below the content's top
    // and it is 200 high, unless it is centred on the content (its top then 600 below).
    const struct {
        const char* holder;
        const char* child;
        // Worked out by hand from the anchors. The second case, for instance, is 300 to the
        // holder, 100 to its middle and back up 5, half the child's height: 395.
        float topBelowContent;
    } cases[] = {
        {R"(anchor="top-left" at="0 -300" size="100 200")", R"(anchor="top-left" at="0 -50" size="10 10")", 350},
        {R"(anchor="top-left" at="0 -300" size="100 200")", R"(anchor="center" size="10 10")", 395},
        {R"(anchor="top-left" at="0 -300" size="100 200")", R"(anchor="center" at="0 40" size="10 10")", 355},
        {R"(anchor="top-left" at="0 -300" size="100 200")", R"(anchor="fill")", 300},
        {R"(anchor="top-left" at="0 -300" size="100 200")", R"(anchor="bottom-edge" height="20")", 480},
        {R"(anchor="top-edge" at="0 -300" height="200")", R"(anchor="left" size="10 10" pivot="0 1")", 400},
        {R"(anchor="center" size="100 200")", R"(anchor="top-left" size="10 10")", 600},
        {R"(anchor="center" size="100 200")", R"(anchor="fill")", 600},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.holder) + " / " + c.child);
        // A fresh stage for each case, since the nodes are looked up by names that repeat.
        UiStage stage;
        stage.ShowXml(fmt::format(R"(
            <ScrollView name="View" anchor="center" size="300 400">
              <Node name="Content" anchor="top-edge" height="1400">
                <Node name="Holder" {}><Node name="Child" {}/></Node>
              </Node>
            </ScrollView>)",
                                  c.holder, c.child));
        auto& view = stage.Get<engine::ScrollView>("View");
        const Node& child = stage.Find("Child");

        EXPECT_NEAR(UIUtils::GetNormalizedVerticalScrollValue2(&view, &child, UIUtils::FocusOn::TopLeft, 0),
                    1 - c.topBelowContent / 1000, 1e-4f);
        // An offset of -20 adds 20 to the distance scrolled. The first case gives (350 - 200 + 20)
        // / 1000 = 0.17, so the value is 0.83.
        EXPECT_NEAR(UIUtils::GetNormalizedVerticalScrollValue2(&view, &child, UIUtils::FocusOn::Middle, -20),
                    1 - (c.topBelowContent - 200 + 20) / 1000, 1e-4f);
    }
}

TEST(UIUtilsLayout, TellsNarrowScreens) {
    // The limit is a ratio of height to width of about 1.88: 2031 / 1080 is just above it, 2030 /
    // 1080 just below.
    EXPECT_TRUE(UIUtils::IsNarrowDevice(1080, 2031));
    EXPECT_FALSE(UIUtils::IsNarrowDevice(1080, 2030));
}

// Pages the numbers 1 to count and writes the slots as text, so that expectations stay readable. A
// summary slot shows the items it stands for joined by "+", as in "8+9+10".
std::vector<std::vector<std::string>> Pages(int count, int maxWithoutPaging, int maxPerPage, int maxPages) {
    std::vector<int> items(count);
    for (int i = 0; i < count; ++i) {
        items[i] = i + 1;
    }
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : UIUtils::GetListPages(items, maxWithoutPaging, maxPerPage, maxPages)) {
        auto& slots = pages.emplace_back();
        for (const auto& slot : page.items) {
            slots.push_back(slot.IsSummary() ? fmt::format("{}", fmt::join(slot.summaryItems, "+"))
                                             : std::to_string(slot.item));
        }
    }
    return pages;
}

TEST(UIUtilsLayout, SplitsListsIntoPagesWithASummary) {
    using P = std::vector<std::vector<std::string>>;
    // Two pages of four have 8 slots for 10 items, so the last slot takes in all that is left
    // over.
    EXPECT_EQ(Pages(10, 5, 4, 2), (P{{"1", "2", "3", "4"}, {"5", "6", "7", "8+9+10"}}));
    // A maximum of 0 pages means no limit, so no summary is needed and the last page may be short.
    EXPECT_EQ(Pages(10, 5, 4, 0), (P{{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10"}}));
    // Twelve items fill three pages of four exactly; a summary appears only when something does
    // not fit.
    EXPECT_EQ(Pages(12, 5, 4, 3).back(), (std::vector<std::string>{"9", "10", "11", "12"}));
    // Three items are over the limit for a list without paging, yet they still fit on one page.
    EXPECT_EQ(Pages(3, 1, 4, 0), (P{{"1", "2", "3"}}));
    EXPECT_EQ(Pages(3, 1, 2, 0), (P{{"1", "2"}, {"3"}}));
    EXPECT_EQ(Pages(5, 5, 500, 0).size(), 1u);
}

}  // namespace
}  // namespace grix
