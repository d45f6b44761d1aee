/*
 * Shows one icon per configured ability dust and moves the row between filled and cleared without
 * rebuilding it each time. Init picks the dusts, InstantiateDustInventoryItems fills the row, and
 * Clear moves the icons into a kept list that the next fill takes back. Destroy ends that cycle by
 * clearing the icons and removing their nodes. Init has to run before a fill, which does nothing
 * while no progression is set.
 */
#include "features/units/screens/DustInventory.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

void DustInventory::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, abilityDustRoot, amountTextBlueprint, iconSize);
}

void DustInventory::Init(const GameConfig& gameConfig, UserProgression& newUserProgression,
                         const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems, std::string group) {
    userProgression = &newUserProgression;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    assetBundleGroup = std::move(group);
    const auto& items = gameConfig.standardItems;
    std::vector<const ItemConfig*> dusts;
    // The order here is the order of the row, and a kept icon is later matched to its dust by
    // index. Dusts the content lacks are left out, so with two configured the row has two icons.
    for (const ItemConfig* dust : {items.abilityDustCommon, items.abilityDustRare, items.abilityDustEpic,
                                   items.abilityDustLegendary, items.abilityDustMythical}) {
        if (dust != nullptr) {
            dusts.push_back(dust);
        }
    }
    // Icons kept for other dusts would show the wrong items.
    if (dusts != abilityDustItemConfigs) {
        Destroy();
    }
    abilityDustItemConfigs = std::move(dusts);
}

void DustInventory::InstantiateDustInventoryItems() {
    if (!abilityDustIcons.empty() || userProgression == nullptr) {
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
    // Kept icons are paired with dusts by index, so they are reused only if there is one live icon
    // for each dust. With five dusts and four kept icons the row is rebuilt.
    const bool keptWhole = keptIcons.size() == abilityDustItemConfigs.size() &&
                           std::ranges::all_of(keptIcons, [](const Ref<ItemIcon>& icon) { return icon.Get(); });
    // With no dusts and nothing kept, `keptWhole` is true as well, because `all_of` holds for an
    // empty list; the second test keeps that case out of the reuse path.
    if (keptWhole && !keptIcons.empty()) {
        for (size_t i = 0; i < keptIcons.size(); ++i) {
            ItemIcon& icon = *keptIcons[i];
            // The icon followed nothing while it was cleared, so its amount is set afresh before
            // it subscribes again.
            icon.ShowAmount(record.items.GetAmountOf(abilityDustItemConfigs[i]));
            icon.SubscribeToItemEvents(record);
            abilityDustIcons.push_back(&icon);
        }
        keptIcons.clear();
        return;
    }
    Destroy();
    for (const ItemConfig* dust : abilityDustItemConfigs) {
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), abilityDustRoot.Get());
        if (icon == nullptr) {
            continue;
        }
        icon->GetNode().SetActive(true);
        if (iconSize > 0) {
            icon->GetNode().GetOrAddComponent<RectTransform>().SetSize({iconSize, iconSize});
        }
        icon->Init(dust->ToItemVisuals(), *menuSetup, assetBundleGroup, record.items.GetAmountOf(dust), false, false,
                   true, amountTextBlueprint.Get());
        icon->InitItemCard(false, true);
        icon->SubscribeToItemEvents(record);
        abilityDustIcons.push_back(icon);
    }
}

void DustInventory::Clear() {
    for (ItemIcon* icon : abilityDustIcons) {
        icon->StopFollowingItems();
        keptIcons.emplace_back(icon);
    }
    abilityDustIcons.clear();
}

void DustInventory::Destroy() {
    Clear();
    // Clear has just moved the shown icons in here, so this loop reaches those as well as icons
    // kept from an earlier clear.
    for (const Ref<ItemIcon>& icon : keptIcons) {
        if (ItemIcon* alive = icon.Get()) {
            alive->Clear();
        }
    }
    keptIcons.clear();
    if (abilityDustRoot) {
        RenderUtil::DestroyChildren(abilityDustRoot.Get(), true);
    }
}

}  // namespace grix
