/*
 * Opens the description of an item: idols go to the idol popup once their content is downloaded,
 * other items to an item card with tabs or as a tooltip. Idol molds follow the idols when the
 * config's toggle is on, and otherwise get a card like the rest. Where the popup or the card is
 * null, nothing is shown.
 */
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "features/idols/screens/IdolPopup.h"
#include "settings/DownloadGroupId.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"

namespace grix {

// Opening an item's description, which for an idol is the idols' own popup.

namespace UIUtils {

void ShowItemCard(const ItemVisuals& item, MenuSystems& menuSystems, bool itemTabsEnabled, RectTransform* stingerTarget,
                  DeepLink::DeepLinkPart deepLinkPart) {
    // An item without a config counts as None and so takes the card. It also means that the config
    // is never null in the idol branch.
    const ItemType type = item.config != nullptr ? item.config->itemType : ItemType::None;
    const GameConfig* gameConfig = menuSystems.menuReference.gameConfig;
    const bool moldsToIdolPopup = gameConfig != nullptr && gameConfig->featureToggleUseIdolPopupForMolds;
    if (type == ItemType::Idol || (type == ItemType::IdolMold && moldsToIdolPopup)) {
        if (menuSystems.idolPopup == nullptr) {
            return;
        }
        // The callback may run after this call has returned, so it captures the config pointer and
        // a Ref to the target instead of the item reference.
        const ItemConfig* shown = item.config;
        const Ref<RectTransform> target(stingerTarget);
        menuSystems.idolPopup->ShowWhenDownloaded(
            [shown, target, itemTabsEnabled](IdolPopup& popup) {
                if (shown->itemType == ItemType::Idol) {
                    popup.ShowIdolPopup(shown, target.Get(), itemTabsEnabled);
                } else {
                    popup.ShowMoldPopup(shown, target.Get(), itemTabsEnabled);
                }
            },
            DownloadGroupId::IdolCrafting, menuSystems);
        return;
    }
    ItemCard* card = itemTabsEnabled ? menuSystems.GetItemCardPopupSimple() : menuSystems.GetItemCardPopupTooltip();
    if (card == nullptr) {
        return;
    }
    if (itemTabsEnabled) {
        card->ShowWithTabSection(item, stingerTarget, deepLinkPart);
    } else {
        card->ShowAsTooltip(item, stingerTarget);
    }
}

}  // namespace UIUtils
}  // namespace grix
