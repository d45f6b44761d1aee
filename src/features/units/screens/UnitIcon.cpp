/*
 * Shows a unit's model with its count and strength, and separately places a fixed unit template in
 * a menu. The first Show works out an enemy's strength from its level and passes it to the second,
 * which fills the view and the labels. The model may arrive later, so its placing and sorting are
 * done in a callback. UnitInMenu needs no call: it builds its unit when its node starts.
 */
#include "features/units/screens/UnitIcon.h"

#include <string>

#include "base/Archive.h"
#include "base/Require.h"
#include "battle/definitions/UnitType.h"
#include "content/store/GameConfigExtension.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "progress/units/UnitSpawnStats.h"
#include "ui/widgets/units/MenuUnitView.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

void UnitIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, menuUnitView, strengthRoot, strengthText, amountText);
}

void UnitIcon::Show(const std::string& assetGroup, const UnitType& type, int enemyLevel, int amount,
                    const GameConfig& gameConfig) {
    // A unit type absent from the content is treated as an error here, since the strength cannot
    // be worked out without it.
    const UnitTypeConfig& unit =
        Required(GameConfigExtension::GetUnit(gameConfig, &type), "the content has the unit of the icon");
    const int strength = UnitCalculator::GetEnemySpawnStats(unit, type.data.startingForm, enemyLevel).strength;
    Show(assetGroup, type, amount, strength);
}

void UnitIcon::Show(const std::string& assetGroup, const UnitType& type, int amount, int strength) {
    unitType = &type;
    MenuUnitView& view = *menuUnitView;
    // The capture refers to the view itself and not to the local name, so it stays valid after
    // Show returns, for as long as the view exists.
    view.Init(&type, assetGroup, false, false, [&view] {
        UnitViewDefinition* unit = view.GetUnit();
        if (unit != nullptr && unit->mainAnimator) {
            // The animator's node is put at the origin of its parent, dropping any offset the
            // model came with.
            unit->mainAnimator->GetNode().SetLocalPosition(Vector3(0, 0, 0));
        }
        // The model arrives after its screen was sorted on the modal stack: it takes the layer of the canvas it
        // stands in, or that canvas's panels cover it and only its plate shows.
        UIUtils::InheritSortingLayer(view.GetNode(), true);
    });
    GetNode().SetActive(true);
    if (amountText) {
        // An amount of 3 reads "x3"; 0 clears the text, so a reused icon does not keep an old
        // count.
        amountText->SetText(amount != 0 ? "x" + std::to_string(amount) : std::string());
    }
    if (strengthRoot) {
        strengthRoot->SetActive(strength > 0);
    }
    if (strengthText) {
        strengthText->SetText(std::to_string(strength));
    }
}

void UnitInMenu::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitBlueprint, unitRoot);
}

void UnitInMenu::OnStart() {
    // The root is emptied before the template is checked, so without a template it ends up empty
    // and design-time children do not remain.
    RenderUtil::DestroyChildren(unitRoot.Get(), true);
    if (!unitBlueprint) {
        return;
    }
    Node* instance = RenderUtil::InstantiateBlueprint(unitBlueprint.Get(), unitRoot.Get());
    auto* definition = instance != nullptr ? instance->GetComponent<UnitViewDefinition>() : nullptr;
    if (definition != nullptr) {
        definition->SetMenu(true, false, Color(0, 0, 0, 0));
    }
}

}  // namespace grix
