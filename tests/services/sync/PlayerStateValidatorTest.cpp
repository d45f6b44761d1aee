/*
 * Hands a client value and a server value to the validators and checks both the returned verdict
 * and the log lines that explain it. The tests cover the general comparisons first, then the buff
 * check and the score pool check, which work on whole progression records against parsed server
 * messages. Differences in buffs are logged as errors, so those tests announce the text with
 * ExpectError before the call. Where the number of lines matters, the tests read the log by level
 * and count.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/schedules/CooldownConfig.h"
#include "core/files/Json.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/cooldowns/CooldownState.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "services/sync/BuffStateValidator.h"
#include "services/sync/PlayerStateValidator.h"
#include "services/sync/ScorePoolValidator.h"
#include "support/TestLog.h"

namespace grix {
namespace {

using namespace PlayerStateValidator;

// Counts warning lines that contain the text. It serves the tests that must tell one line from
// several, and a line holding the text twice still counts once.
size_t WarningsContaining(std::string_view text) {
    const std::vector<std::string> lines = TestLog::Lines(TestLog::Level::Warning);
    return static_cast<size_t>(
        std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
}

TEST(PlayerStateValidator, ScalarsLogBothValuesQuotedInOneLine) {
    EXPECT_TRUE(Validate("same", 3, 3));
    EXPECT_FALSE(Validate("count", 3, 4));
    EXPECT_TRUE(TestLog::Contains("count out of sync, client \"3\" server \"4\""));

    EXPECT_FALSE(Validate("flag", true, false));
    EXPECT_TRUE(TestLog::Contains("flag out of sync, client \"True\" server \"False\""));

    // Two missing values agree, but a missing value and a zero do not. The missing side is printed
    // as empty quotes.
    EXPECT_TRUE(Validate("both missing", std::optional<int>(), std::optional<int>()));
    EXPECT_FALSE(Validate("missing against zero", std::optional<int>(), std::optional<int>(0)));
    EXPECT_TRUE(TestLog::Contains("missing against zero out of sync, client \"\" server \"0\""));
}

// The tolerance is inclusive and compared with fractions of a second: with 30 allowed, a gap of 30
// passes and 30.5 fails. With a tolerance of 0, one millisecond is already too much.
TEST(PlayerStateValidator, DatesAgreeWithinTheirTolerance) {
    const DateTime start = DateTime::FromUnixSeconds(1700000000);
    const struct {
        double secondsApart;
        int tolerance;
        bool agree;
    } cases[] = {{30, 30, true}, {30.5, 30, false}, {0, 0, true}, {0.001, 0, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsApart);
        EXPECT_EQ(ValidateDate("date", start, start + TimeSpan::FromSeconds(c.secondsApart), c.tolerance), c.agree);
    }
    EXPECT_TRUE(ValidateDate("date", std::nullopt, std::nullopt, 0));
    // A date present on one side alone is a difference that no tolerance of this size covers.
    EXPECT_FALSE(ValidateDate("date", start, std::nullopt, 1000));
}

// ValidateList looks at which elements occur and ignores their positions, while ValidateArrayList
// compares position by position and prints both lists whole.
TEST(PlayerStateValidator, UnorderedListsIgnoreOrderButOrderedOnesDoNot) {
    const std::vector<std::string> ab = {"a", "b"};
    const std::vector<std::string> ba = {"b", "a"};
    EXPECT_TRUE(ValidateList("letters", &ab, &ba, false));

    const std::vector<int> oneTwo = {1, 2};
    const std::vector<int> twoOne = {2, 1};
    EXPECT_FALSE(ValidateArrayList("numbers", &oneTwo, &twoOne));
    EXPECT_TRUE(TestLog::Contains("numbers out of sync, client [1, 2] server [2, 1]"));

    // Only empty slots count as no list at all.
    const std::vector<std::string> emptySlots = {"", ""};
    EXPECT_TRUE(ValidateList<std::string>("slots", nullptr, &emptySlots, false));

    const std::vector<std::string> aa = {"a", "a"};
    const std::vector<std::string> a = {"a"};
    // The last argument decides whether repeats matter. With false, {a, a} agrees with {a}; with
    // true, the repeat alone makes the check fail.
    EXPECT_TRUE(ValidateList("twice", &aa, &a, false));
    EXPECT_FALSE(ValidateList("unique", &aa, &a, true));
    // The warning comes once per occurrence, so the two copies of "a" give two lines.
    EXPECT_EQ(WarningsContaining("unique client contains duplicates of a"), 2U);
}

// Both directions are checked: "a" is reported from the client's side and "c" from the server's,
// while the shared "b" does not appear. The first difference does not end the comparison.
TEST(PlayerStateValidator, ListsLogEveryElementMissingOnEitherSide) {
    const std::vector<std::string> client = {"a", "b"};
    const std::vector<std::string> server = {"b", "c"};

    EXPECT_FALSE(ValidateList("ids", &client, &server, false));

    EXPECT_TRUE(TestLog::Contains("ids out of sync, client had a which was missing on server"));
    EXPECT_TRUE(TestLog::Contains("ids out of sync, server had c which was missing on client"));
}

// No map and an empty map are equal. In the second half x differs in value and y is missing on the
// client, and both are logged, so the check goes on after its first finding.
TEST(PlayerStateValidator, MapsCompareEveryKey) {
    const OrderedMap<std::string, int> empty;
    EXPECT_TRUE(ValidateDictionary("map", nullptr, &empty));

    OrderedMap<std::string, int> client;
    client["x"] = 1;
    OrderedMap<std::string, int> server;
    server["x"] = 2;
    server["y"] = 3;
    EXPECT_FALSE(ValidateDictionary("map", &client, &server));
    EXPECT_TRUE(TestLog::Contains("map out of sync for 'x', client: 1, server 2"));
    EXPECT_TRUE(TestLog::Contains("map out of sync for 'y', client: missing, server: 3"));
}

TEST(PlayerStateValidator, CooldownStatesInDefaultFormCountAsMissing) {
    GeneralCooldownData client;
    // The client has a configuration but no state, and the server sends a state with nothing in
    // it. These count as equal, since neither side has used the cooldown.
    client.config.emplace();
    const CooldownState untouched;
    EXPECT_TRUE(ValidateCooldownState("cooldown", &client, &untouched));

    // A single reservation takes the client's state out of its default form, so it no longer
    // matches the untouched one.
    client.state = CooldownState{.numReservedActivations = 1};
    EXPECT_FALSE(ValidateCooldownState("cooldown", &client, &untouched));
    EXPECT_TRUE(TestLog::Contains("numReservedActivations: 1"));
}

// The limits 1 and 5 disagree until the server's configuration names a pool. After that the same
// pair passes, so the differing limit is no longer held against the client.
TEST(PlayerStateValidator, PooledServerCooldownConfigAgreesWithAnything) {
    CooldownConfig client;
    client.maxActivations = 1;
    CooldownConfig server;
    server.maxActivations = 5;

    EXPECT_FALSE(ValidateCooldownConfig("config", &client, &server));
    server.cooldownPoolId = "pool";
    EXPECT_TRUE(ValidateCooldownConfig("config", &client, &server));
}

TEST(BuffStateValidator, OnlyBuffsThatStillCountMustBeOnTheServer) {
    // The device clock is set first because its time is passed on to SetServerTime. Fixing both at
    // one instant keeps the windows below in a known relation to now.
    engine::DeviceClock::Set(DateTime::FromUnixSeconds(1700000000));
    TimeManager::SetServerTime(DateTime::FromUnixSeconds(1700000000), engine::DeviceClock::UtcNow());
    const DateTime now = TimeManager::ServerTimeUtc();
    BuffsProgressionData client;
    // This buff has no usages left and its window closed a day ago, so its absence on the server
    // is no discrepancy.
    client.buffs.push_back(
        BuffProgressionData{.buffId = "ended",
                            .numUsagesLeft = 0,
                            .availableTime = TimeSlot{now - TimeSpan::FromDays(2), now - TimeSpan::FromDays(1)}});
    EXPECT_TRUE(BuffStateValidator::CheckForBuffDiscrepancy(client, nullptr));

    client.buffs.push_back(BuffProgressionData{
        .buffId = "running", .availableTime = TimeSlot{now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(1)}});
    TestLog::ExpectError("Client had buff left that server did not: running");
    // The running buff's window reaches one day back and one day ahead, so it still counts. A null
    // server state is treated as having no buffs.
    EXPECT_FALSE(BuffStateValidator::CheckForBuffDiscrepancy(client, nullptr));
}

// The client's single "b" matches the server's in id and usages, so the repeat on the server is
// what makes the check fail. The error is logged for both copies, hence the count of two.
TEST(BuffStateValidator, DuplicateServerBuffsAreLoggedForEachOccurrence) {
    BuffsProgressionData client;
    client.buffs.push_back(BuffProgressionData{.buffId = "b", .numUsagesLeft = 1});
    const auto server = Json::DeserializeObject<BuffsStateDto>(
        R"({"buffs": [{"buffId": "b", "numUsagesLeft": 1}, {"buffId": "b", "numUsagesLeft": 1}]})", "");
    TestLog::ExpectError("Server had duplicate buffs of id: b");

    EXPECT_FALSE(BuffStateValidator::CheckForBuffDiscrepancy(client, &server));

    const std::vector<std::string> errors = TestLog::Lines(TestLog::Level::Error);
    EXPECT_EQ(std::ranges::count(errors, std::string("Server had duplicate buffs of id: b")), 2);
}

// Scores are paired by position: 5 meets 5, 7 meets 8, and the server's 9 has no partner. That
// gives one line for the differing counts and exactly one for a differing score.
TEST(ScorePoolValidator, ContributorsCompareTheScoresThatBothSidesHave) {
    ScorePoolsProgressionData client;
    ScorePoolProgressionData& pool = client.scorePools["pool"];
    pool.scorePoolId = "pool";
    pool.contributors["me"] = ScorePoolContributor{.scoreContributorId = "me", .entries = {{5}, {7}}};
    const auto server = Json::DeserializeObject<ScorePoolsDto>(
        R"({"scorePools": [{"scorePoolId": "pool", "contributors": [{"scoreContributorId": "me",
            "entries": [{"score": 5}, {"score": 8}, {"score": 9}]}]}]})",
        "");

    EXPECT_FALSE(ScorePoolValidator::Validate(client, &server));

    EXPECT_TRUE(TestLog::Contains("ScorePool entries count  out of sync, client \"2\" server \"3\""));
    EXPECT_TRUE(TestLog::Contains("ScorePool score me for pool out of sync, client \"7\" server \"8\""));
    EXPECT_EQ(WarningsContaining("ScorePool score me for pool"), 1U);
}

}  // namespace
}  // namespace grix
