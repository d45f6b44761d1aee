/*
 * Covers two fallbacks of the item UI helpers: an asset whose id has no config, and a view
 * requested without a template.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/Node.h"
#include "ui/widgets/items/ItemUiExtensions.h"

namespace grix {
namespace {

TEST(ItemUiExtensions, AnItemThatTheContentLacksStillPairsWithAConfig) {
    Item asset;
    asset.id = "item_not_in_the_content";
    const ItemVisuals visuals = ItemUiExtensions::ToItemVisuals(asset);
    EXPECT_EQ(visuals.visuals, &asset);
    // Callers can read the config without a null check; an empty id marks the item as unknown.
    ASSERT_NE(visuals.config, nullptr);
    EXPECT_TRUE(visuals.config->id.empty());
}

TEST(ItemUiExtensions, WithoutATemplateOnlyGearGetsAView) {
    Node& parent = Node::Create("Parent");
    Node& kept = Node::Create("Kept", &parent);
    ItemConfig rune;
    EXPECT_EQ(ItemUiExtensions::InstantiateBlueprint(&rune, nullptr, parent, "menus", nullptr), nullptr);
    // Returning no view must not clear the parent's existing children.
    EXPECT_EQ(parent.ChildCount(), 1) << "what the parent held stays";
    EXPECT_EQ(&parent.GetChild(0), &kept);
    // No stage owns these nodes, so the test destroys the tree itself.
    parent.Destroy();
}

}  // namespace
}  // namespace grix
