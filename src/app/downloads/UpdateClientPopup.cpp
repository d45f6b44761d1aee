/*
 * Picks the text of the update request, shows it as a modal and leads on to the app store. Init
 * has to run before Show, because Show reaches the modal manager through the pointer that Init
 * stores. The forced flag set by Show governs the rest: it hides the close button and turns
 * Button_Close into a no-op.
 */
#include "app/downloads/UpdateClientPopup.h"

#include "base/Archive.h"
#include "core/text/LocalizationUtil.h"
#include "engine/ui/canvas/Label.h"
#include "features/rating/logic/AppStoreLinks.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

void UpdateClientPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, closeButtonRoot, messageText);
    GRIX_METHODS(archive, Button_ToAppStore, Button_Close);
}

void UpdateClientPopup::Init(MenuSystems& registry, const ActiveBuildSettings* buildSettings) {
    menuSystems = &registry;
    activeBuildSettings = buildSettings;
}

void UpdateClientPopup::Show(bool isForced, const std::string& customMessage) {
    forced = isForced;
    // A custom term wins over both standard ones, whether or not the update is forced.
    const std::string term = !customMessage.empty() ? customMessage
                             : forced               ? "term:system/system_popup_force_update"
                                                    : "term:system/system_popup_recommend_update";
    messageText->SetText(LocalizationUtil::GetString(term));
    closeButtonRoot->SetActive(!forced);
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 0, true, true, false, false, ModalGroup::SlideUps);
}

void UpdateClientPopup::Button_ToAppStore() {
    if (activeBuildSettings != nullptr && menuSystems->menuReference.gameConfig != nullptr) {
        AppStoreLinks::ToAppStore(activeBuildSettings->store, *menuSystems->menuReference.gameConfig);
    }
}

void UpdateClientPopup::Button_Close() {
    if (!forced) {
        Close();
    }
}

void UpdateClientPopup::OnModalBackButtonPressed(bool& consume) {
    // Set for a forced popup too, where Button_Close then does nothing: the press is used up
    // without effect.
    consume = true;
    Button_Close();
}

void UpdateClientPopup::Close() {
    GetNode().SetActive(false);
}

}  // namespace grix
