/*
 * Builds item views under a parent node and dresses them for an item's config. A template with a
 * bundle reference goes through a holder node that is filled by a callback; otherwise the template
 * is loaded and instantiated directly. Dressing runs from the config down:
 * ApplyItemConfigToSceneNode picks the idol or the mold case, and the mold case builds on the idol
 * one. Components that a view lacks are skipped.
 */
#include "ui/widgets/items/ItemUiExtensions.h"

#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "progression/Globals.h"
#include "progression/HeadlessGlobals.h"
#include "ui/bundles/AssetBundleBlueprintReferenceInstantiator.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/IdolModels.h"

namespace grix::ItemUiExtensions {
namespace {

// Null while there are no globals, which sends InstantiateBlueprint down the direct path.
const MenuSetup* RootMenuSetup() {
    const Globals* globals = Globals::GetDontCreate();
    return globals != nullptr ? globals->menuSetup() : nullptr;
}

}  // namespace

ItemVisuals ToItemVisuals(const Item& item) {
    // Shared by every item that the content lacks: the pair always holds a config.
    static const ItemConfig kNoConfig;
    const HeadlessGlobals* globals = HeadlessGlobals::GetHeadlessDontCreate();
    const ItemConfig* config =
        globals != nullptr && globals->gameConfig != nullptr ? globals->gameConfig->GetItem(item.id, false) : nullptr;
    // The pair keeps the address of the item, so the item must outlive it.
    return {config != nullptr ? config : &kNoConfig, &item};
}

Node* InstantiateBlueprint(const Item& item, const ItemConfig* itemConfig, Node& parent,
                           const std::string& assetBundleGroup, const Node* equipmentIconBlueprint) {
    const MenuSetup* menuSetup = RootMenuSetup();
    if (!AssetReferenceExtension::IsNullOrEmpty(&item.blueprintReference) && menuSetup != nullptr) {
        auto* holder = RenderUtil::InstantiateBlueprint<AssetBundleBlueprintReferenceInstantiator>(
            menuSetup->iconHolder.Get(), &parent);
        if (holder != nullptr) {
            Node* holderNode = &holder->GetNode();
            // The holder can be destroyed before the bundle arrives, so the callback checks this
            // reference before adding the view. The config and the equipment template are captured
            // as plain pointers and must still exist by then; the group name is copied.
            const Ref<Node> target = holderNode;
            holder->Setup(item.blueprintReference, assetBundleGroup,
                          [target, itemConfig, assetBundleGroup, equipmentIconBlueprint](Node* loaded) {
                              if (target) {
                                  InstantiateBlueprint(itemConfig, loaded, *target, assetBundleGroup,
                                                       equipmentIconBlueprint);
                              }
                          });
            return holderNode;
        }
    }
    // Reached without a bundle reference, without a menu setup, or when the holder could not be
    // made.
    return InstantiateBlueprint(itemConfig, item.LoadBlueprint(assetBundleGroup), parent, assetBundleGroup,
                                equipmentIconBlueprint);
}

// Loads the template directly, without a holder, so the answer is the dressed view itself, or null
// when there is no template.
Node* InstantiateIdolBlueprint(const Item& item, Node& parent, Rarity rarity, IdolSlot slot,
                               const std::string& assetBundleGroup, bool hideRarityIcon) {
    const Node* blueprint = item.LoadBlueprint(assetBundleGroup);
    if (blueprint == nullptr) {
        return nullptr;
    }
    Node& view = engine::Instantiate(*blueprint, &parent);
    ApplyIdolToSceneNode(view, rarity, slot, hideRarityIcon);
    return &view;
}

void ApplyItemConfigToSceneNode(Node& node, const ItemConfig* itemConfig) {
    if (itemConfig == nullptr) {
        return;
    }
    if (itemConfig->itemType == ItemType::Idol && itemConfig->idol) {
        ApplyIdolToSceneNode(node, itemConfig->rarity, itemConfig->idol->slot, false);
    } else if (itemConfig->itemType == ItemType::IdolMold && itemConfig->mold && itemConfig->mold->idol != nullptr &&
               itemConfig->mold->idol->idol) {
        // The rarity is the mold's own, while slot and visual id come from the idol it makes. Any
        // missing link in that chain leaves the node as it was, as do other item types.
        const IdolConfig& made = *itemConfig->mold->idol->idol;
        ApplyIdolMoldToSceneNode(node, itemConfig->rarity, made.slot, made.visualId);
    }
}

// Components are looked up on the node itself, so callers pass the root of the view. Hiding the
// rarity icon affects only views with an IdolModelRandom.
void ApplyIdolToSceneNode(Node& node, Rarity rarity, IdolSlot slot, bool hideRarityIcon) {
    if (IdolModel* model = node.GetComponent<IdolModel>()) {
        model->Setup(rarity, slot, false);
    }
    if (IdolModelRandom* random = node.GetComponent<IdolModelRandom>(); random != nullptr && random->rarityIcon) {
        random->rarityIcon->SetActive(!hideRarityIcon);
    }
}

void ApplyIdolMoldToSceneNode(Node& node, Rarity rarity, IdolSlot slot, const std::string& visualId) {
    // A mold's view may carry the idol components too, so it is dressed as an idol before the
    // visual id is set.
    ApplyIdolToSceneNode(node, rarity, slot, false);
    if (IdolMoldModel* mold = node.GetComponent<IdolMoldModel>()) {
        mold->Setup(visualId);
    }
}

}  // namespace grix::ItemUiExtensions
