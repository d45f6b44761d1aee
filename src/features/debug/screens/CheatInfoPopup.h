#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class MenuSystems;

/// A plain popup of one developer text, as while a developer tool waits for the back end. The back key goes past it
/// to the screen below.
class CheatInfoPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "CheatInfoPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry) { menuSystems = &registry; }
    void ShowWithText(const std::string& text);
    void OnModalBackButtonPressed(bool& /*consume*/) override {}
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    Ref<engine::Label> label;

private:
    MenuSystems* menuSystems = nullptr;
};

}  // namespace grix
