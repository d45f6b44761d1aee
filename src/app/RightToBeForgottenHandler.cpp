#include "app/RightToBeForgottenHandler.h"

#include "base/Bind.h"
#include "core/text/LocalizationUtil.h"
#include "platform/consent/RightToBeForgottenProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"

namespace grix {

namespace {

constexpr std::string_view kOk = "term:buttons/ok";
constexpr std::string_view kCancel = "term:buttons/cancel";
constexpr std::string_view kForgetUser = "term:buttons/forget_user";
constexpr std::string_view kUndo = "term:buttons/undo";

}  // namespace

RightToBeForgottenHandler::RightToBeForgottenHandler(MenuSystems& menuSystems, UserProgression& userProgression,
                                                     const Settings& settings)
    : menuSystems(menuSystems), userProgression(userProgression), settings(settings) {
    if (userProgression.rtbf) {
        userProgression.rtbf->onRequestRefused.Subscribe(this, [this] { requestRefusalUntold = true; });
    }
}

void RightToBeForgottenHandler::Update() {
    const MessagePopup* popup = menuSystems.GetMessagePopup(false);
    if (popup != nullptr && popup->IsOpen()) {
        return;
    }
    if (requestRefusalUntold) {
        ShowRequestRefused();
        return;
    }
    const RightToBeForgottenProgressionData& rtbf = userProgression.userProgressionData.rtbf;
    if (!rtbf.state) {
        return;
    }

    if (*rtbf.state == RtbfState::DELETION_CONFIRMED) {
        ShowDeletionConfirmed();
    } else if (rtbf.confirmedByPlayer) {
        ShowWaitingForTheServer();
    } else if (*rtbf.state == RtbfState::SHOW_CONFIRMATION) {
        ShowQuestion();
    }
}

void RightToBeForgottenHandler::ShowDeletionConfirmed() {
    MessagePopup* popup = menuSystems.GetMessagePopup();
    if (popup == nullptr) {
        return;
    }
    // Only developers may bring a deleted account back, to try the road again.
    const bool canUndo = settings.IsCheatMode();
    popup->Show(LocalizationUtil::GetString("term:support/user_removed_info"), canUndo, {},
                Bind(this, [this] { userProgression.rtbf->Cheat_ResetRightToBeForgotten(); }), false, kOk, kUndo);
}

void RightToBeForgottenHandler::ShowWaitingForTheServer() {
    if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:support/removing_user_info_1"), false, {}, {}, true, kOk);
    }
}

void RightToBeForgottenHandler::ShowQuestion() {
    if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
        popup->Show(LocalizationUtil::GetString("term:support/removing_user_info_2"), true,
                    Bind(this, &RightToBeForgottenHandler::ShowFinalConfirmation),
                    Bind(this, [this] { userProgression.rtbf->CancelAccountDeletionByPlayer(); }), true, kForgetUser,
                    kCancel);
    }
}

void RightToBeForgottenHandler::ShowFinalConfirmation() {
    if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
        // Its cancel only closes it: the question comes back on the next frame.
        popup->Show(
            LocalizationUtil::GetString("term:support/removing_user_info_confirm"), true,
            Bind(this, [this] { userProgression.rtbf->ConfirmAccountDeletionByPlayer(settings.IsCheatMode()); }), {},
            true, kForgetUser, kCancel);
    }
}

void RightToBeForgottenHandler::ShowRequestRefused() {
    if (MessagePopup* popup = menuSystems.GetMessagePopup()) {
        requestRefusalUntold = false;
        popup->Show(LocalizationUtil::GetString("term:support/user_removal_request_refused"), false, {}, {}, true, kOk);
    }
}

}  // namespace grix
