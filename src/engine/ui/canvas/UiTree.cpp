/*
 * Adds a count of UI touches to the node tree's version, giving caches such as Control's one
 * number to compare.
 */
#include "engine/ui/canvas/UiTree.h"

#include "engine/scene/Node.h"
#include "engine/scene/SubtreeVersion.h"

namespace grix::engine {
namespace {

std::uint64_t uiTouches = 1;

}  // namespace

std::uint64_t UiTree::Version() {
    return uiTouches + Node::TreeVersion();
}

void UiTree::Touch(const Node& node) {
    ++uiTouches;
    TouchSubtree(node);
}

}  // namespace grix::engine
