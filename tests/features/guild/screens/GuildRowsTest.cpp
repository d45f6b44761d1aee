#include <memory>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "engine/math/Curve.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/guild/screens/GuildElement.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/animation/VisualBehaviours.h"

namespace grix {
namespace {

using engine::FrameLoop::StepSeconds;

TEST(GuildRows, ASearchResultOpensAfterItsDelayAlongItsCurveAndShowsItsContentOnceOpen) {
    TestProgression progression;
    progression.Content().guild = std::make_unique<GuildConfig>();
    TestMenus menus(progression.Make());
    UiStage stage;
    GuildElement& row = Required(stage.Show("ui/guild/guild_element.xml").GetComponent<GuildElement>());
    const engine::LayoutElement& layout = Required(row.GetNode().GetComponent<engine::LayoutElement>());
    const float height = layout.PreferredHeight();
    ASSERT_GT(height, 0);

    // The third row of a list: its turn comes 0.2 s after the first's.
    row.Setup(menus.Config(), menus.Menus().menuSetup, "Night Owls", "", 1, 3, 30, std::nullopt, "SE", 2, {}, 0.2F,
              0.4F, engine::Curve::Linear());
    const Node& content = Required(row.panelAppear.Get()).innerContent.operator*();
    EXPECT_EQ(layout.PreferredHeight(), 0);
    EXPECT_FALSE(content.IsActive());

    StepSeconds(0.4F);
    EXPECT_NEAR(layout.PreferredHeight(), height / 2, height / 10) << "halfway through its time, half its height";
    EXPECT_FALSE(content.IsActive());

    StepSeconds(0.3F);
    EXPECT_EQ(layout.PreferredHeight(), height);
    EXPECT_TRUE(content.IsActive());
}

}  // namespace
}  // namespace grix
