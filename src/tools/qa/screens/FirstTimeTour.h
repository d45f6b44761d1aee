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
/// tutorial after it, and the first boss's intro with its dialogs. It fails on an error logged, on a first-time
/// screen that does not show and on an action that the tutorial should have refused.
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
