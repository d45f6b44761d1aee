/*
 * Holds two small popups that work without the modal stack. The message box sets its text and
 * buttons in Init and passes presses on to callbacks its caller assigns. The other popup fills
 * four labels with localized texts that carry the app's name, and refills them each frame in cheat
 * mode.
 */
#include "ui/framework/StandaloneMessagePopup.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "progression/Globals.h"
#include "settings/Settings.h"

namespace grix {

void StandaloneMessagePopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, _description, _okButton, _declineButton, _forcedButton);
    GRIX_METHODS(archive, OnOkButtonPressed, OnDeclineButtonPressed);
}

void StandaloneMessagePopup::Init(std::string_view descLocaKey, Layout layout) {
    _description->SetText(LocalizationUtil::GetString(descLocaKey, false));
    // Both branches set all three buttons, so a second Init with the other layout leaves nothing
    // over from the first.
    if (layout == Layout::Optional) {
        _okButton->SetActive(true);
        _declineButton->SetActive(true);
        _forcedButton->SetActive(false);
    } else if (layout == Layout::Forced) {
        _okButton->SetActive(false);
        _declineButton->SetActive(false);
        _forcedButton->SetActive(true);
    }
}

void StandaloneMessagePopup::OnOkButtonPressed() {
    if (OnOk) {
        // The copy keeps the callable alive while it runs, even if it reassigns OnOk or destroys
        // this popup. The decline handler does the same.
        const auto ok = OnOk;
        ok();
    }
}

void StandaloneMessagePopup::OnDeclineButtonPressed() {
    if (OnDecline) {
        const auto decline = OnDecline;
        decline();
    }
}

void MockedNativeAttPopup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, text1, text2, text3, text4);
}

void MockedNativeAttPopup::OnFrame() {
    const Globals* root = Globals::GetDontCreate();
    // Root and settings may both be absent here, and then the texts stay as they were last filled.
    if (root != nullptr && root->settings != nullptr && root->settings->IsCheatMode()) {
        FillTexts();
    }
}

void MockedNativeAttPopup::FillTexts() {
    const std::string appName = LocalizationUtil::GetString("ui/app_name");
    const std::string appName2 = LocalizationUtil::GetString("ui/app_name2");
    // Looks up the term and puts the name in place of its game_name parameter. The first text
    // takes app_name, the other three app_name2.
    const auto withName = [](std::string_view term, const std::string& name) {
        return LocalizationUtil::StringProxy(term).Replace("game_name", name).ToString();
    };
    text1->SetText(withName("term:idfa/idfa_mocked_native_popup_text", appName));
    text2->SetText(withName("term:idfa/idfa_consent_question_alt1", appName2));
    text3->SetText(withName("term:idfa/idfa_mocked_native_popup_decline", appName2));
    text4->SetText(withName("term:idfa/idfa_mocked_native_popup_allow", appName2));
}

}  // namespace grix
