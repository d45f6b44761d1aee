#include "base/Require.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int kXpGained = 300;

/// The hero from level 1 to the next, as a won battle's experience raises it.
const ScreenSampleRegistration levelUpMenu({.name = "LevelUpMenu",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                LevelUpMenu& menu = Required(context.menus.GetLevelUpMenu());
                                                menu.Show({1, 0}, kXpGained, {}, {});
                                                return menu;
                                            }});

}  // namespace
}  // namespace grix
