/*
 * Keeps a map's scenery in step with a global elite flag. OnCreate moves and batches the props,
 * OnStart applies the current state once, and each fixed step compares the flag with the last
 * state applied and switches on a change only. A switch swaps the materials of water and terrain,
 * toggles the listed nodes and then the tagged renderers of the whole scene.
 */
#include "presentation/effects/behaviours/terrain/BatchStaticProps.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "presentation/world/WorldMapState.h"

namespace grix {
namespace {

/// Gives each renderer the replacement on the elite map and the original otherwise, which is taken from the first
/// renderer before the first switch.
void SwapMaterials(const std::vector<OptionalRef<engine::MeshRenderer>>& renderers,
                   const std::shared_ptr<engine::Material>& replacement, std::shared_ptr<engine::Material>& original,
                   bool isElite, const std::string* missingMessage) {
    // Taken once only, because after a switch to the elite map the renderer would return the
    // replacement instead.
    if (!renderers.empty() && original == nullptr && renderers.front()) {
        original = renderers.front()->SharedMaterial();
    }
    for (engine::MeshRenderer* renderer : renderers) {
        if (renderer == nullptr) {
            // Without a message, as for the terrain, empty entries are skipped silently.
            if (missingMessage != nullptr) {
                GrixLogger::LogError(*missingMessage);
            }
            continue;
        }
        renderer->SetMaterial(isElite ? replacement : original);
    }
}

}  // namespace

void BatchStaticProps::Describe(Archive& archive) {
    GRIX_FIELDS(archive, staticBatchedProps, elite, notElite, water, waterReplacement, terrain, terrainMaterial,
                worldOffset);
}

bool BatchStaticProps::IsEliteMap() {
    return WorldMapState::isOnEliteMap;
}

void BatchStaticProps::OnCreate() {
    if (worldOffset != 0) {
        // This also sets x and y to 0. The move comes before the batching, so the meshes are
        // merged with the scenery in its final place.
        GetNode().SetPosition({0, 0, worldOffset});
    }
    for (Node* root : staticBatchedProps) {
        if (root != nullptr) {
            engine::MeshRenderer::BatchStatic(*root);
        }
    }
}

void BatchStaticProps::OnStart() {
    wasElite = WorldMapState::isOnEliteMap;
    // Runs on the normal map too, so that the scene matches the flag whatever state it was saved
    // in.
    Switch(wasElite);
}

void BatchStaticProps::OnFixedStep() {
    const bool isElite = IsEliteMap();
    if (isElite != wasElite) {
        wasElite = isElite;
        Switch(isElite);
    }
}

void BatchStaticProps::Switch(bool isElite) {
    const std::string missingWater = "null renderer in list of water on " + Name();
    SwapMaterials(water, waterReplacement, orgWater, isElite, &missingWater);
    SwapMaterials(terrain, terrainMaterial, orgTerrain, isElite, nullptr);
    for (Node* node : notElite) {
        if (node != nullptr) {
            node->SetActive(!isElite);
        }
    }
    // This list comes second, so a node that stands in both lists ends up active on the elite map
    // only.
    for (Node* node : elite) {
        if (node != nullptr) {
            node->SetActive(isElite);
        }
    }
    SwitchTaggedRenderers(isElite);
}

void BatchStaticProps::SwitchTaggedRenderers(bool isElite) {
    // The search starts at the scene's roots and so reaches nodes outside this component's own
    // branch.
    for (Node* root : GetNode().GetScene().Roots()) {
        root->Visit([isElite](Node& node) {
            const bool notEliteTag = node.Tag() == "NotElite";
            if (!notEliteTag && node.Tag() != "EliteOnly") {
                return;
            }
            if (auto* renderer = node.GetComponent<engine::Renderer>()) {
                // Only the renderer is switched; the node stays active, unlike those in the two
                // lists.
                renderer->SetEnabled(notEliteTag ? !isElite : isElite);
            }
        });
    }
}

}  // namespace grix
