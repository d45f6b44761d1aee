/*
 * Fills the tester's form, gathers its fields into a ReportData and hands that to
 * ReportingTool::ReportBug, whose answer comes back in OnReportFinished. Init must run before Show
 * or a tap on the report button, since both go through the pointers it stores. The sending flag
 * spans one request: OnReportBugButton sets it, OnReportFinished clears it, and OnFrame greys the
 * button by it. Success closes the form; failure leaves it open.
 */
#include "features/debug/screens/BugReportPopup.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Enum.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Methods.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/controls/Toggle.h"
#include "features/debug/logic/ReportingTool.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"
#include "ui/widgets/UIUtils.h"

namespace grix {
namespace {

constexpr float kInfoSeconds = 2;
constexpr float kErrorSeconds = 10;

// The options keep the order of the enum's values, because OnReportBugButton turns the picked
// index straight back into an enum number: index 2 of the severities comes back as MAJOR.
std::vector<std::string> NamesOf(const auto& values) {
    std::vector<std::string> names;
    for (const auto value : values) {
        names.emplace_back(EnumName(value));
    }
    return names;
}

}  // namespace

void BugReportPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, reportButton, severityDropdown, reportTypeDropdown, reporterInput, titleInput,
                descriptionInput, toggleScreenshot, statusText);
    GRIX_METHODS(archive, OnReportBugButton, ToggleAttachScreenshot, OnCloseButton);
}

void BugReportPopup::Init(MenuSystems& registry, Settings& localSettings) {
    menuSystems = &registry;
    settings = &localSettings;
    severityDropdown->SetOptions(NamesOf(EnumValues<BugSeverity>()));
    reportTypeDropdown->SetOptions(NamesOf(EnumValues<ReportType>()));
    titleInput->SetTextSilently(initialTitle);
    reporterInput->SetTextSilently(settings->GetBugReporterAlias());
    descriptionInput->SetTextSilently(initialDescription);
    // ToggleAttachScreenshot only hears later changes, so the starting state is read from the
    // toggle itself.
    attachScreenshot = toggleScreenshot->IsOn();
}

void BugReportPopup::Show(VoidFunction /*show*/) {
    // Wipes the outcome of the last report, which would otherwise stand beside a new one.
    if (statusText) {
        statusText->SetText("");
    }
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 0, false, true, false, false,
                                   ModalGroup::SlideUps);
}

void BugReportPopup::OnFrame() {
    if (menuSystems != nullptr && menuSystems->services.globalInput != nullptr) {
        menuSystems->services.globalInput->DisableKeyboardInput();
    }
    reportButton->SetInteractable(!sending);
}

void BugReportPopup::ToggleAttachScreenshot() {
    attachScreenshot = toggleScreenshot->IsOn();
}

void BugReportPopup::Close() {
    UIUtils::Hide(this, true, false, false);
}

void BugReportPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Close();
}

void BugReportPopup::OnReportBugButton() {
    // OnFrame disables the button only on the next frame, so a second tap can still get here; this
    // keeps it to one request at a time.
    if (sending) {
        return;
    }
    // The alias is stored before sending, so it is kept even when the report fails.
    settings->SetBugReporterAlias(reporterInput->Text());
    const ReportData data{
        .reporterName = settings->GetBugReporterAlias(),
        .severity = EnumFromNumber<BugSeverity>(severityDropdown->Value()).value_or(BugSeverity::NA),
        .reportType = EnumFromNumber<ReportType>(reportTypeDropdown->Value()).value_or(ReportType::Bug),
        .title = titleInput->Text(),
        .description = descriptionInput->Text(),
    };
    // Set before the call: if the answer came from within ReportBug, setting the flag afterwards
    // would leave it true and block the form.
    sending = true;
    if (statusText) {
        statusText->SetText("Sending...");
    }
    // Reports go to the first column and ask for the debug data; only the screenshot is the
    // tester's choice.
    ReportingTool::ReportBug(data, 0, true, attachScreenshot, *settings, Bind(this, &BugReportPopup::OnReportFinished));
}

void BugReportPopup::OnReportFinished(bool success, const std::string& text) {
    sending = false;
    GrixLogger::LogDebug(text);
    if (statusText) {
        statusText->SetText(text);
    }
    NotificationView* notifications = menuSystems->NotificationView();
    if (!success) {
        // The form stays as the tester left it, to send again.
        if (notifications != nullptr) {
            notifications->ShowQaErrorNotification(text, kErrorSeconds);
        }
        return;
    }
    if (notifications != nullptr) {
        notifications->ShowQaInfoNotification(text, kInfoSeconds);
    }
    Close();
}

}  // namespace grix
