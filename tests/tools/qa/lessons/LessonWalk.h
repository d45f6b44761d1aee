#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneFwd.h"
#include "progress/ftue/FtueStep.h"
#include "support/ScreenSizes.h"

namespace grix {

class ButtonEx;
class LocationMarkerHolder;
class MenuSystems;
class QaClient;
class WorldMap;
class WorldMenu;
struct LocationConfig;
struct Product;
struct Recipe;
struct ScreenSampleContext;

namespace lessons {

/// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// The lessons that a player some battles in has had, who has passed them on the way: the list of game modes'
/// introduction and the quest overview's, to its tab of lessons.
std::vector<FtueStep> UsuallyShown();

/// A step of a lesson: the field of the content's set that names the lesson, and the step's index.
using LessonStep = std::pair<std::string, int>;

/// A way to the screens of some lessons: the player as the game has it when their first one is due, with the lessons
/// not yet shown, and the taps from the map that bring the player to the screen where the first shows. The lessons
/// that it names are those that its taps must pass, in order; others met on the way are passed and checked too.
struct Way {
    const char* name;
    std::vector<std::string> lessons;
    /// Lessons that must not show on the way: words that would contradict what its screens show.
    std::vector<std::string> notMet;
    /// The back end's own people and guilds, for a way that meets them.
    bool people = false;
    /// Where the shell stands as the way starts: the campaign's map, or the list of game modes, which a player back
    /// from a mode's battle sees, and where the map's guidance to the next battle does not stand.
    bool onTheMap = false;
    /// The lessons that the player has had before the way.
    std::vector<FtueStep> shown = UsuallyShown();
    /// A player some battles in, past the map's guidance to the next battle; else a new one, before the second.
    bool pastTheGuidance = true;
    /// The game started from its first scene as a player starts it, past its first battles, and its map come: a way
    /// that plays a battle needs the game's own loader, which a bare client over a sample map lacks.
    bool game = false;
    /// The back end's guild that the player has joined before the way; empty for none.
    std::string member;
    std::function<void(ScreenSampleContext&)> start;
    /// The taps from the shell, shown over the map; empty when the first lesson shows there by itself.
    std::function<std::string(QaClient&)> open;
    /// The taps that a player makes next, once the lessons met before have ended, and that lead to the way's later
    /// lessons, in turn.
    std::vector<std::function<std::string(QaClient&)>> then;
    /// For a step of the way's lessons that lights nothing and offers no close, leaving its screen to the player,
    /// whom the screen itself shows what to tap, as a quest's own claim button lit for its lesson: that tap; empty
    /// when it was made, else what stood in its way.
    std::function<std::string(QaClient&)> unlitTap;
    /// The screen under the way's lessons while it is open, none else, and the parts of it that their bubbles, with
    /// the guide's portrait, leave in sight: what the lessons speak of.
    std::function<const Node*(MenuSystems&)> screenUnder;
    std::vector<std::string> inSight;
    /// The way's lessons that a tap of the player's is meant to end unfinished, which the director then throws away:
    /// for the others, a step whose tap does so has not been passed.
    std::set<std::string> droppedByTheirTap;
    /// For the steps of the way's lessons that their screen's code lights, rather than an element named in the
    /// content, by lesson and step: the element that the step's words ask the player to tap, found on the screens as
    /// they stand; null when they do not show it.
    std::map<LessonStep, std::function<const Node*(QaClient&)>> litByCode;
};

/// A group's ways, and the group's lessons that no way reaches yet, each with what its way needs: known to the test
/// from the start of the program on.
class WaysOf {
public:
    WaysOf(std::vector<Way> ways, std::map<std::string, std::string> waiting);
};

/// The way whose lessons name the field, from every group; null for none.
const Way* WayTo(const std::string& field);

/// What a lesson that no way reaches yet waits for; null for a lesson that no group lists so.
const std::string* WaitingFor(const std::string& field);

/// What the lessons met on one way came to.
struct WayResult {
    /// The lessons passed, by their fields in the content's set, in the order met.
    std::vector<std::string> passed;
    /// What stood in the way, by lesson.
    std::map<std::string, std::vector<std::string>> faults;
    /// What stood in the way of the walk itself, before any lesson showed; empty when it went.
    std::string walk;
    /// The popups that the game showed by itself and the player closed by the back key before a lesson showed.
    std::vector<std::string> leftByTheBackKey;
    /// Where the player stood once no lesson showed any more.
    std::string end;
    /// What held the player's taps once the last lesson had ended; empty when nothing did.
    std::string blockedAfter;
    /// What stood in the way of one of the way's taps after a lesson; empty when each was made.
    std::string refused;
    /// By lesson met, the elements of its screens that its steps name, and those of them that the screens had shown
    /// and registered with the director as their steps stood there.
    std::map<std::string, std::set<std::string>> named;
    std::map<std::string, std::set<std::string>> registered;
    /// Whether the step to be passed with its element taken away showed, and the walk ended there.
    bool tookAway = false;
};

/// Walks the way on a back end of its own, once for all the lessons it names, on a device of the screen's size.
const WayResult& Walk(const Way& way, ScreenSize screen = kScreenSizes[0]);

/// Walks the way of the step's lesson as `Walk` does, on a phone's screen, up to that step, which its screen lights by
/// its code, and takes the element that the step asks for away from the screen as it shows: the step must offer its
/// close as one whose named element is missing does, end by that close and leave the screen to the player, its lesson
/// not coming back over it while the element is gone. Its faults go to the lesson's, and the walk ends there.
const WayResult& WalkWithoutTheElement(const LessonStep& step);

/// Each step that a way names as lit by its screen's code (`Way::litByCode`).
std::vector<LessonStep> StepsLitByCode();

/// A tap on a place of the map, brought into view first as a player drags the map there; empty when it was made, else
/// what stood in its way.
std::string TapOnTheMap(QaClient& client, LocationMarkerHolder* (*find)(WorldMap&, const LocationConfig*),
                        const LocationConfig* location);

/// A tap on the map's next place to play, as a player opens a battle's pre-game screen from the map.
std::string TapTheNextPlace(QaClient& client);

/// A tap on a mode's place of the map, which opens the mode's screen.
std::string TapThePlace(QaClient& client, const LocationConfig* location);

/// A tap on a button of the shell's bottom bar, as a player leaves the map.
std::string TapTheBottomBar(QaClient& client, Ref<ButtonEx> WorldMenu::* button);

/// The campaign's places won from its first up to the one where the map stops pointing at the next battle, on the
/// device and on the back end: a player some battles in, whom the map leaves free to go elsewhere.
void PastTheMapsGuidance(ScreenSampleContext& context);

/// Every mode's place on the map open: the campaign won up to the last place that a mode's lock names, and the hero at
/// the highest level that one asks, on the device and on the back end; and the first battle of the heroic battles'
/// place won, to which the map's lesson leads a hero of that level.
void EveryModeOpen(ScreenSampleContext& context);

/// The steps usually shown, the worlds' messages, the map's lessons before the places' and the steps of every place's
/// lesson but `own`: a player far enough for every mode, to whom the map has shown each place but that one.
std::vector<FtueStep> AllPlacesShownBut(FtueStep own);

/// Twice what a recipe asks for, on the device and on the back end.
void GiveFor(ScreenSampleContext& context, const Recipe* recipe);

/// The tap on the price of a free offer that stands on the screen, as a player takes it: the popup goes, and the offer
/// is bought; empty when it was, else what stood in its way.
std::string TapTheOffersPrice(QaClient& client, const std::shared_ptr<const Product>& offer);

/// The stone's card that a creature profile's lesson of its empty places leads to, answered by its Slot in; empty when
/// it was tapped, else what stood in its way.
std::string SlotInTheStone(QaClient& client);

/// The creature profile's empty gem slot that its upgrade lessons ask the player to fill; null when no profile shows
/// one.
const Node* TheSlotToFill(QaClient& client);

/// The steps usually shown, and those after them.
std::vector<FtueStep> UsuallyShownAnd(std::initializer_list<FtueStep> more);

/// The steps usually shown but that one: a new player's, to whom the map has not yet pointed at the team.
std::vector<FtueStep> UsuallyShownBut(FtueStep left);

/// The steps usually shown, the map's lessons before the places' and the treasure caves' place: a player some battles
/// in, whom the map has shown what it shows before the arena's place.
std::vector<FtueStep> ShownBeforeTheArena();

/// Past the map's guidance, with the steps shown before the arena's place done: a player some battles in, to whom the
/// map has shown what it shows before the arena.
void PastTheLessonsBeforeTheArena(ScreenSampleContext& context);

/// An epic creature collected, on the device and on the back end, which the collection locks of the epic modes ask for.
void CollectAnEpicCreature(ScreenSampleContext& context);

/// The third creature collected, on the device and on the back end, which a new player's team puts in the line-up.
void CollectTheThirdCreature(ScreenSampleContext& context);

/// A tap on the node once it has been scrolled into view and the scroll has settled, as a player scrolls down to a
/// button below the fold; false when it is not on the screen.
bool ScrollToAndTap(const Node& node);

/// The shell over the campaign's map, as the game shows it on the way back from a battle: on the map itself, or else
/// on the list of game modes.
void ShowTheShellOver(MenuSystems& menus, WorldMap& map, bool onTheMap);

}  // namespace lessons
}  // namespace grix
