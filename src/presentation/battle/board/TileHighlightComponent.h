#pragma once

#include <memory>

#include "content/units/UnitElement.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Material;
}

namespace grix {

/// Draws one highlighted cell of a tile highlight: the outline pieces that its neighbours leave open, tinted by the
/// element, fading in, pulsing while it is kept and fading out, after which it goes back to the effect pool.
class TileHighlightComponent : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(bool permanent, UnitElement color, bool weak);
    /// Each flag tells whether that neighbour is highlighted too: top-left, top, top-right, left, right, bottom-left,
    /// bottom, bottom-right, with top towards +z and left towards -x.
    void InitWithNeighbours(bool permanent, UnitElement color, bool weak, bool tl, bool t, bool tr, bool l, bool r,
                            bool bl, bool b, bool br);
    void Hide();

    OptionalRef<Node> weakFill;
    OptionalRef<Node> strongFill;
    OptionalRef<Node> topBorder;
    OptionalRef<Node> leftBorder;
    OptionalRef<Node> rightBorder;
    OptionalRef<Node> bottomBorder;
    OptionalRef<Node> topLeftTurnIn;
    OptionalRef<Node> topLeftTurnOut;
    OptionalRef<Node> topRightTurnIn;
    OptionalRef<Node> topRightTurnOut;
    OptionalRef<Node> bottomLeftTurnIn;
    OptionalRef<Node> bottomLeftTurnOut;
    OptionalRef<Node> bottomRightTurnIn;
    OptionalRef<Node> bottomRightTurnOut;
    OptionalRef<Node> topLeftVertical;
    OptionalRef<Node> topLeftHorizontal;
    OptionalRef<Node> topRightVertical;
    OptionalRef<Node> topRightHorizontal;
    OptionalRef<Node> bottomLeftVertical;
    OptionalRef<Node> bottomLeftHorizontal;
    OptionalRef<Node> bottomRightVertical;
    OptionalRef<Node> bottomRightHorizontal;
    Curve fadeIn;
    Curve fadeOut;
    Curve idle;
    std::shared_ptr<engine::Material> green;
    std::shared_ptr<engine::Material> red;
    std::shared_ptr<engine::Material> yellow;
    std::shared_ptr<engine::Material> purple;

    bool IsFadingIn() const { return fadingIn; }
    bool IsFadingOut() const { return fadingOut; }
    bool AutoHides() const { return autoHide; }

private:
    void OnEnable() override;
    void OnFrame() override;
    void UpdateAlpha();

    float time = 0;
    bool fadingIn = false;
    bool fadingOut = false;
    bool autoHide = true;
};

}  // namespace grix
