/*
 * Drives PlayerProfileService together with the real event services, a test back end and a test
 * player. A name change is checked locally, sent as a player event, and written to the hero once
 * the answer is in, while a generated name is put in the game event queue instead. The list of
 * nearby players and the conversion of another player's profile are covered too. The client
 * connects only as it is stepped, so tests that need the back end first wait in Run for
 * IsConnected, and the others work offline.
 */
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "content/catalogue/Universe.h"
#include "core/engine/IRoutineStarter.h"
#include "engine/device/DeviceClock.h"
#include "messages/responses/ProfileResponses.h"
#include "progress/hero/HeroProgressionData.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/events/GameEventQueueProcesser.h"
#include "services/NameGenerator.h"
#include "services/PlayerEventService.h"
#include "services/PlayerProfileService.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/BuildSettings.h"
#include "support/TestLog.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {
namespace {

using Result = PlayerProfileService::SetPlayerDataResult;

class PlayerProfileServiceTest : public testing::Test {
protected:
    PlayerProfileServiceTest() {
        // The half-hour limit on co-presence requests is measured from this time.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        test.Bind();
    }

    // Steps both the API and the player events on each round before asking the condition. Retried
    // sends go out only as the event service is stepped, so waiting on the client alone could run
    // out of time.
    bool Run(const std::function<bool()>& condition) {
        return TestSdkClient::StepUntil([&] {
            client.Api().Update();
            playerEvents.Update();
            return condition();
        });
    }

    // Counts what reached the back end, not what was called, so a request the service held back
    // does not show up.
    int PlayerEventsOf(const std::string& type) const {
        const auto types = backEnd.PlayerEventTypes();
        return static_cast<int>(std::count(types.begin(), types.end(), type));
    }

    // Construction follows this order: the client needs the back end's URL, the sender and event
    // services need the client, and the profile service needs all of them.
    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    TestPlayer test;
    BuildSettings buildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService gameEvents{client.Api(),   sender, test.settings, buildSettings, RoutineStarter::Shared(),
                                serviceSettings};
    MultiConfigDataDto multiConfig;
    PlayerEventService playerEvents{client.Api(), client.PlayerEvents(), buildSettings, test.settings, multiConfig};
    Universe universe;
    PlayerProfileService service{client.Api(), test.player,   playerEvents, gameEvents,
                                 universe,     test.settings, test.content};
};

TEST_F(PlayerProfileServiceTest, NameLengthIsCheckedAfterTrimmingAndNothingIsSentForABadOne) {
    const struct {
        std::string name;
        Result result;
    } cases[] = {
        {"  abc  ", Result::ErrorToShort},
        {std::string(16, 'a'), Result::Ok},
        {std::string(17, 'a'), Result::ErrorToLong},
        {"\xC3\xA9t\xC3\xA9", Result::ErrorToShort},  // three characters in five bytes
        // What the back end would refuse, for the same reasons.
        {"Bad\x1b]0;x\x07Name", Result::ErrorUnshowable},
        {"Evil\u202EName", Result::ErrorUnshowable},
        {"\u200B\u200B\u200B\u200B\u200B", Result::ErrorUnshowable},
        {"Bo\u200Bbby", Result::ErrorUnshowable},
        {"Two\nLines", Result::ErrorUnshowable},
        // Of the basic Latin characters a name holds letters, digits and spaces: a name with others is refused
        // whole, never sent with them dropped.
        {"<i>Bjorn</i>", Result::ErrorCharacters},
        {"Ann.Lee", Result::ErrorCharacters},
        {"Zo\u00EB Lee 42", Result::Ok},
    };
    for (const auto& [name, result] : cases) {
        // Declared inside the loop so that a callback from one case cannot make the next one pass.
        bool called = false;
        EXPECT_EQ(service.SetPlayerData(name, "", [&](MaybeError) { called = true; }), result) << name;
        // Offline, an accepted name is answered "Not connected" at once; a refused one never calls back.
        EXPECT_EQ(called, result == Result::Ok) << name;
    }
}

TEST_F(PlayerProfileServiceTest, AChangeIsSentThenCountedAndSavedAndNoChangesLeftStopsTheNextName) {
    // Without a connection the change would be answered with an error at once and nothing would be
    // sent.
    ASSERT_TRUE(Run([&] { return client.Api().IsConnected(); }));
    // Leaves exactly one change, so the first rename uses up the allowance and the second meets
    // the limit.
    test.player.hero.numNameChanges = test.content.maxHeroNameChanges - 1;
    // A placeholder meaning no answer yet. Success arrives as an empty error, so starting from an
    // empty one would make the wait below end before anything was sent.
    MaybeError heard = Error("none", "");
    ASSERT_EQ(service.SetPlayerData(" Annabel ", "avatar2", [&](MaybeError error) { heard = error; }), Result::Ok);
    ASSERT_TRUE(Run([&] { return !heard || heard->ErrorCode() != "none"; }));
    EXPECT_EQ(heard, std::nullopt);
    // The spaces around the name were trimmed before it was sent and stored.
    EXPECT_EQ(test.player.hero.name, "Annabel");
    EXPECT_EQ(test.player.hero.avatar, "avatar2");
    EXPECT_EQ(service.GetNumHeroNameChangesLeft(), 0);
    EXPECT_EQ(service.GetMySocialUser().displayName, "Annabel");

    bool called = false;
    // Using up the changes is reported in two ways: by the result and by a callback without an
    // error, which has run before the call returns. Names refused for length or characters get no
    // callback.
    EXPECT_EQ(service.SetPlayerData("Bertrand", "avatar2",
                                    [&](MaybeError error) {
                                        EXPECT_FALSE(error);
                                        called = true;
                                    }),
              Result::ErrorTooManyChanges);
    EXPECT_TRUE(called);

    // The avatar alone may still change, and costs no name change.
    heard = Error("none", "");
    ASSERT_EQ(service.SetPlayerData("Annabel", "avatar3", [&](MaybeError error) { heard = error; }), Result::Ok);
    ASSERT_TRUE(Run([&] { return !heard || heard->ErrorCode() != "none"; }));
    EXPECT_EQ(test.player.hero.avatar, "avatar3");
    // Still the maximum and not one more, because the name was the same and only the avatar
    // differed.
    EXPECT_EQ(service.GetNumHeroNameChangesDone(), test.content.maxHeroNameChanges);
    // The first rename and the avatar change; the refused rename sent nothing.
    EXPECT_EQ(PlayerEventsOf("SET_PLAYER_DATA"), 2);
}

TEST_F(PlayerProfileServiceTest, ANewPlayerGetsAGeneratedNameThroughTheQueue) {
    ASSERT_TRUE(test.player.hero.name.empty());
    service.GivePlayerDefaultNameAndAvatarIfNeeded();
    // The first digit is not zero, so the number lies between 10000 and 99999. The name is in
    // place as soon as the call returns, without waiting for the back end.
    EXPECT_TRUE(std::regex_match(test.player.hero.name, std::regex("PLAYER[1-9][0-9]{4}"))) << test.player.hero.name;
    EXPECT_TRUE(test.player.hero.avatar.empty());
    const auto& queued = client.Api().GetGameEventQueueProcessor().QueuedEvents();
    // The client was not stepped, so the event is still in the queue and can be inspected.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].gameEventType, "SET_AUTO_GENERATED_PLAYER_DATA");

    // A copy, not a reference, since it is compared with the hero's name after the second call.
    // That call must find a name and neither change it nor queue another event.
    const std::string name = test.player.hero.name;
    service.GivePlayerDefaultNameAndAvatarIfNeeded();
    EXPECT_EQ(test.player.hero.name, name);
    EXPECT_EQ(client.Api().GetGameEventQueueProcessor().QueuedEvents().size(), 1u);
}

TEST_F(PlayerProfileServiceTest, CoPresenceIsAskedAtMostEveryHalfHourAndTheListAlwaysHoldsMe) {
    ASSERT_TRUE(Run([&] { return client.Api().IsConnected(); }));
    test.player.hero.name = "Annabel";
    service.UpdatePlayers();
    // The local player is listed right after the call, before any answer can have come.
    ASSERT_EQ(service.GetPlayers().size(), 1u);
    EXPECT_TRUE(service.GetPlayers()[0].socialUser.me);
    ASSERT_TRUE(Run([&] { return PlayerEventsOf("LIST_CO_PRESENCE") == 1; }));
    // The count above rises when the request reaches the back end; this extra second lets the
    // answer come back and be handled, and the list must still hold the player just once.
    TestSdkClient::StepSeconds(1);
    ASSERT_EQ(service.GetPlayers().size(), 1u);
    EXPECT_EQ(service.GetPlayers()[0].socialUser.displayName, "Annabel");

    // Ten minutes after the first request is too soon, 31 minutes is not, so of these two calls
    // only the second may send and the total becomes 2.
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 10, 0));
    service.UpdatePlayers();
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 31, 0));
    service.UpdatePlayers();
    ASSERT_TRUE(Run([&] { return PlayerEventsOf("LIST_CO_PRESENCE") == 2; }));
}

TEST_F(PlayerProfileServiceTest, AnotherPlayersProfileIsReadFromTheAnswer) {
    const auto response = FromJson<PlayerInfoResponseDto>(
        R"({"heroInfo":{"level":12,"displayName":"Cleo","avatar":"a4","guildId":"g9",)"
        R"("progressInfo":{"lastCompletedLocation":"loc3","pvpRating":1500,"pvpTitleId":"gold"},)"
        R"("equipment":{"totalEquipmentLevel":7}},"guildInfo":{"name":"Owls","icon":"owl","countryCode":"DE"}})");
    // The user id is not part of the answer, so the caller passes in the one it asked for.
    const ExtendedPlayerProfile profile = service.ToExtendedPlayerInfo(response, "u9");
    EXPECT_EQ(profile.userId, "u9");
    EXPECT_EQ(profile.level, 12);
    EXPECT_EQ(profile.equipmentLevel, 7);
    EXPECT_EQ(profile.displayName, "Cleo");
    EXPECT_EQ(profile.avatar, "a4");
    EXPECT_EQ(profile.pvpRating, 1500);
    EXPECT_EQ(profile.pvpTitleId, "gold");
    EXPECT_EQ(profile.lastCompletedLocationId, "loc3");
    EXPECT_EQ(profile.guildId, "g9");
    EXPECT_EQ(profile.guildName, "Owls");
    EXPECT_EQ(profile.guildIcon, "owl");
    EXPECT_EQ(profile.guildCountryCode, "DE");

    // An answer with no sections at all must still convert: optional fields stay empty and plain
    // strings become empty strings.
    const ExtendedPlayerProfile bare = service.ToExtendedPlayerInfo(FromJson<PlayerInfoResponseDto>("{}"), "u1");
    EXPECT_FALSE(bare.pvpRating);
    EXPECT_FALSE(bare.guildCountryCode);
    EXPECT_EQ(bare.guildName, "");
}

}  // namespace
}  // namespace grix
