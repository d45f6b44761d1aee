/*
 * Builds a row of buff cards from parallel product lists and keeps a count of the item each buff
 * costs. Init rebuilds the cards and icons and records one cost item per product, then
 * UpdateCounters fills in the amounts. After that UpdateCounters runs every frame, reading the
 * player's items and touching a label only when its amount has changed. The recorded items and
 * last written amounts share the product index, which ties a card to its counter and icon root.
 */
#include "features/store/screens/BoosterOverviewButton.h"

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/guildboss/screens/GuildBuffCard.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/store/PlayerProducts.h"
#include "progression/UserProgression.h"

namespace grix {

void BoosterOverviewButton::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerBuffRoot, buffCardBlueprint, buffItemCounters, buffItemRoots, buffItemCountGroup);
}

void BoosterOverviewButton::Init(const Products& buffProducts, const Products& fallbackProducts,
                                 const Products& buffItemProducts, UserProgression& progression,
                                 const GameConfig& gameConfig, MenuSystems& menuSystems, const MenuSetup& menuSetup,
                                 const std::string& assetBundleGroup) {
    // The pointer is kept and read every frame, so the progression must outlive this component's
    // use of it.
    userProgression = &progression;
    RenderUtil::DestroyChildren(playerBuffRoot.Get(), true);
    buffItems.clear();
    buffItemCounts.clear();
    const UserProgressionData& player = progression.userProgressionData;
    const int heroLevel = ProductExtension::GetHeroLevel(player);
    for (size_t index = 0; index < buffProducts.size(); ++index) {
        const std::shared_ptr<const Product>& buff = buffProducts[index];
        // Without a card blueprint the cards are skipped, but the cost items below are still
        // recorded, so the counters keep working.
        if (buffCardBlueprint) {
            Node* made = RenderUtil::InstantiateBlueprint(buffCardBlueprint.Get(), playerBuffRoot.Get());
            if (GuildBuffCard* card = made != nullptr ? made->GetComponent<GuildBuffCard>() : nullptr) {
                // Lists shorter than the buff list are allowed: an index past their end hands the
                // card null.
                card->Setup(buff, index < buffItemProducts.size() ? buffItemProducts[index] : nullptr, progression,
                            gameConfig, menuSystems, menuSetup, PurchaseContext::Guild, assetBundleGroup,
                            index < fallbackProducts.size() ? fallbackProducts[index] : nullptr, 0, true);
            }
        }
        // The counter follows the first item of the buff's cost at the player's hero level. A null
        // product gives a null item, which still takes its slot so that later indices stay
        // aligned.
        const ItemConfig* item =
            buff != nullptr ? ProductExtension::GetCostWithHeroLevel(*buff, player, heroLevel, 1).GetFirstCost().item
                            : nullptr;
        buffItems.push_back(item);
        // No real amount equals -1, so the update at the end of Init writes every counter that has
        // a product, even when the amount is 0.
        buffItemCounts.push_back(-1);
        if (index < buffItemRoots.size()) {
            Node* root = buffItemRoots[index].Get();
            RenderUtil::DestroyChildren(root, true);
            const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
            if (Node* icon = asset != nullptr ? asset->LoadBlueprint(assetBundleGroup) : nullptr) {
                RenderUtil::InstantiateBlueprint(icon, root);
            }
        }
    }
    UpdateCounters();
}

// Runs from OnFrame too, so it can be called before Init, when there is no progression to read.
void BoosterOverviewButton::UpdateCounters() {
    if (userProgression == nullptr) {
        return;
    }
    const ItemProgressionData& items = userProgression->userProgressionData.items;
    bool any = false;
    // The shorter list sets the limit. The last written amounts need no check of their own,
    // because Init adds to them and to the items together.
    for (size_t index = 0; index < buffItemCounters.size() && index < buffItems.size(); ++index) {
        const int amount = buffItems[index] != nullptr ? items.GetAmountOf(buffItems[index]) : 0;
        if (amount != buffItemCounts[index]) {
            buffItemCounts[index] = amount;
            buffItemCounters[index]->SetText(std::to_string(amount));
        }
        // Only products that have a counter are looked at here: amounts of 0, 3 and 0 make the
        // group visible, and all zeros hide it.
        any = any || amount != 0;
    }
    isNonZero = any;
    if (Node* group = buffItemCountGroup.Get()) {
        group->SetActive(isNonZero);
    }
}

}  // namespace grix
