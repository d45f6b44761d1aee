/*
 * Switches scene nodes on and off to match a display state, for quest views and for battle-pass
 * reward cells. Both behaviors work alike: `Show` first undoes the state they remember, then
 * stores the new one and applies its entries through `StateBehaviorHelper`. The quest behavior
 * also answers whether a node or tag is active and fires designed transitions. Those active
 * queries read a map that `Init` fills, while `Show` walks the designed list directly.
 */
#include "features/quests/screens/QuestStateBehavior.h"

#include <algorithm>

#include "base/Archive.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"

namespace grix {
namespace {

// Compares by address, so only the very same node matches, not one of equal name or content.
bool Contains(const std::vector<Ref<Node>>& nodes, const Node* node) {
    return std::ranges::any_of(nodes, [node](const Ref<Node>& entry) { return entry.Get() == node; });
}

// References whose node is gone are skipped, so a list may outlive some of its nodes.
void SetAll(const std::vector<Ref<Node>>& nodes, bool active) {
    for (const Ref<Node>& node : nodes) {
        if (Node* alive = node.Get()) {
            alive->SetActive(active);
        }
    }
}

}  // namespace

void QuestStateSceneNode::Describe(Archive& archive) {
    GRIX_FIELDS(archive, state, enableSceneNodes, disabledSceneNodes, disabledTags);
}

void QuestStateTransitionAnimation::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fromState, toState, onTransition);
}

void QuestStateBehavior::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, questStateSceneNodes, questStateTransitionAnimations);
}

// Until this has run the map is empty, and the `IsActive` queries answer true for whatever they
// are asked.
void QuestStateBehavior::Init() {
    if (!sceneNodesPerState.empty()) {
        return;
    }
    for (const QuestStateSceneNode& entry : questStateSceneNodes) {
        // `try_emplace` keeps the first entry of a state; a later entry for the same state does
        // not replace it in the map.
        sceneNodesPerState.try_emplace(entry.state, entry);
    }
}

// The clearing has to come before the new state is stored, because it uses the old `questState` to
// know which hidden nodes to bring back. Say state A shows X and hides Y, and state B shows Z:
// going from A to B turns X and Z off and Y on, then Z on.
void QuestStateBehavior::Show(QuestDisplayState state) {
    ClearCurrentState();
    questState = state;
    for (const QuestStateSceneNode& entry : questStateSceneNodes) {
        StateBehaviorHelper::ShowStateSceneNodes(entry.state == state, entry.enableSceneNodes,
                                                 entry.disabledSceneNodes);
    }
}

// `questState` itself stays as it was, so `State` still reports the state that was cleared.
void QuestStateBehavior::ClearCurrentState() {
    for (const QuestStateSceneNode& entry : questStateSceneNodes) {
        StateBehaviorHelper::HideStateSceneNodes(entry.state == questState, entry.enableSceneNodes,
                                                 entry.disabledSceneNodes);
    }
}

bool QuestStateBehavior::HasTransitionAnimation(QuestDisplayState fromState, QuestDisplayState toState) const {
    return GetTransitionAnimation(fromState, toState) != nullptr;
}

// The pair is directed: an animation from A to B is not found when asked for B to A. The first
// match wins, and the pointer leads into the designed list.
const QuestStateTransitionAnimation* QuestStateBehavior::GetTransitionAnimation(QuestDisplayState fromState,
                                                                                QuestDisplayState toState) const {
    for (const QuestStateTransitionAnimation& transition : questStateTransitionAnimations) {
        if (transition.fromState == fromState && transition.toState == toState) {
            return &transition;
        }
    }
    return nullptr;
}

// Only fires the event; the nodes and the stored state change through `Show`. A pair without an
// animation does nothing.
void QuestStateBehavior::PlayTransition(QuestDisplayState fromState, QuestDisplayState toState) {
    if (const QuestStateTransitionAnimation* transition = GetTransitionAnimation(fromState, toState)) {
        transition->onTransition();
    }
}

// Works for a state other than the current one, so a caller can ask ahead of a change. A state
// without an entry hides nothing, so its nodes count as active.
bool QuestStateBehavior::IsActiveInState(const Node* node, QuestDisplayState state) const {
    auto found = sceneNodesPerState.find(state);
    if (found == sceneNodesPerState.end() || !Contains(found->second.disabledSceneNodes, node)) {
        return true;
    }
    return Contains(found->second.enableSceneNodes, node);
}

bool QuestStateBehavior::IsActive(const std::string& tag) const {
    auto found = sceneNodesPerState.find(questState);
    return found == sceneNodesPerState.end() ||
           std::ranges::find(found->second.disabledTags, tag) == found->second.disabledTags.end();
}

void RewardStateSceneNode::Describe(Archive& archive) {
    GRIX_FIELDS(archive, state, enableSceneNodes, disabledSceneNodes);
}

void RewardStateBehavior::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, stateSceneNodes);
}

// The first call clears with `None`, the initial state, so only an entry designed for `None` has
// hidden nodes brought back then.
void RewardStateBehavior::Show(BattlePassRewardDisplayState newState) {
    ClearCurrentState();
    state = newState;
    for (const RewardStateSceneNode& entry : stateSceneNodes) {
        StateBehaviorHelper::ShowStateSceneNodes(entry.state == state, entry.enableSceneNodes,
                                                 entry.disabledSceneNodes);
    }
}

void RewardStateBehavior::ClearCurrentState() {
    for (const RewardStateSceneNode& entry : stateSceneNodes) {
        StateBehaviorHelper::HideStateSceneNodes(entry.state == state, entry.enableSceneNodes,
                                                 entry.disabledSceneNodes);
    }
}

namespace StateBehaviorHelper {

// Entries of other states are left untouched here; `HideStateSceneNodes` has already turned their
// shown nodes off.
void ShowStateSceneNodes(bool isCurrentState, const std::vector<Ref<Node>>& enableSceneNodes,
                         const std::vector<Ref<Node>>& disabledSceneNodes) {
    if (isCurrentState) {
        SetAll(enableSceneNodes, true);
        SetAll(disabledSceneNodes, false);
    }
}

void HideStateSceneNodes(bool isCurrentState, const std::vector<Ref<Node>>& enableSceneNodes,
                         const std::vector<Ref<Node>>& disabledSceneNodes) {
    // This runs for entries of every state, not just the one being left, so nodes that a template
    // saved as active do not linger. The hidden nodes come back only for the state being left,
    // since only that state turned them off.
    SetAll(enableSceneNodes, false);
    if (isCurrentState) {
        SetAll(disabledSceneNodes, true);
    }
}

}  // namespace StateBehaviorHelper

}  // namespace grix
