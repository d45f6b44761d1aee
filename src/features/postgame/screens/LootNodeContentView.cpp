/*
 * Lists what a reward can give as a row of placeholders, which hold an icon only while they are
 * visible. Setup takes back the icons of the previous list, puts a draft widget in front when
 * asked and fitting, works out the items and has AddItems make a placeholder for each. The
 * visibility callbacks then borrow icons from the pool and return them. They run after Setup has
 * ended and still use the menu setup it was given, so that object must outlive the list.
 */
#include "features/postgame/screens/LootNodeContentView.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/store/screens/SpecialOfferDraftChestWidget.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardContentCalculator.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/lists/ScrollCulling.h"
#include "ui/widgets/rewards/RewardVisualConfig.h"

namespace grix {

void LootNodeContentView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemsRoot, pooledItemsRoot, cullableItemIconBlueprint, cullablePlaceholderBlueprint,
                scrollRect, draftWidgetBlueprint, spacerBlueprint, dividerBlueprint);
}

void LootNodeContentView::Setup(const Reward& reward, const UserProgressionData& userProgressionData,
                                const GameConfig& gameConfig, const MenuSetup& newMenuSetup, const Universe* universe,
                                bool draftChestVisualization, std::string newAssetBundleGroup) {
    menuSetup = &newMenuSetup;
    assetBundleGroup = std::move(newAssetBundleGroup);
    ClearUnusedPlaceholders();

    const LootCalculatorContext context =
        userProgressionData.loot.GetLootCalculatorContext(&reward, TimeManager::ServerTimeUtc());
    // Made before the items so that the widget and its spacer come ahead of them under itemsRoot.
    if (draftChestVisualization && universe != nullptr) {
        std::optional<ProductItem> mainItem;
        // The shared pointer built from an empty one points at the reward without owning it, so
        // its release does not delete the caller's object.
        const RewardVisualConfig visual = RewardVisualConfig::GetRewardVisualConfig(
            std::shared_ptr<const Reward>(std::shared_ptr<const Reward>{}, &reward), nullptr, false, nullptr, nullptr,
            nullptr, false, &userProgressionData, gameConfig, *universe, nullptr, mainItem);
        if (!visual.drafts.empty()) {
            if (auto* widget = RenderUtil::InstantiateBlueprint<SpecialOfferDraftChestWidget>(
                    newMenuSetup.draftChestWidget.Get(), itemsRoot.Get())) {
                widget->GetNode().SetActive(true);
                widget->Setup(visual.drafts, true, false, newMenuSetup, assetBundleGroup);
                RenderUtil::InstantiateBlueprint(spacerBlueprint.Get(), itemsRoot.Get());
            }
        }
    }
    const LootContent content = RewardContentCalculator::GetContent(gameConfig, reward, 0, &context,
                                                                    LootNodeContentCalculator::Filter::ShowAll);
    items.clear();
    content.GetSortedItems(items, gameConfig);
    AddItems(true);
}

// Icons are children of their placeholders, so they go back to the pool first; otherwise they
// would be destroyed along with them.
void LootNodeContentView::ClearUnusedPlaceholders() {
    for (CullablePlaceholderElement* placeholder :
         itemsRoot->GetComponentsInChildren<CullablePlaceholderElement>(true)) {
        ReturnItemIconToPool(*placeholder);
    }
    RenderUtil::DestroyChildren(itemsRoot.Get(), true);
}

void LootNodeContentView::AddItems(bool showStackSize) {
    for (const ItemMinMax& item : items) {
        auto* placeholder = RenderUtil::InstantiateBlueprint<CullablePlaceholderElement>(
            cullablePlaceholderBlueprint.Get(), itemsRoot.Get());
        Require(placeholder != nullptr, "The content list's placeholder template has no CullablePlaceholderElement");
        // The item is captured by value, because the next Setup clears `items`. Any icon held is
        // returned before visibility is looked at, so a repeated "visible" call cannot leave two
        // icons in one place.
        placeholder->Init(Bind(this, [this, placeholder, item, showStackSize](bool visible) {
            ReturnItemIconToPool(*placeholder);
            if (!visible || item.item == nullptr) {
                return;
            }
            ItemIcon* icon = GetItemIcon();
            icon->Init(item.item->ToItemVisuals(), *menuSetup, assetBundleGroup, showStackSize ? item.min : 0,
                       showStackSize ? item.max : 0);
            icon->InitItemCard(false, false);
            placeholder->SetObject(icon);
            icon->GetNode().SetParent(&placeholder->GetNode(), engine::Keep::Local);
            icon->GetNode().SetLocalPosition(Vector3(0));
        }));
    }
    if (scrollRect != nullptr) {
        scrollRect->SetHorizontalPosition(0);
    }
    resetScroll = true;
}

// Does nothing for a placeholder without an icon, so it can be called freely. Emptying the
// placeholder before pooling keeps a second call from pooling the same icon twice.
void LootNodeContentView::ReturnItemIconToPool(CullablePlaceholderElement& placeholder) {
    auto* icon = dynamic_cast<ItemIcon*>(placeholder.GetObject());
    if (icon == nullptr) {
        return;
    }
    placeholder.SetObject(nullptr);
    pooledItems.emplace_back(icon);
    icon->GetNode().SetParent(pooledItemsRoot.Get(), engine::Keep::Local);
}

ItemIcon* LootNodeContentView::GetItemIcon() {
    // A pooled reference can have gone null since it was stored; such entries are dropped until a
    // live icon turns up or the pool is empty.
    while (!pooledItems.empty()) {
        const Ref<ItemIcon> pooled = pooledItems.back();
        pooledItems.pop_back();
        if (pooled != nullptr) {
            return pooled.Get();
        }
    }
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(cullableItemIconBlueprint.Get(), pooledItemsRoot.Get());
    Require(icon != nullptr, "The content list's icon template has no ItemIcon");
    return icon;
}

// The request stays up until a frame finds the list away from 0. A shift that comes some frames
// after AddItems is thus undone once, and from then on the list scrolls freely.
void LootNodeContentView::OnLateFrame() {
    if (resetScroll && scrollRect != nullptr && scrollRect->HorizontalPosition() != 0) {
        scrollRect->SetHorizontalPosition(0);
        resetScroll = false;
    }
}

}  // namespace grix
