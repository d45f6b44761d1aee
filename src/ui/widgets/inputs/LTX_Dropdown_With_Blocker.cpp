/*
 * Lends a dropdown a designed blocker node, found through the selector on the same node at start.
 * Opening shows the node and subscribes Close to its button; closing undoes both, and the node is
 * kept for the next opening.
 */
#include "ui/widgets/inputs/LTX_Dropdown_With_Blocker.h"

#include "base/Archive.h"
#include "engine/ui/controls/Button.h"

namespace grix {
namespace {

// Adds a button when the node has none; the later call then finds that same button, so the
// unsubscribe reaches the one subscribed to.
engine::Button& ButtonOf(Node& node) {
    if (auto* button = node.GetComponent<engine::Button>()) {
        return *button;
    }
    return node.AddComponent<engine::Button>();
}

}  // namespace

void LTX_Dropdown_Blocker_Selector::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blocker);
}

void LTX_Dropdown_With_Blocker::Describe(Archive& archive) {
    engine::Dropdown::Describe(archive);
}

void LTX_Dropdown_With_Blocker::OnStart() {
    engine::Dropdown::OnStart();
    if (auto* selector = GetComponent<LTX_Dropdown_Blocker_Selector>()) {
        blocker = selector->blocker;
        blocker->SetActive(false);
    }
}

Node* LTX_Dropdown_With_Blocker::CreateBlocker(engine::Canvas* /*rootCanvas*/) {
    // Without a selector there is no blocker to show.
    if (!blocker) {
        return nullptr;
    }
    blocker->SetActive(true);
    ButtonOf(*blocker).onClick.Subscribe(this, &LTX_Dropdown_With_Blocker::Close);
    return &*blocker;
}

void LTX_Dropdown_With_Blocker::DestroyBlocker(Node& shownBlocker) {
    ButtonOf(shownBlocker).onClick.Unsubscribe(this, &LTX_Dropdown_With_Blocker::Close);
    if (blocker) {
        blocker->SetActive(false);
    }
}

}  // namespace grix
