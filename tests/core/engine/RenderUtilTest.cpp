/*
 * Checks the helpers that search a node's subtree or change its layers, sorting, colours and
 * materials. Each test builds a small tree, calls the helper on the top node and reads the result
 * from the nodes or the sprite below or on it.
 */
#include <gtest/gtest.h>

#include "core/engine/RenderUtil.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/materials/Material.h"

namespace grix {
namespace {

TEST(RenderUtil, FindsADirectChildBeforeADeeperNodeOfTheSameName) {
    Node& root = Node::Create("Root");
    Node& first = Node::Create("First", &root);
    Node::Create("A", &first);
    Node& direct = Node::Create("A", &root);

    // A plain depth-first walk would meet the "A" below First sooner, since First was added
    // earlier.
    EXPECT_EQ(RenderUtil::FindRecursive(root, "A"), &direct);
    EXPECT_EQ(RenderUtil::FindRecursive(first, "A")->Parent(), &first);
    EXPECT_EQ(RenderUtil::FindRecursive(root, "B"), nullptr);
}

TEST(RenderUtil, SetsLayersAndSortingOnAWholeSubtree) {
    Node& root = Node::Create("Root");
    Node& hidden = Node::Create("Hidden", &root);
    // The sprite sits below an inactive node to show that the helpers reach hidden parts too.
    hidden.SetActive(false);
    auto& sprite = Node::Create("Sprite", &hidden).AddComponent<engine::SpriteRenderer>();

    RenderUtil::SetLayerRecursive(root, 7);
    RenderUtil::SetSortingLayer(root, "Effects");
    RenderUtil::SetOrderInLayer(root, 4);
    EXPECT_EQ(sprite.GetNode().Layer(), 7);
    EXPECT_EQ(sprite.sortingLayer.Name(), "Effects");
    EXPECT_EQ(sprite.sortingOrder, 4);
}

TEST(RenderUtil, ChangesTheAlphaAndMaterialOfSprites) {
    auto& sprite = Node::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    sprite.color = {1, 0, 0, 0.5f};
    RenderUtil::ColorSpriteChildren(&sprite.GetNode(), Color::Blue());
    // Blue brings its own alpha, but the sprite's 0.5 is kept. The sprite is on the very node
    // passed in, so the start node counts as well.
    EXPECT_EQ(sprite.color, Color(0, 0, 1, 0.5f));
    RenderUtil::AlphaSpriteChildren(&sprite.GetNode(), 0.25f);
    EXPECT_EQ(sprite.color, Color(0, 0, 1, 0.25f));

    const auto material = std::make_shared<engine::Material>();
    RenderUtil::MaterialSpriteChildren(&sprite.GetNode(), material, true);
    EXPECT_EQ(sprite.SharedMaterial(), material);
    // Without sharing, the sprite gets a material object of its own.
    RenderUtil::MaterialSpriteChildren(&sprite.GetNode(), material, false);
    EXPECT_NE(sprite.SharedMaterial(), material);
}

}  // namespace
}  // namespace grix
