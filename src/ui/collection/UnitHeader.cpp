/*
 * Fills a unit's name plate from its type config, taking colours, fonts, icons and display names
 * from the menu setup. Init has to store that setup before Show, which stops at its first line
 * without one. Show writes or toggles the same nodes on each call, so one header can be reused for
 * one unit after another.
 */
#include "ui/collection/UnitHeader.h"

#include "base/Archive.h"
#include "base/Require.h"
#include "base/Strings.h"
#include "battle/definitions/UnitType.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void RarityOrnament::Describe(Archive& archive) {
    GRIX_FIELDS(archive, rarity, ornament);
}

void UnitHeader::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, apparitionText, unitRaceText, unitRaceImage, roleText, roles, rarityOrnaments,
                headerColorElements, mythicalCrestEffect);
}

void UnitHeader::Show(const UnitTypeConfig& unit) {
    const MenuSetup& setup = Required(menuSetup, "the unit header has its menu setup");
    for (const Ref<engine::Graphic>& element : headerColorElements) {
        if (element) {
            element->SetColor(setup.GetUnitHeaderTextColor(unit.element));
        }
    }

    const bool mythical = unit.rarity == Rarity::Mythical;
    // A material that is not set leaves the label with the one it already has, which may come from
    // the unit shown before.
    const auto& fontMaterial = mythical ? setup.unitHeaderApparitionFontMaterial : setup.unitHeaderDefaultFontMaterial;
    if (fontMaterial) {
        headerText->SetMaterial(fontMaterial);
    }
    // The style is copied, changed and written back, so that only the outline colour differs and
    // the label's other settings survive.
    engine::TextStyle style = headerText->Style();
    style.outlineColor = setup.GetUnitHeaderOutlineTextColor(unit.element);
    headerText->SetStyle(style);
    // Without an asset the upper-cased id stands in for the name.
    headerText->SetText(unit.GetUnitAsset() != nullptr ? unit.GetUnitAsset()->GetDisplayNameUpper() : ToUpper(unit.id));

    if (roleText) {
        roleText->SetText(setup.GetUnitRoleDisplayName(unit.role));
    }
    // The index is compared with the role's numeric value: for a role of value 2 only roles[2] is
    // switched on. Reordering the list or the enum would light the wrong node.
    for (std::size_t index = 0; index < roles.size(); ++index) {
        if (roles[index]) {
            roles[index]->SetActive(index == static_cast<std::size_t>(unit.role));
        }
    }
    if (unitRaceImage) {
        // A race without an icon shows its name alone rather than a blank tile.
        const engine::Sprite* raceIcon = setup.GetUniRaceIcon(unit.race);
        unitRaceImage->SetSprite(raceIcon);
        unitRaceImage->GetNode().SetActive(raceIcon != nullptr);
    }
    if (unitRaceText) {
        unitRaceText->SetText(setup.GetUnitRaceSingularDisplayName(unit.race));
    }

    if (mythicalCrestEffect) {
        mythicalCrestEffect->SetActive(mythical);
    }
    if (apparitionText) {
        apparitionText->SetActive(unit.apparition);
    }
    for (const RarityOrnament& ornament : rarityOrnaments) {
        if (ornament.ornament) {
            ornament.ornament->SetActive(ornament.rarity == unit.rarity);
        }
    }
}

}  // namespace grix
