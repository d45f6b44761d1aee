/*
 * Drives two popups about item conversions, both built from the same row of cost and output icons.
 * The first works out which recipes the player can afford, shows the totals and crafts them when
 * the player confirms; its planned results are the state that passes from Show to OnOk. The second
 * only displays conversion results handed to it and changes no inventory itself. Both need Init
 * before Show, since Show uses the pointers stored there, and both unload their asset bundle group
 * on closing.
 */
#include "features/units/screens/ConversionPopups.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/crafting/logic/CraftingProgression.h"
#include "progress/UserProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalComponent.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

namespace {

// Adds nothing for an amount without an item. The rows rely on this, as the transmutation popup
// can pass an output whose item is null.
void AddIcon(Node& root, const ItemAmountConfig& amount, const MenuSetup& menuSetup, const std::string& group,
             const Node* amountTextBlueprint) {
    if (amount.item == nullptr) {
        return;
    }
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.icon.Get(), &root)) {
        icon->GetNode().SetActive(true);
        icon->Init(amount.item->ToItemVisuals(), menuSetup, group, amount.amount, false, false, true,
                   amountTextBlueprint);
    }
}

}  // namespace

// Rows

void AutoConversionElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, costRoot, outputRoot, amountTextBlueprint);
}

// Empties both sides first, so a row can be shown again with other contents. An empty output
// leaves just the cost icon.
void AutoConversionElement::Show(const ItemAmountConfig& cost, const std::vector<ItemAmountConfig>& output,
                                 const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(costRoot.Get(), true);
    RenderUtil::DestroyChildren(outputRoot.Get(), true);
    AddIcon(*costRoot, cost, menuSetup, assetBundleGroup, amountTextBlueprint.Get());
    for (const ItemAmountConfig& made : output) {
        AddIcon(*outputRoot, made, menuSetup, assetBundleGroup, amountTextBlueprint.Get());
    }
}

// Automatic conversion

void AutoConversionPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, headerText, bodyText, elementsRoot, promoAssetRoot, defaultPromoAssetId);
    GRIX_METHODS(archive, OnOk);
}

void AutoConversionPopup::Init(MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup,
                               UserProgression& newUserProgression, const Universe& newUniverse) {
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    userProgression = &newUserProgression;
    universe = &newUniverse;
    GetNode().SetActive(false);
}

// Works out how often each recipe can be crafted from what the player holds, without changing the
// inventory. Recipes are served in list order, and those that use the same item share one result.
// With 12 of an item, a recipe that costs 5 is planned twice; one that costs 2 then gets the last
// 2, once. The single result has a cost of 12 and lists both recipes. Items that a planned craft
// would produce don't count as available to later recipes.
std::vector<AutoConversionResult> AutoConversionPopup::Plan(const std::vector<const Recipe*>& recipes,
                                                            const UserProgressionData& userProgressionData) {
    std::vector<AutoConversionResult> results;
    // Amount already planned per item id, across recipes. Without it, two recipes with the same
    // component would both spend the full balance.
    OrderedMap<std::string, int> reserved;
    for (const Recipe* recipe : recipes) {
        if (recipe == nullptr) {
            continue;
        }
        // A result has room for one cost item, so a recipe with several components, or none, is
        // logged and passed over.
        if (recipe->components.size() != 1) {
            GrixLogger::LogError(kUnsupportedRecipe);
            continue;
        }
        const ItemAmountConfig& component = recipe->components.front();
        // An amount of 0 would never lower the available count, and the loop below would not end.
        if (component.item == nullptr || component.amount < 1) {
            continue;
        }
        // A reference into the map, so adding to it below updates the reservation that the next
        // recipe with this item reads. A new item starts at 0.
        int& taken = reserved[component.item->id];
        int available = userProgressionData.items.GetAmountOf(component.item) - taken;
        // Each pass plans one craft. What is left over when the loop ends is less than one craft
        // needs and stays with the player; an item that is short from the start gets no result,
        // and so no row.
        while (available >= component.amount) {
            auto found = std::ranges::find_if(
                results, [&](const AutoConversionResult& result) { return result.cost.item == component.item; });
            if (found == results.end()) {
                results.push_back({.cost = ItemAmountConfig(component.item, 0)});
                // push_back may move the vector's storage and invalidate the old iterator, so it
                // is taken anew before use.
                found = results.end() - 1;
            }
            AutoConversionResult& result = *found;
            for (const ItemAmountConfig& made : recipe->result) {
                // Outputs of the same item are summed, so that a row shows one icon with the total
                // and not one per craft.
                auto same = std::ranges::find_if(result.result,
                                                 [&](const ItemAmountConfig& held) { return held.item == made.item; });
                if (same != result.result.end()) {
                    same->amount += made.amount;
                } else {
                    result.result.push_back(made);
                }
            }
            // Crafts are also counted per recipe, because OnOk needs the recipe and its number of
            // crafts, which the merged totals no longer tell.
            auto used = std::ranges::find_if(
                result.recipesUsed, [&](const AutoConversionResultRecipe& entry) { return entry.recipe == recipe; });
            if (used != result.recipesUsed.end()) {
                ++used->craftTimes;
            } else {
                result.recipesUsed.push_back({.recipe = recipe, .craftTimes = 1});
            }
            result.cost.amount += component.amount;
            taken += component.amount;
            available -= component.amount;
        }
    }
    return results;
}

// Builds the popup from the inventory as it is now. Nothing is crafted until OnOk, so closing the
// popup by another way leaves the items untouched.
void AutoConversionPopup::Show(const std::vector<const Recipe*>& recipes) {
    if (promoAssetRoot) {
        RenderUtil::DestroyChildren(promoAssetRoot.Get(), true);
        if (!defaultPromoAssetId.empty()) {
            // The promotional asset is requested under the popup's own bundle group, which Close
            // unloads.
            if (Node* promo =
                    universe->GetPromotionalAssetBlueprint(defaultPromoAssetId, std::string(kAssetBundleGroup))) {
                RenderUtil::InstantiateBlueprint(promo, promoAssetRoot.Get());
            }
        }
    }
    results.clear();
    for (const Recipe* recipe : recipes) {
        // The first recipe that carries popup texts sets header and body for the whole popup, and
        // later ones are ignored. If none has them, the labels keep their previous texts.
        if (recipe != nullptr && recipe->autoConversionPopupMetadata) {
            headerText->SetText(
                LocalizationUtil::GetCompositeText(recipe->autoConversionPopupMetadata->headerStringId, nullptr));
            bodyText->SetText(
                LocalizationUtil::GetCompositeText(recipe->autoConversionPopupMetadata->bodyStringId, nullptr));
            break;
        }
    }
    results = Plan(recipes, userProgression->userProgressionData);
    RenderUtil::DestroyChildren(elementsRoot.Get(), true);
    for (const AutoConversionResult& result : results) {
        auto* row =
            RenderUtil::InstantiateBlueprint<AutoConversionElement>(&elementBlueprint->GetNode(), elementsRoot.Get());
        if (row != nullptr) {
            row->GetNode().SetActive(true);
            row->Show(result.cost, result.result, *menuSetup, std::string(kAssetBundleGroup));
        }
    }
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

// Carries out the plan that Show stored and does not work it out again. Each recipe is crafted in
// one call with its full count.
void AutoConversionPopup::OnOk() {
    for (const AutoConversionResult& result : results) {
        for (const AutoConversionResultRecipe& used : result.recipesUsed) {
            userProgression->craftingProgression->Craft(used.recipe, used.craftTimes, false);
        }
    }
    // Emptied so that a second press has nothing left to craft.
    results.clear();
    Close();
}

void AutoConversionPopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// Automatic transmutation

void AutoTransmutePopup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, elementBlueprint, elementsRoot, description, scrollRect);
    GRIX_METHODS(archive, OnCloseButton);
}

void AutoTransmutePopup::Init(const MenuSetup& newMenuSetup, const GameConfig& newGameConfig) {
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    modalComponent = GetNode().GetComponent<ModalComponent>();
    GetNode().SetActive(false);
}

// Makes one row per converted item, with the number converted as cost and the number of keys as
// output. Entries whose item the config doesn't know are left out, so the row count can be lower
// than the size of the map.
void AutoTransmutePopup::Show(const OrderedMap<std::string, ItemProgressionData::ConvertResult>& transmuteInventory) {
    RenderUtil::DestroyChildren(elementsRoot.Get(), true);
    rows = 0;
    // May be null: the rows then have no output icon, and the description gets an empty name.
    const ItemConfig* key = gameConfig->standardItems.gemTransmutationItem;
    for (const auto& [itemId, result] : transmuteInventory) {
        const ItemConfig* item = gameConfig->GetItem(itemId);
        if (item == nullptr) {
            continue;
        }
        auto* row =
            RenderUtil::InstantiateBlueprint<AutoConversionElement>(&elementBlueprint->GetNode(), elementsRoot.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        row->Show(ItemAmountConfig(item, result.numConverted), {ItemAmountConfig(key, result.numKeys)}, *menuSetup,
                  std::string(kAssetBundleGroup));
        ++rows;
    }
    description->SetText(LocalizationUtil::GetString2("term:ui/initial_gem_transmutation_popup_description")
                             .Replace("item_plural", key != nullptr ? key->GetDisplayName() : std::string())
                             .ToString());
    GetNode().SetActive(true);
    // Stops a scroll left from an earlier Show, which would otherwise write the position alongside
    // the new one.
    StopAllRoutines();
    StartRoutine(ScrollToTop());
}

// Jumps to the bottom once the delay is over and then glides up to position 1, the top, so that
// the player sees the rows pass by.
engine::Routine AutoTransmutePopup::ScrollToTop() {
    co_await engine::Wait::Seconds(kScrollDelay);
    if (!scrollRect) {
        co_return;
    }
    scrollRect->SetVerticalPosition(0);
    // Taken after the delay, so that waiting doesn't use up part of the scroll time.
    const float began = engine::Time::Now();
    while (true) {
        const float t = std::clamp((engine::Time::Now() - began) / kScrollSeconds, 0.0f, 1.0f);
        // Half of the way is covered in the first tenth of the time, as 1 - 2^-1 = 0.5. The last
        // step is set to exactly 1, which the formula only comes close to.
        const float eased = t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        scrollRect->SetVerticalPosition(eased);
        if (t >= 1) {
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

void AutoTransmutePopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// The node's active state is the only record of being open, so Show and Close need no flag of
// their own.
bool AutoTransmutePopup::IsOpen() const {
    return GetNode().IsActive();
}

}  // namespace grix
