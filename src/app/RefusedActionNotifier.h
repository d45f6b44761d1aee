#pragma once

#include <string>
#include <string_view>

#include "base/Tracked.h"

namespace grix {

class Error;
class GameServices;
class MenuSystems;
class UserProgression;

/// What the client does when the server refuses an action that the device had already carried out without waiting
/// for the answer (a quest's reward claimed, a creature summoned, ranked up or given a gem, a purchase that the device
/// completes itself): the device's record is fetched again from the server at once, which undoes the action, and the
/// player is told, rather than keeping what the server never granted until the next login takes it back unseen.
class RefusedActionNotifier : public Tracked {
public:
    /// `userProgression` may be null while the root has not built the facade yet; refused purchases are then not told.
    RefusedActionNotifier(MenuSystems& menuSystems, GameServices& gameServices, UserProgression* userProgression);

    /// The text that tells the player of a refused action of that game event type; empty for a type whose refusal
    /// the device already undoes and tells by itself, or that changes nothing on the device before its answer.
    static std::string_view NoticeOf(std::string_view gameEventType);

private:
    void OnRefused(const std::string& eventId, const Error& error, const std::string& gameEventType);
    void Tell(std::string_view notice);

    MenuSystems& menuSystems;
    GameServices& gameServices;
};

}  // namespace grix
