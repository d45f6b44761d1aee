#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class ModalComponent;
struct MenuReference;
struct MetaTutorial;

/// A titled information popup with one button; closing it runs the callback.
class InfoTutorialPopup : public Component, public IMenuView {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& /*references*/) {}
    void Show(const std::string& title, const std::string& desc, const std::string& buttonLabel,
              std::function<void()> onClosed);
    void Close() override;
    void OnOkButton() { Close(); }
    bool IsOpen() const override;

    Ref<ModalComponent> modal;
    Ref<engine::Label> headerText;
    Ref<engine::Label> mainText;
    Ref<engine::Label> buttonText;

private:
    std::function<void()> callback;
};

/// The simplest popup of the stack. The back key goes past it, to the screen below, once its owner has had its say.
class BasicPopup : public AModal {
public:
    void Hide() { GetNode().SetActive(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        if (onBackKey) {
            onBackKey(consume);
        }
    }

    /// What its owner does with the back key before it goes on; setting `consume` keeps it from the screens below.
    std::function<void(bool&)> onBackKey;

    /// The meta-tutorial it shows, read by its container.
    const MetaTutorial* metaTutorial = nullptr;
};

}  // namespace grix
