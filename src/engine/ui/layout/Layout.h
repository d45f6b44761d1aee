#pragma once

#include <cstdint>
#include <optional>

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

/// What a component that the layout reads does as it comes on and goes off: going off with its node, it leaves the
/// layout that holds it as it is, and coming back with its node it has that layout done again only when something
/// below changed meanwhile. Switched on or off by itself, it changes the layout.
class LayoutPresence {
public:
    void OnEnable(Node& node);
    void OnDisable(Node& node);

private:
    bool hiddenWithNode = false;
};

/// A component that sizes its own node or places its children. Whatever may change its result marks it for a rebuild.
class LayoutController : public Component {
public:
    virtual void Arrange(Axis axis) = 0;

    /// For the layout pass: what the tree below was like when it was last laid out from here.
    void NoteLaidOut(std::uint64_t version, const Vector2& size) { laidOut = LaidOut{version, size}; }
    bool IsLaidOutAs(std::uint64_t version, const Vector2& size) const {
        return laidOut && laidOut->version == version && laidOut->size == size;
    }

protected:
    void OnCreate() override { GetNode().GetOrAddComponent<RectTransform>(); }
    void OnEnable() override { presence.OnEnable(GetNode()); }
    void OnDisable() override { presence.OnDisable(GetNode()); }
    void OnSizeChanged() override { SetDirty(); }
    void OnChildrenChanged() override { SetDirty(); }
    void OnFieldsChanged() override { SetDirty(); }

    void SetDirty();

private:
    struct LaidOut {
        std::uint64_t version = 0;
        Vector2 size;
    };

    LayoutPresence presence;
    std::optional<LaidOut> laidOut;
};

/// Rows, columns, grids and size fitters do their work after the late hooks, and only where something has changed.
namespace Layout {

/// The room that the node's content needs may have changed. Below an inactive node, the layout that holds it is done
/// again once it shows.
void MarkDirty(Node& node);
/// The node's layout is wanted, as it comes into view: it is done again only when something below its root changed
/// since it was last done, or the root's size.
void MarkShown(Node& node);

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
