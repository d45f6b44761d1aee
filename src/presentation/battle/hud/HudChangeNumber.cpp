/*
 * Shows the change of a bar as a floating number: the sign picks the template, and a pooled
 * instance is hung under the given node with the change as its text.
 */
#include "presentation/battle/hud/HudChangeNumber.h"

#include <string>

#include "engine/scene/Node.h"
#include "presentation/battle/board/StrengthAddedView.h"
#include "presentation/effects/EffectPool.h"

namespace grix::HudChangeNumber {

void Play(const Node* increaseBlueprint, const Node* decreaseBlueprint, Node& root, int change) {
    // A change of 0 takes the decrease template and reads "0".
    const Node* blueprint = change > 0 ? increaseBlueprint : decreaseBlueprint;
    if (blueprint == nullptr) {
        return;
    }
    Node* instance = EffectPool::Get(blueprint, false, true);
    if (instance == nullptr) {
        return;
    }
    instance->SetParent(&root, engine::Keep::Local);
    // The minus comes from std::to_string itself, so -3 needs nothing added.
    if (auto* number = instance->GetComponentInChildren<StrengthAddedView>(true)) {
        number->SetText(change > 0 ? "+" + std::to_string(change) : std::to_string(change));
    }
}

}  // namespace grix::HudChangeNumber
