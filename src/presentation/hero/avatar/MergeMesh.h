#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Material;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace grix::engine

namespace grix {

/// Bones are told apart by their names alone; the maps of bones are keyed by this hash of the name.
int BoneNameHash(std::string_view name);

/// The merged skeleton's bones by the hash of their names.
using BoneMap = std::unordered_map<int, Ref<Node>>;

/// A material float property carried per vertex in the second texture coordinates.
struct EncodedPropertyDesc {
    std::string name;
    int size = 1;
    /// For a material without the property.
    float defaultFloatValue = 0;

    static EncodedPropertyDesc Float(std::string name, float defaultValue);
};

/// Up to four properties, packed in order into one four-component coordinate. The vertex format carries two texture
/// coordinates of two components each, so the first two of the four reach the mesh.
struct TexcoordLayout {
    std::vector<EncodedPropertyDesc> properties;
};

namespace MergeMesh {

/// A texture coordinate uv becomes uv × scale + offset.
struct UvTransform {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};

    UvTransform() = default;
    UvTransform(Vector2 scaleOfRect, Vector2 offsetOfRect) : offset(offsetOfRect), scale(scaleOfRect) {}

    Vector2 Apply(Vector2 uv) const { return uv * scale + offset; }
    void Describe(Archive& archive);
    bool operator==(const UvTransform&) const = default;
};

/// Merges skinned meshes into one, bound to a skeleton built beforehand (SkeletonCreator), optionally moving each
/// source's texture coordinates into its rectangle of an atlas, carrying material floats per vertex, and dropping the
/// triangles that other parts hide. Used once: constructed, combined, discarded.
class SkinnedMeshCombiner {
public:
    /// `deleteTriLists` holds one set of triangle ordinals for each source; the two optional lists may be null.
    SkinnedMeshCombiner(std::vector<engine::SkinnedMeshRenderer*> skinnedMeshRenderers, Node& mergedMeshContainer,
                        const BoneMap& boneNameHashToBone, const std::vector<UvTransform>* uvTransforms,
                        const std::vector<TexcoordLayout>* encodeTexcoordLayouts,
                        std::vector<std::set<int>> deleteTriLists);

    /// Hides the sources and returns the renderer of the new node "MergedMesh" under the container.
    engine::SkinnedMeshRenderer& Combine();

    bool MergesAllSubMeshes() const { return mergeAllSubMeshes; }
    const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return materials; }
    int OverallVertexCount() const { return overallVertexCount; }
    const std::shared_ptr<engine::Mesh>& CombinedMesh() const { return combinedMesh; }

private:
    void CreateCombinedMesh();
    void AccumulateMeshData();
    void WrangleBoneWeights();
    void EncodePropertiesIntoUvs();
    std::vector<std::uint32_t> CreateTriangleList() const;
    std::vector<std::vector<std::uint32_t>> CreatePerMaterialTriangleLists() const;
    int GetOverallTriangleIndexCount() const;
    /// Appends the triangles of one source submesh, with those to drop written as three zeros.
    void AppendTriangles(std::vector<std::uint32_t>& into, size_t source, int submesh) const;

    std::vector<engine::SkinnedMeshRenderer*> skinnedMeshRenderers;
    Node& mergedMeshContainer;
    const BoneMap& boneNameHashToBone;
    const std::vector<UvTransform>* uvTransforms;
    const std::vector<TexcoordLayout>* encodeTexcoordLayouts;
    std::vector<std::set<int>> deleteTriLists;
    bool mergeAllSubMeshes = false;
    std::vector<std::shared_ptr<engine::Material>> materials;
    int overallVertexCount = 0;
    std::shared_ptr<engine::Mesh> combinedMesh;
    /// Where each source's vertices start in the merged mesh.
    std::vector<std::uint32_t> vertexOffsets;
    /// For each source, the first triangle ordinal of each of its submeshes.
    std::vector<std::vector<int>> firstTriangleOfSubmesh;
    std::vector<Node*> mergedBoneList;
    std::vector<engine::Matrix4> mergedBindPoses;
};

}  // namespace MergeMesh

namespace MergeMeshUtil {

/// Writes one value for each vertex of the renderer's mesh into `uvs` from `uvStartIndex` on.
void EncodeMaterialPropertiesToTexcoord(const engine::SkinnedMeshRenderer& skinnedMeshRenderer,
                                        const TexcoordLayout& layout, std::vector<Vector4>& uvs, size_t uvStartIndex);
/// For each vertex, the submesh that uses it last; 0 for a vertex that none uses.
std::vector<int> CreateVertexToMaterialMapping(const engine::Mesh& mesh);

}  // namespace MergeMeshUtil

/// Builds one skeleton that holds every bone that any of the skinned meshes uses, from the bones up to the chain root.
class SkeletonCreator {
public:
    SkeletonCreator(std::vector<engine::SkinnedMeshRenderer*> skinRenderers, Node& creationRoot,
                    std::string chainRootName);

    void CreateSkeleton();

    const BoneMap& BoneNameHashToBone() const { return boneNameHashToBone; }
    /// The created bone named like the chain root; null when no source reached it.
    Node* GetRootBone() const;
    const std::vector<Ref<Node>>& Bones() const { return bones; }

private:
    void AddBone(Node& sourceBone);
    void ReparentBones();

    std::vector<engine::SkinnedMeshRenderer*> skinRenderers;
    Node& creationRoot;
    std::string chainRootName;
    std::vector<Ref<Node>> bones;
    BoneMap boneNameHashToBone;
    /// For each bone, its parent's name hash; -1 under the creation root.
    std::vector<int> bonesParentsHashes;
};

}  // namespace grix
