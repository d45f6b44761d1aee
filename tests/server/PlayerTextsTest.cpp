/*
 * Checks which texts the server keeps when they arrive as a player's name, a guild's name,
 * description or bulletin, or a guild chat line. Each text goes out as an event and the stored
 * value is then read back, for the guild through a second member. The fixture lets login found a
 * guild and reader join it, and its helpers each send one event of a kind. ExpectOutcome holds an
 * answer against the expectation, where a null pointer means kept and other values are words of
 * the refusal's message. State carries over between the cases of a test, so a refusal must leave
 * the value that stood before.
 */
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Strings.h"
#include "engine/device/DeviceClock.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

/// One text and what each place that keeps a player's text for others makes of it: kept (nullptr) or refused with a
/// reason that holds these words.
struct TextCase {
    // Goes into SCOPED_TRACE, so a failure names its case without printing the raw control
    // characters.
    const char* label;
    // A std::string with its own length, because one case holds a NUL that would end a C string
    // early.
    std::string text;
    const char* asPlayerName;
    const char* asGuildName;
    /// A guild's description or bulletin, whose line breaks are taken out.
    const char* asOneLine;
    // Unlike the one-line fields, chat keeps line breaks, so an accepted line must come back
    // exactly as it was sent.
    const char* asChat;
};

// ExpectOutcome and the tests compare with this by pointer, so only a null expectation counts as
// kept. An empty string would count as a refusal.
constexpr const char* kKept = nullptr;
// This and the constants below are fragments that ExpectOutcome looks for inside the failure
// message, so rewording a message on the server can break these tests while the rule itself still
// holds.
constexpr const char* kControl = "control character";
constexpr const char* kDirection = "direction control";
// For a name with nothing in it that shows. Five zero-width spaces meet this reason, while a
// single one between letters, as in the case with Bobby, meets kHidden instead.
constexpr const char* kInvisible = "at least one letter";
constexpr const char* kLineBreak = "line break";
constexpr const char* kHidden = "invisible character";
// Concerns only the ends of a name: a no-break space after Bobby is refused, but the same
// character between Bob and by is kept.
constexpr const char* kBlank = "begins nor ends with a blank";
/// Of the basic Latin characters a name holds what its field lets a player type.
constexpr const char* kCharacters = "only letters, digits and spaces";

// Each U+200B takes three bytes in UTF-8, so Zwsp(5) is 15 bytes long and far from empty, although
// nothing of it shows.
std::string Zwsp(int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += "\u200B";
    }
    return text;
}

// The columns differ mostly by what happens to line breaks. A line feed is refused in a player's
// name, taken out of the guild's texts and kept in chat. A carriage return is also taken out of
// the guild's texts, but chat refuses it as a control character. U+2028 and U+2029 are not taken
// out, so the guild's texts refuse them while chat keeps them. In the NUL case the explicit length
// of 8 counts three letters, the NUL and four letters.
const TextCase kCases[] = {
    {"ESC with a title sequence", "Bad\x1b]0;title\x07Name", kControl, kControl, kControl, kControl},
    {"NUL", std::string("Nul\0Name", 8), kControl, kControl, kControl, kControl},
    {"line break", "Two\nLines", kControl, kKept, kKept, kKept},
    {"carriage return", "Two\r\nLines", kControl, kKept, kKept, kControl},
    {"tab", "Tab\tName", kControl, kControl, kControl, kControl},
    {"DEL", "Del\x7fName", kControl, kControl, kControl, kControl},
    {"C1 U+009B", "Csi\u009BName", kControl, kControl, kControl, kControl},
    {"right-to-left override", "Evil\u202EName", kDirection, kDirection, kDirection, kDirection},
    {"right-to-left isolate", "Iso\u2067Name", kDirection, kDirection, kDirection, kDirection},
    {"line separator", "Two\u2028Lines", kLineBreak, kLineBreak, kLineBreak, kKept},
    {"paragraph separator", "Two\u2029Lines", kLineBreak, kLineBreak, kLineBreak, kKept},
    {"five zero-width spaces", Zwsp(5), kInvisible, kInvisible, kKept, kInvisible},
    // A name must not look like another's with a character that shows as nothing inside it.
    {"a zero-width space inside a name", "Bo\u200Bbby", kHidden, kHidden, kKept, kKept},
    {"a joiner between Latin letters", "Bo\u200Dbby", kHidden, kHidden, kKept, kKept},
    {"a soft hyphen", "Bob\u00ADby", kHidden, kHidden, kKept, kKept},
    {"a word joiner", "Bob\u2060by", kHidden, kHidden, kKept, kKept},
    {"a grapheme joiner between Latin letters", "Bob\u034Fby", kHidden, kHidden, kKept, kKept},
    {"a Hangul filler before a name", "\u3164Bobby", kHidden, kHidden, kKept, kKept},
    {"a no-break space after a name", "Bobby\u00A0", kBlank, kBlank, kKept, kKept},
    {"an ideographic space before a name", "\u3000Bobby", kBlank, kBlank, kKept, kKept},
    {"blanks inside a name", "Bob\u00A0by\u3000Li", kKept, kKept, kKept, kKept},
    {"markup", "<b>Bold</b>", kCharacters, kCharacters, kKept, kKept},
    {"a script tag", "<script>", kCharacters, kCharacters, kKept, kKept},
    {"punctuation", "Ann-Marie!", kCharacters, kCharacters, kKept, kKept},
    {"an underscore", "Bjorn_1", kCharacters, kCharacters, kKept, kKept},
    {"letters, digits and spaces", "Bjorn 1985", kKept, kKept, kKept, kKept},
    {"quotes beyond Latin and an emoji", "Ann \u00ABZo\u00EB\u00BB \U0001F4AC", kKept, kKept, kKept, kKept},
    {"letters beyond Latin", "Zoë Ærø", kKept, kKept, kKept, kKept},
    // What a joiner or a mark does inside a word or an emoji is part of the name.
    {"Arabic", "محمد علي", kKept, kKept, kKept, kKept},
    {"Thai with its marks", "สวัสดีครับ", kKept, kKept, kKept, kKept},
    {"Persian with a non-joiner", "می\u200Cخواهم", kKept, kKept, kKept, kKept},
    {"Devanagari with a joiner", "क्\u200Dष राज", kKept, kKept, kKept, kKept},
    {"an emoji of joined emoji", "👨\u200D👩\u200D👧\u200D👦 Fam", kKept, kKept, kKept, kKept},
    {"a flag and a skin tone", "🇫🇷 👍🏽 Jean", kKept, kKept, kKept, kKept},
    {"Hebrew with a direction mark", "שלום\u200F Dan", kKept, kKept, kKept, kKept},
    {"an emoji with its variation selector", "\u2764\uFE0F Ann", kKept, kKept, kKept, kKept},
    {"marks kept apart by a grapheme joiner", "Za\u0300\u034F\u0301 Ann", kKept, kKept, kKept, kKept},
};

// The value expected in a guild's field after an accepted text: "Two\r\nLines" becomes "TwoLines",
// with no blank put in place of the break. Text without either character comes back unchanged.
std::string WithoutLineBreaks(const std::string& text) {
    return Replace(Replace(text, "\n", ""), "\r", "");
}

// Each test gets a fresh fixture, so a guild changed by one test does not reach the next. The
// player login leads the guild and makes the edits, and reader is the ordinary member who sees
// what others would see.
class PlayerTexts : public HandlerTest {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can rely on guildId
    // being set and reader being a member.
    void SetUp() override {
        // Founding a guild is paid for in gold, so the gift has to come before the creation.
        const auto given = Results(
            raw.Batch(login, {Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":10000})")}));
        ASSERT_EQ(Outcome(given.at(0)), "SUCCESS");
        const CreateGuildRequestDto request{
            .name = "Lantern Folk", .description = "Ours", .icon = "guild_icon_2", .minLevelCriteria = 1};
        const auto created = Results(raw.Batch(login, {Plain("create", "CREATE_GUILD_2", ToJson(request))})).at(0);
        ASSERT_EQ(Outcome(created), "SUCCESS");
        // The id is known only from the answer to the creation, and the join below and every later
        // guild request need it.
        guildId = FromJson<GetGuildStateResponseDto>(created.eventResponseData.text).guild.value().guildId;
        const auto joined =
            Results(raw.Batch(reader, {Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{guildId}))}));
        ASSERT_EQ(Outcome(joined.at(0)), "SUCCESS");
    }

    /// The guild as another member reads it.
    GuildStateDto Guild() {
        // Asks the server anew at each call, so two calls around an edit show the state before and
        // after it. The counter gives each request an id of its own.
        const auto state = Results(raw.Batch(reader, {Plain(fmt::format("state-{}", ++sent), "GET_GUILD_STATE_2",
                                                            ToJson(GetGuildStateRequestDto{guildId}))}))
                               .at(0);
        return FromJson<GetGuildStateResponseDto>(state.eventResponseData.text).guild.value();
    }

    // Sends the whole set of fields, so a caller that tests one text passes the current value of
    // the other. The answer is returned unchecked because a refusal is often what the caller
    // expects.
    EventResultDto Edit(const std::string& name, const std::string& description) {
        // As a cheat, which the count of name changes lets through: every case may rename the guild.
        const EditGuildRequestDto request{.guildId = guildId,
                                          .name = name,
                                          .description = description,
                                          .icon = "guild_icon_2",
                                          .minLevelCriteria = 1,
                                          .guildChallengeLevel = "Medium"};
        return Results(raw.Batch(login, {Cheat(fmt::format("edit-{}", ++sent), "EDIT_GUILD_2", ToJson(request))}))
            .at(0);
    }

    // The message is sent as a plain event of login, and the answer is left for the caller to
    // judge.
    EventResultDto Bulletin(const std::string& message) {
        return Results(raw.Batch(login, {Plain(fmt::format("bulletin-{}", ++sent), "SET_GUILD_BULLETIN",
                                               ToJson(SetGuildBulletinRequestDto{guildId, message}))}))
            .at(0);
    }

    /// The line as the other member is told it on the channel, or nothing when it was refused.
    std::optional<std::string> Say(const std::string& type, const std::string& channel, const std::string& text,
                                   const char* expected) {
        // Both kinds of chat take the same request, so only the event type tells the server which
        // one is meant.
        const EventResultDto result = raw.Ask(login, type, ToJson(SendGuildChatMessageRequestDto{guildId, text}));
        ExpectOutcome(result, expected);
        // After a refusal there is no line to look up, and ExpectOutcome has already compared the
        // reason.
        if (Outcome(result) != "SUCCESS") {
            return std::nullopt;
        }
        const auto answer = FromJson<SendGuildChatMessageResponseDto>(result.eventResponseData.text);
        // The answer keeps a separate event id for each of the two chats, so the id must be picked
        // by channel, or the poll below would look in one chat with the other's number.
        const std::optional<int64_t> line = channel == "guildchat" ? answer.guildEventsState->guildChatEventId
                                                                   : answer.guildEventsState->guildChallengeChatEventId;
        // Polls from one before the line's own id, so that the line is the first event told: for a
        // line with id 7 the poll names 6, and the front of the list is expected to be 7.
        const auto told = raw.Poll(reader, {{channel, line.value() - 1}});
        const std::vector<ChannelEventDto>* lines = told.events.Find(channel);
        if (lines == nullptr || lines->empty()) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one, so the failure is added by hand and the function left before the pointer is
            // read.
            ADD_FAILURE() << "the line is not told";
            return std::nullopt;
        }
        return lines->front().GetEventData<BasicGuildEventDto>()->content;
    }

    /// Kept, or refused as a validation error whose message gives the reason.
    static void ExpectOutcome(const EventResultDto& result, const char* expected, const char* refusal = "") {
        // With no refusal code given, as when Say calls this, the outcome may be anything but
        // SUCCESS. The message must hold the expected words in either case.
        if (expected == kKept) {
            EXPECT_EQ(Outcome(result), "SUCCESS");
            return;
        }
        if (*refusal != '\0') {
            EXPECT_EQ(Outcome(result), refusal);
        } else {
            EXPECT_NE(Outcome(result), "SUCCESS");
        }
        // Stops before the message is read through a missing failure. It leaves only this helper,
        // so the calling test goes on with its next check.
        ASSERT_TRUE(result.failure && result.failure->failureData);
        EXPECT_TRUE(ContainsText(result.failure->failureData->message, expected))
            << result.failure->failureData->message;
    }

    // Registered while the fixture is constructed, after the base class has set up raw and before
    // SetUp lets this player join the guild.
    const Login reader = raw.Register("reader");
    std::string guildId;
    // Counted up for each event id and for each extra player's name, so that no two of them are
    // alike within a test. The server takes a repeated id for the same event sent again, which
    // would hide the effect of a later case.
    int sent = 0;
};

// Sends every case through all the places in turn against one guild, so an accepted name,
// description or bulletin is what the next case starts from.
TEST_F(PlayerTexts, EveryTextThatOthersReadRefusesControlsAndDirectionOverridesAndANameMustShow) {
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(c.label);

        // A player of its own, whose name changes are not used up.
        const Login named = raw.Register(fmt::format("named-{}", ++sent));
        // Read before the attempt, since a refused name must leave the player with the one given
        // at registration.
        const std::string nameBefore = raw.State(named).hero->name;
        ExpectOutcome(raw.Ask(named, "SET_PLAYER_DATA", ToJson(SetPlayerDataRequestDto{.name = c.text})),
                      c.asPlayerName, "bad_request");
        // A player's name is compared with the text exactly as sent, for nothing is taken out of
        // it: a line break is refused here, where a guild's name would merely lose it.
        EXPECT_EQ(raw.State(named).hero->name, c.asPlayerName == kKept ? c.text : nameBefore);

        // Taken before both edits. The first edit sends its description back unchanged, so only
        // the name can be the cause of a refusal.
        const GuildStateDto before = Guild();
        ExpectOutcome(Edit(c.text, before.description), c.asGuildName, "VALIDATION_ERROR");
        EXPECT_EQ(Guild().name, c.asGuildName == kKept ? WithoutLineBreaks(c.text) : before.name);
        // The name is read again because the edit above may have changed it. Sending the older one
        // would undo that change.
        ExpectOutcome(Edit(Guild().name, c.text), c.asOneLine, "VALIDATION_ERROR");
        EXPECT_EQ(Guild().description, c.asOneLine == kKept ? WithoutLineBreaks(c.text) : before.description);
        // A guild has no bulletin until one is accepted, which counts as an empty message here.
        // The first two cases are refused, so the line break case is the first to set one, as
        // "TwoLines".
        const std::string bulletinBefore = Guild().bulletin ? Guild().bulletin->message : "";
        ExpectOutcome(Bulletin(c.text), c.asOneLine, "VALIDATION_ERROR");
        // A bulletin may be missing only while the text is one that must be refused. If an
        // accepted one is missing, the whole test ends here.
        ASSERT_TRUE(Guild().bulletin || c.asOneLine != kKept);
        EXPECT_EQ(Guild().bulletin ? Guild().bulletin->message : "",
                  c.asOneLine == kKept ? WithoutLineBreaks(c.text) : bulletinBefore);

        // The type chooses the event to send and the channel tells Say which id to use and where
        // to poll, so the two must stay paired.
        for (const auto& [type, channel] : {std::pair{"SEND_GUILD_CHAT_MESSAGE_2", "guildchat"},
                                            std::pair{"SEND_GUILD_CHALLENGE_CHAT_MESSAGE", "guildchallengechat"}}) {
            SCOPED_TRACE(type);
            // A member says a line a second once the first few are said.
            engine::DeviceClock::Advance(TimeSpan::FromSeconds(1));
            // The comparison below covers both results: a kept line must reach the other member
            // with its breaks intact, and a refused one yields nothing.
            const std::optional<std::string> told = Say(type, channel, c.text, c.asChat);
            EXPECT_EQ(told, c.asChat == kKept ? std::optional(c.text) : std::nullopt);
        }
    }
}

// What a guild shows of itself besides its texts is one of the device's own choices: an icon of the guild icons, a
// language's code and a country of the picker, or none.
TEST_F(PlayerTexts, AGuildsIconLanguageAndCountryAreTheDevicesOwnChoicesOrNone) {
    // Name and description stay as SetUp gave them, so only the icon, the language or the country
    // can be the cause of a refusal.
    const auto edit = [&](const std::string& icon, const std::string& language, const std::string& countryCode) {
        const EditGuildRequestDto request{.guildId = guildId,
                                          .name = "Lantern Folk",
                                          .description = "Ours",
                                          .icon = icon,
                                          .language = language,
                                          .countryCode = countryCode,
                                          .minLevelCriteria = 1,
                                          .guildChallengeLevel = "Medium"};
        return Results(raw.Batch(login, {Plain(fmt::format("edit-{}", ++sent), "EDIT_GUILD_2", ToJson(request))}))
            .at(0);
    };
    // Reads through the view of a guild, not through its state as Guild() does. If no guild comes
    // back, an empty one stands in, so the comparisons fail without an exception.
    const auto viewed = [&] {
        const EventResultDto view = raw.Ask(reader, "VIEW_GUILD_2", ToJson(ViewGuildRequestDto{.guildId = guildId}));
        EXPECT_EQ(Outcome(view), "SUCCESS");
        return FromJson<ViewGuildResponseDto>(view.eventResponseData.text).guild.value_or(GuildStateDto());
    };
    ExpectOutcome(edit("guild_icon_5", "de", "SE"), kKept);
    // Each row spoils one field and leaves the other two as in the accepted edit above, so the
    // word in the message must point to that field. The country with a NUL has length 6: one byte
    // for U, three for U+202E, one for S and one for the NUL.
    const struct {
        const char* label;
        std::string icon;
        std::string language;
        std::string countryCode;
        const char* reason;
    } refused[] = {
        {"an icon with an override and ESC", "\u202Eicon\x1b", "de", "SE", "icon"},
        {"an icon of no catalogue", "guild_icon_999", "de", "SE", "icon"},
        {"a country with an override and NUL", "guild_icon_5", "de", std::string("U\u202ES\0", 6), "country"},
        {"a country of no code", "guild_icon_5", "de", "XX", "country"},
        {"a language with ESC", "guild_icon_5", "e\x1bn", "SE", "language"},
        {"a language of three letters", "guild_icon_5", "eng", "SE", "language"},
        {"a language of no code", "guild_icon_5", "qq", "SE", "language"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.label);
        ExpectOutcome(edit(c.icon, c.language, c.countryCode), c.reason, "VALIDATION_ERROR");
        // Every refused edit must leave the values of the accepted one, which also means that the
        // next row starts from the same guild.
        const GuildStateDto guild = viewed();
        EXPECT_EQ(guild.icon, "guild_icon_5");
        EXPECT_EQ(guild.language, "de");
        EXPECT_EQ(guild.countryCode, "SE");
    }
    // None of them is a choice too: a guild for everyone, in no language, with the default icon.
    ExpectOutcome(edit("", "", ""), kKept);
    // The country was SE until now, so an empty one shows that the edit was really stored.
    EXPECT_EQ(viewed().countryCode, "");

    // A new guild is held to the same.
    const Login founder = raw.Register("founder");
    // With gold in hand, the refusal below cannot come from being unable to pay.
    const auto given = Results(
        raw.Batch(founder, {Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":10000})")}));
    ASSERT_EQ(Outcome(given.at(0)), "SUCCESS");
    // Only the language is wrong here: it has an ESC between its two letters.
    const CreateGuildRequestDto request{.name = "Quiet Hall",
                                        .description = "Ours",
                                        .icon = "guild_icon_2",
                                        .language = "e\x1bn",
                                        .countryCode = "US",
                                        .minLevelCriteria = 1};
    ExpectOutcome(Results(raw.Batch(founder, {Plain("create", "CREATE_GUILD_2", ToJson(request))})).at(0), "language",
                  "VALIDATION_ERROR");
    // No guild id in the player's state means that the refused creation did not make the founder a
    // member of anything.
    EXPECT_TRUE(raw.State(founder).hero->guildId.empty());
}

TEST_F(PlayerTexts, ANewPlayersGeneratedNameAndANewGuildKeepToTheSameRules) {
    const std::string bad = "Evil\u202EName";
    // The generated name travels in the same request as a chosen one, only under another event
    // type, and must meet the same refusal.
    const std::string generated = ToJson(SetPlayerDataRequestDto{.name = bad});
    const auto named = Results(raw.Batch(reader, {Plain("named", "SET_AUTO_GENERATED_PLAYER_DATA", generated)}));
    ExpectOutcome(named.at(0), kDirection, "bad_request");
    EXPECT_NE(raw.State(reader).hero->name, bad);

    // The founder pays nothing for a guild that is refused.
    const Login founder = raw.Register("founder");
    const auto given = Results(
        raw.Batch(founder, {Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":10000})")}));
    ASSERT_EQ(Outcome(given.at(0)), "SUCCESS");
    // Counted after the gift and before the first attempt, so that it can be compared once all
    // attempts have failed.
    const int gold = Held(*raw.State(founder).hero, "currency_gold");
    // The first two rows have a bad name with a good description, the last two the reverse, so
    // both fields are tried at creation.
    const struct {
        std::string name;
        std::string description;
        const char* reason;
    } cases[] = {
        {"Null\x1b[2JHall", "Ours", kControl},
        {Zwsp(5), "Ours", kInvisible},
        {"Quiet Hall", "Ours\tand yours", kControl},
        {"Quiet Hall", "Ours\u2066", kDirection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const CreateGuildRequestDto request{
            .name = c.name, .description = c.description, .icon = "guild_icon_2", .minLevelCriteria = 1};
        ExpectOutcome(
            Results(raw.Batch(founder, {Plain(fmt::format("create-{}", ++sent), "CREATE_GUILD_2", ToJson(request))}))
                .at(0),
            c.reason, "VALIDATION_ERROR");
    }
    // One comparison after the loop is enough, because a charge made by any of the four attempts
    // would still be missing here.
    EXPECT_EQ(Held(*raw.State(founder).hero, "currency_gold"), gold);
    EXPECT_TRUE(raw.State(founder).hero->guildId.empty());
}

}  // namespace
}  // namespace grix
