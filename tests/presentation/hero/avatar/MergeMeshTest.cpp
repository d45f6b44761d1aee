/*
 * Checks how skinned quads on a small bone chain are merged into one mesh with one skeleton. A
 * test makes its quads, lets a SkeletonCreator build the bones under `merged`, and then, where a
 * mesh is wanted, gives the map from bone name hash to bone to a SkinnedMeshCombiner;
 * CreateSkeleton therefore has to run before the combiner is made. The expected numbers follow
 * from the fixed shape of a quad, four vertices and six indices per submesh, so a change to that
 * shape changes the expectations too.
 */
#include <gtest/gtest.h>

#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Node.h"
#include "presentation/hero/avatar/MergeMesh.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using engine::Mesh;
using engine::SkinnedMeshRenderer;

/// A chain of bones "top" > "root" > "spine" > "arm" at heights 0 to 3, and skinned quads on chosen bones of it.
class MergeMeshTest : public testing::Test {
protected:
    MergeMeshTest() {
        Node* parent = &rig;
        for (const char* name : {"top", "root", "spine", "arm"}) {
            Node& bone = Node::Create(name, parent);
            // Positions are local and add up along the chain: "top" stays at 0 and the other three
            // add 1 each, which puts "arm" at 3.
            bone.SetLocalPosition({0, parent == &rig ? 0.0f : 1.0f, 0});
            bones.emplace_back(&bone);
            parent = &bone;
        }
    }

    /// Two triangles per submesh, every vertex on the first bone; each bind pose is the bone's number.
    SkinnedMeshRenderer& Quad(const std::vector<int>& boneNumbers, int submeshes,
                              const std::vector<std::shared_ptr<engine::Material>>& materials) {
        auto mesh = std::make_shared<Mesh>("quad");
        std::vector<engine::Vertex> vertices(4);
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            vertices[i].position = {uvs[i].x, uvs[i].y, 0};
            vertices[i].uv = uvs[i];
        }
        mesh->SetVertices(vertices);
        for (int submesh = 0; submesh < submeshes; ++submesh) {
            mesh->SetTriangles({0, 1, 2, 0, 2, 3}, submesh);
        }
        // These indexes count within the renderer's own `bones`, not the fixture's, so index 0
        // means the first entry of `boneNumbers`. The merge has to translate them.
        mesh->boneWeights.assign(4, engine::BoneWeight{{0, 0, 0, 0}, {1, 0, 0, 0}});
        auto& renderer = Node::Create("Quad", &rig).AddComponent<SkinnedMeshRenderer>();
        for (const int number : boneNumbers) {
            renderer.bones.emplace_back(bones[number].Get());
            // The pose is the index plus one, so that it tells which bone it belongs to: "spine",
            // index 2, gets Matrix4(3) and "arm", index 3, gets Matrix4(4).
            mesh->bindPoses.push_back(engine::Matrix4(static_cast<float>(number + 1)));
        }
        renderer.mesh = mesh;
        renderer.materials = materials;
        return renderer;
    }

    Node& rig = Node::Create("Rig");
    Node& merged = Node::Create("Merged");
    std::vector<Ref<Node>> bones;
    std::shared_ptr<engine::Material> red = std::make_shared<engine::Material>();
    std::shared_ptr<engine::Material> blue = std::make_shared<engine::Material>();
};

TEST_F(MergeMeshTest, TheSkeletonHoldsEachNamedBoneOnceAndStopsAtTheChainRoot) {
    SkinnedMeshRenderer& first = Quad({2, 3}, 1, {red});
    SkinnedMeshRenderer& second = Quad({3}, 1, {red});
    SkeletonCreator skeleton({&first, &second}, merged, "root");
    skeleton.CreateSkeleton();

    // "root", "spine" and "arm": the quads name "arm" twice, and "root" is there although no quad
    // lists it, because the chain is followed up to it.
    ASSERT_EQ(skeleton.BoneNameHashToBone().size(), 3u);
    EXPECT_EQ(skeleton.BoneNameHashToBone().count(BoneNameHash("top")), 0u);
    Node* root = skeleton.GetRootBone();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), &merged);
    Node* arm = skeleton.BoneNameHashToBone().at(BoneNameHash("arm")).Get();
    EXPECT_EQ(arm->Parent()->Name(), "spine");
    // "top" stood at height 0, so leaving it out does not move the others: 1 for "root", 2 for
    // "spine", 3 for "arm".
    EXPECT_EQ(arm->Position(), Vector3(0, 3, 0));
}

TEST_F(MergeMeshTest, SharedBonesMergeWithTheFirstBindPoseAndSharedMaterialsIntoOneSubmesh) {
    SkinnedMeshRenderer& first = Quad({2, 3}, 1, {red});
    SkinnedMeshRenderer& second = Quad({3, 1}, 2, {blue, red});
    SkeletonCreator skeleton({&first, &second}, merged, "root");
    skeleton.CreateSkeleton();
    // Without rectangles and layouts the submeshes are grouped by material. The last argument has
    // one list of dropped triangles per quad, both empty here.
    MergeMesh::SkinnedMeshCombiner combiner({&first, &second}, merged, skeleton.BoneNameHashToBone(), nullptr, nullptr,
                                            {{}, {}});
    SkinnedMeshRenderer& result = combiner.Combine();

    EXPECT_FALSE(first.GetNode().IsActive());
    EXPECT_EQ(result.GetNode().Name(), "MergedMesh");
    // "spine" and "arm" come from the first quad and "root" from the second, whose "arm" is
    // already there.
    ASSERT_EQ(result.bones.size(), 3u);
    EXPECT_EQ(result.bones[1]->Name(), "arm");
    // "arm" came first from the first quad, whose bind pose for it is 4.
    EXPECT_EQ(result.mesh->bindPoses[1], engine::Matrix4(4));
    EXPECT_EQ(result.mesh->boneWeights[4].bones[0], 1);  // the second quad's bone 0 is "arm"
    EXPECT_EQ(result.mesh->VertexCount(), 8);
    ASSERT_EQ(result.mesh->SubmeshCount(), 2);
    // Materials stand in the order in which they are first met, so the red one of the second quad
    // joins submesh 0.
    EXPECT_EQ(combiner.Materials(), (std::vector{red, blue}));
    EXPECT_EQ(result.mesh->Triangles(0).size(), 12u);  // the first quad and the second's second submesh
    EXPECT_EQ(result.mesh->Triangles(1).size(), 6u);
    // The second quad's indices are moved up by the four vertices of the first, so its 0 becomes
    // 4.
    EXPECT_EQ(result.mesh->Triangles(1)[0], 4u);
}

TEST_F(MergeMeshTest, AtlasRectanglesMoveCoordinatesAndDroppedTrianglesStayAsZeros) {
    SkinnedMeshRenderer& first = Quad({2}, 1, {red});
    SkinnedMeshRenderer& second = Quad({2}, 2, {blue});
    red->SetFloat("_Frequency", 3);
    SkeletonCreator skeleton({&first, &second}, merged, "root");
    skeleton.CreateSkeleton();
    const std::vector<MergeMesh::UvTransform> rectangles{{{0.25f, 0.5f}, {0.25f, 0.5f}}, {{0.5f, 0.5f}, {0, 0}}};
    const std::vector<TexcoordLayout> layouts{{{EncodedPropertyDesc::Float("_Frequency", 7)}}};
    // Ordinal 2 is the first triangle of the second quad's second submesh.
    MergeMesh::SkinnedMeshCombiner combiner({&first, &second}, merged, skeleton.BoneNameHashToBone(), &rectangles,
                                            &layouts, {{}, {2}});
    SkinnedMeshRenderer& result = combiner.Combine();

    ASSERT_EQ(result.mesh->SubmeshCount(), 1);
    EXPECT_EQ(result.materials.size(), 1u);
    const auto vertices = result.mesh->Vertices();
    // The corner (0, 0) lands on the rectangle's offset, and the corner (1, 1) on offset plus
    // size: 0.25 + 0.25 and 0.5 + 0.5.
    EXPECT_EQ(vertices[0].uv, Vector2(0.25f, 0.5f));
    EXPECT_EQ(vertices[2].uv, Vector2(0.5f, 1));
    EXPECT_EQ(vertices[2].uv2.x, 3);
    EXPECT_EQ(vertices[6].uv2.x, 7);  // the blue material has no "_Frequency"
    const auto triangles = result.mesh->Triangles(0);
    ASSERT_EQ(triangles.size(), 18u);
    // Six indices of the first quad and six of the second's first submesh come before the dropped
    // triangle, which therefore fills 12 to 14. Keeping its place leaves the total at 18.
    EXPECT_EQ(std::vector(triangles.begin() + 12, triangles.begin() + 15), (std::vector<std::uint32_t>{0, 0, 0}));
    EXPECT_EQ(triangles[15], 4u);
}

TEST_F(MergeMeshTest, RectanglesThatDoNotMatchTheMeshesAreLoggedAndLeftOut) {
    SkinnedMeshRenderer& first = Quad({2}, 1, {red});
    SkeletonCreator skeleton({&first}, merged, "root");
    skeleton.CreateSkeleton();
    const std::vector<MergeMesh::UvTransform> rectangles;
    // Announced before the combiner exists, so the error is expected whether making it or
    // combining logs it. No rectangles for one mesh is the mismatch.
    TestLog::ExpectError("uvTransforms.Count != skinRenderers.Count!");
    MergeMesh::SkinnedMeshCombiner combiner({&first}, merged, skeleton.BoneNameHashToBone(), &rectangles, nullptr,
                                            {{}});
    SkinnedMeshRenderer& result = combiner.Combine();
    EXPECT_EQ(result.mesh->Vertices()[2].uv, Vector2(1, 1));
    EXPECT_EQ(result.mesh->SubmeshCount(), 1);
}

}  // namespace
}  // namespace grix
