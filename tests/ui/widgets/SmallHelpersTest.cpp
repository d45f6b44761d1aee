/*
 * Checks three small helpers: fitting a panel to the screen's safe area, setting a toggle
 * silently, and scaling particles with their node.
 */
#include <gtest/gtest.h>

#include "engine/device/SafeArea.h"
#include "engine/render/Screen.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/controls/Toggle.h"
#include "ui/widgets/ParticleSystemScaler.h"
#include "ui/widgets/SetCanvasBounds.h"
#include "ui/widgets/UISetExtensions.h"

namespace grix {
namespace {

TEST(SetCanvasBounds, TrimsTheInsetsAndFitsThePanel) {
    engine::Screen::SetSize(1080, 2400);
    engine::SafeArea::SetInsets({.top = 100, .bottom = 100});
    Node& node = Node::Create("Safe");
    node.AddComponent<engine::RectTransform>();
    SetCanvasBounds bounds(node.GetRect());

    // Of the insets of 100, 80 is kept at the bottom and 60 at the top: 2400 - 80 - 60 = 2260.
    const Rect area = SetCanvasBounds::GetSafeArea();
    EXPECT_FLOAT_EQ(area.y, 80);
    EXPECT_FLOAT_EQ(area.height, 2260);

    bounds.UpdateSafeArea();
    EXPECT_FLOAT_EQ(node.GetRect().AnchorMin().y, 80.0f / 2400);
    // The upper edge is at 80 + 2260 = 2340, and 2340 / 2400 = 0.975.
    EXPECT_FLOAT_EQ(node.GetRect().AnchorMax().y, 0.975f);
    EXPECT_FLOAT_EQ(node.GetRect().AnchorMax().x, 1);

    // Unchanged, the anchors are left alone.
    node.GetRect().SetAnchors({0, 0}, {1, 1});
    // The update goes by a change of the area, not by the anchors, so anchors set by hand survive
    // it.
    bounds.UpdateSafeArea();
    EXPECT_FLOAT_EQ(node.GetRect().AnchorMax().y, 1);
}

TEST(UISetExtensions, SetsAToggleWithoutTellingItsListeners) {
    Node& node = Node::Create("Toggle");
    engine::Toggle& toggle = node.AddComponent<engine::Toggle>();
    int told = 0;
    Tracked owner;
    toggle.onValueChanged.Subscribe(&owner, [&] { ++told; });

    UISetExtensions::SetValue(toggle, true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(told, 0);

    // Shows that the listener is really subscribed, without which the 0 above would prove nothing.
    toggle.SetOn(false);
    EXPECT_EQ(told, 1);
}

TEST(ParticleSystemScaler, ScalesStartSizeAndSpeedWithTheNode) {
    Node& parent = Node::Create("Scaled");
    parent.SetLocalScale(2);
    Node& node = Node::Create("Sparks", &parent);
    engine::ParticleSystem& particles = node.AddComponent<engine::ParticleSystem>();
    particles.startSize = 0.5f;
    particles.startSpeed = 3;
    node.AddComponent<ParticleSystemScaler>().scale = 1.5f;

    engine::FrameLoop::Step();
    // The parent's scale 2 times the scaler's 1.5 is 3, so 0.5 becomes 1.5 and the speed 3 becomes
    // 9.
    EXPECT_FLOAT_EQ(particles.startSize.max, 1.5f);
    EXPECT_FLOAT_EQ(particles.startSpeed.min, 9);

    parent.SetLocalScale(1);
    engine::FrameLoop::Step();
    // Worked out from the first values again, 0.5 * 1.5, and not from the already scaled ones.
    EXPECT_FLOAT_EQ(particles.startSize.max, 0.75f);
    EXPECT_FLOAT_EQ(particles.startSpeed.min, 4.5f);
}

}  // namespace
}  // namespace grix
