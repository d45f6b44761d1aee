#include "ui/widgets/items/ItemIcon.h"

namespace grix {

void ItemIcon::InitItemCard([[maybe_unused]] bool noStinger, [[maybe_unused]] bool itemInteractionEnabled) {
    EnableButton();
    itemCardAction = [] {
        // TODO(ItemCard): UIUtils::ShowItemCard of the icon's item at the time of the tap, with the menu systems of
        // Globals, itemInteractionEnabled, the icon's rect transform as the pointer target (none when noStinger) and
        // no deep-link part.
    };
}

}  // namespace grix
