/*
 * Checks by the drawn pixels that a skinned glTF model loads, follows its bones and is left out of
 * the frame when its pose is out of view, and that damaged references make the load fail. The
 * fixture puts the binary buffer in place; a test then adds the glTF text that points into it,
 * loads it and instantiates the result. The byte offsets in that text and the layout of the buffer
 * struct have to change together.
 */
#include "base/Strings.h"
#include "engine/render/StageTest.h"
#include "engine/render/components/MeshRenderer.h"
#include "support/TestLog.h"

namespace grix::engine {
namespace {

/// A red square from (0, 0) to (2, 2) whose top edge hangs half on each of two bones.
constexpr std::string_view kFlag = R"({
    "asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}],
    "nodes": [{"name": "Cloth", "mesh": 0, "skin": 0}, {"name": "Base", "children": [2]},
              {"name": "Tip", "translation": [0, 0, 3]}],
    "skins": [{"joints": [1, 2]}],
    "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}, "extensions": {"KHR_materials_unlit": {}}}],
    "meshes": [{"name": "Square", "primitives": [
        {"attributes": {"POSITION": 0, "WEIGHTS_0": 1, "JOINTS_0": 2}, "indices": 3, "material": 0}]}],
    "buffers": [{"uri": "flag.bin", "byteLength": 134}], "bufferViews": [{"buffer": 0, "byteLength": 134}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC4"},
                  {"bufferView": 0, "byteOffset": 112, "componentType": 5121, "count": 4, "type": "VEC4"},
                  {"bufferView": 0, "byteOffset": 128, "componentType": 5121, "count": 6, "type": "SCALAR"}]})";

class ModelTest : public StageTest {
protected:
    ModelTest() {
        // The offsets in kFlag follow from this layout: the positions end at byte 48, the weights
        // at 112, the joints at 128 and the indices at 134. The length is passed as 134 because
        // sizeof would add the padding that rounds the struct up to 136.
        const struct {
            float positions[12] = {0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0};
            float weights[16] = {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0};
            char joints[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0};
            char indices[6] = {0, 1, 2, 0, 2, 3};
        } buffer;
        Assets::AddFile("models/flag.bin", std::string(reinterpret_cast<const char*>(&buffer), 134));
    }
};

TEST_F(ModelTest, AnInstanceFacesTheViewerAndFollowsItsOwnBones) {
    Assets::AddFile("models/flag.gltf", std::string(kFlag));
    Node& flag = Instantiate(Required(Assets::Load<Node>("models/flag.gltf")));
    flag.SetPosition({1, 1, 0});
    Node& tip = Required(flag.FindDescendant("Tip"));
    // Loading turns the z axis round: the file's 3 becomes -3.
    EXPECT_EQ(tip.LocalPosition(), Vector3(0, 0, -3));
    EXPECT_EQ(Pixels::Count(Pixels::Capture(), Color::Red()), 20 * 20);

    // The top edge hangs half on Tip, so 6 units lift it by 3, from y 1 + 2 = 3 to 6. The ink then
    // runs from pixel 10 to 60, a height of 50.
    tip.SetLocalPosition({0, 6, 0});
    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{10, 10, 20, 50}));
    EXPECT_EQ(LoadShared<Mesh>("models/flag.gltf#Square"), flag.GetComponentInChildren<MeshRenderer>()->mesh);
}

TEST_F(ModelTest, ASkinnedMeshIsSkippedOutOfViewByItsPoseWhichIsBakedAgainOnlyWhenABoneMoves) {
    Assets::AddFile("models/flag.gltf", std::string(kFlag));
    Node& flag = Instantiate(Required(Assets::Load<Node>("models/flag.gltf")));
    SkinnedMeshRenderer& cloth = Required(flag.GetComponentInChildren<SkinnedMeshRenderer>());
    Node& tip = Required(flag.FindDescendant("Tip"));
    flag.SetPosition({1, 1, 0});
    Pixels::Capture();
    const std::uint64_t baked = Required(cloth.ShownMesh()).Version();
    Pixels::Capture();
    EXPECT_EQ(Required(cloth.ShownMesh()).Version(), baked) << "a still pose was baked again";

    // Below the view the flag is not drawn, until its tip rises into view and the top edge with it.
    flag.SetPosition({1, -4, 0});
    EXPECT_EQ(Pixels::Count(Pixels::Capture(), Color::Red()), 0);
    EXPECT_EQ(Display::LastFrame().drawCalls, 0);
    // The flag spans y -4 to -2 until half of the 6 units lifts its top edge to 1, which shows ten
    // rows of pixels. Bounds of the unposed mesh would still leave it undrawn.
    tip.SetLocalPosition({0, 6, 0});
    EXPECT_EQ(Pixels::InkBounds(Pixels::Capture(), Color::Black()), (Rect{10, 0, 20, 10}));
    EXPECT_NE(Required(cloth.ShownMesh()).Version(), baked);
}

TEST_F(ModelTest, IndicesThatLeadNowhereAreRefused) {
    // In turn: 600 indices run past the 134 bytes; offset 12 reads the bytes of the float 2.0 as
    // indices, among them 64 where there are 4 vertices; node 1 becomes its own child; joint 9
    // names no node; the buffer's path climbs out of its folder. The first text of a pair must
    // occur in kFlag exactly, or the file stays sound and loads.
    const std::pair<const char*, const char*> damages[] = {{R"("count": 6)", R"("count": 600)"},
                                                           {R"("byteOffset": 128)", R"("byteOffset": 12)"},
                                                           {R"("children": [2])", R"("children": [1])"},
                                                           {R"("joints": [1, 2])", R"("joints": [1, 9])"},
                                                           {"flag.bin", "../../etc/passwd"}};
    TestLog::ExpectError("models/flag.gltf");
    for (const auto& [sound, damaged] : damages) {
        Assets::AddFile("models/flag.gltf", Replace(kFlag, sound, damaged));
        EXPECT_EQ(Assets::Load<Node>("models/flag.gltf"), nullptr) << damaged;
    }
}

}  // namespace
}  // namespace grix::engine
