#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/responses/PvpResponses.h"
#include "server/HandlerTest.h"

namespace grix {
namespace {

using namespace servertest;

using CheatHandlers = HandlerTest;

std::string Progress(const std::string& locationId, const std::string& step, const std::string& questId) {
    return fmt::format(R"({{"locationIds":["{}"],"ftueSteps":["{}"],"questIds":["{}"]}})", locationId, step, questId);
}

TEST_F(CheatHandlers, SetProgressKeepsTheWonLocationsTheStepsAndTheClaimedQuestsOfACheatOnly) {
    const std::unique_ptr<GameConfig> content = PackagedContent();
    std::string questId;
    for (const auto& [id, quest] : content->quests) {
        if (quest != nullptr && quest->IsCampaignQuest()) {
            questId = id;
            break;
        }
    }
    ASSERT_FALSE(questId.empty());
    const std::string progress = Progress("world1_ms_0010", "CollectionTutorial", questId);

    EXPECT_EQ(OutcomeOf(Plain("plain", "CHEAT__SET_PROGRESS", progress)), "not_allowed");
    EXPECT_EQ(OutcomeOf(Cheat("no_place", "CHEAT__SET_PROGRESS", Progress("nowhere", "x", questId))), "bad_request");
    EXPECT_EQ(OutcomeOf(Cheat("no_quest", "CHEAT__SET_PROGRESS", Progress("world1_ms_0010", "x", "no_quest"))),
              "bad_request");
    EXPECT_TRUE(Hero().progress->locations.empty()) << "a refused cheat changes nothing";

    for (const char* id : {"cheat", "again"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(OutcomeOf(Cheat(id, "CHEAT__SET_PROGRESS", progress)), "SUCCESS");
        const HeroPlayerStateDto hero = Hero();
        ASSERT_EQ(hero.progress->locations.size(), 1u);
        const LocationPlayerStateDto& won = hero.progress->locations.front();
        EXPECT_EQ(won.locationId, "world1_ms_0010");
        ASSERT_FALSE(won.encounters.empty());
        EXPECT_TRUE(won.encounters.front().completedOnce);
        EXPECT_EQ(std::ranges::count(hero.ftue->completedSteps, "CollectionTutorial"), 1);
        const auto quest = std::ranges::find(hero.quests->quests, questId, &QuestPlayerStateDto::questId);
        ASSERT_NE(quest, hero.quests->quests.end());
        EXPECT_EQ(quest->questStatus, "CLAIMED");
        EXPECT_TRUE(quest->claimedOnce);
        EXPECT_EQ(std::ranges::count(hero.quests->quests, questId, &QuestPlayerStateDto::questId), 1);
    }
}

// A daily quest that "Cheat all" claims is claimed for that day only: the next day's start of it, which the client
// sends once the day has turned, begins a new run, where the cheat's claim without an end was answered for ever.
TEST_F(CheatHandlers, ADailyQuestClaimedByTheCheatStartsAgainTheNextDay) {
    const std::string start = R"({"questIds":["quest_daily_play"]})";
    ASSERT_EQ(OutcomeOf(Cheat("cheat", "CHEAT__SET_PROGRESS", Progress("world1_ms_0010", "x", "quest_daily_play"))),
              "SUCCESS");
    const auto quest = [&] {
        const HeroPlayerStateDto hero = Hero();
        const auto found = std::ranges::find(hero.quests->quests, "quest_daily_play", &QuestPlayerStateDto::questId);
        EXPECT_NE(found, hero.quests->quests.end());
        return found != hero.quests->quests.end() ? *found : QuestPlayerStateDto{};
    };
    EXPECT_FALSE(quest().endsOn.empty()) << "claimed for the day's slot";
    ASSERT_EQ(OutcomeOf(Plain("same-day", "START_QUESTS", start)), "SUCCESS");
    EXPECT_EQ(quest().questStatus, "CLAIMED");

    engine::DeviceClock::Set(DateTime(2030, 5, 2, 12, 0, 0));
    ASSERT_EQ(OutcomeOf(Plain("next-day", "START_QUESTS", start)), "SUCCESS");
    EXPECT_EQ(quest().questStatus, "ACTIVE");
    EXPECT_EQ(quest().timesClaimed, 1) << "the claims count over every day";
}

// "Cheat all" ends by putting the player in the arena's third league and its presence up to date: both are served, and
// the arena's standing then tells that league.
TEST_F(CheatHandlers, TheLeagueAndThePresenceOfCheatAllAreServedToACheatOnly) {
    EXPECT_EQ(OutcomeOf(Plain("plain", "CHEAT__SET_PVP_HIGHEST_LEAGUE", R"({"leagueIndex":2})")), "not_allowed");
    EXPECT_EQ(OutcomeOf(Cheat("below", "CHEAT__SET_PVP_HIGHEST_LEAGUE", R"({"leagueIndex":-1})")), "bad_request");
    EXPECT_EQ(OutcomeOf(Cheat("league", "CHEAT__SET_PVP_HIGHEST_LEAGUE", R"({"leagueIndex":2})")), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Cheat("presence", "CHEAT__FORCE_UPDATE_SOCIAL_PRESENCE", "{}")), "SUCCESS");
    EXPECT_EQ(OutcomeOf(Plain("presence-plain", "CHEAT__FORCE_UPDATE_SOCIAL_PRESENCE", "{}")), "not_allowed");

    const EventResultDto arena = Send(Plain("arena", "GET_PVPS_3", R"({"leaguesVersion":""})"));
    ASSERT_EQ(Outcome(arena), "SUCCESS");
    EXPECT_EQ(FromJson<GetPvpEncountersResponseDto>(arena.eventResponseData.text).pvpState.value().leagueIndex, 2);
}

// The developers' "Cheat all" adds hero-spell charges one at a time until the client counts the spell's limit of
// charges; the back end keeps a stack at its item's limit. Both must stop at the same number, or every sync after the
// cheat finds them apart.
TEST_F(CheatHandlers, GivenChargesOfEveryHeroSpellStopAtTheLimitThatTheClientCounts) {
    const std::unique_ptr<GameConfig> content = PackagedContent();
    const std::vector<const ItemConfig*> spells = content->GetAllSpells();
    ASSERT_FALSE(spells.empty());
    int event = 0;
    for (const ItemConfig* spell : spells) {
        const int limit = spell->heroSpell->maxOwnedActivations;
        for (int charge = Held(Hero(), spell->id); charge < limit + 1; ++charge) {
            const std::string id = "charge" + std::to_string(event++);
            ASSERT_EQ(
                OutcomeOf(Cheat(id, "CHEAT__GIVE_ITEM", fmt::format(R"({{"itemId":"{}","amount":1}})", spell->id))),
                "SUCCESS");
        }
    }
    const HeroPlayerStateDto hero = Hero();
    for (const ItemConfig* spell : spells) {
        EXPECT_EQ(Held(hero, spell->id), spell->heroSpell->maxOwnedActivations) << spell->id;
    }
}

}  // namespace
}  // namespace grix
