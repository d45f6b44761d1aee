#pragma once

#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Dropdown;
class Label;
class TextField;
class Toggle;
}  // namespace grix::engine

namespace grix {

class MenuSystems;
class Settings;

/// The testers' bug-report form: who, what, how bad, whether a bug or feedback, and whether the screenshot taken as
/// it opened goes with it. The form keeps its texts between reports, and after one that failed.
class BugReportPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using VoidFunction = std::function<void()>;

    static constexpr std::string_view uiTrackingId = "BugReportsPopup";
    static constexpr const char* initialTitle = "Enter title...";
    static constexpr const char* initialDescription = "Enter description...";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& registry, Settings& localSettings);
    void Show(VoidFunction show);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override;

    void OnReportBugButton();
    void ToggleAttachScreenshot();
    void OnCloseButton() { Close(); }

    bool IsSending() const { return sending; }

    Ref<engine::Button> reportButton;
    Ref<engine::Dropdown> severityDropdown;
    Ref<engine::Dropdown> reportTypeDropdown;
    Ref<engine::TextField> reporterInput;
    Ref<engine::TextField> titleInput;
    Ref<engine::TextField> descriptionInput;
    Ref<engine::Toggle> toggleScreenshot;
    OptionalRef<engine::Label> statusText;

protected:
    void OnFrame() override;

private:
    void OnReportFinished(bool success, const std::string& text);

    MenuSystems* menuSystems = nullptr;
    Settings* settings = nullptr;
    bool attachScreenshot = true;
    bool sending = false;
};

}  // namespace grix
