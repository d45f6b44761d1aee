/*
 * Fills the line under an idol's name from the item's config, with sprites and names taken from
 * MenuSetup. Setup writes rarity and side first, then has UnitFilter work out the idol's roles and
 * hides the role group when there are none.
 */
#include "features/idols/screens/IdolSubHeader.h"

#include "base/Archive.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitFilter.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

namespace {

/// A look without a sprite shows no empty image.
void ShowIcon(OptionalRef<engine::UiImage>& icon, const engine::Sprite* sprite) {
    if (icon) {
        icon->SetSprite(sprite);
        icon->GetNode().SetActive(sprite != nullptr);
    }
}

}  // namespace

void IdolSubHeader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, rarityIcon, rarityText, sideIcon, sideText, roleGroup, sideGroup);
}

void IdolSubHeader::Setup(const ItemConfig& idolItem, const MenuSetup& menuSetup) {
    ShowIcon(rarityIcon, menuSetup.GetItemRaritySprite(idolItem.rarity));
    rarityText->SetText(MenuSetup::GetRarityDisplayName(idolItem.rarity));
    // An item without an idol part counts as a left one, so the side group is filled either way.
    const IdolSlot slot = idolItem.idol ? idolItem.idol->slot : IdolSlot::Left;
    sideGroup->SetActive(true);
    ShowIcon(sideIcon, menuSetup.GetIdolSlotIcon(slot));
    sideText->SetText(menuSetup.GetFullIdolSlotDisplayName(slot));

    const UnitFilter filter = UnitFilter::CreateIdolFilter(&idolItem);
    // The role list may be absent or empty. Both hide the group, and the return below keeps
    // front() off an empty list.
    const bool hasRoles = filter.unitRoles.has_value() && !filter.unitRoles->empty();
    roleGroup->SetActive(hasRoles);
    if (!hasRoles) {
        return;
    }
    // Only the first role is shown: a list of Tank and Support gives Tank.
    const UnitRole role = filter.unitRoles->front();
    if (auto* image = roleGroup->GetComponentInChildren<engine::UiImage>(true)) {
        image->SetSprite(menuSetup.GetUnitRoleIcon(role));
        image->GetNode().SetActive(menuSetup.GetUnitRoleIcon(role) != nullptr);
    }
    if (auto* label = roleGroup->GetComponentInChildren<engine::Label>(true)) {
        label->SetText(menuSetup.GetUnitRoleDisplayName(role));
    }
}

}  // namespace grix
