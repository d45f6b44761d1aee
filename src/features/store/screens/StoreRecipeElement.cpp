/*
 * Fills a store offer that trades the first component of a recipe for its first result, and keeps
 * price and progress current while it is shown. Init stores the recipe and the services, caches
 * whether the price is held and the amount of the result held, then shows either a chest model or
 * an item icon with a shard bar. UpdateState compares fresh inventory amounts with those two
 * cached values and redraws what differs. OnBuyButton acts on the cached affordability, so
 * UpdateState has to run after an inventory change before a press can follow it.
 */
#include "features/store/screens/StoreRecipeElement.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/KeyboardInputUtil.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/items/logic/ItemProgression.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/units/screens/UnitProgressBar.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {
namespace {

/// Seconds that the bar takes to count up to newly held shards.
constexpr float kShardCountSeconds = 1.0f;

// Gives null for a null item, for an item without a gem and for a gem that unlocks nothing, so
// callers need a single null test.
const UnitTypeConfig* UnlockedUnit(const ItemConfig* item) {
    return item != nullptr && item->gem ? item->gem->unlocks : nullptr;
}

}  // namespace

void StoreRecipeElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, nameText, subHeaderText, costText, amountText, costIcon, creatureImage, creatureGemImage,
                unitProgressBar, itemContainer, lootChestView);
    GRIX_METHODS(archive, OnBuyButton);
}

// Keeps the addresses of the recipe, setup, menus, progression and settings rather than copies, so
// they must outlive this element's use of them. `buy` is moved into the element.
void StoreRecipeElement::Init(const Recipe& shown, const std::string& eventName, const MenuSetup& setup,
                              MenuSystems& registry, UserProgression& progression, const Settings* userSettings,
                              const Universe* universe, std::function<void()> buy, const Chest* chest,
                              const std::string& assetBundleGroup) {
    recipe = &shown;
    menuSetup = &setup;
    menuSystems = &registry;
    userProgression = &progression;
    settings = userSettings;
    onBuy = std::move(buy);
    subHeaderText->SetText(eventName);
    // Without a component or a result, just the event name is set. The stored recipe makes
    // UpdateState stop at the same test.
    if (recipe->components.empty() || recipe->result.empty()) {
        return;
    }

    // Must come before ShowCost, which picks the text colour from this cached value.
    canAfford = ComputeCanAfford();
    ShowCost();

    const ItemAmountConfig& result = recipe->result.front();
    const ItemConfig* resultItem = result.item;
    const UnitTypeConfig* unit = UnlockedUnit(resultItem);
    // A creature stone that unlocks a unit is sold under the unit's name. Without a unit asset the
    // upper-cased id stands in, so an id "golem" would read "GOLEM".
    if (resultItem != nullptr && resultItem->itemType == ItemType::CreatureStone && unit != nullptr) {
        nameText->SetText(unit->GetUnitAsset() != nullptr ? unit->GetUnitAsset()->GetDisplayNameUpper()
                                                          : ToUpper(unit->id));
    } else {
        nameText->SetText(resultItem != nullptr ? resultItem->GetDisplayName() : std::string());
    }
    if (amountText) {
        amountText->SetText(std::to_string(result.amount));
    }
    const Item* resultAsset = resultItem != nullptr ? resultItem->GetItemAsset() : nullptr;
    if (creatureGemImage) {
        creatureGemImage->SetSprite(resultAsset != nullptr ? resultAsset->icon.Get() : nullptr);
    }
    if (creatureImage && universe != nullptr && resultItem != nullptr) {
        creatureImage->SetSprite(universe->GetNamedSprite(resultItem->id));
    }

    // A chest replaces the icon and the bar. Hiding the bar's node also makes UpdateState skip the
    // shard count, so `from` needs no value here.
    if (chest != nullptr) {
        lootChestView->GetNode().SetActive(true);
        lootChestView->InitChestModel(chest, true, setup, assetBundleGroup);
        unitProgressBar->GetNode().SetActive(false);
        return;
    }
    lootChestView->GetNode().SetActive(false);
    // Clears the icon of an earlier Init, which would otherwise stay beside the new one.
    RenderUtil::DestroyChildren(itemContainer.Get(), true);
    resultIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(setup.icon.Get(), itemContainer.Get());
    if (resultIcon != nullptr && resultItem != nullptr) {
        resultIcon->Init(resultItem->ToItemVisuals(), setup, assetBundleGroup, result.amount);
        resultIcon->DisableInput();
    }
    const int held = ResultAmountHeld();
    const int needed =
        unit != nullptr ? progression.userProgressionData.units.GetShardsNeededForUpgrade(unit, resultItem) : 0;
    unitProgressBar->SetProgress(static_cast<float>(held), needed);
    // Baseline for UpdateState: the bar already shows this amount, so later changes are counted
    // from here.
    from = held;
    if (unit != nullptr) {
        unitProgressBar->SetColor(setup.GetUnitColor(unit->element));
    }
}

// Checks the first component alone, and an exact amount is enough: with a cost of 50, holding 50
// passes and 49 fails.
bool StoreRecipeElement::ComputeCanAfford() const {
    const ItemAmountConfig& cost = recipe->components.front();
    return userProgression->userProgressionData.items.GetAmountOf(cost.item) >= cost.amount;
}

void StoreRecipeElement::ShowCost() {
    const ItemAmountConfig& cost = recipe->components.front();
    costText->SetText(std::to_string(cost.amount));
    costText->SetColor(canAfford ? menuSetup->costTextColorCanAfford : menuSetup->costTextColorCantAfford);
    const Item* asset = cost.item != nullptr ? cost.item->GetItemAsset() : nullptr;
    costIcon->SetSprite(asset != nullptr ? asset->icon.Get() : nullptr);
}

int StoreRecipeElement::ResultAmountHeld() const {
    const ItemConfig* item = recipe->result.front().item;
    return item != nullptr ? userProgression->userProgressionData.items.GetAmountOf(item) : 0;
}

// Does nothing before Init has stored a recipe. Price and bar are compared separately, since
// either amount can change without the other.
void StoreRecipeElement::UpdateState() {
    if (recipe == nullptr || recipe->components.empty() || recipe->result.empty()) {
        return;
    }
    const bool affordable = ComputeCanAfford();
    if (affordable != canAfford) {
        canAfford = affordable;
        ShowCost();
    }
    if (unitProgressBar->GetNode().IsActiveInHierarchy()) {
        const int held = ResultAmountHeld();
        // If `from` is 12 and 15 are now held, the bar counts from 12 to 15 and `from` becomes 15,
        // so a repeated call with the same amount does not start the count again.
        if (held != from) {
            const ItemConfig* item = recipe->result.front().item;
            const UnitTypeConfig* unit = UnlockedUnit(item);
            const int needed =
                unit != nullptr ? userProgression->userProgressionData.units.GetShardsNeededForUpgrade(unit, item) : 0;
            unitProgressBar->IncreaseShardCount(from, held, needed, kShardCountSeconds, 0, nullptr, {}, {});
            from = held;
        }
    }
}

void StoreRecipeElement::OnBuyButton() {
    if (recipe == nullptr || recipe->components.empty()) {
        return;
    }
    if (canAfford) {
        if (onBuy) {
            onBuy();
        }
        return;
    }
    // In cheat mode, pressing with Control held grants every component once, saves and refreshes
    // the price. It returns without buying, so the purchase takes another press.
    if (settings != nullptr && settings->IsCheatMode() && KeyboardInputUtil::ControlActive()) {
        for (const ItemAmountConfig& component : recipe->components) {
            userProgression->itemProgression->Cheat_AddItem(component);
        }
        userProgression->userProgressionData.SaveNow();
        UpdateState();
        return;
    }
    if (MessagePopup* popup = menuSystems->GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:notification/notification_not_enough_currency"), true, {}, {},
                    true, "term:buttons/ok", "term:buttons/cancel");
    }
}

}  // namespace grix
