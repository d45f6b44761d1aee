#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/materials/Material.h"
#include "engine/render/meshes/Mesh.h"
#include "engine/scene/Node.h"

namespace grix::engine {

/// A glTF 2.0 file (".glb" or ".gltf"). Its path serves as a template of all its nodes, bones and renderers, as its
/// first mesh or material, and as "file.glb#Name" for a named one. Materials keep their base colour and texture, and
/// z is mirrored into our axes, so a model faces the viewer. Its animations are not read: clips are assets of their
/// own.
class Model : public Asset {
public:
    /// Throws when the file is damaged.
    static std::unique_ptr<Model> FromFile(const AssetFile& file);

    std::vector<Object*> Parts() override;

private:
    friend class GltfReader;

    Ref<Node> root;
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
};

}  // namespace grix::engine
