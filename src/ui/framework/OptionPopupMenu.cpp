/*
 * Fills a list of option buttons, places it at a world point and layers it over its owning screen.
 * Init must run first, since Show and Hide reach the modal manager through the registry it stores.
 * Setup rebuilds the buttons and leaves visibility alone; Show and Hide switch the node and its
 * modal layer together.
 */
#include "ui/framework/OptionPopupMenu.h"

#include "base/Archive.h"
#include "core/engine/KeyboardInputUtil.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {

void OptionPopupMenu::Describe(Archive& archive) {
    GRIX_FIELDS(archive, yellowButtonBlueprint, redButtonBlueprint, buttonContainer);
}

void OptionPopupMenu::Init(MenuSystems& registry, AModal& owner) {
    menuSystems = &registry;
    modalOwner = &owner;
    GetNode().SetActive(false);
}

void OptionPopupMenu::Setup(const std::vector<ButtonDefinition>& buttons, const Vector3& worldPosition) {
    for (Node* child : buttonContainer->Children()) {
        child->Destroy();
    }
    for (const ButtonDefinition& definition : buttons) {
        // Any colour other than Red falls to the yellow blueprint.
        const CostButton& blueprint =
            definition.buttonColor == ButtonColor::Red ? *redButtonBlueprint : *yellowButtonBlueprint;
        CostButton& button = engine::Instantiate(blueprint, buttonContainer.Get());
        // The definition's callback is copied because the list passed in may be gone by the time
        // of a tap. The button is held as a Ref and checked, so a tap without a live button does
        // nothing.
        button.button->onClick.Subscribe(this, [onClick = definition.onClick, made = Ref<CostButton>(button)] {
            if (onClick && made.Get() != nullptr) {
                onClick(*made);
            }
        });
        if (Label* label = button.text.Get()) {
            label->SetText(definition.label);
        }
        button.SetInteractable(true);
        button.ShowNoConnection(false);
        button.EnableSpinner(false);
    }
    // Only x and y follow the target: a list at z 5 sent to (2, 3, 9) ends at (2, 3, 5).
    const Vector3 position = GetNode().Position();
    GetNode().SetPosition({worldPosition.x, worldPosition.y, position.z});
}

void OptionPopupMenu::Show() {
    GetNode().SetActive(true);
    if (AModal* owner = modalOwner.Get()) {
        menuSystems->modalManager.Add(*owner, GetNode(), std::nullopt, 10, false, ModalGroup::Popups);
    }
}

void OptionPopupMenu::Hide() {
    GetNode().SetActive(false);
    if (AModal* owner = modalOwner.Get()) {
        menuSystems->modalManager.Hide(*owner, GetNode());
    }
}

void OptionPopupMenu::OnFrame() {
    if (KeyboardInputUtil::BackButtonDown()) {
        Hide();
    }
}

}  // namespace grix
