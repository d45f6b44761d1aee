#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/SceneFwd.h"

namespace grix {

class AModal;
class QaClient;

/// Plays battles in a row the way a player does, by injected pointer events: the tutorials on the way are read and
/// closed, the map is dragged to a won place, whose tap opens its pre-game screen, Play starts the battle, its pause
/// button pauses it and Resume goes back to it, the developers' win key ends it, the post-game screens are tapped
/// through and the map comes back. It fails on an error logged, on a step that does not come, and on growth: more
/// nodes, textures, subscriptions or live routines after the last battle than after the first battle that reached
/// every screen, and subscribed every handler, that the later ones reach.
class TourBattles {
public:
    struct Options {
        int battles = 50;
        /// The id of the won place of the map whose battle is played again.
        std::string location = "world1_ms_0040";
        /// The turns that the player's bot plays before the developers' win key: the back end refuses a duel of the
        /// arena won before a turn was played.
        int turnsBeforeTheWin = 0;
        /// The screens that the screen a battle was played from may show by itself as the player comes back to it, as
        /// the guild challenge's screen shows a wipe-out after the duel that brought the rival's last line-up down:
        /// the road out also ends with them open over the screens of before, for the caller to answer.
        std::set<std::string> shownOnReturn;
    };

    TourBattles(QaClient& client, Options options);

    /// The number of faults found; 0 when the run passed.
    int Run();

    /// Plays one battle of the place from the map to the map again, the hero where it stands; false, with the fault
    /// counted, when a step does not come. The screen tour plays one so that its rounds reach what a battle shows.
    bool Battle(int battle);
    int Faults() const { return faults; }
    /// Every screen seen open so far.
    const std::set<std::string>& Reached() const { return reached; }

    /// Plays the battle of the pre-game screen that is open, from its Play to the screens that were open before it
    /// (`before`, as `OpenScreens` gave them) again.
    bool PlayFromPreGame(int battle, const std::set<std::string>& before);

    /// One tap, or the back key, that a player makes on the screens that a battle's end shows on the way back to the
    /// map (`before`, as `OpenScreens` gave them, are those that the way ends on): the post-game's Continue, a
    /// reward's reveal, a creature's profile and what it waits for, a prompt, a level-up. Answers what it did, empty
    /// when nothing there took a tap.
    std::string TapOnTheWayOut(const std::set<std::string>& before);

    /// The classes of the screens open now, each noted as reached.
    std::set<std::string> OpenScreens() const;
    /// Drags the map until the place stands in the middle of the screen; false when no drag brings it there.
    bool DragIntoView(const Node& place);

private:
    bool OpenPreGame(int battle);
    bool StartBattle(int battle);
    /// Pauses the battle with the HUD's pause button and goes back to it with the pause menu's Resume.
    bool PauseAndResume(int battle);
    bool WinBattle(int battle);
    /// The player's bot plays the battle's first `turnsBeforeTheWin` turns, and then lets go.
    bool PlayTurnsByTheBot(int battle);
    /// Until the screens open on the map are those that were open before the battle.
    bool BackToTheMap(int battle, const std::set<std::string>& before);
    /// Notes the screens that have opened since the last look, and the step of the tour that opened them.
    void NoteOpenedScreens();
    /// A screen left open, as the fault names it: what it is on the stack, what opened it and what it shows.
    std::string DescribeLeftOpen(const AModal& screen) const;
    /// What the tour did last on the way out, as a fault names it.
    void Did(std::string step) { lastStep = std::move(step); }
    /// The tutorial popup open over the map or the battle, if any.
    const AModal* OpenTutorial() const;
    /// Closes the tutorials that are shown, as a player reads them.
    void ReadTutorials();
    /// Follows a lesson of the map that points at a mode's place as a player does: taps the place, reads what its
    /// screen shows and goes back to the map; false, with the fault counted, when that does not end the lesson.
    bool FollowMapLessons(int battle);
    /// The screen shown last on the way out that waits for a tap, such as a level-up; none for the bars over it.
    const AModal* ScreenToTapThrough() const;
    /// The screen of that type when it is open.
    const AModal* FindOpenScreen(std::string_view typeName) const;
    void Fault(const std::string& what);
    /// Prints the handlers whose subscriptions are more or fewer than after battle `since`.
    void PrintSubscriptionChanges(const std::map<std::string, int>& before, const std::map<std::string, int>& after,
                                  int since) const;

    QaClient& client;
    Options options;
    int faults = 0;
    /// Every screen seen open so far.
    mutable std::set<std::string> reached;
    /// The tour's last step on the way out of the battle, and, for each screen open on that way, the step after which
    /// it opened.
    std::string lastStep;
    std::set<std::string> openLastLook;
    std::map<std::string, std::string> openedAfter;
};

}  // namespace grix
