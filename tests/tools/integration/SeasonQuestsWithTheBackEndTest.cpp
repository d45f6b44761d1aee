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
/// answers have all come; what went wrong, if anything. A back end told to refuse the end does so.
std::optional<std::string> PlayABattle(QaClient& client, const LocationConfig& location, bool refused = false) {
    UserProgression& progression = client.Progression();
    const std::shared_ptr<Encounter> encounter = EncounterUtil::CreateCampaignEncounter(location, 0);
    CampaignLineup::Take(*encounter, progression);
    const std::optional<StartEncounterResponse> start = BackEndBattle::Start(progression, encounter);
    if (!start) {
        return "the battle did not start";
    }
    const AiConfig* hard = progression.gameConfig.GetAiConfig(BotType::Hard);
    const AiConfig* dumb = progression.gameConfig.GetAiConfig(BotType::Dumb);
    const LevelTestResult played = BackEndBattle::Play(progression, encounter, *start, *hard, *dumb);
    if (played.gameResult == nullptr || !played.gameResult->IsVictory()) {
        return "the line-up did not beat the first place";
    }
    BackEndBattle::TakeThePlayersTime(*played.gameResult);
    MaybeError refusal;
    const bool taken = BackEndBattle::Complete(progression, encounter, *start, played.gameResult, nullptr,
                                               refused ? &refusal : nullptr);
    if (!QaClient::StepUntil([&] { return client.Root().clientApi->GetGameEventQueueSize() == 0; }, kAnswerSeconds)) {
        return "the back end did not answer";
    }
    if (refused != refusal.has_value() || taken == refused) {
        return refused ? "the battle's end was not refused" : "the battle's end was not taken";
    }
    return std::nullopt;
}

/// The client logged in with the line-up summoned and the season of the moment started, as the device starts it:
/// the first place, whose battles the tests play, or null with what went wrong noted.
const LocationConfig* StartInTheSeason(QaClient& client, std::vector<std::string>& faults) {
    if (!client.Start()) {
        faults.emplace_back("the client did not start");
        return nullptr;
    }
    UserProgression& progression = client.Progression();
    BackEndBattle::SummonTheLineup(progression, GameMode::Campaign);
    const std::shared_ptr<LiveEventProgressionData> season =
        progression.userProgressionData.liveEvents.GetLiveEventByEventConfigId("battlepass_season");
    const LocationConfig* location = progression.gameConfig.GetLocation("world1_ms_0010");
    if (season == nullptr || location == nullptr ||
        !QaClient::StepUntil([&] { return season->started && client.Root().clientApi->GetGameEventQueueSize() == 0; },
                             kAnswerSeconds)) {
        faults.emplace_back("the back end handed out no season of the moment, or it did not start");
        return nullptr;
    }
    return location;
}

/// A quest's count after a battle: what it should be, on the device as the back end answered, after a full state
/// and in the back end's record.
struct Reading {
    std::string questId;
    int battle = 0;
    int expected = 0;
    int answered = 0;
    int synced = 0;
    int kept = 0;
};

void PrintTo(const Reading& reading, std::ostream* out) {
    *out << reading.questId << " after battle " << reading.battle << ": " << reading.expected << " expected, "
         << reading.answered << " on the device, " << reading.synced << " after a full state, " << reading.kept
         << " on the back end";
}

// Battle after battle counts the season's quest of wins up to its target, and the daily and story quests that the
// same battles count up to theirs. The battle after every quest reached its target leaves them there: on the device
// as the back end answers, after a full state, and in the back end's own record.
TEST(SeasonQuestsWithTheBackEnd, AQuestAtItsTargetStaysThereAfterTheNextBattleOnBothSides) {
    constexpr int kMostBattles = 8;
    engine::DeviceClock::Set(DateTime(2030, 5, 1));
    TestGrixServer backEnd;
    // Checked once the client is gone, which keeps the console to itself while it runs.
    std::vector<Reading> readings;
    std::vector<std::string> faults;
    int battlesPast = -1;
    {
        QaClient client({.server = backEnd.Url()});
        const auto play = [&] {
            const LocationConfig* location = StartInTheSeason(client, faults);
            if (location == nullptr) {
                return;
            }
            const int errorsBefore = client.ErrorCount();
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            const std::string userId = client.Root().clientApi->GetLoginUser().userId;
            Counts targets;
            for (const std::string& questId : kQuests) {
                const std::shared_ptr<const QuestConfig> config = progression.gameConfig.GetQuest(questId);
                if (config == nullptr || config->objectives.empty()) {
                    faults.push_back("the content has no " + questId);
                    return;
                }
                targets[questId] = config->objectives.front()->targetValue;
            }
            // Until every quest is at its target, and one battle more.
            for (int battle = 1; battle <= kMostBattles && battlesPast < 1; ++battle) {
                const Counts before = OnTheDevice(player);
                if (const std::optional<std::string> fault = PlayABattle(client, *location)) {
                    faults.push_back(*fault);
                    return;
                }
                const Counts answered = OnTheDevice(player);
                const std::optional<PlayerStateDto> stored = backEnd.StoredPlayer(userId);
                if (!BackEndBattle::TakeFullState(progression) || !stored) {
                    faults.emplace_back("no full state came");
                    return;
                }
                const Counts synced = OnTheDevice(player);
                const Counts kept = OnTheBackEnd(*stored);
                for (const std::string& questId : kQuests) {
                    const auto at = [&questId](const Counts& counts) {
                        const auto found = counts.find(questId);
                        return found != counts.end() ? found->second : -1;
                    };
                    readings.push_back({.questId = questId,
                                        .battle = battle,
                                        .expected = std::min(targets[questId], at(before) + 1),
                                        .answered = at(answered),
                                        .synced = at(synced),
                                        .kept = at(kept)});
                }
                if (std::ranges::all_of(kQuests, [&](const std::string& id) {
                        return synced.contains(id) && synced.at(id) >= targets[id];
                    })) {
                    ++battlesPast;
                }
            }
            faults = client.ErrorsSince(errorsBefore);
        };
        play();
    }

    EXPECT_EQ(faults, std::vector<std::string>());
    EXPECT_EQ(battlesPast, 1) << "every quest reached its target within " << kMostBattles << " battles";
    for (const Reading& reading : readings) {
        EXPECT_EQ(reading.answered, reading.expected) << testing::PrintToString(reading);
        EXPECT_EQ(reading.synced, reading.expected) << testing::PrintToString(reading);
        EXPECT_EQ(reading.kept, reading.expected) << testing::PrintToString(reading);
    }
}

// The season's quest one win short of its target, and a win whose end the back end refuses: the device counted it
// as the battle ended, and takes the back end's record back with the refusal, so the quest stands where the back end
// keeps it, one short, and the next win that the back end takes brings it to its target on both sides.
TEST(SeasonQuestsWithTheBackEnd, AWinWhoseEndIsRefusedCountsOnNeitherSide) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1));
    TestGrixServer backEnd;
    std::vector<Reading> readings;
    std::vector<std::string> faults;
    {
        QaClient client({.server = backEnd.Url()});
        const auto play = [&] {
            const LocationConfig* location = StartInTheSeason(client, faults);
            if (location == nullptr) {
                return;
            }
            UserProgression& progression = client.Progression();
            UserProgressionData& player = progression.userProgressionData;
            const std::string userId = client.Root().clientApi->GetLoginUser().userId;
            const std::shared_ptr<const QuestConfig> config = progression.gameConfig.GetQuest(kQuests.front());
            if (config == nullptr || config->objectives.empty()) {
                faults.push_back("the content has no " + kQuests.front());
                return;
            }
            const int target = config->objectives.front()->targetValue;
            const auto read = [&](int battle, int expected) {
                const Counts answered = OnTheDevice(player);
                const std::optional<PlayerStateDto> stored = backEnd.StoredPlayer(userId);
                const Counts kept = stored ? OnTheBackEnd(*stored) : Counts();
                const bool synced = BackEndBattle::TakeFullState(progression);
                const Counts afterSync = OnTheDevice(player);
                const auto at = [](const Counts& counts) {
                    const auto found = counts.find(kQuests.front());
                    return found != counts.end() ? found->second : -1;
                };
                readings.push_back({.questId = kQuests.front(),
                                    .battle = battle,
                                    .expected = expected,
                                    .answered = at(answered),
                                    .synced = synced ? at(afterSync) : -1,
                                    .kept = at(kept)});
            };
            for (int battle = 1; battle < target; ++battle) {
                if (const std::optional<std::string> fault = PlayABattle(client, *location)) {
                    faults.push_back(*fault);
                    return;
                }
            }
            backEnd.RefuseNext("COMPLETE_LOCATION_3", 1);
            if (const std::optional<std::string> fault = PlayABattle(client, *location, true)) {
                faults.push_back(*fault);
                return;
            }
            // The state that the refusal brings back.
            QaClient::StepSeconds(2);
            read(target, target - 1);
            if (const std::optional<std::string> fault = PlayABattle(client, *location)) {
                faults.push_back(*fault);
                return;
            }
            read(target + 1, target);
        };
        play();
    }

    EXPECT_EQ(faults, std::vector<std::string>());
    ASSERT_EQ(readings.size(), 2U);
    for (const Reading& reading : readings) {
        EXPECT_EQ(reading.answered, reading.expected) << testing::PrintToString(reading);
        EXPECT_EQ(reading.synced, reading.expected) << testing::PrintToString(reading);
        EXPECT_EQ(reading.kept, reading.expected) << testing::PrintToString(reading);
    }
}

}  // namespace
}  // namespace grix
