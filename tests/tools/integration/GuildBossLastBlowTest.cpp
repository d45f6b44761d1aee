#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "base/Tracked.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/logic/GuildBossProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "server/ServerGuildBoss.h"
#include "services/events/GameEventService.h"
#include "support/TestLog.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

using BackEndBattle::kAnswerSeconds;

constexpr const char* kGuild = "guild000";
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
/// What the boss has left as the member's battle begins: less than any strike of the line-up.
constexpr int kBossHpLeft = 1;

const GuildBossEncounterProgressionData* TheBoss(const GuildProgressionData& guild) {
    return guild.HasGuildStateAndGuildBossData() ? guild.GetCurrentGuildBossEncounter(GuildBossEncounterType::Boss)
                                                 : nullptr;
}

// The boss's last blow, played on the device by its bot: the strike that brings it down passes zero (or, drawn so, a
// strike of just its last point meets it), and the device reports the health left at or below 0 with the damage down
// to there. The back end takes it as the boss's fall, credits
// the health that the boss had, moves the guild to its next set and pays the win.
TEST(GuildBossLastBlow, ABattleThatBringsTheBossDownPastZeroIsRecordedForTheGuildAndPaid) {
    constexpr std::string_view kNoMoveLeft = "no possible moves";
    TestLog::AllowErrors(kNoMoveLeft);
    const int64_t midSeason =
        ServerGuildBoss::SeasonAt(DateTime(2030, 5, 1).ToUnixMilliseconds()).startsOnMs + 2 * kDayMs;
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(midSeason));
    TestGrixServer backEnd;

    std::string joined = "not asked";
    std::string foughtSet;
    std::string setAfter;
    int bossHpAfter = -1;
    int lowestHpHeld = kBossHpLeft;
    std::shared_ptr<GameEndData> end;
    bool recorded = false;
    bool paid = false;
    {
        QaClient client({.server = backEnd.Url()});
        ASSERT_TRUE(client.Start());
        joined = JoinAsAMember(client, 10, kGuild, kAnswerSeconds);
        ASSERT_EQ(joined, "");
        UserProgression& progression = client.Progression();
        GuildProgressionData& guild = progression.userProgressionData.guild;
        ASSERT_TRUE(QaClient::StepUntil([&] { return TheBoss(guild) != nullptr; }, kAnswerSeconds));
        const std::vector<const UnitTypeConfig*> lineup =
            BackEndBattle::SummonTheLineup(progression, GameMode::GuildBoss);
        ASSERT_EQ(lineup.size(), 4U);

        // The guild has worn the boss down to its last few points, which the guild boss channel tells the device.
        foughtSet = guild.GetCurrentGuildBossSet()->setId;
        bool worn = false;
        progression.gameEventService.Cheat_SetGuildBossEncounterData(
            kGuild, foughtSet, TheBoss(guild)->encounterId, kBossHpLeft,
            [&worn](MaybeError error) { worn = !error.has_value(); });
        ASSERT_TRUE(QaClient::StepUntil([&] { return worn; }, kAnswerSeconds));
        ASSERT_TRUE(QaClient::StepUntil([&] { return TheBoss(guild)->enemyHpLeft == kBossHpLeft; }, kAnswerSeconds));
        // The battle is fought against a players' back end, which checks its report as it checks every player's.
        backEnd.RestartWithoutCheats();

        const std::shared_ptr<Encounter> encounter =
            progression.guildBossProgression->CreateEncounter(progression.universe, GuildBossEncounterType::Boss);
        ASSERT_NE(encounter, nullptr);
        encounter->UpdatePlayerUnits(lineup, lineup, progression.userProgressionData, progression.gameConfig);
        const std::optional<StartEncounterResponse> answer = BackEndBattle::Start(progression, encounter);
        ASSERT_TRUE(answer.has_value());
        const AiConfig* hard = progression.gameConfig.GetAiConfig(BotType::Hard);
        ASSERT_NE(hard, nullptr);
        end = BackEndBattle::Play(progression, encounter, *answer, *hard, *hard).gameResult;
        ASSERT_NE(end, nullptr);
        BackEndBattle::TakeThePlayersTime(*end);
        // The health that the device's record holds of the boss each time that it changes, its own end's first.
        Tracked listener;
        GuildBossProgression::onBossEncounterStateUpdated.Subscribe(&listener, [&](const GuildState&) {
            if (const GuildBossEncounterProgressionData* boss = TheBoss(guild)) {
                lowestHpHeld = std::min(lowestHpHeld, boss->enemyHpLeft);
            }
        });
        std::optional<CompleteEncounterResponse> completed;
        recorded = BackEndBattle::Complete(progression, encounter, *answer, end, &completed);
        paid = completed && completed->rewardResult != nullptr;

        // The boss's fall moves the guild on, as the guild's state that the device asks for next shows.
        progression.guildProgression->SetRefreshNeeded();
        progression.guildProgression->RefreshGuildStateIfNeeded();
        QaClient::StepUntil(
            [&] {
                const CurrentGuildBossSet* set = guild.GetCurrentGuildBossSet();
                return set != nullptr && set->setId != foughtSet;
            },
            kAnswerSeconds);
        if (const CurrentGuildBossSet* set = guild.GetCurrentGuildBossSet()) {
            setAfter = set->setId;
        }
        if (const GuildBossEncounterProgressionData* boss = TheBoss(guild)) {
            bossHpAfter = boss->enemyHpLeft;
        }
    }

    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->gameRoundValues.battleConfig->enemyStartHp, kBossHpLeft) << "the battle begins at the boss's health";
    ASSERT_TRUE(end->IsVictory());
    ASSERT_LE(end->enemyHpLeft, 0) << "the last strike brought the boss down";
    EXPECT_EQ(end->damageDealtToEnemy, kBossHpLeft - end->enemyHpLeft);
    EXPECT_TRUE(recorded) << "the back end takes the win";
    EXPECT_TRUE(paid) << "a win pays the raid's reward";
    EXPECT_NE(setAfter, foughtSet) << "the boss fell, and the guild fights its next set";
    EXPECT_GE(bossHpAfter, 0) << "no health below 0 is kept";
    EXPECT_EQ(lowestHpHeld, 0) << "the device holds the boss down at 0, not below, from its own end on";
}

}  // namespace
}  // namespace grix
