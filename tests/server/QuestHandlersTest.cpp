#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/settings/StandardRecords.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/responses/QuestResponses.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "server/HandlerTest.h"
#include "server/ReportedBattles.h"
#include "services/AdminService.h"

namespace grix {
namespace {

using namespace servertest;

class QuestHandlersTest : public HandlerTest {};

TEST_F(QuestHandlersTest, AQuestCountsTheBattlesPlayedAndPaysOnceWhenDone) {
    const auto play = [&](int round) {
        const std::string id = fmt::format("r{}", round);
        ASSERT_EQ(Outcome(Send(Plain("start-" + id, "START_LOCATION_3",
                                     fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", id)))),
                  "SUCCESS");
        ASSERT_EQ(Outcome(Send(Plain("complete-" + id, "COMPLETE_LOCATION_3",
                                     fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", id)))),
                  "SUCCESS");
    };
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");

    EXPECT_EQ(Outcome(Send(Plain("unknown", "START_QUESTS", R"({"questIds":["quest_nothing"]})"))), "bad_request");
    EXPECT_EQ(Outcome(Send(Plain("locked", "START_QUESTS", R"({"questIds":["quest_daily_raid"]})"))), "locked");
    const EventResultDto started = Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_play"]})"));
    ASSERT_EQ(Outcome(started), "SUCCESS");
    const auto quests = FromJson<StartQuestsResponseDto>(started.eventResponseData.text).quests;
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].questStatus, "ACTIVE");
    EXPECT_EQ(quests[0].objectives.at(0).type, "PlayLocations");
    EXPECT_FALSE(quests[0].endsOn.empty());

    const std::string claim = R"({"questId":"quest_daily_play"})";
    EXPECT_EQ(Outcome(Send(Plain("early", "CLAIM_QUEST_2", claim))), "not_allowed");
    for (int round = 0; round < 5; ++round) {
        play(round);
    }
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).objectives.at(0).playedLocations, 5);

    const EventResultDto claimed = Send(Plain("claim", "CLAIM_QUEST_2", claim));
    ASSERT_EQ(Outcome(claimed), "SUCCESS");
    const auto answer = FromJson<ClaimQuestResponseDto>(claimed.eventResponseData.text);
    ASSERT_TRUE(answer.rewardResult.has_value());
    EXPECT_FALSE(answer.rewardResult->otherItems.empty());
    EXPECT_EQ(Outcome(Send(Plain("claim-again", "CLAIM_QUEST_2", claim))), "not_allowed");
    const QuestPlayerStateDto stored = raw.State(login).hero->quests->quests.at(0);
    EXPECT_EQ(stored.questStatus, "CLAIMED");
    EXPECT_EQ(stored.timesClaimed, 1);
    ASSERT_EQ(Outcome(Send(Plain("same-day", "START_QUESTS", R"({"questIds":["quest_daily_play"]})"))), "SUCCESS");
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).questStatus, "CLAIMED");

    // The next day brings the daily quest again, counted from nothing; its claims count over every day, which is
    // how the client knows that a tutorial's quest was claimed once.
    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    ASSERT_EQ(Outcome(Send(Plain("next-day", "START_QUESTS", R"({"questIds":["quest_daily_play"]})"))), "SUCCESS");
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).questStatus, "ACTIVE");
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).objectives.at(0).playedLocations, 0);
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).timesClaimed, 1);
}

// The first world's story quest, "Free the Misty Fjords", gives a chest that holds 50 gems: its row shows the chest
// and the gems in it, and the claim pays those gems once, not the chest's and a second 50 beside it.
TEST_F(QuestHandlersTest, TheFirstWorldsStoryQuestPaysTheGemsInItsChestOnce) {
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    const std::string claim = R"({"questId":"quest_story_world1"})";
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_story_world1"]})"))), "SUCCESS");
    EXPECT_EQ(Outcome(Send(Plain("early", "CLAIM_QUEST_2", claim))), "not_allowed");
    for (int place = 1; place <= 6; ++place) {
        const std::string round =
            fmt::format(R"({{"locationId":"world1_ms_00{}0","gameRoundId":"r{}"}})", place, place);
        ASSERT_EQ(Outcome(Send(Plain(fmt::format("start-{}", place), "START_LOCATION_3", round))), "SUCCESS") << place;
        ASSERT_EQ(Outcome(Send(Plain(fmt::format("complete-{}", place), "COMPLETE_LOCATION_3", round))), "SUCCESS")
            << place;
    }

    const int gems = Held(Hero(), "currency_diamonds");
    const EventResultDto claimed = Send(Plain("claim", "CLAIM_QUEST_2", claim));
    ASSERT_EQ(Outcome(claimed), "SUCCESS");
    const auto answer = FromJson<ClaimQuestResponseDto>(claimed.eventResponseData.text);
    ASSERT_TRUE(answer.rewardResult.has_value());
    EXPECT_FALSE(answer.rewardResult->chests.empty()) << "the reward is a chest";
    int shown = 0;
    for (const ItemAmountDto& item : answer.rewardResult->chestItems) {
        shown += item.itemId == "currency_diamonds" ? item.amount : 0;
    }
    for (const ItemAmountDto& item : answer.rewardResult->otherItems) {
        shown += item.itemId == "currency_diamonds" ? item.amount : 0;
    }
    EXPECT_EQ(shown, 50) << "the gems of the chest, told once";
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems + 50) << "and paid once";
    EXPECT_EQ(Outcome(Send(Plain("claim-again", "CLAIM_QUEST_2", claim))), "not_allowed");
    EXPECT_EQ(Held(Hero(), "currency_diamonds"), gems + 50);
}

TEST_F(QuestHandlersTest, ADailyQuestLeftUnfinishedAtTheEndOfItsDayStartsAnewInTheNext) {
    const auto play = [&](const std::string& id) {
        ASSERT_EQ(Outcome(Send(Plain("start-" + id, "START_LOCATION_3",
                                     fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", id)))),
                  "SUCCESS");
        ASSERT_EQ(Outcome(Send(Plain("complete-" + id, "COMPLETE_LOCATION_3",
                                     fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", id)))),
                  "SUCCESS");
    };
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_play"]})"))), "SUCCESS");
    play("a");
    play("b");
    const QuestPlayerStateDto yesterday = raw.State(login).hero->quests->quests.at(0);
    ASSERT_EQ(yesterday.objectives.at(0).playedLocations, 2);

    // The client starts the quest once and goes on counting; its claim of the old run would be refused for good.
    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    play("c");
    const QuestPlayerStateDto today = raw.State(login).hero->quests->quests.at(0);
    EXPECT_EQ(today.questStatus, "ACTIVE");
    EXPECT_GT(std::stoll(today.endsOn), std::stoll(yesterday.endsOn)) << "the run of the new day";
    EXPECT_EQ(today.objectives.at(0).playedLocations, 1) << "counted from nothing";
    EXPECT_EQ(today.timesClaimed, yesterday.timesClaimed);
}

TEST_F(QuestHandlersTest, ACollectionObjectiveCountsTheOwnedUnitsThatMeetItsRequirements) {
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_story_collect"]})"))), "SUCCESS");
    const std::string claim = R"({"questId":"quest_story_collect"})";
    EXPECT_EQ(Outcome(Send(Plain("early", "CLAIM_QUEST_2", claim))), "not_allowed");

    // One unit of each of three elements meets all three requirements: one, two and three creatures.
    ASSERT_EQ(Outcome(Send(Cheat("units", "CHEAT__UNLOCK_UNITS",
                                 R"({"unitIds":["unit_nisse","unit_beaver_warrior","unit_landwight"]})"))),
              "SUCCESS");
    const EventResultDto claimed = Send(Plain("claim", "CLAIM_QUEST_2", claim));
    ASSERT_EQ(Outcome(claimed), "SUCCESS");
    EXPECT_TRUE(FromJson<ClaimQuestResponseDto>(claimed.eventResponseData.text).rewardResult.has_value());
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).questStatus, "CLAIMED");
}

TEST_F(QuestHandlersTest, ItemsGivenByACheatCountForTheQuestsAsOnTheClient) {
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_gold"]})"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":70})"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Cheat("more", "CHEAT__GIVE_ITEMS", R"({"items":[{"itemId":"currency_gold","amount":5}]})"))),
              "SUCCESS");
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).objectives.at(0).obtainedItems.at("currency_gold"), 75);
}

// The client's quest record counts up to the objective's target and no further; so does the back end, or the next
// synchronisation would tell the client another count than its own.
TEST_F(QuestHandlersTest, ALostBattleCountsAsPlayedButOneGivenUpOrEndedUnplayedDoesNotAsOnTheClient) {
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_play"]})"))), "SUCCESS");
    struct Case {
        const char* name;
        const char* report;
        int played;
    };
    // The client's report of a defeat, of a battle left from its menu, and of one that a kill of the game cut short.
    const Case cases[] = {
        {"lost", R"(,"levelPlayData":{"levelId":"world1_ms_0010_1","levelEndReason":"LOSE"})", 1},
        {"given up", R"(,"levelPlayData":{"levelId":"world1_ms_0010_1","levelEndReason":"QUIT"})", 1},
        {"cut short", R"(,"levelPlayData":{"levelId":"","levelEndReason":"LOSE"})", 1},
    };
    for (const Case& test : cases) {
        const std::string id = test.name;
        const std::string round = fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}")", id);
        ASSERT_EQ(Outcome(Send(Plain("start-" + id, "START_LOCATION_3", round + "}"))), "SUCCESS") << test.name;
        ASSERT_EQ(Outcome(Send(Plain("fail-" + id, "FAIL_LOCATION", round + test.report + "}"))), "SUCCESS")
            << test.name;
        EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).objectives.at(0).playedLocations, test.played)
            << test.name;
    }
}

TEST_F(QuestHandlersTest, AnObjectiveCountsUpToItsTargetAsOnTheClient) {
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_gold"]})"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Cheat("gold", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":990})"))),
              "SUCCESS");
    ASSERT_EQ(Outcome(Send(Cheat("gift", "CHEAT__ADD_GIFT", R"({"items":[{"itemId":"currency_gold","amount":70}]})"))),
              "SUCCESS");
    const std::string giftId = raw.State(login).hero->inbox->items.at(0).inboxItemId;
    ASSERT_EQ(Outcome(Send(Plain("claim-gift", "CLAIM_INBOX_ITEM",
                                 fmt::format(R"({{"claims":[{{"inboxItemId":"{}"}}]}})", giftId)))),
              "SUCCESS");
    ASSERT_EQ(Outcome(Send(Cheat("more", "CHEAT__GIVE_ITEM", R"({"itemId":"currency_gold","amount":5})"))), "SUCCESS");
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).objectives.at(0).obtainedItems.at("currency_gold"), 1000);
}

// Every objective of the state names its type, which tells the device which counter to read: a referral reward's
// objective, which the device judges from the referred players' completions, too. A quest kept before its kind had a
// name is named from its config as the state is served.
TEST_F(QuestHandlersTest, EveryObjectiveOfTheStateNamesItsTypeAndOneKeptWithoutItIsNamed) {
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS",
                                 R"({"questIds":["quest_daily_play","quest_referral_reward_world1"]})"))),
              "SUCCESS");
    const auto typeOf = [](const PlayerStateDto& player, const std::string& questId) {
        for (const QuestPlayerStateDto& quest : player.hero->quests->quests) {
            if (quest.questId == questId && !quest.objectives.empty()) {
                return quest.objectives.front().type;
            }
        }
        return std::string("(no objective)");
    };
    PlayerStateDto player = raw.State(login);
    EXPECT_EQ(typeOf(player, "quest_referral_reward_world1"), "OtherPlayers");
    EXPECT_EQ(typeOf(player, "quest_daily_play"), "PlayLocations");

    for (QuestPlayerStateDto& quest : player.hero->quests->quests) {
        for (QuestObjectivePlayerStateDto& objective : quest.objectives) {
            objective.type.clear();
        }
    }
    SetPlayerStateRequestDto request{.requestedUserId = login.userId, .playerState = ToJson(player)};
    const auto written = raw.client.Post("/setPlayerState", {{"Authorization", "Basic test-admin-key"}},
                                         ToJson(request), "application/json");
    ASSERT_TRUE(written);
    ASSERT_EQ(written->status, 200) << written->body;

    const PlayerStateDto served = raw.State(login);
    EXPECT_EQ(typeOf(served, "quest_referral_reward_world1"), "OtherPlayers");
    EXPECT_EQ(typeOf(served, "quest_daily_play"), "PlayLocations");
}

/// The events of a battle's report that cast the spells, one after another.
std::string Casting(const std::vector<std::string>& spells) {
    std::string events;
    for (const std::string& spell : spells) {
        events += fmt::format("{};0;{};0|", static_cast<int>(InGameEventType::SpellEvent), spell);
    }
    return events;
}

// The daily spell quest counts the casts of its spell that the battles' reports carry, won or lost, as the device
// counts them, and is paid once they reach its target; so is the daily quest of every daily quest.
TEST_F(QuestHandlersTest, TheSpellsCastInBattleCountForTheSpellQuestWhichIsThenPaid) {
    const std::string sunspear = "item_spell_sunspear";
    const std::string moonshield = "item_spell_moonshield";
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_spells"]})"))), "SUCCESS");
    // The start gives a charge of each, and a hero holds three of the Sunspear at most.
    ASSERT_EQ(Outcome(Send(Cheat("charges", "CHEAT__GIVE_ITEM", R"({"itemId":"item_spell_sunspear","amount":2})"))),
              "SUCCESS");
    const auto play = [&](const std::string& round, const std::string& end, const std::vector<std::string>& spells) {
        ASSERT_EQ(Outcome(Send(Plain("start-" + round, "START_LOCATION_3",
                                     fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", round)))),
                  "SUCCESS");
        const bool won = end == "COMPLETE_LOCATION_3";
        ASSERT_EQ(Outcome(Send(Plain(round, end,
                                     CampaignEnd(*PackagedContent(), raw.State(login), "world1_ms_0010", round, won,
                                                 Casting(spells))))),
                  "SUCCESS");
    };
    const auto used = [&] { return raw.State(login).hero->quests->quests.at(0).objectives.at(0).usedSpells; };

    play("won", "COMPLETE_LOCATION_3", {sunspear, moonshield, sunspear, sunspear});
    EXPECT_EQ(used(), 3);
    const std::string claim = R"({"questId":"quest_daily_spells"})";
    EXPECT_EQ(Outcome(Send(Plain("early", "CLAIM_QUEST_2", claim))), "not_allowed");
    ASSERT_EQ(Outcome(Send(Cheat("more", "CHEAT__GIVE_ITEM", R"({"itemId":"item_spell_sunspear","amount":3})"))),
              "SUCCESS");
    play("lost", "FAIL_LOCATION", {sunspear, sunspear, sunspear});
    EXPECT_EQ(used(), 5) << "the count stops at the target, as the device's does";

    const EventResultDto claimed = Send(Plain("claim", "CLAIM_QUEST_2", claim));
    ASSERT_EQ(Outcome(claimed), "SUCCESS") << claimed.eventResponseData.text;
    EXPECT_EQ(raw.State(login).hero->quests->quests.at(0).questStatus, "CLAIMED");
}

// Only a cast that the player could make counts: a spell held, a charge for each cast, but for the slot's own spell,
// which the device casts without charges once the slot's are spent. A campaign battle pays the player alone, so a
// report casting more keeps its win, and the casts that do not fit count for nothing: no quest, no charge, no
// attunement.
TEST_F(QuestHandlersTest, ACastThatThePlayerCouldNotMakeCountsForNothing) {
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    ASSERT_EQ(Outcome(Send(Plain("start", "START_QUESTS", R"({"questIds":["quest_daily_spells"]})"))), "SUCCESS");
    const auto end = [&](const std::string& round, const std::vector<std::string>& spells) {
        EXPECT_EQ(Outcome(Send(Plain("start-" + round, "START_LOCATION_3",
                                     fmt::format(R"({{"locationId":"world1_ms_0010","gameRoundId":"{}"}})", round)))),
                  "SUCCESS");
        return Outcome(Send(
            Plain(round, "COMPLETE_LOCATION_3",
                  CampaignEnd(*PackagedContent(), raw.State(login), "world1_ms_0010", round, true, Casting(spells)))));
    };
    const auto used = [&] { return Hero().quests->quests.at(0).objectives.at(0).usedSpells; };
    ASSERT_EQ(PackagedContent()->standardItems.sunSlotSpell->id, "item_spell_sunspear");
    ASSERT_EQ(Held(Hero(), "item_spell_sunspear"), 1);
    ASSERT_EQ(Held(Hero(), "item_spell_frostnova"), 0);

    // A spell held none of and an item that is no spell count for nothing.
    EXPECT_EQ(end("unheld", {"item_spell_frostnova", "currency_gold", "item_spell_frostnova"}), "SUCCESS")
        << "the win is kept";
    EXPECT_EQ(used(), 0);

    // One charge held, and the Sunspear, the sun slot's own, five times: the charge first, then the slot's own.
    EXPECT_EQ(end("charges", {"item_spell_sunspear", "item_spell_sunspear", "item_spell_frostnova",
                              "item_spell_sunspear", "currency_gold", "item_spell_sunspear", "item_spell_sunspear"}),
              "SUCCESS");
    EXPECT_EQ(used(), 5);
    EXPECT_EQ(Held(Hero(), "item_spell_sunspear"), 0) << "the one charge held";
    EXPECT_EQ(Outcome(Send(Plain("claim", "CLAIM_QUEST_2", R"({"questId":"quest_daily_spells"})"))), "SUCCESS");
}

// A report may claim as many turns as an int holds: where no start bounds them, the mana that they give the casts
// is counted without overflowing, also under a buff that doubles the mana of the first turns, and the end goes on to
// its mode, here the arena's, which finds no duel begun.
TEST_F(QuestHandlersTest, AReportOfTheMostTurnsThereAreGivesTheCastsTheirManaAndReachesItsMode) {
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    PlayerStateDto player = raw.State(login);
    const int64_t now = engine::DeviceClock::UtcNow().ToUnixMilliseconds();
    player.hero->buffs.emplace().buffs.push_back(BuffStateDto{
        .buffId = "buff_pvp_mana", .start = std::to_string(now), .end = std::to_string(now + 24 * 3600000LL)});
    SetPlayerStateRequestDto request{.requestedUserId = login.userId, .playerState = ToJson(player)};
    const auto written = raw.client.Post("/setPlayerState", {{"Authorization", "Basic test-admin-key"}},
                                         ToJson(request), "application/json");
    ASSERT_TRUE(written);
    ASSERT_EQ(written->status, 200) << written->body;

    CompleteEncounterRequestDto end{.locationId = "location_pvp", .gameRoundId = "never-begun"};
    end.levelPlayData = LevelPlayDataDto{.levelId = "pvp_arena_1",
                                         .turnsPlayed = std::numeric_limits<int>::max(),
                                         .levelEndReason = "LOSE",
                                         .e = Casting({"item_spell_sunspear"})};
    const EventResultDto refused = Send(Plain("most-turns", "FAIL_LOCATION", ToJson(end)));
    ASSERT_EQ(Outcome(refused), "not_allowed");
    ASSERT_TRUE(refused.failure && refused.failure->failureData);
    EXPECT_THAT(refused.failure->failureData->message, testing::HasSubstr("No duel never-begun has been started"));
}

// Every objective of every quest of the content is one that the back end counts: a quest whose objective it cannot
// count could be done on the device and never claimed.
TEST_F(QuestHandlersTest, EveryObjectiveOfTheContentsQuestsIsCounted) {
    ASSERT_EQ(Outcome(Send(Plain("claim-start", "CLAIM_START_STATE", "{}"))), "SUCCESS");
    const std::unique_ptr<GameConfig> content = PackagedContent();
    ASSERT_FALSE(content->quests.empty());
    for (const auto& [questId, quest] : content->quests) {
        SCOPED_TRACE(questId);
        ASSERT_EQ(Outcome(Send(Cheat("give-" + questId, "CHEAT__INSTANTIATE_QUEST",
                                     fmt::format(R"({{"questConfigId":"{}"}})", questId)))),
                  "SUCCESS");
        const EventResultDto claimed =
            Send(Plain("claim-" + questId, "CLAIM_QUEST_2", fmt::format(R"({{"questId":"{}"}})", questId)));
        EXPECT_NE(Outcome(claimed), "not_served") << ToJson(claimed);
    }
}

TEST_F(QuestHandlersTest, TheCreaturesQuestsBarCountsTheThreeCreaturesThatItAsksFor) {
    const std::unique_ptr<GameConfig> content = PackagedContent();
    const auto& gather = content->quests.at("quest_story_collect")->objectives.at(0);
    ASSERT_NE(gather->As<CollectionQuestObjectiveConfig>(), nullptr);
    EXPECT_EQ(gather->targetValue, 3) << "a bar of 1/1 for \"Have three creatures\" reads as untrue";
}

}  // namespace
}  // namespace grix
