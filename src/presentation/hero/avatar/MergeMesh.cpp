/*
 * Merges the skinned meshes of several renderers into one mesh on a new node, and builds a single
 * skeleton from the bones of such renderers. SkeletonCreator copies each bone name once and
 * indexes the copies by name hash; SkinnedMeshCombiner looks its bones up in a map keyed the same
 * way. Within a merge, vertices and weights are gathered first, source by source in the same
 * order, because triangles and encoded material values are placed by the vertex offsets recorded
 * then. The gathering uses static storage, so merges must not overlap.
 */
#include "presentation/hero/avatar/MergeMesh.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Node.h"

namespace grix {

int BoneNameHash(std::string_view name) {
    // FNV-1a, kept non-negative so that -1 can stand for "no parent".
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash & 0x7fffffffu);
}

EncodedPropertyDesc EncodedPropertyDesc::Float(std::string name, float defaultValue) {
    return {.name = std::move(name), .size = 1, .defaultFloatValue = defaultValue};
}

namespace MergeMesh {

void UvTransform::Describe(Archive& archive) {
    GRIX_FIELDS(archive, offset, scale);
}

namespace {

// The work storage of the merges. One merge runs at a time, on the main thread, so they share it and keep its capacity.
std::vector<engine::Vertex>& SharedVertices() {
    static std::vector<engine::Vertex> vertices;
    return vertices;
}

std::vector<engine::BoneWeight>& SharedBoneWeights() {
    static std::vector<engine::BoneWeight> weights;
    return weights;
}

// Counts whole triangles only: 7 indices give 2, and AppendTriangles carries the seventh index
// over separately.
int TriangleCount(const engine::Mesh& mesh, int submesh) {
    const auto count = static_cast<int>(mesh.Triangles(submesh).size());
    return count < 3 ? 0 : count / 3;
}

}  // namespace

// Giving UV transforms is what selects a merge into one submesh with one material; without them
// there is one submesh per distinct material. The transforms and layouts are held by pointer, so
// the caller must keep both vectors alive until Combine returns.
SkinnedMeshCombiner::SkinnedMeshCombiner(std::vector<engine::SkinnedMeshRenderer*> renderers, Node& container,
                                         const BoneMap& bones, const std::vector<UvTransform>* transforms,
                                         const std::vector<TexcoordLayout>* layouts,
                                         std::vector<std::set<int>> trianglesToDrop)
    : skinnedMeshRenderers(std::move(renderers)),
      mergedMeshContainer(container),
      boneNameHashToBone(bones),
      uvTransforms(transforms),
      encodeTexcoordLayouts(layouts),
      deleteTriLists(std::move(trianglesToDrop)),
      mergeAllSubMeshes(transforms != nullptr) {
    // One drop set per renderer, matched by index: with five renderers and two sets given, the
    // last three get empty sets and lose no triangles.
    deleteTriLists.resize(skinnedMeshRenderers.size());
}

// Hides the sources, builds the combined mesh, and hangs it on a new node under the container. The
// sources keep their meshes, which are still read after they are hidden.
engine::SkinnedMeshRenderer& SkinnedMeshCombiner::Combine() {
    if (uvTransforms != nullptr && uvTransforms->size() != skinnedMeshRenderers.size()) {
        GrixLogger::LogError("uvTransforms.Count != skinRenderers.Count! uvTransforms: {}/skinnedMeshRenderers: {} ",
                             uvTransforms->size(), skinnedMeshRenderers.size());
        // Transforms are matched to renderers by index, so a list of the wrong length is dropped
        // whole and the UVs stay as they were. The merge still makes a single submesh, because
        // mergeAllSubMeshes was set in the constructor.
        uvTransforms = nullptr;
    }
    for (engine::SkinnedMeshRenderer* source : skinnedMeshRenderers) {
        source->GetNode().SetActive(false);
    }

    CreateCombinedMesh();

    Node& node = Node::Create("MergedMesh", &mergedMeshContainer);
    node.SetLocalPosition({0, 0, 0});
    node.SetLocalRotation(Quaternion(1, 0, 0, 0));
    node.SetLocalScale(1);
    auto& renderer = node.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = combinedMesh;
    renderer.materials.clear();
    if (mergeAllSubMeshes) {
        // A single submesh can draw with one material only, so the first one found stands for all.
        renderer.materials.push_back(materials.empty() ? nullptr : materials.front());
    } else {
        renderer.materials = materials;
    }
    std::vector<Ref<Node>> mergedBones;
    mergedBones.reserve(mergedBoneList.size());
    // Null bones are kept as entries, because the bone weights refer to positions in this list.
    for (Node* bone : mergedBoneList) {
        mergedBones.emplace_back(bone);
    }
    renderer.bones = std::move(mergedBones);
    return renderer;
}

// The order matters: the material list fixes the submesh numbering, and AccumulateMeshData records
// the offsets that the UV encoding and the triangle lists rely on.
void SkinnedMeshCombiner::CreateCombinedMesh() {
    materials.clear();
    for (const engine::SkinnedMeshRenderer* source : skinnedMeshRenderers) {
        const int submeshes = source->mesh != nullptr ? source->mesh->SubmeshCount() : 0;
        for (int submesh = 0; submesh < submeshes; ++submesh) {
            std::shared_ptr<engine::Material> material = source->SharedMaterial(submesh);
            // A linear search keeps the materials in order of first use and lists each once, so
            // sources that share a material end up in the same submesh.
            if (std::ranges::find(materials, material) == materials.end()) {
                materials.push_back(std::move(material));
            }
        }
    }

    overallVertexCount = 0;
    for (const engine::SkinnedMeshRenderer* source : skinnedMeshRenderers) {
        overallVertexCount += source->mesh != nullptr ? source->mesh->VertexCount() : 0;
    }
    // Clearing is required, as the storage still holds the previous merge; reserving the full
    // count avoids growth while appending.
    SharedVertices().clear();
    SharedVertices().reserve(overallVertexCount);
    SharedBoneWeights().clear();
    SharedBoneWeights().reserve(overallVertexCount);
    mergedBoneList.clear();
    mergedBindPoses.clear();

    AccumulateMeshData();
    WrangleBoneWeights();

    combinedMesh = std::make_shared<engine::Mesh>("Combined Mesh");
    combinedMesh->SetVertices(SharedVertices());
    combinedMesh->boneWeights = SharedBoneWeights();
    combinedMesh->bindPoses = mergedBindPoses;
    if (encodeTexcoordLayouts != nullptr) {
        EncodePropertiesIntoUvs();
    }
    if (mergeAllSubMeshes) {
        combinedMesh->SetTriangles(CreateTriangleList(), 0);
    } else {
        std::vector<std::vector<std::uint32_t>> lists = CreatePerMaterialTriangleLists();
        for (size_t submesh = 0; submesh < lists.size(); ++submesh) {
            combinedMesh->SetTriangles(std::move(lists[submesh]), static_cast<int>(submesh));
        }
    }
}

// Appends the vertices of the sources and records where each source starts. With meshes of 100 and
// 50 vertices the offsets are 0 and 100, so index 7 of the second mesh becomes 107.
void SkinnedMeshCombiner::AccumulateMeshData() {
    vertexOffsets.clear();
    firstTriangleOfSubmesh.clear();
    std::uint32_t offset = 0;
    for (size_t k = 0; k < skinnedMeshRenderers.size(); ++k) {
        vertexOffsets.push_back(offset);
        const engine::Mesh* mesh = skinnedMeshRenderers[k]->mesh.get();
        // The offset and this list are added even for a source without a mesh, so that both stay
        // aligned with the renderer index.
        std::vector<int>& firsts = firstTriangleOfSubmesh.emplace_back();
        if (mesh == nullptr) {
            continue;
        }
        int ordinal = 0;
        for (int submesh = 0; submesh < mesh->SubmeshCount(); ++submesh) {
            firsts.push_back(ordinal);
            // Ordinals run on across submeshes, as the drop sets expect: after a submesh of 10
            // triangles, the next one starts at 10.
            ordinal += TriangleCount(*mesh, submesh);
        }
        for (const engine::Vertex& source : mesh->Vertices()) {
            engine::Vertex vertex = source;
            if (uvTransforms != nullptr) {
                vertex.uv = (*uvTransforms)[k].Apply(vertex.uv);
            }
            // The second UV set of the sources is not carried over; EncodePropertiesIntoUvs fills
            // it when layouts are given.
            vertex.uv2 = {0, 0};
            SharedVertices().push_back(vertex);
        }
        offset += static_cast<std::uint32_t>(mesh->VertexCount());
    }
}

// Gives each bone name one index in the merged list and rewrites the weights to match. If the
// first source has bones hip and spine and the second spine and head, the merged list is hip,
// spine, head, and a weight on bone 1 of the second source moves to 2.
void SkinnedMeshCombiner::WrangleBoneWeights() {
    std::unordered_map<int, int> mergedIndexOfHash;
    for (const engine::SkinnedMeshRenderer* source : skinnedMeshRenderers) {
        const engine::Mesh* mesh = source->mesh.get();
        if (mesh == nullptr) {
            continue;
        }
        // Null source bones keep the initial 0, so weights on them fall to the first merged bone.
        std::vector<int> toMerged(source->bones.size(), 0);
        for (size_t bone = 0; bone < source->bones.size(); ++bone) {
            if (source->bones[bone] == nullptr) {
                continue;
            }
            const int hash = BoneNameHash(source->bones[bone]->Name());
            auto known = mergedIndexOfHash.find(hash);
            if (known == mergedIndexOfHash.end()) {
                const auto found = boneNameHashToBone.find(hash);
                // A name that the map lacks still takes a place, with a null node, so that bones
                // and bind poses stay the same length.
                mergedBoneList.push_back(found != boneNameHashToBone.end() ? found->second.Get() : nullptr);
                // The first source to use a bone supplies its bind pose, and later sources share
                // it. Identity stands in when the source has fewer poses than bones.
                mergedBindPoses.push_back(bone < mesh->bindPoses.size() ? mesh->bindPoses[bone] : engine::Matrix4(1));
                known = mergedIndexOfHash.emplace(hash, static_cast<int>(mergedBoneList.size()) - 1).first;
            }
            toMerged[bone] = known->second;
        }
        for (int vertex = 0; vertex < mesh->VertexCount(); ++vertex) {
            // A vertex without a stored weight gets a default one: exactly one weight per vertex
            // must be added, or the weights of all later vertices would shift.
            engine::BoneWeight weight =
                vertex < std::ssize(mesh->boneWeights) ? mesh->boneWeights[vertex] : engine::BoneWeight{};
            for (int& bone : weight.bones) {
                bone = bone >= 0 && bone < std::ssize(toMerged) ? toMerged[bone] : 0;
            }
            SharedBoneWeights().push_back(weight);
        }
    }
}

// Writes material values into the second UV set, so that surfaces merged under one material can
// still differ in them. Only the first layout is used; further ones bring a warning.
void SkinnedMeshCombiner::EncodePropertiesIntoUvs() {
    if (encodeTexcoordLayouts->empty()) {
        GrixLogger::LogWarning("Only supporting one texcoord for encoding");
        return;
    }
    if (encodeTexcoordLayouts->size() != 1) {
        GrixLogger::LogWarning("Only supporting one texcoord for encoding");
    }
    const TexcoordLayout& layout = encodeTexcoordLayouts->front();
    std::vector<Vector4> values(overallVertexCount, Vector4(0));
    for (size_t k = 0; k < skinnedMeshRenderers.size(); ++k) {
        if (skinnedMeshRenderers[k]->mesh != nullptr) {
            // The recorded offset puts the values of each source beside its own vertices.
            MergeMeshUtil::EncodeMaterialPropertiesToTexcoord(*skinnedMeshRenderers[k], layout, values,
                                                              vertexOffsets[k]);
        }
    }
    std::vector<Vector2> uv2s;
    uv2s.reserve(values.size());
    for (const Vector4& value : values) {
        // A UV holds two floats, so only the first two properties of the layout reach the mesh.
        uv2s.emplace_back(value.x, value.y);
    }
    combinedMesh->SetUv2s(uv2s);
}

// Copies one submesh of a source, shifting its indices to where the vertices of that source begin
// in the combined mesh. The offsets from AccumulateMeshData must be in place.
void SkinnedMeshCombiner::AppendTriangles(std::vector<std::uint32_t>& into, size_t source, int submesh) const {
    const engine::Mesh& mesh = *skinnedMeshRenderers[source]->mesh;
    const std::span<const std::uint32_t> indices = mesh.Triangles(submesh);
    const std::set<int>& dropped = deleteTriLists[source];
    const std::uint32_t offset = vertexOffsets[source];
    const int first = firstTriangleOfSubmesh[source][submesh];
    const int triangles = TriangleCount(mesh, submesh);
    for (int triangle = 0; triangle < triangles; ++triangle) {
        // The set holds ordinals over the whole source mesh: with a first ordinal of 10, triangle
        // 2 of this submesh is dropped when the set contains 12.
        const bool drop = !dropped.empty() && dropped.contains(first + triangle);
        for (int corner = 0; corner < 3; ++corner) {
            // A dropped triangle becomes 0, 0, 0, which has no area and draws nothing, while the
            // index count stays unchanged.
            into.push_back(drop ? 0 : indices[triangle * 3 + corner] + offset);
        }
    }
    // Indices past the last whole triangle are kept as they are, so that the sizes match the sources.
    for (size_t rest = static_cast<size_t>(triangles) * 3; rest < indices.size(); ++rest) {
        into.push_back(indices[rest] + offset);
    }
}

// Exact even with dropped triangles, as those keep their three indices.
int SkinnedMeshCombiner::GetOverallTriangleIndexCount() const {
    int count = 0;
    for (const engine::SkinnedMeshRenderer* source : skinnedMeshRenderers) {
        if (source->mesh != nullptr) {
            for (int submesh = 0; submesh < source->mesh->SubmeshCount(); ++submesh) {
                count += static_cast<int>(source->mesh->Triangles(submesh).size());
            }
        }
    }
    return count;
}

std::vector<std::uint32_t> SkinnedMeshCombiner::CreateTriangleList() const {
    std::vector<std::uint32_t> triangles;
    triangles.reserve(GetOverallTriangleIndexCount());
    for (size_t source = 0; source < skinnedMeshRenderers.size(); ++source) {
        if (skinnedMeshRenderers[source]->mesh != nullptr) {
            for (int submesh = 0; submesh < skinnedMeshRenderers[source]->mesh->SubmeshCount(); ++submesh) {
                AppendTriangles(triangles, source, submesh);
            }
        }
    }
    return triangles;
}

// List i belongs to material i, which is the order in which Combine hands the materials to the
// renderer.
std::vector<std::vector<std::uint32_t>> SkinnedMeshCombiner::CreatePerMaterialTriangleLists() const {
    std::vector<std::vector<std::uint32_t>> lists(materials.size());
    for (size_t source = 0; source < skinnedMeshRenderers.size(); ++source) {
        const engine::SkinnedMeshRenderer& renderer = *skinnedMeshRenderers[source];
        if (renderer.mesh == nullptr) {
            continue;
        }
        for (int submesh = 0; submesh < renderer.mesh->SubmeshCount(); ++submesh) {
            // The search finds a match because CreateCombinedMesh collected the materials from
            // these same submeshes.
            const auto material = std::ranges::find(materials, renderer.SharedMaterial(submesh));
            AppendTriangles(lists[material - materials.begin()], source, submesh);
        }
    }
    return lists;
}

}  // namespace MergeMesh

namespace MergeMeshUtil {

// Maps each vertex to the submesh that uses it. A vertex used by several submeshes goes to the
// last of them, and one used by none stays at 0.
std::vector<int> CreateVertexToMaterialMapping(const engine::Mesh& mesh) {
    std::vector<int> slots(mesh.VertexCount(), 0);
    for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
        for (const std::uint32_t index : mesh.Triangles(submesh)) {
            if (index < slots.size()) {
                slots[index] = submesh;
            }
        }
    }
    return slots;
}

// Works out the values once per material slot, then copies them to the vertices of that slot. Four
// floats fit; further properties are reported and left out.
void EncodeMaterialPropertiesToTexcoord(const engine::SkinnedMeshRenderer& skinnedMeshRenderer,
                                        const TexcoordLayout& layout, std::vector<Vector4>& uvs, size_t uvStartIndex) {
    const engine::Mesh& mesh = *skinnedMeshRenderer.mesh;
    // The caller sizes the array for all sources: 50 vertices starting at 100 need 150 entries,
    // and with fewer nothing is written.
    const size_t needed = uvStartIndex + static_cast<size_t>(mesh.VertexCount());
    if (uvs.size() < needed) {
        GrixLogger::LogError("uvs array out of bounds! {}/{}", needed, uvs.size());
        return;
    }
    if (layout.properties.size() > 4) {
        GrixLogger::LogError("Tried to encode more than 4 floats in vector");
    }

    const std::vector<int> slots = CreateVertexToMaterialMapping(mesh);
    // At least one slot, so that a mesh without submeshes still reads a value and the clamp below
    // has a valid range.
    const int materialCount = std::max(1, mesh.SubmeshCount());
    std::vector<Vector4> valuesOfSlot(materialCount, Vector4(0));
    for (int slot = 0; slot < materialCount; ++slot) {
        const std::shared_ptr<engine::Material> material = skinnedMeshRenderer.SharedMaterial(slot);
        for (size_t property = 0; property < std::min<size_t>(4, layout.properties.size()); ++property) {
            const EncodedPropertyDesc& desc = layout.properties[property];
            valuesOfSlot[slot][static_cast<int>(property)] =
                material->HasProperty(desc.name) ? material->GetFloat(desc.name) : desc.defaultFloatValue;
        }
    }
    for (int vertex = 0; vertex < mesh.VertexCount(); ++vertex) {
        uvs[uvStartIndex + vertex] = valuesOfSlot[std::clamp(slots[vertex], 0, materialCount - 1)];
    }
}

}  // namespace MergeMeshUtil

SkeletonCreator::SkeletonCreator(std::vector<engine::SkinnedMeshRenderer*> renderers, Node& root, std::string chainRoot)
    : skinRenderers(std::move(renderers)), creationRoot(root), chainRootName(std::move(chainRoot)) {}

// Works in two passes: first every needed bone is copied flat under the creation root, then the
// copies are linked. The parents can only be looked up by hash once all copies exist.
void SkeletonCreator::CreateSkeleton() {
    bones.clear();
    boneNameHashToBone.clear();
    bonesParentsHashes.clear();
    for (const engine::SkinnedMeshRenderer* renderer : skinRenderers) {
        for (const Ref<Node>& bone : renderer->bones) {
            // Parts usually name the same bones, so a bone that is already copied, directly or as
            // an ancestor of another, is skipped.
            if (bone != nullptr && !boneNameHashToBone.contains(BoneNameHash(bone->Name()))) {
                AddBone(*bone);
            }
        }
    }
    ReparentBones();
}

// Copies a bone and then its ancestors, climbing until it meets the chain root, a node without a
// parent, or a parent that is already copied. Every step adds one entry to both bones and
// bonesParentsHashes, which ReparentBones reads by the same index.
void SkeletonCreator::AddBone(Node& sourceBone) {
    for (Node* source = &sourceBone; source != nullptr;) {
        Node& bone = Node::Create(source->Name(), &creationRoot);
        bone.SetPosition(source->Position());
        bone.SetRotation(source->Rotation());
        bone.SetLocalScale(source->LocalScale());
        bones.emplace_back(&bone);
        boneNameHashToBone.emplace(BoneNameHash(source->Name()), &bone);

        Node* parent = source->Parent();
        // The chain root ends the climb even when it has a parent, which keeps the nodes above the
        // skeleton out of the copy. Its -1 leaves it directly under the creation root.
        if (parent == nullptr || source->Name() == chainRootName) {
            bonesParentsHashes.push_back(-1);
            return;
        }
        const int parentHash = BoneNameHash(parent->Name());
        bonesParentsHashes.push_back(parentHash);
        // The rest of the chain was copied along with that parent. For a hand under an arm that is
        // already known, only the hand is added.
        if (boneNameHashToBone.contains(parentHash)) {
            return;
        }
        source = parent;
    }
}

void SkeletonCreator::ReparentBones() {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bonesParentsHashes[i] == -1 || bones[i] == nullptr) {
            continue;
        }
        const auto parent = boneNameHashToBone.find(bonesParentsHashes[i]);
        if (parent != boneNameHashToBone.end() && parent->second != nullptr) {
            // Keeping the world placement matters: the copies were posed while flat under the
            // creation root, and must not move when they get their real parent.
            bones[i]->SetParent(parent->second.Get(), Keep::World);
        }
    }
}

// Null before CreateSkeleton has run, or when no bone's chain of parents led to the chain root.
Node* SkeletonCreator::GetRootBone() const {
    const auto root = boneNameHashToBone.find(BoneNameHash(chainRootName));
    return root != boneNameHashToBone.end() ? root->second.Get() : nullptr;
}

}  // namespace grix
