#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"

namespace grix {

class EffectsPlayer;

/// Ties a playing effect to the life of its node: when the node is disabled or destroyed, the effect is killed.
class EffectHandle : public Component {
public:
    std::string effectName;
    /// The handle may outlive the player, which then has nothing left to kill.
    std::weak_ptr<EffectsPlayer> effectsPlayer;

    void Init(std::string name, std::weak_ptr<EffectsPlayer> player);

protected:
    void OnDisable() override;
};

/// Owned by the application root: the root node of the debug records of effect plays, which exists only in the
/// editor.
class EffectManager {
public:
    explicit EffectManager(bool devMode);

    OptionalRef<Node> effectsRoot;
};

/// Shared effect templates of the battle.
class EffectRepository : public engine::DataAsset {
public:
    /// The trail drawn while the player drags a unit.
    OptionalRef<Node> selectionTrail;

    void Describe(Archive& archive) override;
};

/// Placement helpers that tolerate a missing effect.
namespace EffectUtils {

void Position(Node* effect, const Vector3& position);
/// None detaches it. With `worldPositionSays` it keeps its world placement, else its local values.
void Parent(Node* effect, Node* parent, bool worldPositionSays);

}  // namespace EffectUtils
}  // namespace grix
