#include <gtest/gtest.h>

#include "content/units/UnitTypeConfig.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/units/screens/UnitCardLock.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"

namespace grix {
namespace {

constexpr std::string_view kLock = R"(
<Node name="Holder">
  <UnitCardLock name="Lock" lockedForeground="#Crystal" backgroundGlow="#Glow" backgroundGroundGlow="#Ground"
                unitContainer="#Model" fogStart="#Start" fogEnd="#End" fogBottom="#Bottom" fogTop="#Top"
                backgroundGlowScaleLocked="3" backgroundGlowScaleUnlocked="1 2" redCrystal="builtin:sphere"
                redBackgroundColor="#ff0000" defaultBackgroundColor="#0000ff">
    <SpriteRenderer name="Glow" sprite="builtin:glow"/>
    <SpriteRenderer name="Ground" sprite="builtin:glow"/>
    <MeshRenderer name="Crystal" mesh="builtin:cube"/>
    <Node name="Start" position="0 0 -1"/>
    <Node name="End" position="0 0 2"/>
    <Node name="Bottom" position="0 -3 0"/>
    <Node name="Top" position="0 4 0"/>
  </UnitCardLock>
  <Node name="Model"/>
</Node>)";

TEST(UnitCardLock, ACrystalOfTheElementsColourFreezesTheModelUntilItOpens) {
    UiStage stage;
    Node& holder = stage.ShowXml(kLock);
    auto& lock = *holder.FindDescendant("Lock")->GetComponent<UnitCardLock>();
    UnitTypeConfig unit;
    unit.id = "unit_test";
    unit.element = UnitElement::RED;
    const MenuSetup setup;

    lock.Init(setup, &unit, false);
    EXPECT_TRUE(lock.lockedForeground->IsEnabled());
    EXPECT_EQ(lock.lockedForeground->mesh, lock.redCrystal);
    EXPECT_EQ(lock.backgroundGlow->color, Color(1, 0, 0, 1));
    EXPECT_EQ(lock.backgroundGlow->GetNode().LocalScale(), Vector3(3, 3, 0));
    EXPECT_TRUE(lock.backgroundGroundGlow->IsEnabled());

    // A model that arrives after the crystal is frozen into it at the end of the frame.
    Node& model = *holder.FindDescendant("Model");
    auto& part = Node::Create("Part", &model).AddComponent<engine::MeshRenderer>();
    engine::FrameLoop::Step();
    EXPECT_EQ(part.propertyBlock.GetColor(UnitCardLock::kCrystalColor), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(part.propertyBlock.GetFloat(UnitCardLock::kLockedEnd), lock.fogEnd->Position().z);
    EXPECT_FLOAT_EQ(part.propertyBlock.GetFloat(UnitCardLock::kLockedTop), lock.fogTop->Position().y);
    EXPECT_TRUE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOn));

    // The summon opens it: the crystal goes and the model is let go.
    lock.UpdateUnlocked(true);
    EXPECT_FALSE(lock.lockedForeground->IsEnabled());
    EXPECT_FALSE(lock.backgroundGlow->IsEnabled());
    EXPECT_FALSE(lock.backgroundGroundGlow->IsEnabled());
    EXPECT_EQ(lock.backgroundGlow->color, Color(0, 0, 1, 1));
    EXPECT_EQ(lock.backgroundGlow->GetNode().LocalScale(), Vector3(1, 2, 0));
    EXPECT_FALSE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOn));
    EXPECT_TRUE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOff));
    engine::FrameLoop::Step();
    EXPECT_FALSE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOn)) << "an open crystal freezes nothing";
}

}  // namespace
}  // namespace grix
