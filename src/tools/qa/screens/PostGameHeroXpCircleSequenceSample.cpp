/*
 * Registers a screen sample that plays the hero's experience circle by itself, fed from the
 * content's table of experience per level instead of from a battle.
 */
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "features/postgame/screens/PostGameHeroXpCircleSequence.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// The hero's experience counting into its circle on level 1, halfway through the level.
const ScreenSampleRegistration heroXpCircle({.name = "PostGameHeroXpCircleSequence",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 // `Required` turns the pointer into a reference, so
                                                 // the code below works without null tests.
                                                 PostGameHeroXpCircleSequence& circle =
                                                     Required(context.menus.GetPostGameHeroXpCircleSequence());
                                                 const LevelXpTable& table =
                                                     Required(context.content.playerLevelXpTable.get());
                                                 // The count runs from 0 over the full span of level
                                                 // 1. The amount is read from the same table that the
                                                 // circle receives, so the two agree whatever numbers
                                                 // the content holds.
                                                 circle.Show(0, table.GetXpFromStartToEndOfLevel(1), 1, table, nullptr,
                                                             nullptr, {}, Vector3(0), false);
                                                 return circle;
                                             },
                                             .settleSeconds = 1.2f});

}  // namespace
}  // namespace grix
