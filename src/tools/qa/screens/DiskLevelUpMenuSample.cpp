#include <stdexcept>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The disk from the level before the first one that opens a spell to that level, as a battle's attunement
/// raises it, so that the screen has something to show.
DiskLevelUpMenu& ShowLevelUp(ScreenSampleContext& context) {
    DiskLevelUpMenu& menu = Required(context.menus.GetDiskLevelUpMenu());
    const LevelXpTable& table = Required(context.content.playerAttunementXpTable.get());
    int level = 1;
    for (const ItemConfig* spell : context.content.GetAllSpells()) {
        if (spell->heroSpell && !spell->heroSpell->levels.empty() &&
            spell->heroSpell->levels[0].minAttunementLevel > 0) {
            level = spell->heroSpell->levels[0].minAttunementLevel - 1;
            break;
        }
    }
    menu.Show({level, 0}, table.GetXpFromStartToEndOfLevel(level), {}, {});
    return menu;
}

/// Once the count has filled the level and turned to the next: a second past the turn, which comes a few frames sooner
/// or later from one run to the next.
const ScreenSampleRegistration diskLevelUpMenu({.name = "DiskLevelUpMenu",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    return ShowLevelUp(context);
                                                },
                                                .settleSeconds = 3.5f});

/// The same level-up once the count is over and the player has tapped for the first spell that it opens.
const ScreenSampleRegistration diskLevelUpMenuUnlock(
    {.name = "DiskLevelUpMenu.Unlock",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         DiskLevelUpMenu& menu = ShowLevelUp(context);
         if (menu.Unlocks().empty()) {
             throw std::runtime_error("the sample content's next disk level opens no spell");
         }
         QaClient::StepSeconds(5);
         menu.OnContinue();
         return menu;
     },
     .settleSeconds = 2.5f});

// Taps go on through the unlocks and close the screen.
const TourStepRegistration diskLevelUpMenuTour({.screen = "DiskLevelUpMenu",
                                                .mainAction = "TapArea",
                                                .mainActionIsFree = true});

}  // namespace
}  // namespace grix
