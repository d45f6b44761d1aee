#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameConfig.h"
#include "core/time/TimeManager.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/bounties/screens/BountyMobElement.h"
#include "features/bounties/screens/BountyMobMenus.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

/// One villain of the sample's crime families: its lane, its place in the tree and those it needs caught first.
struct SampleVillain {
    const char* villainId;
    const char* laneId;
    int villainLevel;
    std::vector<int> required;
};

/// The rare family (a boss over two middles, each over one of two at the bottom) and the epic one (a boss over two);
/// the first two rare villains at the bottom are caught.
const std::vector<SampleVillain> kFamilies = {
    {"villain_velvet_vex", "bounty_rare", 14, {1, 2}}, {"villain_big_borka", "bounty_rare", 12, {3}},
    {"villain_mugsy_ratchet", "bounty_rare", 12, {4}}, {"villain_sly_pip", "bounty_rare", 10, {}},
    {"villain_nettle_nell", "bounty_rare", 10, {}},    {"villain_queen_morrow", "bounty_epic", 18, {6, 7}},
    {"villain_baron_gloam", "bounty_epic", 16, {}},    {"villain_ironjaw_odo", "bounty_epic", 16, {}},
};

/// The bounty event half-way through its three days, its encounters made into the two families of the lieutenants.
std::shared_ptr<LiveEventProgressionData> SampleEvent(ScreenSampleContext& context) {
    const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    std::shared_ptr<LiveEventProgressionData> event =
        SampleData::CatalogueEvent(context, "eventconfig_bounty_event", nowMs - kDayMs, nowMs + kDayMs * 2);
    if (event->encounters.empty() || event->encounters.front() == nullptr) {
        throw std::runtime_error("the bounty event has no encounter to copy");
    }
    const LiveEventEncounterProgressionData first = *event->encounters.front();
    event->encounters.clear();
    for (size_t i = 0; i < kFamilies.size(); ++i) {
        const SampleVillain& villain = kFamilies[i];
        auto record = std::make_shared<LiveEventEncounterProgressionData>(first);
        record->encounterIndex = static_cast<int>(i);
        record->requiredCompletedEncounters = villain.required;
        BountyVillainConfig config;
        config.villainId = villain.villainId;
        config.villainLevel = villain.villainLevel;
        config.encounterPower = villain.villainLevel * 60;
        record->bounty = BountyLiveEventEncounterConfigDto{
            .villainEncounter = config, .bountyProgressId = villain.laneId, .tier = 1};
        event->encounters.push_back(record);
    }
    for (const int caught : {3, 4}) {
        event->encounters[caught]->numCompleted = 1;
        context.progression.userProgressionData.locations.CompleteEncounter(event->location, LiveEventType::Bounty,
                                                                            caught);
    }
    return event;
}

BountyMobOverviewMenu& ShowTree(ScreenSampleContext& context) {
    SampleEvent(context);
    MainNavigationMenus* navigation = context.menus.GetMainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToBountyMob();
    BountyMobOverviewMenu* menu = context.menus.GetBountyMobOverviewMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the crime families");
    }
    return *menu;
}

/// The bounty event's lieutenants, a rare and an epic family side by side, the rare one with two of five caught.
const ScreenSampleRegistration bountyMobOverviewMenu({.name = "BountyMobOverviewMenu",
                                                      .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                          return ShowTree(context);
                                                      }});

/// The rare family entered from the tree: its boss over two middles, each over a caught villain, the lines done
/// where the lower villain is caught.
const ScreenSampleRegistration bountyMobMenu({.name = "BountyMobMenu",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  BountyMobOverviewMenu& tree = ShowTree(context);
                                                  if (tree.GetPanels().empty()) {
                                                      throw std::runtime_error("the tree shows no family");
                                                  }
                                                  tree.GetPanels().front()->OnEnterButton();
                                                  BountyMobMenu* menu = context.menus.GetBountyMobMenu(false);
                                                  if (menu == nullptr || !menu->IsOpen()) {
                                                      throw std::runtime_error("the family's panel did not open it");
                                                  }
                                                  return *menu;
                                              }});

// A family's panel opens its screen; a villain's hunt opens the pre-game screen, which the tour looks at and leaves.
const TourStepRegistration bountyMobOverviewMenuTour({.screen = "BountyMobOverviewMenu", .opens = {"Enter"}});
const TourStepRegistration bountyMobMenuTour({.screen = "BountyMobMenu", .mainAction = "Play"});

}  // namespace
}  // namespace grix
