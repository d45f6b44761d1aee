/*
 * Carries out parsed modifiers on a node. Scale, move and rotate build on the node's present
 * state, so applying one again adds to its effect, while enable and the colours set a fixed value.
 */
#include "ui/framework/composer/SceneNodeModifiers.h"

#include "core/engine/TextMeshShadow.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"

namespace grix {

void SceneNodeScaleModifier::Apply(Node& target) const {
    target.SetLocalScale(target.LocalScale() * scale);
}

void SceneNodeMoveModifier::Apply(Node& target) const {
    RectTransform* rect = target.FindRect();
    if (rect == nullptr) {
        GrixLogger::LogWarning("Can't move a SceneNode without a RectTransform \"{}\"", target.Name());
        return;
    }
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(delta.x, delta.y));
    // The anchored position has only x and y, so depth goes through the local position, read after
    // the anchored move so that the write-back starts from current values.
    if (delta.z != 0) {
        Vector3 position = target.LocalPosition();
        position.z += delta.z;
        target.SetLocalPosition(position);
    }
}

void SceneNodeRotateModifier::Apply(Node& target) const {
    // The order of the factors matters: swapped, they can turn an already rotated node
    // differently.
    target.SetLocalRotation(target.LocalRotation() * rotation);
}

void SceneNodeEnableModifier::Apply(Node& target) const {
    target.SetActive(enable);
}

void SceneNodeColorModifier::Apply(Node& target) const {
    if (auto* graphic = target.GetComponent<engine::Graphic>()) {
        graphic->SetColor(color);
    }
}

void SceneNodeOutlineColorModifier::Apply(Node& target) const {
    if (auto* label = target.GetComponent<Label>()) {
        // Works on a copy of the style, so the label's other style settings are kept.
        engine::TextStyle style = label->Style();
        style.outlineColor = color;
        label->SetStyle(style);
    }
    if (auto* outline = target.GetComponent<TextMeshShadowOutline>()) {
        outline->color = color;
        outline->Refresh();
    }
}

}  // namespace grix
