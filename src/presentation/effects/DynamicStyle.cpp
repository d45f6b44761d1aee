/*
 * Captures an element's look once and writes it back on demand. Init has to come first, because
 * without a node the other two methods return early. ResetToDefault reads the look itself if
 * nobody has yet, so a reader must run before the first recolouring or the changed colours become
 * the default.
 */
#include "presentation/effects/DynamicStyle.h"

#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "ui/widgets/UIGradient.h"

namespace grix {

void DynamicStyle::Init(Node& styledNode, bool decoration) {
    node = styledNode;
    isDecoration = decoration;
}

void DynamicStyle::ReadDefaultColors() {
    if (initialized || !node) {
        return;
    }
    // The gradient wins: on an element with both components, the graphic's own colour is neither
    // read nor restored.
    if (const auto* gradient = node->GetComponent<UIGradient>()) {
        defaultGradientColors = {gradient->m_topLeftColor, gradient->m_topRightColor, gradient->m_bottomLeftColor,
                                 gradient->m_bottomRightColor};
    } else if (const auto* image = node->GetComponent<engine::Graphic>()) {
        defaultImageColor = image->GetColor();
    }
    if (isDecoration) {
        // The first active child counts. With none active the index stays -1, and a reset then
        // hides all children.
        for (int i = 0; i < node->ChildCount(); ++i) {
            if (node->GetChild(i).IsActive()) {
                defaultIndex = i;
                break;
            }
        }
    }
    initialized = true;
}

void DynamicStyle::ResetToDefault() {
    ReadDefaultColors();
    if (!node) {
        return;
    }
    if (auto* gradient = node->GetComponent<UIGradient>()) {
        gradient->SetColors(defaultGradientColors[0], defaultGradientColors[1], defaultGradientColors[2],
                            defaultGradientColors[3]);
    } else if (auto* image = node->GetComponent<engine::Graphic>(); image != nullptr && defaultImageColor) {
        image->SetColor(*defaultImageColor);
    }
    if (isDecoration) {
        for (int i = 0; i < node->ChildCount(); ++i) {
            node->GetChild(i).SetActive(i == defaultIndex);
        }
    }
}

}  // namespace grix
