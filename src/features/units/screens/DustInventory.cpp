#include "features/units/screens/DustInventory.h"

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
    GRIX_FIELDS(archive, abilityDustRoot, iconSize);
}

void DustInventory::Init(const GameConfig& gameConfig, UserProgression& newUserProgression,
                         const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems, std::string group) {
    userProgression = &newUserProgression;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    assetBundleGroup = std::move(group);
    const auto& items = gameConfig.standardItems;
    abilityDustItemConfigs.clear();
    for (const ItemConfig* dust : {items.abilityDustCommon, items.abilityDustRare, items.abilityDustEpic,
                                   items.abilityDustLegendary, items.abilityDustMythical}) {
        if (dust != nullptr) {
            abilityDustItemConfigs.push_back(dust);
        }
    }
}

void DustInventory::InstantiateDustInventoryItems() {
    if (!abilityDustIcons.empty() || userProgression == nullptr) {
        return;
    }
    UserProgressionData& record = userProgression->userProgressionData;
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
                   true);
        icon->InitItemCard(false, true);
        icon->SubscribeToItemEvents(record);
        abilityDustIcons.push_back(icon);
    }
}

void DustInventory::Clear() {
    for (ItemIcon* icon : abilityDustIcons) {
        icon->Clear();
    }
    abilityDustIcons.clear();
    if (abilityDustRoot) {
        RenderUtil::DestroyChildren(abilityDustRoot.Get(), true);
    }
}

}  // namespace grix
