#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/device/DeviceClock.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossBombProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "messages/responses/GuildResponses.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "support/logic/OneMemberGuild.h"
#include "support/logic/TestProgression.h"

namespace grix {
namespace {

/// A member of a guild whose boss has a set under way, with one bomb of the day used, over loopback.
class GuildBossBomb : public testing::Test {
protected:
    GuildBossBomb() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        testProgression.Make();
        JoinOneMemberGuild(testProgression, "g1");
        GuildState& state = *Guild().guildState;
        if (state.guildBoss == nullptr) {
            state.guildBoss = std::make_shared<GuildBossProgressionData>();
        }
        state.guildBoss->currentSet = std::make_shared<CurrentGuildBossSet>();
        state.guildBoss->currentSet->setId = "s1";
        Guild().guildBoss.SetBombCooldown(1, 0, DateTime(2030, 5, 1, 9, 0, 0));
    }

    GuildProgressionData& Guild() { return testProgression.Player().guild; }
    GuildBossBombProgression& Bombs() { return testProgression.progression->guildBossProgression->bombProgression; }

    TestProgression testProgression;
};

TEST_F(GuildBossBomb, AGuildStateAnsweredBeforeTheBombInTheSameBatchKeepsTheBombCounted) {
    // The guild's state was read by the server before the bomb went off: one bomb of the day; the bomb's own answer
    // counts two.
    testProgression.services.backEnd.SetResponseData("GET_HERO_GUILD_STATE",
                                                     R"({"heroGuildState":{"bombCooldown":{"numActivations":1}}})");
    testProgression.services.backEnd.SetResponseData("USE_GUILD_BOSS_BOMB",
                                                     R"({"damageDealt":40,"bombCooldown":{"numActivations":2}})");
    testProgression.progression->guildProgression->RefreshHeroGuildState();
    bool answered = false;
    Bombs().UseGuildBossBomb(
        "0", "s1", [&](const std::optional<UseGuildBossBombResponseDto>&, const MaybeError&) { answered = true; },
        true);
    EXPECT_EQ(Bombs().GetNumUsedBombs(), 2) << "the bomb counts at once";

    const int batches = testProgression.services.backEnd.BatchCount();
    ASSERT_TRUE(testProgression.services.Run([&] { return answered; }));
    ASSERT_EQ(testProgression.services.backEnd.BatchCount(), batches + 1) << "both went out in one batch";
    ASSERT_TRUE(Guild().guildBoss.bombCooldown.has_value());
    EXPECT_EQ(Guild().guildBoss.bombCooldown->numReservedActivations, 0);
    EXPECT_EQ(Bombs().GetNumUsedBombs(), 2);
}

}  // namespace
}  // namespace grix
