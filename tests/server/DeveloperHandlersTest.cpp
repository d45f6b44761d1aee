/*
 * Talks to a local back end over HTTP to check its developer side: cheats sent as game events,
 * admin routes that read, replace and save player states, and the routes that take bug reports.
 * Tests on the fixture share one client and one logged-in player; they write a state through the
 * admin route, act on it, and read it back through the ordinary state. Tests that need other
 * server options start their own server on a temporary folder. A refused cheat shows as an outcome
 * inside a batch answered with 200, while the admin and bug-report routes refuse with an HTTP
 * status, so the two are checked differently.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "messages/responses/DeveloperResponses.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "messages/state/ProgressPlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "sdk/web/Base64.h"
#include "server/BugReports.h"
#include "server/HandlerTest.h"
#include "server/ServerDatabase.h"
#include "services/AdminService.h"

namespace grix {
namespace {

using namespace servertest;

// The fixture's server answers this header with 200. A server that allows no cheats refuses the
// same header with 403, so the header alone does not open the admin routes.
const httplib::Headers kAdmin{{"Authorization", "Basic test-admin-key"}};

/// The developers' cheats and admin routes, on a back end started for development.
class DeveloperRoutes : public HandlerTest {
protected:
    /// The player's stored state replaced by the given one, through the admin route.
    void SetState(const Login& who, const PlayerStateDto& player) {
        // The state travels as a string member that itself holds JSON, so it is serialized twice:
        // once by ToJson(player) and once more as part of the request.
        const SetPlayerStateRequestDto request{.requestedUserId = who.userId, .playerState = ToJson(player)};
        const auto answer = raw.client.Post("/setPlayerState", kAdmin, ToJson(request), "application/json");
        // A failed ASSERT returns from this helper only. The failure is recorded, but the calling
        // test goes on to its next line.
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
    }

    /// The player state that the raw read gives: a text that holds JSON, whose first member is the state.
    std::string RawState(const Login& who) {
        const auto answer = raw.client.Get("/getHeroStateRaw/userId/" + who.userId, kAdmin);
        EXPECT_TRUE(answer);
        const auto read = FromJson<GetHeroStateResponseDto>(answer->body);
        // Two layers are undone here. The response member holds a JSON string literal, which is
        // read into plain text, and that text is an object whose first member is taken without
        // naming its key. The member stays text to the end, so a caller can compare it character
        // for character or send it on as it is.
        const auto data = FromJson<std::string>(read.eventResponseDataRaw.text);
        return FromJson<RawJson>(FromJson<OrderedMap<std::string, RawJson>>(data).begin()->second.text).text;
    }

    // Posts to one of the template routes with the admin key. The result is returned unjudged,
    // because callers expect refusals such as 400, 404 and 409 as well as 200.
    httplib::Result Templates(const std::string& operation, const std::string& body) {
        return raw.client.Post("/" + operation, kAdmin, body, "application/json");
    }
};

TEST(DeveloperRoutesWithoutCheats, EveryCheatAndAdminRouteIsRefused) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    // The only option changed, so the refusals below come from this switch. The fixture's server
    // allows cheats, which is why this test starts its own.
    options.allowCheats = false;
    LocalServer server(options);
    RawClient raw(server.Start());
    const Login login = raw.Register("secret");

    // The loop below knows only the types in this list, so a new cheat is covered here once its
    // type is added.
    const char* cheats[] = {
        "CHEAT__LIST_ALL_EXPERIMENTS",      "CHEAT__GET_SEGMENTATION_DATA",     "CHEAT__GET_GAME_CONFIG_STATE",
        "CHEAT__CREATE_FAKE_DATA",          "CHEAT__CREATE_SCHEDULED_OFFER",    "CHEAT__RESET_QUEST",
        "CHEAT__SET_QUEST_OBJECTIVE_STATE", "CHEAT__INSTANTIATE_QUEST",         "CHEAT__REMOVE_BUFF",
        "CHEAT__REMOVE_HERO_MIGRATION",     "CHEAT__REMOVE_UNIT_FROM_LINEUP_2", "CHEAT__CLEAR_RUNE_SLOT",
        "CHEAT__SET_HERO_SPELL_LEVEL",      "CHEAT__THROW_EXCEPTION",           "CHEAT__LIST_ALL_OFFERS",
        "CHEAT__DISCARD_CURRENT_OFFER",     "CHEAT__SET_PRODUCT_ID_FOR_OFFER",  "CHEAT__SET_HERO_LEVEL",
    };
    for (const char* type : cheats) {
        SCOPED_TRACE(type);
        // Each type is sent in both event forms. The prefixes keep the event ids apart, since a
        // resent event gets its stored answer and the second form might then not be judged by
        // itself.
        for (const GameEvent& event :
             {Cheat(std::string("cheat_") + type, type, "{}"), Plain(std::string("plain_") + type, type, "{}")}) {
            const auto answer = raw.Batch(login, {event});
            ASSERT_TRUE(answer);
            ASSERT_EQ(answer->status, 200) << "no cheat fails its batch either: " << answer->body;
            EXPECT_EQ(Outcome(Results(answer).at(0)), "not_allowed");
        }
    }

    // fmt turns the doubled braces into single ones, giving
    // {"userId":"...","playerTemplateId":"t"}. The one body goes to each POST route, even to
    // /setPlayerState, which takes other members: the expected 403 does not depend on what the
    // body holds.
    const std::string templateBody = fmt::format(R"({{"userId":"{}","playerTemplateId":"t"}})", login.userId);
    const struct {
        const char* method;
        std::string path;
    } routes[] = {
        {"GET", "/getHeroStateRaw/userId/" + login.userId},
        {"POST", "/setPlayerState"},
        {"POST", "/listPlayerTemplates"},
        {"POST", "/loadPlayerTemplate"},
        {"POST", "/savePlayerTemplate"},
        {"GET", "/deletePlayerTemplate/playerTemplateId/t"},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.path);
        // The method is a const char*, and == on two of those would compare addresses; making it a
        // std::string compares the text.
        const auto answer = std::string(route.method) == "GET"
                                ? raw.client.Get(route.path, kAdmin)
                                : raw.client.Post(route.path, kAdmin, templateBody, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 403) << "even with the admin key";
    }
}

// A wrong key and a missing one both give 401, on a GET as on a POST. This differs from the 403 of
// a server without cheats, where even the right key does not help.
TEST_F(DeveloperRoutes, TheAdminRoutesAskForTheAdminKey) {
    const httplib::Headers wrong{{"Authorization", "Basic not-the-key"}};
    EXPECT_EQ(raw.client.Get("/getHeroStateRaw/userId/" + login.userId, wrong)->status, 401);
    EXPECT_EQ(raw.client.Get("/getHeroStateRaw/userId/" + login.userId)->status, 401);
    EXPECT_EQ(raw.client.Post("/listPlayerTemplates", "{}", "application/json")->status, 401);
    // The same path with the right key succeeds, so the refusals above are due to the key and not
    // to the path or the player.
    EXPECT_EQ(raw.client.Get("/getHeroStateRaw/userId/" + login.userId, kAdmin)->status, 200);
}

// What a developer copies from one player to another arrives as it left, escaped text included.
TEST_F(DeveloperRoutes, ARawStateCopiedToAnotherPlayerArrivesUnchanged) {
    PlayerStateDto player = raw.State(login);
    // Quotes, backslashes and braces are what nested JSON can garble. A quote in the name is \" in
    // the state's text and \\\" once that text is a string member of the request, and each reader
    // has to undo exactly one layer.
    player.hero->name = R"(Ann "the \brave" {of} \"Oskavel\")";
    player.hero->level = 7;
    SetState(login, player);
    const Login other = raw.Register("other-secret");

    // The text is handed on as it was read, without going through a DTO, so the test covers the
    // raw read and the write as a pair.
    const std::string copied = RawState(login);
    const SetPlayerStateRequestDto request{.requestedUserId = other.userId, .playerState = copied};
    ASSERT_EQ(raw.client.Post("/setPlayerState", kAdmin, ToJson(request), "application/json")->status, 200);

    const HeroPlayerStateDto hero = *raw.State(other).hero;
    EXPECT_EQ(hero.name, player.hero->name);
    EXPECT_EQ(hero.level, 7);
    // Stricter than comparing fields: the whole text has to match, including the order of members
    // and the escaping.
    EXPECT_EQ(RawState(other), copied);

    // The request itself is well-formed JSON; only the state inside it breaks off after "hero":.
    // The 400 therefore shows that the inner text is read before anything is stored.
    const SetPlayerStateRequestDto broken{.requestedUserId = other.userId, .playerState = R"({"hero":)"};
    EXPECT_EQ(raw.client.Post("/setPlayerState", kAdmin, ToJson(broken), "application/json")->status, 400);
    EXPECT_EQ(raw.State(other).hero->name, player.hero->name) << "a broken state changes nothing";
}

TEST_F(DeveloperRoutes, APlayerTemplateIsSavedListedLoadedBackAndDeleted) {
    PlayerStateDto player = raw.State(login);
    player.hero->level = 35;
    SetState(login, player);
    // Both calls save the same id and description, so that only the overwrite flag decides between
    // 200 and 409.
    const auto save = [&](bool overwrite) {
        return Templates("savePlayerTemplate", ToJson(SavePlayerTemplateRequestDto{.userId = login.userId,
                                                                                   .playerTemplateId = "level_35",
                                                                                   .description = "Hero at 35",
                                                                                   .overwrite = overwrite}));
    };
    ASSERT_EQ(save(false)->status, 200);
    EXPECT_EQ(save(false)->status, 409) << "not over a template without overwrite";
    EXPECT_EQ(save(true)->status, 200);
    // The delete route takes the id as the last segment of its path, where "a/b" would make two
    // segments. Such an id is refused with 400 when it is saved.
    EXPECT_EQ(Templates("savePlayerTemplate",
                        ToJson(SavePlayerTemplateRequestDto{.userId = login.userId, .playerTemplateId = "a/b"}))
                  ->status,
              400);

    const auto listed = FromJson<ListPlayerTemplatesResponseDto>(
        Templates("listPlayerTemplates", ToJson(ListPlayerTemplateRequestDto{.userId = login.userId}))->body);
    // Two saves under one id succeeded, yet one entry is listed: overwriting replaces the template
    // instead of adding another.
    ASSERT_EQ(listed.playerTemplates.size(), 1u);
    EXPECT_EQ(listed.playerTemplates[0].playerTemplateId, "level_35");
    EXPECT_EQ(listed.playerTemplates[0].description, "Hero at 35");
    EXPECT_EQ(listed.playerTemplates[0].hero.level, 35);
    EXPECT_FALSE(listed.playerTemplates[0].lastUpdatedOn.empty());

    // The reset moves the hero away from level 35, so that the load further down has something to
    // restore. It also shows that a template outlives a reset of the player it was saved from.
    ASSERT_EQ(OutcomeOf(Cheat("reset", "CHEAT__RESET_ALL", "{}")), "SUCCESS");
    ASSERT_NE(Hero().level, 35);
    const auto load = [&](const std::string& id) {
        return Templates("loadPlayerTemplate",
                         ToJson(LoadPlayerTemplateRequestDto{.userId = login.userId, .playerTemplateId = id}));
    };
    EXPECT_EQ(load("nothing")->status, 404);
    ASSERT_EQ(load("level_35")->status, 200);
    EXPECT_EQ(Hero().level, 35);

    // Deleting is a GET with the id in the path. The second delete and the load after it give 404,
    // as for an id that was not saved.
    EXPECT_EQ(raw.client.Get("/deletePlayerTemplate/playerTemplateId/level_35", kAdmin)->status, 200);
    EXPECT_EQ(raw.client.Get("/deletePlayerTemplate/playerTemplateId/level_35", kAdmin)->status, 404);
    EXPECT_EQ(load("level_35")->status, 404);
}

// One state is prepared for all the cheats, and each thing to be removed has a neighbour that has
// to stay: another buff, two more rune slots, the GREEN unit. A cheat that removes too much fails
// on the neighbour.
TEST_F(DeveloperRoutes, SingleCheatsChangeTheOnePartOfTheRecordTheyName) {
    PlayerStateDto player = raw.State(login);
    player.hero->buffs->buffs = {{.buffId = "buff_pvp_position_1"}, {.buffId = "buff_other"}};
    // The list holds the numbers of the filled slots. Clearing slot 1 takes that number out and
    // leaves {0, 2}; the other slots are not renumbered.
    player.hero->units->units = {{.unitId = "unit_fox", .rank = 3, .filledRuneSlots = {0, 1, 2}}};
    player.hero->progress->gameModes->gameModeLineups->insert_or_assign(
        "Campaign", LineupDto{.unitLineup = UnitLineupDto{.RED = "unit_fox", .GREEN = "unit_frog"}});
    SetState(login, player);

    EXPECT_EQ(OutcomeOf(Cheat("buff", "CHEAT__REMOVE_BUFF", R"({"buffId":"buff_pvp_position_1"})")), "SUCCESS");
    // The same request under a new event id finds no such buff any more, and is refused instead of
    // succeeding without effect.
    EXPECT_EQ(OutcomeOf(Cheat("no_buff", "CHEAT__REMOVE_BUFF", R"({"buffId":"buff_pvp_position_1"})")), "not_allowed");
    EXPECT_EQ(OutcomeOf(Cheat("rune", "CHEAT__CLEAR_RUNE_SLOT", R"({"unitId":"unit_fox","runeSlotPosition":1})")),
              "SUCCESS");
    EXPECT_EQ(OutcomeOf(Cheat("lineup", "CHEAT__REMOVE_UNIT_FROM_LINEUP_2",
                              R"({"unitElement":"RED","gameMode":"Campaign"})")),
              "SUCCESS");
    EXPECT_EQ(
        OutcomeOf(Cheat("no_lineup", "CHEAT__REMOVE_UNIT_FROM_LINEUP_2", R"({"unitElement":"RED","gameMode":"Pvp"})")),
        "not_allowed");

    // Kept in a local because the lineup reference below points into it.
    const HeroPlayerStateDto hero = Hero();
    ASSERT_EQ(hero.buffs->buffs.size(), 1u);
    EXPECT_EQ(hero.buffs->buffs[0].buffId, "buff_other");
    EXPECT_EQ(hero.units->units.at(0).filledRuneSlots, (std::vector<int>{0, 2}));
    const LineupDto& lineup = *hero.progress->gameModes->gameModeLineups->Find("Campaign");
    EXPECT_EQ(lineup.unitLineup->RED, "");
    EXPECT_EQ(lineup.unitLineup->GREEN, "unit_frog");
}

TEST_F(DeveloperRoutes, ListsAnswerWhatThePlayerHolds) {
    ASSERT_EQ(OutcomeOf(Cheat("assign", "ASSIGN_TO_EXPERIMENT_GROUP", R"({"experimentId":"exp_map","groupIndex":2})")),
              "SUCCESS");
    const auto experiments = FromJson<GetAllExperimentsResponseDto>(
        Send(Cheat("experiments", "CHEAT__LIST_ALL_EXPERIMENTS", "{}")).eventResponseData.text);
    ASSERT_EQ(experiments.experiments.size(), 1u);
    EXPECT_EQ(experiments.experiments[0].experimentId, "exp_map");
    // Groups are counted from 0, so index 2 needs three of them: 0, 1 and 2.
    EXPECT_EQ(experiments.experiments[0].experimentGroups.size(), 3u) << "enough to hold the player's group";

    const auto segments = FromJson<GetSegmentationDataResponseDto>(
        Send(Cheat("segments", "CHEAT__GET_SEGMENTATION_DATA", "{}")).eventResponseData.text);
    // The vectors are compared element by element, so the order of the segments matters too.
    EXPECT_EQ(segments.segmentIds, (std::vector<std::string>{"non_payer", "level_1_10"}));

    const auto config = FromJson<GetGameConfigStateResponseDto>(
        Send(Cheat("config", "CHEAT__GET_GAME_CONFIG_STATE", "{}")).eventResponseData.text);
    ASSERT_TRUE(config.gameConfigState.has_value());
    // Compared with the player's own state and not with a literal, so a new config version does
    // not break the test.
    EXPECT_EQ(config.gameConfigState->gameConfigVersion, raw.State(login).hero->gameConfigState->gameConfigVersion);

    const EventResultDto fake = Send(Cheat("fake", "CHEAT__CREATE_FAKE_DATA", R"({"input":"abc","outputSize":2048})"));
    // The output is wrapped in other text, so the test looks for a run of 2048 letters inside it;
    // a shorter output would not contain one.
    EXPECT_NE(fake.eventResponseData.text.find(std::string(2048, 'o')), std::string::npos);
}

TEST_F(DeveloperRoutes, QuestCheatsResetSetAndGiveQuests) {
    ASSERT_EQ(OutcomeOf(Cheat("give", "CHEAT__INSTANTIATE_QUEST", R"({"questConfigId":"quest_daily_play"})")),
              "SUCCESS");
    // Asks for the hero anew at each call and returns the list by value, so each check sees the
    // state after the latest cheat.
    const auto quests = [&] { return Hero().quests->quests; };
    ASSERT_EQ(std::ranges::count(quests(), "quest_daily_play", &QuestPlayerStateDto::questId), 1);

    // Index 0 is the quest's first objective, and val lands in its playedLocations. Index 9, tried
    // below, lies past the quest's objectives and is a bad request.
    const EventResultDto set = Send(Cheat("set", "CHEAT__SET_QUEST_OBJECTIVE_STATE",
                                          R"({"questId":"quest_daily_play","questObjectiveIndex":0,"val":2})"));
    ASSERT_EQ(Outcome(set), "SUCCESS");
    const auto objective = FromJson<CheatSetQuestObjectiveStateResponseDto>(set.eventResponseData.text).objective;
    ASSERT_TRUE(objective.has_value());
    EXPECT_EQ(objective->playedLocations, 2);
    EXPECT_EQ(OutcomeOf(Cheat("past", "CHEAT__SET_QUEST_OBJECTIVE_STATE",
                              R"({"questId":"quest_daily_play","questObjectiveIndex":9,"val":2})")),
              "bad_request");

    ASSERT_EQ(OutcomeOf(Cheat("reset", "CHEAT__RESET_QUEST", R"({"questId":"quest_daily_play"})")), "SUCCESS");
    EXPECT_EQ(std::ranges::count(quests(), "quest_daily_play", &QuestPlayerStateDto::questId), 0);
    // The first reset took the quest from the player, so there is nothing left to reset.
    EXPECT_EQ(OutcomeOf(Cheat("again", "CHEAT__RESET_QUEST", R"({"questId":"quest_daily_play"})")), "not_allowed");
}

TEST_F(DeveloperRoutes, AScheduledOfferIsThePlayersForItsTime) {
    // The %s marks are filled by the lambda below, not by a printf. It replaces the first mark it
    // finds with the id, after which the next search finds the mark for the end time; an id must
    // therefore not contain %s itself.
    const std::string product = R"({"productId":"%s","startTime":"1000","endTime":"%s","showPopup":true})";
    const auto offer = [&](const std::string& id, const std::string& end) {
        std::string text = product;
        text.replace(text.find("%s"), 2, id);
        text.replace(text.find("%s"), 2, end);
        return text;
    };
    EXPECT_EQ(OutcomeOf(Plain("none", "CHEAT__CREATE_SCHEDULED_OFFER", offer("no_product", "2000"))), "bad_request");
    // The start is fixed at 1000, so an end of 500 lies before it, and the offer is refused
    // although the product exists.
    EXPECT_EQ(OutcomeOf(Plain("backwards", "CHEAT__CREATE_SCHEDULED_OFFER", offer("product_ad_gold", "500"))),
              "bad_request");
    ASSERT_EQ(OutcomeOf(Plain("scheduled", "CHEAT__CREATE_SCHEDULED_OFFER", offer("product_ad_gold", "2000"))),
              "SUCCESS");
    // Scheduling the same product again succeeds and moves its end from 2000 to 3000; the player
    // still has a single offer for it.
    ASSERT_EQ(OutcomeOf(Plain("again", "CHEAT__CREATE_SCHEDULED_OFFER", offer("product_ad_gold", "3000"))), "SUCCESS");

    const HeroPlayerStateDto hero = Hero();
    const auto& offers = hero.products->dynamicProducts;
    ASSERT_EQ(std::ranges::count(offers, "product_ad_gold", &DynamicProductDto::productId), 1) << "the later replaces";
    const auto scheduled = std::ranges::find(offers, "product_ad_gold", &DynamicProductDto::productId);
    EXPECT_EQ(scheduled->product->activeTimeSlot->start, "1000");
    EXPECT_EQ(scheduled->product->activeTimeSlot->end, "3000");
    EXPECT_EQ(scheduled->product->triggerType, "Instant");
}

// The level cheat comes first and would succeed by itself. The hero's unchanged level at the end
// therefore shows that a later failure also undoes the events before it.
TEST_F(DeveloperRoutes, TheExceptionCheatFailsItsWholeBatch) {
    const auto answer =
        raw.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":9})"),
                          Plain("throw", "CHEAT__THROW_EXCEPTION", R"({"data":"iii","outputSize":300})")});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    EXPECT_EQ(FromJson<ErrorResponse>(answer->body).errorCode, "server_exception");
    EXPECT_NE(answer->body.find(std::string(300, 'x')), std::string::npos);
    EXPECT_NE(Hero().level, 9) << "nothing of the batch is applied";
}

TEST(BugReportRoutes, AReportWithItsAttachmentsIsKeptAndListed) {
    TempFolder folder;
    LocalServer::Options options = TestOptions(folder);
    options.bugTrackerUser = "tester";
    options.bugTrackerToken = "token";
    {
        // The block destroys the server before the test opens the same database file, so the cards
        // read below come from what was kept on disk.
        LocalServer server(options);
        httplib::Client client("127.0.0.1", server.Start());
        const httplib::Headers reporter{{"Authorization", "Basic " + Base64::Encode("tester:token")},
                                        {"organizationId", "grix"}};
        // Inside a raw string, \n stays a backslash and an n, which JSON reads as a line break.
        // The description thus has two lines, and the listing at the end shows the second as "  |
        // Severity: MAJOR".
        const std::string card =
            R"({"name":"Map freezes","widgetCommonId":"board","columnId":"inbox",)"
            R"("detailedDescription":"Reporter: Ann\nSeverity: MAJOR","tags":["From Device","Bug"]})";

        // A request with no credentials and one with a wrong token are both refused. The single
        // card found later shows that neither left a report behind.
        EXPECT_EQ(client.Post("/api/v1/cards/", card, "application/json")->status, 401);
        EXPECT_EQ(client
                      .Post("/api/v1/cards/", {{"Authorization", "Basic " + Base64::Encode("tester:wrong")}}, card,
                            "application/json")
                      ->status,
                  401);
        const auto created = client.Post("/api/v1/cards/", reporter, card, "application/json");
        ASSERT_EQ(created->status, 200) << created->body;
        // The id is copied into a string of its own within this statement, because the parsed map
        // is a temporary that ends with it.
        const std::string cardId =
            FromJson<OrderedMap<std::string, std::string>>(created->body).Find("cardId")->c_str();
        // The length is given because the third byte is zero: without it the string would end
        // after two bytes, and the comparison at the end would say little about binary
        // attachments.
        const std::string picture("\xFF\xD8\x00\x01jpeg", 8);
        ASSERT_EQ(
            client
                .Post("/api/v1/cards/" + cardId + "/attachment?filename=screenshot.jpg", reporter, picture, "img/jpeg")
                ->status,
            200);
        ASSERT_EQ(client
                      .Post("/api/v1/cards/" + cardId + "/attachment?filename=debug-data-" + cardId + ".txt", reporter,
                            "Device id: 1", "text/plain")
                      ->status,
                  200);
        // An attachment needs an existing card; for an unknown id it is refused with 404.
        EXPECT_EQ(client.Post("/api/v1/cards/nothing/attachment?filename=a.txt", reporter, "x", "text/plain")->status,
                  404);
    }

    ServerDatabase database(folder.Path() / LocalServer::kDatabaseFile);
    const std::vector<BugReports::Card> cards = BugReports::List(database);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].name, "Map freezes");
    EXPECT_EQ(cards[0].tags, (std::vector<std::string>{"From Device", "Bug"}));
    ASSERT_EQ(cards[0].attachments.size(), 2u);
    EXPECT_EQ(cards[0].attachments[0].bytes, std::string("\xFF\xD8\x00\x01jpeg", 8)) << "byte for byte";
    EXPECT_EQ(cards[0].attachments[1].fileName, "debug-data-" + cards[0].cardId + ".txt");
    const std::string listed = BugReports::Describe(cards);
    EXPECT_NE(listed.find("Map freezes"), std::string::npos);
    EXPECT_NE(listed.find("  | Severity: MAJOR"), std::string::npos);
}

TEST(BugReportRoutes, ABackEndWithoutTrackerCredentialsTakesNoReport) {
    TempFolder folder;
    LocalServer server(TestOptions(folder));
    httplib::Client client("127.0.0.1", server.Start());
    // The header carries an empty user and an empty token. It must not pass as a match for
    // credentials that were not set, so the answer is 403 with a reason, not the 401 of wrong
    // credentials.
    const auto answer = client.Post("/api/v1/cards/", {{"Authorization", "Basic " + Base64::Encode(":")}},
                                    R"({"name":"x"})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 403);
    EXPECT_NE(answer->body.find("No bug-tracker credentials"), std::string::npos);
}

}  // namespace
}  // namespace grix
