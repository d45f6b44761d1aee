/*
 * Checks that the mock synchronizer answers a new bulletin with an event numbered one past the
 * last seen.
 */
#include <gtest/gtest.h>

#include "features/guild/logic/MockGuildSynchronizer.h"
#include "features/guildchallenge/logic/MockGuildChallengeSynchronizer.h"
#include "messages/responses/GuildResponses.h"
#include "progress/guild/GuildProgressionData.h"

namespace grix {
namespace {

TEST(MockGuildSynchronizerTest, ABulletinComesBackAsOneNewGuildEvent) {
    GuildProgressionData guild;
    guild.guildEvents.lastSeenEventId = 41;
    MockGuildSynchronizer mock(guild);
    // Stays empty until the callback runs, so an answer that is missing or comes after the call
    // fails the comparison below; here 41 leads to 42.
    std::optional<int64_t> eventId;
    mock.SetGuildBulletin("g", "hello", [&](std::optional<SetGuildBulletinResponseDto> answer, MaybeError error) {
        EXPECT_FALSE(error);
        ASSERT_TRUE(answer && answer->guildEventsState);
        eventId = answer->guildEventsState->guildEventId;
    });
    EXPECT_EQ(eventId, 42);
    EXPECT_FALSE(MockGuildChallengeSynchronizer().IsRequestingGuildChallengeState());
}

}  // namespace
}  // namespace grix
