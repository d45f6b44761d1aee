#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <fmt/format.h>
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
#include "sdk/ClientAPI.h"
#include "support/logic/FaultyNetwork.h"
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

/// One bomb and one read of the player's guild state, in each order of sending and of answers.
struct BombAndRead {
    const char* name;
    /// The read is sent before the bomb, so the server's state does not count the bomb yet.
    bool readFirst;
    /// Both go in one batch, else the first is answered before the second is sent.
    bool oneBatch;
    /// The first answer to the read, or to the bomb, is lost on its way, so that the event is sent again.
    bool readAnswerLost = false;
    bool bombAnswerLost = false;
    /// The whole answer to the first batch is lost after the back end applied it.
    bool batchAnswerLost = false;
    /// The back end refuses the bomb.
    bool bombRefused = false;
    /// The read is of the whole guild state, else of the player's part alone.
    bool wholeGuild = false;
};

void PrintTo(const BombAndRead& row, std::ostream* os) {
    *os << row.name;
}

class GuildBossBombAndRead : public GuildBossBomb, public testing::WithParamInterface<BombAndRead> {
protected:
    int Used() { return Bombs().GetNumUsedBombs(); }

    void SendRead(bool answerLost) {
        client().Debug_SetIgnoringFirstGameEventResponse(answerLost);
        GuildProgression& guild = *testProgression.progression->guildProgression;
        if (GetParam().wholeGuild) {
            guild.SetRefreshNeeded();
            ASSERT_TRUE(guild.RefreshGuildStateIfNeeded());
        } else {
            guild.RefreshHeroGuildState();
        }
        client().Debug_SetIgnoringFirstGameEventResponse(false);
    }

    void SendBomb(bool answerLost) {
        client().Debug_SetIgnoringFirstGameEventResponse(answerLost);
        Bombs().UseGuildBossBomb(
            "0", "s1",
            [this](const std::optional<UseGuildBossBombResponseDto>&, const MaybeError&) {
                // Read once the reply is in, before anything else runs.
                usedAtBombAnswer = Used();
            },
            true);
        client().Debug_SetIgnoringFirstGameEventResponse(false);
    }

    /// Runs until the state read is applied (its answer carries a mark of its own) and the bomb is answered.
    bool RunUntilAnswered(bool read, bool bomb) {
        return RunThroughFaults(testProgression.services, [&] {
            if (!usedAtRead && Guild().numGuildChanges == kReadMark) {
                usedAtRead = Used();
            }
            return (!read || usedAtRead) && (!bomb || usedAtBombAnswer) && client().GetGameEventQueueSize() == 0;
        });
    }

    ClientAPI& client() { return testProgression.services.client.Api(); }

    static constexpr int kReadMark = 7;
    std::optional<int> usedAtRead;
    std::optional<int> usedAtBombAnswer;
};

TEST_P(GuildBossBombAndRead, CountsTheBombOnceWhicheverAnswerComesFirst) {
    const BombAndRead& row = GetParam();
    TestBackEnd& backEnd = testProgression.services.backEnd;
    // One bomb of the day was used; the server counts the second once it has taken the bomb.
    const int bombsBeforeTheRead = row.readFirst || row.bombRefused ? 1 : 2;
    const std::string state = fmt::format(R"({{"heroGuildState":{{"bombCooldown":{{"numActivations":{}}},)"
                                          R"("numGuildChanges":{}}}}})",
                                          bombsBeforeTheRead, kReadMark);
    backEnd.SetResponseData(row.wholeGuild ? "GET_GUILD_STATE_2" : "GET_HERO_GUILD_STATE", state);
    backEnd.SetResponseData("USE_GUILD_BOSS_BOMB", R"({"damageDealt":40,"bombCooldown":{"numActivations":2}})");
    if (row.bombRefused) {
        backEnd.SetFailure("USE_GUILD_BOSS_BOMB", "ENCOUNTER_NOT_FOUND");
    }
    if (row.batchAnswerLost) {
        backEnd.AddFaults({TestBackEnd::Fault::LoseAnswer});
    }
    const int expected = row.bombRefused ? 1 : 2;

    const auto sendFirst = [&] { row.readFirst ? SendRead(row.readAnswerLost) : SendBomb(row.bombAnswerLost); };
    const auto sendSecond = [&] { row.readFirst ? SendBomb(row.bombAnswerLost) : SendRead(row.readAnswerLost); };
    sendFirst();
    if (!row.oneBatch) {
        ASSERT_TRUE(RunUntilAnswered(row.readFirst, !row.readFirst));
    }
    sendSecond();
    EXPECT_EQ(Used(), 2) << "the bomb counts at once";
    ASSERT_TRUE(RunUntilAnswered(true, true));

    // A read answered before the bomb was thrown counts one.
    EXPECT_EQ(*usedAtRead, row.readFirst && !row.oneBatch ? 1 : expected) << "once the guild state is in";
    EXPECT_EQ(*usedAtBombAnswer, expected) << "once the bomb's answer is in";
    EXPECT_EQ(Used(), expected);
    EXPECT_TRUE(!Guild().guildBoss.bombCooldown || Guild().guildBoss.bombCooldown->numReservedActivations == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, GuildBossBombAndRead,
    testing::Values(BombAndRead{.name = "ReadThenBombInOneBatch", .readFirst = true, .oneBatch = true},
                    BombAndRead{.name = "ReadThenBombInTwoBatches", .readFirst = true, .oneBatch = false},
                    BombAndRead{.name = "BombThenReadInOneBatch", .readFirst = false, .oneBatch = true},
                    BombAndRead{.name = "BombThenReadInTwoBatches", .readFirst = false, .oneBatch = false},
                    BombAndRead{.name = "ReadAnswerLostSoTheBombIsAnsweredFirst",
                                .readFirst = true,
                                .oneBatch = true,
                                .readAnswerLost = true},
                    BombAndRead{.name = "BombAnswerLostSoTheLaterReadIsAnsweredFirst",
                                .readFirst = false,
                                .oneBatch = true,
                                .bombAnswerLost = true},
                    BombAndRead{.name = "BombAnswerLostSoTheLaterGuildReadIsAnsweredFirst",
                                .readFirst = false,
                                .oneBatch = true,
                                .bombAnswerLost = true,
                                .wholeGuild = true},
                    BombAndRead{.name = "RefusedBombAnswerLostSoTheLaterReadIsAnsweredFirst",
                                .readFirst = false,
                                .oneBatch = true,
                                .bombAnswerLost = true,
                                .bombRefused = true},
                    BombAndRead{.name = "BombThenReadWithTheBatchAnswerLost",
                                .readFirst = false,
                                .oneBatch = true,
                                .batchAnswerLost = true}),
    [](const testing::TestParamInfo<BombAndRead>& info) { return std::string(info.param.name); });

TEST_F(GuildBossBomb, AReservationOfAnEarlierRunGoesWithTheFirstReadThatCountsItsBomb) {
    // The game stopped while a bomb was on its way; its event is sent again from the saved queue, before anything of
    // this run, and answered to no one.
    Guild().guildBoss.GetOrAddBombCooldown().ReserveActivation();
    ASSERT_EQ(Bombs().GetNumUsedBombs(), 2);
    testProgression.services.backEnd.SetResponseData("GET_HERO_GUILD_STATE",
                                                     R"({"heroGuildState":{"bombCooldown":{"numActivations":2}}})");
    testProgression.progression->guildProgression->RefreshHeroGuildState();
    ASSERT_TRUE(testProgression.services.Run(
        [&] { return testProgression.services.client.Api().GetGameEventQueueSize() == 0; }));
    EXPECT_EQ(Bombs().GetNumUsedBombs(), 2);
    EXPECT_EQ(Guild().guildBoss.bombCooldown->numReservedActivations, 0);
}

}  // namespace
}  // namespace grix
