/*
 * Mirrors one 3-D text into others. The first component copies a string on each fixed step. The
 * second builds nine copies under a root node of their own when enabled, then styles, places and
 * refreshes them, and destroys them when disabled. A copy's index in `textMeshes` sets its role,
 * and with it its name, sorting order, colour and place.
 */
#include "core/engine/TextMeshShadow.h"

#include "engine/render/components/TextMesh.h"

namespace grix {
namespace {

constexpr int kTextCopyCount = 9;
constexpr float kTextCopySpacing = 0.1f;

}  // namespace

void TextMeshShadow::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text, updating);
}

void TextMeshShadow::OnCreate() {
    textMesh = GetComponent<engine::TextMesh>();
}

void TextMeshShadow::OnFixedStep() {
    if (updating && text && textMesh) {
        textMesh->text = text->text;
    }
}

void TextMeshShadowOutline::Describe(Archive& archive) {
    GRIX_FIELDS(archive, color, outlineWidth, shadowDistance, useShadowColor, shadowColor, offset, updateText,
                destroyChildren);
    // So that a clone of a live text takes over the copies that came with it.
    GRIX_FIELDS(archive, textMeshes, textMesh, tmChildren);
}

// Does nothing on a node without a text, and the later steps then have no copies to work on. An
// existing root is kept and filled again.
void TextMeshShadowOutline::InitGo() {
    textMesh = GetComponent<engine::TextMesh>();
    if (!textMesh) {
        return;
    }
    if (!tmChildren) {
        tmChildren = Node::Create("OutlineRoot", &GetNode());
    }

    textMeshes.clear();
    for (int index = 0; index < kTextCopyCount; ++index) {
        auto& copy =
            Node::Create(Name() + (index == 0 ? "_Shadow" : "_Outline"), tmChildren).AddComponent<engine::TextMesh>();
        copy.materials = textMesh->materials;
        copy.sortingLayer = textMesh->sortingLayer;
        // Layers the copies behind the text: for a text at order 10 the outline gets 9 and the
        // shadow 8.
        copy.sortingOrder = textMesh->sortingOrder - (index == 0 ? 2 : 1);
        textMeshes.emplace_back(copy);
    }
}

void TextMeshShadowOutline::InitOutline() {
    if (!textMesh) {
        return;
    }
    // A text alpha of 0.5 gives 0.25. A shadow that uses `shadowColor` keeps that colour's own
    // alpha.
    color.a = textMesh->color.a * textMesh->color.a;
    for (int index = 0; index < std::ssize(textMeshes); ++index) {
        engine::TextMesh& copy = *textMeshes[index];
        copy.color = ColorOfCopy(index);
        copy.text = textMesh->text;
        copy.style = textMesh->style;
        copy.size = textMesh->size;
        copy.billboard = textMesh->billboard;
    }
}

// With the default values the shadow lies at (0.2, -0.4, 0) from `offset` and the copy straight
// above at (0, 0.1, 0). Call it again after changing the width, a distance or the offset, as
// Refresh does not move the copies.
void TextMeshShadowOutline::SetDistance() {
    for (int index = 0; index < std::ssize(textMeshes); ++index) {
        // The shadow's place does not depend on the width, not even on a width of zero.
        const Vector3 distance = index == 0 ? shadowDistance : GetOffset(index) * outlineWidth;
        textMeshes[index]->GetNode().SetLocalPosition(offset + distance * kTextCopySpacing);
        textMeshes[index]->GetNode().SetLocalRotation({});
    }
}

// Carries over only the string and the colours. A later change of style, size or billboard needs
// InitOutline.
void TextMeshShadowOutline::Refresh() {
    if (!textMesh) {
        return;
    }
    // Here the alpha goes from `color` to the text, the reverse of InitOutline, so an alpha set on
    // the text itself lasts only until the next Refresh.
    textMesh->color.a = color.a;
    for (int index = 0; index < std::ssize(textMeshes); ++index) {
        textMeshes[index]->text = textMesh->text;
        textMeshes[index]->color = ColorOfCopy(index);
    }
}

void TextMeshShadowOutline::DestroyChildren() {
    if (tmChildren) {
        tmChildren->DestroyNow();
    }
    textMeshes.clear();
    textMesh = nullptr;

    if (destroyChildren) {
        for (Node* child : GetNode().Children()) {
            child->DestroyNow();
        }
    }
}

// Indices wrap after nine, so 10 gives the same direction as 1.
Vector3 TextMeshShadowOutline::GetOffset(int index) const {
    static const Vector2 kDirections[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    const int copy = index % kTextCopyCount;
    if (copy > 0) {
        return {kDirections[copy - 1], 0};
    }
    // Divided by the width so that multiplying by it gives `shadowDistance` back: (2, -4, 0) at
    // width 2 gives (1, -2, 0). A width of zero gives no offset instead of a division by zero.
    return outlineWidth != 0 ? shadowDistance / outlineWidth : Vector3(0);
}

// An existing root means that the copies are there already. The order matters: InitGo finds the
// text and makes the copies that the others fill, and InitOutline has to read the text's alpha
// before Refresh overwrites it.
void TextMeshShadowOutline::OnEnable() {
    if (!tmChildren) {
        InitGo();
        InitOutline();
        SetDistance();
        Refresh();
    }
}

void TextMeshShadowOutline::OnFrame() {
    if (updateText) {
        Refresh();
    }
}

void TextMeshShadowOutline::OnDisable() {
    DestroyChildren();
}

Color TextMeshShadowOutline::ColorOfCopy(int index) const {
    return index == 0 && useShadowColor ? shadowColor : color;
}

}  // namespace grix
