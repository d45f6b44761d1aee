/*
 * Runs one quest view through its display states and checks which nodes and tags count as active.
 * The fixture builds a small node tree, fills in the entries for two states and calls Init, so
 * each test starts with the map built. Show then works on the live nodes and also undoes the state
 * shown before, which makes the order of the Show calls matter. IsActiveInState answers for a
 * named state, whichever one is on show.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "features/quests/screens/QuestStateBehavior.h"

namespace grix {
namespace {

/// A quest view with a claim button, a timer and a badge, dressed per state.
class QuestStateBehaviorTest : public testing::Test {
protected:
    QuestStateBehaviorTest() {
        behavior = &root.AddComponent<QuestStateBehavior>();
        // Entries go in before Init, because a later Init does not take up changes to them.
        behavior->questStateSceneNodes.push_back(
            {.state = QuestDisplayState::InProgress, .enableSceneNodes = {&timer}, .disabledSceneNodes = {&claim}});
        behavior->questStateSceneNodes.push_back({.state = QuestDisplayState::Completed,
                                                  .enableSceneNodes = {&claim, &badge},
                                                  .disabledSceneNodes = {&timer, &badge},
                                                  .disabledTags = {"Go Button"}});
        behavior->Init();
    }
    // The node members are plain references and destroy nothing themselves, so the tree is torn
    // down here.
    ~QuestStateBehaviorTest() override { root.DestroyNow(); }

    // Members are built in declaration order, so the root has to come before the nodes that take
    // it as parent.
    Node& root = Node::Create("QuestView");
    Node& claim = Node::Create("Claim", &root);
    Node& timer = Node::Create("Timer", &root);
    Node& badge = Node::Create("Badge", &root);
    QuestStateBehavior* behavior = nullptr;
};

TEST_F(QuestStateBehaviorTest, EachStateShowsItsNodesAndRestoresWhatTheOldOneHid) {
    behavior->Show(QuestDisplayState::InProgress);
    EXPECT_TRUE(timer.IsActive());
    EXPECT_FALSE(claim.IsActive());
    EXPECT_TRUE(behavior->IsActive(std::string("Go Button")));

    behavior->Show(QuestDisplayState::Completed);
    EXPECT_TRUE(claim.IsActive());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_FALSE(badge.IsActive()) << "a node in both lists of a state ends hidden";
    EXPECT_TRUE(behavior->IsActiveInState(&badge, QuestDisplayState::Completed)) << "and counts as active there";
    EXPECT_FALSE(behavior->IsActiveInState(&timer, QuestDisplayState::Completed));
    EXPECT_FALSE(behavior->IsActive(std::string("Go Button")));

    // Timer and badge stand in show-lists too, yet end active: giving back what Completed hid
    // outweighs switching the show-lists off. Claim was not hidden by Completed, so it goes off.
    behavior->Show(QuestDisplayState::Claimed);
    EXPECT_FALSE(claim.IsActive()) << "a state without an entry switches every show-list off";
    EXPECT_TRUE(timer.IsActive()) << "and gives back what the old state hid";
    EXPECT_TRUE(badge.IsActive());
}

TEST_F(QuestStateBehaviorTest, OnlyADesignedTransitionPlaysAndInitKeepsTheFirstMap) {
    int played = 0;
    behavior->questStateTransitionAnimations.push_back(
        {.fromState = QuestDisplayState::InProgress, .toState = QuestDisplayState::Completed});
    // Subscribes through back() so that the handler sits on the stored entry.
    behavior->questStateTransitionAnimations.back().onTransition.Subscribe(behavior, [&played] { ++played; });
    EXPECT_TRUE(behavior->HasTransitionAnimation(QuestDisplayState::InProgress, QuestDisplayState::Completed));
    EXPECT_FALSE(behavior->HasTransitionAnimation(QuestDisplayState::Completed, QuestDisplayState::InProgress));
    // No entry matches this pair, so the count of 1 comes from the next call alone.
    behavior->PlayTransition(QuestDisplayState::Completed, QuestDisplayState::Claimed);
    behavior->PlayTransition(QuestDisplayState::InProgress, QuestDisplayState::Completed);
    EXPECT_EQ(played, 1);

    behavior->questStateSceneNodes.clear();
    behavior->Init();
    EXPECT_FALSE(behavior->IsActiveInState(&claim, QuestDisplayState::InProgress)) << "Init maps its entries once";
}

}  // namespace
}  // namespace grix
