#pragma once

#include <string>

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

struct Item;
struct ItemConfig;

/// Puts an item's view into a menu: its template, loaded from its bundle (downloaded first when needed) or its
/// resources, dressed for the item's config: an idol's rarity and slot, a mold's idol, and the equipment icon of a
/// piece of gear without a template of its own.
namespace ItemUiExtensions {

/// The asset with the content's config of the same id; an empty config when the content lacks the item.
ItemVisuals ToItemVisuals(const Item& item);

/// The view under `parent`. A template in a bundle comes through the menu setup's icon holder, which is answered at
/// once and receives the view as the bundle arrives. Null without a template and without equipment.
Node* InstantiateBlueprint(const Item& item, const ItemConfig* itemConfig, Node& parent,
                           const std::string& assetBundleGroup, const Node* equipmentIconBlueprint);
Node* InstantiateBlueprint(const ItemConfig* itemConfig, const Node* blueprint, Node& parent,
                           const std::string& assetBundleGroup, const Node* equipmentIconBlueprint);
Node* InstantiateIdolBlueprint(const Item& item, Node& parent, Rarity rarity, IdolSlot slot,
                               const std::string& assetBundleGroup, bool hideRarityIcon);

void ApplyItemConfigToSceneNode(Node& node, const ItemConfig* itemConfig);
void ApplyIdolToSceneNode(Node& node, Rarity rarity, IdolSlot slot, bool hideRarityIcon);
void ApplyIdolMoldToSceneNode(Node& node, Rarity rarity, IdolSlot slot, const std::string& visualId);

}  // namespace ItemUiExtensions

}  // namespace grix
