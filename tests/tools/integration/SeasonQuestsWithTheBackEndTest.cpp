#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/DateTime.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/quests/QuestConfig.h"
#include "content/quests/QuestInstanceConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "features/encounters/logic/CampaignLineup.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/QuestsPlayerStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/EncounterUtil.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "support/tools/BackEndBattle.h"
#include "support/tools/TestGrixServer.h"
#include "tools/headless/LevelTestResult.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

using BackEndBattle::kAnswerSeconds;

/// The quests that the battles count: the season's quest of wins, a daily quest of battles and the story's first win.
const std::vector<std::string> kQuests = {"quest_battlepass_win", "quest_daily_play", "quest_story_first_victory"};

/// Each quest's count of its first objective, by quest config id; a quest that the side lacks is left out.
using Counts = std::map<std::string, int>;

Counts OnTheDevice(const UserProgressionData& player) {
    Counts counts;
    for (const QuestInstancePtr& quest : player.quests.GetAllQuests()) {
        if (quest->config != nullptr && !quest->config->objectives.empty() &&
            std::ranges::find(kQuests, quest->questConfigId) != kQuests.end() && player.quests.IsQuestActive(*quest)) {
            counts[quest->questConfigId] =
                player.quests.GetQuestObjectiveProgressValue(*quest, *quest->config->objectives.front(), false);
        }
    }
    return counts;
}

Counts OnTheBackEnd(const PlayerStateDto& stored) {
    Counts counts;
    const auto take = [&counts](const QuestPlayerStateDto& quest) {
        if (std::ranges::find(kQuests, quest.questConfigId) != kQuests.end() && quest.questStatus == "ACTIVE" &&
            !quest.objectives.empty()) {
            counts[quest.questConfigId] = quest.objectives.front().playedLocations;
        }
    };
    for (const QuestPlayerStateDto& quest : stored.hero->quests->quests) {
        take(quest);
    }
    for (const LiveEventPlayerStateDto& event : stored.hero->liveEvents->liveEvents) {
        if (event.config && event.config->quests) {
            for (const QuestPlayerStateDto& quest : event.config->quests->states) {
                take(quest);
            }
        }
    }
    return counts;
}

/// One campaign battle of the first place, played by the bots on the device and reported to the back end, whose
/// answers have all come.
void PlayABattle(QaClient& client, const LocationConfig& location) {
    UserProgression& progression = client.Progression();
    const std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(location, 0);
    CampaignLineup::Take(*encounter, progression);
    const std::optional<StartEncounterResponse> start = BackEndBattle::Start(progression, encounter);
    ASSERT_TRUE(start.has_value());
    const AiConfig* hard = progression.gameConfig.GetAiConfig(BotType::Hard);
    const AiConfig* dumb = progression.gameConfig.GetAiConfig(BotType::Dumb);
    const LevelTestResult played = BackEndBattle::Play(progression, encounter, *start, *hard, *dumb);
    ASSERT_NE(played.gameResult, nullptr);
    ASSERT_TRUE(played.gameResult->IsVictory()) << "the line-up beats the first place";
    BackEndBattle::TakeThePlayersTime(*played.gameResult);
    ASSERT_TRUE(BackEndBattle::Complete(progression, encounter, *start, played.gameResult));
    ASSERT_TRUE(
        QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, kAnswerSeconds));
}

// Battle after battle counts the season's quest of wins up to its target, and the daily and story quests that the
// same battles count up to theirs. The battle after a quest reached its target leaves it there: on the device as the
// back end answers, after a full state, and in the back end's own record.
TEST(SeasonQuestsWithTheBackEnd, AQuestAtItsTargetStaysThereAfterTheNextBattleOnBothSides) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1));
    TestGrixServer backEnd;
    QaClient client({.server = backEnd.Url()});
    ASSERT_TRUE(client.Start());
    const int errorsBefore = client.ErrorCount();
    UserProgression& progression = client.Progression();
    UserProgressionData& player = progression.userProgressionData;
    const std::string userId = client.Root().clientApi->GetLoginUser().userId;
    BackEndBattle::SummonTheLineup(progression, GameMode::Campaign);
    const std::shared_ptr<LiveEventProgressionData> season =
        player.liveEvents.GetLiveEventByEventConfigId("battlepass_season");
    ASSERT_NE(season, nullptr) << "the back end hands out the season of the moment";
    ASSERT_TRUE(QaClient::StepUntil(
        [&] { return season->started && client.Root().clientApi->GetGameEventQueueSize() == 0; }, kAnswerSeconds));
    const LocationConfig* location = progression.gameConfig.GetLocation("world1_ms_0010");
    ASSERT_NE(location, nullptr);

    Counts targets;
    for (const std::string& questId : kQuests) {
        const std::shared_ptr<const QuestConfig> config = progression.gameConfig.GetQuest(questId);
        ASSERT_TRUE(config != nullptr && !config->objectives.empty()) << questId;
        targets[questId] = config->objectives.front()->targetValue;
    }
    ASSERT_EQ(OnTheDevice(player).size(), kQuests.size()) << "each quest runs on the device";

    // Until every quest is at its target, and one battle more.
    constexpr int kMostBattles = 8;
    int battlesPast = -1;
    for (int battle = 0; battle < kMostBattles && battlesPast < 1; ++battle) {
        const Counts before = OnTheDevice(player);
        PlayABattle(client, *location);
        if (HasFatalFailure()) {
            return;
        }
        const Counts answered = OnTheDevice(player);
        ASSERT_TRUE(BackEndBattle::TakeFullState(progression));
        const Counts synced = OnTheDevice(player);
        const std::optional<PlayerStateDto> stored = backEnd.StoredPlayer(userId);
        ASSERT_TRUE(stored.has_value());
        const Counts kept = OnTheBackEnd(*stored);
        for (const std::string& questId : kQuests) {
            const int expected = std::min(targets[questId], before.at(questId) + 1);
            SCOPED_TRACE(testing::Message() << questId << " after battle " << battle + 1);
            EXPECT_EQ(answered.at(questId), expected) << "on the device";
            EXPECT_EQ(synced.at(questId), expected) << "after a full state";
            ASSERT_TRUE(kept.contains(questId));
            EXPECT_EQ(kept.at(questId), expected) << "on the back end";
        }
        const bool allDone =
            std::ranges::all_of(kQuests, [&](const std::string& id) { return synced.at(id) >= targets[id]; });
        if (allDone) {
            ++battlesPast;
        }
    }
    EXPECT_EQ(battlesPast, 1) << "every quest reached its target within " << kMostBattles << " battles";
    EXPECT_EQ(client.ErrorsSince(errorsBefore), std::vector<std::string>());
}

}  // namespace
}  // namespace grix
