#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildInfoMemberList.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guild/screens/GuildMenuInfo.h"
#include "features/guild/screens/PlayerListElement.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "server/ServerTestClient.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/widgets/ANotificationElement.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using namespace servertest;

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// The texts of the notices on the screen.
std::vector<std::string> Notices(MenuSystems& menus) {
    std::vector<std::string> texts;
    for (const Ref<ANotificationElement>& shown : menus.NotificationView()->ActiveNotifications()) {
        if (const ANotificationElement* element = shown.Get()) {
            if (const Node* text = element->GetNode().FindDescendant("Text")) {
                texts.push_back(Required(text->GetComponent<engine::Label>()).Text());
            }
        }
    }
    return texts;
}

bool Shows(MenuSystems& menus, const std::string& text) {
    const std::vector<std::string> shown = Notices(menus);
    return std::ranges::find(shown, text) != shown.end();
}

/// A guild that the client's player founds, with the level and the gold that it takes; whether it was founded.
bool FoundAGuild(QaClient& client) {
    ScreenSampleContext context = client.Context();
    SampleData::RaiseHeroLevel(context, 10);
    SampleData::GiveAtLeast(context, context.content.standardItems.goldItem, context.content.guild->createGuildCost);
    const GuildProgressionData& guild = client.Progression().userProgressionData.guild;
    bool created = false;
    client.Progression().guildProgression->CreateGuild("Heron Hall", "Ours", "", "", "SE", 1,
                                                       [&](const MaybeError& error) { created = !error; });
    return QaClient::StepUntil([&] { return created && guild.HasGuildState(); }, kPatience);
}

/// The guild screen opened from the map, at its tab of the guild's sheet and members; none when it does not open.
GuildMenuInfo* OpenGuildInfo(MenuSystems& menus) {
    menus.WorldMenu()->Show(nullptr);
    menus.MainNavigationMenus()->ToGuild();
    const bool open = QaClient::StepUntil(
        [&] {
            const GuildMenu* shown = menus.GetGuildMenu(false);
            return shown != nullptr && shown->IsOpen() && shown->Info() != nullptr;
        },
        kPatience);
    return open ? menus.GetGuildMenu(false)->Info() : nullptr;
}

// The leader's device knows the guild as it last heard of it: a disband of a guild that another player has just
// joined, and a kick of a member who has just left, are refused by the back end, and the guild screen says so, where
// only a success was told and the press seemed to do nothing.
TEST(GuildRefusalsWithTheBackEnd, ARefusedDisbandAndARefusedKickAreToldOnTheGuildScreen) {
    TestGrixServer backEnd;
    const int port = backEnd.Port();

    bool onTheScreen = false;
    bool disbandTold = false;
    bool stillInTheGuild = false;
    bool rowShown = false;
    bool kickTold = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            ScreenSampleContext context = client.Context();
            SampleData::RaiseHeroLevel(context, 10);
            SampleData::GiveAtLeast(context, context.content.standardItems.goldItem,
                                    context.content.guild->createGuildCost);
            UserProgression& progression = client.Progression();
            GuildProgression& guilds = *progression.guildProgression;
            GuildProgressionData& guild = progression.userProgressionData.guild;
            bool created = false;
            guilds.CreateGuild("Heron Hall", "Two of us", "", "", "SE", 1,
                               [&](const MaybeError& error) { created = !error; });
            QaClient::StepUntil([&] { return created && guild.HasGuildState(); }, kPatience);

            MenuSystems& menus = client.Menus();
            menus.WorldMenu()->Show(nullptr);
            menus.MainNavigationMenus()->ToGuild();
            onTheScreen = QaClient::StepUntil(
                [&] {
                    const GuildMenu* shown = menus.GetGuildMenu(false);
                    return shown != nullptr && shown->IsOpen() && shown->Info() != nullptr;
                },
                kPatience);
            GuildMenu* menu = menus.GetGuildMenu(false);
            CostButton* button =
                onTheScreen ? menu->Info()->GetNode().GetComponentInChildren<CostButton>(true) : nullptr;
            if (button != nullptr) {
                // Another player joins before the leader's device hears of it; the leader, alone as far as the
                // device knows, disbands the guild as it leaves.
                RawClient other(port);
                const Login login = other.Register("another player's secret");
                other.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                                    Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guild.guildId}))});
                menu->Info()->LeaveGuild(*button);
                const std::string refused = LocalizationUtil::GetString("term:notification/guild_disband_refused");
                disbandTold = QaClient::StepUntil([&] { return Shows(menus, refused); }, kPatience);
                stillInTheGuild = guild.IsInGuild();

                // The device fetches the guild and shows its new member, who then leaves before the leader's kick.
                guilds.SetRefreshNeeded();
                PlayerListElement* row = nullptr;
                rowShown = QaClient::StepUntil(
                    [&] {
                        guilds.RefreshGuildStateIfNeeded();
                        row = nullptr;
                        for (PlayerListElement* shown : menu->Info()->guildInfoMemberList->ShownRows()) {
                            row = shown->PlayerId() == login.userId ? shown : row;
                        }
                        return row != nullptr;
                    },
                    kPatience);
                const GuildMember* member =
                    guild.GetGuildState() != nullptr ? guild.GetGuildState()->GetGuildMember(login.userId) : nullptr;
                if (row != nullptr && member != nullptr) {
                    const std::string name = member->user->displayName;
                    other.Ask(login, "LEAVE_GUILD", ToJson(LeaveGuildRequestDto{guild.guildId}));
                    row->OnKickButtonClicked(*button);
                    Required(menus.GetMessagePopup()).OnOk();
                    const std::string kickRefused = LocalizationUtil::GetString2("term:ui/guild_failed_to_kick")
                                                        .Replace("player_name", name)
                                                        .ToString();
                    kickTold = QaClient::StepUntil([&] { return Shows(menus, kickRefused); }, kPatience);
                }
            }
        }
    }
    ASSERT_TRUE(onTheScreen) << "the guild screen opens on the new guild";
    EXPECT_TRUE(disbandTold) << "a refused disband is told";
    EXPECT_TRUE(stillInTheGuild) << "and the player is still in the guild";
    ASSERT_TRUE(rowShown) << "the new member is listed once the guild is fetched again";
    EXPECT_TRUE(kickTold) << "a refused kick is told";
}

// A member answers the first of the two leave questions and, before the second, the leader kicks it: the guild screen
// turns to the search and tells the member, where the leave's options and its second question went on standing over
// it, the options live over the list and the question's "Leave guild" closing it with nothing sent and nothing told.
TEST(GuildRefusalsWithTheBackEnd, AKickInTheMiddleOfLeavingTakesTheLeavesOptionsAndQuestionAway) {
    TestGrixServer backEnd;
    RawClient leader(backEnd.Port());
    const Login login = leader.Register("the leader's secret");
    leader.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                         Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":100000})")});
    const std::vector<EventResultDto> founded = Results(leader.Batch(
        login,
        {Plain("found", "CREATE_GUILD_2",
               ToJson(CreateGuildRequestDto{
                   .name = "Heron Hall", .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1}))}));
    ASSERT_EQ(Outcome(founded.at(0)), "SUCCESS");
    const std::string guildId = FromJson<GetGuildStateResponseDto>(founded.at(0).eventResponseData.text).guild->guildId;

    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    ASSERT_EQ(JoinAsAMember(client, 10, guildId, kPatience), "");
    UserProgression& progression = client.Progression();
    GuildProgressionData& guild = progression.userProgressionData.guild;

    MenuSystems& menus = client.Menus();
    GuildMenuInfo* opened = OpenGuildInfo(menus);
    ASSERT_NE(opened, nullptr);
    GuildMenuInfo& info = *opened;
    info.OnGuildOptionsButton();
    OptionPopupMenu& options = Required(info.Options());
    QaClient::StepSeconds(0.5F);
    ASSERT_TRUE(options.GetNode().IsActiveInHierarchy());
    CostButton& leave = Required(options.GetNode().GetComponentInChildren<CostButton>());
    info.OnLeaveGuildButton(leave);
    MessagePopup& question = Required(menus.GetMessagePopup(false));
    ASSERT_TRUE(question.IsOpen()) << "the guild challenge's question";
    QaClient::StepSeconds(0.5F);
    EXPECT_FALSE(options.GetNode().IsActiveInHierarchy()) << "the options under the question that their Leave opened";
    question.OnOk();
    QaClient::StepSeconds(0.5F);
    ASSERT_TRUE(question.IsOpen()) << "the leave's own question";

    const std::string me = progression.clientApi.GetLoginUser().userId;
    const std::string kicked = Outcome(leader.Ask(
        login, "KICK_GUILD_MEMBER_2", ToJson(KickGuildMemberRequestDto{.guildId = guildId, .userIdToKick = me})));
    EXPECT_EQ(kicked, "SUCCESS");
    ASSERT_TRUE(QaClient::StepUntil([&] { return !guild.IsInGuild(); }, kPatience)) << "the kick is heard";
    QaClient::StepSeconds(0.5F);
    EXPECT_FALSE(options.GetNode().IsActiveInHierarchy()) << "the options of a guild the player is out of";
    EXPECT_FALSE(question.IsOpen()) << "the question to leave a guild the player is out of";
    const std::string lost = LocalizationUtil::GetString("term:notification/guild_lost");
    EXPECT_TRUE(QaClient::StepUntil([&] { return Shows(menus, lost); }, kPatience))
        << "the member is told that it is no longer in the guild";
}

// The last member's leave ends the guild, and its question and its notice say so, where both spoke of leaving alone.
TEST(GuildRefusalsWithTheBackEnd, TheLastMembersLeaveSaysThatItDisbandsTheGuild) {
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(FoundAGuild(client));
    GuildProgressionData& guild = client.Progression().userProgressionData.guild;
    MenuSystems& menus = client.Menus();
    GuildMenuInfo* tab = OpenGuildInfo(menus);
    ASSERT_NE(tab, nullptr);
    CostButton& button = Required(tab->GetNode().GetComponentInChildren<CostButton>(true));
    tab->ShowLeaveGuildQuestionPopup(button);
    MessagePopup& question = Required(menus.GetMessagePopup(false));
    EXPECT_EQ(question.Text(), LocalizationUtil::GetString("term:ui/guild_disband_question_popup"));
    question.OnOk();
    EXPECT_TRUE(QaClient::StepUntil(
        [&] { return Shows(menus, LocalizationUtil::GetString("term:notification/guild_disbanded")); }, kPatience));
    EXPECT_FALSE(guild.IsInGuild());
}

// A member renames itself while the leader looks at the guild: the leader's device takes the new name into its member
// list, where it kept the old one until the next join brought the guild afresh.
TEST(GuildRefusalsWithTheBackEnd, AMembersNewNameReachesTheLeadersMemberList) {
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(FoundAGuild(client));
    GuildProgression& guilds = *client.Progression().guildProgression;
    GuildProgressionData& guild = client.Progression().userProgressionData.guild;
    // The map, once shown, starts the long poll that brings the guild's events.
    ASSERT_NE(OpenGuildInfo(client.Menus()), nullptr);
    client.Progression().channelPoller->SetPollingEnabled(true);

    RawClient other(backEnd.Port());
    const Login login = other.Register("another player's secret");
    const auto rename = [&](const std::string& name) {
        return Outcome(other.Ask(login, "SET_PLAYER_DATA", ToJson(SetPlayerDataRequestDto{.name = name})));
    };
    ASSERT_EQ(rename("Blue Tit"), "SUCCESS");
    other.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                        Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guild.guildId}))});
    // The name on the member's row of the leader's list.
    const auto shownName = [&]() -> std::string {
        const GuildMenu* menu = client.Menus().GetGuildMenu(false);
        if (menu == nullptr || menu->Info() == nullptr) {
            return {};
        }
        for (PlayerListElement* row : menu->Info()->guildInfoMemberList->ShownRows()) {
            if (row->PlayerId() == login.userId) {
                return std::string(row->nameText->Text());
            }
        }
        return {};
    };
    ASSERT_TRUE(QaClient::StepUntil([&] { return shownName() == "Blue Tit"; }, kPatience)) << "the join is heard";
    // Whatever the join asked of the device is over before the rename.
    QaClient::StepUntil(
        [&] {
            guilds.RefreshGuildStateIfNeeded();
            return false;
        },
        3);

    ASSERT_EQ(rename("Grey Wren"), "SUCCESS");
    // Within a long poll or two of the back end's, not at the next full refresh.
    constexpr float kHeard = 6;
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            guilds.RefreshGuildStateIfNeeded();
            return shownName() == "Grey Wren";
        },
        kHeard))
        << shownName();
}

}  // namespace
}  // namespace grix
