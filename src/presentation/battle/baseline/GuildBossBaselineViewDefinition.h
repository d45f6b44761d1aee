#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Mesh;
class MeshRenderer;
}  // namespace grix::engine

namespace grix {

class Effects;

/// On the guild boss's back-line template: where its crystals stand, and the crystal of each element.
class GuildBossBaselineViewDefinition : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> topLeft;
    OptionalRef<Node> topRight;
    OptionalRef<Node> botLeft;
    OptionalRef<Node> botRight;
    OptionalRef<Node> topCenter;
    OptionalRef<Node> baselineRoot;
    OptionalRef<Node> redCrystalBlueprint;
    OptionalRef<Node> greenCrystalBlueprint;
    OptionalRef<Node> blueCrystalBlueprint;
    OptionalRef<Node> purpleCrystalBlueprint;
    OptionalRef<Node> yellowCrystalBlueprint;
};

/// On a crystal template: its effects and its meshes from intact to broken.
class GuildBossBaselineCrystalViewDefinition : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Effects> effects;
    OptionalRef<engine::MeshRenderer> meshFilter;
    std::vector<std::shared_ptr<engine::Mesh>> progressMeshes;
};

}  // namespace grix
