#pragma once

#include "base/Tracked.h"

namespace grix {

class MenuSystems;
class Settings;
class UserProgression;

/// Keeps the account-deletion dialogs in front of the player for as long as the deletion record asks for one: the
/// question and its confirmation, the wait for the server, and the notice that the account is gone. Built by the
/// composition root, which calls Update every frame; a dialog closed without an answer comes back on the next one.
/// A request that the server refuses is told once, as soon as no other dialog is open.
class RightToBeForgottenHandler : public Tracked {
public:
    RightToBeForgottenHandler(MenuSystems& menuSystems, UserProgression& userProgression, const Settings& settings);

    void Update();

private:
    void ShowDeletionConfirmed();
    void ShowWaitingForTheServer();
    void ShowQuestion();
    void ShowFinalConfirmation();
    void ShowRequestRefused();

    MenuSystems& menuSystems;
    UserProgression& userProgression;
    const Settings& settings;
    bool requestRefusalUntold = false;
};

}  // namespace grix
