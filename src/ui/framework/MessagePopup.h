#pragma once

#include <functional>
#include <string>

#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

class MenuSystems;

/// The game's one message box: a text with up to three answers (OK, cancel in a normal or red style, close) and an
/// optional purchase confirmation with a diamond price. Held by the menu registry.
class MessagePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Callback = std::function<void()>;

    static constexpr std::string_view uiTrackingId = "MessagePopup";

    void Describe(Archive& archive) override;

    MenuSystems* menuSystems = nullptr;

    void Init(MenuSystems& registry) { menuSystems = &registry; }

    /// `text` is shown as given; the labels are terms. A popup shown again while open takes the new answers in place.
    void Show(const std::string& text, bool cancel = false, Callback okCallback = {}, Callback cancelCallback = {},
              bool ok = true, std::string_view okText = "ui/ok", std::string_view cancelText = "ui/cancel",
              bool useRedCancelButton = false, bool confirmPurchase = false, int purchaseHcCost = 0,
              bool showCloseButton = false, Callback closeCallback = {});

    void OnOk();
    void OnCancel();
    void OnClose();
    /// The text shown.
    std::string Text() const;

    /// Answers with the least committing answer on show: close, else cancel, else OK.
    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

private:
    static void Answer(Callback& invoker);

    Ref<Label> okButtonText;
    Ref<Label> cancelButtonText;
    Ref<Label> redCancelButtonText;
    Ref<Label> description;
    Ref<Label> purchaseCostText;
    Ref<engine::Button> okButton;
    OptionalRef<engine::Button> cancelButton;
    OptionalRef<engine::Button> redCancelButton;
    Ref<engine::Button> confirmPurchaseButton;
    Ref<Node> closeButtonGroup;

    Callback onOkPressedInvoker;
    Callback onCancelPressedInvoker;
    Callback onClosePressedInvoker;
};

}  // namespace grix
