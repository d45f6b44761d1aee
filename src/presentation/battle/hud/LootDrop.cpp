/*
 * Dresses a reusable drop as one item amount. Init clears what the previous item left under
 * `modelRoot`, then places the item's model and its loot effects there, or shows the icon when no
 * model loads, and writes the amount last. Model and effects both come from the effect pool, so
 * clearing has to give them back and not just destroy them.
 */
#include "presentation/battle/hud/LootDrop.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemAmountConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/EffectPool.h"
#include "presentation/effects/Effects.h"
#include "ui/widgets/items/ItemUiExtensions.h"

namespace grix {

namespace {

/// A pooled instance of the template under the drop's model, drawn with the UI.
Node* PlaceUnderModel(const Node* blueprint, Node& modelRoot) {
    Node* instance = EffectPool::Get(blueprint, false, true);
    if (instance == nullptr) {
        return nullptr;
    }
    instance->SetParent(&modelRoot, engine::Keep::Local);
    RenderUtil::SetLayerRecursive(*instance, engine::Layers::FromName("UI"));
    return instance;
}

}  // namespace

void LootDrop::Describe(Archive& archive) {
    GRIX_FIELDS(archive, modelRoot, icon, amountText);
}

void LootDrop::ClearModel() {
    // Pooled instances must leave first, or the next line would destroy nodes that the pool means
    // to use again.
    EffectPool::ReleaseChildEffects(modelRoot.Get());
    RenderUtil::DestroyChildren(modelRoot.Get(), true);
    // Without this an item that has no loot effects would still report those of the item before
    // it.
    effects = nullptr;
}

void LootDrop::Init(const ItemAmountConfig& itemAmount, const std::string& assetBundleGroup) {
    ClearModel();

    const Item* asset = itemAmount.item != nullptr ? itemAmount.item->GetItemAsset() : nullptr;
    const Node* blueprint = asset != nullptr ? asset->LoadBlueprint(assetBundleGroup) : nullptr;
    if (blueprint != nullptr) {
        if (Node* model = PlaceUnderModel(blueprint, *modelRoot)) {
            ItemUiExtensions::ApplyItemConfigToSceneNode(*model, itemAmount.item);
        }
        if (const Node* lootEffects = asset->lootEffects.Get()) {
            if (Node* instance = PlaceUnderModel(lootEffects, *modelRoot)) {
                effects = instance->GetComponentInChildren<Effects>(true);
            }
        }
        if (engine::UiImage* image = icon.Get()) {
            image->GetNode().SetActive(false);
        }
    } else if (engine::UiImage* image = icon.Get()) {
        // A null sprite also wipes the previous item's icon; LootView then puts its default icon
        // there, if it has one.
        image->SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
        image->GetNode().SetActive(true);
    }

    if (engine::Label* text = amountText.Get()) {
        text->SetText(std::to_string(itemAmount.amount));
    }
}

}  // namespace grix
