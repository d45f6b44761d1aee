/*
 * Keeps a process-wide vocabulary that maps element names to components, and attribute names to
 * functions that read a value from an archive and apply it to a node. The constructor fills in the
 * built-in entries; others join through the Add functions. Registration order is part of the
 * behaviour: attributes are applied in that order, so an early one sets a state that later ones
 * refine. The rectangle attributes all edit one placement, with the anchor preset first and the
 * position last.
 */
#include "engine/assets/TemplateSchema.h"

#include <algorithm>

#include "base/Strings.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RectTransform.h"

namespace grix::engine {
namespace {

struct AnchorPreset {
    std::string_view name;
    Vector2 min;
    Vector2 max;
};

// The pivot lies midway between the two, so a node sits inside the edge or corner that it is anchored to.
const AnchorPreset kAnchorPresets[] = {
    {"fill", {0, 0}, {1, 1}},         {"center", {0.5, 0.5}, {0.5, 0.5}}, {"top", {0.5, 1}, {0.5, 1}},
    {"bottom", {0.5, 0}, {0.5, 0}},   {"left", {0, 0.5}, {0, 0.5}},       {"right", {1, 0.5}, {1, 0.5}},
    {"top-left", {0, 1}, {0, 1}},     {"top-right", {1, 1}, {1, 1}},      {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}}, {"top-edge", {0, 1}, {1, 1}},       {"bottom-edge", {0, 0}, {1, 0}},
    {"left-edge", {0, 0}, {0, 1}},    {"right-edge", {1, 0}, {1, 1}},
};

// Wraps a setter as an attribute. Member pointers and lambdas both work because std::invoke calls
// them. The caller spells out T, since it decides which type the archive reads.
template <class T, class Apply>
TemplateSchema::NodeAttribute AttributeOfNode(Apply apply) {
    return {[apply](Node& node, Archive& archive) {
        T value{};
        archive.Value(value);
        std::invoke(apply, node, value);
    }};
}

// Builds on AttributeOfNode but keeps only its reader and sets needsRect, which marks the
// attribute as one that goes through GetRect.
template <class T, class Apply>
TemplateSchema::NodeAttribute AttributeOfRect(Apply apply) {
    const auto applyToRect = [apply](Node& node, const T& value) { std::invoke(apply, node.GetRect(), value); };
    return {AttributeOfNode<T>(applyToRect).read, true};
}

void ReadAnchorPreset(Node& node, Archive& archive) {
    std::string name;
    archive.Value(name);
    const AnchorPreset* preset = std::ranges::find(kAnchorPresets, name, &AnchorPreset::name);
    if (preset == std::end(kAnchorPresets)) {
        archive.Fail("use " + Join(kAnchorPresets, ", ", [](const AnchorPreset& each) { return each.name; }));
    }

    // An included template keeps its size along an axis that is not stretched.
    const Vector2 sizeDelta = node.GetRect().SizeDelta() * (Vector2(1) - (preset->max - preset->min));
    // The size factor is 1 on an axis whose anchors coincide and 0 on a fully stretched one:
    // "top-edge" spans (1, 0), so the width delta becomes 0 while the height stays. The empty
    // braces reset the offset from the anchor.
    node.GetRect().SetPlacement({preset->min, preset->max, (preset->min + preset->max) / 2.0f, {}, sizeDelta});
}

/// A stretched axis that is given a length stops stretching, and holds on where its pivot is.
void SetFixedLength(RectTransform& rect, int axis, float length) {
    RectTransform::Placement placement = rect.GetPlacement();
    // With anchors 0 and 1 and a pivot of 0.5, both anchors become 0.5. An axis that was not
    // stretched gets its own anchor back, so just its length changes.
    const float anchor = LerpUnclamped(placement.anchorMin[axis], placement.anchorMax[axis], placement.pivot[axis]);
    placement.anchorMin[axis] = anchor;
    placement.anchorMax[axis] = anchor;
    placement.sizeDelta[axis] = length;
    rect.SetPlacement(placement);
}

/// Insets a stretched axis from both edges, and moves any other away from the edge that it is anchored to.
void SetMargin(RectTransform& rect, const Insets& margin) {
    RectTransform::Placement placement = rect.GetPlacement();
    const Vector2 low(margin.left, margin.bottom);
    const Vector2 high(margin.right, margin.top);
    for (int axis = 0; axis < 2; ++axis) {
        const bool isStretched = placement.anchorMin[axis] != placement.anchorMax[axis];
        const float along = isStretched ? placement.pivot[axis] : placement.anchorMin[axis];
        // For left 10 and right 30, a stretched axis with its pivot at 0.5 moves by -10 and has a
        // size delta of -40, which leaves exactly those gaps. On an axis that is not stretched,
        // anchor 0 gives +10, anchor 1 gives -30, and the length is untouched.
        placement.anchoredPosition[axis] = LerpUnclamped(low[axis], -high[axis], along);
        if (isStretched) {
            placement.sizeDelta[axis] = -low[axis] - high[axis];
        }
    }
    rect.SetPlacement(placement);
}

}  // namespace

TemplateSchema& TemplateSchema::Get() {
    static TemplateSchema schema;
    return schema;
}

TemplateSchema::TemplateSchema() {
    AddElement("Node", {});
    AddElement("Include", {});
    AddElement("Rect", {.hasRect = true});

    AddRectAttributes();
    AddNodeAttribute("active", AttributeOfNode<bool>(&Node::SetActive));
    AddNodeAttribute("tag", AttributeOfNode<std::string>(&Node::SetTag));
    AddNodeAttribute("layer", AttributeOfNode<std::string>([](Node& node, const std::string& name) {
                         node.Visit([layer = Layers::FromName(name)](Node& each) { each.SetLayer(layer); });
                     }));
    AddNodeAttribute("position", AttributeOfNode<Vector3>(&Node::SetLocalPosition));
    // Comes after "position" and keeps x and y, so a file that gives both ends up with this z.
    AddNodeAttribute("z", AttributeOfNode<float>(
                              [](Node& node, float z) { node.SetLocalPosition({Vector2(node.LocalPosition()), z}); }));
    AddNodeAttribute("rotation", AttributeOfNode<Vector3>(&Node::SetLocalEulerAngles));
    AddNodeAttribute("scale",
                     AttributeOfNode<Vector3>([](Node& node, const Vector3& scale) { node.SetLocalScale(scale); }));
}

void TemplateSchema::AddRectAttributes() {
    // The preset replaces the whole placement, so it has to precede the rest. Lengths come before
    // the margin because they end the stretching, which decides how the margin acts. "at" comes
    // last and overwrites a position that the margin gave.
    AddNodeAttribute("anchor", {ReadAnchorPreset, true});
    AddNodeAttribute("anchorMin", AttributeOfRect<Vector2>(&RectTransform::SetAnchorMin));
    AddNodeAttribute("anchorMax", AttributeOfRect<Vector2>(&RectTransform::SetAnchorMax));
    AddNodeAttribute("pivot", AttributeOfRect<Vector2>(&RectTransform::SetPivot));
    AddNodeAttribute("size", AttributeOfRect<Vector2>([](RectTransform& rect, const Vector2& size) {
                         SetFixedLength(rect, 0, size.x);
                         SetFixedLength(rect, 1, size.y);
                     }));
    AddNodeAttribute("width",
                     AttributeOfRect<float>([](RectTransform& rect, float width) { SetFixedLength(rect, 0, width); }));
    AddNodeAttribute(
        "height", AttributeOfRect<float>([](RectTransform& rect, float height) { SetFixedLength(rect, 1, height); }));
    AddNodeAttribute("margin", AttributeOfRect<Insets>(SetMargin));
    AddNodeAttribute("at", AttributeOfRect<Vector2>(&RectTransform::SetAnchoredPosition));
}

// Registered elements are looked up first, so an entry under a component's name replaces the plain
// element that would otherwise stand for it.
std::optional<TemplateSchema::Element> TemplateSchema::FindElement(std::string_view name) const {
    if (const Element* element = elements.Find(name)) {
        return *element;
    }
    if (TypeRegistry<Component>::Contains(name)) {
        return Element{.components = {std::string(name)}};
    }
    return std::nullopt;
}

// Creates a throwaway component of each type to see its fields, so a call costs far more than a
// map lookup. The first implied element with the field wins. The call to value() throws if an
// implied name is neither an element nor a component.
std::string TemplateSchema::FindImpliedElement(std::string_view field) const {
    for (const std::string& name : impliedElements) {
        const Element element = FindElement(name).value();
        for (const std::string& type : element.components) {
            if (CaptureFields(Required(TypeRegistry<Component>::Create(type))).Find(field) != nullptr) {
                return name;
            }
        }
    }
    return {};
}

}  // namespace grix::engine
