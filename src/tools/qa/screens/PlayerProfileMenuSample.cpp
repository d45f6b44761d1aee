#include <stdexcept>
#include <vector>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// One of the back end's players who has long been at the top of the arena, with a guild and a title, as a
/// leaderboard row opens the profile: the answer fills it in.
constexpr const char* kChampion = "bot000076";
/// How many places of the campaign the player of the own profile has won.
constexpr int kPlacesWon = 3;
constexpr float kSendSeconds = 10;

const ScreenSampleRegistration playerProfileMenu({.name = "PlayerProfileMenu",
                                                  .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                      PlayerProfileMenu& menu = *context.menus.GetPlayerProfileMenu();
                                                      menu.Show(kChampion, "", "leaderboard", false, {},
                                                                PlayerProfileMenu::Context::None, std::nullopt);
                                                      return menu;
                                                  },
                                                  .settleSeconds = 2});

/// The player's own profile, with the way to edit the name and avatar: the creatures a new player starts with and the
/// first places of the campaign won.
const ScreenSampleRegistration ownProfile(
    {.name = "PlayerProfileMenu.Own",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::StartUnits(context);
         std::vector<const LocationConfig*> won;
         for (const LocationConfig* location : context.content.orderedLocations) {
             if (location != nullptr && location->world == 0 && location->IsMainStory() &&
                 location->worldOrder <= kPlacesWon) {
                 won.push_back(location);
             }
         }
         SampleData::WinPlaces(context, won);
         // The profile is the back end's answer: it shows the creatures and places once their events are in.
         const auto sent = [&context] {
             return context.client.clientApi->GetGameEventQueueProcessor().QueuedEvents().empty();
         };
         if (!QaClient::StepUntil(sent, kSendSeconds)) {
             throw std::runtime_error("the back end did not answer the summons and wins");
         }
         PlayerProfileMenu& menu = *context.menus.GetPlayerProfileMenu();
         BasicPlayerProfile& me = context.progression.gameServices.playerProfileService->GetMyBasicPlayerProfile();
         menu.Show(me, "hero", {});
         return menu;
     },
     .settleSeconds = 2});

// The own profile's edit button opens the name and avatar.
const TourStepRegistration playerProfileMenuTour({.screen = "PlayerProfileMenu", .opens = {"EditButton"}});

}  // namespace
}  // namespace grix
