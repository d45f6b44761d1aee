#pragma once

#include <string>
#include <string_view>

#include "engine/render/text/TextBlock.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/layout/Layout.h"

namespace grix::engine {

/// Text in the UI. The fields of TextStyle are attributes of its element. Setting the text it already has costs
/// nothing.
class Label : public Graphic, public ILayoutContent {
public:
    Label() { raycastTarget = false; }

    void Describe(Archive& archive) override;

    const std::string& Text() const { return block.Text(); }
    void SetText(std::string_view text);
    const TextStyle& Style() const { return block.Style(); }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size);
    /// Shows the text as the characters it is, whatever tags it holds and whatever the style says about tags: how
    /// every screen shows what a player wrote (a name, a guild's description, a chat line), so that its markup is
    /// seen as typed. The next SetText reads tags again as the style says.
    void SetTextAsTyped(std::string_view text);
    /// For a label that shows only text of its own kind; what a player wrote goes through SetTextAsTyped.
    void SetRichText(bool readsTags);

    /// For measuring, and for finding characters.
    const TextBlock& Block() const { return block; }

    /// The width is that of the text unwrapped, the height that at the present width.
    float PreferredLength(Axis axis) const override;

    const Geometry& GetGeometry() override;
    Color DrawColor() const override { return tint * Color(1, 1, 1, color.a * rendererAlpha); }

protected:
    void BuildGeometry(Geometry& target, const Rect& rect) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSizeChanged() override;
    // Describe has seen to it already, and a fade needs no new geometry.
    void OnFieldsChanged() override {}

private:
    void OnContentChanged();

    TextBlock block;
    Color builtColor;
    /// Whether it went off with its node, which leaves the layout that holds it as it was.
    bool hiddenWithNode = false;
};

}  // namespace grix::engine

namespace grix {
using engine::Label;
}
