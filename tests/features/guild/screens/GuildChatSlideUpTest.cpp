/*
 * Drives the guild chat panel through real frames, taps and keys, and checks what a player would
 * see in its activity and chat feeds. The fixture fills the player's guild first, then makes the
 * progression and builds the menus on it; the tests fetch the panel from those menus. Input and
 * channel events take effect as frames run, so a Step or a wait on the test back end usually
 * stands between an action and its check. The tests cover the width toggle, the lift over the
 * keyboard, refused messages, developer shortcuts, and names that look like placeholders or
 * markup.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Utf8.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "core/time/TimeManager.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/chat/screens/ChatView.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/guild/screens/GuildChatSlideUp.h"
#include "features/guild/screens/GuildChatWidthToggleHandler.h"
#include "features/guildboss/screens/GuildBossActivity.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/UserProgressionData.h"
#include "progress/channels/ChannelEvent.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/input/GlobalInput.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

// The season's dates and the times of delivered events are counted from this moment, which the
// fixture also sets on the device clock.
const DateTime kNow(2026, 3, 4, 12, 0, 0);

// Clicks the centre of the node as its canvas's camera shows it. The node must therefore sit under
// a canvas with a camera and already be in its final place on screen.
void Tap(Node& node) {
    engine::Canvas& canvas = Required(node.GetComponentInParent<engine::Canvas>());
    TestInput::Click(ScreenRectOf(node, Required(canvas.FindCamera())).Center());
}

/// A member of a guild in the middle of a raid season, with the guild's chat panel.
class GuildChatSlideUpTest : public testing::Test {
protected:
    // The guild is completed before Make() and the menus after it, so the panel finds a running
    // season and a current set as soon as it is fetched.
    GuildChatSlideUpTest() {
        engine::DeviceClock::Set(kNow);
        progression.services.universe.unlocks = &unlocks;
        GuildProgressionData& guild = progression.Player().guild;
        guild.guildId = "guild";
        guild.guildState = std::make_shared<GuildState>(progression.Player(), &progression.Content());
        guild.guildState->guildName = "Night Owls";
        auto boss = std::make_shared<GuildBossProgressionData>();
        boss->currentSeason = GuildSeason{.season = 3,
                                          .startedOn = kNow - TimeSpan::FromDays(2),
                                          .endsOn = kNow + TimeSpan::FromDays(11),
                                          .nextSeasonStartsOn = kNow + TimeSpan::FromDays(12)};
        GuildBossTier tier{.tier = 0, .visualsId = "guild_boss_dungeon_1"};
        // Sets 0 to 3 exist, so the current set below, number 2, names a real entry with others on
        // both sides of it.
        for (int set = 0; set < 4; ++set) {
            tier.sets.push_back(GuildBossSetConfig{.set = set, .bossLevelId = "guild_boss_1"});
        }
        boss->tiers.push_back(std::move(tier));
        boss->currentSet = std::make_shared<CurrentGuildBossSet>();
        boss->currentSet->tier = 0;
        boss->currentSet->set = 2;
        // The hits delivered in the test of the raid's activity carry this same id.
        boss->currentSet->setId = "3-0-0-2";
        boss->currentSet->encounters.push_back(GuildBossEncounterProgressionData{.type = GuildBossEncounterType::Boss,
                                                                                 .encounterId = "0",
                                                                                 .levelId = "guild_boss_1",
                                                                                 .enemyHp = 10000,
                                                                                 .enemyHpLeft = 2500});
        guild.guildState->guildBoss = boss;
        UserProgression& made = progression.Make();
        menus = std::make_unique<TestMenus>(made, MenuRootServices{}, &progression.Test().settings);
    }

    // Goes through the menus' own reference, so a test changes the very settings the menus work
    // with.
    Settings& LocalSettings() { return Required(menus->Menus().menuReference.settings); }

    // The universe keeps a bare pointer to this. Declared before the progression, it is destroyed
    // after it.
    Unlocks unlocks;
    TestProgression progression;
    // Outlives the menus, whose chat holds it.
    GlobalInput globalInput;
    // Held by pointer because it can be built only once the constructor has filled the guild. As
    // the last member it is destroyed first, before the progression it works on.
    std::unique_ptr<TestMenus> menus;
};

// There is one activity feed and one chat feed; widening moves their nodes between narrow and wide
// containers instead of making new ones. When the activity is wide the chat is narrow, and the
// other way round, and a container left without its feed is switched off.
TEST_F(GuildChatSlideUpTest, TheActivityIsWidenedByItsArrowRememberedAndAChoiceMadeElsewhereIsFollowed) {
    // Set before the panel is fetched, so the test starts narrow whatever the setting's default
    // is.
    LocalSettings().SetExpandGuildActivity(false);
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    panel.Show(false);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
    }
    GuildChatWidthToggleHandler& widths =
        Required(panel.GetNode().GetComponentInChildren<GuildChatWidthToggleHandler>());
    ASSERT_FALSE(widths.IsWide());
    EXPECT_EQ(widths.activityView->GetNode().Parent(), widths.activityNarrowContainer.Get());
    EXPECT_FALSE(widths.activityWideContainer->IsActive()) << "an empty container takes no room";

    Tap(*widths.narrowToggleButton);
    Step();

    EXPECT_TRUE(widths.IsWide());
    // The tap must also be stored, or the choice would be lost to the other screens that share the
    // setting.
    EXPECT_TRUE(LocalSettings().IsExpandGuildActivity());
    EXPECT_EQ(widths.activityView->GetNode().Parent(), widths.activityWideContainer.Get());
    EXPECT_EQ(widths.chatView->GetNode().Parent(), widths.chatNarrowContainer.Get());
    EXPECT_TRUE(widths.wideToggleButton->IsActiveInHierarchy());
    EXPECT_FALSE(widths.narrowToggleButton->IsActiveInHierarchy());
    // The narrow feed's container keeps its arrow, yet without the feed it takes no room beside the chat.
    EXPECT_FALSE(widths.activityNarrowContainer->IsActive());
    EXPECT_FALSE(widths.chatWideContainer->IsActive());

    // Each arrow is drawn over the feed that came into its container after it, where the feed hid it.
    const auto drawnOverTheFeed = [&](const Node& arrow) {
        const Node& feed = widths.activityView->GetNode();
        // A later sibling is drawn over an earlier one. Indexes can be compared only under the
        // same parent, hence the first condition.
        return arrow.Parent() == feed.Parent() && arrow.SiblingIndex() > feed.SiblingIndex();
    };
    EXPECT_TRUE(drawnOverTheFeed(*widths.wideToggleButton)) << "the wide feed's arrow";
    Tap(*widths.wideToggleButton);
    Step();
    EXPECT_FALSE(widths.IsWide()) << "the wide feed's arrow narrows it again";
    EXPECT_TRUE(drawnOverTheFeed(*widths.narrowToggleButton)) << "the narrow feed's arrow";
    // Widened once more so that the change of the setting below has something to undo.
    Tap(*widths.narrowToggleButton);
    Step();
    ASSERT_TRUE(widths.IsWide());

    LocalSettings().SetExpandGuildActivity(false);
    Step();
    EXPECT_FALSE(widths.IsWide()) << "a choice made on another screen is followed within a frame";
    EXPECT_EQ(widths.activityView->GetNode().Parent(), widths.activityNarrowContainer.Get());
    EXPECT_FALSE(widths.activityWideContainer->IsActive());
    EXPECT_FALSE(widths.chatNarrowContainer->IsActive());
}

// The lift is the keyboard's height plus the panel's extra space, less the clearance the chat
// already keeps under its messages.
TEST_F(GuildChatSlideUpTest, TheChatsPanelLiftsItsFeedsAboveTheKeyboardAndLaysThemDownAgain) {
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    panel.Show(false);
    Step();
    ASSERT_FALSE(panel.chatContainers.empty());
    RectTransform& feeds = Required(panel.chatContainers.front().Get());
    // Read before the keyboard appears; every expected position below is counted from it.
    const float bottom = feeds.OffsetMin().y;
    const int clearance = panel.chatView->chatView->ChatMessagesBottomClearance();

    panel.OnKeyboardHeightChanged(300);
    EXPECT_FLOAT_EQ(feeds.OffsetMin().y,
                    bottom + static_cast<float>(300 + panel.extraSpaceBetweenKeyboardAndMessages - clearance));
    // Going from 300 to 420 must raise the feeds by just 120. Adding the second lift to the first
    // would push them up by the whole height again.
    panel.OnKeyboardHeightChanged(420);
    EXPECT_FLOAT_EQ(feeds.OffsetMin().y,
                    bottom + static_cast<float>(420 + panel.extraSpaceBetweenKeyboardAndMessages - clearance))
        << "measured from where the feeds stood before the keyboard, not from the last lift";
    // Height 0 means no lift at all: the extra space and the clearance are left out too, and the
    // feeds return exactly to where they stood.
    panel.OnKeyboardHeightChanged(0);
    EXPECT_FLOAT_EQ(feeds.OffsetMin().y, bottom);
}

// Plays a refused send from the tap to the popup for two reasons, then a refusal followed by a
// successful retry. The back end's answer is always set before the tap, since the request goes out
// with it.
TEST_F(GuildChatSlideUpTest, ALineTheBackEndRefusesSaysWhyAndItsRetrySendsItAgain) {
    const char* kSend = "SEND_GUILD_CHAT_MESSAGE_2";
    TestBackEnd& backEnd = progression.services.backEnd;
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    MessagePopup& popup = Required(menus->Menus().GetMessagePopup());
    GuildChatView& input = *panel.chatView;
    const auto open = [&] {
        panel.Show(true);
        // Until the sheet has slid up, taps land beside its buttons.
        for (int frame = 0; frame < 30; ++frame) {
            Step();
        }
    };
    // Logged in, and past the first full state, whose answer would otherwise land between a send and its answer.
    ASSERT_TRUE(progression.services.Run([&] {
        return std::ranges::count(backEnd.PlayerEventTypes(), std::string("GET_PLAYER_2")) > 0 &&
               engine::HttpRequest::RunningCount() == 0;
    }));
    open();
    ASSERT_TRUE(input.devInputGroup->IsActiveInHierarchy());

    // The first reason has a text of its own; the second has none and gets the general one.
    const struct {
        const char* refusal;
        const char* told;
    } cases[] = {
        {"too_many_lines", "You are sending messages too quickly. Wait a moment, then send yours again."},
        {"NOT_ALLOWED", "The message could not be sent."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        backEnd.SetPlayerEventFailure(kSend, c.refusal);
        // The field has the keyboard's focus as the chat opens.
        TestInput::Type("Hey");
        // Searched for by name under the developer's input group, so the tap goes to that group's
        // button and not to another one called the same.
        Tap(Required(input.devInputGroup->FindDescendant("Send")));

        ASSERT_TRUE(progression.services.Run([&] { return popup.IsOpen(); }));
        EXPECT_EQ(popup.Text(), c.told);
        // One more frame lets the chat settle after the answer before its lines are counted.
        Step();
        EXPECT_TRUE(input.chatView->GetShownLines().empty())
            << "a refused line is not left on its way, however soon its answer came";
        Tap(Required(popup.GetNode().FindDescendant("CancelButton")));
        Step();
        EXPECT_FALSE(popup.IsOpen());
        // The popup took the focus from the chat; showing the panel again puts the field back in
        // place for the next round's typing.
        open();
    }

    // Once the chat takes lines again, the popup's retry sends the same line.
    const auto sends = [&] { return std::ranges::count(backEnd.PlayerEventTypes(), std::string(kSend)); };
    // The rounds above have sent lines already, so the count is taken relative to this point.
    const auto sentBefore = sends();
    backEnd.SetPlayerEventFailure(kSend, "too_many_lines");
    TestInput::Type("Hey");
    Tap(Required(input.devInputGroup->FindDescendant("Send")));
    ASSERT_TRUE(progression.services.Run([&] { return popup.IsOpen(); }));
    // The refusal is lifted and an answer laid ready before the retry is tapped, or the retry
    // would meet the same refusal.
    backEnd.SetPlayerEventFailure(kSend, "");
    backEnd.SetPlayerEventResponse(kSend, R"({"guildEventsState":{"guildChatEventId":7}})");
    Tap(Required(popup.GetNode().FindDescendant("OkButton")));

    // Two more sends: the refused line and its retry. The text is not typed again in between, so
    // the retry has to bring it along.
    ASSERT_TRUE(progression.services.Run([&] { return sends() == sentBefore + 2; }));
    ASSERT_TRUE(progression.services.Run([&] {
        const std::vector<ChatElementWrapper>& lines = input.chatView->GetShownLines();
        // Exactly one line may show: the refused attempt must leave no second "Hey" beside the one
        // that got through.
        return lines.size() == 1 && lines.front().chatElement->messageText->Text() == "Hey" && !popup.IsOpen();
    }));
}

/// Calls the global input where the composition root would, before the menus.
class InputDriver : public Component {
public:
    // Null turns the driver off: its node may still get frames, but it no longer touches the
    // input.
    GlobalInput* input = nullptr;

protected:
    void OnFrame() override {
        if (input != nullptr) {
            input->Update();
        }
    }
};

TEST_F(GuildChatSlideUpTest, TypingInTheDevelopersFieldOfTheChatSetsOffNoDeveloperShortcut) {
    Settings& settings = LocalSettings();
    globalInput.Init(settings, menus->Menus(), BuildType::Dev);
    // Handed over before the panel is fetched and shown, so the chat can reach the input as it
    // opens.
    menus->Menus().services.globalInput = &globalInput;
    InputDriver& driver = Node::Create("Input").AddComponent<InputDriver>();
    driver.input = &globalInput;
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    panel.Show(true);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
    }
    ASSERT_TRUE(panel.chatView->devInputGroup->IsActiveInHierarchy());
    // Compared with its earlier value, since a working shortcut would flip the mode whichever way
    // it stood.
    const bool cheats = settings.IsCheatMode();

    // F6 switches the cheats in a developer's build, wherever the keyboard's letters are not being typed.
    TestInput::PressKey(engine::KeyCode::F6);
    Step();

    EXPECT_EQ(settings.IsCheatMode(), cheats);
    // Shows that the key was ignored because shortcuts are off while the field is in use, and not
    // because the input got no frames.
    EXPECT_FALSE(globalInput.IsKeyboardInputEnabled());
    // The driver's node is not held by the fixture, so it lets go of the fixture's input before
    // that is destroyed.
    driver.input = nullptr;
}

// Each name is tried as the source of an event and, where the line names two players, as its
// target too. A name must come out letter for letter, whatever placeholders or tags it resembles.
TEST_F(GuildChatSlideUpTest, NamesInTheActivitysLinesShowAsTypedNeitherTakingAPlaceOfTheLineNorReadAsMarkup) {
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    panel.Show(false);
    Step();
    const SocialPlayerDto ola{.userId = "ola", .displayName = "Ola", .level = 5};
    int64_t id = 100;
    // Adds one event to the guild's own channel and runs a frame, so its line is the newest when
    // shown() is called.
    const auto deliver = [&](ChannelEventType type, const SocialPlayerDto& source, const SocialPlayerDto& target,
                             const std::string& content) {
        ChannelEvent channelEvent;
        channelEvent.type = type;
        channelEvent.channelId = std::string(GuildState::guildChannel);
        channelEvent.channelEventId = ++id;
        // The time moves with the number: 101 lies 399 minutes back, 102 lies 398. Every event is
        // thus newer than the one before and ends up as the last line.
        channelEvent.timestamp = kNow - TimeSpan::FromMinutes(static_cast<double>(500 - id));
        channelEvent.data = std::make_shared<const BasicGuildEventDto>(source, target, content);
        progression.progression->channelEventProgression->AddNewGuildEventAndNotify(
            progression.Player().guild.guildEvents, channelEvent, true);
        Step();
    };
    // What the newest line of the activity shows a player: its markup read, where its label reads any.
    const auto shown = [&] {
        const std::vector<ChatElementWrapper>& lines = Required(panel.activityView.Get()).GetShownLines();
        // Without this check, back() below would be called on an empty vector; the empty text
        // makes the comparison fail plainly instead.
        if (lines.empty()) {
            return std::string();
        }
        const engine::Label& label = *lines.back().chatElement->messageText;
        // Parsing drops whatever counts as a tag. A name whose "<color=red>" was read as markup
        // would come out as a bare "x" and fail the comparison.
        return label.Block().ReadsTags() ? Utf8::Encode(engine::RichText::Parse(label.Text(), {}, 20).characters)
                                         : label.Text();
    };

    // In the expected line the first {} stands for the source and the second for the target. The
    // content carries the new role for promotions and demotions, while a General event shows its
    // content as it is.
    const struct {
        ChannelEventType type;
        bool namesTheTarget;
        const char* content;
        const char* line;
    } cases[] = {
        {ChannelEventType::Create, false, "", "{} founded the guild"},
        {ChannelEventType::Join, false, "", "{} joined the guild"},
        {ChannelEventType::Leave, false, "", "{} left the guild"},
        {ChannelEventType::Kick, true, "", "{} kicked {}"},
        {ChannelEventType::Promoted, true, "OFFICER", "{} made {} officer"},
        {ChannelEventType::Demoted, true, "MEMBER", "{} made {} member"},
        {ChannelEventType::InactiveLeader, false, "", "{} has been away too long to lead"},
        {ChannelEventType::General, false, "<b>{player}</b>", "<b>{player}</b>"},
    };
    // Three names look like placeholders of the line, two contain what looks like markup.
    for (const char* name : {"{kicked_player}", "{player}", "{role}", "<color=red>x", "a<lt>b</b>"}) {
        const SocialPlayerDto typed{.userId = "typed", .displayName = name, .level = 3};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << name << " in " << c.line);
            std::string expected = c.line;
            if (const size_t first = expected.find("{}"); first != std::string::npos) {
                expected.replace(first, 2, name);
                // The search resumes behind the inserted name. For "{kicked_player}", 15
                // characters long, it starts at 15 and gives "{kicked_player} kicked Ola"; a line
                // that filled its placeholders one after another could end up as "Ola kicked Ola".
                if (const size_t second = expected.find("{}", first + std::string_view(name).size());
                    second != std::string::npos) {
                    expected.replace(second, 2, "Ola");
                }
            }
            deliver(c.type, typed, ola, c.content);
            EXPECT_EQ(shown(), expected);
            if (c.namesTheTarget) {
                // The other way round: the one named second wrote the name.
                deliver(c.type, ola, typed, c.content);
                std::string reversed = c.line;
                // "Ola" holds no braces, so the next search finds the second slot.
                reversed.replace(reversed.find("{}"), 2, "Ola");
                reversed.replace(reversed.find("{}"), 2, name);
                EXPECT_EQ(shown(), reversed);
            }
        }
    }
}

// The guild's events and those that its chat's channel carries (the joins and donations of its history) are numbered
// each on its own channel: a donation that bears the number of a join of the other channel is a line of its own in
// the activity, where it took that join's place, and the donation did not show on either member's screen.
TEST_F(GuildChatSlideUpTest, TheActivityShowsTheEventsOfBothChannelsWhoseNumbersMeet) {
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    panel.Show(false);
    Step();
    GuildProgressionData& guild = progression.Player().guild;
    const SocialPlayerDto ola{.userId = "ola", .displayName = "Ola", .level = 5};
    const SocialPlayerDto bo{.userId = "bo", .displayName = "Bo", .level = 8};
    const auto deliver = [&](ChannelEventsProgressionData& channel, ChannelEventType type,
                             const SocialPlayerDto& source, const std::string& content, double minutesAgo) {
        ChannelEvent channelEvent;
        channelEvent.type = type;
        channelEvent.channelId = channel.channelId;
        // The same number on purpose, whichever channel is passed: the two events differ by
        // channel, not by number.
        channelEvent.channelEventId = 3;
        channelEvent.timestamp = kNow - TimeSpan::FromMinutes(minutesAgo);
        channelEvent.data = std::make_shared<const BasicGuildEventDto>(source, std::nullopt, content);
        progression.progression->channelEventProgression->AddNewGuildEventAndNotify(channel, channelEvent, true);
        Step();
    };
    // The join is 60 minutes old and the donation one minute, so the join must be the first line
    // although they sit in different channels.
    deliver(guild.guildChatEvents, ChannelEventType::Join, ola, "", 60);
    deliver(guild.guildEvents, ChannelEventType::Donation, bo, "1000", 1);
    Step();

    std::vector<std::string> texts;
    for (const ChatElementWrapper& line : Required(panel.activityView.Get()).GetShownLines()) {
        texts.push_back(line.chatElement->messageText->Text());
    }
    ASSERT_EQ(texts.size(), 2U) << testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("Ola"), std::string::npos) << texts[0];
    EXPECT_NE(texts[1].find("Bo"), std::string::npos) << texts[1];
    EXPECT_NE(texts[1].find("1000"), std::string::npos) << texts[1];
}

// Builds the raid's activity by itself and hands it hits directly through OnGuildEvent, with no
// channel in between.
TEST_F(GuildChatSlideUpTest, APlayersNameInTheRaidsActivityShowsAsTyped) {
    const MenuReference& reference = menus->Menus().menuReference;
    GuildChatSlideUp& panel = Required(menus->Menus().GetGuildChatSlideUp());
    panel.Show(false);
    Step();
    // Beside the chat's own feeds, on the same canvas.
    Node& container = Node::Create("RaidActivity", panel.activityView->GetNode().Parent());
    const Node& blueprint = Required(engine::Assets::Load<Node>("ui/chat/chat_view.xml"));
    // The hits name this level by its id, and the expected line takes the boss's name from it. The
    // universe holds only its address, so it is declared before the activity that uses both.
    Level boss;
    boss.data.id = "guild_boss_1";
    boss.name = "levels/guild_boss_1";
    Universe universe;
    universe.levels = {&boss};
    GuildBossActivity activity(*progression.progression, universe, container, blueprint, menus->Menus(),
                               Required(reference.menuSetup), nullptr, "Test");
    int64_t id = 0;
    // The first two names look like placeholders for other parts of the line: a "{damage}" that
    // was filled in would read "10 hit" instead of "{damage} hit".
    for (const char* name : {"{boss_name}", "{damage}", "<color=red>x"}) {
        SCOPED_TRACE(name);
        // Battle and bomb hits have lines with different verbs, so both are tried with every name.
        for (const bool bomb : {false, true}) {
            auto hit = std::make_shared<BossEncounterCompletedGuildEventDto>();
            hit->user = SocialPlayerDto{.userId = "typed", .displayName = name, .level = 3};
            hit->setId = "3-0-0-2";
            hit->guildBossEncounterType = "Boss";
            hit->levelId = "guild_boss_1";
            hit->enemyHp = "10000";
            hit->damageDealt = 10;
            hit->currentHp = 2400;
            hit->damageType = bomb ? "Bomb" : "Battle";
            ChannelEvent channelEvent{
                .type = ChannelEventType::EncounterCompleted, .channelEventId = ++id, .data = hit};
            // The first hit lies 99 minutes back and the sixth 94, so the newest is the last line
            // each time.
            channelEvent.timestamp = kNow - TimeSpan::FromMinutes(static_cast<double>(100 - id));
            activity.OnGuildEvent(channelEvent);
            Step();
            const std::vector<ChatElementWrapper>& lines = Required(activity.GetChatView()).GetShownLines();
            ASSERT_FALSE(lines.empty());
            const engine::Label& label = *lines.back().chatElement->messageText;
            // Parsing below matches what a player sees only if the label itself reads tags, so
            // that is made sure of first.
            ASSERT_TRUE(label.Block().ReadsTags());
            EXPECT_EQ(Utf8::Encode(engine::RichText::Parse(label.Text(), {}, 20).characters),
                      fmt::format("{} {} {} for 10", name, bomb ? "bombed" : "hit", boss.GetDisplayName()));
        }
    }
    // Taken down while the container and the menus it was given still exist.
    activity.DoDestroy();
}

}  // namespace
}  // namespace grix
