#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateEvent.h"
#include "progress/quests/QuestsDataView.h"

namespace grix {

/// The nodes shown and hidden, and the tags that are off, while a quest view is in one display state.
struct QuestStateSceneNode {
    QuestDisplayState state = QuestDisplayState::None;
    std::vector<Ref<Node>> enableSceneNodes;
    std::vector<Ref<Node>> disabledSceneNodes;
    std::vector<std::string> disabledTags;

    void Describe(Archive& archive);
};

/// A designed animation from one display state to another.
struct QuestStateTransitionAnimation {
    QuestDisplayState fromState = QuestDisplayState::None;
    QuestDisplayState toState = QuestDisplayState::None;
    TemplateEvent<> onTransition;

    void Describe(Archive& archive);
};

/// Dresses a quest view for its display state from designed lists of nodes, with tags and designed transitions.
class QuestStateBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    /// Maps the entries by state once; later calls change nothing.
    void Init();
    void Show(QuestDisplayState state);
    void ClearCurrentState();
    bool HasTransitionAnimation(QuestDisplayState fromState, QuestDisplayState toState) const;
    const QuestStateTransitionAnimation* GetTransitionAnimation(QuestDisplayState fromState,
                                                                QuestDisplayState toState) const;
    void PlayTransition(QuestDisplayState fromState, QuestDisplayState toState);
    bool IsActive(const Node* node) const { return IsActiveInState(node, questState); }
    bool IsActiveInState(const Node* node, QuestDisplayState state) const;
    /// True unless the current state's entry turns the tag off.
    bool IsActive(const std::string& tag) const;

    QuestDisplayState State() const { return questState; }

    std::vector<QuestStateSceneNode> questStateSceneNodes;
    std::vector<QuestStateTransitionAnimation> questStateTransitionAnimations;

private:
    QuestDisplayState questState = QuestDisplayState::NotStarted;
    /// Copies of the entries, so that the map stays whole whatever becomes of the list.
    std::map<QuestDisplayState, QuestStateSceneNode> sceneNodesPerState;
};

/// How one cell of the battle pass's reward track shows: `Normal` a tier not reached yet, `Active` the tier in
/// progress, `Collected` a reached tier with nothing left to claim, `Locked` a VIP cell the player does not own,
/// `Claimable` a reward waiting. `None` is only the state before the first.
GRIX_ENUM(BattlePassRewardDisplayState, Locked = 0, Normal = 1, Active = 2, Collected = 3, None = 4, Claimable = 5);

/// The nodes shown and hidden while a reward cell is in one display state.
struct RewardStateSceneNode {
    BattlePassRewardDisplayState state = BattlePassRewardDisplayState::None;
    std::vector<Ref<Node>> enableSceneNodes;
    std::vector<Ref<Node>> disabledSceneNodes;

    void Describe(Archive& archive);
};

/// Dresses a battle-pass reward cell for its display state from designed lists of nodes.
class RewardStateBehavior : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(BattlePassRewardDisplayState state);
    void ClearCurrentState();
    BattlePassRewardDisplayState State() const { return state; }

    std::vector<RewardStateSceneNode> stateSceneNodes;

private:
    BattlePassRewardDisplayState state = BattlePassRewardDisplayState::None;
};

namespace StateBehaviorHelper {

void ShowStateSceneNodes(bool isCurrentState, const std::vector<Ref<Node>>& enableSceneNodes,
                         const std::vector<Ref<Node>>& disabledSceneNodes);
void HideStateSceneNodes(bool isCurrentState, const std::vector<Ref<Node>>& enableSceneNodes,
                         const std::vector<Ref<Node>>& disabledSceneNodes);

}  // namespace StateBehaviorHelper

}  // namespace grix
