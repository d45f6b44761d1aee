/*
 * Shows one text through the modal manager at a fixed depth and closes by switching its own node
 * off; Init must come before ShowWithText, which goes through the menu systems stored there.
 */
#include "features/debug/screens/CheatInfoPopup.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"

namespace grix {
namespace {

constexpr int kModalDepth = 450;

}  // namespace

void CheatInfoPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, label);
}

void CheatInfoPopup::ShowWithText(const std::string& text) {
    menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
    label->SetText(text);
}

void CheatInfoPopup::Close() {
    GetNode().SetActive(false);
}

}  // namespace grix
