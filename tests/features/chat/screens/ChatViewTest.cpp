/*
 * Checks the chat feed, its single lines and the guild's chat input, all built from their real
 * templates on a test stage. Lines are queued by AddChat() or AddEvent() and show up on the next
 * Step(), where the view sorts them by time and drops the oldest beyond its limit. A line is known
 * by its channel and id together. The clock is set to a fixed moment where shown ages or times
 * matter, and the last test follows a message from the opening button to the send callback.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/logic/GuildProgression.h"
#include "progression/UserProgression.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// The moment at which the clock is set; ages such as "5m ago" are measured from it.
const DateTime kNow(2026, 6, 1, 12, 0, 0);

// Takes fractions, so 0.5 gives a time 30 seconds before kNow.
DateTime MinutesAgo(double minutes) {
    return kNow - TimeSpan::FromMinutes(minutes);
}

/// A feed of at most `lines` lines from its template, laid out in a box of `size` ("width height") on the stage.
ChatView& FeedIn(UiStage& stage, std::string_view size, int lines) {
    // The box gives the feed a known size, on which the wrapping and scrolling checks depend.
    // Init() comes after the template is on the stage, as the view exists only from then on.
    stage.ShowXml(
        fmt::format(R"(<Node with="Rect" size="{}"><Include name="Feed" src="ui/chat/chat_view.xml"/></Node>)", size));
    ChatView& view = stage.Get<ChatView>("Feed");
    view.Init(lines, nullptr, nullptr, "Test");
    return view;
}

/// A chat view from its template, with the clock standing at kNow.
class ChatViewTest : public testing::Test {
protected:
    // The view is already loaded here, because members are initialised before the body runs. The
    // limit of 4 lines is what the overflow test counts on.
    ChatViewTest() {
        engine::DeviceClock::Set(kNow);
        view.Init(4, nullptr, nullptr, "Test");
    }

    // Adds a line from a fixed sender, so tests differ in channel, id, time and text. With `me`
    // set it counts as the player's own line.
    void Chat(const std::string& channel, int64_t id, std::optional<DateTime> at, const std::string& text,
              bool me = false) {
        view.AddChat(channel, id, at, "Mira", text, nullptr, me, {}, {});
    }

    /// The messages shown, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // The children's order is the order on screen. Lines kept for reuse stay in the container
        // as inactive nodes and have to be skipped.
        for (const Node* line : view.chatContainer->Children()) {
            if (line->IsActive()) {
                texts.push_back(line->GetComponent<ChatElement>()->messageText->Text());
            }
        }
        return texts;
    }

    UiStage stage;
    // Declared after the stage, which owns the node that this reference points into.
    ChatView& view = *stage.Show("ui/chat/chat_view.xml").GetComponent<ChatView>();
};

// With five lines and room for four, the oldest one goes and the others keep their order.
TEST_F(ChatViewTest, OrdersLinesByTimeAndKeepsTheNewestWhenFull) {
    Chat("guildchat", 1, MinutesAgo(30), "first");
    Chat("guildchat", 2, MinutesAgo(20), "second");
    Chat("guildchat", 3, MinutesAgo(10), "third");
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"first", "second", "third"}));

    Chat("guildchat", 4, MinutesAgo(5), "fourth");
    Chat("guildchat", 5, MinutesAgo(1), "fifth");
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"second", "third", "fourth", "fifth"}));
}

TEST_F(ChatViewTest, TwoFeedsGivingTheirLinesInTurnToAFullViewLeaveItsNewest) {
    // The guild challenge's strip: one line, its activity and its chat each giving their stored lines again.
    view.Init(1, nullptr, nullptr, "Test");
    // The two cases cover both ways for lines to meet: in the queue before anything is drawn, and
    // a queued line against one already shown.
    const struct {
        const char* name;
        bool stepBetween;
    } cases[] = {{"both queued in one frame", false}, {"the second after the first shows", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the line left by the previous case, so each starts from an empty view.
        view.ClearEvents();
        view.AddEvent("guildChallenge", 40, ChannelEventType::ChallengeEncounterCompleted, MinutesAgo(5),
                      "the newest duel", {}, nullptr, {}, {});
        if (c.stepBetween) {
            Step();
        }
        // Given later but written 60 minutes ago, against 5 for the duel. Age decides who keeps
        // the single place, not the order of the calls.
        Chat("guildChallenge", 3, MinutesAgo(60), "an older message");
        Step();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"the newest duel"}));

        Chat("guildChallenge", 4, MinutesAgo(1), "a newer message");
        Step();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"a newer message"}));
    }
}

TEST_F(ChatViewTest, AnOlderLineGoesInByTimeBehindThePlayersPendingLine) {
    Chat("guildchat", 1, MinutesAgo(30), "hello");
    // The player's own line carries the current time and a high id while it is on its way.
    Chat("guildchat", 9, kNow, "mine, on its way", true);
    Step();

    // Another player's message written before the player's own one arrives after it.
    Chat("guildchat", 2, MinutesAgo(2), "written earlier");
    Step();

    // The late arrival is two minutes old, so it goes between the line of 30 minutes ago and the
    // player's own.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"hello", "written earlier", "mine, on its way"}));
}

// Channel and id make the line, so the same pair replaces the text. It is tried while the first
// version is still queued and again once it is on screen; neither adds a second line.
TEST_F(ChatViewTest, ALineGivenAgainIsUpdatedWhereItIs) {
    Chat("guildchat", 1, MinutesAgo(3), "draft");
    Chat("guildchat", 1, MinutesAgo(3), "final");
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"final"}));

    Chat("guildchat", 1, MinutesAgo(3), "edited");
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"edited"}));
    EXPECT_EQ(view.GetShownLines().size(), 1u);
}

// Ids can be compared within one channel only. The boss line has id 1, lower than both others, and
// still comes last because it belongs to another channel.
TEST_F(ChatViewTest, EqualTimesFollowTheElementIdWithinAChannelAndTheOrderOfSettingAcross) {
    Chat("guildchat", 7, MinutesAgo(1), "seven");
    Chat("guildchat", 3, MinutesAgo(1), "three");
    Chat("guildboss", 1, MinutesAgo(1), "boss");
    Step();

    // Three before seven on one channel; the boss line, set last, after both.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"three", "seven", "boss"}));
}

TEST_F(ChatViewTest, RemovedLinesNeverShowAndClearedLinesAreReused) {
    Chat("guildchat", 1, MinutesAgo(4), "kept");
    Chat("guildchat", 2, MinutesAgo(3), "withdrawn");
    // Removed before any frame has run, so the line goes while still queued. The second call finds
    // nothing and returns false.
    EXPECT_TRUE(view.RemoveEvent("guildchat", 2));
    EXPECT_FALSE(view.RemoveEvent("guildchat", 2));
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(view.noMessages->IsActive());

    // Counts all children, hidden ones included. If clearing destroyed the lines or a new line
    // made its own node, the count would differ at the end.
    const int made = view.chatContainer->ChildCount();
    view.ClearEvents();
    Step();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(view.noMessages->IsActive());

    Chat("guildchat", 3, MinutesAgo(1), "again");
    Step();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"again"}));
    EXPECT_EQ(view.chatContainer->ChildCount(), made) << "the hidden line was used again";
}

TEST_F(ChatViewTest, EventLinesShowTheirStyleAndTheTimeSince) {
    view.AddEvent("guild", 1, ChannelEventType::Donation, MinutesAgo(0.5), "Mira donated", "+500", nullptr, {},
                  {.playerName = "Mira"});
    view.AddEvent("guildboss", 2, ChannelEventType::EncounterKilled, MinutesAgo(5), "The crystal broke", {}, nullptr,
                  {}, {.isCrystal = true, .playerName = "Ola"});
    // Two days and three hours old; the shown age drops the hours and reads "2d ago".
    view.AddEvent("guild", 3, ChannelEventType::Join, kNow - TimeSpan(2, 3, 0, 0), "Ola joined", {}, nullptr, {},
                  {.playerName = "Ola"});
    Step();

    const std::vector<ChatElementWrapper>& lines = view.GetShownLines();
    ASSERT_EQ(lines.size(), 3u);
    // Lines stand from oldest to newest, the reverse of how they were added: the join of two days
    // ago, the crystal of five minutes ago, then the donation.
    const ChatElement& join = *lines[0].chatElement;
    const ChatElement& crystal = *lines[1].chatElement;
    const ChatElement& donation = *lines[2].chatElement;

    EXPECT_TRUE(donation.goldIcon->IsActive());
    // Compares the green part alone, which stands in for the whole colour here.
    EXPECT_EQ(donation.messageText->GetColor().g, donation.goldFontColor.g);
    EXPECT_EQ(donation.overIconText->Text(), "+500");
    EXPECT_EQ(donation.overIconText->GetColor().g, donation.greenFontColor.g);
    EXPECT_FALSE(donation.avatar->GetNode().IsActive());
    EXPECT_EQ(donation.timestampText->Text(), "just now");

    EXPECT_TRUE(crystal.crystalIcon->IsActive());
    // The same event type serves boss and crystal; isCrystal picks which icon shows.
    EXPECT_FALSE(crystal.bossIcon->IsActive());
    EXPECT_EQ(crystal.timestampText->Text(), "5m ago");

    EXPECT_TRUE(join.rightArrow->IsActive());
    EXPECT_EQ(join.timestampText->Text(), "2d ago") << "the largest unit alone";

    // The view is wide by default: the player's name is left out; the narrow form shows it.
    EXPECT_FALSE(join.playerNameText->GetNode().IsActive());
    // Takes effect on lines already shown, without waiting for another frame.
    view.SetWide(false);
    EXPECT_TRUE(join.playerNameText->GetNode().IsActive());
    EXPECT_EQ(join.playerNameText->Text(), "Ola");
}

// In the guild's narrow activity column the line's text runs under its icons, avatar and name, across the whole
// line, where it stood in the little room beside them and read a word a line.
TEST(ChatElement, AnEventLinesTextTakesTheWholeWidthOfANarrowFeed) {
    engine::DeviceClock::Set(kNow);
    UiStage stage;
    ChatView& view = FeedIn(stage, "200 600", 4);
    view.SetWide(false);
    view.AddEvent("guild", 1, ChannelEventType::Join, MinutesAgo(5), "Linnea36 joined the guild", {}, nullptr, {},
                  {.playerName = "Linnea36"});
    Step();
    Step();

    const std::vector<ChatElementWrapper>& lines = view.GetShownLines();
    ASSERT_EQ(lines.size(), 1u);
    const ChatElement& join = *lines[0].chatElement;
    const Rect line = stage.ScreenRect(join.GetNode());
    const Rect message = stage.ScreenRect(join.messageText->GetNode());
    const Rect name = stage.ScreenRect(join.playerNameText->GetNode());
    EXPECT_GE(message.width, line.width * 0.8f) << "the text across the line";
    // Screen y grows upwards, so the name's lower edge has to be at or above the upper edge of the
    // text.
    EXPECT_GE(name.y, message.Max().y) << "below the name";
    EXPECT_GE(name.x, stage.ScreenRect(*join.rightArrow).Max().x) << "the name beside the icon";
}

// The player's own line just sent brings the view to its newest, where it stood below the view's edge; another's
// line leaves a player who reads back where they are.
TEST(ChatElement, ThePlayersOwnLineBringsTheViewToItsNewest) {
    engine::DeviceClock::Set(kNow);
    UiStage stage;
    // Room for 30 lines, well above the 14 added, so no line is dropped and the scroll position
    // changes for no other reason.
    ChatView& view = FeedIn(stage, "300 300", 30);
    for (int id = 0; id < 12; ++id) {
        view.AddChat("guild", id, MinutesAgo(60 - id), "Mira", "Who is up for the boss?", nullptr, false, {}, {});
    }
    Step();
    Step();
    engine::ScrollView& scroll = Required(view.scrollView.Get());
    // 0 is the bottom with the newest line and 1 is the top. The check also proves that the twelve
    // lines overflow the box in the expected way.
    ASSERT_LT(scroll.VerticalPosition(), 0.02f) << "at the newest as it opens";

    scroll.SetVerticalPosition(1);
    view.AddChat("guild", 20, MinutesAgo(5), "Ola", "Hi", nullptr, false, {}, {});
    Step();
    Step();
    // Compared exactly: the other player's line must not move the view at all.
    EXPECT_EQ(scroll.VerticalPosition(), 1);

    // The seventh argument marks this line as the player's own, which is what sends the view down.
    view.AddChat("guild", 21, MinutesAgo(1), "Saga", "On my way", nullptr, true, {}, {});
    Step();
    Step();
    EXPECT_LT(scroll.VerticalPosition(), 0.02f);
}

// A notice of the game's own (the challenge's clash, with no sender) starts with its text, where an empty row stood
// above it; a line with a name or an icon keeps its row, in either form of the view.
TEST_F(ChatViewTest, ALineWithNoSenderNameOrIconHasNoRowAboveItsText) {
    view.AddEvent("guildChallenge", 1, ChannelEventType::ChallengeStarted, MinutesAgo(30), "The clash has begun!", {},
                  nullptr, {}, {});
    view.AddEvent("guild", 2, ChannelEventType::Join, MinutesAgo(5), "Ola joined", {}, nullptr, {},
                  {.playerName = "Ola"});
    Chat("guildChallenge", 3, MinutesAgo(1), "Hello");
    Step();

    const std::vector<ChatElementWrapper>& lines = view.GetShownLines();
    ASSERT_EQ(lines.size(), 3u);
    // The row is the parent of the avatar and holds the icons and the name as well, so an empty
    // one can be hidden as a whole.
    const auto row = [](const ChatElement& line) { return line.avatar->GetNode().Parent(); };
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide);
        view.SetWide(wide);
        EXPECT_FALSE(row(*lines[0].chatElement)->IsActive()) << "the notice";
        EXPECT_TRUE(row(*lines[1].chatElement)->IsActive()) << "the join's arrow";
        EXPECT_TRUE(row(*lines[2].chatElement)->IsActive()) << "the sender's name";
    }
}

// The text keeps its tags letter for letter, and the label is told not to read them, so a name
// can't colour itself or insert a sprite.
TEST(ChatElement, MarkupInAPlayersNameAndMessageStaysCharacters) {
    UiStage stage;
    auto& line = *stage.Show("ui/chat/chat_line.xml").GetComponent<ChatElement>();
    line.Init(nullptr, nullptr, "Test");

    line.ShowForChat(DateTime(2026, 1, 1), "<color=red>x</color>", "<sprite name=a>", nullptr, {}, false,
                     ChatElementStyle::Base);
    Step();

    EXPECT_EQ(line.headerText->Text(), "<color=red>x</color>");
    EXPECT_FALSE(line.headerText->Block().ReadsTags());
    EXPECT_FALSE(line.messageText->Block().ReadsTags());
}

// One line element takes all the texts in turn, so each is also laid out over what the one before
// it left behind.
TEST(ChatElement, OtherPlayersTextOfEveryKindIsShapedAndLaidOutAsCharacters) {
    const struct {
        const char* kind;
        std::string text;
    } texts[] = {
        {"markup", "<b>boss</b><color=#ff0000>[red]</color>{0}%s<sprite name=a>"},
        {"right to left", "\u05e9\u05dc\u05d5\u05dd \u202e\u0645\u0631\u062d\u0628\u0627\u202c ok"},
        {"combining characters", "Z\u0351\u036b\u0343\u036a\u0302\u036b\u033d\u034f\u0334\u0319a\u0300\u0301"},
        {"10,000 characters", std::string(10000, 'W')},
        {"10,000 characters without a break", std::string(5000, '\xd7') + std::string(5000, 'a')},
        {"invalid UTF-8", "\xC3\x28\xFF\xFE half \xE2\x82"},
    };
    UiStage stage;
    auto& line = *stage.Show("ui/chat/chat_line.xml").GetComponent<ChatElement>();
    line.Init(nullptr, nullptr, "Test");
    for (const auto& entry : texts) {
        SCOPED_TRACE(entry.kind);
        line.ShowForChat(DateTime(2026, 1, 1), entry.text, entry.text, nullptr, {}, false, ChatElementStyle::Base);
        Step();

        // The label gives back the same bytes, even for invalid UTF-8; nothing is stripped or
        // replaced in the stored text.
        EXPECT_EQ(line.messageText->Text(), entry.text);
        EXPECT_FALSE(line.messageText->Block().ReadsTags());
        EXPECT_FALSE(line.headerText->Block().ReadsTags());
        // Shaped, measured and placed as the frame draws it, within a size that a screen can hold.
        for (const OptionalRef<engine::Label>& label : {line.messageText, line.headerText}) {
            // Measured at a width of 400. Unbreakable or broken text must still give finite
            // numbers, as the layout goes on to calculate with them.
            const Vector2 size = label->Block().PreferredSize(400);
            EXPECT_TRUE(std::isfinite(size.x) && std::isfinite(size.y));
            label->Block().Arrange(Rect{0, 0, 400, 200});
        }
    }
}

// A line as long as a message may be, without a space: it wraps whole over the bubble's lines, the player's own and
// another's, where it shrank and was cut with an ellipsis after its first 28 characters with no way to read on.
TEST(ChatElement, ALongLineWithoutASpaceWrapsWhole) {
    for (const char* bubble : {"ui/chat/chat_line.xml", "ui/chat/chat_line_mine.xml"}) {
        SCOPED_TRACE(bubble);
        UiStage stage;
        auto& line = *stage.Show(bubble).GetComponent<ChatElement>();
        line.Init(nullptr, nullptr, "Test");

        line.ShowForChat(DateTime(2026, 1, 1), "Saga", std::string(200, 'w'), nullptr, {}, false,
                         ChatElementStyle::Base);
        Step();
        Step();

        const engine::TextBlock& block = line.messageText->Block();
        // Arranged in the label's own rectangle, so the result is the layout for the space it
        // really has in the bubble.
        const engine::TextBlock::Layout& layout = block.Arrange(line.messageText->GetRect().LocalRect());
        EXPECT_FALSE(layout.isTruncated);
        EXPECT_GT(layout.lines.size(), 3u);
        // An unchanged font size shows that the text fits by wrapping and not by shrinking.
        EXPECT_EQ(layout.fontSize, block.Style().fontSize);
    }
}

TEST(GuildChatView, WithoutAnOnScreenKeyboardTheDevelopersFieldTakesTheMessageInThePlaceOfTheButton) {
    TestProgression progression;
    SampleContent::Load(progression.Content());
    UserProgression& userProgression = progression.Make();
    // The developers' field stands in where no on-screen keyboard exists. On a platform with one
    // the rest would test something else, so it stops here.
    ASSERT_FALSE(engine::TouchScreenKeyboard::IsSupported());
    // The guild's chat opens with a button, the challenge's with a look-alike of a field.
    for (const bool fieldInsteadOfButton : {false, true}) {
        SCOPED_TRACE(fieldInsteadOfButton ? "a look-alike field" : "a button");
        UiStage stage;
        auto& chat = *stage.Show("ui/chat/guild_chat_view.xml").GetComponent<GuildChatView>();
        std::vector<std::string> sent;
        // The second callback runs when the opener is pressed and calls StartChat() itself, as the
        // view leaves opening to its owner. Sent messages are collected to be compared below.
        chat.Init([&sent](const std::string& message) { sent.push_back(message); },
                  [&chat] { chat.StartChat(nullptr); }, 20, userProgression, fieldInsteadOfButton, nullptr, "Test",
                  nullptr);
        Node& opener = fieldInsteadOfButton ? chat.inputFieldButton->GetNode() : chat.chatButton->GetNode();
        // Counts how many of the three ways to write are visible. It has to be 1 at each step: the
        // button, the look-alike or the real field.
        const auto fieldsShown = [&chat] {
            return static_cast<int>(chat.chatButton->GetNode().IsActiveInHierarchy()) +
                   static_cast<int>(chat.inputFieldButton->GetNode().IsActiveInHierarchy()) +
                   static_cast<int>(chat.devInputGroup->IsActiveInHierarchy());
        };
        EXPECT_EQ(fieldsShown(), 1);

        stage.Click(opener);
        ASSERT_TRUE(chat.devInputGroup->IsActiveInHierarchy());
        EXPECT_EQ(fieldsShown(), 1) << "the developers' field stands in the place of what opened it";
        EXPECT_EQ(chat.devInputField->CharacterLimit(), userProgression.guildProgression->GetMaxChatMessageLength());

        // Typed without clicking the field first, so opening it has to give it the focus.
        TestInput::Type("Hi all");
        Step();
        // "Hi all" has six characters with its space; the limit after the slash is the guild's
        // maximum message length.
        EXPECT_EQ(chat.devInputCount->Text(), fmt::format("6/{}", chat.devInputField->CharacterLimit()))
            << "how much of a message's length is used";
        stage.Click(Required(chat.devInputGroup->FindDescendant("Send")));

        // Sending passes the text on once, closes and empties the field, and brings back what
        // opened it.
        EXPECT_EQ(sent, (std::vector<std::string>{"Hi all"}));
        EXPECT_FALSE(chat.devInputGroup->IsActive());
        EXPECT_TRUE(opener.IsActiveInHierarchy());
        EXPECT_TRUE(chat.devInputField->Text().empty());

        // Closing the chat closes the field too.
        stage.Click(opener);
        // Closes without sending; the opener has to return here as well, or the player would have
        // no way back into the chat.
        chat.HideKeyboard();
        EXPECT_EQ(fieldsShown(), 1);
        EXPECT_TRUE(opener.IsActiveInHierarchy());
    }
}

}  // namespace
}  // namespace grix
