/*
 * Draws meshes submesh by submesh, either as they are or bent by bones first. Drawing and bounds
 * both ask the virtual ShownMesh for the mesh, so skinning only has to replace that: it works out
 * one matrix for each bone, bakes the vertices into a mesh of its own and hands that out. The
 * baked mesh is in the node's space, so the node's matrix applies to it as to a plain one.
 */
#include "engine/render/components/MeshRenderer.h"

#include "base/Archive.h"

namespace grix::engine {

void MeshRenderer::Describe(Archive& archive) {
    Renderer::Describe(archive);
    GRIX_FIELDS(archive, mesh, color);
}

const std::shared_ptr<Material>& MeshRenderer::DefaultMaterial() const {
    return Material::Builtin(BuiltinShader::Lit);
}

Bounds MeshRenderer::WorldBounds() {
    const Mesh* shown = ShownMesh();
    return (shown != nullptr ? shown->GetBounds() : Bounds()).Transformed(GetNode().LocalToWorld());
}

// The weak pointer remembers which mesh was made here. If `mesh` has since been replaced, the two
// differ and the new one is copied in turn, so a mesh shared with others is not handed out for
// changing.
Mesh& MeshRenderer::OwnMesh() {
    if (mesh == nullptr || mesh != ownMesh.lock()) {
        mesh = mesh != nullptr ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>(Name());
        ownMesh = mesh;
    }
    return *mesh;
}

void MeshRenderer::BatchStatic(Node& root) {
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) {
        renderer->alwaysBatched = true;
    }
}

void MeshRenderer::Submit(DrawQueue& queue) {
    const Mesh* shown = ShownMesh();
    for (int submesh = 0; shown != nullptr && submesh < shown->SubmeshCount(); ++submesh) {
        Paint paint = PaintFor(submesh);
        paint.tint = color;
        if (alwaysBatched) {
            queue.Add(shown->Vertices(), shown->Triangles(submesh), GetNode().LocalToWorld(), paint);
        } else {
            queue.Add(*shown, submesh, GetNode().LocalToWorld(), paint);
        }
    }
}

void SkinnedMeshRenderer::Describe(Archive& archive) {
    MeshRenderer::Describe(archive);
    GRIX_FIELDS(archive, bones, rootBone);
}

const Mesh* SkinnedMeshRenderer::ShownMesh() {
    if (mesh == nullptr) {
        return nullptr;
    }
    std::vector<Matrix4> poses = BonePoses();
    // The version is compared too, since a mesh can change in place while its pointer stays the
    // same.
    if (posedFrom.lock() != mesh || posedVersion != mesh->Version() || poses != posedBones) {
        Bake(poses, posed);
        posedFrom = mesh;
        posedVersion = mesh->Version();
        posedBones = std::move(poses);
    }
    return &posed;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) {
    if (mesh == nullptr) {
        target.Clear();
        return;
    }
    Bake(BonePoses(), target);
}

std::vector<Matrix4> SkinnedMeshRenderer::BonePoses() const {
    // A bone that is missing leaves its vertices at rest.
    const Matrix4 toLocal = GetNode().WorldToLocal();
    std::vector<Matrix4> poses(mesh->bindPoses.size(), Matrix4(1));
    for (size_t bone = 0; bone < std::min(poses.size(), bones.size()); ++bone) {
        if (bones[bone] != nullptr) {
            // Read from right to left: from the mesh's space to the bone's at rest, with the bone
            // to the world, and back into the renderer's space.
            poses[bone] = toLocal * bones[bone]->LocalToWorld() * mesh->bindPoses[bone];
        }
    }
    return poses;
}

void SkinnedMeshRenderer::Bake(const std::vector<Matrix4>& poses, Mesh& target) const {
    std::vector<Vertex> vertices(mesh->Vertices().begin(), mesh->Vertices().end());
    for (size_t i = 0; i < std::min(vertices.size(), mesh->boneWeights.size()); ++i) {
        const BoneWeight& skin = mesh->boneWeights[i];
        Matrix4 blend(0);
        for (size_t k = 0; k < skin.bones.size(); ++k) {
            if (skin.weights[k] != 0) {
                // An index outside the poses counts as a bone at rest. Its weight still goes into
                // the blend, so the vertex is not pulled towards the origin.
                const bool isKnown = skin.bones[k] >= 0 && skin.bones[k] < std::ssize(poses);
                blend += (isKnown ? poses[skin.bones[k]] : Matrix4(1)) * skin.weights[k];
            }
        }
        vertices[i].position = Vector3(blend * Vector4(vertices[i].position, 1));
        // The fourth component of 0 keeps the bones' translation out of the normal.
        vertices[i].normal = Vector3(blend * Vector4(vertices[i].normal, 0));
    }

    target.Clear();
    target.SetVertices(std::move(vertices));
    for (int submesh = 0; submesh < mesh->SubmeshCount(); ++submesh) {
        target.SetTriangles({mesh->Triangles(submesh).begin(), mesh->Triangles(submesh).end()}, submesh);
    }
}

}  // namespace grix::engine
