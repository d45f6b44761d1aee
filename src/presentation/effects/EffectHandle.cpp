/*
 * Connects a node's disabling to the end of its effect, and holds small helpers for effect roots
 * and placement. Init must supply the name and player before the node is disabled, since OnDisable
 * stops the effect by that name.
 */
#include "presentation/effects/EffectHandle.h"

#include "presentation/effects/EffectsPlayer.h"

namespace grix {

void EffectHandle::Init(std::string name, std::weak_ptr<EffectsPlayer> player) {
    effectName = std::move(name);
    effectsPlayer = std::move(player);
}

void EffectHandle::OnDisable() {
    if (const std::shared_ptr<EffectsPlayer> player = effectsPlayer.lock()) {
        player->StopEffect(effectName, 0);
    }
    // Runs even if the player is gone. Disabling is therefore final: the node can't be switched on
    // again later.
    GetNode().Destroy();
}

EffectManager::EffectManager(bool devMode) {
    if (devMode) {
        Node& root = Node::Create("EffectEvents");
        root.MakePersistent();
        effectsRoot = &root;
    }
}

void EffectRepository::Describe(Archive& archive) {
    GRIX_FIELDS(archive, selectionTrail);
}

void EffectUtils::Position(Node* effect, const Vector3& position) {
    if (effect != nullptr) {
        effect->SetPosition(position);
    }
}

void EffectUtils::Parent(Node* effect, Node* parent, bool worldPositionSays) {
    if (effect != nullptr) {
        effect->SetParent(parent, worldPositionSays ? Keep::World : Keep::Local);
    }
}

}  // namespace grix
