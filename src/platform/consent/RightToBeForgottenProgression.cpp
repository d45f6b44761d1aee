#include "platform/consent/RightToBeForgottenProgression.h"

#include "base/Bind.h"
#include "core/logging/GrixLogger.h"
#include "progress/account/RightToBeForgottenProgressionData.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"

namespace grix {

RightToBeForgottenProgression::RightToBeForgottenProgression(RightToBeForgottenProgressionData& rtbf,
                                                             GameServices& gameServices, std::function<void()> save)
    : rtbf(rtbf), gameServices(gameServices), save(std::move(save)) {}

void RightToBeForgottenProgression::RequestAccountDeletion() {
    if (rtbf.state == RtbfState::REQUESTED) {
        return;
    }
    const RightToBeForgottenProgressionData before = rtbf;
    rtbf.SetAccountDeletionRequestedByPlayer();
    save();
    gameServices.gameEventService.RequestAccountDeletion(
        Bind(this, [this, before](const std::string& /*response*/, const MaybeError& error) {
            if (!error) {
                return;
            }
            // Kept, the settings would tell of a request that the server does not have, until a full state dropped
            // it without a word. A state that the server has moved on since is the server's.
            GrixLogger::LogWarning("The server refused the account-deletion request: " + error->ToString());
            if (rtbf.state == RtbfState::REQUESTED) {
                rtbf = before;
                save();
            }
            onRequestRefused();
        }));
}

void RightToBeForgottenProgression::ConfirmAccountDeletionByPlayer(bool cheat) {
    if (rtbf.state == RtbfState::DELETION_CONFIRMED) {
        return;
    }
    rtbf.SetAccountDeletionConfirmedByPlayer();
    save();
    gameServices.gameEventService.ConfirmUserRequestToBeForgotten(
        Bind(this,
             [this](const std::string& /*response*/, const MaybeError& error) {
                 if (error) {
                     // Left confirmed, the player would wait behind the "removing user" dialog for good: back to
                     // the question, so that they can try again or cancel.
                     GrixLogger::LogWarning("The server refused the account deletion: " + error->ToString());
                     rtbf.confirmedByPlayer = false;
                     save();
                     return;
                 }
                 rtbf.SetAccountDeletionConfirmedByServer();
                 save();
             }),
        cheat);
}

void RightToBeForgottenProgression::CancelAccountDeletionByPlayer() {
    rtbf.CancelAccountRequestToBeForgotten();
    save();
    gameServices.gameEventService.CancelUserRequestToBeForgotten({});
}

void RightToBeForgottenProgression::Cheat_RequestRightToBeForgotten() {
    if (rtbf.state.has_value()) {
        return;
    }
    rtbf.state = RtbfState::SHOW_CONFIRMATION;
    save();
    gameServices.gameEventService.Cheat_RequestToBeForgotten({});
}

void RightToBeForgottenProgression::Cheat_ResetRightToBeForgotten() {
    if (rtbf.state != RtbfState::DELETION_CONFIRMED) {
        return;
    }
    rtbf.Reset();
    save();
    gameServices.gameEventService.Cheat_ResetRightToBeForgotten({});
}

}  // namespace grix
