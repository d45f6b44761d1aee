/*
 * Plays the events of a guild challenge into a GuildChallengeActivity and reads back the lines
 * that it puts on a chat view. The fixture builds the challenge, its channel and the view; a test
 * calls Show on the feed, hands events to Deliver, and then takes the result from Lines. Events go
 * in through the channel progression and not to the feed itself, so the feed's listening is tested
 * along with its wording. What is checked is the order and ids of the lines, their text, their
 * icon, and that player names are shown as typed.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "base/Utf8.h"
#include "content/guilds/FortificationConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/render/text/RichText.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/chat/screens/ChatElement.h"
#include "features/chat/screens/ChatView.h"
#include "features/guildchallenge/screens/GuildChallengeActivity.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/ProfileResponses.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/UiStage.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

const DateTime kNow(2026, 5, 2, 18, 0, 0);

/// Tiers of 100 points each: 0-99 is tier 0, 100-199 tier 1, 200-299 tier 2.
FortificationConfig Tiers() {
    // The lower bounds come out as 0, 100 and 200. There is no tier above 2, so a fall from 330 to
    // 250 points stays within it and gives no line.
    FortificationConfig config;
    for (int tier = 0; tier < 3; ++tier) {
        config.tiers.push_back(FortificationTierConfig{.tierIndex = tier, .minPoints = tier * 100});
    }
    return config;
}

/// A challenge between the player's guild "Night Owls" (the player and Mira) and "Red Foxes" (Rook), with its feed
/// over a chat view of its own.
class GuildChallengeActivityTest : public testing::Test {
protected:
    GuildChallengeActivityTest() {
        engine::DeviceClock::Set(kNow);
        made.userProgressionData.guild.guildId = "night-owls";
        liveEvent->liveEventId = "gc";
        liveEvent->type = LiveEventType::GuildChallenge;
        liveEvent->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
        GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
        // The channel made at the end of this constructor takes its id from here. The two must
        // agree: the feed is shown the live event alone, and Deliver writes to the channel.
        record.longPollingChannelData->channelId = "guildchallengematch.gc-1";
        record.ownTeam.isOwnTeam = true;
        record.ownTeam.displayName = "Night Owls";
        record.ownTeam.teamMembers = {GuildChallengeTeamMemberData{.userId = "me"},
                                      GuildChallengeTeamMemberData{.userId = "mira"}};
        record.opponentTeam.displayName = "Red Foxes";
        record.opponentTeam.teamMembers = {GuildChallengeTeamMemberData{.userId = "rook"}};
        // The two sides set here are the ones that an attack by the player's guild touches: its
        // own offence and the rivals' defence. A test of a tier drop the other way round would
        // have to set the other two configs first.
        record.opponentTeam.defensiveFortificationConfig = Tiers();
        record.ownTeam.offensiveFortificationConfig = Tiers();
        // An encounter event carries the attacker's display name but just the id of the defender,
        // so the defender's name in a line, such as Rook in "line-up 1 of Rook", has to be found
        // through these profiles.
        made.userProgressionData.playerProfiles.AddProfile("mira", PlayerInfoDto{.displayName = "Mira"});
        made.userProgressionData.playerProfiles.AddProfile("rook", PlayerInfoDto{.displayName = "Rook"});
        channel->channelId = record.longPollingChannelData->channelId;
        made.channelEventProgression->AddChannel(channel);
    }

    // This overload and the next fix the event type from the type of the payload, so a test can't
    // pair a started payload with a completed event by mistake. Both pass three arguments on and
    // so end in the general overload below.
    void Deliver(int64_t id, std::shared_ptr<const ChallengeEncounterStartedGuildEventDto> data) {
        Deliver(id, ChannelEventType::ChallengeEncounterStarted, std::move(data));
    }

    void Deliver(int64_t id, std::shared_ptr<const ChallengeEncounterEndedGuildEventDto> data) {
        Deliver(id, ChannelEventType::ChallengeEncounterCompleted, std::move(data));
    }

    // Adds the event to the fixture's one channel and notifies whoever listens. A line for it is
    // there to read after a frame, which Lines steps through before it looks. The id matters to
    // the tests, as element ids are built from it.
    void Deliver(int64_t id, ChannelEventType type, std::shared_ptr<const ChannelEventDataDto> data) {
        ChannelEvent event;
        event.type = type;
        event.channelId = channel->channelId;
        event.channelEventId = id;
        event.timestamp = kNow;
        event.data = std::move(data);
        made.channelEventProgression->AddNewGuildEventAndNotify(*channel, event, true);
    }

    // The line-up index counts from 0 while the text counts from 1, so lineUp 0 is read back as
    // "line-up 1".
    static std::shared_ptr<const ChallengeEncounterStartedGuildEventDto> Started(const std::string& attacker,
                                                                                 const std::string& name,
                                                                                 const std::string& defender,
                                                                                 int lineUp) {
        auto data = std::make_shared<ChallengeEncounterStartedGuildEventDto>();
        data->user = SocialPlayerDto{.userId = attacker, .displayName = name};
        data->enemyUserId = defender;
        data->encounterIndex = lineUp;
        return data;
    }

    /// Mira's attack on Rook's line-up 2.
    static std::shared_ptr<ChallengeEncounterEndedGuildEventDto> MiraOnRook(int hpLeft, int damage) {
        auto data = std::make_shared<ChallengeEncounterEndedGuildEventDto>();
        data->user = SocialPlayerDto{.userId = "mira", .displayName = "Mira"};
        data->enemyUserId = "rook";
        data->encounterIndex = 1;
        data->currentHP = hpLeft;
        data->damage = damage;
        // These are the points left after the attack, not before it. What a guild had is the sum
        // of points left and damage: with 150 left and a damage of 60 the offence fell from 210.
        // The result is not const, so a test can add such damage before it delivers the event.
        data->offensiveFortification = 150;
        data->defensiveFortification = 250;
        return data;
    }

    /// The icon that a line's style shows.
    enum class Mark { None, DownArrow, Checkmark, Cross };

    // A copy of what a shown line held when it was read. The view reuses its elements, so text and
    // icon are taken out at once instead of keeping pointers to them.
    struct Line {
        int64_t elementId;
        std::string text;
        Mark mark;
    };

    // A line element may lack an icon, hence the null checks, and a missing icon counts as not
    // shown. If more than one were active the first in this order would be told: cross, checkmark,
    // arrow.
    static Mark MarkOf(const ChatElement& line) {
        if (line.cross && line.cross->IsActive()) {
            return Mark::Cross;
        }
        if (line.checkmark && line.checkmark->IsActive()) {
            return Mark::Checkmark;
        }
        if (line.downArrow && line.downArrow->IsActive()) {
            return Mark::DownArrow;
        }
        return Mark::None;
    }

    // The frame has to come first, as a delivered event is shown by the time the frame is over.
    // The lines come in the order in which the view lists them, and that order is what the tests
    // index into.
    std::vector<Line> Lines() {
        Step();

        std::vector<Line> lines;
        for (const ChatElementWrapper& shown : view.GetShownLines()) {
            lines.push_back({shown.elementId, shown.chatElement->messageText->Text(), MarkOf(*shown.chatElement)});
        }
        return lines;
    }

    // The order of these members matters, since each is built from those above it: the
    // progression, the menus on it, the view on the menus' canvas, and last the feed that refers
    // to them. They are destroyed in reverse, so the feed goes before what it uses. The
    // constructor's body runs after the feed exists but before a test calls Show.
    TestProgression testProgression;
    UserProgression& made = testProgression.Make();
    TestMenus menus{made};
    std::shared_ptr<LiveEventProgressionData> liveEvent = std::make_shared<LiveEventProgressionData>();
    std::shared_ptr<ChannelEventsProgressionData> channel = std::make_shared<ChannelEventsProgressionData>();
    // The view belongs to the scene under the menus' canvas and this is just a reference to it.
    // Once a test destroys its node, the reference must not be used again.
    ChatView& view =
        Required(engine::Instantiate(Required(engine::Assets::Load<Node>("ui/chat/chat_view.xml")), &menus.SafeCanvas())
                     .GetComponent<ChatView>());
    GuildChallengeActivity feed{
        made, *menus.Menus().menuReference.universe, view, menus.Menus(), menus.Menus().menuSetup, nullptr, "Test", {}};
};

// An element's id is ten times the event's id plus the line's place among the lines of that event:
// event 7 gives 70, 71 and 72, event 8 gives 80 to 83. The first duel drops one tier and gives
// three lines; the second drops a tier on both sides and gives four. Lines of the first duel stay,
// so the last check lists seven.
TEST_F(GuildChallengeActivityTest, ADuelThatDropsBothTiersAndWipesTheGuildOutGivesFourLinesInOrder) {
    feed.Show(liveEvent, 50, std::nullopt);
    auto ended = MiraOnRook(0, 40);
    ended->offensiveFortificationDamage = 60;  // 210 -> 150: tier 2 to 1
    ended->defensiveFortificationDamage = 80;  // 330 -> 250: still tier 2, no line
    ended->wipe = true;
    Deliver(7, ended);

    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].elementId, 70);
    EXPECT_NE(lines[0].text.find("tier 1"), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].mark, Mark::DownArrow);
    // The defender is of the other guild: their fall is the player's win.
    EXPECT_EQ(lines[1].elementId, 71);
    EXPECT_NE(lines[1].text.find("defeated line-up 2 of"), std::string::npos) << lines[1].text;
    EXPECT_NE(lines[1].text.find("Rook"), std::string::npos) << lines[1].text;
    EXPECT_EQ(lines[1].mark, Mark::Checkmark);
    EXPECT_EQ(lines[2].elementId, 72);
    EXPECT_NE(lines[2].text.find("Red Foxes"), std::string::npos) << lines[2].text;
    EXPECT_NE(lines[2].text.find("wiped out"), std::string::npos) << lines[2].text;

    auto both = MiraOnRook(0, 40);
    both->offensiveFortificationDamage = 60;
    both->defensiveFortificationDamage = 100;  // 350 -> 250: tier 3 does not exist, so no drop is told either
    both->defensiveFortification = 150;        // 250 -> 150: tier 2 to 1
    both->wipe = true;
    Deliver(8, both);
    std::vector<int64_t> ids;
    for (const Line& line : Lines()) {
        ids.push_back(line.elementId);
    }
    EXPECT_EQ(ids, (std::vector<int64_t>{70, 71, 72, 80, 81, 82, 83}));
}

TEST_F(GuildChallengeActivityTest, AFeedOfOneContestantTellsOnlyTheirDuelsWithoutNamingThem) {
    // The third argument narrows the feed to one contestant; the other tests pass nullopt for the
    // whole challenge. Four events are delivered and three lines expected. Both of Mira's finished
    // attacks on Rook are among them, and Rook's name is left out of their text.
    feed.Show(liveEvent, 50, std::string("rook"));
    Deliver(1, Started("mira", "Mira", "rook", 0));
    Deliver(2, Started("rook", "Rook", "mira", 0));
    // The health left picks the wording: with 30 left the line tells the 70 damage and has no
    // icon, with 0 left it tells that the line-up is defeated.
    Deliver(3, MiraOnRook(30, 70));
    Deliver(4, MiraOnRook(0, 30));

    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_NE(lines[0].text.find("attacks line-up 1"), std::string::npos) << lines[0].text;
    EXPECT_EQ(lines[0].text.find("Rook"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("dealt 70 damage to line-up 2"), std::string::npos) << lines[1].text;
    EXPECT_EQ(lines[1].mark, Mark::None);
    EXPECT_NE(lines[2].text.find("defeated line-up 2"), std::string::npos) << lines[2].text;
    EXPECT_EQ(lines[2].text.find("Rook"), std::string::npos) << lines[2].text;
}

// Here Rook attacks Mira, who is in the player's guild, so a line-up at 0 health is a loss and
// gets the cross. The same result against Rook gets a checkmark. The attacker's name holds tags,
// and they must not arrive in the line's own markup as tags.
TEST_F(GuildChallengeActivityTest, TheRivalsWinOverThePlayersGuildIsACrossAndTheirNameCannotMarkTheLineUp) {
    feed.Show(liveEvent, 50, std::nullopt);
    auto ended = std::make_shared<ChallengeEncounterEndedGuildEventDto>();
    ended->user = SocialPlayerDto{.userId = "rook", .displayName = "<b>Rook</b>"};
    ended->enemyUserId = "mira";
    ended->currentHP = 0;
    Deliver(5, ended);

    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].mark, Mark::Cross);
    EXPECT_EQ(lines[0].text.find("<b>"), std::string::npos) << lines[0].text;
}

TEST_F(GuildChallengeActivityTest, ANameLikeAPlaceOfTheLineShowsAsTyped) {
    feed.Show(liveEvent, 50, std::nullopt);
    // The name looks like one of the line's own placeholders. If the names were put in one after
    // another, the defender's could be filled into the attacker's, giving "Rook attacks line-up 1
    // of Rook".
    Deliver(1, Started("mira", "{defender}", "rook", 0));

    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    // The line's text is markup, so it is parsed and its characters are compared, which is what a
    // player reads.
    const std::string shown = Utf8::Encode(engine::RichText::Parse(lines[0].text, {}, 20).characters);
    EXPECT_EQ(shown, "{defender} attacks line-up 1 of Rook");
}

TEST_F(GuildChallengeActivityTest, ALineIsReadAsItsMarkupAndAChatMessageOnTheSamePooledLineAsTyped) {
    feed.Show(liveEvent, 50, std::nullopt);
    Deliver(1, Started("mira", "Mira", "rook", 0));
    Step();
    ASSERT_EQ(view.GetShownLines().size(), 1U);
    const engine::Label& line = *view.GetShownLines().front().chatElement->messageText;
    // CharacterCount counts what is drawn. It equals the length of the plain sentence just when
    // the tags around it are read as tags and not drawn.
    EXPECT_EQ(line.Block().CharacterCount(), Utf8::Length("Mira attacks line-up 1 of Rook")) << line.Text();

    // The same pooled line, given a message that a player wrote, shows its tags as typed.
    ChatElementWrapper pooled = view.GetShownLines().front();
    // The wrapper is a copy, but it points at the same chat element, so the label held in `line`
    // shows the new message. Its nine characters must all be drawn; read as markup, "<b>hi</b>"
    // would draw two.
    pooled.Set("chat", 2, 2, ChannelEventType::Chat, std::nullopt, nullptr, "Rook", "<b>hi</b>", nullptr, {}, {},
               ChatElementStyle::Base);
    EXPECT_EQ(line.Block().CharacterCount(), Utf8::Length("<b>hi</b>"));
}

TEST_F(GuildChallengeActivityTest, ShowingTheSameChallengeAgainKeepsItsLinesAndAGoneViewIsReported) {
    feed.Show(liveEvent, 50, std::nullopt);
    Deliver(1, Started("mira", "Mira", "rook", 0));
    ASSERT_EQ(Lines().size(), 1U);
    // The same challenge is shown again with another number, 1 for 50, and the one line is neither
    // lost nor doubled.
    feed.Show(liveEvent, 1, std::nullopt);
    EXPECT_EQ(Lines().size(), 1U);

    // The frame after Destroy lets the node go before the next event comes. The expected error is
    // named before the delivery that logs it, and the feed must get through that delivery without
    // its view.
    view.GetNode().Destroy();
    Step();
    TestLog::ExpectError("AddEvent chatView.sceneNode is null. Not showing event.");
    Deliver(2, Started("mira", "Mira", "rook", 1));
}

}  // namespace
}  // namespace grix
