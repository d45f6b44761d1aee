#pragma once

#include <functional>
#include <string>

#include "engine/scene/TemplateEvent.h"
#include "ui/framework/AModal.h"
#include "ui/framework/ModalGroup.h"

namespace grix {

class ModalManager;

/// A screen, or an extra layer of the screen above it, configured wholly in its template. Enabled, it puts itself on
/// the modal stack: alone when no screen encloses it, else as a layer of that screen drawn in its own group (a tooltip
/// of a menu shown among the popups).
class ModalComponent : public AModal {
public:
    void Describe(Archive& archive) override;

    ModalGroup group = ModalGroup::Popups;
    ModalType modalType = ModalType::Popup;
    int depth = 0;
    std::string trackingId;
    /// Enabling does not add it to the stack; its owner calls Add.
    bool manualAdd = false;
    /// The back-key action.
    TemplateEvent<> onBackButton;
    bool noBackButton = false;

    /// Run when the stack closes the component as part of a snapshot.
    Event<> closeModalCallback;

    void Add(ModalManager& modalManager);
    ModalType GetModalType() const override { return modalType; }
    void AddOnModalBackButtonPressedHandler(std::function<void()> onModalBackButtonPressed);
    void OnModalBackButtonPressed(bool& consume) override;
    void OnModalClosedInSnapshot() override { closeModalCallback(); }
    /// For a back button in the template.
    void Back();

    /// Takes part in snapshots, and calls `onClose` when closed in one: once, however often this is called.
    template <std::derived_from<Tracked> Owner>
    void EnableSaveInSnapshot(Owner* owner, void (Owner::*onClose)()) {
        saveInSnapShot = true;
        closeModalCallback.Unsubscribe(owner, onClose);
        closeModalCallback.Subscribe(owner, onClose);
    }

    AModal* Owner() const { return owner.Get(); }

protected:
    void OnEnable() override;
    bool ReleasesInSnapshot() const override { return true; }

private:
    Ref<AModal> owner;
    bool forceCallBackButtonPress = false;
};

}  // namespace grix
