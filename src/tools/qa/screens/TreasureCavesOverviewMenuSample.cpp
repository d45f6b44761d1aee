#include <stdexcept>

#include "content/Rarity.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The sample player's treasure caves, rarest first, as the caves' panel of the game-modes screen opens them: each on
/// its first harvest with its attempts, its creatures to find along its bar and the rewards of a harvest; the rare and
/// epic caves under their locks, which ask for a creature of their rarity, which a new player lacks, and the lesson of
/// the lock.
IMenuView& OpenFromTheGameModes(ScreenSampleContext& context) {
    SampleData::ShowTheGameModes(context).ToTreasureCaves(Rarity::Poor);
    return SampleData::Opened(context.menus.GetTreasureCavesOverviewMenu(false),
                              "the game-modes screen did not open the treasure caves");
}

const ScreenSampleRegistration treasureCavesOverviewMenu({.name = "TreasureCavesOverviewMenu",
                                                          .show = OpenFromTheGameModes});

/// The same caves once the lesson of the lock has been read: each card's harvest under way, "Harvest 1/9", over its
/// bar of the harvests done, none yet, the harvest under way glowing faintly ahead of it.
const ScreenSampleRegistration treasureCavesOverviewMenuFirstHarvest(
    {.name = "TreasureCavesOverviewMenu.FirstHarvest", .show = [](ScreenSampleContext& context) -> IMenuView& {
         context.progression.ftueProgression->SetPreGameCollectionLockTutorialShown();
         return OpenFromTheGameModes(context);
     }});

// Enter opens the cave's screen, and the auto-harvest button its popup once the cave is far enough up.
const TourStepRegistration treasureCavesOverviewMenuTour({.screen = "TreasureCavesOverviewMenu",
                                                          .opens = {"Enter", "Buttons/Auto/Button"}});

const MenuOpenBenchmarkRegistration treasureCavesOverviewMenuOpenBenchmark({.screen = "TreasureCavesOverviewMenu"});

}  // namespace
}  // namespace grix
