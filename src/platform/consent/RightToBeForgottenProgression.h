#pragma once

#include <functional>

#include "base/Event.h"
#include "base/Tracked.h"

namespace grix {

class GameServices;
struct RightToBeForgottenProgressionData;

/// The player's request to delete the account, sent to the server; the record keeps how far it has come. Owned by
/// UserProgression; the settings menu and the account-deletion dialogs call it.
class RightToBeForgottenProgression : public Tracked {
public:
    RightToBeForgottenProgression(RightToBeForgottenProgressionData& rtbf, GameServices& gameServices,
                                  std::function<void()> save);

    /// Nothing when already requested. A request that the server refuses is taken back, and `onRequestRefused`
    /// raised.
    void RequestAccountDeletion();
    /// Nothing once the server confirmed the deletion.
    void ConfirmAccountDeletionByPlayer(bool cheat);
    void CancelAccountDeletionByPlayer();
    void Cheat_RequestRightToBeForgotten();
    void Cheat_ResetRightToBeForgotten();

    /// The server turned the player's request down; the record is as before it.
    Event<> onRequestRefused;

private:
    RightToBeForgottenProgressionData& rtbf;
    GameServices& gameServices;
    std::function<void()> save;
};

}  // namespace grix
