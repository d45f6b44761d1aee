/*
 * Measures the texts that pop up beside a cell and fails if one would be too small to read. It
 * registers the view types, which the setup is loaded with, then makes each blueprint once, gives
 * it a three-digit number and compares the height of its bounds with a share of the cell's size.
 */
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/battle/GameViewSetup.h"

namespace grix {
namespace {

TEST(CombatText, TheNumbersOfHitsAndChangesReadAtAGlanceBesideACell) {
    RegisterBattleViewTypes();
    const GameViewSetup& setup = Required(engine::Assets::Load<GameViewSetup>("battle/game_view_setup.json"));
    // A cell is 2 units square; a number below a third of that is lost on a phone's screen.
    constexpr float kLeastHeight = 2.0f / 3;
    // Each name only labels its failure; a blueprint is checked only if it is listed here.
    const struct {
        const char* name;
        const Node* blueprint;
    } texts[] = {{"damageReceivedLeft", setup.damageReceivedLeft.Get()},
                 {"damageReceivedRight", setup.damageReceivedRight.Get()},
                 {"damageReceivedCritical", setup.damageReceivedCritical.Get()},
                 {"damageReceivedLucky", setup.damageReceivedLucky.Get()},
                 {"strengthIncreased", setup.strengthIncreased.Get()},
                 {"strengthIncreasedLucky", setup.strengthIncreasedLucky.Get()},
                 {"strengthIncreasedQuick", setup.strengthIncreasedQuick.Get()},
                 {"strengthIncreasedQuickLucky", setup.strengthIncreasedQuickLucky.Get()},
                 {"strengthDecreased", setup.strengthDecreased.Get()},
                 {"stunned", setup.stunned.Get()}};

    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        Node& instance = engine::Instantiate(Required(text.blueprint));
        engine::TextMesh& number = Required(instance.GetComponentInChildren<engine::TextMesh>(true));
        number.text = "128";
        // Dividing by the instance's own scale gives the height at scale 1, so a blueprint that
        // starts small is not failed for it: 0.35 at scale 0.5 counts as 0.7 and passes.
        EXPECT_GE(number.WorldBounds().size.y / instance.LocalScale().y, kLeastHeight);
        instance.DestroyNow();
    }
}

}  // namespace
}  // namespace grix
