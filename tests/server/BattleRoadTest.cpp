#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Json.h"
#include "battle/flow/InGameEvents.h"
#include "content/GameConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "messages/requests/events/EncounterRequests.h"
#include "sdk/events/GameEvent.h"
#include "server/BattleRoad.h"
#include "server/GameRounds.h"
#include "server/HandlerTest.h"
#include "server/ServerTestClient.h"

namespace grix {
namespace {

using namespace servertest;

/// A test mode's start: it opens the battle's round.
GameEventOutcome StartRound(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
    context.rounds->Start(GameRoundRecord{.gameRoundId = request.gameRoundId, .locationId = *request.locationId});
    return GameEventOutcome::Success();
}

/// A test mode's end, won or lost: it closes the battle's round, or refuses an end without one.
GameEventOutcome EndRound(GameEventContext& context, const GameEvent& event) {
    const auto request = FromJson<CompleteEncounterRequestDto>(event.eventData.text);
    if (!context.rounds->Find(request.gameRoundId)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No such battle");
    }
    context.rounds->End(request.gameRoundId);
    return GameEventOutcome::Success();
}

/// A game mode of the test's own, on a location of the content whose type no mode of the back end serves: it opens a
/// round at the start, closes it at each end, and notes every step that reached it. A second such location is left to
/// no mode at all. Once every type of the content has its mode, the test's mode takes the guild challenge's over and
/// the crusade's rules are withdrawn from this road.
class TestMode {
public:
    void AddTo(GameEventHandlers& handlers) {
        const std::unique_ptr<GameConfig> content = PackagedContent();
        std::vector<LocationType> unserved;
        for (const auto& [id, location] : content->locations) {
            if (location == nullptr || handlers.Road().Serves(location->type) ||
                std::ranges::find(unserved, location->type) != unserved.end()) {
                continue;
            }
            unserved.push_back(location->type);
            (unserved.size() == 1 ? ownLocation : ruleless) = id;
        }
        const BattleRules rules{.start = Note(BattleRoad::Step::Start, &StartRound),
                                .complete = Note(BattleRoad::Step::Complete, &EndRound),
                                .fail = Note(BattleRoad::Step::Fail, &EndRound),
                                .autoWin = Note(BattleRoad::Step::AutoWin, nullptr)};
        if (unserved.empty()) {
            ownLocation = FirstOf(*content, LocationType::GuildChallenge);
            handlers.Road().Replace(LocationType::GuildChallenge, rules);
        } else {
            handlers.Road().Add({unserved.front()}, rules);
        }
        if (ruleless.empty()) {
            ruleless = FirstOf(*content, LocationType::Crusade);
            handlers.Road().Withdraw(LocationType::Crusade);
        }
    }

    std::vector<BattleRoad::Step> Steps() {
        const std::scoped_lock lock(mutex);
        return steps;
    }

private:
    using Rule = GameEventOutcome (*)(GameEventContext& context, const GameEvent& event);

    static std::string FirstOf(const GameConfig& content, LocationType type) {
        for (const auto& [id, location] : content.locations) {
            if (location != nullptr && location->type == type) {
                return id;
            }
        }
        ADD_FAILURE() << "The content has no " << EnumName(type) << " location";
        return {};
    }

    GameEventHandler Note(BattleRoad::Step step, Rule rule) {
        return [this, step, rule](GameEventContext& context, const GameEvent& event) {
            {
                const std::scoped_lock lock(mutex);
                steps.push_back(step);
            }
            return rule != nullptr ? rule(context, event) : GameEventOutcome::Success();
        };
    }

    std::mutex mutex;
    std::vector<BattleRoad::Step> steps;

public:
    std::string ownLocation;
    /// A place of a type that no rules serve.
    std::string ruleless;
};

std::string Battle(const std::string& locationId, const std::string& round) {
    return fmt::format(R"({{"locationId":"{}","encounterIndex":0,"gameRoundId":"{}","lootData":{{"lootEvents":[]}}}})",
                       locationId, round);
}

class BattleRoadTest : public testing::Test {
protected:
    std::string OutcomeOf(const std::string& id, BattleRoad::Step step, const std::string& data) {
        return Outcome(Results(raw.Batch(login, {Plain(id, BattleRoad::EventOf(step), data)})).at(0));
    }

    static LocalServer::Options WithTestMode(const TempFolder& folder, TestMode& mode) {
        LocalServer::Options options = TestOptions(folder);
        options.addHandlers = [&mode](GameEventHandlers& handlers) { mode.AddTo(handlers); };
        return options;
    }

    static int Started(LocalServer& server) {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        return server.Start();
    }

    TempFolder folder;
    TestMode mode;
    LocalServer server{WithTestMode(folder, mode)};
    RawClient raw{Started(server)};
    Login login = raw.Register("secret");
};

TEST_F(BattleRoadTest, AModesBattlesGoToItsOwnRules) {
    using Step = BattleRoad::Step;
    const std::string& place = mode.ownLocation;
    EXPECT_EQ(OutcomeOf("start-1", Step::Start, Battle(place, "r1")), "SUCCESS");
    EXPECT_EQ(OutcomeOf("won", Step::Complete, Battle(place, "r1")), "SUCCESS");
    EXPECT_EQ(OutcomeOf("start-2", Step::Start, Battle(place, "r2")), "SUCCESS");
    EXPECT_EQ(OutcomeOf("lost", Step::Fail, Battle(place, "r2")), "SUCCESS");
    // The mode's own refusal stands: its round has ended.
    EXPECT_EQ(OutcomeOf("lost-again", Step::Fail, Battle(place, "r2")), "not_allowed");
    EXPECT_EQ(OutcomeOf("auto", Step::AutoWin, Battle(place, "")), "SUCCESS");

    EXPECT_THAT(mode.Steps(),
                testing::ElementsAre(Step::Start, Step::Complete, Step::Start, Step::Fail, Step::Fail, Step::AutoWin));
}

TEST_F(BattleRoadTest, BattlesOfNoModesRulesAreRefusedAsNotServed) {
    using Step = BattleRoad::Step;
    struct Case {
        const char* what;
        Step step;
        std::string data;
        const char* outcome;
    };
    std::vector<Case> cases = {
        {"a campaign battle, never won unplayed", Step::AutoWin, Battle("world1_ms_0010", ""), "not_served"},
        {"a live event's battle without a place", Step::Start, R"({"liveEventId":"e","gameRoundId":"x"})",
         "not_served"},
        {"a battle without a place", Step::Start, R"({"gameRoundId":"x"})", "bad_request"},
        {"a place that the content lacks", Step::Complete, Battle("no_such_location", "x"), "bad_request"},
    };
    ASSERT_FALSE(mode.ruleless.empty());
    const std::string& place = mode.ruleless;
    cases.push_back({"a mode without rules", Step::Start, Battle(place, "b1"), "not_served"});
    cases.push_back({"its end", Step::Complete, Battle(place, "b1"), "not_served"});
    cases.push_back({"its defeat", Step::Fail, Battle(place, "b1"), "not_served"});
    cases.push_back({"its unplayed win", Step::AutoWin, Battle(place, ""), "not_served"});

    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OutcomeOf(fmt::format("event-{}", id++), c.step, c.data), c.outcome);
    }
    EXPECT_THAT(mode.Steps(), testing::IsEmpty());
}

/// Every mode of the standard road, its rules kept to opening and closing rounds, at a place of its own type: what the
/// road itself does at a battle's end, whatever the mode.
class BattleRoadOfEveryMode : public testing::Test {
protected:
    struct Place {
        LocationType type;
        std::string locationId;
    };

    std::string OutcomeOf(const std::string& id, BattleRoad::Step step, const std::string& data) {
        return Outcome(Results(raw.Batch(login, {Plain(id, BattleRoad::EventOf(step), data)})).at(0));
    }

    static LocalServer::Options KeptToRounds(const TempFolder& folder, std::vector<Place>& places) {
        LocalServer::Options options = TestOptions(folder);
        options.addHandlers = [&places](GameEventHandlers& handlers) {
            const std::unique_ptr<GameConfig> content = PackagedContent();
            for (const auto& [id, location] : content->locations) {
                if (location == nullptr || !handlers.Road().Serves(location->type) ||
                    std::ranges::find(places, location->type, &Place::type) != places.end()) {
                    continue;
                }
                places.push_back({location->type, id});
                handlers.Road().Replace(
                    location->type,
                    BattleRules{.start = StartRound, .complete = EndRound, .fail = EndRound, .autoWin = EndRound});
            }
        };
        return options;
    }

    static int Started(LocalServer& server) {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        return server.Start();
    }

    TempFolder folder;
    std::vector<Place> places;
    LocalServer server{KeptToRounds(folder, places)};
    RawClient raw{Started(server)};
    Login login = raw.Register("secret");
};

/// A battle's end whose report casts the spell once.
std::string EndCasting(const std::string& locationId, const std::string& round, const std::string& spell) {
    return fmt::format(R"({{"locationId":"{}","gameRoundId":"{}","lootData":{{"lootEvents":[]}},)"
                       R"("levelPlayData":{{"levelId":"","e":"{};1;{};0|"}}}})",
                       locationId, round, static_cast<int>(InGameEventType::SpellEvent), spell);
}

// The device spends a charge of each spell cast at the end of every battle it played, won or lost, in every mode
// (the campaign, the arena, tournaments, crusades, bounties, the treasure caves, the guild's battles and every live
// event's); the back end spends the same, once, so the two records keep the same charges.
TEST_F(BattleRoadOfEveryMode, TheSpellsCastAreUsedUpAtEveryModesEndWonOrLost) {
    using Step = BattleRoad::Step;
    const std::string spell = "item_spell_sunspear";
    const int perCast = PackagedContent()->GetItem(spell)->heroSpell->consumptionAmount;
    ASSERT_GT(perCast, 0);
    ASSERT_GE(places.size(), 10U) << "every mode has a place in the content";
    ASSERT_EQ(Outcome(Results(raw.Batch(login, {Plain("state", "CLAIM_START_STATE", "{}")})).at(0)), "SUCCESS");

    for (const Place& place : places) {
        const std::string type(EnumName(place.type));
        SCOPED_TRACE(type);
        ASSERT_EQ(
            Outcome(
                Results(raw.Batch(login, {Cheat("give-" + type, "CHEAT__GIVE_ITEM",
                                                fmt::format(R"({{"itemId":"{}","amount":{}}})", spell, 2 * perCast))}))
                    .at(0)),
            "SUCCESS");
        const int before = Held(*raw.State(login).hero, spell);

        ASSERT_EQ(OutcomeOf("start-won-" + type, Step::Start, Battle(place.locationId, "won-" + type)), "SUCCESS");
        ASSERT_EQ(OutcomeOf("won-" + type, Step::Complete, EndCasting(place.locationId, "won-" + type, spell)),
                  "SUCCESS");
        ASSERT_EQ(OutcomeOf("start-lost-" + type, Step::Start, Battle(place.locationId, "lost-" + type)), "SUCCESS");
        ASSERT_EQ(OutcomeOf("lost-" + type, Step::Fail, EndCasting(place.locationId, "lost-" + type, spell)),
                  "SUCCESS");
        EXPECT_EQ(Held(*raw.State(login).hero, spell), before - 2 * perCast);

        // An end that its mode refuses keeps nothing of what it did, so it spends nothing; nor does an unplayed win.
        EXPECT_EQ(OutcomeOf("again-" + type, Step::Fail, EndCasting(place.locationId, "lost-" + type, spell)),
                  "not_allowed");
        ASSERT_EQ(OutcomeOf("start-auto-" + type, Step::Start, Battle(place.locationId, "auto-" + type)), "SUCCESS");
        ASSERT_EQ(OutcomeOf("auto-" + type, Step::AutoWin, EndCasting(place.locationId, "auto-" + type, spell)),
                  "SUCCESS");
        EXPECT_EQ(Held(*raw.State(login).hero, spell), before - 2 * perCast);
    }
}

TEST(BattleRoad, GivesEachLocationTypeToOneMode) {
    BattleRoad road;
    road.Add({LocationType::Crusade}, BattleRules{});
    EXPECT_TRUE(road.Serves(LocationType::Crusade));
    EXPECT_FALSE(road.Serves(LocationType::Bounty));
    EXPECT_THROW(road.Add({LocationType::Bounty, LocationType::Crusade}, BattleRules{}), std::logic_error);
}

}  // namespace
}  // namespace grix
