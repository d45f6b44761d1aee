#include "engine/ui/canvas/Label.h"

#include <cmath>
#include <utility>

namespace grix::engine {

void Label::Describe(Archive& archive) {
    Graphic::Describe(archive);
    std::string text = Text();
    // A copy of a row that shows a player's name shows it as typed too.
    bool textAsTyped = block.IsAsTyped();
    TextStyle style = Style();
    GRIX_FIELDS(archive, text, textAsTyped);
    style.Describe(archive);
    if (archive.IsReading()) {
        if (textAsTyped) {
            SetTextAsTyped(text);
        } else {
            SetText(text);
        }
        SetStyle(style);
    }
}

void Label::SetText(std::string_view text) {
    if (block.SetText(text)) {
        OnContentChanged();
    }
}

void Label::SetTextAsTyped(std::string_view text) {
    if (block.SetText(text, true)) {
        OnContentChanged();
    }
}

void Label::SetStyle(const TextStyle& style) {
    if (block.SetStyle(style)) {
        OnContentChanged();
    }
}

void Label::SetFontSize(float size) {
    TextStyle style = Style();
    style.fontSize = size;
    SetStyle(style);
}

void Label::SetRichText(bool readsTags) {
    TextStyle style = Style();
    style.richText = readsTags;
    SetStyle(style);
}

float Label::PreferredLength(Axis axis) const {
    // Rounded up, so that a label of its preferred width never wraps its last word.
    return axis == Axis::Horizontal ? std::ceil(block.PreferredSize().x) : block.PreferredSize(GetRect().Width()).y;
}

const Geometry& Label::GetGeometry() {
    // The colour is built into the letters, since it must not reach the outline, the shadow or coloured words.
    if (std::exchange(builtColor, color.WithAlpha(1)) != color.WithAlpha(1)) {
        SetGeometryDirty();
    }
    return Graphic::GetGeometry();
}

void Label::BuildGeometry(Geometry& target, const Rect& rect) {
    block.AppendGeometry(target, rect, builtColor);
}

void Label::OnEnable() {
    Graphic::OnEnable();
    // A text changed while it was hidden told the layout then.
    if (std::exchange(hiddenWithNode, false)) {
        Layout::MarkShown(GetNode());
    } else {
        Layout::MarkDirty(GetNode());
    }
}

void Label::OnDisable() {
    Graphic::OnDisable();
    hiddenWithNode = !GetNode().IsActiveInHierarchy();
}

void Label::OnSizeChanged() {
    OnContentChanged();
}

void Label::OnContentChanged() {
    SetGeometryDirty();
    if (IsActiveAndEnabled() || !GetNode().IsActiveInHierarchy()) {
        Layout::MarkDirty(GetNode());
    }
}

}  // namespace grix::engine
