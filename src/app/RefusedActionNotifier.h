#pragma once

#include <string>
#include <string_view>

#include "base/Tracked.h"

namespace grix {

class Error;
class GameServices;
class MenuSystems;
class UserProgression;

/// What the client does when the server refuses an action of the player's. One that the device had already carried
/// out without waiting for the answer (a quest's reward claimed, a creature summoned, ranked up or given a gem, a
/// line-up or the hero's gear changed, a tournament's bout claimed, a crusade's wheel spun, an inbox item's rewards
/// handed out, an ended live event let go, a purchase that the device completes itself) has the device's record fetched
/// again from the server at once, which undoes the action, rather than keeping what the server never granted until the
/// next login takes it back unseen; one that waited for its answer (a reward's claim, a bomb, a mode's start) has
/// changed nothing. Either way the player is told.
class RefusedActionNotifier : public Tracked {
public:
    /// `userProgression` may be null while the root has not built the facade yet; refused purchases are then not told.
    RefusedActionNotifier(MenuSystems& menuSystems, GameServices& gameServices, UserProgression* userProgression);

    /// How a refusal of one game event type is met here.
    enum class Telling {
        /// Not here: the screen that sent it tells it by itself, or it is no step of the player's.
        None,
        /// Told; the device waited for the answer and has nothing to undo.
        Told,
        /// Told, and the player's record fetched again, which undoes what the device had carried out.
        ToldRecordFetched,
        /// Told, and the guild fetched again, which undoes what the device had carried out.
        ToldGuildFetched,
    };

    /// The text that tells the player of a refused action of that game event type; empty for a type whose refusal
    /// the screen that sent it tells by itself, that its own feature tells here (see `TellingOf`), or that is no
    /// step of the player's.
    static std::string_view NoticeOf(std::string_view gameEventType);

    /// How a refusal of that game event type is met here, whether it comes as a sync warning, as a refusal for age
    /// or through the feature that carried the action out (a purchase, a quest's, an inbox's or a live event's claim
    /// that the device completed itself).
    static Telling TellingOf(std::string_view gameEventType);

private:
    void OnRefused(const std::string& eventId, const Error& error, const std::string& gameEventType);
    void Tell(std::string_view notice);

    MenuSystems& menuSystems;
    GameServices& gameServices;
    UserProgression* userProgression;
};

}  // namespace grix
