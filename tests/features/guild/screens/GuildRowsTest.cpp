#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/GuildConfig.h"
#include "core/time/TimeManager.h"
#include "engine/math/Curve.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/guild/screens/GuildElement.h"
#include "features/guild/screens/PlayerListElement.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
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

// A leader sees when each member last acted in the guild; the leader's own row is the leader, online now, however long
// ago the guild's state came.
TEST(GuildRows, AMembersRowSaysWhenItLastActedAndThePlayersOwnRowSaysJustNow) {
    TestProgression progression;
    progression.Content().guild = std::make_unique<GuildConfig>();
    UserProgression& player = progression.Make();
    TestMenus menus(player);
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId = "guild";
    guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
    const DateTime fetched = TimeManager::ServerTimeUtc().AddMinutes(-29);
    const std::shared_ptr<GuildMember> me = guild.guildState->AddGuildMember(
        "me", "Me", "", 8, GuildMemberRole::Leader, 0, true, fetched, std::nullopt, true, true, {});
    const std::shared_ptr<GuildMember> other = guild.guildState->AddGuildMember(
        "other", "Tuva", "", 8, GuildMemberRole::Member, 0, false, fetched, std::nullopt, true, true, {});
    const Universe universe;
    UiStage stage;
    const struct {
        std::shared_ptr<GuildMember> member;
        const char* shown;
    } cases[] = {{other, "29m "}, {me, "just now"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member->user->userId);
        PlayerListElement& row =
            Required(stage.Show("ui/guild/player_list_element.xml").GetComponent<PlayerListElement>());
        row.SetupForGuildInfo(player, menus.Menus(), universe, c.member, nullptr, 0, nullptr, nullptr, true, 0, 0,
                              engine::Curve::Linear(), nullptr, menus.Config(), "Test");
        StepSeconds(6);
        ASSERT_TRUE(row.timestampText->GetNode().IsActive());
        EXPECT_THAT(std::string(row.timestampText->Text()), testing::StartsWith(c.shown));
    }
}

}  // namespace
}  // namespace grix
