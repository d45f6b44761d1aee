/*
 * Shows the outline pieces that fit a cell's eight neighbours, then drives one alpha for its
 * sprites through a fade-in, an idle loop if it is permanent, and a fade-out. fadingIn takes
 * precedence over fadingOut, and with both off the idle curve runs. Init starts the cycle, OnFrame
 * advances the clock, and UpdateAlpha changes phase and finally releases the node to the pool.
 */
#include "presentation/battle/board/TileHighlightComponent.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"

namespace grix {

namespace {

void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void TileHighlightComponent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, weakFill, strongFill, topBorder, leftBorder, rightBorder, bottomBorder, topLeftTurnIn,
                topLeftTurnOut, topRightTurnIn, topRightTurnOut, bottomLeftTurnIn, bottomLeftTurnOut, bottomRightTurnIn,
                bottomRightTurnOut, topLeftVertical, topLeftHorizontal, topRightVertical, topRightHorizontal,
                bottomLeftVertical, bottomLeftHorizontal, bottomRightVertical, bottomRightHorizontal, fadeIn, fadeOut,
                idle, green, red, yellow, purple);
}

void TileHighlightComponent::InitWithNeighbours(bool permanent, UnitElement color, bool weak, bool tl, bool t, bool tr,
                                                bool l, bool r, bool bl, bool b, bool br) {
    SetActive(topBorder, !t);
    SetActive(leftBorder, !l);
    SetActive(rightBorder, !r);
    SetActive(bottomBorder, !b);
    // For each corner at most one of its four pieces shows. A cell with no highlighted neighbours
    // gets the four borders and the four TurnIn pieces. With only t set, topBorder goes off and
    // both upper corners switch to their Vertical piece; with t and tl set, the top-left corner
    // shows topLeftTurnOut.
    SetActive(topLeftTurnIn, !t && !tl && !l);
    SetActive(topLeftTurnOut, tl && !l);
    SetActive(topRightTurnIn, !t && !tr && !r);
    SetActive(topRightTurnOut, tr && !r);
    SetActive(bottomLeftTurnIn, !l && !b && !bl);
    SetActive(bottomLeftTurnOut, bl && !l);
    SetActive(bottomRightTurnIn, !r && !b && !br);
    SetActive(bottomRightTurnOut, br && !r);
    SetActive(topLeftVertical, t && !l && !tl);
    SetActive(topLeftHorizontal, l && !t && !tl);
    SetActive(topRightVertical, t && !r && !tr);
    SetActive(topRightHorizontal, r && !t && !tr);
    SetActive(bottomLeftVertical, b && !l && !bl);
    SetActive(bottomLeftHorizontal, l && !b && !bl);
    SetActive(bottomRightVertical, b && !r && !br);
    SetActive(bottomRightHorizontal, r && !b && !br);
    Init(permanent, color, weak);
}

void TileHighlightComponent::Init(bool permanent, UnitElement color, bool weak) {
    autoHide = !permanent;
    // Green is also the fallback, for instance for BLUE.
    const std::shared_ptr<engine::Material>& material = color == UnitElement::RED      ? red
                                                        : color == UnitElement::YELLOW ? yellow
                                                        : color == UnitElement::PURPLE ? purple
                                                                                       : green;
    if (material) {
        RenderUtil::MaterialSpriteChildren(&GetNode(), material, true);
    }
    SetActive(strongFill, !weak);
    fadingIn = true;
    fadingOut = false;
    time = 0;
    // Applied at once, so a reused node does not wait for the next frame to lose its old alpha.
    UpdateAlpha();
}

// The fade-out starts from its beginning even if the fade-in was not finished.
void TileHighlightComponent::Hide() {
    fadingIn = false;
    fadingOut = true;
    time = 0;
}

void TileHighlightComponent::OnEnable() {
    fadingIn = true;
    fadingOut = false;
    time = 0;
}

void TileHighlightComponent::OnFrame() {
    // Only a fifth of a change of the game speed reaches the highlight.
    time += ScaleAnimationSpeed::GetSpeed(0.2f) * engine::Time::Delta();
    UpdateAlpha();
}

void TileHighlightComponent::UpdateAlpha() {
    const Curve* curve = fadingIn ? &fadeIn : fadingOut ? &fadeOut : &idle;
    // The exact end of a curve is still drawn; only going past it changes phase, and the surplus
    // time is dropped. If fadeIn ends at 0.3 and time reaches 0.32, the next curve is evaluated at
    // 0.
    if (time > curve->EndTime()) {
        if (fadingOut) {
            EffectPool::Release(&GetNode(), false);
            return;
        }
        if (fadingIn) {
            fadingIn = false;
            fadingOut = autoHide;
        }
        curve = fadingOut ? &fadeOut : &idle;
        time = 0;
    }
    RenderUtil::AlphaSpriteChildren(&GetNode(), curve->Evaluate(time));
}

}  // namespace grix
