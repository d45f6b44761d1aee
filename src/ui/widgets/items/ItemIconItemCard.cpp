/*
 * Gives an icon a tap action that opens its item's card; call it after Init, which clears that
 * action.
 */
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

void ItemIcon::InitItemCard(bool noStinger, bool itemInteractionEnabled) {
    EnableButton();
    itemCardAction = [this, noStinger, itemInteractionEnabled] {
        // Looked up at the tap, not when the action is set; without globals or menu systems the
        // tap does nothing.
        const Globals* globals = Globals::GetDontCreate();
        if (globals == nullptr || !globals->menuSystems) {
            return;
        }
        RectTransform* target = noStinger ? nullptr : GetNode().GetComponent<RectTransform>();
        UIUtils::ShowItemCard(item, *globals->menuSystems, itemInteractionEnabled, target);
    };
}

}  // namespace grix
