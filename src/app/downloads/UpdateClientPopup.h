#pragma once

#include <string>

#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class ActiveBuildSettings;
class MenuSystems;

/// Asks the player to install a newer version of the app. A forced one cannot be left.
class UpdateClientPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "UpdateClientPopup";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, const ActiveBuildSettings* buildSettings);
    /// A non-empty `customMessage` is a term that replaces the standard text.
    void Show(bool isForced, const std::string& customMessage);

    void Button_ToAppStore();
    void Button_Close();

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    bool Forced() const { return forced; }

    Ref<Node> closeButtonRoot;
    Ref<engine::Label> messageText;

private:
    bool forced = false;
    MenuSystems* menuSystems = nullptr;
    const ActiveBuildSettings* activeBuildSettings = nullptr;
};

}  // namespace grix
