/*
 * Compares a kept search with a fresh search of the whole tree, both in what it finds and in how
 * many nodes it walks to find it. The tests build a Tree, let the search learn it once, then
 * change the tree or turn to another root and search again. NodesWalked tells of the latest Find
 * only, so it is read before the next one.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/KeptComponentSearch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace grix::engine {
namespace {

struct Marked : Component {};
struct Other : Component {};

/// A root with two branches of three rows, each row marked, and an unmarked row between.
struct Tree {
    // The root comes first because the initialisers of the branches use it. The members are
    // references: the end of a Tree does not destroy its nodes.
    Node& root = Node::Create("root");
    Node& left = Node::Create("left", &root);
    Node& right = Node::Create("right", &root);

    Tree() {
        for (Node* branch : {&left, &right}) {
            for (int row = 0; row < 3; ++row) {
                Node::Create("row" + std::to_string(row), branch).AddComponent<Marked>();
            }
            Node::Create("plain", branch).AddComponent<Other>();
        }
        root.AddComponent<Marked>();
    }
};

TEST(KeptComponentSearch, FindsWhatAWholeSearchFindsAfterEachChangeAndWalksOnlyWhatChanged) {
    Tree tree;
    KeptComponentsOf<Marked> search;
    ASSERT_EQ(search.Find(tree.root), tree.root.GetComponentsInChildren<Marked>(true));
    const std::size_t wholeWalk = search.NodesWalked();
    // The root, two branches and four nodes in each: 1 + 2 + 2 * 4 = 11.
    EXPECT_EQ(wholeWalk, 11U);

    EXPECT_EQ(search.Find(tree.root), tree.root.GetComponentsInChildren<Marked>(true));
    EXPECT_EQ(search.NodesWalked(), 0U) << "nothing changed";

    // A component destroyed alone leaves the structure version as it was: the search sees it gone all the same.
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"a row hidden", [&] { tree.left.GetChild(0).SetActive(false); }},
        {"a row added", [&] { Node::Create("new", &tree.right).AddComponent<Marked>(); }},
        {"a component added", [&] { tree.left.GetChild(3).AddComponent<Marked>(); }},
        {"rows reordered", [&] { tree.right.GetChild(2).SetSiblingIndex(0); }},
        {"a row moved across", [&] { tree.right.GetChild(1).SetParent(&tree.left); }},
        {"a row destroyed", [&] { tree.left.GetChild(1).DestroyNow(); }},
        {"a component destroyed alone", [&] { tree.right.GetChild(0).GetComponent<Marked>()->DestroyComponentNow(); }},
    };
    for (const auto& each : changes) {
        SCOPED_TRACE(each.change);
        each.make();
        EXPECT_EQ(search.Find(tree.root), tree.root.GetComponentsInChildren<Marked>(true));
        // The tree never has fewer than 11 nodes during these changes, so a count below 11 shows
        // that part of it was not walked.
        EXPECT_LT(search.NodesWalked(), wholeWalk);
    }
}

TEST(KeptComponentSearch, ASearchOfAnotherRootStartsAfresh) {
    Tree first;
    Tree second;
    KeptComponentsOf<Marked> search;
    search.Find(first.root);

    EXPECT_EQ(search.Find(second.left), second.left.GetComponentsInChildren<Marked>(true));
    // The left branch and its four children; nothing learnt from the first tree is used.
    EXPECT_EQ(search.NodesWalked(), 5U);
}

}  // namespace
}  // namespace grix::engine
