/*
 * Puts a template-configured component on the modal stack as it is enabled, either as a screen of
 * its own or as a layer of the enclosing screen. The owner found on enabling decides which of the
 * two, and the back key can then run the component's event.
 */
#include "ui/framework/ModalComponent.h"

#include "base/Archive.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {

void ModalComponent::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, group, modalType, depth, trackingId, manualAdd, onBackButton, noBackButton);
    GRIX_METHODS(archive, Back);
}

void ModalComponent::OnEnable() {
    AModal::OnEnable();
    Node* parent = GetNode().Parent();
    // The search starts at the parent, as starting at this node would find the component itself.
    owner = parent != nullptr ? parent->GetComponentInParent<AModal>(true) : nullptr;
    if (!manualAdd) {
        if (const Globals* globals = Globals::GetDontCreate(); globals != nullptr && globals->menuSystems) {
            Add(globals->menuSystems->modalManager);
        }
    }
}

void ModalComponent::Add(ModalManager& modalManager) {
    AModal* screen = owner.Get();
    if (screen == nullptr) {
        modalManager.Add(*this, trackingId, depth, false, group);
        return;
    }
    // Without a template action the back key goes to the enclosing screen.
    AModal& handler = onBackButton.HasTemplateCalls() ? static_cast<AModal&>(*this) : *screen;
    modalManager.Add(*screen, GetNode(), trackingId, depth, false, group, nullptr, &handler);
}

void ModalComponent::AddOnModalBackButtonPressedHandler(std::function<void()> onModalBackButtonPressed) {
    onBackButton.Subscribe(this, std::move(onModalBackButtonPressed));
    forceCallBackButtonPress = true;
}

void ModalComponent::OnModalBackButtonPressed(bool& consume) {
    if (onBackButton.HasTemplateCalls() || forceCallBackButtonPress) {
        consume = true;
        onBackButton();
    }
}

void ModalComponent::Back() {
    // A template button has no use for this answer.
    bool consume = false;
    OnModalBackButtonPressed(consume);
}

}  // namespace grix
