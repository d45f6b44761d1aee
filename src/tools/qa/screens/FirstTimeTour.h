#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/SceneFwd.h"

namespace grix {

class BasicPopup;
class Bot;
class Main;
class QaClient;
class TourBattles;
class TutorialPopup;
struct ForcedMove;
struct MetaTutorial;

/// Plays a new player's first steps from a fresh data folder by injected taps: the intro with its dialogs and chest,
/// the first battle by the pointer with its tutorial's forced moves (and a try at what they refuse), the map's first
/// tutorial after it, the second battle at the place it points to next, from its pre-game screen with the line-up
/// filled, and the first boss's intro with its dialogs. Each battle is played at the lessons' pace and must be won
/// within ten turns. It fails on an error logged, on a first-time screen that does not show, on an action that the
/// tutorial should have refused and on a battle lost or longer than that.
///
/// Asked for worlds, it then goes on as a new player does through the campaign of each, to the last place of the last
/// one: the map's next place, its pre-game screen, the battle played by injected drags and taps of the moves that the
/// easiest bot picks, at the game's fastest speed once it is offered and no faster than a device draws its turns, the
/// post-game screens, and what the map raises on the way back. Every lesson met is followed as a player follows it: by
/// its OK, or by a tap where its arrow or hand points, which must stand on the element that its step names, and must
/// end the step. It fails as well on a lesson that points at no element or at another, that holds the screen with no
/// way on, or that comes back once done; on a screen that stalls, a battle that the back end refuses, a battle lost
/// three times over, one longer than its world's battles last, and one in which the enemy's board stands empty for
/// more than two turns in a row while it has health left.
class FirstTimeTour {
public:
    struct Options {
        /// The campaign's worlds played through after the first steps; none stops after them.
        int worlds = 0;
        /// Where the pictures of each world's first battle and of each boss fight are written, at the screen's size,
        /// and the first of every screen, every lesson step, every battle lesson and each world's map that the road
        /// meets; none when empty.
        std::filesystem::path shots;
        /// The place whose first battle is given up on its third turn, by the battle's menu with a creature picked
        /// up, to be played again as after a loss; none when empty.
        std::string giveUpAt;
    };

    explicit FirstTimeTour(QaClient& client);
    FirstTimeTour(QaClient& client, Options options);

    /// The number of faults found; 0 when the tour passed.
    int Run();

    /// The tutorial popup shown last among those on the menus' canvas; none when none shows.
    static const TutorialPopup* TopTutorialPopup();
    /// The close of the popup's last panel, its OK, when it shows.
    static const Node* CloseOf(const TutorialPopup& popup);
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
    /// The campaign's worlds, place after place as the map leads, to the last place of the last world asked for.
    bool PlayTheCampaign();
    /// The next place that the map shows, dragged into view and tapped; false when the map shows none.
    bool TapTheNextPlace(TourBattles& ways);
    /// The pre-game screen's line-up filled and its Play tapped once it takes a tap.
    void LineUpAndPlay();
    /// The campaign battle that runs, played by the easiest bot's moves by the pointer, its lessons followed; false on
    /// a fault that ends the road.
    bool PlayTheCampaignBattle(Main& main);
    /// The battle given up as a player gives up: a creature picked up by a tap, then the back key's menu and its
    /// Quit, confirmed; false when the menu offers no way out.
    bool GiveUpTheBattle(Main& main);
    /// What the battle's own lessons ask of the player, done: a close read, or the tap on what a spotlight shows.
    bool AnswerTheBattlesLesson(Main& main);
    /// The game's fastest speed, by the battle's speed button, once the game offers it.
    void ChooseTheFastestSpeed();
    /// Waits in real time, as a device draws the battle's turns at its fastest speed, until the turn may be played.
    void KeepTheDevicesPace(int turn);
    /// The lesson step on top of the screens, followed by one tap as a player follows it; false when none shows.
    /// Faults what points elsewhere than its step names, holds the screen with no way on, or came back once done.
    bool FollowTheLesson();
    /// The lesson steps that have gone from the screen since the last look, noted as done when they were the last.
    void NoteLessonsGone();
    /// A picture of the screen, named after the moment, when pictures are asked for.
    void TakeAPicture(const std::string& name);
    /// A picture of what the screens show, the first time that it shows, numbered in the road's order, when pictures
    /// are asked for.
    void PictureOnce(const std::string& what);
    /// The same of the lesson on top of a battle, once its panels have come in; each lesson's words are pictured once.
    void PictureTheBattlesLesson(Main& main);
    /// Taps the battle's result and what it brings through to the map.
    bool BackToTheMap(const std::string& which);
    /// The player's next action in the first battle by the pointer: the move that the tutorial demands once it
    /// points at it, else the battle AI's choice. False when the battle waits for nothing of the player.
    bool PlayOneActionByPointer(Main& main, Bot& bot);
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
    Options options;
    int faults = 0;
    int forcedMovesMade = 0;
    std::set<std::string> reached;
    /// What has been pictured once.
    std::set<std::string> picturesTaken;

    /// A lesson's step as it stood at the last look: its screen, and how many taps it has had.
    struct LessonStep {
        const BasicPopup* screen = nullptr;
        const MetaTutorial* lesson = nullptr;
        int step = -1;
        /// Its name and the words of the step first seen.
        std::string key;
        /// The frame on which it first showed.
        std::int64_t shownAtFrame = 0;
        int taps = 0;
        /// Since when the step has shown with no way on, in seconds of the road.
        float heldSince = -1;
    };
    std::optional<LessonStep> lessonShown;
    /// The lessons that have ended, by their names and first words, and those whose return has been told.
    std::set<std::string> lessonsDone;
    std::set<std::string> returnsTold;
    /// The lesson steps whose pointer has been judged.
    std::set<std::string> pointersJudged;
    float roadSeconds = 0;
    /// The real time at which the battle that runs began.
    double battleBegan = 0;
    /// The places whose first battle has been given up.
    std::set<std::string> givenUp;
    /// The battles lost in a row at the place played now.
    int lossesInARow = 0;
    int battlesPlayed = 0;
    /// The battle's speed has been set by its button.
    bool speedChosen = false;
    /// The battles of a world played so far, and the ordinary ones that the easiest bot won, as the world's end tells
    /// them.
    struct WorldTally {
        int battles = 0;
        int easiestWins = 0;
        int turnsOfThoseWins = 0;
        int longest = 0;
        /// The real time at which its first battle began.
        double began = 0;
    };
    std::map<int, WorldTally> worldTallies;
    /// The world of the road's last battle that belongs to one.
    int roadWorld = 1;
    /// The real time at which the last world's boss was beaten; 0 before.
    double worldEnded = 0;
    /// The last action of the player's bot that the battle did not take, as a fault tells it.
    std::string lastRefused;
};

}  // namespace grix
