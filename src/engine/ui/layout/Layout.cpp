/*
 * Queues layout work and carries it out in one pass. A mark climbs from the changed node to the
 * topmost node reached through running groups, and that root waits in `pendingLayout`, one entry
 * per instance id, until `Flush` rebuilds it. A rebuild goes over the tree twice, first for widths
 * and then for heights, because a height may depend on the width. `LayoutPresence` decides whether
 * a component that comes or goes counts as a change or only as shown again.
 */
#include "engine/ui/layout/Layout.h"

#include <algorithm>

#include "base/OrderedMap.h"
#include "engine/scene/SubtreeVersion.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace grix::engine {
namespace {

// The node may be destroyed or switched off between the mark and the flush, so `Flush` checks both
// before it uses the root.
struct PendingRoot {
    Ref<Node> root;
    /// Marked for a change, not only shown again.
    bool changed = false;
};

struct PendingLayout {
    OrderedMap<int, PendingRoot> roots;
    // The root being rebuilt at the moment, null outside a rebuild. `Mark` compares against it.
    const Node* underWay = nullptr;
    std::uint64_t rebuildCount = 0;
};

PendingLayout pendingLayout;

// Accepts null, so that the climb in `Mark` ends at the top of the scene without a check of its
// own.
bool HasRunningGroup(const Node* node) {
    const LayoutGroup* group = node != nullptr ? node->GetComponent<LayoutGroup>() : nullptr;
    return group != nullptr && group->IsActiveAndEnabled();
}

void ArrangeTree(Node& node, Axis axis) {
    // A node finds its own size before it shares that out.
    if (SizeFitter* fitter = node.GetComponent<SizeFitter>(); fitter != nullptr && fitter->IsActiveAndEnabled()) {
        fitter->Arrange(axis);
    }
    // The walk ends at a node without a running group, after its fitter has had its turn. Layouts
    // further down are roots of their own and get there through their own marks, for instance when
    // their size changes.
    if (!HasRunningGroup(&node)) {
        return;
    }
    node.GetComponent<LayoutGroup>()->Arrange(axis);
    for (Node* child : node.Children()) {
        ArrangeTree(*child, axis);
    }
}

void RebuildRoot(Node& root) {
    // The previous value is put back at the end, so a rebuild started from within another leaves
    // the outer one marked as under way.
    const Node* outer = std::exchange(pendingLayout.underWay, &root);
    ++pendingLayout.rebuildCount;
    ArrangeTree(root, Axis::Horizontal);
    ArrangeTree(root, Axis::Vertical);
    // Noted only after both axes are done, so that the version and size are those the finished
    // layout left behind.
    if (LayoutController* controller = root.GetComponent<LayoutController>()) {
        controller->NoteLaidOut(LayoutVersion(root), root.GetRect().Size());
    }
    pendingLayout.underWay = outer;
}

/// Whether the root's last layout still holds: nothing below it has changed since, nor its size.
bool IsLaidOut(const Node& root) {
    const LayoutController* controller = root.GetComponent<LayoutController>();
    return controller != nullptr && controller->IsLaidOutAs(LayoutVersion(root), root.GetRect().Size());
}

// With a column inside a row inside a plain node, a mark on the column queues the row, as the row
// decides the column's size.
void Mark(Node& node, bool changed) {
    Node* root = &node;
    while (HasRunningGroup(root->Parent())) {
        root = root->Parent();
    }
    // The root under way is left out, since the sizes its own pass sets would otherwise queue it
    // again in every round. An inactive root, or one with no controller, is not queued either.
    if (root != pendingLayout.underWay && root->IsActiveInHierarchy() && root->GetComponent<LayoutController>()) {
        PendingRoot& pending = pendingLayout.roots[root->InstanceId()];
        pending.root = root;
        // Once marked as changed, a root stays so until it is flushed; a later `MarkShown` does
        // not weaken it.
        pending.changed = pending.changed || changed;
    }
}

}  // namespace

void LayoutPresence::OnEnable(Node& node) {
    // The flag is used up here. A component enabled for the first time finds it false and so
    // counts as a change.
    if (std::exchange(hiddenWithNode, false)) {
        Layout::MarkShown(node);
    } else {
        Layout::MarkDirty(node);
    }
}

void LayoutPresence::OnDisable(Node& node) {
    // A node that went inactive is heard of by the layout above it, as a child that went.
    hiddenWithNode = !node.IsActiveInHierarchy();
    if (!hiddenWithNode) {
        Layout::MarkDirty(node);
    }
}

void LayoutController::SetDirty() {
    Layout::MarkDirty(GetNode());
}

void Layout::MarkDirty(Node& node) {
    // `Mark` drops a root that is inactive, so the change is also noted through `TouchLayout`, for
    // `IsLaidOut` to compare versions when the node shows again.
    if (!node.IsActiveInHierarchy()) {
        TouchLayout(node);
    }
    Mark(node, true);
}

void Layout::MarkShown(Node& node) {
    Mark(node, false);
}

// Marks within one root fall together into one entry. The flush does all pending work, also that
// of roots elsewhere.
void Layout::RebuildNow(Node& node) {
    for (LayoutController* controller : node.GetComponentsInChildren<LayoutController>()) {
        MarkDirty(controller->GetNode());
    }
    Flush();
}

void Layout::Flush() {
    // A rebuild resizes nodes that hold layouts of their own. The bound is for components that resize each other for
    // ever.
    constexpr int kMostRounds = 16;
    for (int round = 0; round < kMostRounds && !pendingLayout.roots.empty(); ++round) {
        // The queue is swapped for an empty one before the loop, so marks made by a rebuild go
        // into the next round and do not alter the map being walked. What is left after the last
        // round waits for the next flush.
        for (const auto& [id, pending] : std::exchange(pendingLayout.roots, {})) {
            Node* root = pending.root.Get();
            if (root != nullptr && root->IsActiveInHierarchy() && (pending.changed || !IsLaidOut(*root))) {
                RebuildRoot(*root);
            }
        }
    }
}

// A preferred length that was given wins over the content, but both are held within the limits.
// With contents of 40 and 60 and a maximum of 50, the result is 50.
float Layout::PreferredLength(const Node& node, Axis axis) {
    const LayoutElement::Limits limits = LayoutElement::LimitsOf(node, axis);
    if (limits.preferred) {
        return limits.Apply(*limits.preferred);
    }

    float length = 0;
    for (const ILayoutContent* content : node.GetComponents<ILayoutContent>()) {
        if (dynamic_cast<const Component&>(*content).IsEnabled()) {
            length = std::max(length, content->PreferredLength(axis));
        }
    }
    return limits.Apply(length);
}

std::uint64_t Layout::RebuildCount() {
    return pendingLayout.rebuildCount;
}

}  // namespace grix::engine
