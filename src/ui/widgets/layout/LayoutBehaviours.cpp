/*
 * Small layout components that read a rect, a child or a scroll position and write back a size,
 * scale, padding or visibility. Most work alone and poll each frame, several comparing first so
 * that a settled layout is not written again. ShrinkToWidth instead takes part in the layout pass,
 * answering a preferred length and arranging its content one axis at a time, width first.
 * ContentSizeFitterWithScale leans on ScaleToFit: it has its child rescaled before measuring it.
 */
#include "ui/widgets/layout/LayoutBehaviours.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "engine/animation/Tween.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

// The search starts at the parent, so a column on this node itself is not taken. A column 400 wide
// with 40 of horizontal padding in total gives a width of 360; the height is kept.
void ForceUpdateChildWidth::Fit() {
    Node* parent = GetNode().Parent();
    engine::Column* column = parent != nullptr ? parent->GetComponentInParent<engine::Column>(true) : nullptr;
    if (column == nullptr) {
        return;
    }
    const float width = column->GetRect().LocalRect().width - column->Padding().Horizontal();
    GetRect().SetSizeDelta({width, GetRect().SizeDelta().y});
}

void ScaleToFit::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rectToFit, rectToFitIn, axis);
}

void ScaleToFit::OnStart() {
    // Asks for one full relayout in the first late frame that has a frame rect, as sizes may not
    // have settled at the start.
    forceUpdateCanvases = true;
    Calculate();
}

void ScaleToFit::OnLateFrame() {
    if (forceUpdateCanvases && rectToFitIn) {
        UIUtils::ForceRelayoutSmart(rectToFitIn->GetNode());
        forceUpdateCanvases = false;
    }
    Calculate();
}

void ScaleToFit::Calculate() {
    if (!rectToFit || !rectToFitIn) {
        return;
    }
    const Rect content = rectToFit->LocalRect();
    // Empty content keeps its last scale, which also avoids a division by zero below.
    if (content.width <= 0 || content.height <= 0) {
        return;
    }
    // The frame is laid out before it is read, so the scale does not come from an outdated size.
    engine::Layout::RebuildNow(rectToFitIn->GetNode());
    const Rect frame = rectToFitIn->LocalRect();
    // The cap at 1 means content is only ever shrunk. Content of 200 x 100 in a frame of 100 x 80
    // gives 0.5 and 0.8: Smallest takes 0.5 and fits both ways, Largest takes 0.8 and lets the
    // width run over at 160.
    const float sx = std::min(1.0f, frame.width / content.width);
    const float sy = std::min(1.0f, frame.height / content.height);
    float scale = 1;
    switch (axis) {
        case Axis::Smallest:
            scale = std::min(sx, sy);
            break;
        case Axis::Width:
            scale = sx;
            break;
        case Axis::Height:
            scale = sy;
            break;
        case Axis::Largest:
            scale = std::max(sx, sy);
            break;
    }
    rectToFit->GetNode().SetLocalScale(scale);
}

namespace {

/// The height that a row or a column would give the content: a height that it was given stands, else what it holds
/// needs. Its width is always what it holds needs, since the frame gives it its width.
float WantedLength(const engine::RectTransform& content, Axis axis) {
    const Node& node = content.GetNode();
    const engine::SizeFitter* fitter = node.GetComponent<engine::SizeFitter>();
    const bool fitted = fitter != nullptr && fitter->IsEnabled() && fitter->Fits(axis);
    const int index = ToInt(axis);
    // A given height counts only if nothing else decides it: no active fitter on this axis, no
    // preferred height in a layout element, and anchors that meet, since with anchors apart the
    // height follows the parent.
    if (axis == Axis::Vertical && !fitted && !engine::LayoutElement::LimitsOf(node, axis).preferred &&
        content.AnchorMin()[index] == content.AnchorMax()[index]) {
        return content.Size()[index];
    }
    return engine::Layout::PreferredLength(node, axis);
}

}  // namespace

void ShrinkToWidth::Describe(Archive& archive) {
    LayoutGroup::Describe(archive);
    GRIX_FIELDS(archive, largestScale);
}

// Only the first member is scaled and placed; null when there is none.
engine::RectTransform* ShrinkToWidth::Content() const {
    const std::vector<engine::RectTransform*> members = Members();
    return members.empty() ? nullptr : members.front();
}

// Content that wants 300 in a room of 200 is shown at 200 / 300, about 0.67; in a room of 400 it
// gets the largest scale. Padding wider than the group counts as no room and gives 0.
float ShrinkToWidth::ShownScale() const {
    const engine::RectTransform* content = Content();
    if (content == nullptr) {
        return largestScale;
    }
    const float wanted = WantedLength(*content, Axis::Horizontal);
    const float room = std::max(0.0f, InnerLength(Axis::Horizontal));
    if (wanted <= 0 || wanted * largestScale <= room) {
        return largestScale;
    }
    return room / wanted;
}

float ShrinkToWidth::PreferredLength(Axis axis) const {
    const engine::RectTransform* content = Content();
    if (content == nullptr) {
        return PaddingLength(axis);
    }
    const float wanted = WantedLength(*content, axis);
    // Its width is settled before its height is asked for: the height is the one at the scale that the width allows.
    const float scale = axis == Axis::Horizontal ? largestScale : ShownScale();
    return wanted * scale + PaddingLength(axis);
}

void ShrinkToWidth::Arrange(Axis axis) {
    engine::RectTransform* content = Content();
    if (content == nullptr) {
        return;
    }
    float scale = ShownScale();
    const float height = WantedLength(*content, Axis::Vertical);
    // A column short of room gives it less height than it asked for: the content then stands smaller still, within
    // that height, and narrower than the room.
    if (axis == Axis::Vertical && height * scale > InnerLength(Axis::Vertical) && height > 0) {
        scale = std::max(0.0f, InnerLength(Axis::Vertical)) / height;
    }
    // Without room the content keeps its last scale and place, and the division below never meets
    // a zero.
    if (scale <= 0) {
        return;
    }
    // Scaled about its top middle, it stands in the middle of the room and from its top.
    if (content->Pivot() != Vector2(0.5f, 1)) {
        content->SetPivot(Vector2(0.5f, 1));
    }
    if (content->GetNode().LocalScale() != Vector3(scale, scale, 1)) {
        content->GetNode().SetLocalScale(Vector3(scale, scale, 1));
    }
    if (axis == Axis::Horizontal) {
        const float room = InnerLength(Axis::Horizontal);
        // The unscaled length is chosen so that it fills the room once scaled: 200 at 0.67 gives
        // 300, placed at -50, and shrinking about the middle brings it back to 0 to 200. If the
        // vertical pass then lowers the scale to 0.5, those 300 show as 150, still centred.
        const float length = room / scale;
        Place(*content, axis, (room - length) / 2, length);
    } else {
        Place(*content, axis, 0, height);
    }
}

void ContentSizeFitterWithScale::Describe(Archive& archive) {
    GRIX_FIELDS(archive, width, height);
}

void ContentSizeFitterWithScale::OnCreate() {
    // Looked up once; without a layout element on this node OnLateFrame does nothing.
    layoutElement = GetComponent<engine::LayoutElement>();
}

void ContentSizeFitterWithScale::OnLateFrame() {
    if (GetNode().ChildCount() == 0 || layoutElement == nullptr) {
        return;
    }
    Node& child = GetNode().GetChild(0);
    engine::RectTransform* childRect = child.FindRect();
    if (childRect == nullptr) {
        return;
    }
    // An inactive child leaves both at 0, so its place in the layout closes up.
    float fitWidth = 0;
    float fitHeight = 0;
    if (child.IsActive()) {
        // The child's scale is brought up to date here, so the result does not depend on which
        // component's late frame runs first.
        if (ScaleToFit* fit = child.GetComponent<ScaleToFit>()) {
            fit->Calculate();
        }
        const Rect rect = childRect->LocalRect();
        // The rect is unscaled, so the scale is multiplied in: 200 wide at 0.5 takes 100. A side
        // that is switched off uses this node's own size delta.
        fitWidth = width ? rect.width * child.LocalScale().x : GetRect().SizeDelta().x;
        fitHeight = height ? rect.height * child.LocalScale().y : GetRect().SizeDelta().y;
    }
    // Minimum and preferred are set alike, so a surrounding layout short of room does not squeeze
    // the node below the scaled size.
    layoutElement->SetMinWidth(fitWidth);
    layoutElement->SetPreferredWidth(fitWidth);
    layoutElement->SetMinHeight(fitHeight);
    layoutElement->SetPreferredHeight(fitHeight);
}

void ContentSizeDynamicPadding::Describe(Archive& archive) {
    GRIX_FIELDS(archive, targetTransform, layoutElement, transitionDuration);
}

// Enabling takes the present size as the baseline, so earlier changes are not animated. Disabling
// stops further checks but does not cancel a running tween.
void ContentSizeDynamicPadding::EnableAnimation(bool enable) {
    animationEnabled = enable;
    if (enable && targetTransform && layoutElement) {
        currentSize = targetTransform->SizeDelta();
        layoutElement->SetPreferredWidth(0);
        layoutElement->SetPreferredHeight(0);
    }
}

void ContentSizeDynamicPadding::OnFrame() {
    if (!animationEnabled || !targetTransform || !layoutElement) {
        return;
    }
    // Size changes are ignored during a transition. The baseline is the size at its start, so
    // whatever changed meanwhile is found as one change afterwards.
    if (inTransition) {
        remainingTime -= engine::Time::Delta();
        if (remainingTime <= 0) {
            inTransition = false;
        }
        return;
    }
    const Vector2 size = targetTransform->SizeDelta();
    // Old size minus new: content that shrinks from 300 to 200 gets 100 of padding, which makes up
    // the loss at first and then eases to 0.
    const Vector2 change = currentSize - size;
    if (change.x * change.x + change.y * change.y < 1e-10f) {
        return;
    }
    engine::LayoutElement& element = *layoutElement;
    element.SetPreferredWidth(change.x);
    element.SetPreferredHeight(change.y);
    Tweens::Value(element, change, Vector2(0), transitionDuration, [&element](const Vector2& padding) {
        element.SetPreferredWidth(padding.x);
        element.SetPreferredHeight(padding.y);
    }).Eased(Ease::ExpoOut);
    inTransition = true;
    // The extra tenth of a second lets the tween finish before another can start on the same
    // element.
    remainingTime = transitionDuration + 0.1f;
    currentSize = size;
}

void GridLayoutEx::Describe(Archive& archive) {
    GRIX_FIELDS(archive, mode, preferredCellWidth);
}

void GridLayoutEx::OnFrame() {
    engine::Grid* grid = GetComponent<engine::Grid>();
    const int count = GetNode().ChildCount();
    if (grid == nullptr || mode != Mode::KeepContainerWidthAndTryKeepCellWidth || count <= 0) {
        return;
    }
    const float containerWidth = GetRect().LocalRect().width;
    // With a container of 1000 and a preferred cell of 200, four children leave 200 free, so the
    // spacing is 50 and the padding 25 a side: 800 + 150 + 50 = 1000. Six children leave nothing
    // free, so the cells shrink to 166 without spacing.
    const float free = containerWidth - static_cast<float>(count * preferredCellWidth);
    int cellWidth = preferredCellWidth;
    int spacing = 0;
    if (free >= 0) {
        spacing = static_cast<int>(free / static_cast<float>(count));
    } else {
        cellWidth = static_cast<int>(containerWidth) / count;
    }
    engine::Insets padding = grid->Padding();
    padding.left = static_cast<float>(spacing / 2);
    padding.right = static_cast<float>(spacing / 2);
    if (padding.left != grid->Padding().left || padding.right != grid->Padding().right) {
        grid->SetPadding(padding);
    }
    // Only the horizontal values are computed; cell height and vertical gap stay as the grid has
    // them.
    const Vector2 cells{static_cast<float>(cellWidth), grid->CellSize().y};
    const Vector2 gaps{static_cast<float>(spacing), grid->Spacing().y};
    if (cells != grid->CellSize() || gaps != grid->Spacing()) {
        grid->SetCells(cells, gaps);
    }
}

void LayoutElementEx::Describe(Archive& archive) {
    GRIX_FIELDS(archive, preferredWidthFromChild, preferredHeightFromChild, overrideParent, xPadding, yPadding);
}

void LayoutElementEx::OnFrame() {
    engine::LayoutElement* element = GetComponent<engine::LayoutElement>();
    const Node& parent = overrideParent ? *overrideParent : GetNode();
    if (element == nullptr || GetNode().ChildCount() == 0 || parent.ChildCount() == 0) {
        return;
    }
    const Node& child = parent.GetChild(0);
    if (child.FindRect() == nullptr) {
        return;
    }
    if (preferredWidthFromChild) {
        // Takes what the child would like, not its present size, and adds the padding: a preferred
        // 120 with a padding of 10 gives 130.
        element->SetPreferredWidth(engine::Layout::PreferredLength(child, engine::Axis::Horizontal) + xPadding);
    }
    if (preferredHeightFromChild) {
        element->SetPreferredHeight(engine::Layout::PreferredLength(child, engine::Axis::Vertical) + yPadding);
    }
}

void AddSpaceOnEnable::Describe(Archive& archive) {
    GRIX_FIELDS(archive, transformToMove);
}

void AddSpaceOnEnable::OnCreate() {
    // Measured once at creation; a later change of this node's height does not alter the space.
    spaceToAdd = GetRect().LocalRect().height;
}

void AddSpaceOnEnable::OnEnable() {
    // The position is read anew at each enabling, so moves made while disabled are kept. OnDisable
    // returns to exactly this position, dropping moves made in between.
    originalPosition = transformToMove->AnchoredPosition();
    transformToMove->SetAnchoredPosition(originalPosition - Vector2(0, spaceToAdd));
}

void AddSpaceOnEnable::OnDisable() {
    transformToMove->SetAnchoredPosition(originalPosition);
}

void OverrideRectTransformSize::Describe(Archive& archive) {
    GRIX_FIELDS(archive, overrideHeight, height, overrideWidth, width);
}

void OverrideRectTransformSize::OnFrame() {
    Vector2 size = GetRect().SizeDelta();
    if (overrideHeight && size.y != height) {
        size.y = height;
    }
    if (overrideWidth && size.x != width) {
        size.x = width;
    }
    // A size changed elsewhere is put back on the next frame; a matching size is not written.
    if (size != GetRect().SizeDelta()) {
        GetRect().SetSizeDelta(size);
    }
}

void CopyRectTransform2::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sourceRectTransform, targetLayoutElement, targetRectTransform, copyWidth, copyHeight);
}

void CopyRectTransform2::Execute(engine::LayoutElement* layoutTarget, engine::RectTransform* rectTarget) {
    ExecuteForLayoutElement(layoutTarget);
    ExecuteForRectTransform(rectTarget);
}

// Whole pixels are copied here, so 120.7 becomes 120, whereas ExecuteForRectTransform copies the
// exact size. Minimum and preferred are set alike, so the layout does not go below the copy.
void CopyRectTransform2::ExecuteForLayoutElement(engine::LayoutElement* target) {
    if (!sourceRectTransform || target == nullptr) {
        return;
    }
    const Rect source = sourceRectTransform->LocalRect();
    if (copyWidth) {
        const float whole = std::trunc(source.width);
        target->SetPreferredWidth(whole);
        target->SetMinWidth(whole);
    }
    if (copyHeight) {
        const float whole = std::trunc(source.height);
        target->SetPreferredHeight(whole);
        target->SetMinHeight(whole);
    }
}

void CopyRectTransform2::ExecuteForRectTransform(engine::RectTransform* target) {
    if (!sourceRectTransform || target == nullptr) {
        return;
    }
    const Rect source = sourceRectTransform->LocalRect();
    if (copyWidth) {
        target->SetSize(engine::Axis::Horizontal, source.width);
    }
    if (copyHeight) {
        target->SetSize(engine::Axis::Vertical, source.height);
    }
}

void ScaleWithPosition::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scaleCurve);
}

void ScaleWithPosition::OnFrame() {
    Vector3 scale = GetNode().LocalScale();
    // The height at which the node stands drives only its horizontal scale; the other two
    // components are kept.
    scale.x = scaleCurve.Evaluate(GetNode().LocalPosition().y);
    GetNode().SetLocalScale(scale);
}

void SafeCanvas::OnStart() {
    // The bounds exist from here on; OnFrame uses them without a check and so relies on this
    // having run.
    bounds.emplace(GetRect());
}

void SafeCanvas::OnFrame() {
    bounds->UpdateSafeArea();
    bottomSafeArea = bounds->LastSafeArea().y;
    rect = GetRect().LocalRect();
}

void OverrideCanvasSortingLayer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, sortingLayerName);
}

void OverrideCanvasSortingLayer::OnStart() {
    canvas = GetComponent<engine::Canvas>();
}

void OverrideCanvasSortingLayer::OnFrame() {
    // Checked each frame, so a layer changed elsewhere is set back, and a new layer is made only
    // when the names differ.
    if (canvas != nullptr && canvas->sortingLayer.Name() != sortingLayerName) {
        canvas->sortingLayer = engine::SortingLayer(sortingLayerName);
    }
}

void ShowBounds::Describe(Archive& archive) {
    GRIX_FIELDS(archive, size);
}

void ScrollMoreBelowSign::Describe(Archive& archive) {
    GRIX_FIELDS(archive, scrollView, sign);
}

bool ScrollMoreBelowSign::HasMoreBelow(float contentHeight, float viewHeight, float verticalPosition) {
    // A pixel of difference, or the last frames of the scroll's spring, are not more to see.
    constexpr float kSlackPixels = 1;
    // The position runs from 1 at the top to 0 at the bottom. Content of 1000 in a view of 600 at
    // 0.5 has 200 below, at 0.002 only 0.8, which does not count. Content shorter than the view
    // gives a negative value and no sign.
    const float below = (contentHeight - viewHeight) * verticalPosition;
    return below > kSlackPixels;
}

void ScrollMoreBelowSign::OnLateFrame() {
    const engine::ScrollView& view = *scrollView;
    // The position is clamped because a spring can carry it past the ends. Below 0 it would turn
    // the negative difference of short content positive and show the sign: (500 - 600) * -0.1 =
    // 10.
    const bool more = HasMoreBelow(view.Content().Size().y, view.Viewport().Size().y,
                                   std::clamp(view.VerticalPosition(), 0.0f, 1.0f));
    if (sign->IsActive() != more) {
        sign->SetActive(more);
    }
}

}  // namespace grix
