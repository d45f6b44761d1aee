/*
 * Checks when a placeholder creates copies of its blueprint and how many. The instantiate mode
 * fills the node with numChildren copies, while Get leaves one instance and returns that same one
 * on later calls. Without a blueprint Get returns null and can be called again once one is set.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "support/engine/UiStage.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {
namespace {

TEST(BlueprintPlaceholderUtil, GetMakesOneInstanceInPlaceOfWhatTheModeMade) {
    UiStage stage;
    stage.ShowXml(R"(<BlueprintPlaceholderUtil name="Clock" instantiateMode="Awake" numChildren="2"
                                               blueprint="ui/widgets/cooldown_clock.xml"/>)");
    BlueprintPlaceholderUtil& placeholder = stage.Get<BlueprintPlaceholderUtil>("Clock");
    EXPECT_EQ(placeholder.GetNode().ChildCount(), 2);

    // The two copies made on Awake give way to a single clock, so the child count drops from 2 to
    // 1.
    CooldownClock* clock = placeholder.Get<CooldownClock>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(placeholder.Get<CooldownClock>(), clock);
    EXPECT_EQ(placeholder.GetNode().ChildCount(), 1);
}

TEST(BlueprintPlaceholderUtil, AFirstEnablePlaceholderMakesItsCopiesOnce) {
    UiStage stage;
    Node& root = stage.ShowXml(R"(<Node name="Root">
                                    <BlueprintPlaceholderUtil name="Lights" instantiateMode="FirstEnable"
                                                              numChildren="3" blueprint="ui/widgets/pill.xml"/>
                                  </Node>)");
    Node& lights = stage.Find("Lights");
    EXPECT_EQ(lights.ChildCount(), 3);
    // Switching the parent off and on enables the placeholder a second time; a repeated fill would
    // show more than 3 children.
    root.SetActive(false);
    root.SetActive(true);
    engine::FrameLoop::Step();
    EXPECT_EQ(lights.ChildCount(), 3);
}

TEST(BlueprintPlaceholderUtil, WithoutATemplateMakesNothingAndTriesAgain) {
    Node& node = Node::Create("Empty");
    BlueprintPlaceholderUtil& placeholder = node.AddComponent<BlueprintPlaceholderUtil>();
    EXPECT_EQ(placeholder.Get<CooldownClock>(), nullptr);
    EXPECT_EQ(node.ChildCount(), 0);

    UiStage stage;
    Node& clockTemplate = stage.ShowXml(R"(<CooldownTime name="Template"/>)");
    // The earlier null result is not remembered, so the same placeholder succeeds as soon as it
    // has a template.
    placeholder.blueprint = &clockTemplate;
    EXPECT_NE(placeholder.Get<CooldownClock>(), nullptr);
}

}  // namespace
}  // namespace grix
