/*
 * Runs a real client against a test back end and compares two sources: the chat events held in the
 * player's progression data and the texts of the elements in the open chat view. The client joins
 * the guild, copies its stored lines, then reaches the chat by the menus and a tap on the button.
 * Only then does a second, bare connection join the same guild and speak, so its line has to reach
 * a view that is already open. Each stage fills a local variable that outlives the client, and the
 * checks read these at the end.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "server/ServerTestClient.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr const char* kGuild = "guild000";

// Elements without a message text are skipped, so the result can be shorter than the list of shown
// lines.
std::vector<std::string> Texts(const ChatView& view) {
    std::vector<std::string> texts;
    for (const ChatElementWrapper& line : view.GetShownLines()) {
        if (line.chatElement->messageText) {
            texts.push_back(line.chatElement->messageText->Text());
        }
    }
    return texts;
}

// The match is on the whole text: "Hello" is not found in a list that has only "Hello from
// elsewhere".
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::ranges::find(texts, text) != texts.end();
}

// The guild's chat as the back end tells it: the lines that the device holds are drawn as the chat slides up from
// the guild screen's chat button, and another member's line appears in it while it is open.
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

TEST(GuildChatWithTheBackEnd, TheLinesTheDeviceHoldsAreDrawnAndAnotherMembersNewLineAppearsWhileOpen) {
    TestGrixServer backEnd;
    const int port = backEnd.Port();

    // The starting values stand for failure: if the client does not start, "not asked" differs
    // from the empty string expected below.
    std::string joined = "not asked";
    std::vector<std::string> stored;
    std::vector<std::string> drawn;
    std::vector<std::string> afterTheOther;
    bool slidUp = false;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            joined = JoinAsAMember(client, 8, kGuild, kPatience);
            UserProgression& progression = client.Progression();
            GuildProgressionData& guild = progression.userProgressionData.guild;
            // The stored lines are copied only after this wait, since a copy taken while events
            // are still awaited could miss some of the history.
            QaClient::StepUntil([&] { return !guild.guildChatEvents.waitingForEvents; }, kPatience);
            for (const ChannelEvent& line : guild.guildChatEvents.channelEvents.channelEvents) {
                if (line.type == ChannelEventType::Chat) {
                    // The cast is unchecked at run time and relies on the Chat type tested just
                    // above; a line without data is passed over.
                    if (const auto* said = static_cast<const BasicGuildEventDto*>(line.data.get())) {
                        stored.push_back(said->content);
                    }
                }
            }

            // From the shell to the guild screen, whose chat button slides the chat up.
            MenuSystems& menus = client.Menus();
            menus.WorldMenu()->Show(nullptr);
            menus.MainNavigationMenus()->ToGuild();
            QaClient::StepUntil(
                [&] {
                    const GuildMenu* shown = menus.GetGuildMenu(false);
                    return shown != nullptr && shown->IsOpen();
                },
                kPatience);
            // The tap goes to a point on the screen, so the menu gets a second to settle before
            // the button's place is read.
            QaClient::StepSeconds(1);
            GuildMenu* menu = menus.GetGuildMenu(false);
            const Node* button = menu != nullptr ? menu->GetNode().FindDescendant("ChatButton") : nullptr;
            // Scrolling comes before the point is read, because it can move the button.
            if (button != nullptr && ScreenTour::ScrollIntoView(*button)) {
                if (const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*button)) {
                    ScreenTour::Tap(*point);
                }
            }
            GuildChatSlideUp* slideUp = menus.GetGuildChatSlideUp(false);
            slidUp = QaClient::StepUntil([&] { return slideUp != nullptr && slideUp->IsOpen(); }, kPatience);
            if (slidUp) {
                const ChatView& view = *slideUp->chatView->chatView;
                QaClient::StepUntil([&] { return !view.GetShownLines().empty(); }, kPatience);
                // Taken before the other member speaks, so these texts can only come from what was
                // there already.
                drawn = Texts(view);

                servertest::RawClient other(port);
                const servertest::Login login = other.Register("another member");
                // The join goes ahead of the message, which is addressed to this guild.
                other.Batch(login, {servertest::Plain("j1", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{kGuild}))});
                other.Ask(login, "SEND_GUILD_CHAT_MESSAGE_2",
                          ToJson(SendGuildChatMessageRequestDto{.guildId = kGuild, .message = "Hello from elsewhere"}));
                QaClient::StepUntil([&] { return Holds(Texts(view), "Hello from elsewhere"); }, kPatience);
                afterTheOther = Texts(view);
            }
        }
    }
    EXPECT_EQ(joined, "");
    // Without this stop, an empty history would let the loop below pass with nothing compared.
    ASSERT_FALSE(stored.empty()) << "the guild's chat comes with its history";
    ASSERT_TRUE(slidUp) << "the guild screen's chat button slides the chat up";
    for (const std::string& line : stored) {
        EXPECT_TRUE(Holds(drawn, line)) << "a line held on the device is drawn: " << line;
    }
    EXPECT_TRUE(Holds(afterTheOther, "Hello from elsewhere")) << "another member's new line appears while it is open";
}

}  // namespace
}  // namespace grix
