#include <stdexcept>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/heroes/LevelXpTable.h"
#include "engine/scene/Node.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Longer than the circle's count and the gains' pop-ups together.
constexpr float kSequenceSeconds = 20;

/// A few points past what level 1 takes, so that the circle crosses one level, whatever the content's table.
int XpGained(const ScreenSampleContext& context) {
    return context.content.playerLevelXpTable->GetXpFromStartToEndOfLevel(1) + 5;
}

/// The level-up from level 1 once its gains have popped up one by one and gone, at its prompt to tap on.
LevelUpMenu& ShowUpToItsStats(ScreenSampleContext& context) {
    LevelUpMenu& menu = Required(context.menus.GetLevelUpMenu());
    menu.Show({1, 0}, XpGained(context), {}, {});
    const Node* prompt = menu.GetNode().FindDescendant("TapToContinue");
    if (prompt == nullptr ||
        !QaClient::StepUntil([prompt] { return prompt->IsActiveInHierarchy(); }, kSequenceSeconds)) {
        throw std::runtime_error("the level-up did not come to its prompt to tap on");
    }
    return menu;
}

/// The hero from level 1 to the next, as a won battle's experience raises it, while its circle counts in.
const ScreenSampleRegistration levelUpMenu({.name = "LevelUpMenu",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                LevelUpMenu& menu = Required(context.menus.GetLevelUpMenu());
                                                menu.Show({1, 0}, XpGained(context), {}, {});
                                                return menu;
                                            },
                                            .settleSeconds = 2.5f});

/// The same level-up once its gains have popped up one by one and gone: the new level's stats, each with what it
/// gained, over the prompt to tap on.
const ScreenSampleRegistration levelUpMenuStats({.name = "LevelUpMenu.Stats",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     return ShowUpToItsStats(context);
                                                 }});

/// The same level-up of a hero whose sunburst is open, as after the campaign's sunburst practice: its power among the
/// stats, each with what it gained.
const ScreenSampleRegistration levelUpMenuSunburst(
    {.name = "LevelUpMenu.Sunburst", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const Unlocks& unlocks = Required(context.progression.universe.GetUnlocks());
         const SimpleLock& sunburst = unlocks.unlockColorBomb;
         if (sunburst.unlockAfterLocation != nullptr) {
             SampleData::WinPlaces(context, {&SampleData::Location(context, sunburst.unlockAfterLocation->id)});
         }
         if (!context.progression.ftueProgression->HasUnlockedColorBomb()) {
             throw std::runtime_error("the sample player's sunburst did not open");
         }
         return ShowUpToItsStats(context);
     }});

}  // namespace
}  // namespace grix
