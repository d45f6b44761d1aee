/*
 * Checks the plate under a unit card, whose rank decides its glow, height, number, mesh and
 * effects, and the pool that lends such plates out. The plate tests build one from kPlate, a
 * layout with ranks 0 to 7, and call SetRank with different ranks and lock states. Glow is read
 * from the renderer's property block and compared with the shared material, the fixed base it is
 * worked out from. The pool test follows plates through prewarming, lending, release and reuse,
 * using a plate node as the blueprint.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/components/MeshRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/units/screens/UnitCardBasePlate.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

/// Eight ranks; the fourth and the last bring a rank effect of their own.
constexpr std::string_view kPlate = R"(
<UnitCardBasePlate name="Plate" rankBaseRenderer="#Stone" rankMeshFilter="#Stone" rankNumber="#Number"
                   unlockedIdleEffectLow="#Blueprints/Low" unlockedIdleEffectHigh="#Blueprints/High"
                   unlockedIdleEffectRankThreshhold="3" minHeightScale="1" maxHeightScale="3">
  <ranks>
    <item rankBaseMesh="builtin:cylinder" glowColor="#101010" glowPower="0.5"/>
    <item rankBaseMesh="builtin:cylinder" glowColor="#202020" glowPower="1"/>
    <item rankBaseMesh="builtin:cylinder" glowColor="#303030" glowPower="2"/>
    <item rankBaseMesh="builtin:cylinder" glowColor="#404040" glowPower="2" rankEffect="#Blueprints/Spark"/>
    <item rankBaseMesh="builtin:cylinder" glowColor="#505050" glowPower="2"/>
    <item rankBaseMesh="builtin:cylinder" glowColor="#606060" glowPower="2"/>
    <item rankBaseMesh="builtin:cylinder" glowColor="#707070" glowPower="2"/>
    <item rankBaseMesh="builtin:cube" glowColor="#ff8000" glowPower="3" rankEffect="#Blueprints/Spark"/>
  </ranks>
  <MeshRenderer name="Stone" mesh="builtin:cube" material="effects/materials/rank_plate.json" scale="2 1 2"/>
  <TextMesh name="Number" text="?"/>
  <Node name="Blueprints" active="false">
    <Node name="Low"/>
    <Node name="High"/>
    <Node name="Spark"/>
  </Node>
</UnitCardBasePlate>)";

// Looks at direct children only, so the originals under Blueprints are not counted, and skips
// nodes that are destroyed but still listed.
int ChildrenNamed(const Node& node, const std::string& prefix) {
    int count = 0;
    for (const Node* child : node.Children()) {
        count += child->Name().starts_with(prefix) && !child->IsDestroyed() ? 1 : 0;
    }
    return count;
}

TEST(UnitCardBasePlate, SettingARankAgainAndAgainNeverCompoundsTheGlowNorPilesUpEffects) {
    UiStage stage;
    auto& plate = *stage.ShowXml(kPlate).GetComponent<UnitCardBasePlate>();
    engine::MeshRenderer& stone = *plate.rankBaseRenderer;
    const auto material = stone.SharedMaterial();
    const float baseAlpha = material->GetFloat(UnitCardBasePlate::kAlphaIntensity);
    const float baseFlame = material->GetFloat(UnitCardBasePlate::kFlameIntensity);
    // With a base of 0 the doubled value would be 0 as well, and the comparisons below would prove
    // nothing.
    ASSERT_GT(baseFlame, 0);

    // Ranks 7 and 3 have glow powers 3 and 2. If each call multiplied the previous value, every
    // round would add a factor of 6; taken from the material, the result stays at twice the base.
    // Both ranks also bring a Spark, so leftovers would pile up.
    for (int round = 0; round < 5; ++round) {
        plate.SetRank(7, false);
        plate.SetRank(3, false);
    }
    engine::FrameLoop::Step();

    EXPECT_FLOAT_EQ(stone.propertyBlock.GetFloat(UnitCardBasePlate::kAlphaIntensity), baseAlpha * 2);
    EXPECT_FLOAT_EQ(stone.propertyBlock.GetFloat(UnitCardBasePlate::kFlameIntensity), baseFlame * 2);
    EXPECT_EQ(stone.propertyBlock.GetColor(UnitCardBasePlate::kColor).r, Color::Parse("#404040")->r);
    // The rank it shows, set again, stays as it stands.
    const Node* spark = plate.GetRankEffect();
    ASSERT_NE(spark, nullptr);
    plate.SetRank(3, false);
    EXPECT_EQ(plate.GetRankEffect(), spark);
    EXPECT_EQ(ChildrenNamed(plate.GetNode(), "Spark"), 1);
    // Rank 3 reaches the threshold of 3 and gets the High idle effect. Rank 2, set further down,
    // stays below it and gets Low.
    EXPECT_EQ(ChildrenNamed(plate.GetNode(), "High"), 1);
    EXPECT_EQ(ChildrenNamed(plate.GetNode(), "Low"), 0);

    // A locked plate is dark, and the rank without an effect of its own drops the last one's.
    plate.SetRank(2, true);
    engine::FrameLoop::Step();
    EXPECT_EQ(stone.propertyBlock.GetColor(UnitCardBasePlate::kColor), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(stone.propertyBlock.GetFloat(UnitCardBasePlate::kFlameIntensity), 0);
    EXPECT_EQ(ChildrenNamed(plate.GetNode(), "Spark"), 0);

    // Unlocked again, the glow starts from the material, not from the dark block.
    plate.SetRank(2, false);
    engine::FrameLoop::Step();
    // Rank 2 has glow power 2, hence twice the material's flame. Multiplying the 0 left by the
    // locked state would have kept the plate dark.
    EXPECT_FLOAT_EQ(stone.propertyBlock.GetFloat(UnitCardBasePlate::kFlameIntensity), baseFlame * 2);
    EXPECT_EQ(ChildrenNamed(plate.GetNode(), "Low"), 1);
    EXPECT_EQ(ChildrenNamed(plate.GetNode(), "High"), 0);
}

TEST(UnitCardBasePlate, TheRankSetsHeightNumberAndMesh) {
    UiStage stage;
    auto& plate = *stage.ShowXml(kPlate).GetComponent<UnitCardBasePlate>();
    const Node& stone = plate.rankBaseRenderer->GetNode();
    struct Case {
        int rank;
        int shown;
        float height;
        std::string number;
    };
    // Height runs evenly from 1 at rank 0 to 3 at rank 7, so rank 1 gives 1 + 2/7, about 1.29.
    // Ranks outside the table are clamped, 10 to 7 and -2 to 0, and rank 0 shows no number.
    for (const Case& c : {Case{10, 7, 3, "7"}, Case{0, 0, 1, ""}, Case{7, 7, 3, "7"}, Case{1, 1, 1 + 2.0f / 7, "1"},
                          Case{-2, 0, 1, ""}}) {
        plate.SetRank(c.rank, false);
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(plate.ShownRank(), c.shown);
        EXPECT_FLOAT_EQ(stone.LocalScale().y, c.height);
        // Only the height follows the rank; the width keeps the 2 set in the layout.
        EXPECT_FLOAT_EQ(stone.LocalScale().x, 2);
        EXPECT_EQ(plate.rankNumber->text, c.number);
    }
    // The loop ended on rank 0, whose mesh is a cylinder, so the cube of rank 7 has to come from
    // this call.
    plate.SetRank(7, false);
    EXPECT_EQ(plate.rankMeshFilter->mesh, plate.ranks[7].rankBaseMesh);
}

TEST(UnitCardBasePlatePool, HandsOutIdlePlatesAgainAtTheOriginOfTheirNewParent) {
    UiStage stage;
    Node& blueprint = stage.ShowXml(kPlate);
    // The blueprint is inactive, yet a plate taken from the pool must come out active.
    blueprint.SetActive(false);
    Node& holder = Node::Create("Holder", &stage.CanvasNode());

    UnitCardBasePlatePool::Prewarm(&blueprint, 1);
    EXPECT_EQ(UnitCardBasePlatePool::IdleCount(&blueprint), 1);
    UnitCardBasePlate* plate = UnitCardBasePlatePool::Get(&blueprint, &holder);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(UnitCardBasePlatePool::IdleCount(&blueprint), 0);
    EXPECT_EQ(plate->GetNode().Parent(), &holder);
    EXPECT_TRUE(plate->GetNode().IsActive());

    // The scale and the renderer are changed on purpose before release, to see that the next user
    // gets the plate with scale 1 and its renderer on.
    plate->GetNode().SetLocalScale(4);
    plate->rankBaseRenderer->SetEnabled(false);
    UnitCardBasePlatePool::Release(plate, &blueprint);
    // Releasing null is accepted and changes nothing for the plate released just before.
    UnitCardBasePlatePool::Release(nullptr, &blueprint);
    EXPECT_EQ(plate->GetNode().Parent(), UnitCardBasePlatePool::PoolRoot());
    EXPECT_FALSE(plate->GetNode().IsActive());
    EXPECT_EQ(UnitCardBasePlatePool::PoolRoot()->Name(), UnitCardBasePlatePool::kPoolRootName);

    UnitCardBasePlate* again = UnitCardBasePlatePool::Get(&blueprint, &holder);
    // The same plate comes back, so the idle one is reused and no new copy is made.
    EXPECT_EQ(again, plate);
    EXPECT_EQ(again->GetNode().LocalScale(), Vector3(1));
    EXPECT_TRUE(again->rankBaseRenderer->IsEnabled());

    // Given back before another, a plate is still handed out to whoever asks for it by name.
    UnitCardBasePlate* other = UnitCardBasePlatePool::Get(&blueprint, &holder);
    UnitCardBasePlatePool::Release(again, &blueprint);
    UnitCardBasePlatePool::Release(other, &blueprint);
    // The third argument names a preferred plate, which is handed out if it is idle. On the next
    // call it is already in use, so the same request falls back to the other idle plate.
    EXPECT_EQ(UnitCardBasePlatePool::Get(&blueprint, &holder, again), again);
    EXPECT_EQ(UnitCardBasePlatePool::Get(&blueprint, &holder, again), other);
    // The pool is not an object of this test, so both plates are given back before the end.
    UnitCardBasePlatePool::Release(again, &blueprint);
    UnitCardBasePlatePool::Release(other, &blueprint);
}

}  // namespace
}  // namespace grix
