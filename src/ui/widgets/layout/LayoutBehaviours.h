#pragma once

#include <optional>
#include <string>

#include "base/Enum.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/widgets/SetCanvasBounds.h"

namespace grix::engine {
class Canvas;
class Grid;
class LayoutElement;
class ScrollView;
}  // namespace grix::engine

namespace grix {

// Components that size, pad, scale or place UI nodes where the stock layout falls short.

/// Keeps its width at that of the nearest column above it, less the column's side padding.
class ForceUpdateChildWidth : public Component {
protected:
    void OnEnable() override { Fit(); }
    void OnSizeChanged() override { Fit(); }

private:
    void Fit();
};

/// Scales content down, uniformly, until it fits in a frame. It never enlarges.
class ScaleToFit : public Component {
public:
    GRIX_NESTED_ENUM(Axis, Smallest, Width, Height, Largest);

    void Describe(Archive& archive) override;

    void Calculate();

    Ref<engine::RectTransform> rectToFit;
    Ref<engine::RectTransform> rectToFitIn;
    Axis axis = Axis::Smallest;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    static inline bool forceUpdateCanvases = false;
};

/// Shows its one child at `largestScale`, or smaller, whole, where its own width has less room than the child needs
/// at that scale: a row of rewards stands smaller rather than run past the screen's edge. It asks for the child's
/// length at the scale it shows, and gives the child its whole width at that scale, standing from its top; given less
/// height than it asked for, it shows the child smaller still, within that height. With no child shown it takes no
/// room.
class ShrinkToWidth : public engine::LayoutGroup {
public:
    void Describe(Archive& archive) override;

    float PreferredLength(Axis axis) const override;
    void Arrange(Axis axis) override;
    bool TakesNoRoom() const override { return Content() == nullptr; }

    /// The scale that the child shows at in the width of its room.
    float ShownScale() const;

    float largestScale = 1;

private:
    engine::RectTransform* Content() const;
};

/// Asks the layout for the size of its first child as that child is scaled.
class ContentSizeFitterWithScale : public Component {
public:
    void Describe(Archive& archive) override;

    bool width = false;
    bool height = false;

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::LayoutElement* layoutElement = nullptr;
};

/// Lets a target's change of size take effect smoothly: a padding takes up the change at once and shrinks away.
class ContentSizeDynamicPadding : public Component {
public:
    void Describe(Archive& archive) override;

    void EnableAnimation(bool enable);

    Ref<engine::RectTransform> targetTransform;
    Ref<engine::LayoutElement> layoutElement;
    float transitionDuration = 0.3f;

protected:
    void OnCreate() override { EnableAnimation(true); }
    void OnFrame() override;

private:
    bool animationEnabled = false;
    bool inTransition = false;
    Vector2 currentSize{};
    float remainingTime = 0;
};

/// A grid that keeps its container's width: cells of the preferred width with the rest shared out as gaps, or
/// narrower cells without gaps when they do not fit.
class GridLayoutEx : public Component {
public:
    GRIX_NESTED_ENUM(Mode, KeepContainerWidthAndTryKeepCellWidth);

    void Describe(Archive& archive) override;

    Mode mode = Mode::KeepContainerWidthAndTryKeepCellWidth;
    int preferredCellWidth = 100;

protected:
    void OnFrame() override;
};

/// Takes its preferred size from a first child, plus padding.
class LayoutElementEx : public Component {
public:
    void Describe(Archive& archive) override;

    bool preferredWidthFromChild = false;
    bool preferredHeightFromChild = false;
    /// Empty: its own node.
    OptionalRef<Node> overrideParent;
    float xPadding = 0;
    float yPadding = 0;

protected:
    void OnFrame() override;
};

/// Moves another rectangle down by its own height while enabled.
class AddSpaceOnEnable : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::RectTransform> transformToMove;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float spaceToAdd = 0;
    Vector2 originalPosition{};
};

/// Holds its rectangle at a fixed width or height.
class OverrideRectTransformSize : public Component {
public:
    void Describe(Archive& archive) override;

    bool overrideHeight = false;
    float height = 0;
    bool overrideWidth = false;
    float width = 0;

protected:
    void OnFrame() override;
};

/// Copies the size of one rectangle to a layout element, in whole pixels, and to another rectangle.
class CopyRectTransform2 : public Component {
public:
    void Describe(Archive& archive) override;

    void Execute() { Execute(targetLayoutElement.Get(), targetRectTransform.Get()); }
    void Execute(engine::LayoutElement* layoutTarget, engine::RectTransform* rectTarget);
    void ExecuteForLayoutElement() { ExecuteForLayoutElement(targetLayoutElement.Get()); }
    void ExecuteForLayoutElement(engine::LayoutElement* target);
    void ExecuteForRectTransform() { ExecuteForRectTransform(targetRectTransform.Get()); }
    void ExecuteForRectTransform(engine::RectTransform* target);

    OptionalRef<engine::RectTransform> sourceRectTransform;
    OptionalRef<engine::LayoutElement> targetLayoutElement;
    OptionalRef<engine::RectTransform> targetRectTransform;
    bool copyWidth = true;
    bool copyHeight = true;
};

/// Scales its width by where it stands: x scale over local y position.
class ScaleWithPosition : public Component {
public:
    void Describe(Archive& archive) override;

    engine::Curve scaleCurve;

protected:
    void OnFrame() override;
};

/// Keeps its rectangle in the device's safe area, and tells the rest of the game where that is.
class SafeCanvas : public Component {
public:
    /// The safe canvas's rectangle.
    static inline Rect rect{};
    /// The bottom of the last applied safe area, in screen pixels.
    static inline std::optional<float> bottomSafeArea;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    std::optional<SetCanvasBounds> bounds;
};

/// Keeps its canvas on a designed sorting layer.
class OverrideCanvasSortingLayer : public Component {
public:
    void Describe(Archive& archive) override;

    std::string sortingLayerName;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Canvas* canvas = nullptr;
};

/// Shows the bounds of a renderer while editing templates; nothing in the running game.
class ShowBounds : public Component {
public:
    void Describe(Archive& archive) override;

    Vector3 size{};
};

/// Shows a sign over a vertical list's foot while more of the list lies below its view, so that a row cut at the
/// foot reads as one to scroll to. The sign is a node of its own, which this component switches on and off.
class ScrollMoreBelowSign : public Component {
public:
    void Describe(Archive& archive) override;

    /// Whether a list of that height, in a view of that height, scrolled to that normalised position (1 at the top, 0
    /// at the foot), has more of itself below the view.
    static bool HasMoreBelow(float contentHeight, float viewHeight, float verticalPosition);

    Ref<engine::ScrollView> scrollView;
    Ref<Node> sign;

protected:
    void OnLateFrame() override;
};

}  // namespace grix
