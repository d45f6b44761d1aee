/*
 * Sends player events to a server as a client would and checks what players see of one another:
 * names, avatars, gear, bots, guilds and places on the map. One registered player acts and a
 * second one looks, so that a change is checked from outside the account that made it. Answers are
 * unwrapped by Ask and turned into typed responses, while stored state is read back through Hero()
 * or State. Some tests first use cheat events to reach the state they need, and the packaged
 * content supplies the expected values.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "messages/requests/SocialRequests.h"
#include "messages/responses/ProfileResponses.h"
#include "server/HandlerTest.h"
#include "server/ServerPlayers.h"
#include "server/ServerPopulation.h"

namespace grix {
namespace {

using namespace servertest;

/// A player event's result, as the client's player-event service reads it.
EventResultDto Ask(RawClient& raw, const Login& login, const std::string& type, const std::string& data) {
    // The path carries the user and session ids of the login, so the same request can be sent as
    // either player.
    const auto answer =
        raw.PlayerEvent(fmt::format("/player2/userId/{}/sessionId/{}", login.userId, login.sessionId), type, data);
    // A fatal assertion cannot be used in a function that returns a value. A missing answer is
    // therefore recorded here without ending the function.
    EXPECT_TRUE(answer);
    return FromJson<PlayerEventResultWrapper>(answer->body).eventResult.value();
}

// Both fields go out each time. An empty avatar is not refused as an unknown one, which lets a
// test change the name alone.
std::string SetData(const std::string& name, const std::string& avatar) {
    return ToJson(SetPlayerDataRequestDto{.name = name, .avatar = avatar});
}

class PlayerHandlers : public HandlerTest {
protected:
    // The asking player and the one asked about are separate, so a test can look at a profile from
    // another account. It suits requests that succeed; refusals are checked on the raw result.
    PlayerInfoResponseDto ProfileOf(const Login& asking, const std::string& userId) {
        return AnswerOf<PlayerInfoResponseDto>(
            Ask(raw, asking, "GET_PLAYER_INFO", ToJson(PlayerInfoRequestDto{.requestedUserId = userId})));
    }

    // The test's own copy of the content, from which expected values are worked out apart from the
    // server's answers.
    const std::unique_ptr<GameConfig> content = PackagedContent();
    // A second account beside the base fixture's login, registered before each test begins.
    const Login other = raw.Register("other secret");
};

TEST_F(PlayerHandlers, ANameAndAvatarThatOnePlayerSetsAreWhatTheOtherSeesAsTheyStand) {
    // A name is the player's text, kept as written but for the blanks around it.
    const std::string name = "Sprite Zoë 7";
    // Sent with two blanks in front and one behind. The blanks within the name and the letter
    // outside ASCII have to survive.
    ASSERT_EQ(Outcome(Ask(raw, login, "SET_PLAYER_DATA", SetData("  " + name + " ", "avatar_owl"))), "SUCCESS");

    const PlayerInfoResponseDto profile = ProfileOf(other, login.userId);
    ASSERT_TRUE(profile.heroInfo);
    EXPECT_EQ(profile.heroInfo->displayName, name);
    EXPECT_EQ(profile.heroInfo->avatar, "avatar_owl");
    EXPECT_EQ(profile.heroInfo->level, Hero().level);
    // The change is counted once, which matters because the number of changes is limited.
    EXPECT_EQ(Hero().numNameChanges, 1);

    const auto infos = AnswerOf<GetPlayerInfosResponseDto>(Send(Plain(
        "infos", "GET_PLAYER_INFOS", R"({"requestedPlayerIds":[")" + login.userId + R"(","bot000001","nobody"]})")));
    // Three ids are asked for and two come back: an unknown id is left out without failing the
    // request, and a bot is found though nobody registered it.
    ASSERT_EQ(infos.heroInfos.size(), 2U);
    EXPECT_EQ(infos.heroInfos.Find(login.userId)->displayName, name);
    EXPECT_FALSE(infos.heroInfos.Find("bot000001")->displayName.empty());
}

TEST_F(PlayerHandlers, AnotherPlayerSeesTheGearLevelThatThePlayersOwnCreaturesArePoweredWith) {
    // The gear a player owns raises every creature's power: another player's view of them counts the same gear.
    int gearLevel = 0;
    for (const std::string itemId : {"item_gear_wanderer_weapon", "item_gear_wanderer_head"}) {
        // The expected level is summed from the content's own gear levels, so it follows the
        // content if they change.
        gearLevel += Required(Required(content->GetItem(itemId, false)).equipment).gearLevel;
        ASSERT_EQ(OutcomeOf(Cheat("give-" + itemId, "CHEAT__GIVE_ITEM",
                                  fmt::format(R"({{"itemId":"{}","amount":1}})", itemId))),
                  "SUCCESS");
    }
    // If the gear had no level, the comparisons below would be 0 against 0 and prove nothing.
    ASSERT_GT(gearLevel, 0);
    ASSERT_EQ(ServerPlayers::GearLevel(*content, Hero()), gearLevel);

    const PlayerInfoResponseDto profile = ProfileOf(other, login.userId);
    ASSERT_TRUE(profile.heroInfo);
    ASSERT_TRUE(profile.heroInfo->equipment);
    EXPECT_EQ(profile.heroInfo->equipment->totalEquipmentLevel, gearLevel);
}

TEST_F(PlayerHandlers, ANameOrAvatarOutsideTheRulesIsRefusedAndChangesNothing) {
    const int changes = content->maxHeroNameChanges;
    // Uses up every change of name first, each with a different name, so that the last case below
    // can meet the limit.
    for (int change = 0; change < changes; ++change) {
        ASSERT_EQ(Outcome(Ask(raw, login, "SET_PLAYER_DATA", SetData(fmt::format("Name {}", change), ""))), "SUCCESS");
    }
    // The order of the server's checks shows here: with no change left, a bad name or avatar still
    // gives bad_request, so those rules are tested before the limit. "abc" has 3 characters and
    // "seventeen letters" has 17, one too few and one too many.
    const struct {
        std::string data;
        const char* outcome;
    } cases[] = {
        {SetData("abc", ""), "bad_request"},
        {SetData("seventeen letters", ""), "bad_request"},
        {SetData("Good Name", "no_such_avatar"), "bad_request"},
        {SetData("Good Name", "unit_nisse"), "bad_request"},  // a creature is no avatar where designed ones exist
        {SetData("Good Name", ""), "not_allowed"},            // no change of name left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(Outcome(Ask(raw, login, "SET_PLAYER_DATA", c.data)), c.outcome);
    }
    // Names are numbered from 0, so with three changes allowed the last one kept would be "Name
    // 2". Sending that same name again below is not a change of name, so it passes with none left.
    EXPECT_EQ(Hero().name, fmt::format("Name {}", changes - 1));
    // The avatar alone may still change.
    EXPECT_EQ(Outcome(Ask(raw, login, "SET_PLAYER_DATA", SetData(Hero().name, "avatar_dragon"))), "SUCCESS");
    EXPECT_EQ(Hero().avatar, "avatar_dragon");
}

// A name's limits count as the device counts them, a character beyond the first plane as two, so that the back end
// keeps every name that the device lets through and none that it refuses.
TEST_F(PlayerHandlers, ANamesLengthCountsAnEmojiAsTwoAsTheDeviceCountsIt) {
    // One code point outside the first plane: two UTF-16 units, but four bytes in UTF-8.
    const std::string emoji = "\U0001F600";
    std::string eight;
    // Eight of them make 8 x 2 = 16 units, the longest name allowed. Counted in bytes they would
    // be 32 and be refused, and counted as code points the extra letter would make just 9 and be
    // let through.
    for (int index = 0; index < 8; ++index) {
        eight += emoji;
    }
    const struct {
        const char* label;
        std::string name;
        const char* outcome;
    } cases[] = {
        {"two letters and an emoji, four in all", "ab" + emoji, "SUCCESS"},
        {"eight emoji, sixteen in all", eight, "SUCCESS"},
        {"eight emoji and a letter, seventeen in all", eight + "x", "bad_request"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new player for each case, so that neither an earlier name nor its count of changes
        // affects the next.
        const Login named = raw.Register(fmt::format("named {}", ++index));
        EXPECT_EQ(Outcome(Ask(raw, named, "SET_PLAYER_DATA", SetData(c.name, ""))), c.outcome);
        // Holds both ways: an accepted name must be stored, and a refused one must not be.
        EXPECT_EQ(raw.State(named).hero->name == c.name, std::string_view(c.outcome) == "SUCCESS");
    }
}

TEST_F(PlayerHandlers, ABotsProfileHasItsHeroItsCreaturesItsProgressAndItsGuild) {
    const PlayerInfoResponseDto profile = ProfileOf(login, "bot000002");
    ASSERT_TRUE(profile.heroInfo);
    const HeroInfoDto& hero = *profile.heroInfo;
    EXPECT_FALSE(hero.displayName.empty());
    EXPECT_GT(hero.level, 0);
    ASSERT_TRUE(hero.lineup && hero.lineup->unitLineup);
    EXPECT_FALSE(hero.lineup->unitLineup->RED.empty());
    EXPECT_GE(hero.units->units.size(), 4U);
    EXPECT_FALSE(hero.progressInfo->lastCompletedLocation.empty());
    EXPECT_GT(hero.progressInfo->pvpRating, 0);
    ASSERT_TRUE(hero.equipment);
    EXPECT_TRUE(hero.equipment->equipmentInventory.empty()) << "others see what the hero wears, not what it keeps";

    // A bot in a guild shows it.
    bool inAGuild = false;
    // Not every bot need be in a guild, so up to 40 are asked and the search ends at the first
    // that is. The check after the loop fails if none was found.
    for (int bot = 0; bot < 40 && !inAGuild; ++bot) {
        const PlayerInfoResponseDto shown = ProfileOf(login, fmt::format("bot{:06d}", bot));
        if (!shown.heroInfo->guildId.empty()) {
            inAGuild = true;
            ASSERT_TRUE(shown.guildInfo);
            EXPECT_FALSE(shown.guildInfo->name.empty());
        }
    }
    EXPECT_TRUE(inAGuild);
    // Asking for one unknown player is refused, unlike the request for several, which leaves
    // unknown ids out.
    EXPECT_EQ(Outcome(Ask(raw, login, "GET_PLAYER_INFO", R"({"requestedUserId":"nobody"})")), "bad_request");
}

TEST_F(PlayerHandlers, TheMapShowsTheOtherRealPlayerAndBotsNearTheStoryButNotThePlayer) {
    // The story's locations in order, so that a location's index tells how far along the story it
    // is.
    const std::vector<const LocationConfig*> story = ServerPlayers::Story(*content, false);
    ASSERT_GE(story.size(), 2U);
    // Gives the other player a completed story location. The loop at the end requires one of
    // everybody on the map.
    const std::string progress = fmt::format(R"({{"locationIds":["{}"],"ftueSteps":[],"questIds":[]}})", story[0]->id);
    ASSERT_EQ(Outcome(Results(raw.Batch(other, {Cheat("progress", "CHEAT__SET_PROGRESS", progress)})).at(0)),
              "SUCCESS");

    const auto present = AnswerOf<ListCoPresenceResponseDto>(Ask(raw, login, "LIST_CO_PRESENCE", "{}"));
    const auto shown = [&](const std::string& userId) {
        return std::ranges::any_of(present.content,
                                   [&](const BasicPlayerInfoDto& info) { return info.userId == userId; });
    };
    EXPECT_TRUE(shown(other.userId));
    EXPECT_FALSE(shown(login.userId));
    EXPECT_GT(present.content.size(), 1U) << "bots stand on the map too";
    for (const BasicPlayerInfoDto& info : present.content) {
        // Looks up by id the last location that each one shown has completed. One outside the
        // story fails here, before its index is used.
        const auto place = std::ranges::find(story, info.lastCompletedLocation, &LocationConfig::id);
        ASSERT_NE(place, story.end()) << info.userId;
        // An index of at most 2 means one of the story's first three locations, for real players
        // and bots alike.
        EXPECT_LE(place - story.begin(), 2) << "a new player sees those at the start of the story";
    }
}

}  // namespace
}  // namespace grix
