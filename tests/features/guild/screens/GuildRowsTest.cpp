#include <algorithm>
#include <memory>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/GuildConfig.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/math/Curve.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildElement.h"
#include "features/guild/screens/PlayerListElement.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/buttons/CostButton.h"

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

// A guild has one level, its donation level, which its sheet and screen show as "Level"; the figure beside it in a
// search result is the least hero level to join, and reads as the sheet names that figure.
TEST(GuildRows, ASearchResultNamesItsJoinLevelAsTheGuildsSheetDoes) {
    TestProgression progression;
    progression.Content().guild = std::make_unique<GuildConfig>();
    progression.Content().guild->joinCriteriaLevelMax = 99;
    TestMenus menus(progression.Make());
    UiStage stage;
    GuildElement& row = Required(stage.Show("ui/guild/guild_element.xml").GetComponent<GuildElement>());
    row.Setup(menus.Config(), menus.Menus().menuSetup, "Night Owls", "", 12, 3, 30, std::nullopt, "SE", 0, {}, 0, 0,
              engine::Curve::Linear());
    StepSeconds(0.1F);

    ASSERT_TRUE(row.criteriaObject->IsActive());
    EXPECT_EQ(std::string(row.joinCriteriaText->Text()), "12");
    const engine::Label& title = Required(Required(row.criteriaObject->Find("Title")).GetComponent<engine::Label>());
    EXPECT_EQ(std::string(title.Text()), LocalizationUtil::GetString("ui/guild_min_lvl"));
    EXPECT_NE(std::string(title.Text()), LocalizationUtil::GetString("guild/donation_level"));
}

// The device's clock and the back end's differ by what the device learnt at login (and by a developer's time travel):
// a member who acted 29 minutes ago on the back end's clock reads 29 minutes ago whatever the difference.
TEST(GuildRows, AMembersLastActIsMeasuredOnOneClockWhateverTheDeviceIsOffBy) {
    TestProgression progression;
    progression.Content().guild = std::make_unique<GuildConfig>();
    UserProgression& player = progression.Make();
    TestMenus menus(player);
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId = "guild";
    guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
    guild.guildState->AddGuildMember("me", "Me", "", 8, GuildMemberRole::Leader, 0, true,
                                     TimeManager::CurrentClientTimeUtc(), std::nullopt, true, true, {});
    const Universe universe;
    UiStage stage;
    for (const int hoursAhead : {0, 2, -3}) {
        SCOPED_TRACE(hoursAhead);
        const DateTime device = TimeManager::CurrentClientTimeUtcNoTimeTravel();
        TimeManager::SetServerTime(device.AddHours(hoursAhead), device);
        // As the guild's state files it: the back end's time of the act, on the device's clock.
        const std::string id = fmt::format("member{}", hoursAhead);
        const std::shared_ptr<GuildMember> other = guild.guildState->AddGuildMember(
            id, "Tuva", "", 8, GuildMemberRole::Member, 0, false,
            TimeManager::ConvertToClientTime(TimeManager::ServerTimeUtc().AddMinutes(-29)), std::nullopt, true, true,
            {});
        PlayerListElement& row =
            Required(stage.Show("ui/guild/player_list_element.xml").GetComponent<PlayerListElement>());
        row.SetupForGuildInfo(player, menus.Menus(), universe, other, nullptr, 0, nullptr, nullptr, true, 0, 0,
                              engine::Curve::Linear(), nullptr, menus.Config(), "Test");
        StepSeconds(6);
        EXPECT_TRUE(row.timestampText->GetNode().IsActive());
        EXPECT_THAT(std::string(row.timestampText->Text()), testing::StartsWith("29m "));

        // The developers' "SET ACTIVE" marks the member active at the back end's time of now.
        player.guildProgression->Cheat_SetGuildMemberData(id, TimeManager::ServerTimeUtc(), std::nullopt);
        StepSeconds(6);
        EXPECT_EQ(std::string(row.timestampText->Text()), "just now");
    }
    TimeManager::Reset();
}

// A leader promotes a member whose row goes, with a list that is rebuilt, before the back end answers; the refusal is
// told all the same, where it went with the row.
TEST(GuildRows, ARefusedPromotionIsToldAfterItsRowHasGone) {
    TestProgression progression;
    progression.Content().guild = std::make_unique<GuildConfig>();
    UserProgression& player = progression.Make();
    TestMenus menus(player);
    static const BuildSettings buildSettings;
    Required(menus.Menus().NotificationView()).Init(menus.Menus().menuReference, buildSettings);
    GuildProgressionData& guild = progression.Player().guild;
    guild.guildId = "guild";
    guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
    const DateTime now = TimeManager::ServerTimeUtc();
    guild.guildState->AddGuildMember("me", "Me", "", 8, GuildMemberRole::Leader, 0, true, now, std::nullopt, true, true,
                                     {});
    const std::shared_ptr<GuildMember> other = guild.guildState->AddGuildMember(
        "other", "Tuva", "", 8, GuildMemberRole::Member, 0, false, now, std::nullopt, true, true, {});
    TestBackEnd& backEnd = progression.services.backEnd;
    backEnd.SetPlayerEventFailure("SET_GUILD_MEMBER_ROLE", "NOT_GUILD_MEMBER");
    ASSERT_TRUE(progression.services.Run([&] {
        return player.gameServices.IsConnected() &&
               std::ranges::count(backEnd.PlayerEventTypes(), std::string("GET_PLAYER_2")) > 0 &&
               engine::HttpRequest::RunningCount() == 0;
    })) << "logged in";
    const Universe universe;
    UiStage stage;
    PlayerListElement& row = Required(stage.Show("ui/guild/player_list_element.xml").GetComponent<PlayerListElement>());
    row.SetupForGuildInfo(player, menus.Menus(), universe, other, nullptr, 0, nullptr, nullptr, true, 0, 0,
                          engine::Curve::Linear(), nullptr, menus.Config(), "Test");
    CostButton button;
    row.OnPromoteButton(button);
    Required(menus.Menus().GetMessagePopup()).OnOk();
    const std::string told =
        "Notification: " +
        LocalizationUtil::GetString2("term:ui/guild_failed_to_promote").Replace("player_name", "Tuva").ToString();
    if (TestLog::Contains(told)) {
        // The loopback answered within the send itself, before the row could go.
        GTEST_SKIP() << "answered at once";
    }
    const LifeToken life = row.Life();
    row.GetNode().DestroyNow();
    ASSERT_FALSE(life.IsAlive());
    EXPECT_TRUE(progression.services.Run([&] { return TestLog::Contains(told); })) << told;
}

}  // namespace
}  // namespace grix
