#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/math/Rect.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModePanel.h"
#include "support/engine/UiStage.h"

namespace grix {
namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.x >= outer.x - kRounding && inner.y >= outer.y - kRounding &&
           inner.Max().x <= outer.Max().x + kRounding && inner.Max().y <= outer.Max().y + kRounding;
}

// The running festival's wide panel, at a phone's width, with the festival currency's icon and the main chest as the
// panel makes them (the menu setup's item icon and reward container, each at its own size): both stand inside the
// panel, the chest at the end of its row, where they came out over the panel's edges and its progress.
TEST(GameModePanelFestivalEvent, TheCurrencysIconAndTheChestStandInsideThePanel) {
    UiStage stage;
    stage.ShowXml(
        R"(<Column size="516 260"><Include name="Festival" src="ui/gamemodes/festival_panel.xml"/></Column>)");
    Node& panel = stage.Find("Festival");
    const GameModePanelFestivalEvent& festival = Required(panel.GetComponent<GameModePanelFestivalEvent>());

    Node& icon = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/widgets/item_icon.xml")),
                                     &Required(festival.currencyContainer.Get()));
    Node& chest = engine::Instantiate(Required(engine::Assets::Load<Node>("ui/widgets/reward_container.xml")),
                                      &Required(festival.chestContainer.Get()));
    engine::FrameLoop::Step();

    const Rect outline = stage.ScreenRect(panel);
    const Rect currency = stage.ScreenRect(icon);
    const Rect box = stage.ScreenRect(chest);
    const Rect progress = stage.ScreenRect("ProgressText");
    EXPECT_TRUE(Inside(currency, outline)) << currency.x << " " << currency.width;
    EXPECT_TRUE(Inside(box, outline)) << box.x << " " << box.width;
    EXPECT_FALSE(box.Overlaps(progress));
    EXPECT_FALSE(currency.Overlaps(stage.ScreenRect("Progress")));
}

}  // namespace
}  // namespace grix
