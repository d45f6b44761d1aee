/*
 * Checks how a Materials component swaps and animates the materials of its renderers. Model
 * registers a shader, two materials and a model document, and returns a fresh instance; ChangeMat
 * then starts the swap at an index, and stepping the frame loop carries it forward. The tests
 * watch the "_Dissolve" value of a renderer's shared material, which tells them both how far a
 * transition is and which material is on.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/effects/Materials.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

/// Two renderers of a material with a "_Dissolve" value, and the swaps written as XML items.
Materials& Model(const std::string& swaps) {
    // The value starts at 0 in dissolve.json and is 0.75 in gold.json, so reading "_Dissolve" is
    // enough to tell the two materials apart.
    Assets::AddFile("fade/dissolve.shader", "#pragma property float _Dissolve 0\nvec4 Shade() { return vColor; }\n");
    Assets::AddFile("fade/dissolve.json", R"({"$type": "Material", "shader": "fade/dissolve.shader"})");
    Assets::AddFile("fade/gold.json", R"({"$type": "Material", "shader": "fade/dissolve.shader",
        "floats": {"_Dissolve": 0.75}})");
    Assets::AddFile("fade/model.xml", R"(<Materials renderers="#Body, #Head"><materials>)" + swaps + R"(</materials>
        <MeshRenderer name="Body" mesh="builtin:cube" material="fade/dissolve.json"/>
        <MeshRenderer name="Head" mesh="builtin:cube" material="fade/dissolve.json"/></Materials>)");
    return engine::Instantiate(Required(Assets::Load<Materials>("fade/model.xml")));
}

// Reads the material the renderer holds at this moment, so it keeps working after a swap has put
// on another one. The renderer's name must exist in the model.
float Dissolve(const Materials& model, std::string_view renderer) {
    auto* found = model.GetNode().FindDescendant(renderer)->GetComponent<engine::MeshRenderer>();
    return found->SharedMaterial()->GetFloat("_Dissolve");
}

TEST(Materials, EasesEachStepFromThePreviousValue) {
    Materials& model = Model(R"(<item transitionDuration="1">
        <materialProperties><item materialProperty="_Dissolve" sourceValue="0" targetValue="1"/></materialProperties>
        </item>)");

    model.ChangeMat(0, 0);
    std::vector<float> seen;
    // The value is recorded before each step, so seen[0] is what ChangeMat itself set and seen[1]
    // is the value after 0.1 seconds.
    for (int frame = 0; frame < 12; ++frame) {
        seen.push_back(Dissolve(model, "Body"));
        FrameLoop::Step(0.1f);
    }
    EXPECT_NEAR(seen[0], 0, 1e-6);
    // Each step eases from the value reached so far, not from the source. At 0.1 the smooth step
    // is 0.028; at 0.2 it is 0.104, applied to what is left: 0.028 + 0.972 * 0.104 = 0.129. Easing
    // from the source would give 0.104.
    EXPECT_NEAR(seen[1], 0.028f, 1e-3);
    EXPECT_NEAR(seen[2], 0.129f, 1e-3);
    // Eleven steps have passed by the last reading, more than the duration of 1, and the value is
    // close to the target but still below it.
    EXPECT_LT(seen.back(), 1);
    EXPECT_GT(seen.back(), 0.9f);
    EXPECT_EQ(Dissolve(model, "Head"), seen.back());
}

TEST(Materials, PutsOnTheStartAndEndMaterialsOfOneRenderer) {
    // The second swap is limited to renderer 1, which is Head in the order of the renderers
    // attribute. Its property is held at 0.5, so a reading of 0.75 can come only from the end
    // material.
    Materials& model =
        Model(R"(<item/><item useOnlyRenderer="true" useRenderer="1" switchToMaterialAtEnd="fade/gold.json">
        <materialProperties><item materialProperty="_Dissolve" sourceValue="0.5" targetValue="0.5"/>
        </materialProperties></item>)");
    model.ChangeMat(0, 1);
    FrameLoop::Step();

    EXPECT_EQ(Dissolve(model, "Head"), 0.75f) << "a duration of 0 puts the end material on at once";
    EXPECT_EQ(Dissolve(model, "Body"), 0);
}

TEST(Materials, WarnsOfASwapThatDoesNotExist) {
    Materials& model = Model("<item/><item/><item/>");
    // One index lies above the range and one below it. The limit in the message is the number of
    // swaps, here 3.
    for (const int index : {5, -1}) {
        TestLog::AllowErrors("dont exist");
        model.ChangeMat(0.2f, index);
        EXPECT_TRUE(TestLog::Contains(
            fmt::format("Material {} dont exist on SceneNode: {}. Limit is 3.", index, model.GetNode().Name())));
    }
}

TEST(Materials, SetMaterialsReplacesOnlyWhatItIsGiven) {
    Materials& model = Model(R"(<item switchToMaterialAtEnd="fade/gold.json"/>)");
    const auto start = std::make_shared<engine::Material>();
    // A null material means "leave this one alone": the start material is replaced, and the end
    // material from the XML stays.
    Materials::SetMaterials(&model.GetNode(), start, nullptr);
    EXPECT_EQ(model.materials[0].switchToMaterialAtStart, start);
    EXPECT_NE(model.materials[0].switchToMaterialAtEnd, nullptr);
}

}  // namespace
}  // namespace grix
