#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "base/Json.h"
#include "content/GameConfig.h"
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
        const BattleRules rules{.start = Note(BattleRoad::Step::Start, &TestMode::Start),
                                .complete = Note(BattleRoad::Step::Complete, &TestMode::End),
                                .fail = Note(BattleRoad::Step::Fail, &TestMode::End),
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

    static GameEventOutcome Start(GameEventContext& context, const GameEvent& event) {
        const auto request = FromJson<StartEncounterRequestDto>(event.eventData.text);
        context.rounds->Start(GameRoundRecord{.gameRoundId = request.gameRoundId, .locationId = *request.locationId});
        return GameEventOutcome::Success();
    }

    static GameEventOutcome End(GameEventContext& context, const GameEvent& event) {
        const auto request = FromJson<CompleteEncounterRequestDto>(event.eventData.text);
        if (!context.rounds->Find(request.gameRoundId)) {
            return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, "No such battle");
        }
        context.rounds->End(request.gameRoundId);
        return GameEventOutcome::Success();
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

TEST(BattleRoad, GivesEachLocationTypeToOneMode) {
    BattleRoad road;
    road.Add({LocationType::Crusade}, BattleRules{});
    EXPECT_TRUE(road.Serves(LocationType::Crusade));
    EXPECT_FALSE(road.Serves(LocationType::Bounty));
    EXPECT_THROW(road.Add({LocationType::Bounty, LocationType::Crusade}, BattleRules{}), std::logic_error);
}

}  // namespace
}  // namespace grix
