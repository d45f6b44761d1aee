/*
 * Checks the guards around joining a tournament and asking for or picking opponents, up to the
 * point where a request is sent. The fixture places one event in the player's live events; the
 * tests change its record and call the progression with callbacks that expect a refusal or keep
 * the result. What went out is read from the test progression, and an expected error is announced
 * to the log before the call that logs it.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/tournaments/logic/HeroChallengeProgression.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progression/UserProgression.h"
#include "support/TestLog.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

using Bouts = std::vector<HeroChallengePickableBoutData>;

class HeroChallengeProgressionTest : public testing::Test {
protected:
    HeroChallengeProgressionTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // A borrowed pointer: the progression made here owns the object.
        tournaments = testProgression.Make().heroChallengeProgression.get();
        event->liveEventId = "tournament";
        event->type = LiveEventType::Bout;
        event->heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        // The player's data and the test share this one event object, so a change that a test
        // makes to its record needs no reload.
        testProgression.Player().liveEvents.liveEvents.push_back(event);
    }

    /// The refusal that the callback got at once, or empty when it was not called.
    template <class T>
    static EventCallback<T> Refusal(std::string& message) {
        // The message is captured by reference, so the caller's string has to outlive the
        // callback. A failed assert returns from this lambda alone and leaves the message
        // unchanged.
        return [&message](std::optional<T> result, MaybeError error) {
            EXPECT_FALSE(result);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->ErrorCode(), "NOT_ALLOWED");
            message = error->Message();
        };
    }

    TestProgression testProgression;
    HeroChallengeProgression* tournaments = nullptr;
    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
};

TEST_F(HeroChallengeProgressionTest, JoiningWithTooFewUnitsIsRefusedAtOnceAndSendsNothing) {
    TestLog::ExpectError("Trying to join hero challenge with too few units for tournament");
    std::string message;
    // The fixture gives the player no units, which is what makes this join fall short.
    tournaments->Join(event.get(), Refusal<Bouts>(message));
    EXPECT_EQ(message, "Trying to join hero challenge with too few units for tournament");
    EXPECT_FALSE(tournaments->IsJoining());
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

TEST_F(HeroChallengeProgressionTest, OffersOnHandAnswerAtOnceAndABoutRefusesNewOpponents) {
    event->heroChallenge->pickableBouts.push_back({.userId = "rival"});
    std::optional<Bouts> got;
    tournaments->GetOpponents(event.get(), [&](std::optional<Bouts> bouts, MaybeError error) {
        EXPECT_FALSE(error);
        got = std::move(bouts);
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->at(0).userId, "rival");
    EXPECT_TRUE(TestLog::Contains("Trying to get opponents when already having opponents for tournament"));

    TestLog::ExpectError("Trying to get opponents when having a bout for tournament");
    // The offers are removed first, so that the bout alone decides the answer.
    event->heroChallenge->pickableBouts.clear();
    event->heroChallenge->bout.emplace();
    std::string message;
    tournaments->GetOpponents(event.get(), Refusal<Bouts>(message));
    EXPECT_EQ(message, "Trying to get opponents when having a bout for tournament");
    EXPECT_TRUE(testProgression.SentTypes().empty());
}

TEST_F(HeroChallengeProgressionTest, ARequestGoesOutOnceAndAReplacedEventIsRefused) {
    // Not joined yet: nothing to refresh, and the callback is never called.
    EXPECT_FALSE(tournaments->RefreshOpponents(event.get(), [](std::optional<Bouts>, MaybeError) { FAIL(); }));

    TestLog::ExpectError("already requesting opponents for tournament");
    // This request is still unanswered when the second is made, and the single sent type shows
    // that the second never went out.
    tournaments->GetOpponents(event.get(), [](std::optional<Bouts>, MaybeError) {});
    EXPECT_TRUE(tournaments->IsRequestingOpponents());
    std::string message;
    tournaments->GetOpponents(event.get(), Refusal<Bouts>(message));
    EXPECT_EQ(message,
              "Trying to request opponents for hero challenge when already requesting opponents for tournament");
    EXPECT_EQ(testProgression.SentTypes(), std::vector<std::string>{"GET_BOUT_OPPONENTS"});

    TestLog::ExpectError("tournament");
    // Same id, different object: the check is for the instance in the player's data, so an event
    // pointer kept from before a replacement is refused.
    auto stale = std::make_shared<LiveEventProgressionData>();
    stale->liveEventId = "tournament";
    tournaments->SelectOpponent(stale.get(), 0, Refusal<HeroChallengeBoutData>(message));
    EXPECT_EQ(message, "Select Opponent: Invalid LiveEvent instance tournament");
}

}  // namespace
}  // namespace grix
