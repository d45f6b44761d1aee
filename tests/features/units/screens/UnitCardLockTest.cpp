/*
 * Checks the crystal that covers a locked unit, first on a lock built from a small XML scene and
 * then on a whole card loaded from its asset. Init picks the crystal and the colours from the
 * unit's element, a pass at the end of the frame freezes the model that stands in the container,
 * and UpdateUnlocked undoes both. The card's test goes one level up: its Init sets a lock over the
 * card's own unit view and a plate for the unit's start rank, and a repeated Init must not pile
 * them up.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "features/units/screens/UnitCardDiscoverable.h"
#include "features/units/screens/UnitCardLock.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {
namespace {

// The markers carry different numbers so that a mixed-up reference shows: start and end differ in
// z, bottom and top in y. A glow scale of 3 is expected as (3, 3, 0) and one of 1 2 as (1, 2, 0).
// Model stands outside the lock, so the container has to be found across the scene.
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
    // A red unit swaps the mesh: the scene gives the crystal a cube, and redCrystal is the sphere.
    EXPECT_EQ(lock.lockedForeground->mesh, lock.redCrystal);
    EXPECT_EQ(lock.backgroundGlow->color, Color(1, 0, 0, 1));
    EXPECT_EQ(lock.backgroundGlow->GetNode().LocalScale(), Vector3(3, 3, 0));
    EXPECT_TRUE(lock.backgroundGroundGlow->IsEnabled());

    // A model that arrives after the crystal is frozen into it at the end of the frame.
    Node& model = *holder.FindDescendant("Model");
    // The part is added after Init, so a lock that froze its model just once, inside Init, would
    // miss it.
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
    // The colour goes from the element's red to the default blue, and the scale from locked to
    // unlocked, even though the glow is already switched off.
    EXPECT_EQ(lock.backgroundGlow->color, Color(0, 0, 1, 1));
    EXPECT_EQ(lock.backgroundGlow->GetNode().LocalScale(), Vector3(1, 2, 0));
    // No frame runs between UpdateUnlocked and this check, so the model must be released within
    // the call.
    EXPECT_FALSE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOn));
    EXPECT_TRUE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOff));
    engine::FrameLoop::Step();
    EXPECT_FALSE(part.SharedMaterial()->IsKeywordEnabled(UnitCardLock::kLockedOn)) << "an open crystal freezes nothing";
}

TEST(UnitCardDiscoverable, ShowsTheUnitFrozenOnThePlateOfItsFirstRank) {
    UiStage stage;
    const MenuSetup& setup = Required(engine::Assets::Load<MenuSetup>("ui/menu_setup.json"));
    auto& card = *stage.Show("ui/collection/unit_card_discoverable.xml").GetComponent<UnitCardDiscoverable>();
    UnitTypeConfig unit;
    unit.id = "unit_test";
    unit.element = UnitElement::GREEN;
    unit.startRank = 2;

    card.Init(&unit, "discoverable-test", setup, false, true);

    ASSERT_NE(card.GetLock(), nullptr);
    EXPECT_FALSE(card.GetLock()->IsUnlocked());
    EXPECT_EQ(card.GetLock()->unitContainer.Get(), card.unitView->unitModelRoot.Get());
    const auto plates = card.basePlateLocator->GetComponentsInChildren<UnitCardBasePlate>();
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0]->ShownRank(), 2);
    EXPECT_FALSE(card.nameText->GetNode().IsActive());
    EXPECT_EQ(card.unitGroup->LocalScale(), Vector3(UnitCardDiscoverable::kSmallUnitsScale));
    for (const auto& ornament : card.ornaments) {
        EXPECT_FALSE(ornament->GetNode().IsActive());
    }

    // Again for another unit: one crystal, one plate.
    unit.startRank = 0;
    // The last two flags are swapped against the first call and the name follows, while the counts
    // of 1 show that the second Init leaves no second lock or plate behind.
    card.Init(&unit, "discoverable-test", setup, true, false);
    EXPECT_EQ(card.GetNode().GetComponentsInChildren<UnitCardLock>().size(), 1u);
    EXPECT_EQ(card.basePlateLocator->GetComponentsInChildren<UnitCardBasePlate>().size(), 1u);
    EXPECT_TRUE(card.nameText->GetNode().IsActive());
}

}  // namespace
}  // namespace grix
