#pragma once

#include <cstdint>

#include "engine/scene/RectTransform.h"

namespace grix::engine {

/// For a component that knows how much room its node's content needs. Widths are settled before heights are asked for.
class ILayoutContent {
public:
    virtual ~ILayoutContent() = default;
    virtual float PreferredLength(Axis axis) const = 0;
    /// Whether the content is absent for now, so that the layout groups leave its node out as if it were inactive.
    virtual bool TakesNoRoom() const { return false; }
};

/// A component that sizes its own node or places its children. Whatever may change its result marks it for a rebuild.
class LayoutController : public Component {
public:
    virtual void Arrange(Axis axis) = 0;

protected:
    void OnCreate() override { GetNode().GetOrAddComponent<RectTransform>(); }
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnSizeChanged() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }
    void OnFieldsChanged() override { SetDirty(); }

    void SetDirty();
};

/// Rows, columns, grids and size fitters do their work after the late hooks, and only where something has changed.
namespace Layout {

/// The room that the node's content needs may have changed.
void MarkDirty(Node& node);

/// Lays out the node and everything below it at once, for code that has to measure the result.
void RebuildNow(Node& node);
/// Does all work that is pending. The UI does so every frame.
void Flush();

/// The length that the node asks for: its LayoutElement's, or else the most that any of its components needs.
float PreferredLength(const Node& node, Axis axis);

/// How many rebuilds there have been.
std::uint64_t RebuildCount();

}  // namespace Layout
}  // namespace grix::engine

namespace grix {
using engine::Axis;
namespace Layout = engine::Layout;
}  // namespace grix
