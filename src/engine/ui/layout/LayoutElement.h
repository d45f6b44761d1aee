#pragma once

#include <limits>
#include <optional>

#include "engine/ui/layout/Layout.h"

namespace grix::engine {

/// Says how a row, a column or a size fitter is to treat its node. Any element may have these fields as attributes.
class LayoutElement final : public Component {
public:
    struct Limits {
        /// Takes the place of what the content needs.
        std::optional<float> preferred;
        float min = 0;
        float max = std::numeric_limits<float>::max();

        float Apply(float length) const;
    };

    void Describe(Archive& archive) override;

    /// Those of the node's enabled element; none without one.
    static Limits LimitsOf(const Node& node, Axis axis);
    static float FlexOf(const Node& node);
    static bool IsIgnored(const Node& node);

    float PreferredWidth() const { return width.preferred.value_or(0); }
    float PreferredHeight() const { return height.preferred.value_or(0); }
    void SetPreferredWidth(std::optional<float> length) { Change(width.preferred, length); }
    void SetPreferredHeight(std::optional<float> length) { Change(height.preferred, length); }
    void SetMinWidth(float length) { Change(width.min, length); }
    void SetMinHeight(float length) { Change(height.min, length); }
    void SetFlex(float share) { Change(flex, share); }
    void SetIgnoreLayout(bool ignore) { Change(ignoreLayout, ignore); }

private:
    void OnEnable() override { presence.OnEnable(GetNode()); }
    void OnDisable() override { presence.OnDisable(GetNode()); }
    void OnFieldsChanged() override { Layout::MarkDirty(GetNode()); }

    template <class T>
    void Change(T& field, const T& value) {
        if (std::exchange(field, value) != value) {
            Layout::MarkDirty(GetNode());
        }
    }

    Limits width;
    Limits height;
    /// Its share of the length that the others in its row or column leave over.
    float flex = 0;
    /// The node keeps its own place, as a background does.
    bool ignoreLayout = false;
    LayoutPresence presence;
};

/// Gives its node the size that its content needs. Any element may have these fields as attributes.
class SizeFitter final : public LayoutController {
public:
    void Describe(Archive& archive) override;

    bool Fits(Axis axis) const { return axis == Axis::Horizontal ? fitWidth : fitHeight; }
    void SetFits(bool width, bool height);

    void Arrange(Axis axis) override;

private:
    bool fitWidth = false;
    bool fitHeight = false;
};

}  // namespace grix::engine

namespace grix {
using engine::LayoutElement;
}
