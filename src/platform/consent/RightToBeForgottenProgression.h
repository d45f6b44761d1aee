#pragma once

#include <functional>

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

    /// Nothing when already requested.
    void RequestAccountDeletion();
    /// Nothing once the server confirmed the deletion.
    void ConfirmAccountDeletionByPlayer(bool cheat);
    void CancelAccountDeletionByPlayer();
    void Cheat_RequestRightToBeForgotten();
    void Cheat_ResetRightToBeForgotten();

private:
    RightToBeForgottenProgressionData& rtbf;
    GameServices& gameServices;
    std::function<void()> save;
};

}  // namespace grix
