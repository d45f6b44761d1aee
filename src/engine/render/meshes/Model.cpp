/*
 * Turns the bytes of a glTF file into materials, meshes and a tree of template nodes.
 * ParseDocument lets tinygltf read the structure, with neighbouring files coming through Assets,
 * and GltfReader then converts it: materials and meshes first, then nodes, and renderers last,
 * since they refer to all of these. Lists in the Model keep the document's order, so a glTF index
 * works in both. Positions, normals, rotations and matrices have z mirrored on the way, and
 * triangles are turned round to match. Damaged input ends in an exception, thrown here or by a
 * checked at().
 */
#include "engine/render/meshes/Model.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numeric>
#include <stdexcept>

#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace grix::engine {
namespace {

// Bounds the recursion of ReadNode, so that a long chain of nodes cannot exhaust the stack.
constexpr int kMaxNodeDepth = 256;
const Vector3 kMirror(1, 1, -1);

/// Reads a number of an accessor; normalised ones become 0 to 1.
template <class Stored>
double ReadComponent(const unsigned char* bytes, bool normalized) {
    // Copied rather than cast, because the bytes need not be aligned for the type. A normalised
    // unsigned byte of 51 gives 51 / 255 = 0.2; floats are returned unchanged even when marked as
    // normalised.
    Stored value;
    std::memcpy(&value, bytes, sizeof(value));
    return normalized && std::is_integral_v<Stored> ? value / static_cast<double>(std::numeric_limits<Stored>::max())
                                                    : value;
}

// The instantiations differ only in their body and share one function type, which is what lets
// auto deduce a single return type.
auto ComponentReader(int componentType) {
    switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return ReadComponent<std::int8_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return ReadComponent<std::uint8_t>;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
            return ReadComponent<std::int16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return ReadComponent<std::uint16_t>;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return ReadComponent<std::uint32_t>;
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return ReadComponent<float>;
        default:
            throw std::runtime_error("an accessor has an unknown component type");
    }
}

// Components that the numbers lack keep the fallback, and surplus numbers are ignored. A colour of
// three numbers with a fallback of ones thus gets alpha 1, and an empty row gives the whole
// fallback.
template <class Vector>
Vector ToVector(const std::vector<double>& numbers, Vector fallback) {
    for (int i = 0; i < std::min<int>(Vector::length(), static_cast<int>(numbers.size())); ++i) {
        fallback[i] = static_cast<float>(numbers[i]);
    }
    return fallback;
}

Matrix4 Mirrored(const std::vector<double>& columns) {
    if (columns.size() != 16) {
        throw std::runtime_error("a matrix needs sixteen numbers");
    }
    const Matrix4 mirror = ComposeMatrix({}, {}, kMirror);
    // Mirrored on both sides, because both the space that the matrix reads from and the one that
    // it writes to have z flipped. A translation of (1, 2, 3) becomes (1, 2, -3), and the sign of
    // the determinant stays the same.
    return mirror * Matrix4(glm::make_mat4(columns.data())) * mirror;
}

/// Buffers and images beside the file come from the asset store, never from the disk.
tinygltf::FsCallbacks AssetFileAccess() {
    return {.FileExists = [](const std::string& path, void*) { return Assets::Exists(path); },
            .ExpandFilePath = [](const std::string& path,
                                 void*) { return std::filesystem::path(path).lexically_normal().string(); },
            .ReadWholeFile =
                [](std::vector<unsigned char>* bytes, std::string*, const std::string& path, void*) {
                    // Null means that the store has no such file; returning false passes that on
                    // to the loader as a failed read.
                    const std::shared_ptr<const std::string> content = Assets::ReadFile(path);
                    if (content != nullptr) {
                        bytes->assign(content->begin(), content->end());
                    }
                    return content != nullptr;
                },
            .WriteWholeFile = nullptr,
            .user_data = nullptr};
}

/// Images stay encoded until they are drawn.
bool KeepImageBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
    // The library hands over a buffer view without checking it, so those are read later, checked.
    if (image->bufferView < 0) {
        image->image.assign(bytes, bytes + size);
    }
    // Success even though nothing was decoded; the texture made in ReadMaterial decodes the bytes.
    return true;
}

tinygltf::Model ParseDocument(const AssetFile& file) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(AssetFileAccess());
    loader.SetImageLoader(KeepImageBytes, nullptr);

    tinygltf::Model document;
    std::string error;
    std::string warning;
    // Relative paths of buffers and images in the document are resolved against this folder.
    const std::string folder = std::filesystem::path(file.path).parent_path().string();
    const auto size = static_cast<unsigned>(file.bytes->size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes->data());
    // The ending of the path decides, not the content: all but ".glb" is parsed as JSON text.
    const bool parsed = file.path.ends_with(".glb")
                            ? loader.LoadBinaryFromMemory(&document, &error, &warning, bytes, size, folder)
                            : loader.LoadASCIIFromString(&document, &error, &warning, file.bytes->data(), size, folder);
    if (!parsed) {
        throw std::runtime_error("not a glTF model: " + error);
    }
    return document;
}

}  // namespace

/// Turns a parsed document into a Model. Every index in it is checked before use.
class GltfReader {
public:
    // Keeps references to both, so they must outlive the reader.
    GltfReader(const tinygltf::Model& document, Model& model) : document(document), model(model) {}

    void Read(const std::string& name) {
        for (const tinygltf::Material& material : document.materials) {
            model.materials.push_back(ReadMaterial(material));
        }
        for (const tinygltf::Mesh& mesh : document.meshes) {
            model.meshes.push_back(ReadMesh(mesh));
        }

        model.root = Scene::Templates().CreateRoot(name);
        // Sized before the first ReadNode, which uses at() on this list to check its indices.
        nodes.resize(document.nodes.size());
        if (!document.scenes.empty()) {
            // The default scene is -1 when the document names none, and the first one is taken
            // then. A document without scenes yields just the empty root.
            for (const int index : document.scenes.at(std::max(document.defaultScene, 0)).nodes) {
                ReadNode(index, *model.root, 0);
            }
        }
        // A second pass, because a skin may name joints that come later in the tree than the node
        // that uses it. Nodes outside the chosen scene are still null and get no renderer.
        for (size_t index = 0; index < nodes.size(); ++index) {
            if (nodes[index] != nullptr && document.nodes[index].mesh >= 0) {
                AddRenderer(document.nodes[index], *nodes[index]);
            }
        }
    }

private:
    using Rows = std::vector<std::vector<double>>;

    // A missing index of -1 turns into a huge unsigned number, so at() throws for it as well.
    std::span<const unsigned char> ViewBytes(int index) const {
        const tinygltf::BufferView& view = document.bufferViews.at(index);
        const std::vector<unsigned char>& data = document.buffers.at(view.buffer).data;
        // Compares with what remains instead of adding, since offset plus length could overflow.
        // For a buffer of 100 bytes, offset 90 and length 20 fail because 20 > 10.
        if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) {
            throw std::runtime_error("a buffer view reaches beyond its buffer");
        }
        return std::span(data).subspan(view.byteOffset, view.byteLength);
    }

    // Gives one row for each element and one number for each component, whatever the stored type,
    // so that callers need not care about the layout. An accessor without a buffer view throws in
    // ViewBytes.
    Rows ReadAccessor(int index) const {
        const tinygltf::Accessor& accessor = document.accessors.at(index);
        const std::span<const unsigned char> bytes = ViewBytes(accessor.bufferView);
        const auto read = ComponentReader(accessor.componentType);
        const size_t componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const size_t width = std::max(tinygltf::GetNumComponentsInType(accessor.type), 1);
        // A stride of 0 means tightly packed: three floats then advance by 3 * 4 = 12 bytes. With
        // interleaved data the larger stride of the view wins. The plain [] is fine here because
        // ViewBytes has checked the index.
        const size_t stride = std::max(document.bufferViews[accessor.bufferView].byteStride, width * componentSize);

        Rows rows;
        for (size_t offset = accessor.byteOffset; rows.size() < accessor.count; offset += stride) {
            // Checked for each element before it is read, so an exaggerated count throws at the
            // first missing element instead of reserving memory for all of them. The first
            // comparison keeps the subtraction from wrapping below zero.
            if (offset > bytes.size() || width * componentSize > bytes.size() - offset) {
                throw std::runtime_error("an accessor reaches beyond its buffer view");
            }
            std::vector<double>& row = rows.emplace_back();
            for (size_t column = 0; column < width; ++column) {
                row.push_back(read(&bytes[offset + column * componentSize], accessor.normalized));
            }
        }
        return rows;
    }

    /// Rows that the primitive lacks are empty.
    Rows ReadAttribute(const tinygltf::Primitive& primitive, const std::string& name, size_t count) const {
        Rows rows = primitive.attributes.contains(name) ? ReadAccessor(primitive.attributes.at(name)) : Rows();
        // Also cuts surplus rows, so that one vertex index fits the rows of every attribute.
        rows.resize(count);
        return rows;
    }

    std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& source) const {
        const bool isUnlit = source.extensions.contains("KHR_materials_unlit");
        const BuiltinShader opaque = isUnlit ? BuiltinShader::Unlit : BuiltinShader::Lit;
        // Any alpha mode but "OPAQUE", "MASK" included, gets Transparent, which is unlit whether
        // or not the source asks for that.
        auto material = std::make_shared<Material>(
            &Shader::Builtin(source.alphaMode == "OPAQUE" ? opaque : BuiltinShader::Transparent));
        material->SetName(source.name);
        material->SetVector("_Color", ToVector(source.pbrMetallicRoughness.baseColorFactor, Vector4(1)));
        if (source.doubleSided) {
            // 0 culls neither side, so back faces are drawn too.
            material->SetInt("_RenderCull", 0);
        }

        if (const int index = source.pbrMetallicRoughness.baseColorTexture.index; index >= 0) {
            const tinygltf::Image& image = document.images.at(document.textures.at(index).source);
            const std::span<const unsigned char> bytes =
                image.bufferView >= 0 ? ViewBytes(image.bufferView) : image.image;
            // The function owns a copy of the bytes, because the document is gone once FromFile
            // returns while the texture lives on.
            auto texture = std::make_shared<Texture>(
                [file = std::string(bytes.begin(), bytes.end())] { return Image::Decode(file); });
            // Repeating is glTF's default; the sampler of the texture is not consulted.
            texture->repeat = true;
            material->SetTexture("_MainTex", texture);
        }
        return material;
    }

    // Appends to both lists in step, so that entry i of the skin belongs to vertex i of the whole
    // mesh.
    void ReadVertices(const tinygltf::Primitive& primitive, std::vector<Vertex>& vertices,
                      std::vector<BoneWeight>& skin) const {
        // The one attribute that must exist: at() throws without it, and its length sets the
        // number of vertices.
        const Rows positions = ReadAccessor(primitive.attributes.at("POSITION"));
        const Rows normals = ReadAttribute(primitive, "NORMAL", positions.size());
        const Rows colors = ReadAttribute(primitive, "COLOR_0", positions.size());
        const Rows uvs = ReadAttribute(primitive, "TEXCOORD_0", positions.size());
        const Rows uv2s = ReadAttribute(primitive, "TEXCOORD_1", positions.size());
        const Rows joints = ReadAttribute(primitive, "JOINTS_0", positions.size());
        const Rows weights = ReadAttribute(primitive, "WEIGHTS_0", positions.size());

        // glTF counts v from the top.
        const auto toUv = [](const std::vector<double>& row) {
            // A v of 0.2 becomes 1 - 0.2 = 0.8. The fallback of (0, 1) makes an absent row come
            // out as (0, 0).
            return Vector2(0, 1) + ToVector(row, Vector2(0, 1)) * Vector2(1, -1);
        };
        for (size_t i = 0; i < positions.size(); ++i) {
            const Vector4 color = ToVector(colors[i], Vector4(1));
            vertices.push_back({ToVector(positions[i], Vector3()) * kMirror,
                                Color32::From({color.x, color.y, color.z, color.w}), toUv(uvs[i]), toUv(uv2s[i]),
                                ToVector(normals[i], kUp) * kMirror});

            // Clamped first, because converting a float outside the range of int is undefined.
            // Without joints all four are bone 0.
            const glm::ivec4 bone(glm::clamp(ToVector(joints[i], Vector4()), 0.0f, float{UINT16_MAX}));
            // Without weights, the first bone moves the vertex alone.
            const Vector4 weight = ToVector(weights[i], Vector4(1, 0, 0, 0));
            skin.push_back({{bone.x, bone.y, bone.z, bone.w}, {weight.x, weight.y, weight.z, weight.w}});
        }
    }

    // Gives indices into the vertices of the whole mesh, of which this primitive has those from
    // first up to end. Reversing the list as a whole turns each triangle: 0 1 2 3 4 5 becomes 5 4
    // 3 2 1 0, that is 5 4 3 and 2 1 0.
    std::vector<std::uint32_t> ReadTriangles(const tinygltf::Primitive& primitive, size_t first, size_t end) const {
        std::vector<std::uint32_t> indices(end - first);
        // A primitive without indices uses its vertices in order, three to a triangle.
        std::iota(indices.begin(), indices.end(), first);
        if (primitive.indices >= 0) {
            indices.clear();
            for (const std::vector<double>& row : ReadAccessor(primitive.indices)) {
                // Indices in the file count from the primitive's own first vertex. With first 100
                // and end 104, 2 becomes 102 and 4 throws. Written as a negation so that NaN from
                // a float accessor is refused too.
                if (!(row.front() >= 0 && row.front() < static_cast<double>(end - first))) {
                    throw std::runtime_error("a triangle names a missing vertex");
                }
                indices.push_back(static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(row.front()));
            }
        }
        // Their front faces wind the other way round.
        std::ranges::reverse(indices);
        return indices;
    }

    // Each primitive becomes one submesh, in order, and all share one vertex list. AddRenderer
    // relies on this when it lines up the materials.
    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Mesh& source) const {
        auto mesh = std::make_shared<Mesh>(source.name);
        std::vector<Vertex> vertices;
        bool hasNormals = true;
        for (const tinygltf::Primitive& primitive : source.primitives) {
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
                throw std::runtime_error("only lists of triangles are supported");
            }
            const size_t first = vertices.size();
            ReadVertices(primitive, vertices, mesh->boneWeights);
            // Has to come before SetTriangles, which checks indices against the vertices set so
            // far. The list never gets shorter, so the submeshes already added survive.
            mesh->SetVertices(vertices);
            mesh->SetTriangles(ReadTriangles(primitive, first, vertices.size()), mesh->SubmeshCount());
            hasNormals = hasNormals && primitive.attributes.contains("NORMAL");
        }
        // One primitive without normals is enough to have those of the whole mesh computed,
        // replacing any that were read.
        if (!hasNormals) {
            mesh->RecalculateNormals();
        }
        return mesh;
    }

    static void Place(const tinygltf::Node& source, Node& node) {
        if (source.matrix.empty()) {
            const Vector4 turn = ToVector(source.rotation, Vector4(0, 0, 0, 1));
            node.SetLocalPosition(ToVector(source.translation, Vector3()) * kMirror);
            // Mirroring z reverses turns about x and y but not about z. The constructor takes w
            // first, while glTF stores it last.
            node.SetLocalRotation(Quaternion(turn.w, -turn.x, -turn.y, turn.z));
            node.SetLocalScale(ToVector(source.scale, Vector3(1)));
            return;
        }

        const Matrix4 matrix = Mirrored(source.matrix);
        // The columns are the node's axes, each as long as its scale.
        const glm::mat3 axes(matrix);
        // A negative determinant means that the matrix mirrors, which no rotation can express. The
        // rotation is built from z and y, so the minus goes to the scale of x.
        const float handedness = glm::determinant(axes) < 0 ? -1 : 1;
        node.SetLocalPosition(Vector3(matrix[3]));
        node.SetLocalRotation(LookRotation(axes[2], axes[1]));
        node.SetLocalScale({glm::length(axes[0]) * handedness, glm::length(axes[1]), glm::length(axes[2])});
    }

    void ReadNode(int index, Node& parent, int depth) {
        // A filled slot means that the node has a second parent or is part of a cycle.
        if (nodes.at(index) != nullptr || depth > kMaxNodeDepth) {
            throw std::runtime_error("the nodes do not form a tree");
        }
        const tinygltf::Node& source = document.nodes[index];
        Node& node = Node::Create(source.name, &parent);
        // Entered before the children are read, so that a cycle back to this node is noticed.
        nodes[index] = &node;
        Place(source, node);
        for (const int child : source.children) {
            ReadNode(child, node, depth + 1);
        }
    }

    void AddRenderer(const tinygltf::Node& source, Node& node) {
        const std::shared_ptr<Mesh>& mesh = model.meshes.at(source.mesh);
        MeshRenderer& renderer =
            source.skin >= 0 ? AddSkin(document.skins.at(source.skin), *mesh, node) : node.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        for (const tinygltf::Primitive& primitive : document.meshes[source.mesh].primitives) {
            // Null keeps the place of a primitive without a material, so that later materials
            // still match their submeshes.
            renderer.materials.push_back(primitive.material >= 0 ? model.materials.at(primitive.material) : nullptr);
        }
    }

    MeshRenderer& AddSkin(const tinygltf::Skin& skin, Mesh& mesh, Node& node) {
        auto& renderer = node.AddComponent<SkinnedMeshRenderer>();
        for (const int joint : skin.joints) {
            // A joint outside the scene is added as null rather than skipped, because the bone
            // weights refer to positions in this list.
            renderer.bones.emplace_back(nodes.at(joint));
        }
        renderer.rootBone = skin.skeleton >= 0 ? nodes.at(skin.skeleton) : nullptr;

        // Several nodes can show the same mesh, and each would otherwise append its poses to those
        // already there.
        mesh.bindPoses.clear();
        for (const std::vector<double>& row :
             skin.inverseBindMatrices >= 0 ? ReadAccessor(skin.inverseBindMatrices) : Rows()) {
            mesh.bindPoses.push_back(Mirrored(row));
        }
        // Leaves one pose for each joint: missing ones become the identity, which is glTF's
        // default, and surplus ones are cut.
        mesh.bindPoses.resize(skin.joints.size(), Matrix4(1));
        return renderer;
    }

    const tinygltf::Model& document;
    Model& model;
    // Indexed like the nodes of the document; null until ReadNode gets there. The scene owns the
    // nodes through their parents.
    std::vector<Node*> nodes;
};

std::unique_ptr<Model> Model::FromFile(const AssetFile& file) {
    const tinygltf::Model document = ParseDocument(file);
    auto model = std::make_unique<Model>();
    // The root is named after the file without folder and ending: "models/robot.glb" gives
    // "robot".
    GltfReader(document, *model).Read(std::filesystem::path(file.path).stem().string());
    return model;
}

// The pointers stay owned by the model. Meshes and materials keep the order of the file, which
// decides which of them is the first.
std::vector<Object*> Model::Parts() {
    std::vector<Object*> parts;
    if (root != nullptr) {
        parts.push_back(root.Get());
    }
    for (const std::shared_ptr<Mesh>& mesh : meshes) {
        parts.push_back(mesh.get());
    }
    for (const std::shared_ptr<Material>& material : materials) {
        parts.push_back(material.get());
    }
    return parts;
}

}  // namespace grix::engine
