#include <stdexcept>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "tools/qa/screens/QaClient.h"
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
const ScreenSampleRegistration levelUpMenuStats(
    {.name = "LevelUpMenu.Stats", .show = [](ScreenSampleContext& context) -> IMenuView& {
         LevelUpMenu& menu = Required(context.menus.GetLevelUpMenu());
         menu.Show({1, 0}, XpGained(context), {}, {});
         const Node* prompt = menu.GetNode().FindDescendant("TapToContinue");
         if (prompt == nullptr ||
             !QaClient::StepUntil([prompt] { return prompt->IsActiveInHierarchy(); }, kSequenceSeconds)) {
             throw std::runtime_error("the level-up did not come to its prompt to tap on");
         }
         return menu;
     }});

}  // namespace
}  // namespace grix
