#pragma once

#include <memory>

#include "engine/render/components/Renderer.h"
#include "engine/render/meshes/Mesh.h"

namespace grix::engine {

/// Shows a mesh, each submesh with the material of its slot. Without a material it is white and lit.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    /// Multiplies the vertex colours, so meshes of many colours can share a material and a draw call.
    Color color = Color::White();

    void Describe(Archive& archive) override;
    Bounds WorldBounds() override;

    /// A mesh that only this renderer uses, to be changed at will. The first call copies `mesh`, or makes one.
    Mesh& OwnMesh();

    /// The mesh as it is shown now, in the node's space; null without one.
    virtual const Mesh* ShownMesh() { return mesh.get(); }

    /// Lets the meshes at and below `root` share draw calls whatever their size. Meant for scenery.
    static void BatchStatic(Node& root);

protected:
    const std::shared_ptr<Material>& DefaultMaterial() const override;
    void Submit(DrawQueue& queue) override;

private:
    std::weak_ptr<Mesh> ownMesh;
    bool alwaysBatched = false;
};

/// Shows a mesh bent by bones, up to four for each vertex. The bones are nodes, in the order of the mesh's bind poses.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::vector<Ref<Node>> bones;
    OptionalRef<Node> rootBone;

    void Describe(Archive& archive) override;
    /// The present pose, baked again only when a bone or the mesh has changed since the last, so that every camera
    /// that draws it in a frame, and a still model in every frame, shares one.
    const Mesh* ShownMesh() override;
    /// The bounds of the present pose.
    std::optional<Bounds> CullingBounds() override { return WorldBounds(); }

    /// Copies the present pose.
    void BakeMesh(Mesh& target);

private:
    /// From the mesh's space to the renderer's, for each bone as it stands now.
    std::vector<Matrix4> BonePoses() const;
    void Bake(const std::vector<Matrix4>& poses, Mesh& target) const;

    Mesh posed;
    /// What the pose was baked from.
    std::weak_ptr<const Mesh> posedFrom;
    std::uint64_t posedVersion = 0;
    std::vector<Matrix4> posedBones;
};

}  // namespace grix::engine
