#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// A few points past what level 1 takes, so that the circle crosses one level, whatever the content's table.
int XpGained(const ScreenSampleContext& context) {
    return context.content.playerLevelXpTable->GetXpFromStartToEndOfLevel(1) + 5;
}

/// The hero from level 1 to the next, as a won battle's experience raises it, while its circle counts in.
const ScreenSampleRegistration levelUpMenu({.name = "LevelUpMenu",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                LevelUpMenu& menu = Required(context.menus.GetLevelUpMenu());
                                                menu.Show({1, 0}, XpGained(context), {}, {});
                                                return menu;
                                            },
                                            .settleSeconds = 2.5f});

/// The same level-up once the circle has counted in: the new level's stats, with what they gained.
const ScreenSampleRegistration levelUpMenuStats({.name = "LevelUpMenu.Stats",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     LevelUpMenu& menu = Required(context.menus.GetLevelUpMenu());
                                                     menu.Show({1, 0}, XpGained(context), {}, {});
                                                     return menu;
                                                 },
                                                 .settleSeconds = 7});

}  // namespace
}  // namespace grix
