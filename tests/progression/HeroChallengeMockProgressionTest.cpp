/*
 * Picks an opponent through the mock hero challenge and checks the bout that it writes into the
 * live event. The fixture offers two pickable bouts, and SelectOpponent takes an index into them
 * and answers through a callback before it returns. A valid index gives a bout with the picked
 * opponent's profile and a fixed team, saved once; any other index tested gives an error code and
 * leaves the event as it was.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progression/HeroChallengeMockProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

// Tracked makes the fixture itself usable as the owner of the save subscription.
class HeroChallengeMock : public testing::Test, public Tracked {
protected:
    HeroChallengeMock() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        liveEvent.heroChallenge = std::make_shared<HeroChallengeProgressionData>();
        HeroChallengePickableBoutData first{.userId = "u1", .displayName = "Ada", .level = 3};
        // Only this bout has an avatar and a title. Picking index 1 therefore shows that those
        // fields are carried over, and that the index counts from zero.
        HeroChallengePickableBoutData second{
            .userId = "u2", .displayName = "Bo", .avatarId = "avatar_owl", .pvpTitleId = "title_7", .level = 12};
        liveEvent.heroChallenge->pickableBouts = {first, second};
    }

    TestProgression testProgression;
    LiveEventProgressionData liveEvent;
};

TEST_F(HeroChallengeMock, ThePickedBoutBecomesThreeMatchesAgainstTheMockTeamAndIsSavedAtOnce) {
    HeroChallengeMockProgression mock(testProgression.Make());
    int saves = 0;
    testProgression.Player().neverSave = false;
    // Subscribed after Make, so saves during set-up are not counted. The event also fires with
    // save false, which adds nothing.
    testProgression.Player().onSave.Subscribe(this, [&](UserProgressionData&, bool save) { saves += save ? 1 : 0; });

    const HeroChallengeBoutData* answered = nullptr;
    bool called = false;
    mock.SelectOpponent(liveEvent, 1, [&](const HeroChallengeBoutData* bout, const MaybeError& error) {
        called = true;
        answered = bout;
        EXPECT_FALSE(error.has_value());
    });

    ASSERT_TRUE(called) << "before returning";
    ASSERT_TRUE(liveEvent.heroChallenge->bout.has_value());
    const HeroChallengeBoutData& bout = *liveEvent.heroChallenge->bout;
    // The callback gets a pointer to the bout stored in the live event, not to a copy.
    EXPECT_EQ(answered, &bout);
    EXPECT_EQ(bout.pointsReward, 400);
    EXPECT_EQ(bout.encounterSetId, "dummy");
    EXPECT_EQ(bout.opponent.userId, "dummy");
    EXPECT_EQ(bout.opponent.displayName, "Bo");
    EXPECT_EQ(bout.opponent.avatarId, "avatar_owl");
    EXPECT_EQ(bout.opponent.pvpTitleId, "title_7");
    EXPECT_EQ(bout.opponent.level, 12);
    ASSERT_EQ(bout.encounters.size(), 3U);
    for (const HeroChallengeEncounterData& encounter : bout.encounters) {
        ASSERT_EQ(encounter.opponent.units.size(), 4U);
        EXPECT_EQ(encounter.opponent.units[0].unitId, "unit_dragon_tamer");
        EXPECT_EQ(encounter.opponent.units[1].unitId, "unit_firegiant");
        EXPECT_EQ(encounter.opponent.units[2].unitId, "unit_frog");
        EXPECT_EQ(encounter.opponent.units[3].unitId, "unit_moonmage");
    }
    EXPECT_EQ(saves, 1);
}

TEST_F(HeroChallengeMock, AnIndexWithoutAPickableBoutIsRefusedAndChangesNothing) {
    HeroChallengeMockProgression mock(testProgression.Make());
    // With two bouts the valid indexes are 0 and 1, so these are the nearest misses on either
    // side.
    for (const int index : {-1, 2}) {
        SCOPED_TRACE(index);
        // Three outcomes stay apart: no value if the callback never ran, "none" if it ran without
        // an error, and otherwise the error's code.
        std::optional<std::string> refusal;
        mock.SelectOpponent(liveEvent, index, [&](const HeroChallengeBoutData* bout, const MaybeError& error) {
            EXPECT_EQ(bout, nullptr);
            refusal = error ? error->ErrorCode() : "none";
        });
        EXPECT_EQ(refusal, "NOT_ALLOWED");
        EXPECT_FALSE(liveEvent.heroChallenge->bout.has_value());
    }
}

}  // namespace
}  // namespace grix
