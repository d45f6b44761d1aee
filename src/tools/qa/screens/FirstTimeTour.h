#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/math/Vector.h"

namespace grix {

class Main;
class QaClient;
class TwoStepBot;
class TutorialPopup;
struct ForcedMove;

/// Plays a new player's first steps from a fresh data folder by injected taps: the intro with its dialogs and chest,
/// the first battle by the pointer with its tutorial's forced moves (and a try at what they refuse), the map's first
/// tutorial after it, the second battle at the place it points to next, from its pre-game screen with the line-up
/// filled, and the first boss's intro with its dialogs. Each battle is played at the lessons' pace and must be won
/// within ten turns. It fails on an error logged, on a first-time screen that does not show, on an action that the
/// tutorial should have refused and on a battle lost or longer than that.
class FirstTimeTour {
public:
    explicit FirstTimeTour(QaClient& client);

    /// The number of faults found; 0 when the tour passed.
    int Run();

    /// The tutorial popup shown last among those on the menus' canvas; none when none shows.
    static const TutorialPopup* TopTutorialPopup();
    /// The middle of the first hole of the popup's spotlight, on the screen.
    static std::optional<Vector2> HighlightedSpot(const TutorialPopup& popup);

private:
    bool PlayTheIntro();
    bool PlayTheFirstBattle();
    bool PlayTheSecondBattle();
    /// The creature picker of a line-up slot, when it shows, puts its first creature in the slot; false when none
    /// shows.
    bool PickTheFirstCreatureOffered();
    /// Plays the battle that runs by the pointer, as the lessons and the battle AI choose, and reports its turns.
    bool PlayToTheEnd(Main& main, const std::string& which);
    /// Taps the battle's result and what it brings through to the map.
    bool BackToTheMap(const std::string& which);
    /// The player's next action in the first battle by the pointer: the move that the tutorial demands once it
    /// points at it, else the battle AI's choice. False when the battle waits for nothing of the player.
    bool PlayOneActionByPointer(Main& main, TwoStepBot& bot);
    /// A tap, or a drag, that the tutorial does not allow at this moment is refused by the battle.
    void TryWhatIsNotAllowed(Main& main, const ForcedMove& demanded);
    bool SeeTheMapsTutorial();
    /// Each map tutorial in turn, closed where it can be and otherwise tapped where it points, until the free chest
    /// is opened and the first creatures are summoned.
    bool FollowTheMapsTutorials();
    bool PlayTheBossIntro();
    /// The prompt that a reward can bring, to the unit it names, is followed by its button, as a player would, and
    /// the unit's profile is left by its Back; false when neither shows.
    bool FollowThePrompt();
    /// The stone's card that the creature profile's stones lesson leads to is answered by its Slot in; false when it
    /// does not show or cannot be pressed.
    bool SlotInTheStone();
    /// Taps the visible button that a player would tap first among the first-time screens' own; false when none is
    /// there.
    bool TapTheWayOn();
    void Reached(const std::string& screen);
    void Fault(const std::string& what);

    QaClient& client;
    int faults = 0;
    int forcedMovesMade = 0;
    std::set<std::string> reached;
};

}  // namespace grix
