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
#include "features/chat/screens/ChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guild/screens/GuildInfoMemberList.h"
#include "features/guild/screens/GuildLeavePopup.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/guild/screens/GuildMenuInfo.h"
#include "features/guild/screens/PlayerListElement.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/channels/ChannelEventsProgressionData.h"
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
bool FoundAGuild(QaClient& client, const std::string& name = "Heron Hall") {
    ScreenSampleContext context = client.Context();
    SampleData::RaiseHeroLevel(context, 10);
    SampleData::GiveAtLeast(context, context.content.standardItems.goldItem, context.content.guild->createGuildCost);
    const GuildProgressionData& guild = client.Progression().userProgressionData.guild;
    bool created = false;
    client.Progression().guildProgression->CreateGuild(name, "Ours", "", "", "SE", 1,
                                                       [&](const MaybeError& error) { created = !error; });
    return QaClient::StepUntil([&] { return created && guild.HasGuildState(); }, kPatience);
}

/// A guild that a player of the back end founds by its own connection, with the level and gold that it takes; its id,
/// or empty when it was refused.
std::string FoundByTheBackEnd(RawClient& leader, const Login& login, const std::string& name) {
    leader.Batch(login, {Cheat("level " + name, "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                         Cheat("gold " + name, "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":100000})")});
    const std::vector<EventResultDto> founded = Results(leader.Batch(
        login, {Plain("found " + name, "CREATE_GUILD_2",
                      ToJson(CreateGuildRequestDto{
                          .name = name, .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1}))}));
    return founded.empty() || Outcome(founded.front()) != "SUCCESS"
               ? std::string()
               : FromJson<GetGuildStateResponseDto>(founded.front().eventResponseData.text).guild->guildId;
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

/// A client whose player has founded a guild and opened its screen, which polls the guild's channels, and another
/// player of the same back end on a connection of its own.
class FounderOfAGuild : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ASSERT_TRUE(FoundAGuild(client));
        // The map, once shown, starts the long poll that brings the guild's events.
        ASSERT_NE(OpenGuildInfo(client.Menus()), nullptr);
        client.Progression().channelPoller->SetPollingEnabled(true);
    }

    TestGrixServer backEnd;
    QaClient client{{.server = backEnd.Url()}};
    RawClient other{backEnd.Port()};
    const Login login = other.Register("another player's secret");
};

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
    const std::string guildId = FoundByTheBackEnd(leader, login, "Heron Hall");
    ASSERT_FALSE(guildId.empty());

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
// list and the hand-over of its leave, where it kept the old one until the next join brought the guild afresh.
TEST_F(FounderOfAGuild, AMembersNewNameReachesTheLeadersMemberList) {
    GuildProgression& guilds = *client.Progression().guildProgression;
    GuildProgressionData& guild = client.Progression().userProgressionData.guild;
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
    // The leader's leave on the info tab offers the hand-over to the member by its new name.
    GuildMenu& menu = Required(client.Menus().GetGuildMenu(false));
    menu.OnShowInfoTab(true);
    ASSERT_TRUE(QaClient::StepUntil([&] { return menu.Info()->GetNode().IsActiveInHierarchy(); }, 3));
    GuildMenuInfo& tab = Required(menu.Info());
    tab.OnLeaveGuildButton(Required(tab.GetNode().GetComponentInChildren<CostButton>(true)));
    const GuildLeavePopup& handOver = Required(tab.guildLeavePopup.Get());
    ASSERT_TRUE(QaClient::StepUntil([&] { return handOver.IsOpen(); }, 3));
    EXPECT_EQ(handOver.playerListElement->nameText->Text(), "Grey Wren");
}

// A guild founded after the player's last one was disbanded starts with none of the old guild's activity: neither the
// founder's screen nor what the back end tells a member of the new guild holds the old one's joins, kick and leave.
TEST_F(FounderOfAGuild, AGuildFoundedAfterADisbandHasNoneOfTheOldGuildsActivity) {
    GuildProgression& guilds = *client.Progression().guildProgression;
    GuildProgressionData& guild = client.Progression().userProgressionData.guild;
    const std::string oldGuild = guild.guildId;
    const auto join = [&](const std::string& id, const std::string& guildId) {
        const std::vector<EventResultDto> results =
            Results(other.Batch(login, {Plain(id, "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guildId}))}));
        return results.empty() ? std::string("no answer") : Outcome(results.front());
    };
    other.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})")});
    const auto heard = [&](size_t events) {
        return QaClient::StepUntil([&] { return guild.guildEvents.channelEvents.channelEvents.size() >= events; },
                                   kPatience);
    };
    // The old guild's activity: a join, a kick, a join again and a leave.
    ASSERT_EQ((join("join", oldGuild)), "SUCCESS");
    ASSERT_TRUE(heard(1));
    ASSERT_TRUE(QaClient::StepUntil([&] { return guild.GetGuildState()->guildMembers.size() == 2; }, kPatience));
    bool kicked = false;
    guilds.KickUser(login.userId, [&](const MaybeError& error) { kicked = !error; });
    ASSERT_TRUE(QaClient::StepUntil([&] { return kicked; }, kPatience));
    ASSERT_EQ((join("join again", oldGuild)), "SUCCESS");
    ASSERT_EQ(Outcome(other.Ask(login, "LEAVE_GUILD", ToJson(LeaveGuildRequestDto{oldGuild}))), "SUCCESS");
    ASSERT_TRUE(heard(4));
    ASSERT_TRUE(QaClient::StepUntil([&] { return guild.GetGuildState()->guildMembers.size() == 1; }, kPatience));

    // The founder leaves last, which disbands it, and founds another; the other player joins that one.
    bool disbanded = false;
    ASSERT_EQ(guilds.LeaveGuild([&](const MaybeError& error) { disbanded = !error; }),
              GuildProgression::LeaveGuildResult::Ok);
    ASSERT_TRUE(QaClient::StepUntil([&] { return disbanded && !guild.IsInGuild(); }, kPatience));
    ASSERT_TRUE(FoundAGuild(client, "Kite Keep"));
    ASSERT_NE(guild.guildId, oldGuild);
    ASSERT_NE(OpenGuildInfo(client.Menus()), nullptr);
    ASSERT_EQ((join("join the new one", guild.guildId)), "SUCCESS");
    ASSERT_TRUE(QaClient::StepUntil([&] { return guild.GetGuildState()->guildMembers.size() == 2; }, kPatience));
    // A few of the back end's long polls.
    QaClient::StepUntil([] { return false; }, 6);

    // The new guild's activity: its founding and the one join.
    std::vector<ChannelEventType> types;
    for (const ChannelEvent& event : guild.guildEvents.channelEvents.channelEvents) {
        types.push_back(event.type);
    }
    EXPECT_EQ(types, (std::vector<ChannelEventType>{ChannelEventType::Create, ChannelEventType::Join}));
    const GuildMenu* menu = client.Menus().GetGuildMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Required(menu->activityView.Get()).GetShownLines().size(), types.size());
    // What the back end tells the member's device, which asks for the guild's channel from its start.
    const GetChannelEventsResponseDto told = other.Poll(login, {ChannelDto{.name = "guild", .seq = 0}});
    if (const std::vector<ChannelEventDto>* events = told.events.Find("guild")) {
        EXPECT_EQ(events->size(), 2u);
    } else {
        ADD_FAILURE() << "the new guild's channel tells nothing";
    }
}

// The same from a member's device: it is kicked from a guild after a promotion and a demotion, whose leader then leaves
// last, which disbands it, and founds another, which the member joins. The member's activity is the new guild's,
// though that guild's channel is numbered from 1 again, below the old one's last number.
TEST(GuildRefusalsWithTheBackEnd, AMemberJoiningAGuildFoundedAfterADisbandHasNoneOfTheOldGuildsActivity) {
    TestGrixServer backEnd;
    RawClient leader(backEnd.Port());
    const Login login = leader.Register("the leader's secret");
    const auto found = [&](const std::string& name) { return FoundByTheBackEnd(leader, login, name); };
    ASSERT_EQ(Outcome(leader.Ask(login, "SET_PLAYER_DATA", ToJson(SetPlayerDataRequestDto{.name = "Grey Heron"}))),
              "SUCCESS");
    const std::string oldGuild = found("Heron Hall");
    ASSERT_FALSE(oldGuild.empty());

    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    ASSERT_EQ(JoinAsAMember(client, 10, oldGuild, kPatience), "");
    GuildProgressionData& guild = client.Progression().userProgressionData.guild;
    ASSERT_NE(OpenGuildInfo(client.Menus()), nullptr);
    const std::string me = client.Progression().clientApi.GetLoginUser().userId;
    const auto role = [&](const char* to) {
        return Outcome(leader.Ask(login, "SET_GUILD_MEMBER_ROLE",
                                  ToJson(SetGuildMemberRoleRequestDto{.guildId = oldGuild, .userId = me, .role = to})));
    };
    ASSERT_EQ(role("OFFICER"), "SUCCESS");
    ASSERT_EQ(role("MEMBER"), "SUCCESS");
    ASSERT_TRUE(
        QaClient::StepUntil([&] { return guild.guildEvents.channelEvents.channelEvents.size() >= 4; }, kPatience))
        << "the old guild's founding, join, promotion and demotion";
    ASSERT_EQ(Outcome(leader.Ask(login, "KICK_GUILD_MEMBER_2",
                                 ToJson(KickGuildMemberRequestDto{.guildId = oldGuild, .userIdToKick = me}))),
              "SUCCESS");
    ASSERT_TRUE(QaClient::StepUntil([&] { return !guild.IsInGuild(); }, kPatience)) << "the kick is heard";
    ASSERT_EQ(Outcome(leader.Ask(login, "DISBAND_GUILD", ToJson(DisbandGuildRequestDto{oldGuild}))), "SUCCESS");

    const std::string newGuild = found("Kite Keep");
    ASSERT_FALSE(newGuild.empty());
    ASSERT_EQ(JoinAsAMember(client, 10, newGuild, kPatience), "");
    ASSERT_NE(OpenGuildInfo(client.Menus()), nullptr);
    const auto types = [&] {
        std::vector<ChannelEventType> held;
        for (const ChannelEvent& event : guild.guildEvents.channelEvents.channelEvents) {
            held.push_back(event.type);
        }
        return held;
    };
    const std::vector<ChannelEventType> founded{ChannelEventType::Create, ChannelEventType::Join};
    EXPECT_TRUE(QaClient::StepUntil([&] { return types() == founded; }, 8)) << "held " << types().size() << " events";
    const GuildMenu* menu = client.Menus().GetGuildMenu(false);
    ASSERT_NE(menu, nullptr);
    const ChatView& activity = Required(menu->activityView.Get());
    EXPECT_TRUE(QaClient::StepUntil([&] { return activity.GetShownLines().size() == founded.size(); }, 5));
}

}  // namespace
}  // namespace grix
