#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/units/UnitElement.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/bounties/screens/BountyOverviewMenu.h"
#include "features/liveevents/screens/LiveEventPopup.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progression/UserProgression.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"

namespace grix::lessons {
namespace {

using StartEvent = std::shared_ptr<LiveEventProgressionData> (*)(ScreenSampleContext&);

/// The lessons of a player through the first world, where the week's rift, hunt and bounty event open, far enough to
/// have passed every lesson of the map before the events' and every mode's place; the lessons of the events other than
/// `event` are passed too, as the day's schedule may bring their runs beside the way's own.
std::vector<FtueStep> TheEventsOpenBut(std::string_view event) {
    const std::map<std::string_view, std::vector<FtueStep>> events = {
        {"rainbow",
         {FtueStep::RainbowAppearedTutorialShown, FtueStep::AtRainbowEventLocationTutorial_part1,
          FtueStep::AtRainbowEventLocationTutorial_part2}},
        {"treasure",
         {FtueStep::TreasureAppearedTutorialShown, FtueStep::AtTreasureEventLocationTutorial_part1,
          FtueStep::AtTreasureEventLocationTutorial_part2}},
        {"bounty",
         {FtueStep::BountyLiveEventAppearedTutorialShownLwp, FtueStep::BountyMobOverviewMenuTutorialShown,
          FtueStep::BountyLiveEventInMenuTutorialShownLwp}}};
    std::vector<FtueStep> shown = AllPlacesShownBut(FtueStep::None);
    for (const auto& [name, steps] : events) {
        for (const FtueStep step : steps) {
            if (name == event) {
                std::erase(shown, step);
            } else if (std::ranges::find(shown, step) == shown.end()) {
                shown.push_back(step);
            }
        }
    }
    return shown;
}

/// The first world won over the map, which opens the events, and then the event's run come: the camera held on its
/// place, or far from it, first, as the map tells of a place in sight otherwise than of one off the screen.
std::string EventComesOnTheMap(QaClient& client, bool inView, StartEvent start, const std::string& placeId) {
    WorldMenu& shell = Required(client.Menus().WorldMenu());
    WorldMap* map = shell.GetWorldMap();
    if (map == nullptr) {
        return "the shell shows no map";
    }
    ScreenSampleContext context = client.Context();
    const std::string& place = inView ? placeId : context.content.standardLocations.firstLocation->id;
    // The world's last win takes the camera to the next world's first place, near the events' places; the camera is
    // held where the way wants it for as long as a run of the day's schedule takes to come.
    SampleData::ReachTheEvents(context);
    for (int frame = 0; frame < 20; ++frame) {
        map->FocusLocation(place, 1, 0);
        QaClient::StepSeconds(0.1f);
    }
    if (start(context) == nullptr) {
        return "the back end did not start the event";
    }
    return "";
}

/// The first world won and the event's run started, for a way that starts on the list of game modes.
void EventRuns(ScreenSampleContext& context, StartEvent start) {
    SampleData::ReachTheEvents(context);
    Require(start(context) != nullptr, "the back end did not start the event");
}

/// The event's announcement, when the game shows it only once the way's first lessons have gone, read and closed by
/// its Got it, as a player does before going on.
std::string ReadTheAnnouncement(QaClient& client) {
    QaClient::StepSeconds(1);
    LiveEventPopup* popup = MenuOf(client.Menus().liveEventPopup, false);
    if (popup == nullptr || !popup->IsOpen()) {
        return "";
    }
    const Node* gotIt = ScreenTour::FindActive(popup->GetNode(), "GotItButton");
    if (gotIt == nullptr || !ScreenTour::TapOn(*gotIt)) {
        return "the announcement's Got it is not on the screen";
    }
    QaClient::StepUntil([popup] { return !popup->IsOpen(); }, kPatience);
    return "";
}

/// A tap on the Go of the bounty event's first family that shows one, which opens the family's screen.
std::string TapAFamily(QaClient& client) {
    const BountyMobOverviewMenu* families = client.Menus().GetBountyMobOverviewMenu(false);
    if (families == nullptr || !families->IsOpen()) {
        return "the bounty event's families are not on the screen";
    }
    for (const BountyMobElement* family : families->GetPanels()) {
        if (family != nullptr && family->playButton && family->playButton->GetNode().IsActiveInHierarchy() &&
            ScreenTour::TapOn(family->playButton->GetNode())) {
            return "";
        }
    }
    return "no family of the bounty event shows its Go";
}

/// A festival's announcement (of its start, its end or the one to come), open over the map; null while none is.
const SeasonalEventPopup* FestivalNews(MenuSystems& menus) {
    for (const SeasonalEventPopup* popup :
         {menus.GetEventStartPopup(false), menus.GetEventEndPopup(false), menus.GetEventTeaserPopup(false)}) {
        if (popup != nullptr && popup->IsOpen()) {
            return popup;
        }
    }
    return nullptr;
}

/// A tap on the bounties' place, which opens their screen. The announcement of a run that the day's schedule brings
/// comes whenever the back end's news of it reaches the device, which a loaded machine slows: over the map, before
/// the tap or in its way, it is read first and the place tapped again. So does the news of a festival that the
/// week's schedule begins on its day, which the player closes.
std::string TapTheBounties(QaClient& client) {
    MenuSystems& menus = client.Menus();
    const LocationConfig* place = client.Context().content.standardLocations.bounty;
    const auto bountiesOpen = [&menus] {
        const BountyOverviewMenu* bounties = menus.GetBountyOverviewMenu(false);
        return bounties != nullptr && bounties->IsOpen();
    };
    const auto announced = [&menus] {
        const LiveEventPopup* popup = MenuOf(menus.liveEventPopup, false);
        return popup != nullptr && popup->IsOpen();
    };
    std::string refused;
    const bool open = QaClient::StepUntil(
        [&] {
            if (bountiesOpen()) {
                return true;
            }
            if (FestivalNews(menus) != nullptr) {
                ScreenTour::PressBack();
                QaClient::StepSeconds(1);
                return false;
            }
            refused = announced() ? ReadTheAnnouncement(client) : TapThePlace(client, place);
            if (!refused.empty()) {
                return true;
            }
            QaClient::StepUntil([&] { return bountiesOpen() || announced(); }, 5);
            return false;
        },
        kPatience);
    if (!refused.empty()) {
        return refused;
    }
    return open ? "" : "the bounties' place opens no screen of theirs, over " + OnScreen::OpenScreens(menus);
}

/// The lessons of the rainbow event, the treasure hunt and the bounty event.
const WaysOf kWays{
    {
        // A rift come while the map looks elsewhere: its pointer at the screen's edge, then its place, whose tap opens
        // its pre-game screen, where the rift's own lesson stands.
        {.name = "a rainbow rift off the screen",
         .lessons = {"rainbowAppearedOnMapTutorial", "atRainbowEventLocationTutorial", "rainbowEventPreGameTutorial"},
         .onTheMap = true,
         .shown = TheEventsOpenBut("rainbow"),
         .start = [](ScreenSampleContext&) {},
         .open =
             [](QaClient& client) {
                 return EventComesOnTheMap(client, false, SampleData::RunningRainbowEvent, "location_rainbow_event");
             },
         .then = {ReadTheAnnouncement}},
        // A rift come in sight: the map lights its place.
        {.name = "a rainbow rift in sight",
         .lessons = {"rainbowAppearedOnMapOnScreenTutorial"},
         .onTheMap = true,
         .shown = TheEventsOpenBut("rainbow"),
         .start = [](ScreenSampleContext&) {},
         .open =
             [](QaClient& client) {
                 return EventComesOnTheMap(client, true, SampleData::RunningRainbowEvent, "location_rainbow_event");
             }},
        {.name = "a treasure hunt off the screen",
         .lessons = {"treasureAppearedOnMapTutorial", "atTreasureEventLocationTutorial",
                     "treasureEventPreGameTutorial"},
         .onTheMap = true,
         .shown = TheEventsOpenBut("treasure"),
         .start = [](ScreenSampleContext&) {},
         .open =
             [](QaClient& client) {
                 return EventComesOnTheMap(client, false, SampleData::RunningTreasureHunt, "location_treasure_hunt");
             },
         .then = {ReadTheAnnouncement}},
        {.name = "a treasure hunt in sight",
         .lessons = {"treasureAppearedOnMapOnScreenTutorial"},
         .onTheMap = true,
         .shown = TheEventsOpenBut("treasure"),
         .start = [](ScreenSampleContext&) {},
         .open =
             [](QaClient& client) {
                 return EventComesOnTheMap(client, true, SampleData::RunningTreasureHunt, "location_treasure_hunt");
             }},
        // The list of game modes, back from a mode's battle, with a new run's poster: the lesson lights it.
        {.name = "a rainbow rift on the list of game modes",
         .lessons = {"rainbowAppearedOnGmsTutorial"},
         .shown = TheEventsOpenBut("rainbow"),
         .start = [](ScreenSampleContext& context) { EventRuns(context, SampleData::RunningRainbowEvent); }},
        {.name = "a treasure hunt on the list of game modes",
         .lessons = {"treasureAppearedOnGmsTutorial"},
         .shown = TheEventsOpenBut("treasure"),
         .start = [](ScreenSampleContext& context) { EventRuns(context, SampleData::RunningTreasureHunt); }},
        // A bounty event's poster, whose tap opens its families, and then a family of its own.
        {.name = "a bounty event on the list of game modes",
         .lessons = {"bountyLiveEventAppearedOnGmsTutorial", "bountyMobOverviewMenuTutorial",
                     "bountyLiveEventTutorial"},
         .shown = TheEventsOpenBut("bounty"),
         .start = [](ScreenSampleContext& context) { EventRuns(context, SampleData::RunningBountyMobs); },
         .then = {TapAFamily}},
        // The bounties' place, whose epic bounties ask for an epic creature collected, with one collected: the lesson
        // says that the lock can be opened now, and not first that it stays locked.
        {.name = "the bounties' lock that opens",
         .lessons = {"bountyCollectionLockUnlockableTutorial"},
         .notMet = {"bountyCollectionLockTutorial", "bountyCollectionLockCantUnlockTutorial"},
         .onTheMap = true,
         .shown = TheEventsOpenBut(""),
         .start =
             [](ScreenSampleContext& context) {
                 EveryModeOpen(context);
                 CollectAnEpicCreature(context);
             },
         .open = TapTheBounties},
        // Without one: the lock is explained, and that it opens once one has been collected.
        {.name = "the bounties' lock that waits",
         .lessons = {"bountyCollectionLockTutorial", "bountyCollectionLockCantUnlockTutorial"},
         .onTheMap = true,
         .shown = TheEventsOpenBut(""),
         .start = EveryModeOpen,
         .open = TapTheBounties},
    },
    {}};

}  // namespace
}  // namespace grix::lessons
