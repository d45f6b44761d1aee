/*
 * Checks when LeaderboardProgression sends a request, when it serves its cached page and how it
 * records a claimed reward, then how PvpLeaderboardParser fills a page. HeldSynchronizer stands in
 * for the server: it stores the callbacks, so a test decides when a request is answered and can
 * look at the state in between. Pages reach the fixture through the onGetLeaderboard event, which
 * collects them in raised. The device clock is set by hand to age the cached page.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/catalogue/Universe.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "features/leaderboards/logic/ILeaderboardSynchronizer.h"
#include "features/leaderboards/logic/LeaderboardProgression.h"
#include "features/leaderboards/logic/PvpLeaderboardParser.h"
#include "messages/responses/PvpResponses.h"
#include "messages/state/LeaderboardDtos.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

// Both the starting device time and the time given to the cached page, so moving the clock to kNow
// plus some minutes gives the page exactly that age.
const DateTime kNow(2026, 6, 1, 12, 0, 0);

/// Holds each request until the test answers it.
class HeldSynchronizer : public ILeaderboardSynchronizer {
public:
    void RequestLeaderboard(const std::string& /*leaderboardId*/,
                            EventCallback<std::shared_ptr<PvpLeaderboard>> callback, const GameConfig&) override {
        pages.push_back(std::move(callback));
    }
    void RequestLeaderboardState(const std::string&, EventCallback<GetLeaderboardStateResponseDto> callback) override {
        states.push_back(std::move(callback));
    }
    void ClaimLeaderboardReward(const std::string&, const std::string&,
                                EventCallback<ClaimLeaderboardRewardResponseDto> callback) override {
        claims.push_back(std::move(callback));
    }

    // Answering calls a stored callback without removing it, so the size of each list is the
    // number of requests sent so far and back() is the latest one.
    std::vector<EventCallback<std::shared_ptr<PvpLeaderboard>>> pages;
    std::vector<EventCallback<GetLeaderboardStateResponseDto>> states;
    std::vector<EventCallback<ClaimLeaderboardRewardResponseDto>> claims;
};

class LeaderboardProgressionTest : public testing::Test, public Tracked {
protected:
    LeaderboardProgressionTest() {
        engine::DeviceClock::Set(kNow);
        test.Bind();
        auto owned = std::make_unique<HeldSynchronizer>();
        // The raw pointer is taken before the move, since owned is null afterwards. It stays valid
        // for as long as leaderboards keeps the synchronizer.
        synchronizer = owned.get();
        leaderboards = std::make_unique<LeaderboardProgression>(std::move(owned), test.player, test.content);
        // Null pages are recorded too, which lets a test tell an event without a page from no
        // event at all.
        leaderboards->onGetLeaderboard.Subscribe(
            this, [this](const std::string&, const std::shared_ptr<PvpLeaderboard>& page) { raised.push_back(page); });
        LeaderboardProgressionData& record = test.player.leaderboards.leaderboards["board"];
        record.leaderboardId = "board";
        LeaderboardRewardScheduleData& schedule = record.leaderboardRewardSchedules.emplace_back();
        schedule.rewardScheduleId = "season";
        schedule.mainSchedule = true;
        // Gives the season schedule a reward that is ready to claim; a completed claim must empty
        // it again.
        schedule.claimableReward.emplace();
    }

    // Answers the latest page request with success. The page comes from the player's own cache, so
    // later requests can find it there, and it is created with kNow whatever the device clock says
    // at that moment.
    void AnswerPage() {
        auto page = test.player.leaderboards.leaderboardsCache.GetOrCreateLeaderboard("board", kNow);
        page->heroPosition = 7;
        synchronizer->pages.back()(page, std::nullopt);
    }

    TestPlayer test;
    HeldSynchronizer* synchronizer = nullptr;
    // Declared after test, whose player and content it was given, so it is destroyed before them.
    std::unique_ptr<LeaderboardProgression> leaderboards;
    std::vector<std::shared_ptr<PvpLeaderboard>> raised;
};

TEST_F(LeaderboardProgressionTest, AskedTwiceSendsOnceAndRaisesTheCachedPage) {
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    // The two calls lead to one request and one event. That event carries null because nothing is
    // cached before the server answers.
    ASSERT_EQ(synchronizer->pages.size(), 1u);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], nullptr);

    AnswerPage();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(test.player.leaderboards.GetMainLeaderboardPosition("board"), 7);

    // At 5 minutes the page is younger than the 10 allowed, so it is raised from the cache with no
    // new request. At 11 minutes it is too old and a second request goes out.
    engine::DeviceClock::Set(kNow + TimeSpan::FromMinutes(5));
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    EXPECT_EQ(synchronizer->pages.size(), 1u);
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[2]->heroPosition, 7);

    engine::DeviceClock::Set(kNow + TimeSpan::FromMinutes(11));
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    EXPECT_EQ(synchronizer->pages.size(), 2u);
}

TEST_F(LeaderboardProgressionTest, ACachedPageIsAgedByTheClientClockWhateverTheServersTime) {
    // The server's clock runs an hour ahead of the device's.
    TimeManager::SetServerTime(kNow + TimeSpan::FromHours(1), kNow);
    // Measured by the server's clock, the page would look 65 minutes old at the first check below
    // and be requested again. By the device clock it is 5 minutes old and still good.
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    AnswerPage();

    engine::DeviceClock::Set(kNow + TimeSpan::FromMinutes(5));
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    EXPECT_EQ(synchronizer->pages.size(), 1u) << "five minutes old by the clock that stamped it";
    engine::DeviceClock::Set(kNow + TimeSpan::FromMinutes(11));
    leaderboards->RequestLeaderboard("board", TimeSpan::FromMinutes(10));
    EXPECT_EQ(synchronizer->pages.size(), 2u);
}

TEST_F(LeaderboardProgressionTest, AFailedPageRaisesNothingAndMaySendAgain) {
    leaderboards->RequestLeaderboard("board");
    // Drops whatever the request itself raised, so that the next check sees just the effect of the
    // failed answer.
    raised.clear();
    synchronizer->pages.back()(std::nullopt, Error("client_timeout", ""));
    EXPECT_TRUE(raised.empty());
    // The failure must end the pending state, or this call would be held back like the repeated
    // one in the first test.
    leaderboards->RequestLeaderboard("board");
    EXPECT_EQ(synchronizer->pages.size(), 2u);
}

TEST_F(LeaderboardProgressionTest, AClaimWithoutARewardResultStillMarksTheScheduleClaimed) {
    int calls = 0;
    std::shared_ptr<RewardResult> got;
    // Shared by all the claims below. An error passed to it fails the test, so calls that are
    // turned down must not report one here.
    auto onClaimed = [&](MaybeError error, std::shared_ptr<RewardResult> result) {
        calls++;
        EXPECT_FALSE(error);
        got = std::move(result);
    };
    leaderboards->ClaimLeaderboardReward("board", "season", onClaimed);
    // A claim is already waiting for its answer, so this one sends nothing and its callback is
    // dropped: calls is 1 after the answer, not 2.
    leaderboards->ClaimLeaderboardReward("board", "season", onClaimed);
    ASSERT_EQ(synchronizer->claims.size(), 1u);
    // The default response holds no reward. The callback then gets a null result, but the schedule
    // is still marked claimed and its reward cleared.
    synchronizer->claims.back()(ClaimLeaderboardRewardResponseDto(), std::nullopt);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    const LeaderboardRewardScheduleData* schedule =
        test.player.leaderboards.GetLeaderboardProgression("board")->GetLeaderboardRewardScheduleData("season");
    EXPECT_TRUE(schedule->claimed);
    EXPECT_FALSE(schedule->claimableReward);

    TestLog::ExpectError("Could not find leaderboard schedule nothing");
    // Neither claim reaches the server: the player has no record for the board other, and board
    // has no schedule called nothing. Each case logs its own message.
    leaderboards->ClaimLeaderboardReward("other", "season", onClaimed);
    leaderboards->ClaimLeaderboardReward("board", "nothing", onClaimed);
    EXPECT_EQ(synchronizer->claims.size(), 1u);
    EXPECT_TRUE(TestLog::Contains("Failed getting leaderboard progression data for leaderboardId: other"));
}

TEST(PvpLeaderboardParser, RefillsThePageInPlaceAndKeepsTheCallersDefaultRank) {
    Universe universe;
    TestPlayer test;
    test.Bind();
    PvpLeaderboard page;
    const std::vector<PvpLeaderboardPlayer>* local = &page.localPlayers;
    // The message leaves out the player's rank, so the caller's default must be used. The two user
    // ids differ only in case, and just the exact match is the player. The empty opponent entry
    // must add nothing to the page.
    const auto message = FromJson<PvpLeaderboardDto>(
        R"({"myPoints": 5, "local": [{"userId": "Me"}, {"userId": "me"}], "topPlayersOpponentData": [{}]})");
    PvpLeaderboardParser::UpdateLeaderboard(page, message, std::string("me"), universe, -1, test.content);
    EXPECT_EQ(page.heroPosition, -1);
    EXPECT_EQ(page.heroPoints, 5);
    EXPECT_EQ(&page.localPlayers, local);
    ASSERT_EQ(page.localPlayers.size(), 2u);
    EXPECT_FALSE(page.localPlayers[0].isPlayer);
    EXPECT_TRUE(page.localPlayers[1].isPlayer);
    EXPECT_TRUE(page.topPlayersOpponentData.empty());
    // Filling the same page again with another default replaces the earlier -1, so the rank does
    // not linger from one update to the next.
    PvpLeaderboardParser::UpdateLeaderboard(page, message, std::string("me"), universe, 2147483647, test.content);
    EXPECT_EQ(page.heroPosition, 2147483647);
}

}  // namespace
}  // namespace grix
