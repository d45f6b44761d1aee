/*
 * Runs two comparisons of live events over one table of pairs: whether the event is another one,
 * and whether the guild challenge is another one. The pairs cover null pointers, equal and unequal
 * ids, and a team that changed or is absent under the same id.
 */
#include <memory>

#include <gtest/gtest.h>

#include "features/guildchallenge/screens/LiveEventProgressionDataExtensions.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"

namespace grix {
namespace {

// A null ownTeam leaves guildChallenge unset, so the event has no record at all.
std::shared_ptr<LiveEventProgressionData> Event(const std::string& id, const char* ownTeam) {
    auto event = std::make_shared<LiveEventProgressionData>();
    event->liveEventId = id;
    if (ownTeam != nullptr) {
        event->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
        event->guildChallenge->ownTeam.teamString = ownTeam;
    }
    return event;
}

TEST(LiveEventProgressionDataExtensions, TellsAReplacedEventAndAChallengeOfAnotherTeam) {
    using namespace LiveEventProgressionDataExtensions;
    const auto first = Event("gc", "team1");
    const auto sameAgain = Event("gc", "team1");
    const auto otherTeam = Event("gc", "team2");
    const auto noRecord = Event("gc", nullptr);
    const auto another = Event("gc-2", "team1");
    const auto noRecordAgain = Event("gc", nullptr);
    // The shared pointers above keep the events alive for these raw pointers. Since first and
    // sameAgain are separate objects with equal content, their false results show that ids and
    // teams count, not addresses. Where the player moved guilds, "gc" matches but team1 is not
    // team2, so the second result alone is true.
    const struct {
        const char* what;
        const LiveEventProgressionData* a;
        const LiveEventProgressionData* b;
        bool differentEvent;
        bool differentChallenge;
    } cases[] = {
        {"two absent", nullptr, nullptr, false, false},
        {"absent and present", nullptr, first.get(), true, true},
        {"present and absent", first.get(), nullptr, true, true},
        {"the same id", first.get(), sameAgain.get(), false, false},
        {"another id", first.get(), another.get(), true, true},
        {"the player moved guilds", first.get(), otherTeam.get(), false, true},
        {"a record and none", first.get(), noRecord.get(), false, true},
        {"no record either", noRecord.get(), noRecordAgain.get(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsDifferentLiveEventThan(c.a, c.b), c.differentEvent);
        EXPECT_EQ(IsDifferentGuildChallengeLiveEventThan(c.a, c.b), c.differentChallenge);
    }
}

}  // namespace
}  // namespace grix
